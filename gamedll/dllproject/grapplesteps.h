#pragma once

// The swing's and the pull's per-frame steps that depend on their inputs alone, kept apart so
// the tests reach them with chosen values.

#include "systems/core/math/vec3d.h"

// Where the current half swing stands.
struct HalfSwing
{
    // +1 on a forward half swing, -1 on a backward one.
    float swingDir = 1.0f;
    bool swingingInwards = false;
    bool hitBottom = false;
    // Horizontal reference direction of this half swing.
    Vec3D swingFlipVector;
};

// Follows the half swing through one frame at this angle (degrees from straight below the node)
// with rope direction u (player to node): the pass below the node, and past maxAngle on the way
// out the reversal, which starts the next half swing inwards. True when it reversed.
bool TrackHalfSwing(HalfSwing& swing, const Vec3D& u, float angle, float maxAngle);

// The frame's drive along the swing arc before the frame time: the tangent blended toward the
// direction of travel on fast forward swings, scaled by the eased profile over the swing angle.
Vec3D SwingDrive(const Vec3D& tangent, const Vec3D& travel, float angle, float maxAngle, bool inwards,
                 float swingDir, float speed);

// The player's position after easing the rope toward its ideal length: a share of the error is
// corrected each frame, tooShort's when the rope is shorter than ideal, else tooLong's.
Vec3D CorrectRopeLength(const Vec3D& player, const Vec3D& node, float idealLength, float tooShort, float tooLong);

// The velocity on a rope of ropeLength with u the unit direction to the node: longer than
// idealLength, its part away from the node is taken out, as a rope does not stretch. The length
// is eased back by moving the player, which leaves her velocity alone: without this she could
// hang still, moving away from the node as fast as the rope is drawn back.
Vec3D HeldByRope(const Vec3D& velocity, const Vec3D& u, float ropeLength, float idealLength);

// The point the pull flies the player to: below the node and back along the flight.
Vec3D PullAimPoint(const Vec3D& node, const Vec3D& horizontalVelocity);

// The pull's force factor, rising from 0.5 to 30 over the first 0.75 s of the pull.
float PullForceRamp(float stateSubTimer);
