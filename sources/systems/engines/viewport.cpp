/*
 * Fits the largest 16:9 rectangle into a window and centres it, leaving bars at the sides or above
 * and below.
 */
#include "systems/engines/viewport.h"

Viewport LetterboxViewport(float width, float height)
{
    if (height <= 0.0f)
        height = 1.0f;
    Viewport viewport;
    if (width / 16.0f >= height / 9.0f)
    {
        // A 2560 by 1080 window gives a width of 1920 and x = 320.
        viewport.width = static_cast<int>(height / 9.0f * 16.0f);
        viewport.x = static_cast<int>((width - static_cast<float>(viewport.width)) * 0.5f);
        viewport.height = static_cast<int>(height);
    }
    else
    {
        viewport.height = static_cast<int>(width / 16.0f * 9.0f);
        viewport.y = static_cast<int>((height - static_cast<float>(viewport.height)) * 0.5f);
        viewport.width = static_cast<int>(width);
    }
    return viewport;
}
