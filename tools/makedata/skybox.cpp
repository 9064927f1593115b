// The night sky box and its face list.

#include "helpers.h"
#include "writers.h"

#include "systems/graphics/cubemapfacelist.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace makedata
{
// The start-up sky box: a night sky, deep blue overhead with a few stars, lighter towards the
// horizon, dark ground below. Faces are in the face list's order +X, -X, +Y, -Y, +Z, -Z.
//
// The faces are large enough for a star to be a point: the renderer stretches a face's texels
// over a quarter of the view's turn, so on small faces a single white texel became a soft
// white square a tenth of the window across, high in every level's sky.
bool WriteNightSkybox(const fs::path& dataFolder)
{
    constexpr int size = 512;
    // The sky's colour and the stars' places are laid out on a coarse grid of cells, a star at
    // the middle of its cell: the sky as it always was, its stars now points.
    constexpr int cells = 16;
    constexpr int cell = size / cells;
    const char* faceNames[cubemapFaceCount] = {"right.png", "left.png", "top.png", "bottom.png", "front.png", "back.png"};
    const fs::path folder = dataFolder / "skyboxes" / "night";
    if (!MakeFolder(folder))
        return false;
    std::ofstream list(folder / "skyboxRead.file", std::ios::binary);
    for (int face = 0; face < cubemapFaceCount; ++face)
    {
        const bool side = face != 2 && face != 3;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(size * size * 3));
        for (int y = 0; y < size; ++y)
        {
            // Rows run from the top of the face down to the horizon on the side faces, the
            // colour rising smoothly from cell to cell.
            const float row = std::clamp((y + 0.5f) / cell - 0.5f, 0.0f, static_cast<float>(cells - 1));
            const float horizon = side ? row * 4.0f : 0.0f;
            for (int x = 0; x < size; ++x)
            {
                unsigned char* pixel = &pixels[static_cast<std::size_t>((y * size + x) * 3)];
                pixel[0] = static_cast<unsigned char>(face == 3 ? 12.0f : 8.0f + horizon / 2.0f + 0.5f);
                pixel[1] = static_cast<unsigned char>(face == 3 ? 14.0f : 12.0f + horizon / 2.0f + 0.5f);
                pixel[2] = static_cast<unsigned char>(face == 3 ? 18.0f : 40.0f + horizon + 0.5f);
            }
        }
        // A few stars, placed by a fixed hash so every run writes the same faces: a bright texel
        // with a dimmer one on each side.
        for (int cy = 0; cy < cells - 4 && face != 3; ++cy)
            for (int cx = 0; cx < cells; ++cx)
            {
                const std::uint32_t hash = static_cast<std::uint32_t>(cx * 73856093 ^ cy * 19349663 ^ face * 83492791);
                if (hash % 29 != 0)
                    continue;
                const int sx = cx * cell + cell / 2, sy = cy * cell + cell / 2;
                const struct
                {
                    int dx, dy;
                    float light;
                } points[] = {{0, 0, 1.0f}, {1, 0, 0.4f}, {-1, 0, 0.4f}, {0, 1, 0.4f}, {0, -1, 0.4f}};
                for (const auto& point : points)
                {
                    unsigned char* pixel =
                        &pixels[static_cast<std::size_t>(((sy + point.dy) * size + sx + point.dx) * 3)];
                    for (int c = 0; c < 3; ++c)
                        pixel[c] = static_cast<unsigned char>(pixel[c] + (230 - pixel[c]) * point.light);
                }
            }
        const fs::path facePath = folder / faceNames[face];
        if (!SaveImagePNG(facePath.string(), size, size, 3, pixels.data()))
            return false;
        list << "data/skyboxes/night/" << faceNames[face] << "\n";
    }
    return static_cast<bool>(list.flush());
}
} // namespace makedata
