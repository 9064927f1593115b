// The auto-save: the "MultiLevel" file, the snapshot of a frame, the one writer thread, and a
// file that survives a kill mid-write.
#include "editortaskfixture.h"

#include "support/scratchfolder.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/editors/editorsystems/editortasksystem/autosavewriter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace editortest;

namespace
{
using Strings = std::vector<std::string>;

// The names of a level's top-level objects, in order.
Strings TopNames(Level& level)
{
    Strings names;
    for (const GameObject* object : level.GetRootGameObjectList())
        names.push_back(object->GetName());
    return names;
}

// What the file at path holds: per level, its name and its top-level objects' names.
struct FileLevels
{
    bool read = false;
    Strings names;
    std::vector<Strings> objects;
};

// LoadMultiLevel fills the list with levels that the caller owns, so the names are copied out
// before each level is deleted. The result holds only strings and can be compared after the levels
// are gone.
FileLevels ReadBack(const std::string& path)
{
    FileLevels out;
    std::list<Level*> levels;
    out.read = EditorEngine::LoadMultiLevel(levels, path);
    for (Level* level : levels)
    {
        out.names.push_back(level->GetName());
        out.objects.push_back(TopNames(*level));
        delete level;
    }
    return out;
}

class AutoSaveTest : public EditorTaskTest
{
protected:
    // A task of this frame that renames the object at the level's first top-level place.
    static void Rename(Level* level, const std::string& name)
    {
        // The rename sits in the last function, and the first one is empty. front() is looked up
        // when the task runs, not when it is added, so the level must still exist and hold an
        // object at that point.
        EditorTaskSystem::AddTask([] {}, "Rename", [level, name] { level->GetRootGameObjectList().front()->SetName(name); });
    }

    ScratchFolder folder;
};
} // namespace

// [SECTION] The file

TEST_F(AutoSaveTest, TheFileHoldsEveryOpenLevelInOrderAndReadsBack)
{
    struct Case
    {
        Strings levels;
        std::vector<Strings> objects;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{"Start"}, {{"Player", "Lamp"}}},
        {{"Start", "Cellar"}, {{"Player"}, {"Crate", "Barrel", "Rat"}}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.levels.size());
        // The levels of the previous case go first, and the list is cleared right after the
        // deletes so that it keeps no dangling pointers while the next case adds its own.
        for (Level* level : game->allLevels)
            delete level;
        game->allLevels.clear();
        for (std::size_t i = 0; i < test.levels.size(); ++i)
        {
            // Spawn names no level: its objects land in the level added last. Each level must
            // therefore be filled before the next AddLevel, or "Crate" would end up beside
            // "Player".
            AddLevel(test.levels[i]);
            for (const std::string& name : test.objects[i])
                Spawn(name);
        }
        ASSERT_TRUE(EditorTaskSystem::WriteMultiLevel(game->allLevels.begin(), game->allLevels.end(), autoSaveFile));

        DataObject root;
        ASSERT_TRUE(root.readAsXml(autoSaveFile));
        EXPECT_EQ(root.name, "MultiLevel");
        EXPECT_EQ(root.get("count", ""), std::to_string(test.levels.size()));
        ASSERT_EQ(root.getChildren().size(), test.levels.size());
        for (const DataObject* child : root.getChildren())
        {
            // Each level has a pointer table of its own.
            const auto table = std::count_if(child->getChildren().begin(), child->getChildren().end(),
                                             [](const DataObject* element) { return element->name == "PointerTable"; });
            EXPECT_EQ(table, 1);
        }

        const FileLevels back = ReadBack(autoSaveFile);
        EXPECT_TRUE(back.read);
        EXPECT_EQ(back.names, test.levels);
        EXPECT_EQ(back.objects, test.objects);
    }
    for (Level* level : game->allLevels)
        delete level;
    game->allLevels.clear();
}

TEST_F(AutoSaveTest, AFileThatIsMissingOrBrokenGivesNoLevel)
{
    std::list<Level*> levels;
    EXPECT_FALSE(EditorEngine::LoadMultiLevel(levels, "nothing.vpas"));
    // The text promises one level but stops inside its tag. Both failures must leave the list
    // empty, since a caller that gets false has no reason to look for levels to delete.
    ScratchFolder::Write("broken.vpas", "<MultiLevel count=\"1\"><Level");
    EXPECT_FALSE(EditorEngine::LoadMultiLevel(levels, "broken.vpas"));
    EXPECT_TRUE(levels.empty());
}

// [SECTION] The snapshot of a frame

TEST_F(AutoSaveTest, TheFileHoldsTheChangeOfTheFrameThatSavedIt)
{
    Level* level = AddLevel("Start");
    Spawn("before");
    // The rename only waits here and runs inside RunFrame. Finding "after" in the file shows that
    // the snapshot is taken once the frame's tasks have run; one taken earlier would hold
    // "before".
    Rename(level, "after");
    RunFrame();
    EditorTaskSystem::WaitForAutoSave();
    EXPECT_EQ(ReadBack(autoSaveFile).objects, (std::vector<Strings>{{"after"}}));
}

TEST_F(AutoSaveTest, NothingIsSavedWhileTheGamePlaysOrWithoutTasks)
{
    Level* level = AddLevel("Start");
    Spawn("before");
    // This frame has no task and the next one has a task but plays. Neither may save, yet the
    // rename of the second must still happen, which the last check proves.
    RunFrame();
    gameWindow->isPlaying = true;
    Rename(level, "played");
    RunFrame();
    // Without this wait a missing file could simply mean that the writer had not finished yet.
    EditorTaskSystem::WaitForAutoSave();
    EXPECT_FALSE(std::filesystem::exists(autoSaveFile));
    EXPECT_EQ(level->GetRootGameObjectList().front()->GetName(), "played");
}

// [SECTION] The writer

TEST_F(AutoSaveTest, ASlowWriterWritesOneAtATimeAndEndsWithTheNewestState)
{
    Level* level = AddLevel("Start");
    Spawn("v");
    // The hook runs on the writer thread while this thread drives the frames, so the counters are
    // atomic. A second write running at the same time would raise inside to 2 and leave that in
    // most.
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::atomic<int> writes{0};
    EditorTaskSystem::SetAutoSaveWriteHook([&](const std::string&) {
        const int now = ++inside;
        most = std::max(most.load(), now);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        ++writes;
        --inside;
    });
    // The pauses of 2 ms add up to about 80 ms, room for some five writes of 15 ms each, so far
    // fewer than 40 writes are expected.
    const int frames = 40;
    for (int i = 0; i < frames; ++i)
    {
        Rename(level, "v" + std::to_string(i));
        RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EditorTaskSystem::WaitForAutoSave();
    EXPECT_EQ(most.load(), 1);
    // A snapshot still waiting is replaced by a newer one: the slow writer skips states.
    EXPECT_LT(writes.load(), frames);
    // Skipping states must not lose the last one: after the wait the file holds "v39", the name
    // given by frame 39.
    EXPECT_EQ(ReadBack(autoSaveFile).objects, (std::vector<Strings>{{"v" + std::to_string(frames - 1)}}));
}

TEST_F(AutoSaveTest, ALevelDeletedRightAfterItsSnapshotIsNeverReadByTheWriter)
{
    Level* level = AddLevel("Start");
    Spawn("kept");
    for (int i = 0; i < 50; ++i)
        Spawn("filler");
    // The hook runs before the file is written, so the 50 ms keep the write open long enough for
    // the level to be deleted in between. The filler objects make the level larger.
    EditorTaskSystem::SetAutoSaveWriteHook(
        [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
    Rename(level, "saved");
    RunFrame();
    // The next frame's task deletes the level while the writer still works on the snapshot.
    EditorTaskSystem::QueueTask("Close level", [this, level] {
        // The level leaves the list and stops being the current one before it is deleted, so that
        // neither place points at freed memory.
        game->allLevels.remove(level);
        game->currentLevel = nullptr;
        delete level;
    });
    // Only the pending task runs here, not a whole frame. The check for one level below needs the
    // earlier snapshot to be the last one written; a newer one would hold no level.
    EditorTaskSystem::RunPendingTasks();
    EditorTaskSystem::WaitForAutoSave();
    const FileLevels back = ReadBack(autoSaveFile);
    ASSERT_EQ(back.objects.size(), 1u);
    EXPECT_EQ(back.objects[0].front(), "saved");
}

TEST_F(AutoSaveTest, AFailedWriteIsLoggedOnTheMainThreadAtTheNextFrame)
{
    AddLevel("Start");
    Spawn("object");
    // The exception starts on the writer thread, where an uncaught one would end the whole
    // process. The writer has to catch it and keep the failure until a frame picks it up.
    EditorTaskSystem::SetAutoSaveWriteHook([](const std::string&) { throw std::runtime_error("disk gone"); });
    EditorTaskSystem::QueueTask("Edit", [] {});
    RunFrame();
    EditorTaskSystem::WaitForAutoSave();
    EXPECT_FALSE(Logged(Debug::Error, "Auto Save failed!"));
    EXPECT_FALSE(std::filesystem::exists(autoSaveFile));

    // Without the hook a later write cannot fail again, so the message seen after the next frame
    // can only come from the first failure.
    EditorTaskSystem::SetAutoSaveWriteHook(nullptr);
    RunFrame();
    EXPECT_TRUE(Logged(Debug::Error, "Auto Save failed!"));
    // Once per failure.
    Debug::logList.clear();
    RunFrame();
    EXPECT_FALSE(Logged(Debug::Error, "Auto Save failed!"));
}

TEST_F(AutoSaveTest, TheExitWaitsForTheWriterAndWritesWhatStillWaits)
{
    AddLevel("Start");
    Spawn("last");
    EditorTaskSystem::SetAutoSaveWriteHook(
        [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
    EditorTaskSystem::QueueTask("Edit", [] {});
    RunFrame();
    EditorTaskSystem::WaitForAutoSave();
    EXPECT_TRUE(std::filesystem::exists(autoSaveFile));
    std::filesystem::remove(autoSaveFile);

    // A writer destroyed with a tree waiting writes it before its thread ends.
    {
        AutoSaveWriter writer;
        // The hook keeps the writer busy with the first tree while the second is handed over.
        // Whether the first is written or replaced while waiting, the file must end with "second",
        // because the destructor at the closing brace finishes the work.
        writer.SetHook([](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(50)); });
        auto first = std::make_unique<DataObject>();
        first->name = "first";
        auto second = std::make_unique<DataObject>();
        second->name = "second";
        writer.Hand(std::move(first), "exit.xml");
        writer.Hand(std::move(second), "exit.xml");
    }
    DataObject written;
    ASSERT_TRUE(written.readAsXml("exit.xml"));
    EXPECT_EQ(written.name, "second");
}

// [SECTION] A kill mid-write

TEST_F(AutoSaveTest, AKillDuringTheWriteLeavesTheOldFileOrTheNewOneWhole)
{
    AddLevel("Start");
    for (int i = 0; i < 600; ++i)
        Spawn("object " + std::to_string(i));
    const std::string file = autoSaveFile;
    const auto start = std::chrono::steady_clock::now();
    // This write leaves a whole file for the first kill to endanger, and its duration sets the
    // scale for the kill times below.
    ASSERT_TRUE(EditorTaskSystem::WriteMultiLevel(game->allLevels.begin(), game->allLevels.end(), file));
    const auto once = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Killed at points spread over one write and a little beyond.
    const int rounds = 8;
    for (int round = 0; round < rounds; ++round)
    {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // Writes the file over and over on this thread (the parent's writer thread is not in
            // the child), saying when the first write starts.
            ::close(ready[0]);
            const char go = 'w';
            bool said = false;
            // The child does not leave this loop by itself, so it cannot return into the test
            // framework and run the remaining tests a second time. Only the kill ends it.
            for (;;)
            {
                if (!said)
                    said = ::write(ready[1], &go, 1) == 1;
                EditorTaskSystem::WriteMultiLevel(game->allLevels.begin(), game->allLevels.end(), file);
            }
        }
        ::close(ready[1]);
        char go = 0;
        // The read blocks until the child sends its byte, so the delay below counts from about the
        // start of the first write and not from the fork.
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        // With 8 rounds the divisor is 6. For a write of 30 ms, round 0 waits 5 + 1 ms, round 5
        // waits 30 + 1 ms and round 7 waits 40 + 1 ms, which already falls into a later write.
        std::this_thread::sleep_for(once * (round + 1) / (rounds - 2) + std::chrono::milliseconds(1));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        const FileLevels back = ReadBack(file);
        // The old and the new file both hold 600 objects, so the same checks accept either. A
        // half-written file would fail to load or come back with fewer.
        ASSERT_TRUE(back.read) << "round " << round;
        ASSERT_EQ(back.objects.size(), 1u);
        EXPECT_EQ(back.objects[0].size(), 600u);
    }
}
