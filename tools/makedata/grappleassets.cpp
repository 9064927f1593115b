// The grapple course's lantern, cage and rope models, the reticle's images and the hook's sounds.

#include "helpers.h"
#include "writers.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

namespace makedata
{
namespace
{
constexpr const char* lanternFolder = "model/Lantern";
constexpr const char* cageFolder = "model/LanternCage";
constexpr const char* ropeFolder = "model/Rope";

// An RGBA image of size x size whose alpha is shape's coverage of each pixel (from -1 to 1 on
// both axes), white where covered.
bool WriteMaskImage(const fs::path& path, int size, const std::function<bool(float, float)>& shape)
{
    // A dark rim round the shape keeps it seen on a bright sky or a glow as on a dark one.
    constexpr float rim = 0.06f;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size * size * 4), 255);
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
        {
            int covered = 0, rimmed = 0;
            // Four samples a pixel smooth the edges.
            for (int s = 0; s < 4; ++s)
            {
                const float dx = (column + 0.25f + 0.5f * (s % 2)) / size * 2.0f - 1.0f;
                const float dy = (row + 0.25f + 0.5f * (s / 2)) / size * 2.0f - 1.0f;
                if (shape(dx, dy))
                    ++covered;
                else if (shape(dx - rim, dy) || shape(dx + rim, dy) || shape(dx, dy - rim) || shape(dx, dy + rim))
                    ++rimmed;
            }
            unsigned char* pixel = &pixels[static_cast<std::size_t>((row * size + column) * 4)];
            const int shown = covered + rimmed;
            const unsigned char light =
                shown == 0 ? 255 : static_cast<unsigned char>((covered * 255 + rimmed * 30) / shown);
            pixel[0] = pixel[1] = pixel[2] = light;
            pixel[3] = static_cast<unsigned char>((covered * 255 + rimmed * 200) / 4);
        }
    return SaveImagePNG(path.string(), size, size, 4, pixels.data());
}
} // namespace

// The lantern's glass (a sphere whose first material is its pale glass and whose second the
// glow the node drives), its open cage of four bars and two rings, the rope's model of two units
// along y, the reticle's ring and side bracket, and the hook's sounds.
bool WriteGrappleAssets(const fs::path& dataFolder)
{
    const fs::path hookSounds = dataFolder / "sounds" / "SFX" / "Grappling Hook";
    for (const fs::path& folder : {dataFolder / lanternFolder, dataFolder / cageFolder, dataFolder / ropeFolder,
                                   dataFolder / "images" / "UI", hookSounds})
        if (!MakeFolder(folder))
            return false;

    Model glass;
    AddSphere(glass.GetRootNode().m_meshes.emplace_back(), 20.0f, 8, 16);
    Model cage;
    Mesh& bars = cage.GetRootNode().m_meshes.emplace_back();
    for (int i = 0; i < 4; ++i)
    {
        const float a = 3.14159265f * 0.5f * i;
        for (int k = -3; k <= 3; ++k)
            AddUnitCube(bars, Vec3D(24.0f * std::cos(a), 6.0f * k, 24.0f * std::sin(a)), 2.0f);
    }
    for (float ringY : {-24.0f, 24.0f})
        for (int i = 0; i < 16; ++i)
        {
            const float a = 3.14159265f * 2.0f * i / 16.0f;
            AddUnitCube(bars, Vec3D(24.0f * std::cos(a), ringY, 24.0f * std::sin(a)), 2.5f);
        }
    Model rope;
    // Two units along y, one across: the rope renderer stretches it between the hand and the node.
    Mesh& strand = rope.GetRootNode().m_meshes.emplace_back();
    for (float y : {-0.5f, 0.5f})
        AddUnitCube(strand, Vec3D(0.0f, y, 0.0f), 0.5f);

    constexpr int wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    bool written = WriteRadialImage(dataFolder / lanternFolder / "LanternGlass.png", 32,
                                    [](float d) {
                                        return std::array<float, 3>{0.85f - 0.2f * d, 0.80f - 0.2f * d,
                                                                    0.6f - 0.2f * d};
                                    }) &&
                   WriteRadialImage(dataFolder / lanternFolder / "LanternGlow.png", 32,
                                    [](float d) {
                                        const float light = 1.0f - 0.6f * std::min(d, 1.0f);
                                        return std::array<float, 3>{light, light * 0.75f, light * 0.35f};
                                    }) &&
                   WriteModel(glass, dataFolder / lanternFolder, "Lantern", "data/model/Lantern/Lantern.qx") &&
                   WriteModel(cage, dataFolder / cageFolder, "LanternCage", "data/model/LanternCage/LanternCage.qx") &&
                   WriteModel(rope, dataFolder / ropeFolder, "Rope", "data/model/Rope/Rope.qx") &&
                   // A ring, and a bracket opening to the right that the right piece shows mirrored.
                   // Drawn at their pixel sizes on the 1920 x 1080 canvas: the ring about 60 across
                   // and its brackets 110, so the reticle reads at 1280 x 720 at its smallest.
                   WriteMaskImage(dataFolder / "images" / "UI" / "ui_reticle.png", 96,
                                  [](float x, float y) {
                                      const float r = std::sqrt(x * x + y * y);
                                      return r > 0.48f && r < 0.66f;
                                  }) &&
                   WriteMaskImage(dataFolder / "images" / "UI" / "ui_reticle_side.png", 64, [](float x, float y) {
                       return (x > -0.9f && x < -0.72f && std::fabs(y) < 0.8f) ||
                              (std::fabs(y) > 0.6f && std::fabs(y) < 0.8f && x > -0.9f && x < -0.2f);
                   });
    // Four reels that rise in pitch as the line winds in, the hook's knock and the rope's whoosh.
    for (int i = 1; i <= 4 && written; ++i)
    {
        const double base = 300.0 + 60.0 * i;
        written = WriteSound(hookSounds / ("sfx_reel_" + std::to_string(i) + ".wav"), 0.35, wav, [=](long, double t) {
            const double clicks = 0.5 + 0.5 * std::sin(2.0 * 3.14159265 * 40.0 * t);
            return static_cast<float>(0.4 * clicks * std::sin(2.0 * 3.14159265 * (base + 400.0 * t) * t) *
                                      std::exp(-3.0 * t));
        });
    }
    Noise noise;
    written = written &&
              WriteSound(hookSounds / "sfx_hook_impact.wav", 0.2, wav,
                         [&](long, double t) {
                             return static_cast<float>((0.6 * std::sin(2.0 * 3.14159265 * 180.0 * t) +
                                                        0.3 * noise.Next()) *
                                                       std::exp(-25.0 * t));
                         }) &&
              WriteSound(hookSounds / "rope_swing1.ogg", 0.6, SF_FORMAT_OGG | SF_FORMAT_VORBIS, [&](long, double t) {
                  return static_cast<float>(0.5 * noise.Next() * std::sin(3.14159265 * t / 0.6));
              });
    return written;
}
} // namespace makedata
