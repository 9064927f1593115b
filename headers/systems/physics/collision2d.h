#pragma once

#include "systems/core/math/vec3d.h"

class Collider2D;

// What a 2D collision handler receives; the plug-in reads it by field position, so it stays a
// plain record without virtual functions.
class Collision2D
{
public:
    // The other object's collider.
    Collider2D* collider = nullptr;
    // Unit contact normal, from the receiving object toward the other collider.
    Vec3D normal{0.0f, 0.0f, 0.0f};
    // Always zero: the 2D pair test finds no contact point.
    Vec3D point{0.0f, 0.0f, 0.0f};
};
