#pragma once

// The dialogue zone's ratios that depend on their inputs alone, kept apart so the tests reach
// them with chosen values.

#include <optional>

// num / length clamped to [0, 1]; a length of 0 counts as done once reached (1 for num at or
// above 0, else 0), so no division by zero reaches a fog or a text.
float ClampedProgress(float num, float length);

// The dissolve of a line t seconds after its start: fading in over fadeIn, shown for duration,
// fading out over fadeOut; nothing once the line is over.
std::optional<float> LineDissolve(float t, float fadeIn, float duration, float fadeOut);
