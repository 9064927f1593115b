/*
 * Checks that profiling scopes fill a table per thread with call counts, own time, total time and
 * the calls made to other scopes. The helpers and tests open scopes that are nested, recursive, on
 * a second thread or inside a game update, then read the table of the thread concerned. The tables
 * are shared by the whole program, so the fixture empties them before and after each test. Totals
 * in the tables are in milliseconds, while the values written through a scope's pointer are in
 * seconds.
 */
#include "systems/core/profiling/profilescope.h"
#include "systems/core/profiling/threadtables.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

namespace
{
class ProfileScopeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        threadFunctions.clear();
        threadStacks.clear();
    }
    // Emptied here too, so that tests outside this fixture do not find these records.
    void TearDown() override
    {
        threadFunctions.clear();
        threadStacks.clear();
    }

    static void Inner()
    {
        VESPER_PROFILE_STEP("Inner", nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // The pointer may be null; the scope is then recorded in the table but writes its duration
    // nowhere else.
    static void Outer(float* seconds)
    {
        VESPER_PROFILE_FUNCTION("Outer", seconds);
        Inner();
        Inner();
        // The outer scope's own time.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

TEST_F(ProfileScopeTest, NestedScopesCountCallsAndSplitOwnFromTotalTime)
{
    float seconds = 0.0f;
    Outer(&seconds);
    // The null pointer leaves seconds holding the first call's duration.
    Outer(nullptr);

    const std::uint32_t main = CurrentThreadID();
    // Checked before the lookup by [], which would insert a missing entry.
    ASSERT_EQ(threadStacks.count(main), 1u);
    // The thread's entry stays after its last scope closes, with nothing on the stack.
    EXPECT_TRUE(threadStacks[main].empty()) << "every scope closed";
    auto& table = threadFunctions[main];
    ASSERT_EQ(table.size(), 2u);
    const FunctionRecord& outer = table.at("Outer");
    const FunctionRecord& inner = table.at("Inner");

    EXPECT_EQ(outer.callCount, 2u);
    EXPECT_EQ(inner.callCount, 4u);
    EXPECT_EQ(outer.name, "Outer");
    EXPECT_NE(outer.displayName.find("Outer"), std::string::npos);
    EXPECT_EQ(inner.displayName, "Inner");
    EXPECT_NE(outer.filePath.find("profilescopetests.cpp"), std::string::npos);
    EXPECT_GT(outer.line, 0u);

    // Milliseconds: four inner calls of at least 2 ms, two outer of at least 1 ms of their own.
    EXPECT_GE(inner.totalTime, 8.0f);
    // Inner opens no scope of its own, so its own time is all of its time.
    EXPECT_FLOAT_EQ(inner.selfTime, inner.totalTime);
    EXPECT_GE(outer.selfTime, 2.0f);
    // Inner is called from Outer alone, so Outer's total is its own time plus the whole of
    // Inner's.
    EXPECT_NEAR(outer.totalTime, outer.selfTime + inner.totalTime, 0.01f);
    // One call lasts at least 2 + 2 + 1 ms, that is 0.005 s.
    EXPECT_GE(seconds, 0.005f);
    // The table's total covers both calls and so exceeds the first one alone.
    EXPECT_LT(seconds * 1000.0f, outer.totalTime);

    ASSERT_EQ(outer.children.size(), 1u);
    const FunctionCall& call = outer.children.at("Inner");
    // Two calls of Outer with two of Inner each.
    EXPECT_EQ(call.count, 4u);
    // The entry points at the record in the thread's table and is not a copy of it.
    EXPECT_EQ(call.profile, &inner);
    EXPECT_TRUE(call.note.empty());
    EXPECT_TRUE(inner.children.empty());
}

TEST_F(ProfileScopeTest, ARecursiveScopeCallsItselfAndAnotherThreadHasItsOwnTables)
{
    struct Recursive
    {
        static void Run(int depth)
        {
            VESPER_PROFILE_STEP("Recursive", nullptr);
            if (depth > 0)
                Run(depth - 1);
        }
    };
    // Opens scopes at depths 2, 1 and 0: three calls, two of them made from inside another
    // Recursive scope.
    Recursive::Run(2);
    std::uint32_t other = 0;
    std::thread worker([&other] {
        other = CurrentThreadID();
        VESPER_PROFILE_STEP("Worker", nullptr);
    });
    // The worker writes other, so it may be read only after the join.
    worker.join();

    const std::uint32_t main = CurrentThreadID();
    ASSERT_NE(other, main);
    EXPECT_EQ(threadStacks.size(), 2u);
    const FunctionRecord& recursive = threadFunctions[main].at("Recursive");
    EXPECT_EQ(recursive.callCount, 3u);
    EXPECT_EQ(recursive.children.at("Recursive").count, 2u);
    EXPECT_EQ(recursive.children.at("Recursive").profile, &recursive);
    EXPECT_EQ(threadFunctions[main].count("Worker"), 0u);
    EXPECT_EQ(threadFunctions[other].at("Worker").callCount, 1u);
    EXPECT_TRUE(threadFunctions[other].at("Worker").children.empty());
}

TEST_F(ProfileScopeTest, AGameUpdateWritesItsStepTimesAfresh)
{
    // Declared before the game, and the game is reset by hand below, so the engine outlives it.
    auto engine = std::make_unique<VesperEngine>();
    auto game = std::make_unique<GameEngine>();
    GameEngine::gameEngine = game.get();
    GameEngine::loadState = 1;
    Time& time = game->time;
    time.deltaTime = 1.0f / 60.0f;
    // The three 5.0 values are stale on purpose of the check: the upper bounds of 1 below hold
    // only if the update overwrites them.
    time.gameDeltaTime = 5.0f;
    time.logicDeltaTime = 5.0f;
    time.physicDeltaTime = 5.0f;

    game->Update();
    // A 60th of a second runs four physics steps of a 240th.
    EXPECT_GT(time.physicDeltaTime, 0.0f);
    EXPECT_GT(time.logicDeltaTime, 0.0f);
    EXPECT_LT(time.physicDeltaTime, 1.0f);
    // The game time spans the whole update, so it is at least the sum of these two steps.
    EXPECT_GE(time.gameDeltaTime, time.logicDeltaTime + time.physicDeltaTime);
    EXPECT_LT(time.gameDeltaTime, 1.0f);
    const auto& table = threadFunctions[CurrentThreadID()];
    ASSERT_EQ(table.count("GameEngine::Update"), 1u);
    const FunctionRecord& update = table.at("GameEngine::Update");
    for (const char* step : {"GameEngine::Update logic", "AudioSystem::update", "GameEngine::StepPhysics",
                             "GameEngine::DestroyQueuedObjects", "GameEngine::HandleThread"})
        EXPECT_EQ(update.children.count(step), 1u) << step;

    // Paused, the steps do not run and show 0.
    time.isPaused = true;
    // The first update left values above 0, so the zeros below show that a paused update resets
    // them.
    game->Update();
    EXPECT_EQ(time.logicDeltaTime, 0.0f);
    EXPECT_EQ(time.physicDeltaTime, 0.0f);
    EXPECT_LT(time.gameDeltaTime, 0.01f);

    // Both are shared by the program, so they are put back for the tests that follow.
    GameEngine::loadState = 0;
    game.reset();
    GameEngine::gameEngine = nullptr;
}
} // namespace
