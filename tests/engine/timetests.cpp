#include "systems/engines/gameengine.h"
#include "systems/engines/time.h"
#include "systems/engines/vesperengine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <set>

struct TimeTestAccess
{
    static void ResetDeltaTime(Time& time) { time.ResetDeltaTime(); }
};

namespace
{
using namespace std::chrono_literals;

TEST(TimeTest, StartsUnpausedAtScaleOneWithNoFrameTimeAndTheClockOfItsConstruction)
{
    const auto before = Time::GetTimeNow();
    const Time time;
    const auto after = Time::GetTimeNow();

    EXPECT_GE(time.appStartTime, before);
    EXPECT_LE(time.appStartTime, after);
    EXPECT_EQ(time.GetDeltaTime(), 0.0f);
    EXPECT_EQ(time.GetScaledDeltaTime(), 0.0f);
    for (float perSubsystem : {time.gameDeltaTime, time.inputDeltaTime, time.logicDeltaTime, time.physicDeltaTime,
                               time.graphicDeltaTime})
        EXPECT_EQ(perSubsystem, 0.0f);
    EXPECT_FALSE(time.isPaused);
    EXPECT_EQ(time.timeScale, 1.0f);
}

TEST(TimeTest, ScaleAppliesToTheScaledTimeOnlyAndPauseLeavesBothAlone)
{
    Time time;
    time.deltaTime = 0.016f;
    time.timeScale = 0.5f;
    EXPECT_EQ(time.GetScaledDeltaTime(), 0.008f);
    EXPECT_EQ(time.GetDeltaTime(), 0.016f);

    // Pausing is the game engine's business; the clock keeps reporting the measured frame.
    time.isPaused = true;
    EXPECT_EQ(time.GetDeltaTime(), 0.016f);
    EXPECT_EQ(time.GetScaledDeltaTime(), 0.008f);
}

TEST(TimeTest, ResetClearsFourPerSubsystemTimesAndKeepsInputAndFrameTime)
{
    Time time;
    time.deltaTime = 0.02f;
    time.gameDeltaTime = 1.0f;
    time.inputDeltaTime = 2.0f;
    time.logicDeltaTime = 3.0f;
    time.physicDeltaTime = 4.0f;
    time.graphicDeltaTime = 5.0f;

    TimeTestAccess::ResetDeltaTime(time);

    EXPECT_EQ(time.deltaTime, 0.02f);
    EXPECT_EQ(time.inputDeltaTime, 2.0f);
    EXPECT_EQ(time.gameDeltaTime, 0.0f);
    EXPECT_EQ(time.logicDeltaTime, 0.0f);
    EXPECT_EQ(time.physicDeltaTime, 0.0f);
    EXPECT_EQ(time.graphicDeltaTime, 0.0f);
}

TEST(TimeTest, RunningTimeMovesInMillisecondStepsAfterHoursOfRunning)
{
    Time time;
    time.appStartTime = Time::GetTimeNow() - std::chrono::nanoseconds(1LL << 43);
    std::set<float> seen;
    // Watch for a few steps; a loaded machine may take the thread away for longer than that.
    const auto until = Time::GetTimeNow() + 1s;
    while (Time::GetTimeNow() < until && seen.size() < 4)
        seen.insert(time.GetRunningTime());

    ASSERT_GE(seen.size(), 2u);
    EXPECT_NEAR(*seen.begin(), 8796.093f, 0.01f);
    // 2^43 ns held in a float has a spacing of 2^20 ns.
    for (auto it = std::next(seen.begin()); it != seen.end(); ++it)
        EXPECT_GE(*it - *std::prev(it), 0.0009f);
}

TEST(TimeTest, GetTimeIsTheGameEnginesTime)
{
    GameEngine game;
    GameEngine::gameEngine = &game;
    game.time.timeScale = 0.25f;
    EXPECT_EQ(&Time::GetTime(), &game.time);
    EXPECT_EQ(Time::GetTime().timeScale, 0.25f);
    GameEngine::gameEngine = nullptr;
}

TEST(TimeTest, CopiesCarryEveryFieldAndAreTrackedAsClassTime)
{
    VesperEngine engine;
    Time original;
    original.appStartTime -= 3s;
    original.deltaTime = 0.5f;
    original.inputDeltaTime = 0.25f;
    original.isPaused = true;
    original.timeScale = 2.0f;

    std::unique_ptr<Time> copy(original.clone());
    EXPECT_EQ(engine.getMemoryTracker().typeRecords.at("class Time").count, 1);
    EXPECT_EQ(copy->appStartTime, original.appStartTime);
    EXPECT_EQ(copy->deltaTime, 0.5f);
    EXPECT_EQ(copy->inputDeltaTime, 0.25f);
    EXPECT_TRUE(copy->isPaused);
    EXPECT_EQ(copy->timeScale, 2.0f);
    copy.reset();
    EXPECT_EQ(engine.getMemoryTracker().typeRecords.at("class Time").count, 0);
}

// [SECTION] Fixed physics steps

struct StepCase
{
    const char* what;
    float timeScale;
    float deltaTime;
    float accumulator;
    bool singleStepMode;
    bool stepRequested;
    int steps2D;
    int steps3D;
};

class PhysicsStepTest : public ::testing::TestWithParam<StepCase>
{};

TEST_P(PhysicsStepTest, CountsFixedStepsOfTheFrame)
{
    const StepCase& c = GetParam();
    SCOPED_TRACE(c.what);
    float accumulator2D = c.accumulator;
    float accumulator3D = c.accumulator;
    bool requested2D = c.stepRequested;
    bool requested3D = c.stepRequested;

    const PhysicsStepPlan plan2D =
        Plan2DPhysicsSteps(accumulator2D, c.singleStepMode, requested2D, c.timeScale, c.deltaTime);
    const PhysicsStepPlan plan3D =
        Plan3DPhysicsSteps(accumulator3D, c.singleStepMode, requested3D, c.timeScale, c.deltaTime);

    EXPECT_EQ(plan2D.steps, c.steps2D);
    EXPECT_EQ(plan3D.steps, c.steps3D);
    // What remains is never a whole step, and never below zero for a forward-running clock.
    for (float left : {accumulator2D, accumulator3D})
    {
        EXPECT_LE(left, fixedPhysicsStep);
        EXPECT_GE(left, 0.0f);
    }
    if (c.singleStepMode && plan2D.steps == 1)
    {
        EXPECT_FALSE(requested2D);
    }
}

const StepCase stepCases[] = {
    {"a 60 Hz frame", 1.0f, 1.0f / 60.0f, 0.0f, false, false, 4, 4},
    {"a frame of 16 ms", 1.0f, 0.016f, 0.0f, false, false, 3, 3},
    {"half speed", 0.5f, 0.016f, 0.0f, false, false, 1, 1},
    {"double speed: 2D capped at 1/48 s", 2.0f, 0.016f, 0.0f, false, false, 5, 7},
    {"half a second: both caps", 1.0f, 0.5f, 0.0f, false, false, 5, 19},
    {"exactly one step is not yet stepped", 1.0f, fixedPhysicsStep, 0.0f, false, false, 0, 0},
    {"the accumulator carries over", 1.0f, 0.001f, 0.004f, false, false, 1, 1},
    {"scale 0 runs nothing", 0.0f, 0.5f, 0.004f, false, false, 0, 0},
    {"single step, requested", 1.0f, 0.5f, 0.003f, true, true, 1, 1},
    {"single step, not requested", 1.0f, 0.5f, 0.003f, true, false, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Frames, PhysicsStepTest, ::testing::ValuesIn(stepCases),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return std::to_string(info.index); });

TEST(PhysicsStepLimitsTest, TheThreeDAccumulatorKeepsJustUnderAStepAfterALongFrame)
{
    float accumulator = 0.0f;
    bool requested = false;
    EXPECT_EQ(Plan3DPhysicsSteps(accumulator, false, requested, 1.0f, 0.5f).steps, 19);
    EXPECT_GT(accumulator, fixedPhysicsStep * 0.999f);
    EXPECT_EQ(Plan3DPhysicsSteps(accumulator, false, requested, 1.0f, 0.5f).steps, 20);

    float accumulator2D = 0.0f;
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Plan2DPhysicsSteps(accumulator2D, false, requested, 1.0f, 0.5f).steps, 5);
}

TEST(PhysicsStepLimitsTest, ScaleZeroAndTinyScalesLeaveTheWorldsAsTheyWere)
{
    bool requested = true;
    float accumulator = 0.003f;
    const PhysicsStepPlan paused = Plan2DPhysicsSteps(accumulator, true, requested, 0.0f, 0.016f);
    EXPECT_EQ(paused.steps, 0);
    EXPECT_FALSE(paused.ranFree);
    EXPECT_EQ(accumulator, 0.003f);
    EXPECT_TRUE(requested);

    // A tiny scale still feeds the 2D clock (and clears its forces) while the 3D world stands still.
    float accumulator2D = 0.0f;
    float accumulator3D = 0.0f;
    const PhysicsStepPlan tiny2D = Plan2DPhysicsSteps(accumulator2D, false, requested, 1e-8f, 0.016f);
    const PhysicsStepPlan tiny3D = Plan3DPhysicsSteps(accumulator3D, true, requested, 1e-8f, 0.016f);
    EXPECT_TRUE(tiny2D.ranFree);
    EXPECT_GT(accumulator2D, 0.0f);
    EXPECT_FALSE(tiny3D.ranFree);
    EXPECT_EQ(tiny3D.steps, 0);
    EXPECT_EQ(accumulator3D, 0.0f);
    EXPECT_TRUE(requested);
}

TEST(PhysicsStepLimitsTest, ANaNScaleDoesNotStopTheTwoDWorldForGood)
{
    float accumulator = 0.002f;
    bool requested = false;
    const PhysicsStepPlan nanFrame =
        Plan2DPhysicsSteps(accumulator, false, requested, std::numeric_limits<float>::quiet_NaN(), 0.016f);
    EXPECT_EQ(nanFrame.steps, 0);
    EXPECT_TRUE(nanFrame.ranFree);
    EXPECT_EQ(accumulator, 0.002f);
    EXPECT_EQ(Plan2DPhysicsSteps(accumulator, false, requested, 1.0f, 0.016f).steps, 4);

    float accumulator3D = 0.002f;
    EXPECT_EQ(Plan3DPhysicsSteps(accumulator3D, false, requested, std::numeric_limits<float>::quiet_NaN(), 0.016f)
                  .steps,
              0);
    EXPECT_EQ(accumulator3D, 0.002f);
}
} // namespace
