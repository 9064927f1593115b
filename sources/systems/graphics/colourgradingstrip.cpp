/*
 * Builds a neutral strip of square tiles and reorders strips into the texel order of a 3D colour
 * table. Red runs along x within a tile, green down the rows and blue from tile to tile.
 */
#include "systems/graphics/colourgradingstrip.h"

#include <cstddef>

std::vector<unsigned char> NeutralColourGradingStrip()
{
    std::vector<unsigned char> strip(static_cast<std::size_t>(colourGradingStripWidth) * colourGradingStripHeight * 3);
    unsigned char* to = strip.data();
    // With tiles of 32, pixel x = 70, y = 5 is column 6 of tile 2 and gets (48, 40, 16).
    for (int y = 0; y < colourGradingStripHeight; ++y)
        for (int x = 0; x < colourGradingStripWidth; ++x)
        {
            *to++ = static_cast<unsigned char>((x % colourGradingSize) * 8);
            *to++ = static_cast<unsigned char>(y * 8);
            *to++ = static_cast<unsigned char>((x / colourGradingSize) * 8);
        }
    return strip;
}

std::vector<unsigned char> ColourGradingTexels(const unsigned char* rgb, int width, int height)
{
    std::vector<unsigned char> texels;
    if (!rgb || width < colourGradingStripWidth || height < colourGradingStripHeight)
        return texels;
    texels.resize(static_cast<std::size_t>(colourGradingSize) * colourGradingSize * colourGradingSize * 3);
    unsigned char* to = texels.data();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int z = 0; z < colourGradingSize; ++z)
        for (int y = 0; y < colourGradingSize; ++y)
        {
            // Row y of tile z; stepping by the image's own width lets larger images work, their
            // extra pixels ignored.
            const unsigned char* from = rgb + static_cast<std::size_t>(y) * rowBytes +
                                        static_cast<std::size_t>(colourGradingSize * z) * 3;
            for (int x = 0; x < colourGradingSize * 3; ++x)
                *to++ = from[x];
        }
    return texels;
}
