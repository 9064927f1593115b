#include "systems/core/files/datapaths.h"

#include "systems/core/debug/debug.h"
#include "systems/core/files/filehelpers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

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

bool IsRegularFile(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}
