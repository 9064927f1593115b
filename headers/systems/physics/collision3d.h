#pragma once

#include "systems/core/math/vec3d.h"

class Collider3D;
class Rigidbody3D;
class Transform;

// What a 3D collision handler receives; the plug-in reads it by field position, so it stays a
// plain record without virtual functions.
class Collision3D
{
public:
    // The other object's collider.
    Collider3D* collider = nullptr;
    // Unit contact normal, from the receiving object toward the other collider.
    Vec3D normal{0.0f, 0.0f, 0.0f};
    // World contact point, the same for both receivers.
    Vec3D point{0.0f, 0.0f, 0.0f};
};

// One hit of a ray or sphere cast; the plug-in reads it by field position.
class CastHit
{
public:
    Collider3D* collider = nullptr;
    // From the cast origin to point, by the fast length.
    float distance = 0.0f;
    Vec3D normal{0.0f, 0.0f, 0.0f};
    Vec3D point{0.0f, 0.0f, 0.0f};
    // The hit object's rigid body as stored: null when it has none; it may be disabled or Static.
    Rigidbody3D* rigidbody = nullptr;
    Transform* transform = nullptr;
};
