// The images a fade shows.

#include "helpers.h"
#include "writers.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace makedata
{
// The images a fade shows: a plain white square, which the loading screen tints black as its
// backdrop, and a card reading "LOADING" in blocky letters; and the checkpoints' plain colours.
bool WriteFadeImages(const fs::path& dataFolder)
{
    const fs::path images = dataFolder / "images";
    if (!MakeFolder(images))
        return false;
    const std::vector<unsigned char> white(16 * 16 * 4, 255);
    if (!SaveImagePNG((images / "default.png").string(), 16, 16, 4, white.data()))
        return false;
    // A checkpoint's stone and glow, plain colours.
    for (const auto& [path, colour] : {std::pair{checkpointStoneImage, std::array<unsigned char, 3>{170, 174, 178}},
                                       std::pair{checkpointGlowImage, std::array<unsigned char, 3>{60, 135, 150}}})
    {
        std::vector<unsigned char> plain(16 * 16 * 4, 255);
        for (std::size_t k = 0; k < plain.size(); k += 4)
            std::copy(colour.begin(), colour.end(), plain.begin() + static_cast<std::ptrdiff_t>(k));
        if (!SaveImagePNG((images / fs::path(path).filename()).string(), 16, 16, 4, plain.data()))
            return false;
    }

    // Five columns by seven rows a letter, the top row first, bit 4 the leftmost column.
    struct Glyph
    {
        char letter;
        std::array<unsigned char, 7> rows;
    };
    const Glyph glyphs[] = {
        {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
        {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
        {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
        {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    };
    constexpr int w = 256, h = 64, cell = 4, advance = 6 * cell;
    const std::string word = "LOADING";
    const int left = (w - (static_cast<int>(word.size()) * advance - cell)) / 2;
    const int top = (h - 7 * cell) / 2;
    std::vector<unsigned char> card(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            unsigned char* pixel = &card[static_cast<std::size_t>((y * w + x) * 4)];
            const bool border = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            bool ink = false;
            const int column = (x - left) / cell, row = (y - top) / cell;
            if (x >= left && y >= top && row < 7 && column / 6 < static_cast<int>(word.size()) && column % 6 < 5)
                for (const Glyph& glyph : glyphs)
                    if (glyph.letter == word[static_cast<std::size_t>(column / 6)])
                        ink = (glyph.rows[static_cast<std::size_t>(row)] >> (4 - column % 6)) & 1;
            const std::array<unsigned char, 4> colour = border || ink ? std::array<unsigned char, 4>{240, 200, 110, 255}
                                                                      : std::array<unsigned char, 4>{24, 30, 48, 230};
            std::copy(colour.begin(), colour.end(), pixel);
        }
    return SaveImagePNG((images / "loading.png").string(), w, h, 4, card.data());
}
} // namespace makedata
