#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/behaviour.h"

// Stretches, turns and places its object's Transform so that a model spanning two units along
// its local y axis, centred on its origin, runs straight between two world points, such as a
// grappling line. It draws nothing itself and does nothing on its own in the frame.
class RopeRenderer : public Behaviour
{
public:
    RopeRenderer() = default;
    RopeRenderer(const RopeRenderer&) = default;
    RopeRenderer(RopeRenderer&&) = default;
    RopeRenderer& operator=(const RopeRenderer&) = default;
    RopeRenderer& operator=(RopeRenderer&&) = default;
    ~RopeRenderer() override = default;

    // Sets the world scale, rotation and position, in that order, for a rope from a to b. The
    // lengths come from the fast inverse square root, so the scale is within 0.2 % of half the
    // length. Coinciding ends, or ends along the world z axis, get the finite values the same
    // formulas give there.
    void UpdateRope(const Vec3D& a, const Vec3D& b);
    void Start() override {}

    // World scale across the rope (x and z).
    float thickness = 10.0f;

    VESPER_ALLOCATION_FAMILY(RopeRenderer, "class RopeRenderer");
};
