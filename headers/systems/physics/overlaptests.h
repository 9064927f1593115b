#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"

// How a shape lies against a plane, or against a frustum whose plane normals point inward.
struct FrustumIntersectionType
{
    // The renderer culls on these values.
    enum Type : int
    {
        Outside = 0,
        Inside = 1,
        Intersecting = 2
    };
};

// A plane is (normal, w): p lies on it when normal . p = w. The tests assume a unit normal.

// The point moved along `normal` onto the plane normal . x = distance.
Vec3D ProjectPointOnPlane(const Vec3D& point, const Vec3D& normal, float distance);
// Touching the plane counts as Intersecting.
FrustumIntersectionType::Type PlaneSphere(const Vec4D& plane, const Vec3D& centre, float radius);
// The box classified as the sphere at its centre whose radius is the box's reach toward the plane.
FrustumIntersectionType::Type PlaneAabb(const Vec4D& plane, const Vec3D& min, const Vec3D& max);
// Reads planes[0] to planes[4] only: a far plane, if the array has one, never culls.
FrustumIntersectionType::Type FrustumAabb(const Vec4D* planes, const Vec3D& min, const Vec3D& max);
// Boxes sharing a face, an edge or a corner overlap.
bool AabbAabb(const Vec3D& minA, const Vec3D& maxA, const Vec3D& minB, const Vec3D& maxB);
// Whether a sphere reaches the oriented box at boxCentre with three orthogonal half axes; touching counts.
bool ObbSphere(const Vec3D& boxCentre, const Vec3D& halfAxis0, const Vec3D& halfAxis1, const Vec3D& halfAxis2,
               const Vec3D& sphereCentre, float radius);
