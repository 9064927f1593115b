#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/primoraclass.h"

#include <list>
#include <string>

class AssetEngine;

// The base of everything loaded from a file once and shared: textures, models, fonts, sounds,
// archetypes and levels. The asset engine creates, loads and registers the shared ones.
class Asset : public PrimoraClass
{
public:
    Asset() = default;
    Asset(const Asset&) = default;
    Asset(Asset&&) = default;
    Asset& operator=(const Asset&) = default;
    Asset& operator=(Asset&&) = default;
    ~Asset() override = default;

    // [SECTION] Hooks of each asset class; the defaults warn that the class supplies none.
    virtual void AfterFilePathChanged();
    // True when the file's content is now held.
    virtual bool OnLoad();
    virtual void OnUnload();

    // Clears isLoaded, then OnUnload; the asset stays registered.
    void Unload();
    bool IsLoaded() const { return isLoaded; }

    const std::string& GetFilePath() const { return filePath; }
    std::string GetFileNameOnly() const;
    std::string GetFileNameWithExt() const;
    std::string GetFileExtension() const;
    std::string GetFileDirectory() const;

    // The registered assets that are loaded, in ascending path order.
    static std::list<Asset*> GetListOfAssets();

protected:
    // Normalised below "data/"; AfterFilePathChanged runs when the path changed.
    void SetFullFilePath(std::string path);

private:
    friend class AssetEngine;
    // The editor's level commands bind a level to the file it was loaded from or saved to.
    friend struct EditorDefaultSystem;
    // Play's snapshots keep the file of the level they copy.
    friend class EditorGameWindow;
    friend class Level;
    friend class LevelManager;
    friend struct SceneTypeRegistration;

    std::string filePath;
    bool isLoaded = false;

    VESPER_ALLOCATION_FAMILY(Asset, "class Asset");
};
