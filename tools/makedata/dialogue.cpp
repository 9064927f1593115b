// The opening dialogue's scene file.

#include "helpers.h"
#include "writers.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace makedata
{
// Three lines of welcome with a comment, a line break and one voiced line.
bool WriteIntroDialogue(const fs::path& dataFolder)
{
    const std::string scene =
        "# The welcome at the start: text, voice clip, fade-in, fade-out, hold, delay, scale.\n"
        "\"Welcome to Quillmere.\" \"sounds/chime.wav\" 0.5 0.5 3 0.5 1.2,1.2\n"
        "\"The lanterns remember\\nthe way you came.\" \"\" 0.5 0.5 3 0.5 1,1\n"
        "\"Follow the light.\" \"\" 0.5 0.5 3.5 1 1,1\n";
    const fs::path folder = dataFolder / "dialogue";
    if (!MakeFolder(folder))
        return false;
    std::ofstream file(folder / "intro.txt", std::ios::binary | std::ios::trunc);
    file << scene;
    return static_cast<bool>(file);
}
} // namespace makedata
