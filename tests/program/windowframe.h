/*
 * Copies the drawn window into memory and measures its pixels, and works out where an axis-aligned
 * box lies on the screen or along a ray. ReadWindow, Frame and ProjectBox all count rows from the
 * bottom, so positions from a ScreenBox can index a Frame once they are kept within its size.
 * ReadWindow needs the window's GL context to be current and the frame not yet swapped, as a swap
 * leaves the back buffer undefined.
 */
#pragma once

// The window's frame read back after the program drew it, for the checks of what a player sees.

#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"
#include "systems/engines/vesperengine.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace programtest
{
struct Frame
{
    int width = 0;
    int height = 0;
    // RGB rows, the bottom row first.
    std::vector<std::uint8_t> rgb;

    // Weights the stored bytes as they are, giving 0 to 1; pure green gives 0.7152. The position
    // is not checked against the size.
    float Luminance(int x, int y) const
    {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
    }
    // Takes a pixel index (y * width + x), not a byte offset. The darkest channel decides, so 255,
    // 255, 240 does not count as white.
    bool ClippedWhite(std::size_t pixel) const
    {
        const std::uint8_t* p = &rgb[pixel * 3];
        return std::min({p[0], p[1], p[2]}) >= 250;
    }
    // Both frames must have the same size, as one offset serves both. A channel may be off by 24
    // and still count as equal; 25 differs.
    bool Differs(const Frame& other, int x, int y) const
    {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        for (int c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>(rgb[at + c]) - static_cast<int>(other.rgb[at + c])) > 24)
                return true;
        return false;
    }
};

// The back buffer of the default framebuffer at the window's size.
inline Frame ReadWindow()
{
    glFinish();
    const Vec2D size = VesperEngine::GetWindowSize();
    Frame frame;
    frame.width = static_cast<int>(size.x);
    frame.height = static_cast<int>(size.y);
    frame.rgb.resize(static_cast<std::size_t>(frame.width) * frame.height * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // The vector has no padding between rows. At the default alignment of 4, a row of 1066 pixels
    // (3198 bytes) would take 3200 and the read would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return frame;
}

// The screen rectangle (in pixels, bottom row 0) that the box low..high covers.
struct ScreenBox
{
    // Starts inside out, so the first corner sets all four edges and an untouched box holds no
    // pixel.
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
    bool Holds(int x, int y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

inline ScreenBox ProjectBox(const Vec3D& low, const Vec3D& high, const Mtx44& viewProjection, int width, int height)
{
    ScreenBox box;
    for (int corner = 0; corner < 8; ++corner)
    {
        // The bits of corner pick low or high for each axis: 5 (binary 101) takes high.x, low.y
        // and high.z. Each corner needs a positive w, that is, a place in front of the camera.
        const Vec4D p = viewProjection * Vec4D(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                               corner & 4 ? high.z : low.z, 1.0f);
        const int x = static_cast<int>((p.x / p.w * 0.5f + 0.5f) * static_cast<float>(width));
        const int y = static_cast<int>((p.y / p.w * 0.5f + 0.5f) * static_cast<float>(height));
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.bottom = std::min(box.bottom, y);
        box.top = std::max(box.top, y);
    }
    return box;
}
// Where the ray from origin along direction enters the box, or nothing.
inline std::optional<float> RayHitsBox(const Vec3D& origin, const Vec3D& direction, const Vec3D& low, const Vec3D& high)
{
    // Starting at 0 makes an origin inside the box return 0 and rules out boxes behind it.
    // Distances are in lengths of direction.
    float enter = 0.0f, leave = 1e30f;
    for (int k = 0; k < 3; ++k)
    {
        // A ray parallel to this pair of faces never crosses them, so only the origin's place
        // between them counts.
        if (std::fabs(direction[k]) < 1e-9f)
        {
            if (origin[k] < low[k] || origin[k] > high[k])
                return std::nullopt;
            continue;
        }
        float a = (low[k] - origin[k]) / direction[k], b = (high[k] - origin[k]) / direction[k];
        if (a > b)
            std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    // The ray must be between all three pairs of faces at once: spans 2..5 and 6..8 give enter 6,
    // leave 5, a miss.
    if (enter > leave)
        return std::nullopt;
    return enter;
}
} // namespace programtest
