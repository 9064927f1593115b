/*
 * Exercises the path splitters, the whole-file reader and writer and the data path check on a real
 * POSIX file system. Each fixture test gets a fresh folder under /tmp, which is deleted
 * afterwards. The fixture plants files and reads them back with plain streams, independent of the
 * functions under test. Standard error is captured because the exact messages belong to the
 * expected behaviour. The later tests provoke trouble with links, exited processes, a file size
 * limit and a full device, and check that old content survives and no temporary stays behind.
 */
#include "systems/core/files/filehelpers.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// [SECTION] Path helpers

TEST(PathHelpersTest, SplitPaths)
{
    struct Case
    {
        const char* path;
        const char* nameWithExt;
        const char* nameOnly;
        const char* extension;
        const char* directory;
    };
    // Both slash kinds separate folders, and directories come back with forward slashes and no
    // trailing one. The extension starts after the last dot of the name alone: "archive.tar.gz"
    // splits into "archive.tar" and "gz", while the dot in "data/my.dir/file" belongs to a folder
    // and gives no extension. A name that begins with its only dot is all extension. "/root.txt"
    // and "One.vpl" both report an empty directory.
    const Case cases[] = {
        {"data\\levels\\One.vpl", "One.vpl", "One", "vpl", "data/levels"},
        {"data/levels/One.vpl", "One.vpl", "One", "vpl", "data/levels"},
        {"data\\levels/One.vpl", "One.vpl", "One", "vpl", "data/levels"},
        {"One.vpl", "One.vpl", "One", "vpl", ""},
        {"data/my.dir/file", "file", "file", "", "data/my.dir"},
        {"dir/.hidden", ".hidden", "", "hidden", "dir"},
        {"archive.tar.gz", "archive.tar.gz", "archive.tar", "gz", ""},
        {"data/levels/", "", "", "", "data/levels"},
        {"/root.txt", "root.txt", "root", "txt", ""},
        {"README", "README", "README", "", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileNameWithExt(c.path), c.nameWithExt);
        EXPECT_EQ(FileNameOnly(c.path), c.nameOnly);
        EXPECT_EQ(FileExtension(c.path), c.extension);
        EXPECT_EQ(FileDirectory(c.path), c.directory);
    }
}

TEST(PathHelpersTest, CallersStringIsNotChanged)
{
    const std::string path = "data\\levels\\One.vpl";
    // A non-const string, so that a parameter taken by plain reference and converted in place
    // would show up here.
    std::string copy = path;
    FileDirectory(copy);
    EXPECT_EQ(copy, path);
}

// [SECTION] Reading and writing

class FileHelpersTest : public ::testing::Test
{
protected:
    std::string folder;

    void SetUp() override
    {
        // mkdtemp overwrites the X characters with the name it picked, so the pattern must be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/vesper-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }

    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Path(const std::string& name) const { return folder + "/" + name; }

    static void Put(const std::string& path, const std::string& content)
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before the caller goes on.
        std::ofstream(path, std::ios::binary) << content;
    }

    // A missing file also gives an empty string, so tests that care about existence must check it
    // separately.
    static std::string Get(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        DIR* dir = ::opendir(folder.c_str());
        while (dirent* entry = ::readdir(dir))
        {
            const std::string name = entry->d_name;
            // Names with a leading dot stay in the list, because the writer's temporaries start
            // with one and must be counted.
            if (name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
        return names;
    }

    // Runs a write and returns what it printed on standard error.
    template<class F>
    static std::string Stderr(F&& action)
    {
        ::testing::internal::CaptureStderr();
        // GoogleTest allows one capture of standard error at a time, so an action must not call
        // Stderr itself.
        action();
        return ::testing::internal::GetCapturedStderr();
    }
};

TEST_F(FileHelpersTest, ReadReturnsEveryByte)
{
    // The length is passed because a plain literal would end at the zero byte after "line one\n".
    // The 22 bytes are 9 + 1 + 6 + 1 + 5.
    const std::string content("line one\n\0binary\xff tail", 22);
    Put(Path("data.bin"), content);
    std::string read;
    EXPECT_EQ(Stderr([&] { EXPECT_TRUE(ReadFileToString(Path("data.bin"), read)); }), "");
    EXPECT_EQ(read, content);
    EXPECT_EQ(ReadFileToString(Path("data.bin")), content);
}

TEST_F(FileHelpersTest, ReadTellsAnEmptyFileFromAnError)
{
    Put(Path("empty.txt"), "");
    // The old text shows that the output string is replaced on failure as well as on success. Only
    // the return value then separates an empty file (true) from a missing one (false).
    std::string read = "stale";
    EXPECT_EQ(Stderr([&] { EXPECT_TRUE(ReadFileToString(Path("empty.txt"), read)); }), "");
    EXPECT_EQ(read, "");

    read = "stale";
    EXPECT_EQ(Stderr([&] { EXPECT_FALSE(ReadFileToString(Path("missing.txt"), read)); }),
              "Error opening file: " + Path("missing.txt") + "\n");
    EXPECT_EQ(read, "");

    // A folder opens but cannot be read.
    EXPECT_EQ(Stderr([&] { EXPECT_FALSE(ReadFileToString(folder, read)); }), "Error reading file: " + folder + "\n");
    // The form that returns the string has no such flag: a missing file yields an empty string,
    // and the message is the only sign of the error.
    EXPECT_EQ(Stderr([&] { EXPECT_EQ(ReadFileToString(Path("missing.txt")), ""); }),
              "Error opening file: " + Path("missing.txt") + "\n");
}

TEST_F(FileHelpersTest, ReadDoesNotTrustTheReportedSize)
{
    // /proc files report a size of 0.
    const std::string status = ReadFileToString("/proc/self/status");
    EXPECT_NE(status.find("VmRSS:"), std::string::npos);

    // A pipe delivers its content in pieces, each read returning short.
    const std::string pipe = Path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a named pipe for writing blocks until a reader opens it, so the writer needs its own
    // thread. Each flush sends one piece and the pause keeps the pieces apart; the reader sees the
    // end of the content only once the writer has closed the pipe.
    std::thread writer([&] {
        std::FILE* out = std::fopen(pipe.c_str(), "w");
        for (const char* piece : {"first ", "second ", "third"})
        {
            std::fputs(piece, out);
            std::fflush(out);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::fclose(out);
    });
    EXPECT_EQ(ReadFileToString(pipe), "first second third");
    writer.join();
}

TEST_F(FileHelpersTest, BackslashesInFilePathsAreSlashes)
{
    // On POSIX a backslash is an ordinary character in a name. Without the conversion this would
    // create a file beside the test folder, and reading it back by the same path would still
    // succeed; the check through Path() tells the two apart.
    const std::string windowsStyle = folder + "\\level.vpl";
    EXPECT_TRUE(WriteStringToFile("<Level/>", windowsStyle, 1));
    EXPECT_EQ(Get(Path("level.vpl")), "<Level/>");
    EXPECT_EQ(ReadFileToString(windowsStyle), "<Level/>");
}

TEST_F(FileHelpersTest, WriteModes)
{
    struct Case
    {
        const char* name;
        int mode;
        const char* before; // null: the file does not exist
        bool succeeds;
        const char* after;  // null: the file does not exist
    };
    // Mode 0 creates but refuses an existing file, 1 replaces, and 2 appends or creates. Other
    // values, such as 7 and -1, act like 1.
    const Case cases[] = {
        {"new file, mode 0", 0, nullptr, true, "written"},
        {"existing file, mode 0", 0, "old", false, "old"},
        {"new file, mode 1", 1, nullptr, true, "written"},
        {"existing file, mode 1", 1, "old content that is longer", true, "written"},
        {"existing file, mode 2", 2, "old ", true, "old written"},
        {"new file, mode 2", 2, nullptr, true, "written"},
        {"existing file, other mode", 7, "old", true, "written"},
        {"existing file, negative mode", -1, "old", true, "written"},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = Path("file" + std::to_string(index++) + ".txt");
        if (c.before)
            Put(path, c.before);
        std::string printed = Stderr([&] { EXPECT_EQ(WriteStringToFile("written", path, c.mode), c.succeeds); });
        // The success message goes to standard error too. A refusal in mode 0 prints nothing, so
        // the return value is all the caller gets.
        EXPECT_EQ(printed, c.succeeds ? "Successfully wrote file: " + path + "\n" : "");
        EXPECT_EQ(::access(path.c_str(), F_OK) == 0, c.after != nullptr);
        if (c.after)
        {
            EXPECT_EQ(Get(path), c.after);
        }
    }
    // No temporary file is left behind.
    EXPECT_EQ(FolderEntries().size(), static_cast<std::size_t>(index));
}

TEST_F(FileHelpersTest, WriteIntoAMissingFolderFails)
{
    const std::string path = Path("no/such/folder/file.txt");
    struct Case
    {
        int mode;
        std::string message;
    };
    // Mode 0 stays silent here as well, so its caller cannot tell a missing folder from an
    // existing file.
    const Case cases[] = {
        {0, ""},
        {1, "Error creating file: " + path + "\n"},
        {2, "Error opening file: " + path + "\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(Stderr([&] { EXPECT_FALSE(WriteStringToFile("x", path, c.mode)); }), c.message);
    }
}

TEST_F(FileHelpersTest, ReplacingKeepsPermissionsAndWritesThroughLinks)
{
    const std::string path = Path("settings.vps");
    Put(path, "old");
    // Set with chmod, since the mode given at creation would be filtered by the umask. A
    // replacement file made with default permissions would normally not end up with 0640.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(::symlink("settings.vps", Path("link.vps").c_str()), 0);

    // A rename onto the link's own name would turn the link into a regular file and leave
    // settings.vps with "old". The writer has to follow the link first; lstat then looks at the
    // link itself and stat at its target.
    EXPECT_TRUE(WriteStringToFile("new", Path("link.vps"), 1));
    struct stat info;
    ASSERT_EQ(::lstat(Path("link.vps").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(Get(path), "new");
}

// A save killed before its rename leaves its temporary; the next save of the same target removes
// the temporaries of writers that are gone and nothing else.
TEST_F(FileHelpersTest, TheNextSaveRemovesTemporariesOfWritersThatAreGone)
{
    // Yields a process id that is no longer in use. The child leaves through _exit so that it does
    // not run the parent's exit handlers or flush its buffers, and waitpid reaps it, because an
    // unreaped child would still count as an existing process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string gone = std::to_string(child);
    // The parent process stands in for another writer that is still running.
    const std::string live = std::to_string(::getppid());
    const std::string own = std::to_string(::getpid());
    const std::string path = Path("PlayerProfile.vpp");
    Put(path, "old");
    // A temporary's name is a dot, the target's name, ".tmp", the writer's process id, a dot and a
    // number. The names in the kept list each break one part of this pattern or carry the id of a
    // running process.
    const std::vector<std::string> stale = {".PlayerProfile.vpp.tmp" + gone + ".0",
                                            ".PlayerProfile.vpp.tmp" + gone + ".17"};
    const std::vector<std::string> kept = {
        ".PlayerProfile.vpp.tmp" + live + ".0",        // a writer that still runs
        ".PlayerProfile.vpp.tmp" + own + ".99",        // another writer of this process
        ".EngineConfig.vps.tmp" + gone + ".0",         // another target's
        ".PlayerProfile.vpp.tmp" + gone + ".0.kept",   // not a temporary's name
        ".PlayerProfile.vpp.tmp" + gone,               // nor this
        "PlayerProfile.vpp.tmp" + gone + ".0",         // nor this
    };
    for (const std::string& name : stale)
        Put(Path(name), "partial");
    for (const std::string& name : kept)
        Put(Path(name), "other");

    EXPECT_TRUE(WriteStringToFile("new", path, 1));
    EXPECT_EQ(Get(path), "new");
    for (const std::string& name : stale)
        EXPECT_FALSE(std::filesystem::exists(Path(name))) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(Path(name))) << name;
}

// Limits the size of files this process may write, so that writes fail part way.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved);
        // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write call returns an error instead, so this must happen before the limit
        // is lowered.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit changes. An unprivileged process may raise it again up to the hard
        // limit, which lets the destructor restore it.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

TEST_F(FileHelpersTest, FailedWritesAreReportedAndLoseNothing)
{
    // Twice the limit of 4096 bytes, so each write starts and then fails part way.
    const std::string big(8192, 'n');
    const std::string replaced = Path("level.vpl");
    const std::string appended = Path("log.txt");
    const std::string created = Path("new.vpl");
    Put(replaced, "the old level");
    Put(appended, "old lines\n");

    std::string printed;
    {
        // The inner scope lifts the limit before the results are inspected.
        FileSizeLimit limit(4096);
        printed = Stderr([&] {
            EXPECT_FALSE(WriteStringToFile(big, replaced, 1));
            EXPECT_FALSE(WriteStringToFile(big, appended, 2));
            EXPECT_FALSE(WriteStringToFile(big, created, 0));
        });
    }
    EXPECT_EQ(printed, "Error writing file: " + replaced + "\n" + "Error writing file: " + appended + "\n"
                           + "Error writing file: " + created + "\n");
    // Replacing must leave the old file alone until the new content is complete, appending must
    // take back the bytes already added, and creating must remove the partial file. The two
    // entries counted below are the planted files, so no temporary remains either.
    EXPECT_EQ(Get(replaced), "the old level");
    EXPECT_EQ(Get(appended), "old lines\n");
    EXPECT_NE(::access(created.c_str(), F_OK), 0);
    EXPECT_EQ(FolderEntries().size(), 2u);
}

TEST_F(FileHelpersTest, WriteToADeviceThatIsFullFails)
{
    // On Linux, writes to /dev/full fail with "no space left". Four bytes fit in a stream buffer,
    // so a buffering writer meets the error only when it flushes or closes and has to check there
    // too.
    EXPECT_EQ(Stderr([] { EXPECT_FALSE(WriteStringToFile("data", "/dev/full", 2)); }),
              "Error writing file: /dev/full\n");
}

TEST_F(FileHelpersTest, EmptyContentMakesAnEmptyFile)
{
    // Writing zero bytes must count as a success and still discard the old content.
    Put(Path("old.txt"), "something");
    EXPECT_TRUE(WriteStringToFile("", Path("old.txt"), 1));
    std::string read = "stale";
    EXPECT_TRUE(ReadFileToString(Path("old.txt"), read));
    EXPECT_EQ(read, "");
}
} // namespace

TEST(FileHelpers, PathsFromDataFilesStayInsideTheDataFolder)
{
    // Paths are accepted with or without the "data/" prefix and with either slash. Refused are the
    // empty path, a leading slash or backslash, a drive letter and ".." as a whole component;
    // "data/a..b/c" passes because its dots are only part of a name.
    const struct
    {
        const char* path;
        bool safe;
    } cases[] = {
        {"data/model/lantern.qx", true}, {"model/lantern.qx", true},  {"data/a..b/c", true},
        {"data\\model\\x.qx", true},     {"", false},                 {"/etc/passwd", false},
        {"\\server\\share", false},      {"C:\\Windows\\x", false},   {"data/../secret", false},
        {"..", false},                   {"data\\..\\secret", false}, {"data/model/..", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeDataPath(c.path), c.safe) << c.path;
}
