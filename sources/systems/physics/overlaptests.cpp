/*
 * Stateless overlap tests for planes, boxes and spheres. The plane tests build on each other: a
 * frustum test asks each plane about the box, and the box is reduced to a sphere whose radius is
 * its reach along that plane's normal. Shapes that only touch count as meeting throughout.
 */
#include "systems/physics/overlaptests.h"

#include <algorithm>
#include <cmath>


namespace
{
Vec3D PlaneNormal(const Vec4D& plane)
{
    return Vec3D(plane.x, plane.y, plane.z);
}
}

Vec3D ProjectPointOnPlane(const Vec3D& point, const Vec3D& normal, float distance)
{
    const float e = vec3DotProduct(normal, point);
    return point - (normal * e - normal * distance);
}

FrustumIntersectionType::Type PlaneSphere(const Vec4D& plane, const Vec3D& centre, float radius)
{
    // The plane holds the points where dot(normal, p) equals w, so the normal must be unit length
    // for off to measure true distance.
    const Vec3D normal = PlaneNormal(plane);
    const float e = vec3DotProduct(normal, centre);
    const Vec3D off = normal * e - normal * plane.w;
    if (radius * radius >= vec3SquareLength(off))
        return FrustumIntersectionType::Intersecting;
    return vec3DotProduct(normal, off) > 0.0f ? FrustumIntersectionType::Inside : FrustumIntersectionType::Outside;
}

FrustumIntersectionType::Type PlaneAabb(const Vec4D& plane, const Vec3D& min, const Vec3D& max)
{
    const Vec3D half = (max - min) * 0.5f;
    const Vec3D centre = min + half;
    const Vec3D normal = PlaneNormal(plane);
    // Sums half size times the normal's magnitude per axis: half (1, 2, 3) with normal (0, -1, 0)
    // reaches 2.
    float reach = 0.0f;
    for (int k = 0; k < 3; ++k)
        reach += std::copysign(half[k], normal[k]) * normal[k];
    return PlaneSphere(plane, centre, reach);
}

FrustumIntersectionType::Type FrustumAabb(const Vec4D* planes, const Vec3D& min, const Vec3D& max)
{
    bool intersecting = false;
    for (int i = 0; i < 5; ++i)
    {
        const FrustumIntersectionType::Type result = PlaneAabb(planes[i], min, max);
        // One plane with the box wholly behind it settles the answer, whatever the others say.
        if (result == FrustumIntersectionType::Outside)
            return FrustumIntersectionType::Outside;
        if (result == FrustumIntersectionType::Intersecting)
            intersecting = true;
    }
    return intersecting ? FrustumIntersectionType::Intersecting : FrustumIntersectionType::Inside;
}

bool AabbAabb(const Vec3D& minA, const Vec3D& maxA, const Vec3D& minB, const Vec3D& maxB)
{
    for (int k = 0; k < 3; ++k)
        if (minB[k] > maxA[k] || minA[k] > maxB[k])
            return false;
    return true;
}

bool ObbSphere(const Vec3D& boxCentre, const Vec3D& halfAxis0, const Vec3D& halfAxis1, const Vec3D& halfAxis2,
               const Vec3D& sphereCentre, float radius)
{
    const Vec3D d = sphereCentre - boxCentre;
    const Vec3D* halfAxes[3] = {&halfAxis0, &halfAxis1, &halfAxis2};
    float extent[3];
    float along[3];
    for (int k = 0; k < 3; ++k)
    {
        extent[k] = vec3Length(*halfAxes[k]);
        Vec3D unit;
        vec3Normalize(unit, *halfAxes[k]);
        along[k] = vec3DotProduct(d, unit);
        if (std::fabs(along[k]) - radius > extent[k])
            return false;
    }
    // Passing all three axis tests is not enough near a corner. With extents 1, radius 1 and along
    // (1.8, 1.8, 0), each axis passes, yet the squared distance is 1.28, so there is no overlap.
    float squareDistance = 0.0f;
    for (int k = 0; k < 3; ++k)
    {
        const float q = std::clamp(along[k], -extent[k], extent[k]) - along[k];
        squareDistance += q * q;
    }
    return !(radius * radius < squareDistance);
}
