#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/behaviour.h"

// Fades a full-screen sprite in or out; when a fade armed by the plug-in ends, it loads a level
// or quits. The timer, the action and the level name live in the plug-in.
class Fade : public Behaviour
{
public:
    Fade() = default;
    Fade(const Fade&) = default;
    Fade(Fade&&) = default;
    Fade& operator=(const Fade&) = default;
    Fade& operator=(Fade&&) = default;
    ~Fade() override = default;

    // Runs a fade as soon as the component starts.
    bool onAwake = false;
    // The sprite goes from opaque to clear (the scene fades in); otherwise from clear to opaque.
    bool fadeIn = false;
    // Seconds.
    float fadeTime = 0.5f;

    VESPER_ALLOCATION_FAMILY(Fade, "class Fade");
};
