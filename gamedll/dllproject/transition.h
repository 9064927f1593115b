#pragma once

// What every timed transition of the fades, the menus and the cinematics shares: a frame longer
// than what is left of a transition ends it there, at its end value, and carries nothing over
// into the next one. The frames here last from 1/60 s to half a second.

#include <algorithm>

// What is left on a transition's timer after a frame of dt; never below 0.
inline float CountDown(float left, float dt)
{
    return std::max(left - dt, 0.0f);
}

// How far a transition of length has run after elapsed of it: 0 at its start, 1 at its end and
// beyond; 1 for a transition of no length, which is over at once.
inline float TransitionProgress(float elapsed, float length)
{
    return length > 0.0f ? std::clamp(elapsed / length, 0.0f, 1.0f) : 1.0f;
}

// The share of a transition of length still to run with left on its timer: 1 at its start, 0 at
// its end.
inline float ShareLeft(float left, float length)
{
    return 1.0f - TransitionProgress(length - left, length);
}
