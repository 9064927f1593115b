#pragma once

// The steps of a wind zone's trail paths, shared by its start and its update and tested alone.

#include "vesperengines/components/windzone.h"

namespace windzone
{
// Where a new path starts across the zone, in fractions of its height and width.
struct Offsets
{
    float up = 0.0f;
    float right = 0.0f;
};

// offset kept within the side band the zone's out-of-bounds allowance widens.
float ClampToBand(const Windzone& zone, float offset);

// Draws the colours, life time, size and spawn and kill ratios of path, and the start offsets
// the caller places the trail at.
Offsets NewPath(const Windzone& zone, Windzone::TrailMovement& path);

// Sets path's current offsets to start and draws their targets within the band.
void StartOffsets(const Windzone& zone, Windzone::TrailMovement& path, const Offsets& start);

// How far lengthRatio lies between the path's spawn and kill ratios, from 0 to 1.
float Progress(const Windzone::TrailMovement& path, float lengthRatio);
} // namespace windzone
