#include <gtest/gtest.h>

#include <cmath>

#include "systems/physics/capsulegeometry.h"
#include "systems/physics/castgeometry.h"

namespace
{
const Vec3D Zero(0.0f, 0.0f, 0.0f);
const Vec3D X(1.0f, 0.0f, 0.0f);
const Vec3D Y(0.0f, 1.0f, 0.0f);
const Vec3D Z(0.0f, 0.0f, 1.0f);

// Lengths here come from the fast inverse square root, within 0.17 %.
void ExpectNear(const Vec3D& actual, const Vec3D& expected, float relative = 2e-3f)
{
    const float tolerance = 1e-4f + relative * std::fmax(1.0f, vec3Length(expected));
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "actual " << actual << " expected " << expected;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "actual " << actual << " expected " << expected;
}

bool Finite(const CastContact& hit)
{
    return std::isfinite(hit.point.x) && std::isfinite(hit.point.y) && std::isfinite(hit.point.z) &&
           std::isfinite(hit.normal.x) && std::isfinite(hit.normal.y) && std::isfinite(hit.normal.z) &&
           std::isfinite(hit.distance);
}

BoxCollider::Geometry Box(const Vec3D& centre, const Vec3D& half = Vec3D(0.5f, 0.5f, 0.5f))
{
    BoxCollider::Geometry box;
    box.centre = centre;
    box.axes[0] = X;
    box.axes[1] = Y;
    box.axes[2] = Z;
    box.halfExtents[0] = half.x;
    box.halfExtents[1] = half.y;
    box.halfExtents[2] = half.z;
    return box;
}

WorldCapsule Capsule(const Vec3D& centre, float radius, float height, const Vec3D& axis = Y)
{
    return MakeWorldCapsule(centre, radius, height, Vec3D(1.0f, 1.0f, 1.0f), axis);
}

struct Expected
{
    bool hits;
    Vec3D point;
    Vec3D normal;
    float distance;
};

// The cast direction is normalised approximately, 0.17 % short, so points along the ray fall short
// by that fraction of their distance; where the exact point is the centre or on the axis, the
// short remainder gives the normal a direction back along the ray, so a zero normal is not checked.
void ExpectHit(bool hit, const CastContact& contact, const Expected& expected)
{
    ASSERT_EQ(hit, expected.hits);
    if (!hit)
        return;
    const float along = 1e-4f + 6e-3f * std::fmax(1.0f, expected.distance);
    EXPECT_NEAR(contact.point.x, expected.point.x, along) << contact.point;
    EXPECT_NEAR(contact.point.y, expected.point.y, along) << contact.point;
    EXPECT_NEAR(contact.point.z, expected.point.z, along) << contact.point;
    if (expected.normal != Zero)
    {
        EXPECT_NEAR(vec3Length(contact.normal), 1.0f, 3e-3f) << contact.normal;
        EXPECT_GT(vec3DotProduct(contact.normal, expected.normal), 0.98f) << contact.normal;
    }
    EXPECT_NEAR(contact.distance, expected.distance, along);
}
}

// [SECTION] Rays

TEST(CastGeometry, RaySphereReportsTheClosestApproach)
{
    struct Case
    {
        Vec3D origin, direction;
        float maxDistance;
        Expected expected;
    };
    const Case cases[] = {
        // Through the centre: the centre itself, with no direction.
        {{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, {true, Zero, Zero, 5.0f}},
        {{0.0f, 5.0f, 0.0f}, {0.0f, -3.0f, 0.0f}, 10.0f, {true, Zero, Zero, 5.0f}},
        {{0.5f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, {true, {0.5f, 0.0f, 0.0f}, X, 5.0f}},
        // Ends before reaching the sphere: the nearest point is the end.
        {{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 4.5f, {true, {0.0f, 0.5f, 0.0f}, Y, 4.5f}},
        {{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 3.9f, {false, {}, {}, 0.0f}},
        // Pointing away: the origin is the nearest point.
        {{0.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, 10.0f, {true, {0.0f, 0.5f, 0.0f}, Y, 0.0f}},
        {{0.0f, 1.5f, 0.0f}, {0.0f, 1.0f, 0.0f}, 10.0f, {false, {}, {}, 0.0f}},
        {{2.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, {false, {}, {}, 0.0f}},
        // A zero direction tests the origin.
        {{0.0f, 0.5f, 0.0f}, Zero, 10.0f, {true, {0.0f, 0.5f, 0.0f}, Y, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << " direction " << c.direction);
        CastContact hit;
        ExpectHit(RaySphere(c.origin, c.direction, c.maxDistance, Zero, 1.0f, hit), hit, c.expected);
    }
}

TEST(CastGeometry, RayBoxReportsTheNearestFaceCrossed)
{
    struct Case
    {
        Vec3D origin, direction;
        float maxDistance;
        Expected expected;
    };
    const Case cases[] = {
        {{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, {true, {0.0f, 0.5f, 0.0f}, Y, 4.5f}},
        {{0.2f, -5.0f, 0.1f}, {0.0f, 2.0f, 0.0f}, 10.0f, {true, {0.2f, -0.5f, 0.1f}, -Y, 4.5f}},
        {{-5.0f, 0.0f, 0.0f}, X, 10.0f, {true, {-0.5f, 0.0f, 0.0f}, -X, 4.5f}},
        {{5.0f, 0.3f, 0.0f}, -X, 10.0f, {true, {0.5f, 0.3f, 0.0f}, X, 4.5f}},
        {{0.0f, 0.0f, -5.0f}, Z, 10.0f, {true, {0.0f, 0.0f, -0.5f}, -Z, 4.5f}},
        {{0.0f, 0.0f, 5.0f}, -Z, 10.0f, {true, {0.0f, 0.0f, 0.5f}, Z, 4.5f}},
        // From inside: the face it leaves by.
        {Zero, X, 10.0f, {true, {0.5f, 0.0f, 0.0f}, X, 0.5f}},
        {{0.0f, 0.2f, 0.0f}, -Y, 10.0f, {true, {0.0f, -0.5f, 0.0f}, -Y, 0.7f}},
        // The segment ends before the box, though the line would hit it.
        {{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 4.0f, {false, {}, {}, 0.0f}},
        {{0.0f, 5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 10.0f, {false, {}, {}, 0.0f}},
        {{0.6f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, {false, {}, {}, 0.0f}},
        // Along a face plane: it meets the edge faces only.
        {{0.5f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, {true, {0.5f, 0.5f, 0.0f}, Y, 4.5f}},
        {Zero, Zero, 10.0f, {false, {}, {}, 0.0f}},
    };
    const BoxCollider::Geometry box = Box(Zero);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << " direction " << c.direction);
        CastContact hit;
        ExpectHit(RayBox(c.origin, c.direction, c.maxDistance, box, hit), hit, c.expected);
    }

    // A turned box reports its own face normals.
    BoxCollider::Geometry turned = Box(Vec3D(10.0f, 0.0f, 0.0f), Vec3D(1.0f, 0.5f, 0.5f));
    const float h = std::sqrt(0.5f);
    turned.axes[0] = Vec3D(h, 0.0f, -h);
    turned.axes[2] = Vec3D(h, 0.0f, h);
    CastContact hit;
    ASSERT_TRUE(RayBox(Vec3D(10.0f, 0.0f, -5.0f), Z, 10.0f, turned, hit));
    ExpectNear(hit.normal, -turned.axes[2]);
    ExpectNear(hit.point, Vec3D(10.0f, 0.0f, -h));
}

TEST(CastGeometry, RayCapsuleReportsThePointNearestItsAxis)
{
    struct Case
    {
        WorldCapsule capsule;
        Vec3D origin, direction;
        float maxDistance;
        Expected expected;
    };
    const WorldCapsule tall = Capsule(Zero, 0.5f, 4.0f);
    const WorldCapsule standard = Capsule(Zero, 0.5f, 2.0f);
    const Case cases[] = {
        {tall, {-10.0f, 0.5f, 0.0f}, X, 20.0f, {true, {0.0f, 0.5f, 0.0f}, Zero, 10.0f}},
        {tall, {-10.0f, 0.5f, 0.3f}, X, 20.0f, {true, {0.0f, 0.5f, 0.3f}, Z, 10.0f}},
        {tall, {-10.0f, 0.5f, 0.6f}, X, 20.0f, {false, {}, {}, 0.0f}},
        // Above the tip.
        {tall, {-10.0f, 2.1f, 0.0f}, X, 20.0f, {false, {}, {}, 0.0f}},
        // The axis point nearest the ray's middle lies behind the origin: the origin is reported.
        {standard, {0.2f, 0.0f, 0.0f}, X, 10.0f, {true, {0.2f, 0.0f, 0.0f}, X, 0.0f}},
        // Shorter than the gap.
        {standard, {-10.0f, 0.0f, 0.0f}, X, 5.0f, {false, {}, {}, 0.0f}},
        // Down the axis: the axis point nearest the ray's middle, the centre, not the tip.
        {standard, {0.0f, 10.0f, 0.0f}, -Y, 20.0f, {true, Zero, Zero, 10.0f}},
        // Sphere-like: the centre.
        {Capsule(Zero, 0.5f, 0.5f), {-10.0f, 0.2f, 0.0f}, X, 20.0f, {true, {0.0f, 0.2f, 0.0f}, Y, 10.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << " direction " << c.direction);
        CastContact hit;
        ExpectHit(RayCapsule(c.origin, c.direction, c.maxDistance, c.capsule, hit), hit, c.expected);
    }
}

// [SECTION] Sphere casts

TEST(CastGeometry, SweepSphereMeetsWhereThePathPassesWithinBothRadii)
{
    struct Case
    {
        Vec3D origin;
        float radius;
        Vec3D direction;
        float distance;
        Expected expected;
    };
    const Case cases[] = {
        // Passing 0.8 beside a unit sphere with a cast radius of 0.5: the normal faces the path.
        {{-5.0f, 0.8f, 0.0f}, 0.5f, X, 10.0f, {true, {0.0f, 0.4f, 0.0f}, Y, 5.016f}},
        {{-5.0f, 1.6f, 0.0f}, 0.5f, X, 10.0f, {false, {}, {}, 0.0f}},
        // Stopping short.
        {{-5.0f, 0.0f, 0.0f}, 0.5f, X, 3.0f, {false, {}, {}, 0.0f}},
        {{-5.0f, 0.0f, 0.0f}, 0.5f, X, 3.6f, {true, {-0.7f, 0.0f, 0.0f}, -X, 4.3f}},
        // No direction and no distance: an overlap test at the origin.
        {{0.8f, 0.0f, 0.0f}, 0.5f, Zero, 0.0f, {true, {0.4f, 0.0f, 0.0f}, X, 0.4f}},
        {{1.6f, 0.0f, 0.0f}, 0.5f, Zero, 0.0f, {false, {}, {}, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << " distance " << c.distance);
        CastContact hit;
        ExpectHit(SweepSphere(c.origin, c.radius, c.direction, c.distance, Zero, 1.0f, hit), hit, c.expected);
    }
}

TEST(CastGeometry, SweepBoxFindsAnEndOrAnEdgeThenTheNearestBoxPoint)
{
    struct Case
    {
        Vec3D origin;
        float radius;
        Vec3D direction;
        float distance;
        Expected expected;
    };
    const Case cases[] = {
        // At rest beside the box, within the cast radius of a face.
        {{-0.9f, 0.0f, 0.0f}, 0.5f, Zero, 0.0f, {true, {-0.5f, 0.0f, 0.0f}, -X, 0.4f}},
        // Within the grown box, but the corner is farther than the radius.
        {{-0.9f, 0.9f, 0.0f}, 0.5f, Zero, 0.0f, {false, {}, {}, 0.0f}},
        {{-1.1f, 0.0f, 0.0f}, 0.5f, Zero, 0.0f, {false, {}, {}, 0.0f}},
        // Skimming over the top: an edge proposes the point of the path above it.
        {{-5.0f, 0.7f, 0.0f}, 0.25f, X, 10.0f, {true, {0.5f, 0.5f, 0.0f}, Y, 5.504f}},
        {{-5.0f, 0.8f, 0.0f}, 0.25f, X, 10.0f, {false, {}, {}, 0.0f}},
        // Ending on the box.
        {{0.0f, 5.0f, 0.0f}, 0.25f, -Y, 4.4f, {true, {0.0f, 0.5f, 0.0f}, Y, 4.5f}},
        {{0.0f, 5.0f, 0.0f}, 0.25f, -Y, 4.0f, {false, {}, {}, 0.0f}},
    };
    const BoxCollider::Geometry box = Box(Zero);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << " distance " << c.distance);
        CastContact hit;
        ExpectHit(SweepBox(c.origin, c.radius, c.direction, c.distance, box, hit), hit, c.expected);
    }
}

TEST(CastGeometry, SweepCapsuleFindsTheCrossingOfItsAxis)
{
    const WorldCapsule tall = Capsule(Zero, 0.5f, 10.0f);
    struct Case
    {
        Vec3D origin;
        float radius;
        Vec3D direction;
        float distance;
        Expected expected;
    };
    const Case cases[] = {
        // Straight through the middle of a long axis, far from both ends.
        {{-5.0f, 0.0f, 0.0f}, 0.25f, X, 10.0f, {true, Zero, Zero, 5.0f}},
        {{-5.0f, 1.0f, 0.002f}, 0.25f, X, 10.0f, {true, {0.0f, 1.0f, 0.001f}, Z, 5.0f}},
        // Beside the axis: the normal points from the capsule toward the path.
        {{-5.0f, 0.0f, 0.6f}, 0.25f, X, 10.0f, {true, {0.0f, 0.0f, 0.3f}, Z, 5.009f}},
        {{-5.0f, 0.0f, 0.8f}, 0.25f, X, 10.0f, {false, {}, {}, 0.0f}},
        // Stopping short of the axis.
        {{-5.0f, 0.0f, 0.0f}, 0.25f, X, 4.0f, {false, {}, {}, 0.0f}},
        // At rest, touching the side.
        {{0.6f, 2.0f, 0.0f}, 0.25f, Zero, 0.0f, {true, {0.3f, 2.0f, 0.0f}, X, 0.3f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << " distance " << c.distance);
        CastContact hit;
        ExpectHit(SweepCapsule(c.origin, c.radius, c.direction, c.distance, tall, hit), hit, c.expected);
    }
}

TEST(CastGeometry, DegenerateShapesAndCastsStayFinite)
{
    const Vec3D origins[] = {Zero, {0.3f, 0.0f, 0.0f}, {-5.0f, 0.0f, 0.0f}};
    const Vec3D directions[] = {Zero, X, {0.0f, -2.0f, 0.0f}};
    const WorldCapsule capsules[] = {Capsule(Zero, 0.0f, 0.0f), Capsule(Zero, 0.5f, 0.0f),
                                     MakeWorldCapsule(Zero, 0.5f, 2.0f, Vec3D(1.0f, 1.0f, 1.0f), Zero)};
    const BoxCollider::Geometry boxes[] = {Box(Zero, Zero), Box(Zero, Vec3D(0.5f, 0.0f, 0.5f))};
    for (const Vec3D& origin : origins)
        for (const Vec3D& direction : directions)
            for (float length : {0.0f, 10.0f})
            {
                SCOPED_TRACE(testing::Message() << origin << direction << length);
                CastContact hit;
                if (RaySphere(origin, direction, length, Zero, 0.0f, hit))
                {
                    EXPECT_TRUE(Finite(hit));
                }
                if (SweepSphere(origin, 0.0f, direction, length, Zero, 0.0f, hit))
                {
                    EXPECT_TRUE(Finite(hit));
                }
                for (const WorldCapsule& capsule : capsules)
                {
                    if (RayCapsule(origin, direction, length, capsule, hit))
                    {
                        EXPECT_TRUE(Finite(hit));
                    }
                    if (SweepCapsule(origin, 0.25f, direction, length, capsule, hit))
                    {
                        EXPECT_TRUE(Finite(hit));
                    }
                }
                for (const BoxCollider::Geometry& box : boxes)
                {
                    if (RayBox(origin, direction, length, box, hit))
                    {
                        EXPECT_TRUE(Finite(hit));
                    }
                    if (SweepBox(origin, 0.25f, direction, length, box, hit))
                    {
                        EXPECT_TRUE(Finite(hit));
                    }
                }
            }
}
