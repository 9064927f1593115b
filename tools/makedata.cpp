// Writes the game's own small data set through the engine's own writers, so the files follow
// the formats as they grow: run it with the repository's data folder as its argument.

#include "systems/core/serialization/serializer.h"
#include "systems/engines/engineconfig.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/settingsfiles.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/cubemap.h"
#include "systems/graphics/image.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr const char* startLevel = "data/levels/Start.vpl";

bool WriteEngineConfig(const fs::path& dataFolder)
{
    GameEngine game;
    game.defaultLevel = startLevel;
    game.windowSize = Vec2D(1280.0f, 720.0f);
    game.runInFullScreen = false;
    EngineConfig config(&game);
    return SaveEngineConfig(config, (dataFolder / fs::path(engineConfigFile).filename()).string());
}

// An object with a transform at position, below parent.
GameObject* AddObject(GameObject& parent, const std::string& name, const Vec3D& position)
{
    auto* object = new GameObject();
    object->SetName(name);
    object->AddComponent<Transform>()->SetLocalPosition(position);
    parent.AddChildren(object);
    return object;
}

// The start level: the default camera and empty object, ground with a path of stepping stones,
// and the spot where the player enters.
bool WriteStartLevel(const fs::path& dataFolder)
{
    Level* level = Level::CreateDefault("Start");
    level->GetRootGameObjectList().front()->GetTransform()->SetLocalPosition(Vec3D(0.0f, 2.0f, -8.0f));
    GameObject* ground = AddObject(level->root, "Ground", Vec3D(0.0f, 0.0f, 0.0f));
    for (int stone = 0; stone < 3; ++stone)
        AddObject(*ground, "Stepping Stone " + std::to_string(stone + 1),
                  Vec3D(2.0f * static_cast<float>(stone), 0.5f * static_cast<float>(stone), 4.0f));
    AddObject(level->root, "Avenna Spawn", Vec3D(0.0f, 1.0f, 0.0f));
    const bool written =
        Serializer::saveLevelToFile(level, (dataFolder / "levels" / fs::path(startLevel).filename()).string());
    delete level;
    return written;
}

// The default colour-grading table: the neutral strip, which leaves every colour as it is.
bool WriteDefaultColourGrading(const fs::path& dataFolder)
{
    const std::vector<unsigned char> strip = NeutralColourGradingStrip();
    return SaveImagePNG((dataFolder / "lut_default").string(), colourGradingStripWidth, colourGradingStripHeight, 3,
                        strip.data());
}

// The start-up sky box: a night sky, deep blue overhead with a few stars, lighter towards the
// horizon, dark ground below. Faces are in the face list's order +X, -X, +Y, -Y, +Z, -Z.
bool WriteNightSkybox(const fs::path& dataFolder)
{
    constexpr int size = 16;
    const char* faceNames[cubemapFaceCount] = {"right.png", "left.png", "top.png", "bottom.png", "front.png", "back.png"};
    const fs::path folder = dataFolder / "skyboxes" / "night";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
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
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: makedata <data folder>\n");
        return 2;
    }
    const fs::path dataFolder = argv[1];
    std::error_code error;
    fs::create_directories(dataFolder / "levels", error);
    if (error)
    {
        std::fprintf(stderr, "makedata: cannot create %s: %s\n", (dataFolder / "levels").c_str(),
                     error.message().c_str());
        return 1;
    }

    VesperEngine engine;
    engine.rttiSys().Initialize();
    const bool written = WriteEngineConfig(dataFolder) && WriteStartLevel(dataFolder) &&
                         WriteDefaultColourGrading(dataFolder) && WriteNightSkybox(dataFolder);
    return written ? 0 : 1;
}
