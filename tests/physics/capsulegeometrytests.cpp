#include <gtest/gtest.h>

#include <cmath>

#include "systems/physics/capsulegeometry.h"
#include "vesperengines/transform.h"

namespace
{
const Vec3D Up(0.0f, 1.0f, 0.0f);
const Vec3D One(1.0f, 1.0f, 1.0f);

// Lengths here come from the fast inverse square root, within 0.17 %.
void ExpectNear(const Vec3D& actual, const Vec3D& expected, float relative = 2e-3f)
{
    const float tolerance = 1e-4f + relative * std::fmax(1.0f, vec3Length(expected));
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "actual " << actual << " expected " << expected;
}

bool Finite(const Vec3D& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A capsule of the given size at `centre`, its axis along `axis` (unscaled, unit scale).
WorldCapsule Capsule(const Vec3D& centre, float radius, float height, const Vec3D& axis = Up)
{
    return MakeWorldCapsule(centre, radius, height, One, axis);
}

// A default capsule standing upright at (x, ?, z) with the lower end of its axis exactly at `endHeight`.
WorldCapsule Standing(float x, float endHeight, float z)
{
    const WorldCapsule probe = Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f);
    return Capsule({x, endHeight - probe.a0.y, z}, 0.5f, 2.0f);
}

BoxCollider::Geometry UnitBox(const Vec3D& centre = Vec3D(0.0f, 0.0f, 0.0f))
{
    BoxCollider::Geometry box;
    box.centre = centre;
    box.axes[0] = Vec3D(1.0f, 0.0f, 0.0f);
    box.axes[1] = Vec3D(0.0f, 1.0f, 0.0f);
    box.axes[2] = Vec3D(0.0f, 0.0f, 1.0f);
    box.halfExtents[0] = box.halfExtents[1] = box.halfExtents[2] = 0.5f;
    return box;
}
}

// [SECTION] World capsule, bounds and inertia

TEST(CapsuleGeometry, WorldCapsuleFollowsScaleAndAxis)
{
    struct Case
    {
        float radius, height;
        Vec3D scale, axisY;
        float r, h, l;
        Vec3D axis;
    };
    const Case cases[] = {
        {0.5f, 2.0f, One, Up, 0.5f, 2.0f, 1.0f, Up},
        // The radius takes the larger of x and z; the height only y, raised to the diameter.
        {0.5f, 2.0f, {2.0f, 1.0f, 3.0f}, Up, 1.5f, 3.0f, 0.0f, Up},
        {0.5f, 2.0f, {1.0f, 3.0f, 1.0f}, {0.0f, 3.0f, 0.0f}, 0.5f, 6.0f, 5.0f, Up},
        // Turned 90 degrees about x with scale 2 on y: the scaled axis is only a direction.
        {0.5f, 2.0f, {1.0f, 2.0f, 1.0f}, {0.0f, 0.0f, 2.0f}, 0.5f, 4.0f, 3.0f, {0.0f, 0.0f, 1.0f}},
        {0.5f, 1.0f, One, Up, 0.5f, 1.0f, 0.0f, Up},
        {0.5f, 0.2f, One, Up, 0.5f, 1.0f, 0.0f, Up},
        {0.0f, 0.0f, One, Up, 0.0f, 0.0f, 0.0f, Up},
    };
    const Vec3D centre(1.0f, 2.0f, 3.0f);
    for (const Case& c : cases)
    {
        const WorldCapsule capsule = MakeWorldCapsule(centre, c.radius, c.height, c.scale, c.axisY);
        EXPECT_FLOAT_EQ(capsule.radius, c.r);
        EXPECT_FLOAT_EQ(capsule.height, c.h);
        EXPECT_FLOAT_EQ(capsule.length, c.l);
        ExpectNear(capsule.axis, c.axis);
        ExpectNear(capsule.a0, centre - c.axis * (c.l / 2.0f));
        ExpectNear(capsule.a1, centre + c.axis * (c.l / 2.0f));
        ExpectNear(capsule.dA, c.axis * c.l);
    }
    // A zero axis leaves the segment at the centre rather than NaN.
    const WorldCapsule flat = MakeWorldCapsule(centre, 0.5f, 2.0f, One, Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(flat.a0, centre);
    EXPECT_EQ(flat.a1, centre);
}

TEST(CapsuleGeometry, BoundingCubeHoldsTheCapsuleAtEveryRotation)
{
    // Unrotated, the cube is the rotated extent of the stored size.
    EXPECT_EQ(CapsuleBoundingCube(Mtx44(), 0.5f, 2.0f, 2.0f), Vec3D(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(CapsuleBoundingCube(Mtx44(), 0.5f, 4.0f, 4.0f), Vec3D(4.0f, 4.0f, 4.0f));

    const Vec3D scales[] = {One, {1.0f, 3.0f, 1.0f}, {2.0f, 0.5f, 1.0f}};
    int rotations = 0;
    for (const Vec3D& scale : scales)
        for (float rx = 0.0f; rx < 360.0f; rx += 30.0f)
            for (float rz = 0.0f; rz < 360.0f; rz += 15.0f)
            {
                const Mtx44 rotation = Transform::RotationMatrix(Vec3D(rx, 20.0f, rz));
                Mtx44 scaling;
                scaling.m[0] = scale.x;
                scaling.m[5] = scale.y;
                scaling.m[10] = scale.z;
                const Mtx44 world = rotation * scaling;
                const Vec3D axisY(world.m[1], world.m[5], world.m[9]);
                const WorldCapsule capsule = MakeWorldCapsule(Vec3D(0.0f, 0.0f, 0.0f), 0.5f, 2.0f, scale, axisY);
                const float half = CapsuleBoundingCube(world, 0.5f, 2.0f, capsule.height).x / 2.0f;
                // The capsule reaches r beyond either end of its axis, along every world axis.
                for (int k = 0; k < 3; ++k)
                {
                    const float reach = std::fabs(capsule.a1[k]) + capsule.radius;
                    EXPECT_LE(reach, half + 1e-4f) << "rotation " << rx << ", 20, " << rz << " scale " << scale;
                }
                ++rotations;
            }
    EXPECT_EQ(rotations, 3 * 12 * 24);
}

TEST(CapsuleGeometry, InertiaIsTheUnitDensitySolidCapsuleOfTheStoredHeight)
{
    const float pi = 3.1415927f;
    // Default capsule: cylinder of length 1 and two caps of radius 0.5.
    const float caps = 2.0f * (2.0f * pi * 0.125f / 3.0f);
    const float cylinder = pi * 0.25f;
    const Mtx33 tensor = CapsuleInertiaTensor(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(tensor.m[0], (0.5f + 0.1f + 0.1875f) * caps + (0.0625f + 1.0f / 12.0f) * cylinder);
    EXPECT_FLOAT_EQ(tensor.m[4], 0.125f * cylinder + 0.1f * caps);
    EXPECT_FLOAT_EQ(tensor.m[8], tensor.m[0]);
    for (int i : {1, 2, 3, 5, 6, 7})
        EXPECT_EQ(tensor.m[i], 0.0f);

    // A sphere-like capsule is the solid sphere, 0.4 m r^2 about every axis; a scaled radius
    // against the stored height gives the same.
    const float r = 1.5f;
    const float sphere = 0.4f * (4.0f / 3.0f * pi * r * r * r) * r * r;
    const Mtx33 round = CapsuleInertiaTensor(r, 2.0f);
    EXPECT_NEAR(round.m[0], sphere, sphere * 1e-5f);
    EXPECT_NEAR(round.m[4], sphere, sphere * 1e-5f);
    const Mtx33 empty = CapsuleInertiaTensor(0.0f, 0.0f);
    EXPECT_EQ(empty.m[0], 0.0f);
    EXPECT_EQ(empty.m[4], 0.0f);
}

// [SECTION] Capsule against capsule

TEST(CapsuleGeometry, CapsulePairsTouchWhereTheirAxesComeWithinBothRadii)
{
    const Vec3D x(1.0f, 0.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    struct Case
    {
        const char* name;
        WorldCapsule self, other;
        bool touches;
        Vec3D point, normal;
        float penetration;
    };
    const Case cases[] = {
        {"sphere-like", Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 0.5f), Capsule({0.8f, 0.0f, 0.0f}, 0.5f, 1.0f), true,
         {0.4f, 0.0f, 0.0f}, x, 0.2f},
        {"side by side", Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f), Capsule({0.9f, 0.3f, 0.0f}, 0.5f, 2.0f), true,
         {0.45f, 0.15f, 0.0f}, x, 0.1f},
        {"side by side apart", Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f), Capsule({1.1f, 0.3f, 0.0f}, 0.5f, 2.0f),
         false, {}, {}, 0.0f},
        {"coincident", Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f), Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f), true,
         {0.0f, 0.0f, 0.0f}, Up, 1.0f},
        {"end to end", Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f), Capsule({0.0f, 1.9f, 0.0f}, 0.5f, 2.0f), true,
         {0.0f, 0.95f, 0.0f}, Up, 0.1f},
        {"end to end below", Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f), Capsule({0.0f, -1.9f, 0.0f}, 0.5f, 2.0f),
         true, {0.0f, -0.95f, 0.0f}, -Up, 0.1f},
        {"touching", Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 1.0f), Capsule({1.0f, 0.0f, 0.0f}, 0.5f, 1.0f), true,
         {0.5f, 0.0f, 0.0f}, x, 0.0f},
        // Skew axes 0.8 apart: the clamped line points decide.
        {"skew", Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 4.0f, x), Capsule({0.0f, 0.8f, 0.0f}, 0.5f, 4.0f, z), true,
         {0.0f, 0.4f, 0.0f}, Up, 0.2f},
        {"skew apart", Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 4.0f, x), Capsule({0.0f, 1.2f, 0.0f}, 0.5f, 4.0f, z), false,
         {}, {}, 0.0f},
        // Axis lines within 0.005 of each other, crossed in the middle far from every end: the
        // crossing itself is found, not only the endpoints.
        {"crossed", Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 4.0f, x), Capsule({0.0f, 0.003f, 0.0f}, 0.5f, 4.0f, z), true,
         {0.0f, 0.0015f, 0.0f}, Up, 0.997f},
        // T: the end of one axis rests near the middle of the other.
        {"end on middle", Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 4.0f, x), Capsule({0.0f, 2.4f, 0.0f}, 0.5f, 4.0f), true,
         {0.0f, 0.45f, 0.0f}, Up, 0.1f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PairContact contact;
        PairContact swapped;
        ASSERT_EQ(CapsuleCapsuleContact(c.self, c.other, contact), c.touches);
        ASSERT_EQ(CapsuleCapsuleContact(c.other, c.self, swapped), c.touches);
        if (!c.touches)
            continue;
        ExpectNear(contact.point, c.point);
        ExpectNear(contact.normal, c.normal, 5e-3f);
        // The axis ends sit 0.17 % short of their true places, by the approximate normalisation.
        EXPECT_NEAR(contact.penetration, c.penetration, 6e-3f);
        ExpectNear(swapped.point, c.point);
        EXPECT_NEAR(swapped.penetration, c.penetration, 6e-3f);
        if (c.normal != Up || c.self.centre != c.other.centre)
            ExpectNear(swapped.normal, -c.normal, 5e-3f);
    }
}

TEST(CapsuleGeometry, ExactlyCrossedAxesMeetWithAZeroNormal)
{
    const WorldCapsule a = Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 4.0f, Vec3D(1.0f, 0.0f, 0.0f));
    const WorldCapsule b = Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 4.0f, Vec3D(0.0f, 0.0f, 1.0f));
    PairContact contact;
    ASSERT_TRUE(CapsuleCapsuleContact(a, b, contact));
    EXPECT_EQ(contact.normal, Vec3D(0.0f, 0.0f, 0.0f));
    ExpectNear(contact.point, Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(contact.penetration, 1.0f, 1e-3f);
}

TEST(CapsuleGeometry, SegmentsNeverGiveNaN)
{
    const Vec3D o(0.0f, 0.0f, 0.0f), p(1.0f, 0.0f, 0.0f), q(0.0f, 2.0f, 0.0f);
    const Vec3D tiny(0.001f, 0.0f, 0.0f);
    const Vec3D ends[][4] = {
        {o, o, o, o}, {o, o, p, p}, {o, p, o, o}, {o, o, o, q}, {o, tiny, p, p + tiny}, {o, p, p, o}, {o, p, q, q + p},
    };
    for (const auto& e : ends)
        for (SegmentPairing pairing : {SegmentPairing::Capsules, SegmentPairing::Sweep})
        {
            const SegmentClosestPoints closest = ClosestPointsOfSegments(e[0], e[1], e[2], e[3], pairing);
            EXPECT_TRUE(Finite(closest.onA) && Finite(closest.onB) && Finite(closest.normal))
                << e[0] << e[1] << e[2] << e[3];
        }
    PairContact contact;
    EXPECT_TRUE(CapsuleCapsuleContact(Capsule(o, 0.0f, 0.0f), Capsule(o, 0.0f, 0.0f), contact));
    EXPECT_TRUE(Finite(contact.normal) && Finite(contact.point) && std::isfinite(contact.penetration));
}

// [SECTION] Sphere against capsule

TEST(CapsuleGeometry, SphereAndCapsuleAgreeInBothOrders)
{
    struct Case
    {
        Vec3D sphere;
        float radius;
        bool touches;
        Vec3D point;
        Vec3D normalFromSphere;
        float penetration;
    };
    const Case cases[] = {
        {{0.99f, 0.0f, 0.0f}, 0.5f, true, {0.495f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 0.01f},
        {{0.8f, 0.3f, 0.0f}, 0.5f, true, {0.4f, 0.3f, 0.0f}, {-1.0f, 0.0f, 0.0f}, 0.2f},
        {{0.0f, 1.4f, 0.0f}, 0.5f, true, {0.0f, 0.95f, 0.0f}, {0.0f, -1.0f, 0.0f}, 0.1f},
        {{0.0f, 1.6f, 0.0f}, 0.5f, false, {}, {}, 0.0f},
        {{0.0f, -1.2f, 0.0f}, 0.3f, true, {0.0f, -0.85f, 0.0f}, {0.0f, 1.0f, 0.0f}, 0.1f},
    };
    const WorldCapsule capsule = Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "sphere " << c.sphere);
        PairContact fromSphere, fromCapsule;
        ASSERT_EQ(SphereCapsuleContact(c.sphere, c.radius, capsule, true, fromSphere), c.touches);
        ASSERT_EQ(SphereCapsuleContact(c.sphere, c.radius, capsule, false, fromCapsule), c.touches);
        if (!c.touches)
            continue;
        ExpectNear(fromSphere.point, c.point);
        ExpectNear(fromCapsule.point, c.point);
        ExpectNear(fromSphere.normal, c.normalFromSphere, 5e-3f);
        ExpectNear(fromCapsule.normal, -c.normalFromSphere, 5e-3f);
        EXPECT_NEAR(fromSphere.penetration, c.penetration, 3e-3f);
        EXPECT_EQ(fromSphere.penetration, fromCapsule.penetration);
    }
    // A centre on the axis has no direction.
    PairContact onAxis;
    ASSERT_TRUE(SphereCapsuleContact(capsule.a0, 0.1f, capsule, true, onAxis));
    EXPECT_EQ(onAxis.normal, Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(onAxis.penetration, 0.6f, 1e-5f);

    // A sphere-like capsule is a sphere at its centre.
    PairContact round;
    ASSERT_TRUE(SphereCapsuleContact({0.0f, 0.9f, 0.0f}, 0.5f, Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 0.5f), true, round));
    ExpectNear(round.point, Vec3D(0.0f, 0.45f, 0.0f));
    EXPECT_NEAR(round.penetration, 0.1f, 2e-3f);
}

// [SECTION] Box against capsule

TEST(CapsuleGeometry, BoxAndCapsuleMeetByEndsAndEdges)
{
    const Vec3D x(1.0f, 0.0f, 0.0f);
    struct Case
    {
        const char* name;
        WorldCapsule capsule;
        bool touches;
        Vec3D point;
        Vec3D normalFromBox;
        float penetration;
    };
    const Case cases[] = {
        // The lower end 0.3 above the top face.
        {"standing", Standing(0.0f, 0.8f, 0.0f), true, {0.0f, 0.5f, 0.0f}, Up, 0.2f},
        {"standing off centre", Standing(0.2f, 0.8f, -0.3f), true, {0.2f, 0.5f, -0.3f}, Up, 0.2f},
        {"hovering", Standing(0.0f, 1.1f, 0.0f), false, {}, {}, 0.0f},
        // The end exactly on the inflated face.
        {"resting", Standing(0.0f, 1.0f, 0.0f), true, {0.0f, 0.5f, 0.0f}, Up, 0.0f},
        {"hanging below", Standing(0.0f, -0.8f - Standing(0.0f, 0.0f, 0.0f).dA.y, 0.0f), true, {0.0f, -0.5f, 0.0f}, -Up, 0.2f},
        // Beside a face both ends are as deep; the lower one, first, gives the point.
        {"beside", Capsule({0.8f, 0.0f, 0.0f}, 0.5f, 2.0f), true, {0.5f, Standing(0.0f, 0.0f, 0.0f).dA.y * -0.5f, 0.0f},
         x, 0.2f},
        // Lying across the top with both ends outside the inflated box: an edge proposes the point.
        {"lying across", Capsule({0.0f, 0.9f, 0.2f}, 0.5f, 4.0f, x), true, {0.5f, 0.5f, 0.2f}, Up, 0.1f},
        {"lying above", Capsule({0.0f, 1.1f, 0.2f}, 0.5f, 4.0f, x), false, {}, {}, 0.0f},
        // Through the box: the chosen axis point lies in the box, so there is no direction.
        {"through", Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 2.0f), true, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, 0.5f},
    };
    const BoxCollider::Geometry box = UnitBox();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PairContact fromBox, fromCapsule;
        ASSERT_EQ(BoxCapsuleContact(box, c.capsule, true, fromBox), c.touches);
        ASSERT_EQ(BoxCapsuleContact(box, c.capsule, false, fromCapsule), c.touches);
        if (!c.touches)
            continue;
        ExpectNear(fromBox.point, c.point);
        ExpectNear(fromBox.normal, c.normalFromBox);
        EXPECT_NEAR(fromBox.penetration, c.penetration, 1e-5f);
        EXPECT_EQ(fromCapsule.point, fromBox.point);
        EXPECT_EQ(fromCapsule.penetration, fromBox.penetration);
        ExpectNear(fromCapsule.normal, -c.normalFromBox);
    }
}

TEST(CapsuleGeometry, ACapsuleStandingFarFromAWideFloorsCentreGetsAnUprightNormal)
{
    // A floor 4000 across with its axes normalised as a collider normalises them, by the fast
    // length; the capsule stands 1500 from its centre, sunk 0.2 into its top.
    BoxCollider::Geometry floor = UnitBox(Vec3D(0.0f, -50.0f, 0.0f));
    for (Vec3D& axis : floor.axes)
        vec3Normalize(axis, axis);
    floor.halfExtents[0] = floor.halfExtents[2] = 2000.0f;
    floor.halfExtents[1] = 50.0f;
    for (const float z : {0.0f, -600.0f, 1500.0f})
    {
        SCOPED_TRACE(z);
        PairContact contact;
        ASSERT_TRUE(BoxCapsuleContact(floor, Standing(300.0f, 0.3f, z), true, contact));
        EXPECT_NEAR(contact.normal.x, 0.0f, 1e-4f);
        EXPECT_NEAR(contact.normal.z, 0.0f, 1e-4f);
        EXPECT_NEAR(contact.point.z, z, 1e-2f);
        EXPECT_NEAR(contact.penetration, 0.2f, 1e-3f);
    }
}

TEST(CapsuleGeometry, BoxAndCapsuleOfZeroSizeStayFinite)
{
    BoxCollider::Geometry point = UnitBox();
    point.halfExtents[0] = point.halfExtents[1] = point.halfExtents[2] = 0.0f;
    const WorldCapsule capsules[] = {Capsule({0.0f, 0.3f, 0.0f}, 0.5f, 2.0f), Capsule({0.0f, 0.3f, 0.0f}, 0.0f, 0.0f),
                                     Capsule({0.0f, 0.0f, 0.0f}, 0.5f, 0.0f)};
    for (const BoxCollider::Geometry& box : {point, UnitBox()})
        for (const WorldCapsule& capsule : capsules)
        {
            PairContact contact;
            if (BoxCapsuleContact(box, capsule, true, contact))
            {
                EXPECT_TRUE(Finite(contact.normal) && Finite(contact.point) && std::isfinite(contact.penetration));
            }
        }
    PairContact contact;
    EXPECT_TRUE(BoxCapsuleContact(point, Capsule({0.0f, 0.3f, 0.0f}, 0.5f, 2.0f), true, contact));
    ExpectNear(contact.point, Vec3D(0.0f, 0.0f, 0.0f));
}
