/*
 * Loads, renames, unloads and frees assets, which are kept in one map per type name, keyed by data
 * path. A first load enters an asset in the maps only after its OnLoad succeeds, and later loads
 * of the same path return the same object. Unloading leaves the object in its type's map, so
 * pointers held elsewhere stay valid until UnloadAll deletes it.
 */
#include "systems/engines/assetengine.h"

#include "systems/core/debug/debug.h"
#include "systems/core/files/datapaths.h"

namespace
{
void Warn(const char* what, const std::string& callerPath)
{
    const std::string message = what + callerPath;
    Debug::Log(Debug::Warning, message.c_str(), "AssetEngine::Load", __FILE__, __LINE__);
}
} // namespace

Asset* AssetEngine::LoadAsset(const std::string& typeName, const std::string& callerPath, Maker make)
{
    if (!CheckDataPath(callerPath, "AssetEngine::Load"))
        return nullptr;
    const std::string path = ToDataPath(callerPath);
    if (!IsRegularFile(path))
    {
        // An empty path also yields null, but without a warning.
        if (!callerPath.empty())
            Warn("File does not exist: ", callerPath);
        return nullptr;
    }

    std::map<std::string, Asset*>& assets = assetMaps[typeName];
    const auto found = assets.find(path);
    if (found == assets.end())
    {
        Asset* asset = make();
        asset->filePath = path;
        bool loaded = false;
        // The asset is in no map yet, so an exception has to free it here before it goes on to the
        // caller.
        try
        {
            loaded = asset->OnLoad();
        }
        catch (...)
        {
            delete asset;
            throw;
        }
        if (!loaded)
        {
            delete asset;
            Warn("File Exist but Fail to load: ", callerPath);
            Warn("Unable to load asset: ", callerPath);
            return nullptr;
        }
        assets.emplace(path, asset);
        loadedAssets[path] = asset;
        asset->isLoaded = true;
        return asset;
    }

    // An unloaded asset is loaded again in place. If that fails, the same pointer still comes back
    // with isLoaded false, whereas a failed first load returns null; callers may have to check the
    // flag.
    Asset* asset = found->second;
    if (!asset->isLoaded && asset->OnLoad())
    {
        loadedAssets.emplace(path, asset);
        asset->isLoaded = true;
    }
    return asset;
}

void AssetEngine::UnloadAsset(const std::string& typeName, const std::string& callerPath)
{
    const std::string path = ToDataPath(callerPath);
    const auto type = assetMaps.find(typeName);
    if (type == assetMaps.end())
        return;
    const auto found = type->second.find(path);
    if (found == type->second.end())
        return;
    found->second->isLoaded = false;
    found->second->OnUnload();
    loadedAssets.erase(path);
}

void AssetEngine::RenameAsset(const std::string& typeName, const std::string& oldPath, const std::string& newPath)
{
    const auto type = assetMaps.find(typeName);
    if (type == assetMaps.end())
        return;
    std::map<std::string, Asset*>& assets = type->second;
    const std::string from = ToDataPath(oldPath);
    const auto found = assets.find(from);
    if (found == assets.end())
        return;
    Asset* asset = found->second;
    // The map key is a separate copy of the path, so the entry is taken out under the old key and
    // entered again under the filePath that SetFullFilePath leaves.
    assets.erase(found);
    asset->SetFullFilePath(newPath);
    assets[asset->filePath] = asset;
    // The loaded list follows, so an editor unload under the new path finds the entry.
    const auto loaded = loadedAssets.find(from);
    // loadedAssets is keyed by path alone, across types; the pointer comparison leaves an entry
    // alone that belongs to another type's asset under the same path.
    if (loaded != loadedAssets.end() && loaded->second == asset)
    {
        loadedAssets.erase(loaded);
        loadedAssets[asset->filePath] = asset;
    }
}

void AssetEngine::UnloadAll()
{
    // OnUnload runs here for assets that UnloadAsset has already unloaded too, so an override must
    // cope with a second call.
    for (auto& [typeName, assets] : assetMaps)
        for (auto& [path, asset] : assets)
        {
            asset->isLoaded = false;
            asset->OnUnload();
            delete asset;
        }
    assetMaps.clear();
    loadedAssets.clear();
}
