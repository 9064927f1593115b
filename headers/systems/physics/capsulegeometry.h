#pragma once

#include "systems/core/math/mtx33.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "vesperengines/components/boxcollider.h"


// A capsule in world space: the points within `radius` of the segment a0-a1.
struct WorldCapsule
{
    Vec3D centre;
    float radius = 0.0f;
    // Tip to tip, at least 2 * radius.
    float height = 0.0f;
    // Length of the axis segment, height - 2 * radius; 0 for a sphere-like capsule.
    float length = 0.0f;
    Vec3D axis;
    Vec3D a0;
    Vec3D a1;
    Vec3D dA;
};

// Below this per component a direction counts as parallel or degenerate.
inline constexpr float CapsuleEpsilon = 0.005f;

// The world capsule of a collider of `radius` and `height` at `centre` (body or Transform position
// plus offset), scaled by the Transform's world scale and aligned with its (scaled) world y axis.
WorldCapsule MakeWorldCapsule(const Vec3D& centre, float radius, float height, const Vec3D& worldScale,
                              const Vec3D& worldAxisY);
// The side lengths (a cube) of the world box around the capsule, centred on its centre. Besides the
// rotated extent of the stored size, the cube is never smaller than the world height, which holds
// the capsule at every rotation.
Vec3D CapsuleBoundingCube(const Mtx44& worldMatrix, float radius, float height, float worldHeight);
// The solid capsule of unit density about its centre, symmetric about local y; `height` is the
// stored, unscaled height.
Mtx33 CapsuleInertiaTensor(float worldRadius, float height);

// Which rules the general (not parallel) case of the segment procedure follows. Where the axis
// lines pass within CapsuleEpsilon of each other the endpoint projections compete with the
// clamped line points, the endpoint pair winning ties.
enum class SegmentPairing
{
    // Two capsules: both line tests must pass; with both parameters outside the segments the one
    // of larger magnitude is clamped and the other projected.
    Capsules,
    // A capsule and a swept sphere: the first line test alone; one parameter clamped after the other.
    Sweep
};

// Nearby points of two segments and the direction that separates them.
struct SegmentClosestPoints
{
    Vec3D onA;
    Vec3D onB;
    // From B toward A, or the reference direction when the segments overlap side by side; zero when the points coincide.
    Vec3D normal;
};

SegmentClosestPoints ClosestPointsOfSegments(const Vec3D& a0, const Vec3D& a1, const Vec3D& b0, const Vec3D& b1,
                                             SegmentPairing pairing);

// What a pair test found; the caller files it as a contact.
struct PairContact
{
    Vec3D normal;
    Vec3D point;
    float penetration = 0.0f;
};

// Capsule `self` against `other`: the normal points from self toward other. False when apart;
// touching is a contact.
bool CapsuleCapsuleContact(const WorldCapsule& self, const WorldCapsule& other, PairContact& contact);
// Sphere against capsule, with the normal pointing from the sphere toward the capsule when
// `sphereReceives`, else from the capsule toward the sphere.
bool SphereCapsuleContact(const Vec3D& sphereCentre, float sphereRadius, const WorldCapsule& capsule,
                          bool sphereReceives, PairContact& contact);
// Box against capsule, with the normal pointing from the box toward the capsule when `boxReceives`,
// else from the capsule toward the box; zero when the chosen axis point lies in the box.
bool BoxCapsuleContact(const BoxCollider::Geometry& box, const WorldCapsule& capsule, bool boxReceives, PairContact& contact);
