/*
 * Runs the per-frame step functions of the player over tables of inputs and compares the floats
 * they return with values worked out by hand. The axis, trail and tunnel tests are one call per
 * row. The rumble tests go through two helpers: one builds a record, the other steps it frame by
 * frame and keeps what each step reported, so a test can look at single moments of the fade.
 */
#include "thirdpersonsteps.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
// [SECTION] Input smoothing

struct AxisCase
{
    const char* what;
    float smoothed;
    float raw;
    float expected;
};

TEST(PlayerInputTest, TheSmoothedAxisEasesTowardTheRawOneAndDecaysWithoutIt)
{
    // The raw value is scaled and added: 0.2 + 0.075 * 0.4 = 0.23. The sum is then clamped, as
    // 0.98 + 0.075 = 1.055 gives 1. A released 0.09 would decay to 0.009, which is under 0.01 and
    // so becomes 0.
    const AxisCase cases[] = {
        {"a press from rest moves by a tenth", 0.0f, 1.0f, 0.1f},
        {"the same direction moves by 0.075 of the raw value", 0.5f, 1.0f, 0.575f},
        {"a reversal moves by a tenth", 0.5f, -1.0f, 0.4f},
        {"a half-tilted stick moves by its share", 0.2f, 0.4f, 0.23f},
        {"the value is held at 1", 0.98f, 1.0f, 1.0f},
        {"and at -1", -0.98f, -1.0f, -1.0f},
        {"released, it decays to a tenth", 0.5f, 0.0f, 0.05f},
        {"below 0.01 it stops", 0.09f, 0.0f, 0.0f},
        {"a released negative value stops at once", -0.8f, 0.0f, 0.0f},
    };
    for (const AxisCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(SmoothAxis(c.smoothed, c.raw), c.expected, 1e-6f);
    }
}

TEST(PlayerInputTest, TheRawAxisSnapsToAWholeStepOnlyPastAHalf)
{
    // The limit is strict on both sides: exactly 0.5 and -0.5 still give 0.
    const std::pair<float, float> cases[] = {{0.4f, 0.0f}, {0.5f, 0.0f}, {0.51f, 1.0f}, {1.0f, 1.0f},
                                             {-0.5f, 0.0f}, {-0.6f, -1.0f}, {0.0f, 0.0f}};
    for (const auto& [raw, snapped] : cases)
        EXPECT_EQ(SnapAxis(raw), snapped) << raw;
}

// [SECTION] Rumble

struct RumbleFrame
{
    bool sends;
    float left;
    float right;
};

// The frames of a rumble stepped at dt, until it ends or frames run out.
std::vector<RumbleFrame> StepRumble(VibrationParameters rumble, float dt, int frames)
{
    // The record came in by value, so the time that passes here stays out of the caller's copy.
    std::vector<RumbleFrame> sent;
    for (int i = 0; i < frames; ++i)
    {
        // No speed used in these tests is negative, so a -1 left in a frame shows that the step
        // wrote no motors.
        Vec2D motors(-1.0f, -1.0f);
        const bool sends = StepVibration(rumble, dt, motors);
        sent.push_back({sends, motors.x, motors.y});
    }
    return sent;
}

VibrationParameters Rumble(float fadeStart, float duration)
{
    VibrationParameters rumble;
    rumble.fadeStart = fadeStart;
    rumble.duration = duration;
    rumble.startMotors = Vec2D(1.0f, 0.5f);
    rumble.endMotors = Vec2D(0.0f, 0.1f);
    return rumble;
}

TEST(PlayerRumbleTest, NothingBeforeTheFadeThenInterpolatedThenTheEndSpeedsOnce)
{
    // Frames of a quarter second: elapsed 0, then 0.25 to 1.25 through the fade, then past the end.
    const std::vector<RumbleFrame> frames = StepRumble(Rumble(0.25f, 1.25f), 0.25f, 8);
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_FALSE(frames[0].sends);
    // Left is 1 - (elapsed - 0.25) / (1.25 - 0.25); at elapsed 0.75, frame 3, that is 0.5.
    const float expectedLeft[] = {1.0f, 0.75f, 0.5f, 0.25f, 0.0f};
    for (int i = 1; i <= 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_TRUE(frames[i].sends);
        EXPECT_NEAR(frames[i].left, expectedLeft[i - 1], 1e-5f);
    }
    // Past the end: the end speeds once, then nothing.
    EXPECT_TRUE(frames[6].sends);
    EXPECT_FLOAT_EQ(frames[6].left, 0.0f);
    EXPECT_FLOAT_EQ(frames[6].right, 0.1f);
    EXPECT_FALSE(frames[7].sends);
}

TEST(PlayerRumbleTest, HeldOrEndedRumblesSendNothingAndAFadeAtTheEndSendsTheEndSpeeds)
{
    VibrationParameters held = Rumble(0.0f, 1.0f);
    // With a fade start of 0 the first frame would already lie in the fade, so the flag alone
    // keeps it silent.
    held.stopped = true;
    EXPECT_FALSE(StepRumble(held, 0.1f, 3)[0].sends);
    EXPECT_FALSE(StepRumble(Rumble(0.0f, 0.0f), 0.1f, 3)[2].sends);

    // The fade starts where the rumble ends: no 0 / 0, the end speeds are sent.
    VibrationParameters instant = Rumble(0.5f, 0.5f);
    // Puts the single frame exactly on the point where fade start and duration meet.
    instant.elapsed = 0.5f;
    const RumbleFrame frame = StepRumble(instant, 0.1f, 1)[0];
    EXPECT_TRUE(frame.sends);
    EXPECT_FLOAT_EQ(frame.left, 0.0f);
    EXPECT_FLOAT_EQ(frame.right, 0.1f);
}

// [SECTION] Trail and tunnel

TEST(PlayerTrailTest, TheLifeTimeFollowsTheSpeedUpAndDiesAwayOnScaledTime)
{
    struct Case
    {
        float lifetime;
        float speed;
        float dt;
        float expected;
    };
    // Between 400 and 1300 the share is (speed - 400) / 900, eased by a fifth power. A drop is
    // limited by time: 0.15 - 0.75 * 0.1 = 0.075.
    const Case cases[] = {
        {0.0f, 400.0f, 0.1f, 0.0f},          // no trail up to 400
        {0.0f, 1300.0f, 0.1f, 0.15f},        // full from 1300
        {0.0f, 5000.0f, 0.1f, 0.15f},
        {0.0f, 850.0f, 0.1f, 0.1453125f},    // halfway: 0.15 * (1 - 0.5^5)
        {0.15f, 0.0f, 0.1f, 0.075f},         // slower: 0.75 per second
        {0.15f, 0.0f, 0.0f, 0.15f},          // paused: held
        {0.1f, 1300.0f, 0.1f, 0.15f},        // faster again: at once
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.speed);
        EXPECT_NEAR(NextTrailLifetime(c.lifetime, c.speed, c.dt), c.expected, 1e-6f);
    }
}

TEST(PlayerTunnelTest, TheVolumeFallsWithTheDistanceToTheNearestZone)
{
    // A linear fall, 0.9 * (1 - distance / 6000), held at 0 from 6000 on, even for the largest
    // float.
    const std::pair<float, float> cases[] = {
        {0.0f, 0.9f}, {3000.0f, 0.45f}, {6000.0f, 0.0f}, {9000.0f, 0.0f},
        {std::numeric_limits<float>::max(), 0.0f},
    };
    for (const auto& [distance, volume] : cases)
        EXPECT_NEAR(TunnelVolume(distance), volume, 1e-6f) << distance;
}
} // namespace
