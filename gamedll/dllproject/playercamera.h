#pragma once

// What the player camera's steps share beyond their slots.

// How far the field of view has widened at speed, from 0 to 1: an ease-in-out over the span of
// upperLimit above lowerLimit. A span of 0 widens fully at once above the lower limit.
float FieldOfViewBlend(float speed, float lowerLimit, float upperLimit);
