/*
 * Turns paths into ones under the data folder and refuses, with a logged error, those that would
 * leave it. DataSavePath is the strictest, as it checks both the given and the resolved path.
 */
#include "systems/core/files/datapaths.h"

#include "systems/core/debug/debug.h"
#include "systems/core/files/filehelpers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

// "data/" counts anywhere in the path, so "mods/data/a.xml" gets no prefix; DataSavePath then
// refuses it because its first segment is "mods".
std::string ToDataPath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.find("data/") == std::string::npos)
        path.insert(0, "data/");
    return path;
}

bool CheckDataPath(const std::string& path, const char* functionName)
{
    if (path.empty() || IsSafeDataPath(path))
        return true;
    const std::string message = "Path leaves the data folder, refused: " + path;
    Debug::Log(Debug::Error, message.c_str(), functionName, __FILE__, __LINE__);
    return false;
}

std::string DataSavePath(const std::string& path, const char* functionName)
{
    // An absolute path stays absolute, whatever "data/" would be put in front of it.
    std::string resolved = ToDataPath(path);
    if (IsSafeDataPath(path) && IsSafeDataPath(resolved))
    {
        const std::filesystem::path normal = std::filesystem::path(resolved).lexically_normal();
        auto segment = normal.begin();
        // A file name must remain after normalising: "data/a/.." shrinks to "data/" and is
        // refused.
        if (segment != normal.end() && *segment == "data" && ++segment != normal.end() && !normal.filename().empty())
            return resolved;
    }
    const std::string message = "Path leaves the data folder, refused: " + path;
    Debug::Log(Debug::Error, message.c_str(), functionName, __FILE__, __LINE__);
    return std::string();
}

bool IsRegularFile(const std::string& path)
{
    // With an error code the check returns false on failure instead of throwing.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}
