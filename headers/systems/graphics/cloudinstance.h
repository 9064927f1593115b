#pragma once

#include "systems/core/math/color.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"

#include <cstddef>

// The 52-byte billboard instance of one cloud cluster.
struct CloudInstance
{
    // Attribute 2.
    Vec3D position{0.0f, 0.0f, 0.0f};
    // Attribute 5.
    Vec2D size{0.0f, 0.0f};
    // Degrees (attribute 6).
    float rotation = 0.0f;
    // Below 0.5 hides the quad (attribute 3).
    float onOff = 0.0f;
    // Attribute 4.
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    // Texture-atlas cell (attribute 7).
    Vec2D randomIndex{0.0f, 0.0f};
};

static_assert(sizeof(CloudInstance) == 52);
static_assert(offsetof(CloudInstance, size) == 12);
static_assert(offsetof(CloudInstance, rotation) == 20);
static_assert(offsetof(CloudInstance, onOff) == 24);
static_assert(offsetof(CloudInstance, color) == 28);
static_assert(offsetof(CloudInstance, randomIndex) == 44);
