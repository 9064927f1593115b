/*
 * Drives the project tree with real file system changes in a scratch folder and checks the log
 * lines, nodes, load queue and watched folders that follow. A test usually writes its starting
 * files, calls Start to build the tree, changes the disk and then waits in Settle until a
 * condition on the tree holds. Settle hands back the lines logged meanwhile, and comparing the
 * whole vector proves both that a change was reported and that it was reported once. Node pointers
 * and unload counts taken before a change show whether an entry was kept or built anew.
 */
#include "editors/projectfixture.h"

#include "systems/core/files/filehelpers.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include <sys/inotify.h>
#include <sys/stat.h>

namespace editortest
{
namespace
{
using Types = EditorProjectSystem::FileTypes;

class ProjectWatchTest : public ProjectTest
{
protected:
    // Files written before this call belong to the initial tree, while later ones have to arrive
    // through the watch. Clearing the logs after Init keeps start-up lines out of the exact
    // comparisons.
    void Start()
    {
        Project().Init();
        // The icons' warnings of the start are not the watch's.
        Debug::logList.clear();
        Debug::logIDList.clear();
    }
};

TEST_F(ProjectWatchTest, NewFoldersAndFilesArriveOnceWithTheirLines)
{
    Start();
    fs::create_directory("data/maps");
    auto lines = Settle([&] { return Find("data/maps") != nullptr; });
    EXPECT_EQ(lines, std::vector<std::string>{"File Detection Error (Added): data/maps"});
    EXPECT_EQ(Find("data/maps")->data.type, Types::Folder);

    ScratchFolder::Write("data/maps/a.png", "pixels");
    // Waiting for the node alone could end after the creation, before the close has queued the
    // file a second time, and the line count below would then come up short.
    lines = Settle([&] { return Find("data/maps/a.png") != nullptr && Queued("data/maps/a.png") >= 2; });
    // The creation and the close after the write: one line each.
    EXPECT_EQ(Count(lines, "Modified Add data/maps/a.png"), 1);
    // The creation may be logged in either form, so the two counts are added. Together with the
    // size of 2 this leaves no room for a third line.
    EXPECT_EQ(Count(lines, "File Detection Error (Added): data/maps/a.png") + Count(lines, "Add data/maps/a.png"), 1);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(Children("data/maps"), std::vector<std::string>{"data/maps/a.png"});

    // An empty new file is only created: it stays.
    ScratchFolder::Write("data/empty.vpl", "");
    lines = Settle([&] { return Find("data/empty.vpl") != nullptr; });
    EXPECT_EQ(lines, std::vector<std::string>{"File Detection Error (Added): data/empty.vpl"});
    EXPECT_NE(Find("data/empty.vpl"), nullptr);
}

TEST_F(ProjectWatchTest, EmptyingAFileRemovesItAndRefillingBringsItBack)
{
    ScratchFolder::Write("data/t.vpa", "one");
    Start();
    TestArchetype* asset = LoadedArchetype("data/t.vpa");
    Project().loadQueue.clear();

    // Opening with trunc and closing leaves the file on disk with zero bytes. The entry and its
    // asset go all the same, as if the file had been deleted.
    std::ofstream("data/t.vpa", std::ios::trunc).close();
    auto lines = Settle([&] { return Find("data/t.vpa") == nullptr; });
    EXPECT_EQ(lines, std::vector<std::string>{"Modified Remove data/t.vpa"});
    // The counter lives in the asset, so it tells one unload from a repeated one, which the
    // missing map entry could not.
    EXPECT_EQ(asset->unloads, 1);
    EXPECT_EQ(AssetEngine::loadedAssets.count("data/t.vpa"), 0u);

    ScratchFolder::Write("data/t.vpa", "two");
    lines = Settle([&] { return Find("data/t.vpa") != nullptr; });
    EXPECT_EQ(lines, std::vector<std::string>{"Modified Add data/t.vpa"});
    EXPECT_EQ(Queued("data/t.vpa"), 1);

    // Saving over it again queues the same node once more.
    ScratchFolder::Write("data/t.vpa", "three");
    // The queue was last cleared before the file was emptied. The refill left one entry for this
    // path, so this save makes it two.
    lines = Settle([&] { return Queued("data/t.vpa") == 2; });
    EXPECT_EQ(lines, std::vector<std::string>{"Modified Add data/t.vpa"});
}

// The editor writes a temporary beside the file and renames it over the file: the watch sees a
// change of the file alone, never the temporary, whether the file is new or written over.
TEST_F(ProjectWatchTest, TheEditorsOwnSavesShowAsChangesOfTheirFilesOnly)
{
    fs::create_directories("data/levels");
    ScratchFolder::Write("data/levels/Old.vpl", "old");
    Start();
    Project().loadQueue.clear();

    ASSERT_TRUE(WriteStringToFile("<Level/>", "data/levels/New.vpl", 1));
    auto lines = Settle([&] { return Find("data/levels/New.vpl") != nullptr; });
    EXPECT_EQ(lines, std::vector<std::string>{"Modified Add data/levels/New.vpl"});
    EXPECT_EQ(Children("data/levels"), (std::vector<std::string>{"data/levels/New.vpl", "data/levels/Old.vpl"}));

    ASSERT_TRUE(WriteStringToFile("<Level name=\"again\"/>", "data/levels/Old.vpl", 1));
    // Old.vpl is in the tree already, so no condition on the tree would mark the end of this save.
    // The predicate stays false and the wait uses its half second, which also gives a stray line
    // for the temporary time to appear.
    lines = Settle([] { return false; }, std::chrono::milliseconds(500));
    EXPECT_EQ(lines, std::vector<std::string>{"Modified Add data/levels/Old.vpl"});
    EXPECT_EQ(Children("data/levels"), (std::vector<std::string>{"data/levels/New.vpl", "data/levels/Old.vpl"}));
    for (const std::string& line : lines)
        EXPECT_EQ(line.find(".tmp"), std::string::npos) << line;

    // A temporary that is not this process's (another program's, or a name that only looks like
    // one) is an entry like any other.
    ScratchFolder::Write("data/levels/.Old.vpl.tmp1.0", "x");
    lines = Settle([&] { return Find("data/levels/.Old.vpl.tmp1.0") != nullptr; });
    EXPECT_NE(Find("data/levels/.Old.vpl.tmp1.0"), nullptr);
}

TEST_F(ProjectWatchTest, DeletingAFileOrAFolderRemovesItOnce)
{
    ScratchFolder::Write("data/a.vpa", "x");
    ScratchFolder::Write("data/in/b.vpa", "x");
    Start();
    TestArchetype* a = LoadedArchetype("data/a.vpa");
    fs::remove("data/a.vpa");
    auto lines = Settle([&] { return Find("data/a.vpa") == nullptr; });
    EXPECT_EQ(lines, std::vector<std::string>{"Remove data/a.vpa"});
    EXPECT_EQ(a->unloads, 1);

    // The window is pointed at the folder about to vanish, to show that it falls back to the root
    // and does not keep a pointer to a removed node.
    Window().currentFolder = Find("data/in");
    fs::remove_all("data/in");
    lines = Settle([&] { return Find("data/in") == nullptr; });
    // remove_all deletes the contents before the directory, so the file's line comes before the
    // folder's.
    EXPECT_EQ(lines, (std::vector<std::string>{"Remove data/in/b.vpa", "File Detection Error (Removed): data/in"}));
    EXPECT_TRUE(AllPaths().empty());
    EXPECT_EQ(Window().currentFolder, Root());
    // The watch of data/in must go with its folder, leaving the root's alone.
    EXPECT_EQ(Watched(), std::vector<std::string>{"data"});
}

TEST_F(ProjectWatchTest, RenamesFollowTheFileAcrossFolders)
{
    ScratchFolder::Write("data/a.vpa", "x");
    fs::create_directories("data/in");
    Start();
    TestArchetype* a = LoadedArchetype("data/a.vpa");
    // Kept to compare identity: a rename has to move this node, since a new node at the new path
    // would lose the link to the loaded asset.
    auto* node = Find("data/a.vpa");

    fs::rename("data/a.vpa", "data/b.vpa");
    auto lines = Settle([&] { return Find("data/b.vpa") != nullptr; });
    // A rename inside the tree is followed silently, with neither a Remove nor an Add line.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Find("data/b.vpa"), node);
    EXPECT_EQ(a->GetFilePath(), "data/b.vpa");

    fs::rename("data/b.vpa", "data/in/b.vpa");
    Settle([&] { return Find("data/in/b.vpa") != nullptr; });
    EXPECT_EQ(node->parent, Find("data/in"));
    EXPECT_EQ(AllPaths(), (std::vector<std::string>{"data/in", "data/in/b.vpa"}));
    EXPECT_EQ(a->GetFilePath(), "data/in/b.vpa");
}

TEST_F(ProjectWatchTest, ASaveThroughATemporaryKeepsTheLoadedAssetOfTheFileItReplaces)
{
    ScratchFolder::Write("data/t.vpa", "one");
    Start();
    TestArchetype* asset = LoadedArchetype("data/t.vpa");
    auto* node = Find("data/t.vpa");
    Project().loadQueue.clear();

    // As every save of the editor writes: a temporary beside the file, renamed over it.
    ScratchFolder::Write("data/.t.vpa.tmp1.0", "two");
    fs::rename("data/.t.vpa.tmp1.0", "data/t.vpa");
    // Both halves are needed: the temporary may have been listed on its own first, and the target
    // was in the tree from the start, so only its queue entry shows that the replacement was
    // handled.
    Settle([&] { return Find("data/.t.vpa.tmp1.0") == nullptr && Queued("data/t.vpa") >= 1; });
    // The file's asset stays loaded (what links to it keeps its link), its entry stays and is
    // queued for the loader's fresh thumbnail.
    EXPECT_EQ(asset->unloads, 0);
    EXPECT_EQ(AssetEngine::loadedAssets.count("data/t.vpa"), 1u);
    // Fatal on a mismatch, because the next line reads through the old pointer, which is good only
    // while the entry is the same node.
    ASSERT_EQ(Find("data/t.vpa"), node);
    EXPECT_EQ(node->data.type, Types::Archetype);
    EXPECT_EQ(Children("data"), std::vector<std::string>{"data/t.vpa"});
}

TEST_F(ProjectWatchTest, ARenamedFolderTakesItsFilesAndItsWatchAlong)
{
    ScratchFolder::Write("data/in/deep/b.vpa", "x");
    Start();
    fs::rename("data/in", "data/out");
    Settle([&] { return Find("data/out") != nullptr; });
    // The paths of the nodes below the folder have to be rewritten too, at both depths.
    EXPECT_EQ(AllPaths(), (std::vector<std::string>{"data/out", "data/out/deep", "data/out/deep/b.vpa"}));

    // The renamed folder's own watch reports under its new name.
    ScratchFolder::Write("data/out/deep/c.vpa", "x");
    Settle([&] { return Find("data/out/deep/c.vpa") != nullptr; });
    EXPECT_NE(Find("data/out/deep/c.vpa"), nullptr);
}

TEST_F(ProjectWatchTest, FoldersMovedOutLeaveAndFoldersMovedInArriveEmpty)
{
    ScratchFolder::Write("data/in/b.vpa", "x");
    ScratchFolder::Write("outside/c.vpa", "x");
    Start();

    fs::rename("data/in", "gone");
    auto lines = Settle([&] { return Find("data/in") == nullptr; });
    // Moving a folder is one event on the folder itself. Its file therefore gets no line of its
    // own, unlike in the deletion test, where each entry is removed from disk separately.
    EXPECT_EQ(lines, std::vector<std::string>{"File Detection Error (Removed): data/in"});
    EXPECT_TRUE(AllPaths().empty());
    // Nothing of the folder is watched any more: a change in it outside data is not seen.
    ScratchFolder::Write("gone/d.vpa", "x");
    EXPECT_TRUE(Frames().empty());

    fs::rename("outside", "data/outside");
    lines = Settle([&] { return Find("data/outside") != nullptr; });
    EXPECT_EQ(lines, std::vector<std::string>{"File Detection Error (Added): data/outside"});
    // c.vpa is on disk inside the folder, yet it is not listed: the move is reported for the
    // folder and not for what it already contains.
    EXPECT_TRUE(Children("data/outside").empty());
}

TEST_F(ProjectWatchTest, AFoldersAttributesChangeNothing)
{
    ScratchFolder::Write("data/in/b.vpa", "x");
    Start();
    ::chmod("data/in", 0700);
    // Nothing is expected to change, so there is no condition to wait for and a plain run of
    // frames is used.
    const auto lines = Frames();
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(AllPaths(), (std::vector<std::string>{"data/in", "data/in/b.vpa"}));

    // A file's attributes count as a modification.
    ::chmod("data/in/b.vpa", 0600);
    EXPECT_EQ(Frames(), std::vector<std::string>{"Modified Add data/in/b.vpa"});
}

TEST_F(ProjectWatchTest, ALinkToAnAncestorIsListedButNotEntered)
{
    fs::create_directories("data/in");
    // Relative to data/in the target is data itself. Entering the link would lead through
    // data/in/up/in/up without end.
    fs::create_directory_symlink("..", "data/in/up");
    Start();
    EXPECT_EQ(AllPaths(), (std::vector<std::string>{"data/in", "data/in/up"}));
    EXPECT_EQ(Find("data/in/up")->data.type, Types::Folder);
    EXPECT_EQ(Watched(), (std::vector<std::string>{"data", "data/in"}));

    fs::create_directory_symlink("..", "data/in/up2");
    Settle([&] { return Find("data/in/up2") != nullptr; });
    // A link made while the watch is running follows the same rule as one found at the start: it
    // is listed but gets no watch.
    EXPECT_EQ(Watched(), (std::vector<std::string>{"data", "data/in"}));
}

TEST_F(ProjectWatchTest, NamesAreTheFileSystemsOwnBytes)
{
    // Written as escaped bytes so that the check does not depend on the encoding of the source.
    // The expected list has the name starting with 0xC3 before the one starting with 0xE6.
    const std::string name = "data/\xe6\xa3\xae.vpa";
    ScratchFolder::Write("data/\xc3\xa9.vpa", "x");
    Start();
    EXPECT_NE(Find("data/\xc3\xa9.vpa"), nullptr);
    ScratchFolder::Write(name, "x");
    const auto lines = Settle([&] { return Find(name) != nullptr; });
    EXPECT_EQ(Count(lines, "Modified Add " + name), 1);
    EXPECT_EQ(Children("data"), (std::vector<std::string>{"data/\xc3\xa9.vpa", name}));
}

TEST_F(ProjectWatchTest, LostChangesAreWarnedAbout)
{
    Start();
    // The kernel's queue overflowing, as a record of its own.
    inotify_event overflow{};
    overflow.wd = -1;
    overflow.mask = IN_Q_OVERFLOW;
    unsigned char bytes[sizeof(overflow)];
    std::memcpy(bytes, &overflow, sizeof(overflow));
    ::testing::internal::CaptureStdout();
    // The bytes go through the same parser as data read from the kernel, so no real overflow has
    // to be provoked.
    Project().ApplyChanges(Project().watch.Walk(bytes, sizeof(bytes)));
    ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(LoggedWarning("File Detection Error: data/"));

    // A folder the kernel will not watch (the user's watch limit).
    Debug::logList.clear();
    // The warning expected next has the same text as the one above, so an old entry would satisfy
    // the check.
    Debug::logIDList.clear();
    // The hook is static and outlives this test. It is put back right after the wait, before the
    // expectations.
    const FolderWatch::AddWatchCall real = FolderWatch::addWatch;
    FolderWatch::addWatch = [](int, const char*, std::uint32_t) {
        // inotify_add_watch reports ENOSPC when the user's limit of watches is reached.
        errno = ENOSPC;
        return -1;
    };
    fs::create_directory("data/full");
    Settle([&] { return Find("data/full") != nullptr; });
    FolderWatch::addWatch = real;
    EXPECT_TRUE(LoggedWarning("File Detection Error: data/"));
    EXPECT_EQ(WarningCount(), 1);
}

TEST_F(ProjectWatchTest, ABurstOfChangesIsFollowedAcrossFrames)
{
    Start();
    for (int i = 0; i < 400; ++i)
        ScratchFolder::Write("data/f" + std::to_string(1000 + i) + ".vpl", "x");
    // 400 files and the root make 401 entries. After the removals the root alone is left, hence
    // the 1 further down.
    Settle([&] { return Project().pathIndex.size() == 401; });
    EXPECT_EQ(Children("data").size(), 400u);
    for (int i = 0; i < 400; ++i)
        std::remove(("data/f" + std::to_string(1000 + i) + ".vpl").c_str());
    Settle([&] { return Project().pathIndex.size() == 1; });
    EXPECT_TRUE(AllPaths().empty());
}
} // namespace
} // namespace editortest
