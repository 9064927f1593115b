#include "systems/platform/folderwatch.h"

#include "systems/core/files/filehelpers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Created and deleted entries, a file closed after a write (seen once, complete), attribute changes
// and both halves of a move. Symlinks are not followed, so a link to a folder is never watched.
constexpr std::uint32_t watchMask = IN_CREATE | IN_DELETE | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO
                                    | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

int AddWatch(int descriptor, const char* path, std::uint32_t mask)
{
    return ::inotify_add_watch(descriptor, path, mask);
}

bool Below(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The entry's size now; false when it is gone.
bool SizeNow(const std::string& path, bool folder, std::uint64_t& size)
{
    struct stat status{};
    if (::lstat(path.c_str(), &status) != 0)
        return false;
    size = folder ? 0 : static_cast<std::uint64_t>(status.st_size);
    return true;
}

struct Record
{
    std::uint32_t mask = 0;
    std::uint32_t cookie = 0;
    std::string path;
    bool folder = false;
};
} // namespace

FolderWatch::AddWatchCall FolderWatch::addWatch = AddWatch;

FolderWatch::~FolderWatch()
{
    Close();
}

bool FolderWatch::Open()
{
    if (descriptor >= 0)
        return true;
    descriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return descriptor >= 0;
}

void FolderWatch::Close()
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    folders.clear();
    carriedMoves.clear();
    freshFiles.clear();
    lostPending = false;
}

void FolderWatch::AddFolder(const std::string& path)
{
    if (descriptor < 0)
        return;
    const int watch = addWatch(descriptor, path.c_str(), watchMask);
    if (watch >= 0)
    {
        // A folder watched again (a rescan) keeps its descriptor; the path may be new.
        TrackFolder(watch, path);
        return;
    }
    if (errno != ENOENT && errno != ENOTDIR)
        lostPending = true;
}

void FolderWatch::RemoveWhere(const std::string& path, bool includeSelf)
{
    for (auto folder = folders.begin(); folder != folders.end();)
    {
        if ((includeSelf && folder->second == path) || Below(folder->second, path))
        {
            // A folder already deleted has lost its watch; the call then fails harmlessly.
            if (descriptor >= 0)
                ::inotify_rm_watch(descriptor, folder->first);
            folder = folders.erase(folder);
        }
        else
            ++folder;
    }
}

void FolderWatch::RemoveFolder(const std::string& path)
{
    RemoveWhere(path, true);
}

void FolderWatch::RemoveFoldersBelow(const std::string& path)
{
    RemoveWhere(path, false);
}

void FolderWatch::RenameFolder(const std::string& oldPath, const std::string& newPath)
{
    for (auto& [watch, path] : folders)
        if (path == oldPath || Below(path, oldPath))
            path = newPath + path.substr(oldPath.size());
}

std::vector<FolderWatch::Change> FolderWatch::Poll()
{
    if (descriptor < 0)
        return {};
    buffer.assign(batchBytes, 0);
    const ssize_t got = ::read(descriptor, buffer.data(), buffer.size());
    // EAGAIN is a frame without changes; it still settles moves left waiting by the last read.
    return Walk(buffer.data(), got > 0 ? static_cast<std::size_t>(got) : 0);
}

void FolderWatch::MovedAway(const PendingMove& move, std::vector<Change>& changes)
{
    if (move.temporary)
        return;
    if (move.folder)
        RemoveFolder(move.path);
    changes.push_back({Action::Removed, move.path, 0, move.folder});
}

std::vector<FolderWatch::Change> FolderWatch::Walk(const unsigned char* bytes, std::size_t length)
{
    std::vector<Record> records;
    std::size_t offset = 0;
    while (bytes != nullptr && length - offset >= sizeof(inotify_event))
    {
        inotify_event header{};
        std::memcpy(&header, bytes + offset, sizeof(header));
        const std::size_t room = length - offset - sizeof(header);
        if (header.len > room)
            break;
        const char* name = reinterpret_cast<const char*>(bytes + offset + sizeof(header));
        const std::string entry(name, ::strnlen(name, header.len));
        offset += sizeof(header) + header.len;

        if (header.mask & IN_Q_OVERFLOW)
        {
            records.push_back({IN_Q_OVERFLOW, 0, "data/", false});
            continue;
        }
        const auto folder = folders.find(header.wd);
        if (folder == folders.end())
            continue;
        if (header.mask & IN_IGNORED)
        {
            // The kernel dropped the watch: its folder was deleted or moved off the file system.
            folders.erase(folder);
            continue;
        }
        // The kernel names one entry of the folder; anything else cannot be a real record.
        if (entry.empty() || entry == "." || entry == ".." || entry.find('/') != std::string::npos)
            continue;
        records.push_back({header.mask, header.cookie, folder->second + "/" + entry, (header.mask & IN_ISDIR) != 0});
    }

    std::vector<Change> changes;
    if (lostPending)
    {
        changes.push_back({Action::Lost, "data/", 0, false});
        lostPending = false;
    }
    const auto newNameOf = [&records](std::uint32_t cookie) {
        return std::find_if(records.begin(), records.end(), [cookie](const Record& record) {
            return (record.mask & IN_MOVED_TO) && record.cookie == cookie;
        });
    };
    // A move split across two reads pairs here; one whose new name did not come left the tree.
    std::vector<PendingMove> moves;
    for (const PendingMove& carried : carriedMoves)
    {
        if (newNameOf(carried.cookie) != records.end())
            moves.push_back(carried);
        else
            MovedAway(carried, changes);
    }
    carriedMoves.clear();

    for (const Record& record : records)
    {
        std::uint64_t size = 0;
        // The program's own saves write a temporary beside the file and rename it over the file:
        // the temporary is never an entry of the tree, and its rename is a change of the file.
        const bool temporary = !record.folder && IsOwnTemporaryPath(record.path);
        if (temporary && !(record.mask & IN_MOVED_FROM))
            continue;
        if (record.mask & IN_Q_OVERFLOW)
            changes.push_back({Action::Lost, record.path, 0, false});
        else if (record.mask & IN_CREATE)
        {
            if (record.folder)
                AddFolder(record.path);
            else
                freshFiles.insert(record.path);
            SizeNow(record.path, record.folder, size);
            changes.push_back({Action::Added, record.path, size, record.folder});
        }
        else if (record.mask & IN_DELETE)
        {
            freshFiles.erase(record.path);
            changes.push_back({Action::Removed, record.path, 0, record.folder});
        }
        else if (record.mask & (IN_CLOSE_WRITE | IN_ATTRIB))
        {
            // An entry gone since is reported by its delete; a new file closed still empty was
            // only created.
            const bool fresh = (record.mask & IN_CLOSE_WRITE) && freshFiles.erase(record.path) > 0;
            if (!SizeNow(record.path, record.folder, size) || (fresh && size == 0))
                continue;
            changes.push_back({Action::Modified, record.path, size, record.folder});
        }
        else if (record.mask & IN_MOVED_FROM)
        {
            freshFiles.erase(record.path);
            moves.push_back({record.cookie, record.path, record.folder, temporary});
        }
        else if (record.mask & IN_MOVED_TO)
        {
            const auto move = std::find_if(moves.begin(), moves.end(),
                                           [&record](const PendingMove& m) { return m.cookie == record.cookie; });
            if (move == moves.end())
            {
                // Moved in from outside the watched tree: the folder arrives without its entries.
                if (record.folder)
                    AddFolder(record.path);
                SizeNow(record.path, record.folder, size);
                changes.push_back({Action::Added, record.path, size, record.folder});
                continue;
            }
            if (move->temporary)
            {
                if (SizeNow(record.path, false, size))
                    changes.push_back({Action::Modified, record.path, size, false});
                moves.erase(move);
                continue;
            }
            if (move->folder)
                RenameFolder(move->path, record.path);
            changes.push_back({Action::RenamedOldName, move->path, 0, move->folder});
            changes.push_back({Action::RenamedNewName, record.path, 0, record.folder});
            moves.erase(move);
        }
    }
    // A moved-from record at the end of a read may have its new name at the start of the next one.
    carriedMoves = std::move(moves);
    return changes;
}
