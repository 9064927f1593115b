// The opening dialogue's scene file.

#include "guideparts.h"
#include "helpers.h"
#include "writers.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace makedata
{
// Three lines of welcome, one of them in two rows and one voiced.
const std::vector<SceneLine>& IntroLines()
{
    static const std::vector<SceneLine> lines = {
        {"Welcome to Quillmere.", "sounds/chime.wav", 0.5f, 0.5f, 3.0f, 0.5f, 1.2f},
        {"The lanterns remember\nthe way you came.", "", 0.5f, 0.5f, 3.0f, 0.5f, 1.0f},
        {"Follow the light.", "", 0.5f, 0.5f, 3.5f, 1.0f, 1.0f},
    };
    return lines;
}

float TextWidth(const fs::path& fontFile, const std::string& text, float fontSize)
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return 0.0f;
    FT_Face face = nullptr;
    float widest = 0.0f, width = 0.0f;
    if (FT_New_Face(library, fontFile.string().c_str(), 0, &face) == 0)
    {
        // As the 3D text lays its lines out: glyphs at 512 pixels, each whole-pixel advance scaled
        // and cut to a whole number.
        FT_Set_Pixel_Sizes(face, 0, 512);
        const float scale = fontSize / 512.0f;
        for (char c : text)
        {
            if (c == '\n')
            {
                widest = std::max(widest, width);
                width = 0.0f;
                continue;
            }
            if (FT_Load_Char(face, static_cast<FT_ULong>(static_cast<unsigned char>(c)), FT_LOAD_DEFAULT) == 0)
                width += std::trunc(static_cast<float>(face->glyph->advance.x / 64) * scale);
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return std::max(widest, width);
}

namespace
{
// A soft noise, from 0 to just below 1, as the 3D text's dissolve reads it: a line shows where
// the pattern is not below its dissolve value, so it comes and goes in patches and is wholly gone
// at 1.
bool WriteLineDissolvePattern(const fs::path& path)
{
    constexpr int size = 64, cell = 8;
    const auto lattice = [](int x, int y) {
        unsigned int h = static_cast<unsigned int>(x % (size / cell)) * 374761393u +
                         static_cast<unsigned int>(y % (size / cell)) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
    };
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size * size * 3));
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
        {
            const int cx = column / cell, cy = row / cell;
            const float fx = static_cast<float>(column % cell) / cell, fy = static_cast<float>(row % cell) / cell;
            const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
            const float top = lattice(cx, cy) + (lattice(cx + 1, cy) - lattice(cx, cy)) * sx;
            const float bottom = lattice(cx, cy + 1) + (lattice(cx + 1, cy + 1) - lattice(cx, cy + 1)) * sx;
            const auto value = static_cast<unsigned char>(std::lround((top + (bottom - top) * sy) * 250.0f));
            unsigned char* pixel = &pixels[static_cast<std::size_t>((row * size + column) * 3)];
            pixel[0] = pixel[1] = pixel[2] = value;
        }
    return SaveImagePNG(path.string(), size, size, 3, pixels.data());
}
} // namespace

bool WriteIntroDialogue(const fs::path& dataFolder)
{
    std::ostringstream scene;
    scene << "# The welcome at the start: text, voice clip, fade-in, fade-out, hold, delay, scale.\n";
    for (const SceneLine& line : IntroLines())
    {
        std::string text;
        for (char c : line.text)
            text += c == '\n' ? std::string("\\n") : std::string(1, c);
        scene << '"' << text << "\" \"" << line.voice << "\" " << line.fadeIn << ' ' << line.fadeOut << ' '
              << line.hold << ' ' << line.delay << ' ' << line.scale << ',' << line.scale << '\n';
    }
    const fs::path folder = dataFolder / "dialogue";
    if (!MakeFolder(folder))
        return false;
    std::ofstream file(folder / "intro.txt", std::ios::binary | std::ios::trunc);
    file << scene.str();
    return static_cast<bool>(file) && WriteLineDissolvePattern(folder / "LineDissolve.png");
}
} // namespace makedata
