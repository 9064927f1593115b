/*
 * Gives assets their path handling and the default load, unload and path-change hooks, which only
 * log a warning until a subclass such as Archetype overrides them. Unload and SetFullFilePath
 * update the asset's own state first and then call the matching hook.
 */
#include "vesperengines/asset.h"

#include "systems/core/debug/debug.h"
#include "systems/core/files/datapaths.h"
#include "systems/core/files/filehelpers.h"
#include "systems/engines/assetengine.h"

namespace
{
void WarnNotConfigured(const Asset& asset, const char* operation)
{
    const std::string message = RuntimeTypeName(asset) + " " + operation + " Not Configured";
    Debug::Log(Debug::Warning, message.c_str(), operation, __FILE__, __LINE__);
}
} // namespace

void Asset::AfterFilePathChanged()
{
    WarnNotConfigured(*this, "Asset::AfterFilePathChanged");
}

bool Asset::OnLoad()
{
    WarnNotConfigured(*this, "Asset::OnLoad");
    // An asset type without its own OnLoad reports a failed load.
    return false;
}

void Asset::OnUnload()
{
    WarnNotConfigured(*this, "Asset::OnUnload");
}

void Asset::Unload()
{
    // Cleared before the hook, so GetListOfAssets already leaves the asset out while OnUnload
    // runs.
    isLoaded = false;
    OnUnload();
}

std::string Asset::GetFileNameOnly() const
{
    return FileNameOnly(filePath);
}

std::string Asset::GetFileNameWithExt() const
{
    return FileNameWithExt(filePath);
}

std::string Asset::GetFileExtension() const
{
    return FileExtension(filePath);
}

std::string Asset::GetFileDirectory() const
{
    return FileDirectory(filePath);
}

std::list<Asset*> Asset::GetListOfAssets()
{
    // The list is new, but its pointers refer to the same assets that loadedAssets holds.
    std::list<Asset*> assets;
    for (const auto& [path, asset] : AssetEngine::loadedAssets)
        if (asset->isLoaded)
            assets.push_back(asset);
    return assets;
}

void Asset::SetFullFilePath(std::string path)
{
    // Converted before the comparison, so another spelling of the same data path counts as no
    // change and the hook stays quiet.
    path = ToDataPath(std::move(path));
    if (path == filePath)
        return;
    filePath = std::move(path);
    // Runs after the store because overrides read the new path through GetFilePath.
    AfterFilePathChanged();
}
