#pragma once

#include "systems/core/math/vec3d.h"
#include "vesperengines/components/boxcollider.h"

// The sphere-box computation both orders of the pair share.
struct SphereBoxTouch
{
    bool touching = false;
    Vec3D sphereCentre;
    // The box's point closest to the sphere centre: the contact point.
    Vec3D closest;
    float penetration = 0.0f;
};

// Leaves after the first axis whose separation alone exceeds the radius.
SphereBoxTouch TouchSphereBox(const Vec3D& sphereCentre, float radius, const BoxCollider::Geometry& box);
