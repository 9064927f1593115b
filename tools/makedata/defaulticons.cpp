// The project tree's icons.

#include "helpers.h"
#include "writers.h"

#include <array>
#include <filesystem>
#include <utility>

namespace makedata
{
// The project tree's icons, one colour per kind of entry, so the tree shows them on a fresh clone.
bool WriteDefaultIcons(const fs::path& dataFolder)
{
    const fs::path icons = dataFolder / "Default Images";
    if (!MakeFolder(icons))
        return false;
    using Rgba = std::array<unsigned char, 4>;
    const Rgba edge{235, 235, 240, 255};
    const std::pair<const char*, Rgba> kinds[] = {
        {"DefaultFolder.png", {214, 170, 72, 255}},    {"DefaultFont.png", {90, 90, 100, 255}},
        {"DefaultShader.png", {132, 72, 190, 255}},    {"DefaultAudio.png", {60, 160, 90, 255}},
        {"DefaultLevel.png", {58, 104, 200, 255}},     {"DefaultArchetype.png", {220, 110, 40, 255}},
        {"DefaultOthers.png", {120, 120, 120, 255}},
    };
    bool written = true;
    for (const auto& [name, fill] : kinds)
        written = written && WriteBox(icons / name, 64, 64, fill, edge);
    return written;
}
} // namespace makedata
