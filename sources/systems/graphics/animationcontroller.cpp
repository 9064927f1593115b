/*
 * Stores an animation's name, start, end and loop flag as given.
 */
#include "systems/graphics/animationcontroller.h"

AnimationController::AnimationController(const std::string& name, double start, double end, bool loop_)
    : animationName(name), startAnimation(start), endAnimation(end), loop(loop_)
{
}
