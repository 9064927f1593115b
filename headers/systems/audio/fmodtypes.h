#pragma once

// The value types of the sound interface that the engine's math types convert to.

// A 3D position or velocity in the sound interface's coordinates.
struct FMOD_VECTOR
{
    float x, y, z;
};
