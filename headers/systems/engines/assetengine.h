#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "vesperengines/asset.h"

#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>

// The registry of shared assets: every user of a path below "data/" gets the same object, loaded
// on first use. Main thread only.
class AssetEngine
{
public:
    // The shared asset of type T for path ("a\\b.png", "a/b.png" and "data/a/b.png" are one
    // asset), loaded when needed; null, with a warning, when there is none.
    template<typename T>
    static T* Load(std::string path);

    // The editor's unload: the asset stays registered, unloaded, and the next Load loads it again.
    template<typename T>
    static void Unload(std::string path);

    // The editor's rename: the asset of oldPath takes newPath, with its AfterFilePathChanged.
    template<typename T>
    static void Rename(const std::string& oldPath, const std::string& newPath);

    // The registered assets of type T by normalised path, made nothing; throws std::runtime_error
    // when no asset of T was registered yet.
    template<typename T>
    static std::map<std::string, Asset*>& GetAssetMap();

    // Shut-down: every registered asset is unloaded and deleted, type by type and path by path.
    static void UnloadAll();

    // Asset type name to the assets of that type by normalised path; the shut-down deletes them.
    static std::map<std::string, std::map<std::string, Asset*>> assetMaps;
    // Normalised path to every asset whose OnLoad succeeded through Load and that is still loaded.
    static std::map<std::string, Asset*> loadedAssets;

    // Folders the renderer loads from.
    static const std::string modelFolder;
    static const std::string customTextureFolder;

private:
    using Maker = Asset* (*)();

    // The shared asset for path in the map of typeName, made with make when there is none yet.
    static Asset* LoadAsset(const std::string& typeName, const std::string& path, Maker make);
    static void UnloadAsset(const std::string& typeName, const std::string& path);
    static void RenameAsset(const std::string& typeName, const std::string& oldPath, const std::string& newPath);

    template<typename T>
    static Asset* Make()
    {
        return AllocationFamilyAccess::Construct<T>();
    }
};

template<typename T>
T* AssetEngine::Load(std::string path)
{
    static_assert(std::is_base_of_v<Asset, T>);
    return dynamic_cast<T*>(LoadAsset(TypeNameOf<T>(), path, &Make<T>));
}

template<typename T>
void AssetEngine::Unload(std::string path)
{
    UnloadAsset(TypeNameOf<T>(), path);
}

template<typename T>
void AssetEngine::Rename(const std::string& oldPath, const std::string& newPath)
{
    RenameAsset(TypeNameOf<T>(), oldPath, newPath);
}

template<typename T>
std::map<std::string, Asset*>& AssetEngine::GetAssetMap()
{
    const auto found = assetMaps.find(TypeNameOf<T>());
    if (found == assetMaps.end())
        throw std::runtime_error("Please configure this: " + TypeNameOf<T>());
    return found->second;
}
