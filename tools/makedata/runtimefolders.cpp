// The folders the game and the editor write into at run time.

#include "helpers.h"
#include "writers.h"

#include "systems/engines/assetengine.h"

#include <filesystem>
#include <fstream>

namespace makedata
{
namespace
{
// An empty marker file, so a folder the game writes into at run time stays in the data set.
bool WritePlaceholder(const fs::path& folder)
{
    if (!MakeFolder(folder))
        return false;
    std::ofstream marker(folder / ".keep", std::ios::binary | std::ios::trunc);
    return static_cast<bool>(marker);
}
} // namespace

// The model import writes below data/model/, the light-map baker below data/bakedmap/ and the
// editor's texture import below data/customTextures/.
bool WriteRunTimeFolders(const fs::path& dataFolder)
{
    return WritePlaceholder(dataFolder / "model") && WritePlaceholder(dataFolder / "bakedmap") &&
           WritePlaceholder(dataFolder / fs::path(AssetEngine::customTextureFolder).lexically_relative("data"));
}
} // namespace makedata
