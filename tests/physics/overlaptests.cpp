/*
 * Checks the overlap functions for planes, boxes, spheres and frusta on plain vectors, with no
 * scene or physics world. A plane is a normal in x, y, z and an offset in w; a point is in front
 * of it when its dot product with the normal exceeds w. Most tests walk a table of cases and print
 * the failing case's values. Throughout, shapes that just touch count as overlapping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "systems/physics/overlaptests.h"

namespace
{
using Type = FrustumIntersectionType::Type;

// Turns a result into text so that a failed comparison prints a word instead of a number. A value
// outside the three gives "?", which matches no expected name.
const char* Name(Type type)
{
    switch (type)
    {
    case FrustumIntersectionType::Outside: return "Outside";
    case FrustumIntersectionType::Inside: return "Inside";
    case FrustumIntersectionType::Intersecting: return "Intersecting";
    }
    return "?";
}
}

// The numbers themselves are fixed here because code may test them as integers: Outside is 0 and
// so converts to false, while the other two convert to true. Reordering the enumerators would
// change that.
TEST(OverlapTests, IntersectionTypesKeepTheValuesTheRendererTests)
{
    EXPECT_EQ(static_cast<int>(FrustumIntersectionType::Outside), 0);
    EXPECT_EQ(static_cast<int>(FrustumIntersectionType::Inside), 1);
    EXPECT_EQ(static_cast<int>(FrustumIntersectionType::Intersecting), 2);
}

TEST(OverlapTests, ProjectPointOnPlaneMovesAlongTheNormal)
{
    // The point is 4 along the normal and the plane at 2, so it moves back by 2. In the next case
    // the plane is at -1 and the point at 3, a move of 4.
    EXPECT_EQ(ProjectPointOnPlane(Vec3D(3.0f, 4.0f, 5.0f), Vec3D(0.0f, 1.0f, 0.0f), 2.0f), Vec3D(3.0f, 2.0f, 5.0f));
    EXPECT_EQ(ProjectPointOnPlane(Vec3D(3.0f, -4.0f, 5.0f), Vec3D(1.0f, 0.0f, 0.0f), -1.0f), Vec3D(-1.0f, -4.0f, 5.0f));
    const Vec3D tilted = ProjectPointOnPlane(Vec3D(1.0f, 1.0f, 0.0f), Vec3D(0.6f, 0.8f, 0.0f), 0.0f);
    // The point starts 0.6 + 0.8 = 1.4 in front of the plane and lands near (0.16, -0.12, 0). Its
    // distance to the plane is checked rather than its coordinates.
    EXPECT_NEAR(0.6f * tilted.x + 0.8f * tilted.y, 0.0f, 1e-6f);
    // A zero normal leaves the point where it is.
    EXPECT_EQ(ProjectPointOnPlane(Vec3D(1.0f, 2.0f, 3.0f), Vec3D(0.0f, 0.0f, 0.0f), 7.0f), Vec3D(1.0f, 2.0f, 3.0f));
}

// The signed distance of the centre, dot product minus w, is compared with the radius: above it is
// Inside, below its negative is Outside, and both limits themselves are Intersecting.
TEST(OverlapTests, PlaneSphereCountsTouchingAsIntersecting)
{
    struct Case
    {
        Vec4D plane;
        Vec3D centre;
        float radius;
        Type expected;
    };
    const Vec4D up(0.0f, 1.0f, 0.0f, 0.0f);
    // With w = 3 and the centre at 2.5 the distance is -0.5, beyond the radius of 0.25, so
    // Outside. In the last case the normal points down z: 4 - 2 = 2 is more than the radius of 1,
    // so Inside. A radius of 0 tests a point, and 0.001 in front already counts as Inside.
    const Case cases[] = {
        {up, {0.0f, 1.0f, 0.0f}, 1.0f, FrustumIntersectionType::Intersecting},
        {up, {0.0f, 1.5f, 0.0f}, 1.0f, FrustumIntersectionType::Inside},
        {up, {0.0f, -2.0f, 0.0f}, 1.0f, FrustumIntersectionType::Outside},
        {up, {0.0f, -1.0f, 0.0f}, 1.0f, FrustumIntersectionType::Intersecting},
        {up, {5.0f, 0.0f, -5.0f}, 0.0f, FrustumIntersectionType::Intersecting},
        {up, {0.0f, 0.001f, 0.0f}, 0.0f, FrustumIntersectionType::Inside},
        {Vec4D(0.0f, 1.0f, 0.0f, 3.0f), {0.0f, 2.5f, 0.0f}, 0.25f, FrustumIntersectionType::Outside},
        {Vec4D(0.0f, 0.0f, -1.0f, 2.0f), {0.0f, 0.0f, -4.0f}, 1.0f, FrustumIntersectionType::Inside},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Name(PlaneSphere(c.plane, c.centre, c.radius)), Name(c.expected))
            << "centre " << c.centre << " radius " << c.radius << " plane w " << c.plane.w;
}

// The reach is the sum of the half extents times the absolute normal components; it plays the part
// the radius has for a sphere.
TEST(OverlapTests, PlaneAabbUsesTheBoxReachTowardThePlane)
{
    struct Case
    {
        Vec4D plane;
        Vec3D min, max;
        Type expected;
    };
    const Vec4D up(0.0f, 1.0f, 0.0f, 0.0f);
    const Vec4D tilted(0.6f, 0.8f, 0.0f, 0.0f);
    // A box from 0 to 2 has its centre at 1 and a reach of 1, so it touches and intersects. In the
    // tilted case that starts at y = 0.1 the centre is 0.8 * 1.1 = 0.88 in front, less than the
    // reach of 1.4. With the normal reversed, the centre of the box starting at 1.1 is at -1.68,
    // beyond -1.4.
    const Case cases[] = {
        {up, {-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}, FrustumIntersectionType::Intersecting},
        {up, {-1.0f, 0.0f, -1.0f}, {1.0f, 2.0f, 1.0f}, FrustumIntersectionType::Intersecting},
        {up, {-1.0f, 0.5f, -1.0f}, {1.0f, 2.0f, 1.0f}, FrustumIntersectionType::Inside},
        {up, {-1.0f, -3.0f, -1.0f}, {1.0f, -0.5f, 1.0f}, FrustumIntersectionType::Outside},
        // Reach 0.6 + 0.8 = 1.4 against a centre 1.68 above the plane.
        {tilted, {-1.0f, 1.1f, -1.0f}, {1.0f, 3.1f, 1.0f}, FrustumIntersectionType::Inside},
        // A corner of this box pokes through the tilted plane though its centre is above it.
        {tilted, {-1.0f, 0.1f, -1.0f}, {1.0f, 2.1f, 1.0f}, FrustumIntersectionType::Intersecting},
        // A negative normal component reaches along the opposite side of the box.
        {Vec4D(-0.6f, -0.8f, 0.0f, 0.0f), {-1.0f, 1.1f, -1.0f}, {1.0f, 3.1f, 1.0f}, FrustumIntersectionType::Outside},
        // A flat box counts as its face.
        {up, {-1.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 1.0f}, FrustumIntersectionType::Intersecting},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Name(PlaneAabb(c.plane, c.min, c.max)), Name(c.expected)) << "box " << c.min << " " << c.max;
}

// One plane with the box behind it gives Outside, all five with the box in front give Inside, and
// anything else is Intersecting.
TEST(OverlapTests, FrustumAabbCombinesItsFirstFivePlanes)
{
    // An inward-facing cube frustum of half size 10; planes[5] is a far plane set to reject everything.
    Vec4D planes[6] = {
        Vec4D(1.0f, 0.0f, 0.0f, -10.0f), Vec4D(-1.0f, 0.0f, 0.0f, -10.0f), Vec4D(0.0f, 1.0f, 0.0f, -10.0f),
        Vec4D(0.0f, -1.0f, 0.0f, -10.0f), Vec4D(0.0f, 0.0f, 1.0f, -10.0f), Vec4D(0.0f, 0.0f, 1.0f, 1000.0f),
    };
    struct Case
    {
        Vec3D min, max;
        Type expected;
    };
    // The sixth plane asks for z above 1000, so reading it would turn every box here into Outside.
    // In the culled case y runs from 11 to 12: its centre is 1.5 behind the plane at 10 with a
    // reach of 0.5, and that outweighs the crossing in x.
    const Case cases[] = {
        {{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}, FrustumIntersectionType::Inside},
        {{9.0f, -1.0f, -1.0f}, {11.0f, 1.0f, 1.0f}, FrustumIntersectionType::Intersecting},
        {{-11.0f, -11.0f, -1.0f}, {-9.0f, -9.0f, 1.0f}, FrustumIntersectionType::Intersecting},
        {{10.0f, 0.0f, 0.0f}, {12.0f, 1.0f, 1.0f}, FrustumIntersectionType::Intersecting},
        // Outside one plane and crossing another: culled.
        {{9.0f, 11.0f, -1.0f}, {11.0f, 12.0f, 1.0f}, FrustumIntersectionType::Outside},
        {{-1.0f, -1.0f, -30.0f}, {1.0f, 1.0f, -20.0f}, FrustumIntersectionType::Outside},
        // Beyond the far side in +z: only the unread sixth plane would cull it.
        {{-1.0f, -1.0f, 50.0f}, {1.0f, 1.0f, 60.0f}, FrustumIntersectionType::Inside},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(Name(FrustumAabb(planes, c.min, c.max)), Name(c.expected)) << "box " << c.min << " " << c.max;

    // A sixth plane of NaN would poison any test that read it.
    planes[5] = Vec4D(NAN, NAN, NAN, NAN);
    EXPECT_EQ(FrustumAabb(planes, Vec3D(-1.0f, -1.0f, -1.0f), Vec3D(1.0f, 1.0f, 1.0f)), FrustumIntersectionType::Inside);
}

// Intervals include their ends on each axis, and a gap on a single axis is enough to separate the
// boxes.
TEST(OverlapTests, AabbAabbCountsSharedFacesEdgesAndCorners)
{
    struct Case
    {
        Vec3D minB, maxB;
        bool expected;
    };
    const Vec3D minA(0.0f, 0.0f, 0.0f), maxA(1.0f, 1.0f, 1.0f);
    // Each box is set against the unit cube. A shared face, edge or corner is a hit, and a gap of
    // 0.001 is a miss. One box lies inside the cube and one encloses it, cases that a test of
    // corners alone could get wrong.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f}, true},
        {{1.001f, 0.0f, 0.0f}, {2.0f, 1.0f, 1.0f}, false},
        {{1.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 1.0f}, true},
        {{1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}, true},
        {{0.25f, 0.25f, 0.25f}, {0.5f, 0.5f, 0.5f}, true},
        {{-5.0f, -5.0f, -5.0f}, {5.0f, 5.0f, 5.0f}, true},
        {{0.0f, -2.0f, 0.0f}, {1.0f, -0.001f, 1.0f}, false},
        {{0.0f, 0.0f, 1.5f}, {1.0f, 1.0f, 2.0f}, false},
        {{-1.0f, 0.0f, 0.0f}, {-0.001f, 1.0f, 1.0f}, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(AabbAabb(minA, maxA, c.minB, c.maxB), c.expected) << "box " << c.minB << " " << c.maxB;
        // The answer must not depend on which box comes first.
        EXPECT_EQ(AabbAabb(c.minB, c.maxB, minA, maxA), c.expected) << "swapped, box " << c.minB << " " << c.maxB;
    }
}

// The axes are half axes: their directions turn the box and their lengths are its half extents.
TEST(OverlapTests, ObbSphereTestsInTheBoxAxes)
{
    struct Case
    {
        Vec3D centre, axis0, axis1, axis2;
        Vec3D sphere;
        float radius;
        bool expected;
    };
    const Vec3D o(0.0f, 0.0f, 0.0f), x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    // Scaled and turned 45 degrees about z: half extents sqrt(8), sqrt(2) and 3.
    const Vec3D a0(2.0f, 2.0f, 0.0f), a1(-1.0f, 1.0f, 0.0f), a2(0.0f, 0.0f, 3.0f);
    // Against the unit axes, a centre at (1.5, 1.5) is 0.5 beyond each face, a squared distance of
    // 0.5, which is within the radius of 1. In the turned box (2.6, 2.6) is about 3.68 along the
    // first axis, 0.85 past its end at 2.83, and hits with radius 1. (3.5, 3.5) is 2.12 past it
    // and misses with 0.5.
    const Case cases[] = {
        {o, x, y, z, {2.0f, 0.0f, 0.0f}, 1.0f, true},
        {o, x, y, z, {2.01f, 0.0f, 0.0f}, 1.0f, false},
        // Each axis passes, the corner distance squared 1.28 does not.
        {o, x, y, z, {1.8f, 1.8f, 0.0f}, 1.0f, false},
        {o, x, y, z, {1.5f, 1.5f, 0.0f}, 1.0f, true},
        {o, x, y, z, {0.2f, -0.3f, 0.4f}, 0.0f, true},
        {{10.0f, 0.0f, 0.0f}, x, y, z, {10.5f, 0.5f, -0.5f}, 0.001f, true},
        {o, a0, a1, a2, {2.0f, 2.0f, 0.0f}, 0.1f, true},
        {o, a0, a1, a2, {2.6f, 2.6f, 0.0f}, 1.0f, true},
        {o, a0, a1, a2, {3.5f, 3.5f, 0.0f}, 0.5f, false},
        {o, a0, a1, a2, {-1.1f, 1.1f, 0.0f}, 0.2f, true},
        {o, a0, a1, a2, {-2.0f, 2.0f, 0.0f}, 0.5f, false},
        {o, a0, a1, a2, {0.0f, 0.0f, 3.9f}, 1.0f, true},
        {o, a0, a1, a2, {0.0f, 0.0f, 4.1f}, 1.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObbSphere(c.centre, c.axis0, c.axis1, c.axis2, c.sphere, c.radius), c.expected)
            << "sphere " << c.sphere << " radius " << c.radius << " axis0 " << c.axis0;
}

// Normalising a zero axis would divide by zero, and the resulting NaN would spoil the comparisons.
TEST(OverlapTests, ObbSphereWithZeroHalfAxesStaysFinite)
{
    const Vec3D zero(0.0f, 0.0f, 0.0f);
    const Vec3D x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f);
    // A zero half axis has no direction to measure along, so the box does not limit the sphere
    // there: a flat model's box lets a light reach it from any height, which culls nothing wrongly.
    EXPECT_TRUE(ObbSphere(zero, x, y, zero, Vec3D(0.5f, 0.5f, 0.9f), 1.0f));
    EXPECT_TRUE(ObbSphere(zero, x, y, zero, Vec3D(0.5f, 0.5f, 50.0f), 1.0f));
    // The remaining axes still limit the sphere: 2.5 is 1.5 past the end at 1, more than the
    // radius.
    EXPECT_FALSE(ObbSphere(zero, x, y, zero, Vec3D(2.5f, 0.5f, 0.0f), 1.0f));
    // With no usable axis at all there is no limit left, so a sphere 1.5 away with radius 1 still
    // counts as a hit.
    EXPECT_TRUE(ObbSphere(zero, zero, zero, zero, Vec3D(0.0f, 1.5f, 0.0f), 1.0f));
    EXPECT_TRUE(ObbSphere(zero, zero, zero, zero, zero, 0.0f));
}
