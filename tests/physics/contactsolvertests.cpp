/*
 * Drives the contact solver directly, with no simulation step and no collision detection. The
 * fixture places a ball with a body above a wall without one, so any correction can only go to the
 * ball. Tests describe contacts through Add, run Solve, and compare the ball's position, rotation
 * and velocity and the remaining penetrations with worked values. A test that solves more than
 * once sets set.count to 0 in between, or the earlier contacts would be solved again.
 */
#include "physicsfixture.h"

#include <cmath>

namespace
{
using namespace physicstest;

constexpr float dt = 1.0f / 240.0f;

// Contacts filled by hand between a moving ball and a wall without a body.
class ContactSolverTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        ball = Object("ball", Vec3D(0.0f, 0.0f, 0.0f));
        ballCollider = Sphere(ball);
        body = Body(ball);
        // Set by hand, as no step runs here to derive it. Gravity is off so that a change of
        // velocity can only come from a contact.
        body->inverseMass = 1.0f;
        body->useGravity = false;
        wall = Object("wall", Vec3D(0.0f, -1.0f, 0.0f));
        wallCollider = Box(wall);
    }

    // The ball is the first object, so the normal points from the wall toward it.
    Contact3D& Add(const Vec3D& normal, float penetration, float restitution = 0.0f)
    {
        // Tests keep the returned reference while adding another contact, so they rely on the set
        // not moving its contacts as it grows.
        Contact3D& contact = *set.AddContact();
        contact.firstObject = ball;
        contact.firstCollider = ballCollider;
        contact.secondObject = wall;
        contact.secondCollider = wallCollider;
        contact.normal = normal;
        // Below the centre along the normal: no lever arm.
        contact.point = body->position - 0.5f * normal;
        contact.penetration = penetration;
        contact.restitution = restitution;
        return contact;
    }

    void Solve()
    {
        // All contacts are prepared before any is solved, because correcting one also changes the
        // others. Penetrations go first, then velocities.
        for (std::uint32_t i = 0; i < set.count; ++i)
            set.contacts[i].Prepare(dt);
        set.SolvePenetrations(World().penetrationEpsilon, World().positionScale);
        set.SolveVelocities(dt);
    }

    GameObject* ball = nullptr;
    SphereCollider* ballCollider = nullptr;
    Rigidbody3D* body = nullptr;
    GameObject* wall = nullptr;
    BoxCollider* wallCollider = nullptr;
    // Separate from World().contacts, so it holds only what Add puts in.
    ContactSet3D set;
};

TEST_F(ContactSolverTest, ASteepEnoughNormalIsTreatedAsFlatGround)
{
    // The normal's y of 0.8 exceeds 0.7, so it snaps to straight up, and the basis must be built
    // from the snapped normal. With the threshold at 0.9 below, the same normal is kept.
    body->slopeThreshold = 0.7f;
    Contact3D& steep = Add(Vec3D(0.6f, 0.8f, 0.0f), 0.0f);
    steep.Prepare(dt);
    EXPECT_EQ(steep.normal, Vec3D(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(steep.contactBasis.m[3], 1.0f);
    EXPECT_EQ(steep.contactBasis.m[1], 0.0f);
    body->slopeThreshold = 0.9f;
    Contact3D& slope = Add(Vec3D(0.6f, 0.8f, 0.0f), 0.0f);
    slope.Prepare(dt);
    EXPECT_EQ(slope.normal, Vec3D(0.6f, 0.8f, 0.0f));
}

TEST_F(ContactSolverTest, SlowClosingStopsWithoutBounceAndFastClosingBouncesByTheRestitution)
{
    struct Case
    {
        float closing;
        float restitution;
        float after;
    };
    // Closing at 0.2 ends at 0, not at 0.2 * 0.9 = 0.18, since slow contacts ignore restitution.
    // Closing at 4 leaves at 4 * 0.5 = 2, or stops when the restitution is 0.
    const Case cases[] = {{0.2f, 0.9f, 0.0f}, {4.0f, 0.5f, 2.0f}, {4.0f, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.closing);
        set.count = 0;
        body->velocity = Vec3D(0.0f, -c.closing, 0.0f);
        Add(Vec3D(0.0f, 1.0f, 0.0f), 0.0f, c.restitution);
        Solve();
        EXPECT_NEAR(body->velocity.y, c.after, 0.01f);
    }
}

TEST_F(ContactSolverTest, OnlyPenetrationsBeyondTheEpsilonAreCorrected)
{
    Add(Vec3D(0.0f, 1.0f, 0.0f), 0.0004f);
    Solve();
    // Compared exactly: a depth within the epsilon must not move the ball at all.
    EXPECT_EQ(body->position, Vec3D(0.0f, 0.0f, 0.0f));
    set.count = 0;
    Add(Vec3D(0.0f, 1.0f, 0.0f), 0.01f);
    Solve();
    // The ball rises by 0.009975 and 0.000025 of depth is left, which is within the epsilon, so
    // the solver leaves the rest.
    EXPECT_NEAR(body->position.y, 0.01f * 0.9975f, 1e-6f);
    EXPECT_LE(set.contacts[0].penetration, World().penetrationEpsilon);
}

TEST_F(ContactSolverTest, ACorrectionUpdatesTheOtherContactsOfTheSameBody)
{
    Contact3D& deep = Add(Vec3D(0.0f, 1.0f, 0.0f), 0.02f);
    Contact3D& shallow = Add(Vec3D(0.0f, 1.0f, 0.0f), 0.01f);
    Solve();
    // The deep one moved the ball out of both; the shallow one needed nothing more.
    EXPECT_NEAR(body->position.y, 0.02f * 0.9975f, 1e-6f);
    // 0.01 - 0.01995 = -0.00995: the depth goes negative once the surfaces part and is not clamped
    // to 0. Without this update the shallow contact would push the ball a second time.
    EXPECT_NEAR(shallow.penetration, 0.01f - 0.02f * 0.9975f, 1e-6f);
    EXPECT_NEAR(deep.penetration, 0.02f * 0.0025f, 1e-6f);
}

TEST_F(ContactSolverTest, ABodyThatCannotTurnPassesOnlyItsMoveToItsOtherContacts)
{
    // Both contacts under corners of the ball, where a correction would also turn it.
    body->inverseInertiaWorld.Identity();
    for (const bool frozen : {true, false})
    {
        SCOPED_TRACE(frozen ? "every axis frozen" : "free to turn");
        set.count = 0;
        // The first pass moves the ball, so position and rotation are reset for the second to
        // start alike.
        body->position = Vec3D(0.0f, 0.0f, 0.0f);
        body->rotation = Vec3D(0.0f, 0.0f, 0.0f);
        body->freezeRotX = body->freezeRotY = body->freezeRotZ = frozen;
        Contact3D& deep = Add(Vec3D(0.0f, 1.0f, 0.0f), 0.02f);
        // The lever (0.5, -0.5, 0.5) crossed with the upward normal gives (-0.5, 0, 0.5), a turn
        // about x and z. The shallow contact sits at the opposite corner, where such a turn would
        // change the depth the other way.
        deep.point = Vec3D(0.5f, -0.5f, 0.5f);
        Contact3D& shallow = Add(Vec3D(0.0f, 1.0f, 0.0f), 0.01f);
        shallow.point = Vec3D(-0.5f, -0.5f, -0.5f);
        Solve();
        if (frozen)
        {
            // Its depth follows the move alone, as the ball was not turned.
            EXPECT_EQ(deep.orientationChange[0], Vec3D(0.0f, 0.0f, 0.0f));
            EXPECT_EQ(body->rotation, Vec3D(0.0f, 0.0f, 0.0f));
            EXPECT_NEAR(body->position.y, 0.02f * 0.9975f, 1e-6f);
            EXPECT_NEAR(shallow.penetration, 0.01f - body->position.y, 1e-6f);
            EXPECT_NEAR(deep.penetration, 0.02f - body->position.y, 1e-6f);
        }
        else
        {
            // Index 0 is the side of the first object, the ball.
            EXPECT_GT(vec3SquareLength(deep.orientationChange[0]), 0.0f);
            EXPECT_GT(vec3SquareLength(body->rotation), 0.0f);
        }
    }
}

TEST_F(ContactSolverTest, GhostContactsAndDisabledBodiesAreNeverMoved)
{
    // Closing speed and depth are both large enough to be corrected in an ordinary contact, so
    // unchanged values show that the contact was skipped.
    body->velocity = Vec3D(0.0f, -3.0f, 0.0f);
    ballCollider->isGhost = true;
    Add(Vec3D(0.0f, 1.0f, 0.0f), 0.1f);
    Solve();
    EXPECT_EQ(body->position, Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(body->velocity.y, -3.0f);

    // The ghost flag is cleared so that the disabled body is the only reason left to skip the
    // contact.
    ballCollider->isGhost = false;
    body->SetIsEnabled(false);
    set.count = 0;
    Add(Vec3D(0.0f, 1.0f, 0.0f), 0.1f);
    Solve();
    EXPECT_EQ(body->position, Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(body->velocity.y, -3.0f);
}

TEST_F(ContactSolverTest, ADynamicBodyOfMassZeroCountsAsImmovable)
{
    body->mass = 0.0f;
    body->inverseMass = 0.0f;
    body->velocity = Vec3D(0.0f, -3.0f, 0.0f);
    Add(Vec3D(0.0f, 1.0f, 0.0f), 0.1f);
    Solve();
    EXPECT_EQ(body->position, Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(body->velocity.y, -3.0f);
    // With mass 0 the ball's side has no body to solve, just like the wall's, so the whole contact
    // drops out.
    EXPECT_EQ(set.contacts[0].SolvedBody(0), nullptr);
}

TEST_F(ContactSolverTest, AContactThatNoSideCanTakeIsSkippedWithoutNaN)
{
    // A solved side whose inverse mass never got set and a lever through its centre.
    body->inverseMass = 0.0f;
    body->velocity = Vec3D(0.0f, -3.0f, 0.0f);
    Add(Vec3D(0.0f, 1.0f, 0.0f), 0.1f);
    // With no inverse mass and no lever arm, the ball's response to an impulse is 0. Dividing the
    // depth of 0.1 by it would spread infinities or NaN into position and rotation.
    Solve();
    EXPECT_EQ(body->position, Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(body->velocity.y, -3.0f);
    EXPECT_TRUE(std::isfinite(body->rotation.x));
}
} // namespace
