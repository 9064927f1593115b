/*
 * Runs LevelManager's loads, restart and quit against a live GameEngine and checks which levels
 * exist afterwards. A plain load only reads the file into previousLevel and sets loadState to 2;
 * UpdateLevelChange then makes the running copy in allLevels and currentLevel. An additive load
 * skips that wait and adds its level at once, leaving previousLevel alone. Asynchronous loads sit
 * in taskList as deferred futures until a forced pass or an unload runs them. The fixture's small
 * level files are shared by every test here.
 */
#include "levelfixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace scenetest;

namespace
{
class LevelManagerTest : public LevelTest
{
public:
    void SetUp() override
    {
        LevelTest::SetUp();
        // The first line of a file is the level's name and each further line an object. In
        // "extra:extra" the part after the colon is the label its recorder writes to the hook log.
        ScratchFolder::Write("data/levels/One.vpl", "One\nfirst\n");
        ScratchFolder::Write("data/levels/Two.vpl", "Two\nsecond\n");
        ScratchFolder::Write("data/levels/Extra.vpl", "Extra\nextra:extra\n");
        // The empty first line gives a level with an empty name, which only its path tells apart.
        ScratchFolder::Write("data/levels/Nameless.vpl", "\nsomeone\n");
        // This file exists but its content is refused, so it reaches a later error than a missing
        // file does.
        ScratchFolder::Write("data/levels/Bad.vpl", "!bad\n");
    }

    // Names come in the order of allLevels, so comparing the whole vector checks order and count
    // as well as presence.
    std::vector<std::string> RunningNames() const
    {
        std::vector<std::string> names;
        for (Level* running : game->allLevels)
            names.push_back(running->GetName());
        return names;
    }
};

TEST_F(LevelManagerTest, LoadLevelReadsTheLevelAsReadAndRequestsTheChange)
{
    // Set beforehand so that the check below sees LoadLevel clear it.
    game->isRestarted = true;
    LevelManager::LoadLevel("data/levels/One.vpl");
    ASSERT_NE(game->previousLevel, nullptr);
    EXPECT_EQ(game->previousLevel->GetName(), "One");
    EXPECT_EQ(game->previousLevel->GetFilePath(), "data/levels/One.vpl");
    EXPECT_FALSE(game->isRestarted);
    EXPECT_EQ(GameEngine::loadState, 2);
    // The change itself waits for the next frame.
    EXPECT_EQ(game->currentLevel, level);
}

TEST_F(LevelManagerTest, TwoLoadsInOneFrameFreeTheFirstAndChangeOnceToTheSecond)
{
    // The second load replaces the level the first one read, so the count rises by one and not by
    // two.
    const int before = LiveLevels();
    LevelManager::LoadLevel("data/levels/One.vpl");
    LevelManager::LoadLevel("data/levels/Two.vpl");
    EXPECT_EQ(LiveLevels(), before + 1);
    ASSERT_TRUE(game->UpdateLevelChange());
    EXPECT_EQ(RunningNames(), (std::vector<std::string>{"Two"}));
    // The first call used up the request, so a second one finds nothing to change.
    EXPECT_FALSE(game->UpdateLevelChange());
}

// The file is named in the error, and the game goes on in the level it had.
struct RefusedLevel
{
    const char* path;
    const char* message;
};

void PrintTo(const RefusedLevel& refused, std::ostream* out)
{
    *out << refused.path;
}

class RefusedLevelTest : public LevelManagerTest, public ::testing::WithParamInterface<RefusedLevel>
{
};

TEST_P(RefusedLevelTest, LeavesEveryLevelAndTheLoadStateAsTheyWere)
{
    // A good load is carried through first, so that there is a known level as read, a known
    // running copy and a loadState of 1 to compare with.
    LevelManager::LoadLevel("data/levels/One.vpl");
    game->UpdateLevelChange();
    // Pointers are kept rather than names, because a reloaded level with the same content would
    // pass a comparison by name.
    Level* asRead = game->previousLevel;
    Level* running = game->currentLevel;

    LevelManager::LoadLevel(GetParam().path);
    EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
    EXPECT_EQ(LastLogText(), GetParam().message);
    EXPECT_EQ(Debug::logList.front()->functionName, "LevelManager::LoadLevel");
    EXPECT_EQ(game->previousLevel, asRead);
    EXPECT_EQ(game->currentLevel, running);
    // A successful load would have left 2 here, and the next frame would have changed levels.
    EXPECT_EQ(GameEngine::loadState, 1);

    // A repeated message folds into its first entry, so the log starts afresh.
    Debug::logList.clear();
    Debug::logIDList.clear();
    LevelManager::LoadLevelAdditive(GetParam().path);
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_EQ(Debug::logList.front()->functionName, "LevelManager::LoadLevelAdditive");
    EXPECT_EQ(RunningNames(), (std::vector<std::string>{"One"}));
}

// A folder is refused like a missing file. The path starting with "data/" still climbs out: the
// first ".." cancels "data" and the second goes above the starting folder, so checking the prefix
// alone would not catch it.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedLevelTest,
    ::testing::Values(RefusedLevel{"data/levels/Missing.vpl", "Level file does not exist: data/levels/Missing.vpl"},
                      RefusedLevel{"data/levels", "Level file does not exist: data/levels"},
                      RefusedLevel{"data/levels/Bad.vpl", "Level file could not be read: data/levels/Bad.vpl"},
                      RefusedLevel{"data/../../etc/passwd",
                                   "Path leaves the data folder, refused: data/../../etc/passwd"},
                      RefusedLevel{"/etc/passwd", "Path leaves the data folder, refused: /etc/passwd"}));

TEST_F(LevelManagerTest, AnAdditiveLevelRunsAtOnceBesideTheOthersAndARestartDropsIt)
{
    LevelManager::LoadLevel("data/levels/One.vpl");
    game->UpdateLevelChange();
    Level* asRead = game->previousLevel;
    // Emptied so that the later comparison sees only the hooks of the additive level.
    HookLog().clear();

    LevelManager::LoadLevelAdditive("data/levels/Extra.vpl");
    EXPECT_EQ(RunningNames(), (std::vector<std::string>{"One", "Extra"}));
    Level* extra = game->currentLevel;
    EXPECT_EQ(extra->GetName(), "Extra");
    EXPECT_EQ(extra->GetFilePath(), "data/levels/Extra.vpl");
    // Restart builds from previousLevel, so leaving it alone here is what makes the restart below
    // bring back One without Extra.
    EXPECT_EQ(game->previousLevel, asRead);
    EXPECT_EQ(GameEngine::loadState, 1);
    EXPECT_TRUE(extra->pendingStart.empty());
    // Start comes before OnEnabled here, while a level entered through UpdateLevelChange runs
    // OnEnabled before Start.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"extra:Awake", "extra:Start", "extra:OnEnabled"}));
    EXPECT_EQ(LevelManager::GetLevelByName("Extra"), extra);
    EXPECT_EQ(GameObject::Find("extra")->GetCurrentLevel(), extra);

    LevelManager::Restart();
    ASSERT_TRUE(game->UpdateLevelChange());
    EXPECT_EQ(RunningNames(), (std::vector<std::string>{"One"}));
    EXPECT_EQ(GameObject::Find("extra"), nullptr);
}

TEST_F(LevelManagerTest, GetLevelByNameComparesTheRootsNameNotThePath)
{
    LevelManager::LoadLevelAdditive("data/levels/Nameless.vpl");
    LevelManager::LoadLevelAdditive("data/levels/Two.vpl");
    // The lookup matches the whole name with its case: an empty name is a valid key, while a path
    // or "two" finds nothing.
    EXPECT_EQ(LevelManager::GetLevelByName("")->GetFilePath(), "data/levels/Nameless.vpl");
    EXPECT_EQ(LevelManager::GetLevelByName("Two")->GetFilePath(), "data/levels/Two.vpl");
    EXPECT_EQ(LevelManager::GetLevelByName("data/levels/Two.vpl"), nullptr);
    EXPECT_EQ(LevelManager::GetLevelByName("two"), nullptr);
}

// [SECTION] Deferred tasks

TEST_F(LevelManagerTest, AsynchronousLoadsWaitAsDeferredTasksUntilTheUnloadForcesThem)
{
    // In state 0 asynchronous requests are dropped and not kept for later, so the list stays
    // empty.
    GameEngine::loadState = 0;
    LevelManager::LoadLevelAsync("data/levels/One.vpl");
    LevelManager::LoadLevelAsyncAdditive("data/levels/Extra.vpl");
    EXPECT_TRUE(game->taskList.empty());

    GameEngine::loadState = 1;
    LevelManager::LoadLevelAsync("data/levels/One.vpl");
    LevelManager::LoadLevelAsyncAdditive("data/levels/Extra.vpl");
    ASSERT_EQ(game->taskList.size(), 2u);
    EXPECT_EQ(game->taskList.front().first, "Load Level");
    EXPECT_EQ(game->taskList.back().first, "Load Level Additive");

    // A deferred future is never ready by itself: the frame's unforced pass leaves it.
    game->HandleThread(false);
    EXPECT_EQ(game->taskList.size(), 2u);
    EXPECT_EQ(game->previousLevel, nullptr);

    // The unload forces both tasks. One is only read and waits for the next level change, while
    // Extra is already running and outlives the unload that removed the fixture's level.
    game->UnloadAll();
    EXPECT_TRUE(game->taskList.empty());
    ASSERT_NE(game->previousLevel, nullptr);
    EXPECT_EQ(game->previousLevel->GetName(), "One");
    EXPECT_EQ(GameEngine::loadState, 2);
    EXPECT_EQ(RunningNames(), (std::vector<std::string>{"Extra"}));
}

TEST_F(LevelManagerTest, ATaskThatThrowsIsLoggedAndTheNextStillRuns)
{
    int ran = 0;
    // The throwing tasks cover an exception with a text, a bare std::exception and an int, which a
    // handler for std::exception would not catch.
    game->taskList.emplace_back("throws", std::async(std::launch::deferred, [] { throw std::runtime_error("lost"); }));
    game->taskList.emplace_back("silent", std::async(std::launch::deferred, [] { throw std::exception(); }));
    game->taskList.emplace_back("odd", std::async(std::launch::deferred, [] { throw 7; }));
    // A deferred task runs on the thread that waits for it, so the counter captured by reference
    // needs no lock and is still alive.
    game->taskList.emplace_back("runs", std::async(std::launch::deferred, [&ran] { ++ran; }));
    game->HandleThread(true);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(game->taskList.empty());
    EXPECT_TRUE(Logged("lost"));
    EXPECT_TRUE(Logged("Unknown exception"));
    EXPECT_TRUE(Logged("Unhandled Game Thread Exception"));
    EXPECT_EQ(Debug::logList.front()->functionName, "GameEngine::HandleThread");
}

TEST_F(LevelManagerTest, TasksLeftAtShutDownLeaveNoLevelBehind)
{
    LevelManager::LoadLevelAsync("data/levels/One.vpl");
    LevelManager::LoadLevelAsyncAdditive("data/levels/Extra.vpl");
    // The engine is destroyed with both tasks still queued. The static pointer is cleared
    // afterwards because it would otherwise name the deleted engine; the reset in TearDown then
    // finds nothing to do.
    game.reset();
    GameEngine::gameEngine = nullptr;
    EXPECT_EQ(LiveLevels(), 0);
}

TEST_F(LevelManagerTest, QuitGoesIdleAndAsksTheLoopToEnd)
{
    struct QuitServices : LineFileServices
    {
        int quits = 0;
        void PostQuit() override { ++quits; }
    } quitting;
    SceneServices::Install(&quitting);
    game->isRestarted = true;
    LevelManager::Quit();
    EXPECT_EQ(GameEngine::loadState, 0);
    EXPECT_FALSE(game->isRestarted);
    EXPECT_EQ(quitting.quits, 1);
    // The fixture's services go back in before the local object leaves scope, or the installed
    // pointer would dangle.
    SceneServices::Install(&services);
}
} // namespace
