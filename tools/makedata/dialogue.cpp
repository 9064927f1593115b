// The opening dialogue's scene file.

#include "guideparts.h"
#include "helpers.h"
#include "writers.h"

#include <ft2build.h>
#include FT_FREETYPE_H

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
    return static_cast<bool>(file);
}
} // namespace makedata
