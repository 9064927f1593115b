#pragma once

// What the reload steps of the test build of Game print, shared with the tests that load it.

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace gameteststeps
{
// Distinct files (by inode) mapped under name in this process; a module that outlived its unload
// shows up as a second one, its file deleted.
inline int MappedCopies(const std::string& name)
{
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> inodes;
    for (std::string line; std::getline(maps, line);)
    {
        if (line.find(name) == std::string::npos)
            continue;
        std::istringstream fields(line);
        std::string address, permissions, offset, device, inode;
        fields >> address >> permissions >> offset >> device >> inode;
        inodes.insert(inode);
    }
    return static_cast<int>(inodes.size());
}

// Printed by the before-unload step for each live transform, followed by the number of distinct
// files mapped under the loaded copy's name and a line end.
inline constexpr const char* beforeUnloadLine = "before unload, mapped copies: ";
// Printed by the after-reload step for each live transform, once it has subscribed.
inline constexpr const char* afterReloadLine = "after reload\n";
// Printed by the callback the after-reload step subscribes for test events on the transform's object.
inline constexpr const char* callbackLine = "reload step callback\n";
} // namespace gameteststeps
