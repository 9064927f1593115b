#pragma once

#include "systems/core/math/color.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"

#include <cstddef>

// One element of a particle emitter's pool, uploaded unchanged as one 156-byte billboard
// instance; the offsets are those of the instance buffer.
class Particle
{
public:
    // World position of the quad centre (instance attribute 2).
    Vec3D position{0.0f, 0.0f, 0.0f};
    // Current width and height (instance attribute 5).
    Vec2D size{1.0f, 0.0f};
    float startRotation = 0.0f;
    float endRotation = 0.0f;
    // World mode: velocity; local mode: displacement since the spawn.
    Vec3D velocity{0.0f, 0.0f, 0.0f};
    // Current colour (instance attribute 4).
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
    Vec2D startSize{0.0f, 0.0f};
    Vec2D endSize{0.0f, 0.0f};
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Seconds still to live, ease-in included; alive while above 0.
    float remainingTime = 0.0f;
    // Drawn life span, ease-in excluded.
    float lifeTime = 1.0f;
    // 1 alive, 0 retired (instance attribute 3: quads below 0.5 collapse).
    float onOff = 0.0f;
    // Degrees about the view axis (instance attribute 6).
    float rotation = 0.0f;
    float startSpeed = 0.0f;
    float endSpeed = 0.0f;
    // The sort key of sorted drawing.
    float cameraDistance = 0.0f;
    Vec3D direction{0.0f, 0.0f, 0.0f};
    // Spawn position relative to the emitter.
    Vec3D spawnOffset{0.0f, 0.0f, 0.0f};
};

static_assert(sizeof(Particle) == 156);
static_assert(offsetof(Particle, position) == 0);
static_assert(offsetof(Particle, size) == 12);
static_assert(offsetof(Particle, startRotation) == 20);
static_assert(offsetof(Particle, endRotation) == 24);
static_assert(offsetof(Particle, velocity) == 28);
static_assert(offsetof(Particle, color) == 40);
static_assert(offsetof(Particle, startSize) == 56);
static_assert(offsetof(Particle, endSize) == 64);
static_assert(offsetof(Particle, startColor) == 72);
static_assert(offsetof(Particle, endColor) == 88);
static_assert(offsetof(Particle, remainingTime) == 104);
static_assert(offsetof(Particle, lifeTime) == 108);
static_assert(offsetof(Particle, onOff) == 112);
static_assert(offsetof(Particle, rotation) == 116);
static_assert(offsetof(Particle, startSpeed) == 120);
static_assert(offsetof(Particle, endSpeed) == 124);
static_assert(offsetof(Particle, cameraDistance) == 128);
static_assert(offsetof(Particle, direction) == 132);
static_assert(offsetof(Particle, spawnOffset) == 144);
