// The UI font with its licence, and the loading screen's copy of it.

#include "helpers.h"
#include "writers.h"

#include <filesystem>
#include <system_error>

namespace makedata
{
constexpr const char* fontSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* fontCopyright = "/usr/share/doc/fonts-dejavu-core/copyright";

// The UI font from Debian's fonts-dejavu-core, with its licence beside it.
bool CopyFont(const fs::path& dataFolder)
{
    if (!MakeFolder(dataFolder / "fonts"))
        return false;
    std::error_code error;
    fs::copy_file(fontSource, dataFolder / "fonts" / "DejaVuSans.ttf", fs::copy_options::overwrite_existing, error);
    if (error)
        return false;
    fs::copy_file(fontCopyright, dataFolder / "fonts" / "copyright", fs::copy_options::overwrite_existing, error);
    return !error;
}

// The loading screen's font: the UI font under the name the loading fade asks for; the fonts'
// copyright file covers it.
bool CopyLoadingFont(const fs::path& dataFolder)
{
    std::error_code error;
    fs::copy_file(fontSource, dataFolder / "fonts" / "LoadingFont.ttf", fs::copy_options::overwrite_existing, error);
    return !error;
}
} // namespace makedata
