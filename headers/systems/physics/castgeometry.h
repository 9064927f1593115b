#pragma once

#include "systems/core/math/vec3d.h"
#include "vesperengines/components/boxcollider.h"

struct WorldCapsule;

// What a shape reports to a ray or sphere cast; the collider adds itself, its body and its Transform.
struct CastContact
{
    Vec3D point;
    Vec3D normal;
    // From the cast origin to `point`, by the approximate length.
    float distance = 0.0f;
};

// Each test takes the cast direction of any length (a zero one leaves the cast at its origin).
// The sphere and capsule ray tests report the ray's point nearest the centre or axis, not the
// entry point, with a zero normal when the ray meets it.

bool RaySphere(const Vec3D& origin, const Vec3D& direction, float maxDistance, const Vec3D& centre, float radius,
               CastContact& hit);
// The six faces compete; the nearest crossing wins, so a ray from inside reports the face it leaves by.
bool RayBox(const Vec3D& origin, const Vec3D& direction, float maxDistance, const BoxCollider::Geometry& box, CastContact& hit);
bool RayCapsule(const Vec3D& origin, const Vec3D& direction, float maxDistance, const WorldCapsule& capsule,
                CastContact& hit);

// A sphere of `radius` swept from origin along direction for `distance`.
bool SweepSphere(const Vec3D& origin, float radius, const Vec3D& direction, float distance, const Vec3D& centre,
                 float sphereRadius, CastContact& hit);
bool SweepBox(const Vec3D& origin, float radius, const Vec3D& direction, float distance, const BoxCollider::Geometry& box,
              CastContact& hit);
bool SweepCapsule(const Vec3D& origin, float radius, const Vec3D& direction, float distance,
                  const WorldCapsule& capsule, CastContact& hit);
