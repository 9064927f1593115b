// The player's jump at every frame rate: the shipped hub played by keys and mouse at frames of
// 1/60, 1/30, 1/12 and 1/4 s. Below 12 frames a second the world runs slower than the clock (the
// physics takes at most 1/12 s a frame), but a jump takes the same path and lands in the same
// place, only more slowly.

#include "playedroute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
using namespace programtest;

// One jump as the player saw it: where she left the ground and where she came down, how high she
// rose over her take-off and how long she was in the air, in game time.
struct Jump
{
    bool landed = false;
    Vec3D press, takeOff, landing;
    float rise = 0.0f;
    float airTime = 0.0f;
};

bool OnTheGround(const RouteView& view)
{
    return view.State() == IDLE || view.State() == ON_GROUND;
}

class JumpFrameRateTest : public ShippedRouteTest
{
protected:
    void SetUp() override
    {
        ShippedRouteTest::SetUp();
        OpenOnLevel("data/levels/hub.vpl");
    }

    // The hub at frames of frameTime: the player turns the camera east with the mouse and jumps
    // where she stands, or runs east (W) for a second and a half of game time and jumps with W
    // still held.
    Jump JumpAt(float frameTime, bool running)
    {
        Jump jump;
        MouseAim aim;
        int phase = 0;
        float phaseStart = 0.0f, airborneAt = 0.0f;
        Vec3D lastOnGround, lastInAir, lastVelocity;
        Play(frameTime, static_cast<int>(60.0f / frameTime), [&](const RouteView& view, ScriptedDevices& devices) {
            if (view.controller == nullptr)
                return true;
            const float now = view.gameSeconds;
            const Vec3D p = view.Position();
            switch (phase)
            {
            case 0: // settled, the camera turned east
                if (aim.TurnTo(view, devices, 90.0f, 0.0f, 0.5f) && now > 1.0f && view.State() == IDLE)
                {
                    phase = 1;
                    phaseStart = now;
                    devices.Set(KeyCode::W, running);
                }
                return true;
            case 1: // the run-up (or a moment of standing), then Space
                aim.TurnTo(view, devices, 90.0f, 0.0f, 0.5f);
                if (now - phaseStart >= (running ? 1.5f : 0.5f))
                {
                    devices.Hold(KeyCode::Space);
                    jump.press = p;
                    phase = 2;
                }
                lastOnGround = p;
                return true;
            case 2: // on the ground until the take-off, which starts from where the last frame left her
                aim.TurnTo(view, devices, 90.0f, 0.0f, 0.5f);
                if (view.State() != IN_AIR)
                {
                    lastOnGround = p;
                    return now - phaseStart < 10.0f;
                }
                devices.Release(KeyCode::Space);
                jump.takeOff = lastOnGround;
                airborneAt = now - view.frameGameSeconds;
                phase = 3;
                [[fallthrough]];
            case 3: // in the air until she lands
                aim.TurnTo(view, devices, 90.0f, 0.0f, 0.5f);
                jump.rise = std::max(jump.rise, p.y - jump.takeOff.y);
                if (!OnTheGround(view))
                {
                    lastInAir = p;
                    lastVelocity = view.Velocity();
                    return now - airborneAt < 10.0f;
                }
                {
                    // She touched down during the frame: where her flight from the last frame in
                    // the air meets the ground, not where the frame left her running on.
                    const float g = 9.81f * view.controller->idealGravityScale;
                    const float drop = lastInAir.y - jump.takeOff.y;
                    const float t = (lastVelocity.y + std::sqrt(std::max(0.0f, lastVelocity.y * lastVelocity.y + 2.0f * g * drop))) / g;
                    jump.landed = true;
                    jump.landing = lastInAir + Vec3D(lastVelocity.x, 0.0f, lastVelocity.z) * t;
                    jump.landing.y = jump.takeOff.y;
                    jump.airTime = now - view.frameGameSeconds + t - airborneAt;
                }
                return false;
            }
            return false;
        });
        return jump;
    }
};

TEST_F(JumpFrameRateTest, AStandingAndARunningJumpLandInTheSamePlaceAtEveryFrameRate)
{
    const float frameTimes[] = {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 12.0f, 1.0f / 4.0f};
    for (bool running : {false, true})
    {
        SCOPED_TRACE(running ? "running" : "standing");
        std::vector<Jump> jumps;
        for (float frameTime : frameTimes)
        {
            jumps.push_back(JumpAt(frameTime, running));
            const Jump& j = jumps.back();
            const Vec3D path = j.landing - j.takeOff;
            std::printf("%s jump at %.4f s frames: %.1f along, %.1f across, rise %.1f, %.2f s in the air\n",
                        running ? "running" : "standing", frameTime, path.x, path.z, j.rise, j.airTime);
        }
        const Jump& reference = jumps.front();
        ASSERT_TRUE(reference.landed);
        const Vec3D path = reference.landing - reference.takeOff;
        // A standing jump's length is its height: it comes down where it went up.
        const float length = running ? path.magnitude() : reference.rise;
        if (running)
            EXPECT_GT(path.x, 400.0f) << "a running jump carries her on east";
        else
            EXPECT_LT(Vec3D(path.x, 0.0f, path.z).magnitude(), 10.0f) << "a standing jump comes down where it went up";
        for (std::size_t i = 1; i < jumps.size(); ++i)
        {
            SCOPED_TRACE(frameTimes[i]);
            const Jump& j = jumps[i];
            ASSERT_TRUE(j.landed);
            const Vec3D offset = (j.landing - j.takeOff) - path;
            EXPECT_LE(Vec3D(offset.x, 0.0f, offset.z).magnitude(), 0.05f * length) << "where she lands";
            EXPECT_NEAR(j.rise, reference.rise, 0.05f * reference.rise) << "how high she rises";
            EXPECT_NEAR(j.airTime, reference.airTime, 0.05f * reference.airTime) << "game seconds in the air";
        }
    }
}
// At 60 frames a second the take-off frame pushes her as the ground does, as every other frame of
// the run-up: the running jump goes as far and as high as the controller's own steps take her.
// The figures were measured with the ground's push on that frame; the air's push there instead
// stops her 5.6 short.
TEST_F(JumpFrameRateTest, ARunningJumpAtSixtyFramesASecondGoesAsFarAndAsHighAsTheGroundsPushTakesHer)
{
    const Jump jump = JumpAt(1.0f / 60.0f, true);
    ASSERT_TRUE(jump.landed);
    const Vec3D path = jump.landing - jump.takeOff;
    EXPECT_NEAR(path.x, 614.6f, 1.5f) << "how far east she lands";
    EXPECT_NEAR(path.z, 16.6f, 1.5f) << "how far across";
    EXPECT_NEAR(jump.rise, 181.4f, 0.5f) << "how high she rises";
    EXPECT_NEAR(jump.airTime, 0.89f, 0.01f) << "game seconds in the air";
}

// The take-off waits for its moment after the press, measured in time: at long frames she leaves
// the ground about as far after the press as at 60 frames a second, not a whole long frame of
// running later, which is what let her run off Kite's ledges.
TEST_F(JumpFrameRateTest, ARunningJumpTakesOffAsFarAfterThePressAtEveryFrameRate)
{
    const float frameTimes[] = {1.0f / 60.0f, 1.0f / 12.0f, 1.0f / 4.0f};
    std::vector<float> waits;
    for (float frameTime : frameTimes)
    {
        const Jump jump = JumpAt(frameTime, true);
        ASSERT_TRUE(jump.landed) << frameTime;
        const Vec3D run = jump.takeOff - jump.press;
        waits.push_back(Vec3D(run.x, 0.0f, run.z).magnitude());
        std::printf("running jump at %.4f s frames: takes off %.1f after the press\n", frameTime, waits.back());
    }
    for (std::size_t i = 1; i < waits.size(); ++i)
        EXPECT_NEAR(waits[i], waits.front(), 20.0f) << "at " << frameTimes[i] << " s frames";
}
} // namespace
