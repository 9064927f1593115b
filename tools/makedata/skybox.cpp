// The night sky box and its face list.

#include "helpers.h"
#include "writers.h"

#include "systems/graphics/cubemapfacelist.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace makedata
{
// The start-up sky box: a night sky, deep blue overhead with a few stars, lighter towards the
// horizon, dark ground below. Faces are in the face list's order +X, -X, +Y, -Y, +Z, -Z.
bool WriteNightSkybox(const fs::path& dataFolder)
{
    constexpr int size = 16;
    const char* faceNames[cubemapFaceCount] = {"right.png", "left.png", "top.png", "bottom.png", "front.png", "back.png"};
    const fs::path folder = dataFolder / "skyboxes" / "night";
    if (!MakeFolder(folder))
        return false;
    std::ofstream list(folder / "skyboxRead.file", std::ios::binary);
    for (int face = 0; face < cubemapFaceCount; ++face)
    {
        std::vector<unsigned char> pixels(size * size * 3);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                unsigned char* pixel = &pixels[static_cast<std::size_t>((y * size + x) * 3)];
                // Rows run from the top of the face down to the horizon on the side faces.
                const bool side = face != 2 && face != 3;
                const int horizon = side ? y * 4 : 0;
                pixel[0] = static_cast<unsigned char>(face == 3 ? 12 : 8 + horizon / 2);
                pixel[1] = static_cast<unsigned char>(face == 3 ? 14 : 12 + horizon / 2);
                pixel[2] = static_cast<unsigned char>(face == 3 ? 18 : 40 + horizon);
                // A few stars, placed by a fixed hash so every run writes the same faces.
                const std::uint32_t hash = static_cast<std::uint32_t>(x * 73856093 ^ y * 19349663 ^ face * 83492791);
                if (face != 3 && y < size - 4 && hash % 29 == 0)
                    pixel[0] = pixel[1] = pixel[2] = 230;
            }
        const fs::path facePath = folder / faceNames[face];
        if (!SaveImagePNG(facePath.string(), size, size, 3, pixels.data()))
            return false;
        list << "data/skyboxes/night/" << faceNames[face] << "\n";
    }
    return static_cast<bool>(list.flush());
}
} // namespace makedata
