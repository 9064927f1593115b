// The dialogue zone's ratios.

#include "dialoguesteps.h"

#include <algorithm>
#include <cmath>

// NaN input aside, the result lies in [0, 1].
float ClampedProgress(float num, float length)
{
    // The quotient is tested as well, since a tiny length can overflow it to infinity.
    if (length == 0.0f || !std::isfinite(num / length))
        return num >= 0.0f ? 1.0f : 0.0f;
    return std::clamp(num / length, 0.0f, 1.0f);
}

std::optional<float> LineDissolve(float t, float fadeIn, float duration, float fadeOut)
{
    // With fadeIn 1, duration 3 and fadeOut 2, t 0.25 gives 0.75 and t 5 gives 0.5.
    if (t <= fadeIn)
        return 1.0f - ClampedProgress(t, fadeIn);
    if (t <= fadeIn + duration)
        return 0.0f;
    if (t <= fadeIn + duration + fadeOut)
        return ClampedProgress(t - duration - fadeIn, fadeOut);
    return std::nullopt;
}
