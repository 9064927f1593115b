/*
 * Checks the swing, rope, pull, reticle and bob steps of a grapple as plain functions: each test
 * passes in numbers and compares the result with values worked out by hand. No scene or frame loop
 * is needed, and the tests share only the vector comparison. Most steps just return a result, but
 * the half-swing and bob steps also write their new state back through their arguments. Those
 * tests therefore run the step on a local copy first and check the copy afterwards.
 */
#include "grapplenodes.h"
#include "grapplesteps.h"

#include "systems/graphics/camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Results through the fast inverse square root are compared within 0.2 %.
void ExpectNearVector(const Vec3D& actual, const Vec3D& expected, float tolerance)
{
    // The tolerance is absolute and applies to each component, so callers with large expected
    // values must scale it themselves.
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// [SECTION] The swing drive

struct DriveCase
{
    // Printed through SCOPED_TRACE, so a failure names its row of the table.
    const char* what;
    float angle;
    bool inwards;
    float swingDir;
    float speed;
    Vec3D expected;
};

TEST(SwingDriveTest, FollowsThePhaseOfTheSwingAndBlendsTowardTheTravelOnFastForwardSwings)
{
    // Tangent and travel are perpendicular, so x of the result shows the tangent's share and y the
    // travel's share of the blend.
    const Vec3D tangent(1.0f, 0.0f, 0.0f);
    const Vec3D travel(0.0f, 1.0f, 0.0f);
    constexpr float full = 4.05e7f;
    // The first five rows have no speed and so show the strength alone, between 0.3 and 1 of full.
    // The next two rows fit a travel share of 1 - (1 - s)^3, with s the speed over 1300: at 650, s
    // is 0.5 and the share 0.875; at 1300, s is held at 0.8 and the share is 1 - 0.008 = 0.992.
    const DriveCase cases[] = {
        {"below the node on the way in the drive is weakest", 0.0f, true, 1.0f, 0.0f, Vec3D(0.3f * full, 0.0f, 0.0f)},
        {"half way up on the way in it is strongest", 27.5f, true, 1.0f, 0.0f, Vec3D(full, 0.0f, 0.0f)},
        {"a quarter of the way the ease is past its middle", 13.75f, true, 1.0f, 0.0f,
         Vec3D(0.8799f * full, 0.0f, 0.0f)},
        {"at the top on the way out it is weakest again", 55.0f, false, 1.0f, 0.0f, Vec3D(0.3f * full, 0.0f, 0.0f)},
        {"past the top the phase holds", 80.0f, false, 1.0f, 0.0f, Vec3D(0.3f * full, 0.0f, 0.0f)},
        {"half the top speed leans seven eighths toward the travel", 27.5f, true, 1.0f, 650.0f,
         Vec3D(0.125f * full, 0.875f * full, 0.0f)},
        {"the lean stops at 0.8 of the top speed", 27.5f, true, 1.0f, 1300.0f,
         Vec3D(0.008f * full, 0.992f * full, 0.0f)},
        {"a backward swing follows the tangent alone", 27.5f, true, -1.0f, 1300.0f, Vec3D(full, 0.0f, 0.0f)},
    };
    for (const DriveCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // 55 is the largest angle, the same for every row. The tolerance is a thousandth of the
        // full drive, since a fixed small one would be below float precision at 4e7.
        ExpectNearVector(SwingDrive(tangent, travel, c.angle, 55.0f, c.inwards, c.swingDir, c.speed), c.expected,
                         full * 1e-3f);
    }
}

// [SECTION] Half swings

struct HalfSwingCase
{
    const char* what;
    // The state before the step; the swing starts inwards exactly when this is false.
    bool hitBottom;
    Vec3D u;
    float angle;
    bool reversed;
    HalfSwing after;
};

TEST(HalfSwingTest, PassesBelowTheNodeAndReversesPastTheLargestAngleWithANewFlipVector)
{
    // The half swing runs along +x; a rope leaning back (u.x < 0) means the player has passed
    // below the node.
    const Vec3D ahead = Vec3D(0.5f, 0.8f, 0.0f).normalized();
    const Vec3D behind = Vec3D(-0.5f, 0.8f, 0.3f).normalized();
    // The new flip vector is the rope direction with its height removed, brought back to unit
    // length.
    const Vec3D behindFlat = Vec3D(behind.x, 0.0f, behind.z).normalized();
    const Vec3D along(1.0f, 0.0f, 0.0f);
    // The third row starts before the bottom, so a single call must both notice the pass below the
    // node and reverse. The 56 and 54 rows bracket the limit of 55.
    const HalfSwingCase cases[] = {
        {"before the bottom a wide angle does not reverse", false, ahead, 70.0f, false, {1.0f, true, false, along}},
        {"passing below the node turns the swing outwards", false, behind, 10.0f, false,
         {1.0f, false, true, along}},
        {"past the bottom and past the largest angle it reverses", false, behind, 60.0f, true,
         {-1.0f, true, false, behindFlat}},
        {"on the way out it reverses past the largest angle", true, behind, 56.0f, true,
         {-1.0f, true, false, behindFlat}},
        {"on the way out below the largest angle it goes on", true, behind, 54.0f, false,
         {1.0f, false, true, along}},
    };
    for (const HalfSwingCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Built anew for each row, because the step changes the swing it is given.
        HalfSwing swing{1.0f, !c.hitBottom, c.hitBottom, along};
        EXPECT_EQ(TrackHalfSwing(swing, c.u, c.angle, 55.0f), c.reversed);
        EXPECT_EQ(swing.swingDir, c.after.swingDir);
        EXPECT_EQ(swing.swingingInwards, c.after.swingingInwards);
        EXPECT_EQ(swing.hitBottom, c.after.hitBottom);
        ExpectNearVector(swing.swingFlipVector, c.after.swingFlipVector, 2e-3f);
    }
}

TEST(HalfSwingTest, ABackwardHalfSwingReversesIntoAForwardOne)
{
    HalfSwing swing{-1.0f, false, true, Vec3D(-1.0f, 0.0f, 0.0f)};
    // Here the flip vector points along -x, so a rope leaning to +x counts as behind: the dot
    // product is -0.6. At 60, past 55, the direction turns from -1 to 1 and the flattened rope
    // gives (1, 0, 0).
    EXPECT_TRUE(TrackHalfSwing(swing, Vec3D(0.6f, 0.8f, 0.0f), 60.0f, 55.0f));
    EXPECT_EQ(swing.swingDir, 1.0f);
    ExpectNearVector(swing.swingFlipVector, Vec3D(1.0f, 0.0f, 0.0f), 2e-3f);
}

// [SECTION] Rope length

TEST(RopeLengthTest, ALongRopeIsShortenedAndAShortOneLengthenedByTheirShareOfTheError)
{
    // In the calls below 300 is the wanted length; the share after it corrects a short rope, the
    // last one a long rope.
    const Vec3D node(0.0f, 500.0f, 0.0f);
    // 100 too long, a hundredth corrected: one unit closer.
    ExpectNearVector(CorrectRopeLength(Vec3D(0.0f, 100.0f, 0.0f), node, 300.0f, 0.1f, 0.01f),
                     Vec3D(0.0f, 101.0f, 0.0f), 0.2f);
    // 100 too short, a tenth corrected: ten units farther.
    ExpectNearVector(CorrectRopeLength(Vec3D(0.0f, 300.0f, 0.0f), node, 300.0f, 0.1f, 0.01f),
                     Vec3D(0.0f, 290.0f, 0.0f), 0.2f);
    // Sideways the correction runs along the rope (the ideal point within 0.2 % of its 300).
    ExpectNearVector(CorrectRopeLength(Vec3D(400.0f, 500.0f, 0.0f), node, 300.0f, 0.1f, 0.5f),
                     Vec3D(350.0f, 500.0f, 0.0f), 0.4f);
}

TEST(RopeLengthTest, ALongRopeTakesOutTheMotionAwayFromTheNodeAndNothingElse)
{
    // The node straight above: u points up.
    const Vec3D up(0.0f, 1.0f, 0.0f);
    const struct
    {
        const char* what;
        Vec3D velocity;
        float length;
        Vec3D expected;
    } cases[] = {
        {"long, falling away: only the sideways motion stays", Vec3D(200.0f, -600.0f, 0.0f), 420.0f,
         Vec3D(200.0f, 0.0f, 0.0f)},
        {"long, rising toward the node: kept", Vec3D(200.0f, 300.0f, 0.0f), 420.0f, Vec3D(200.0f, 300.0f, 0.0f)},
        {"at its length: kept", Vec3D(200.0f, -600.0f, 0.0f), 300.0f, Vec3D(200.0f, -600.0f, 0.0f)},
        {"short: kept", Vec3D(0.0f, -600.0f, 50.0f), 250.0f, Vec3D(0.0f, -600.0f, 50.0f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // With u straight up, the motion away from the node is the negative y part, so the first
        // row loses its -600 and keeps the 200 sideways.
        ExpectNearVector(HeldByRope(c.velocity, up, c.length, 300.0f), c.expected, 1e-3f);
    }
}

// [SECTION] The pull

TEST(PullStepsTest, TheAimPointLiesBelowTheNodeAndBackAlongTheFlight)
{
    const Vec3D node(100.0f, 1000.0f, -50.0f);
    // The flight direction is (300, 0, 400) / 500 = (0.6, 0, 0.8). Fifteen units back along it
    // take 9 from x and 12 from z, and the point lies 38.5 below the node.
    ExpectNearVector(PullAimPoint(node, Vec3D(300.0f, 0.0f, 400.0f)), Vec3D(91.0f, 961.5f, -62.0f), 0.05f);
    // Without horizontal travel the point is straight below.
    ExpectNearVector(PullAimPoint(node, Vec3D(0.0f, 0.0f, 0.0f)), Vec3D(100.0f, 961.5f, -50.0f), 1e-4f);
}

TEST(PullStepsTest, TheForceRampsFromAHalfToThirtyOverThreeQuartersOfASecond)
{
    // The ramp is linear: at 0.375 s, half of 0.75, it gives 0.5 + 29.5 / 2 = 15.25. The row at 3
    // s checks that it stays at 30 afterwards.
    const std::pair<float, float> cases[] = {{0.0f, 0.5f}, {0.375f, 15.25f}, {0.75f, 30.0f}, {3.0f, 30.0f}};
    for (const auto& [time, factor] : cases)
        EXPECT_NEAR(PullForceRamp(time), factor, 1e-4f) << time;
}

// [SECTION] The reticle and the bob

TEST(ReticleProjectionTest, PlacesTheNodeOnTheCanvasAndRefusesANodeInTheCameraPlane)
{
    Camera camera;
    camera.ChangeFov(90.0f, 16.0f / 9.0f);
    camera.ChangeDistance(5.0f);
    // The expected numbers hold only for an unturned camera looking along -z, so the test stops
    // here if the axes differ.
    ASSERT_NEAR(camera.GetBack().z, 1.0f, 1e-5f);
    ASSERT_NEAR(camera.GetRight().x, 1.0f, 1e-5f);
    ASSERT_NEAR(camera.GetUp().y, 1.0f, 1e-5f);
    const Vec3D eye(0.0f, 100.0f, 0.0f);

    // A view plane 10 wide and 5.625 high at distance 5: the right edge is at half the depth.
    const std::optional<ReticlePoint> point = ProjectReticle(camera, eye, eye + Vec3D(10.0f, 5.0f, -20.0f));
    ASSERT_TRUE(point.has_value());
    // At depth 20 the node meets the view plane at x = 10 * 5 / 20 = 2.5 and y = 1.25. Over the
    // half sizes 5 and 2.8125 that is 0.5 and 0.444, which times 960 and 540 gives 480 and 240.
    ExpectNearVector(point->centre, Vec3D(480.0f, 240.0f, 0.0f), 0.5f);
    // The sides use the same 0.444 but 600 for the height, hence 266.667.
    ExpectNearVector(point->sides, Vec3D(480.0f, 266.667f, 0.0f), 0.5f);

    // With no depth along the view the projection would divide by zero, so an empty result is
    // expected.
    EXPECT_FALSE(ProjectReticle(camera, eye, eye + Vec3D(10.0f, 5.0f, 0.0f)).has_value());
}

struct BobCase
{
    const char* what;
    float direction;
    float time;
    float dt;
    float offset;
    float directionAfter;
    float timeAfter;
};

TEST(BobTest, EasesInAndOutOverThreeSecondsAndTurnsRoundAtEitherEnd)
{
    // Offsets run from -10 to 10. A quarter of the 3 s gives an ease of 2 * 0.25^2 = 0.125, so -10
    // + 20 * 0.125 = -7.5. In the last two rows 2.9 + 0.2 passes 3: the offset stops at the end,
    // and the time restarts at 0 without carrying over the extra 0.1.
    const BobCase cases[] = {
        {"a quarter up it has eased an eighth", 1.0f, 0.0f, 0.75f, -7.5f, 1.0f, 0.75f},
        {"half way it is at the middle", 1.0f, 0.75f, 0.75f, 0.0f, 1.0f, 1.5f},
        {"three quarters up it is seven eighths there", 1.0f, 2.0f, 0.25f, 7.5f, 1.0f, 2.25f},
        {"a node starting downward falls from the top", -1.0f, 0.0f, 0.75f, 7.5f, -1.0f, 0.75f},
        {"past the top it turns round there", 1.0f, 2.9f, 0.2f, 10.0f, -1.0f, 0.0f},
        {"past the bottom it turns round there", -1.0f, 2.9f, 0.2f, -10.0f, 1.0f, 0.0f},
    };
    for (const BobCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The step updates direction and time in place, so it gets copies of the constant row.
        float direction = c.direction;
        float time = c.time;
        EXPECT_NEAR(StepBob(direction, time, c.dt), c.offset, 1e-4f);
        EXPECT_EQ(direction, c.directionAfter);
        EXPECT_NEAR(time, c.timeAfter, 1e-6f);
    }
}
} // namespace
