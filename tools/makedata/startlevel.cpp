// The start level, whose scene the fly-through and the fire test build on.

#include "helpers.h"
#include "writers.h"

#include "systems/audio/audiolistener.h"
#include "systems/core/math/mathfunctions.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/transform.h"

#include <cmath>
#include <filesystem>

namespace makedata
{
namespace
{
constexpr const char* startLevel = "data/levels/Start.vpl";
constexpr const char* ambiencePath = "data/sounds/ambience_wind.wav";

// The title screen over the start level: a canvas with the game's name and a start button.
void AddTitleCanvas(Level& level)
{
    GameObject* canvasObject = AddObject(level.root, "Canvas", Vec3D(0.0f, 0.0f, 0.0f));
    canvasObject->AddComponent<Canvas>();
    AddText(*canvasObject, "Title", Vec3D(0.0f, 300.0f, 0.0f), "Quillmere", 160.0f);
    AddButton(*canvasObject, "Start Button", Vec3D(0.0f, -150.0f, 0.0f), "Start", 72.0f);
}
} // namespace

// The start level at the engine's scale, where a primitive is 100 units across and the camera's
// near plane is 5: the default camera, which carries the listener, a lit floor with a cube on it,
// a path of stepping stones, the spot where the player enters, the looping wind, and the lights.
Level* MakeStartLevel()
{
    Level* level = Level::CreateDefault("Start");
    // The camera stands behind the spawn and looks back along +z, tilted down onto it.
    const Vec3D cameraPosition(0.0f, 200.0f, -800.0f);
    const Vec3D spawnPosition(0.0f, 100.0f, 0.0f);
    const Vec3D towardsSpawn = spawnPosition - cameraPosition;
    const float pitch = std::atan2(towardsSpawn.y, towardsSpawn.z) * Math::RAD_TO_DEG;
    Transform* camera = level->GetRootGameObjectList().front()->GetTransform();
    camera->SetLocalPosition(cameraPosition);
    camera->SetLocalRotation(Vec3D(pitch, 180.0f, 0.0f));
    // A floor of 2000 x 2000 and a cube of edge 100 standing on it beside the spawn.
    GameObject* ground = AddObject(level->root, "Ground", Vec3D(0.0f, 0.0f, 0.0f));
    AddModelObject(*ground, "Floor", Vec3D(0.0f, 0.0f, 0.0f), "data/primitives/Plane.qx", Vec3D(20.0f, 1.0f, 20.0f));
    AddModelObject(level->root, "Cube", Vec3D(250.0f, 50.0f, 150.0f), "data/primitives/Cube.qx", Vec3D(1.0f, 1.0f, 1.0f));
    for (int stone = 0; stone < 3; ++stone)
        AddObject(*ground, "Stepping Stone " + std::to_string(stone + 1),
                  Vec3D(200.0f * static_cast<float>(stone), 50.0f * static_cast<float>(stone), 400.0f));
    AddObject(level->root, "Avenna Spawn", spawnPosition);
    level->GetRootGameObjectList().front()->AddComponent<AudioListener>();
    AddObject(level->root, "Ambience", Vec3D(0.0f, 100.0f, 0.0f))->AddComponent(LoopingSource(ambiencePath, 0.5f));

    // The sun high over the floor, slanting down towards the camera so the cube's shadow falls
    // into view, a dim warm lamp and a little fill. Under the configured tone mapping (exposure 1,
    // gamma 2.5) these keep the lit floor well below white and its shadow about 30 % darker; the
    // default camera's own light would light the floor a second time, so it goes.
    GameObject* cameraObject = camera->GetGameObject();
    cameraObject->RemoveComponent(cameraObject->GetComponent<LightComponent>());
    AddDaylight(*level, Vec3D(-200.0f, 250.0f, 100.0f), 800.0f);

    AddTitleCanvas(*level);
    AddEnvironmentSetters(*level);
    return level;
}

bool WriteStartLevel(const fs::path& dataFolder)
{
    return SaveMadeLevel(MakeStartLevel(), dataFolder, startLevel);
}
} // namespace makedata
