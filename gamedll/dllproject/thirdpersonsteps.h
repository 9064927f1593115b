#pragma once

// The player controller's per-frame steps that depend on their inputs alone, kept apart so the
// tests reach them with chosen values.

#include "systems/core/math/vec2d.h"
#include "vesperengines/components/thirdpersoncontroller.h"

// One frame of the smoothed axis toward the raw axis value.
float SmoothAxis(float smoothed, float raw);

// The raw axis as the states read it: -1, 0 or 1.
float SnapAxis(float raw);

// One frame of the rumble over unscaled time; true when motors holds speeds to send.
bool StepVibration(VibrationParameters& rumble, float unscaledDelta, Vec2D& motors);

// The first speed trail's life time after a frame at this speed.
float NextTrailLifetime(float lifetime, float speed, float scaledDelta);

// The tunnel ambience's volume at that distance from the nearest live wind zone.
float TunnelVolume(float nearestZoneDistance);

// The take-off of a pending jump; a plain function of Game, not a slot.
void PerformJump(ThirdPersonController* self);
