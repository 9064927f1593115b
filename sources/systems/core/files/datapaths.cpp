#include "systems/core/files/datapaths.h"

#include "systems/core/debug/debug.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

std::string ToDataPath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.find("data/") == std::string::npos)
        path.insert(0, "data/");
    return path;
}

namespace
{
bool LeavesDataFolder(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!path.empty() && path.front() == '/')
        return true;
    // A Windows drive path from a stored file ("C:/...") names no place inside the data folder.
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])))
        return true;
    std::size_t start = 0;
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2)
            return true;
        start = end + 1;
    }
    return false;
}
} // namespace

bool IsSafeDataPath(const std::string& path, const char* functionName)
{
    if (!LeavesDataFolder(path))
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
