#pragma once

#include "systems/core/memory/allocationfamily.h"

#include <string>

// A named clip range of one animation, on the clock of the node that plays it.
class AnimationController
{
public:
    AnimationController() = default;
    AnimationController(const std::string& name, double start, double end, bool loop);
    AnimationController(const AnimationController&) = default;
    AnimationController(AnimationController&&) = default;
    AnimationController& operator=(const AnimationController&) = default;
    AnimationController& operator=(AnimationController&&) = default;
    virtual ~AnimationController() = default;

    std::string animationName;
    double startAnimation = 0.0;
    double endAnimation = 0.0;
    // The clip wraps at its ends.
    bool loop = true;

    VESPER_ALLOCATION_FAMILY(AnimationController, "class AnimationController");
};
