#pragma once

// A rectangle of the window in pixels, from its lower left corner.
struct Viewport
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Viewport&) const = default;
};

// The largest 16:9 area centred in a client area, with bars above and below or left and right;
// a height of 0 or less counts as 1.
Viewport LetterboxViewport(float width, float height);
