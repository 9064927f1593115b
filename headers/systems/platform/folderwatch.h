#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// The watch of a folder tree over inotify: one watch per folder, polled once a frame without
// waiting. What the kernel reports is turned into the changes the project tree acts on: an entry
// added, removed or modified, and a rename as its old name followed by its new name.
class FolderWatch
{
public:
    enum class Action : std::uint32_t
    {
        Added = 1,
        Removed = 2,
        Modified = 3,
        RenamedOldName = 4,
        RenamedNewName = 5,
        // Changes were lost: the kernel's queue overflowed or a folder could not be watched.
        Lost = 6,
    };

    struct Change
    {
        Action action = Action::Lost;
        // "data/..." in the file system's own bytes; "data/" for lost changes.
        std::string path;
        // The entry's size when the change was read: 0 for folders, and for removed entries,
        // whose size is gone.
        std::uint64_t size = 0;
        bool folder = false;
    };

    // One read takes at most this many bytes of records.
    static constexpr std::size_t batchBytes = 65536;

    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Starts the inotify instance; false when the kernel refuses one.
    bool Open();
    // Stops every watch and the instance.
    void Close();
    bool IsOpen() const { return descriptor >= 0; }

    // Watches the folder's own entries (not those of its subfolders). A refused watch is reported
    // as lost changes by the next Poll; a folder that is already gone is not, its parent reports it.
    void AddFolder(const std::string& path);
    // Stops watching the folder and every watched folder below it.
    void RemoveFolder(const std::string& path);
    // Stops watching the folders below path, keeping path itself.
    void RemoveFoldersBelow(const std::string& path);
    // The folder and the watched folders below it are now known under the new path.
    void RenameFolder(const std::string& oldPath, const std::string& newPath);

    // The changes of one read (nothing when nothing waits), without blocking.
    std::vector<Change> Poll();
    // The changes of a buffer of inotify records as the kernel writes them: records that run past
    // the end are dropped, names are read up to their terminator or the record's end.
    std::vector<Change> Walk(const unsigned char* bytes, std::size_t length);

    // The folder watched under a watch descriptor; for the record walk, and for its tests.
    void TrackFolder(int watchDescriptor, const std::string& path) { folders[watchDescriptor] = path; }
    const std::map<int, std::string>& WatchedFolders() const { return folders; }

    // The call that adds a watch; tests put one in its place that refuses.
    using AddWatchCall = int (*)(int descriptor, const char* path, std::uint32_t mask);
    static AddWatchCall addWatch;

private:
    struct PendingMove
    {
        std::uint32_t cookie = 0;
        std::string path;
        bool folder = false;
        // One of this process's own temporary files: its rename is the save of its target.
        bool temporary = false;
    };

    void RemoveWhere(const std::string& path, bool includeSelf);
    // A moved-from entry whose new name never came: it left the watched tree.
    void MovedAway(const PendingMove& move, std::vector<Change>& changes);

    int descriptor = -1;
    std::map<int, std::string> folders;
    // Moved-from entries of the last read whose moved-to record may start the next one.
    std::vector<PendingMove> carriedMoves;
    // Files created and not yet closed after a write: closing one still empty is its creation.
    std::set<std::string> freshFiles;
    bool lostPending = false;
    std::vector<unsigned char> buffer;
};
