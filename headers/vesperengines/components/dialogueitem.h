#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/reflection/typename.h"

#include <string>

class AudioClip;

// One line of a dialogue scene: its text, times, voice clip and scale.
struct DialogueItem
{
    // x: fade-in time, y: fade-out time, in seconds.
    Vec2D fadeTimes{0.0f, 0.0f};
    // Seconds the line stays fully shown.
    float duration = 0.0f;
    // Played when the line starts; an asset, not owned.
    AudioClip* audioClip = nullptr;
    // May hold newline characters.
    std::string text;
    // Seconds from the start of the scene once loaded; in the scene file a delay after the previous line.
    float timestamp = 0.0f;
    // Factors on the x and y world scale of the text renderer's object while the line shows.
    Vec2D scaleMult{0.0f, 0.0f};
};
VESPER_STRUCT_NAME(DialogueItem);
