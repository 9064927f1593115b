/*
 * Tests pairs of spheres and boxes in both orders and checks that they agree on the contact. A
 * pair goes through the helper Test, which returns a pointer into a set that the next call reuses,
 * so values needed later are copied out first. The contact names Test's second collider first, and
 * its normal points from the first toward the second. Tolerances are wide where the approximate
 * fast length enters the result.
 */
#include "physicsfixture.h"

#include <cmath>

namespace
{
using namespace physicstest;

// Holds a contact set of its own, apart from the world's, so the helper can empty it at will.
class PairTest : public PhysicsTest
{
protected:
    // Runs receiver's test against argument into a set of its own.
    const Contact3D* Test(Collider3D* receiver, Collider3D* argument)
    {
        // Emptied first so that the new contact is always at index 0. The pointer returned goes
        // there, and the next call overwrites what it points to.
        set.count = 0;
        // The call is made on argument with receiver passed in, and the contact then lists
        // argument as firstCollider. A miss is returned as null.
        if (!argument->DetectCollision(receiver, &set))
            return nullptr;
        EXPECT_EQ(set.count, 1u);
        return &set.contacts[0];
    }

    static void ExpectVec(const Vec3D& actual, const Vec3D& expected, float tolerance)
    {
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(actual[k], expected[k], tolerance) << "component " << k;
    }

    ContactSet3D set;
};

// Centres 0.8 apart with radii of 0.5 overlap by 1 - 0.8 = 0.2, and the point is midway between
// the two surfaces at 0.5 and 0.3, so at 0.4.
TEST_F(PairTest, SphereAgainstSphereIsSymmetricWithTheNormalTowardTheArgument)
{
    SphereCollider* a = Sphere(Object("a", Vec3D(0.0f, 0.0f, 0.0f)), 0.5f);
    SphereCollider* b = Sphere(Object("b", Vec3D(0.8f, 0.0f, 0.0f)), 0.5f);
    const Contact3D* ab = Test(a, b);
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ab->firstCollider, b);
    EXPECT_EQ(ab->secondCollider, a);
    EXPECT_EQ(ab->firstObject, b->GetGameObject());
    ExpectVec(ab->normal, Vec3D(1.0f, 0.0f, 0.0f), 0.003f);
    ExpectVec(ab->point, Vec3D(0.4f, 0.0f, 0.0f), 0.003f);
    EXPECT_NEAR(ab->penetration, 0.2f, 0.005f);
    // Copied because the next Test writes over the contact.
    const Vec3D normalAB = ab->normal;
    const float penetrationAB = ab->penetration;

    const Contact3D* ba = Test(b, a);
    ASSERT_NE(ba, nullptr);
    EXPECT_EQ(ba->firstCollider, a);
    EXPECT_EQ(ba->normal, -normalAB);
    EXPECT_FLOAT_EQ(ba->penetration, penetrationAB);

    // At 1.2 the centres are farther apart than the radii together.
    b->GetGameObject()->GetTransform()->SetWorldPosition(Vec3D(1.2f, 0.0f, 0.0f));
    EXPECT_EQ(Test(a, b), nullptr);
    EXPECT_EQ(set.count, 0u);
    // After two hits and two pairings in different orders the partner is listed once, and the miss
    // has not removed it.
    EXPECT_TRUE(a->touchingPartners.size() == 1u && a->touchingPartners[0] == b);
}

// Coinciding centres give no direction, so the normal must be zero instead of the NaN that
// dividing by a zero length would give.
TEST_F(PairTest, DegenerateSphereContactsHaveAZeroNormalAndNoNaN)
{
    SphereCollider* a = Sphere(Object("a", Vec3D(1.0f, 1.0f, 1.0f)), 0.5f);
    SphereCollider* b = Sphere(Object("b", Vec3D(1.0f, 1.0f, 1.0f)), 0.5f);
    const Contact3D* same = Test(a, b);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->normal, Vec3D(0.0f, 0.0f, 0.0f));
    // Compared with the colliders' own world radii, as the tolerance here is too tight for a plain
    // 1.
    EXPECT_NEAR(same->penetration, a->WorldRadius() + b->WorldRadius(), 1e-6f);

    SphereCollider* point = Sphere(Object("point", Vec3D(5.0f, 0.0f, 0.0f)), 0.0f);
    SphereCollider* other = Sphere(Object("other", Vec3D(5.0f, 0.0f, 0.0f)), 0.0f);
    // Two points in the same place are at distance 0 with radii adding up to 0, and that still
    // counts as touching.
    const Contact3D* zero = Test(point, other);
    ASSERT_NE(zero, nullptr);
    EXPECT_TRUE(std::isfinite(zero->penetration));
    EXPECT_EQ(zero->normal, Vec3D(0.0f, 0.0f, 0.0f));
}

// The box's top is at 0.5 and the sphere's centre at 0.9, so the distance is 0.4 and the depth
// 0.1. The order changes only the sign of the normal.
TEST_F(PairTest, SphereAgainstBoxGivesTheClosestBoxPointInBothOrders)
{
    BoxCollider* box = Box(Object("box", Vec3D(0.0f, 0.0f, 0.0f)));
    SphereCollider* sphere = Sphere(Object("ball", Vec3D(0.0f, 0.9f, 0.0f)), 0.5f);
    const Contact3D* sphereTest = Test(sphere, box);
    ASSERT_NE(sphereTest, nullptr);
    EXPECT_EQ(sphereTest->firstCollider, box);
    ExpectVec(sphereTest->normal, Vec3D(0.0f, -1.0f, 0.0f), 0.003f);
    const Vec3D point = sphereTest->point;
    ExpectVec(point, Vec3D(0.0f, 0.5f, 0.0f), 0.003f);
    EXPECT_NEAR(sphereTest->penetration, 0.1f, 0.005f);
    const Vec3D normal = sphereTest->normal;
    const float penetration = sphereTest->penetration;

    const Contact3D* boxTest = Test(box, sphere);
    ASSERT_NE(boxTest, nullptr);
    EXPECT_EQ(boxTest->firstCollider, sphere);
    EXPECT_EQ(boxTest->normal, -normal);
    EXPECT_EQ(boxTest->point, point);
    EXPECT_EQ(boxTest->penetration, penetration);

    // Far along one axis: out before the clamping.
    sphere->GetGameObject()->GetTransform()->SetWorldPosition(Vec3D(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(Test(sphere, box), nullptr);
    // Near a corner but outside the rounded corner.
    sphere->GetGameObject()->GetTransform()->SetWorldPosition(Vec3D(0.9f, 0.9f, 0.0f));
    // The corner is at (0.5, 0.5), so each offset is 0.4, within the radius, but the distance is
    // about 0.57 and the sphere misses.
    EXPECT_EQ(Test(box, sphere), nullptr);
}

// The box's half size is 2 and the second position is off its centre by (1.7, -1.6, 1.5), so it is
// still inside. The distance to the closest point is then 0 and the depth equals the radius.
TEST_F(PairTest, ASphereCentredInsideABoxTouchesAtItsCentreWithAZeroNormal)
{
    BoxCollider* box = Box(Object("box", Vec3D(1.0f, 2.0f, 3.0f)), Vec3D(4.0f, 4.0f, 4.0f));
    SphereCollider* sphere = Sphere(Object("ball", Vec3D(1.0f, 2.0f, 3.0f)), 0.5f);
    // At the box's centre and away from it: nothing is clamped, so the point is the sphere's
    // centre itself, however short the fast-length axes are.
    for (const Vec3D& at : {Vec3D(1.0f, 2.0f, 3.0f), Vec3D(2.7f, 0.4f, 4.5f)})
    {
        sphere->GetGameObject()->GetTransform()->SetWorldPosition(at);
        const Contact3D* contact = Test(box, sphere);
        ASSERT_NE(contact, nullptr);
        EXPECT_EQ(contact->normal, Vec3D(0.0f, 0.0f, 0.0f));
        EXPECT_FLOAT_EQ(contact->penetration, sphere->WorldRadius());
        EXPECT_EQ(contact->point, at);
    }
}

// Unit boxes 0.9 apart overlap by 0.1 along x, the shallowest axis. Both orders are compared with
// a small tolerance, not exactly.
TEST_F(PairTest, OverlappingBoxesTouchAtTheirDeepestCornerInBothOrders)
{
    BoxCollider* a = Box(Object("a", Vec3D(0.0f, 0.0f, 0.0f)));
    BoxCollider* b = Box(Object("b", Vec3D(0.9f, 0.0f, 0.0f)));
    const Contact3D* ab = Test(a, b);
    ASSERT_NE(ab, nullptr);
    EXPECT_EQ(ab->firstCollider, b);
    ExpectVec(ab->normal, Vec3D(1.0f, 0.0f, 0.0f), 0.003f);
    EXPECT_NEAR(ab->penetration, 0.1f, 0.005f);
    const Vec3D normal = ab->normal;
    const float penetration = ab->penetration;

    const Contact3D* ba = Test(b, a);
    ASSERT_NE(ba, nullptr);
    EXPECT_EQ(ba->firstCollider, a);
    ExpectVec(ba->normal, -normal, 1e-6f);
    EXPECT_NEAR(ba->penetration, penetration, 1e-5f);
}

TEST_F(PairTest, BoxesThatOnlyTouchFaceToFaceDoNotCollide)
{
    // A little apart, as the fast lengths make the boxes a little larger than their size.
    BoxCollider* a = Box(Object("a", Vec3D(0.0f, 0.0f, 0.0f)));
    BoxCollider* b = Box(Object("b", Vec3D(1.004f, 0.0f, 0.0f)));
    EXPECT_EQ(Test(a, b), nullptr);
    EXPECT_EQ(Test(b, a), nullptr);
}

// One box stands on an edge along z, the other on an edge along x, so only their ridges meet, at a
// right angle. The normal comes from the cross product of the two edges; along a face normal the
// overlap would be about 0.37, far more than 0.02.
TEST_F(PairTest, BoxesCrossedRidgeToRidgeTouchThroughTheEdgeStage)
{
    const float depth = 0.02f;
    // Half the diagonal of a unit square, the height of a ridge above the centre.
    const float reach = 0.70710678f;
    BoxCollider* a = Box(Object("a", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(1.0f, 1.0f, 1.0f), Vec3D(0.0f, 0.0f, 45.0f)));
    BoxCollider* b = Box(Object("b", Vec3D(0.0f, 2.0f * reach - depth, 0.0f), Vec3D(1.0f, 1.0f, 1.0f),
                                Vec3D(45.0f, 0.0f, 0.0f)));
    const Contact3D* ab = Test(a, b);
    ASSERT_NE(ab, nullptr);
    ExpectVec(ab->normal, Vec3D(0.0f, 1.0f, 0.0f), 0.003f);
    EXPECT_NEAR(ab->penetration, depth, 0.006f);
    // The point lies halfway through the overlap, at about 0.697.
    EXPECT_NEAR(ab->point.y, reach - depth / 2.0f, 0.006f);
    EXPECT_NEAR(ab->point.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ab->point.z, 0.0f, 1e-4f);
    const float penetration = ab->penetration;

    const Contact3D* ba = Test(b, a);
    ASSERT_NE(ba, nullptr);
    ExpectVec(ba->normal, Vec3D(0.0f, -1.0f, 0.0f), 0.003f);
    EXPECT_NEAR(ba->penetration, penetration, 1e-5f);
}

// A box with no height has an axis without a direction, which must not turn into NaN in the
// contact.
TEST_F(PairTest, DegenerateBoxesStillTestWithoutNaN)
{
    BoxCollider* flat = Box(Object("flat", Vec3D(0.0f, 0.0f, 0.0f)), Vec3D(1.0f, 0.0f, 1.0f));
    BoxCollider* cube = Box(Object("cube", Vec3D(0.0f, 0.3f, 0.0f)));
    SphereCollider* ball = Sphere(Object("ball", Vec3D(0.0f, 0.2f, 0.0f)), 0.5f);
    for (const Contact3D* contact : {Test(flat, cube), Test(cube, flat), Test(flat, ball), Test(ball, flat)})
        if (contact != nullptr)
        {
            EXPECT_TRUE(std::isfinite(contact->penetration));
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(std::isfinite(contact->normal[k]) && std::isfinite(contact->point[k]));
        }
    // The centre is 0.2 above the flat box and the radius 0.5, so this pair has to hit.
    EXPECT_NE(Test(ball, flat), nullptr);
}
} // namespace
