// Writes the game's own small data set through the engine's own writers, so the files follow
// the formats as they grow: run it with the repository's data folder as its argument.

#include "systems/core/math/mathfunctions.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/engineconfig.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/settingsfiles.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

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
    // The camera stands behind the spawn and looks back along +z, tilted down onto it.
    const Vec3D cameraPosition(0.0f, 2.0f, -8.0f);
    const Vec3D spawnPosition(0.0f, 1.0f, 0.0f);
    const Vec3D towardsSpawn = spawnPosition - cameraPosition;
    const float pitch = std::atan2(towardsSpawn.y, towardsSpawn.z) * Math::RAD_TO_DEG;
    Transform* camera = level->GetRootGameObjectList().front()->GetTransform();
    camera->SetLocalPosition(cameraPosition);
    camera->SetLocalRotation(Vec3D(pitch, 180.0f, 0.0f));
    GameObject* ground = AddObject(level->root, "Ground", Vec3D(0.0f, 0.0f, 0.0f));
    for (int stone = 0; stone < 3; ++stone)
        AddObject(*ground, "Stepping Stone " + std::to_string(stone + 1),
                  Vec3D(2.0f * static_cast<float>(stone), 0.5f * static_cast<float>(stone), 4.0f));
    AddObject(level->root, "Avenna Spawn", spawnPosition);
    const bool written =
        Serializer::saveLevelToFile(level, (dataFolder / "levels" / fs::path(startLevel).filename()).string());
    delete level;
    return written;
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
    const bool written = WriteEngineConfig(dataFolder) && WriteStartLevel(dataFolder);
    return written ? 0 : 1;
}
