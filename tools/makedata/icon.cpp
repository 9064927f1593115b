// The window icon beside the data folder: a quill drawn at 16 and 32 pixels.

#include "helpers.h"
#include "writers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace makedata
{
namespace
{
// The window's icon at size by size pixels, RGBA rows top first: a gold quill with an ember tip
// on a night-blue disc with a lighter rim, in the menus' colours. Each pixel averages 4 x 4
// samples, so the edges stay smooth at 16 pixels.
std::vector<unsigned char> QuillIcon(int size)
{
    struct Sample
    {
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    };
    const auto mix = [](float from, float to, float t) { return from + (to - from) * t; };
    const auto at = [&](float u, float v) -> Sample {
        const float du = u - 0.5f, dv = v - 0.5f;
        const float fromCentre = std::sqrt(du * du + dv * dv);
        if (fromCentre > 0.48f)
            return {};
        // The quill runs from its nib at the lower left to its tip at the upper right.
        const float nibU = 0.24f, nibV = 0.80f, tipU = 0.80f, tipV = 0.18f;
        const float axisU = tipU - nibU, axisV = tipV - nibV;
        const float length = std::sqrt(axisU * axisU + axisV * axisV);
        const float t = ((u - nibU) * axisU + (v - nibV) * axisV) / (length * length);
        // The feather bows a little to one side along its length.
        const float side = ((u - nibU) * axisV - (v - nibV) * axisU) / length - 0.04f * std::sin(3.1415927f * t);
        const float vaneStart = 0.22f;
        if (t >= vaneStart && t <= 1.0f)
        {
            const float shape = std::pow(std::sin(3.1415927f * (t - vaneStart) / (1.0f - vaneStart)), 0.7f);
            // The wider vane on one side, with a split in the narrower one as a worn feather has.
            const float halfWidth = (side > 0.0f ? 0.15f : 0.09f) * shape;
            const bool split = side < 0.0f && std::fabs(t - 0.55f - side) < 0.03f;
            if (std::fabs(side) <= halfWidth && !split)
            {
                const float ember = std::clamp((t - 0.5f) / 0.5f, 0.0f, 1.0f);
                // The shaft shows through the vane as a darker line.
                const float shade = std::fabs(side) <= 0.014f ? 0.72f : 1.0f;
                return {mix(240.0f, 232.0f, ember) * shade, mix(200.0f, 110.0f, ember) * shade,
                        mix(110.0f, 30.0f, ember) * shade, 1.0f};
            }
        }
        if (t >= -0.04f && t <= 1.0f && std::fabs(side) <= 0.022f)
            return t < 0.06f ? Sample{70.0f, 52.0f, 40.0f, 1.0f} : Sample{236.0f, 228.0f, 205.0f, 1.0f};
        if (fromCentre > 0.43f)
            return {52.0f, 70.0f, 120.0f, 1.0f};
        return {24.0f, 30.0f, 48.0f, 1.0f};
    };
    constexpr int samples = 4;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            Sample sum;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                {
                    const Sample s = at((x + (sx + 0.5f) / samples) / size, (y + (sy + 0.5f) / samples) / size);
                    sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
                }
            unsigned char* pixel = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            const float cover = sum.a / (samples * samples);
            const float weight = sum.a > 0.0f ? sum.a : 1.0f;
            pixel[0] = static_cast<unsigned char>(std::lround(sum.r / weight));
            pixel[1] = static_cast<unsigned char>(std::lround(sum.g / weight));
            pixel[2] = static_cast<unsigned char>(std::lround(sum.b / weight));
            pixel[3] = static_cast<unsigned char>(std::lround(cover * 255.0f));
        }
    return pixels;
}
} // namespace

// The window icon "VesperLib/Vesper.ico" beside the data folder, where the game runs: a
// directory of two pictures (16 and 32 pixels), each a 32-bit bitmap with its transparency mask.
bool WriteWindowIcon(const fs::path& dataFolder)
{
    const auto put16 = [](std::string& out, std::uint32_t value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>(value >> 8 & 0xFF);
    };
    const auto put32 = [&](std::string& out, std::uint32_t value) {
        put16(out, value & 0xFFFF);
        put16(out, value >> 16);
    };
    const int sizes[] = {16, 32};
    std::string directory, pictures;
    put16(directory, 0);
    put16(directory, 1);
    put16(directory, static_cast<std::uint32_t>(std::size(sizes)));
    const std::size_t firstPicture = 6 + 16 * std::size(sizes);
    for (const int size : sizes)
    {
        const std::vector<unsigned char> rgba = QuillIcon(size);
        const std::uint32_t maskStride = (static_cast<std::uint32_t>(size) + 31) / 32 * 4;
        const std::uint32_t pixelBytes = static_cast<std::uint32_t>(size * size * 4) + maskStride * size;
        std::string picture;
        put32(picture, 40);
        put32(picture, static_cast<std::uint32_t>(size));
        // The stated height counts the colour rows and the mask's.
        put32(picture, static_cast<std::uint32_t>(2 * size));
        put16(picture, 1);
        put16(picture, 32);
        put32(picture, 0);
        put32(picture, pixelBytes);
        for (int i = 0; i < 4; ++i)
            put32(picture, 0);
        // Rows bottom first, blue, green, red, alpha; then the mask, set where nothing is drawn.
        for (int y = size - 1; y >= 0; --y)
            for (int x = 0; x < size; ++x)
            {
                const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
                picture += {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0]),
                            static_cast<char>(p[3])};
            }
        for (int y = size - 1; y >= 0; --y)
        {
            std::string row(maskStride, '\0');
            for (int x = 0; x < size; ++x)
                if (rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] == 0)
                    row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
            picture += row;
        }
        directory += {static_cast<char>(size), static_cast<char>(size), 0, 0};
        put16(directory, 1);
        put16(directory, 32);
        put32(directory, static_cast<std::uint32_t>(picture.size()));
        put32(directory, static_cast<std::uint32_t>(firstPicture + pictures.size()));
        pictures += picture;
    }
    const fs::path file = (dataFolder / "..").lexically_normal() / VesperEngine::windowIconFile;
    if (!MakeFolder(file.parent_path()))
        return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << directory << pictures;
    return static_cast<bool>(out);
}
} // namespace makedata
