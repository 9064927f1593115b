#include "systems/core/files/filehelpers.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
void Report(const char* what, const std::string& path)
{
    std::fputs(what, stderr);
    std::fwrite(path.data(), 1, path.size(), stderr);
    std::fputc('\n', stderr);
}

// Closes on every path out of a function.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd; }
    bool valid() const { return fd >= 0; }
    // Closes now: a failed close can mean the written data never reached the file.
    bool Close()
    {
        const int result = ::close(fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

bool WriteAll(int fd, const std::string& content)
{
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0)
    {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string Slashed(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// A name beside the target that no other writer of this process or another picks.
std::string TemporaryPathFor(const std::string& path)
{
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

// True for "<pid>.<n>" with both parts decimal; pid receives the first part.
bool ParseTemporarySuffix(const char* suffix, long& pid)
{
    const char* dot = std::strchr(suffix, '.');
    if (dot == nullptr || dot == suffix || dot[1] == '\0')
        return false;
    for (const char* c = suffix; *c != '\0'; ++c)
        if (c != dot && (*c < '0' || *c > '9'))
            return false;
    errno = 0;
    pid = std::strtol(suffix, nullptr, 10);
    return errno == 0 && pid > 0;
}

// A writer killed between creating its temporary and renaming it leaves the temporary for good:
// the next save of the same target removes those of its temporaries whose writer process no
// longer exists. A live writer's temporary, and every other file, stay.
void RemoveStaleTemporaries(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string prefix =
        "." + (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp";
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return;
    const int savedErrno = errno;
    while (const dirent* entry = ::readdir(directory))
    {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0)
            continue;
        long pid = 0;
        if (!ParseTemporarySuffix(entry->d_name + prefix.size(), pid) || pid == ::getpid())
            continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        const std::string stale = (slash == std::string::npos ? std::string() : folder) + entry->d_name;
        struct stat info;
        if (::lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(stale.c_str());
    }
    ::closedir(directory);
    errno = savedErrno;
}

bool Replace(const std::string& content, const std::string& target, const std::string& requested)
{
    // Through a link, the file it names is replaced, not the link.
    std::string path = target;
    struct stat link;
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
    {
        if (char* resolved = ::realpath(path.c_str(), nullptr))
        {
            path = resolved;
            std::free(resolved);
        }
    }
    // A file that may not be written must not be replaced either.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
    {
        Report("Error creating file: ", requested);
        return false;
    }

    RemoveStaleTemporaries(path);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt)
    {
        temporary = TemporaryPathFor(path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    FileDescriptor file(fd);
    if (!file.valid())
    {
        Report("Error creating file: ", requested);
        return false;
    }
    // The replacement keeps the permissions of the file it replaces.
    struct stat old;
    if (::stat(path.c_str(), &old) == 0)
        ::fchmod(file.get(), old.st_mode & 07777);

    if (!WriteAll(file.get(), content) || ::fsync(file.get()) != 0 || !file.Close()
        || ::rename(temporary.c_str(), path.c_str()) != 0)
    {
        Report("Error writing file: ", requested);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool CreateNew(const std::string& content, const std::string& path, const std::string& shown)
{
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.valid())
        return false;
    if (!WriteAll(file.get(), content) || !file.Close())
    {
        Report("Error writing file: ", shown);
        // The file did not exist before, so removing the partial one loses nothing.
        ::unlink(path.c_str());
        return false;
    }
    return true;
}

bool Append(const std::string& content, const std::string& path, const std::string& shown)
{
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (!file.valid())
    {
        Report("Error opening file: ", shown);
        return false;
    }
    const off_t oldSize = ::lseek(file.get(), 0, SEEK_END);
    if (oldSize < 0)
    {
        Report("Error appending file: ", shown);
        return false;
    }
    if (!WriteAll(file.get(), content))
    {
        Report("Error writing file: ", shown);
        // Cut a partial append off again, so a regular file keeps its old content.
        struct stat info;
        if (::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(file.get(), oldSize) != 0)
            Report("Error restoring file: ", shown);
        return false;
    }
    if (!file.Close())
    {
        Report("Error writing file: ", shown);
        return false;
    }
    return true;
}
} // namespace

bool IsOwnTemporaryPath(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // "." + target name + ".tmp" + pid + "." + counter, as TemporaryPathFor makes them.
    const std::size_t mark = name.rfind(".tmp");
    long pid = 0;
    return name.size() > 1 && name[0] == '.' && mark != std::string::npos && mark > 1 &&
           ParseTemporarySuffix(name.c_str() + mark + 4, pid) && pid == ::getpid();
}

// [SECTION] Reading and writing

bool ReadFileToString(const std::string& path, std::string& content)
{
    content.clear();
    FileDescriptor file(::open(Slashed(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid())
    {
        Report("Error opening file: ", path);
        return false;
    }
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
    {
        Report("Error getting file size: ", path);
        return false;
    }

    std::string buffer;
    try
    {
        // The size is a first guess: the file may shrink or grow while it is read, and files
        // such as those of /proc report 0.
        buffer.resize(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)) + 1);
    }
    catch (const std::exception&)
    {
        Report("Error allocating buffer for file: ", path);
        return false;
    }

    std::size_t filled = 0;
    for (;;)
    {
        if (filled == buffer.size())
        {
            try
            {
                buffer.resize(buffer.size() * 2);
            }
            catch (const std::exception&)
            {
                Report("Error allocating buffer for file: ", path);
                return false;
            }
        }
        const ssize_t got = ::read(file.get(), buffer.data() + filled, buffer.size() - filled);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            Report("Error reading file: ", path);
            return false;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    buffer.resize(filled);
    content = std::move(buffer);
    return true;
}

std::string ReadFileToString(const std::string& path)
{
    std::string content;
    ReadFileToString(path, content);
    return content;
}

bool WriteStringToFile(const std::string& content, const std::string& path, int mode)
{
    const std::string target = Slashed(path);
    bool written = false;
    switch (mode)
    {
    case 0:
        written = CreateNew(content, target, path);
        break;
    case 2:
        written = Append(content, target, path);
        break;
    default:
        written = Replace(content, target, path);
        break;
    }
    if (written)
        Report("Successfully wrote file: ", path);
    return written;
}

// [SECTION] Paths

std::string FileNameWithExt(std::string path)
{
    path = Slashed(std::move(path));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FileNameOnly(std::string path)
{
    const std::string name = FileNameWithExt(std::move(path));
    return name.substr(0, name.rfind('.'));
}

std::string FileExtension(std::string path)
{
    const std::string name = FileNameWithExt(std::move(path));
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string FileDirectory(std::string path)
{
    path = Slashed(std::move(path));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool IsSafeDataPath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || path[0] == '/' || (path.size() >= 2 && path[1] == ':'))
        return false;
    std::size_t start = 0;
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}
