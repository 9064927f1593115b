// Kite, the chase level.

#include "helpers.h"
#include "writers.h"

#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/chaseflyerai.h"
#include "vesperengines/components/chaselevel.h"
#include "vesperengines/components/flightpathnode.h"
#include "vesperengines/components/leveleventtrigger.h"

#include <cmath>
#include <filesystem>
#include <string>

namespace makedata
{
namespace
{
// A plain box of the cube primitive, drawn only, at its size.
void AddShape(GameObject& parent, const std::string& name, const Vec3D& centre, const Vec3D& size)
{
    AddModelObject(parent, name, centre, "data/primitives/Cube.qx", size * 0.01f);
}

// The chase's aircraft at position, nose along +z: a fuselage, two wings, a tail and a fin of
// boxes, the flyer that takes it along the course and the source its engine plays on.
GameObject* AddAircraft(GameObject& parent, const Vec3D& position)
{
    GameObject* aircraft = AddObject(parent, "Aircraft", position);
    AddShape(*aircraft, "Fuselage", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(90.0f, 90.0f, 420.0f));
    AddShape(*aircraft, "LeftWing", Vec3D(-240.0f, 0.0f, 40.0f), Vec3D(400.0f, 16.0f, 110.0f));
    AddShape(*aircraft, "RightWing", Vec3D(240.0f, 0.0f, 40.0f), Vec3D(400.0f, 16.0f, 110.0f));
    AddShape(*aircraft, "Tailplane", Vec3D(0.0f, 10.0f, -180.0f), Vec3D(200.0f, 12.0f, 60.0f));
    AddShape(*aircraft, "Fin", Vec3D(0.0f, 60.0f, -180.0f), Vec3D(12.0f, 110.0f, 60.0f));
    AddShape(*aircraft, "Propeller", Vec3D(0.0f, 0.0f, 220.0f), Vec3D(160.0f, 14.0f, 10.0f));
    aircraft->AddComponent<ChaseFlyerAI>();
    // The engine's drone, looping from the fly-in on.
    AudioSource engine;
    engine.loop = true;
    engine.playOnAwake = false;
    engine.spatialBlend = 0.0f;
    engine.channelGroup = effectsGroup;
    aircraft->AddComponent(engine);
    return aircraft;
}
} // namespace

// Kite, the chase: from the start pad a line of platforms over the pit runs along +z, with two
// checkpoints, and an aircraft that appears when the player steps off the pad and flies the
// numbered course above the platforms ahead of her, over the flames, to the end trigger into the
// third level.
bool WriteKiteLevel(const fs::path& dataFolder)
{
    Level* level = Level::CreateDefault("Kite");
    GameObject* ground = AddFloor(level->root, Vec3D(0.0f, 0.0f, 0.0f), 1000.0f);
    const PlayableParts parts = AddPlayableParts(*level, Vec3D(0.0f, 45.0f, 0.0f), ACLVL_TWO);

    // Platforms of 780 along +z from 1100, every 900, with gaps of 120 over the pit; their tops
    // level with the pad. A running jump flies some 500 from its take-off, which at a few frames a
    // second comes about 100 after the press: a press anywhere from about 110 to 560 before an
    // edge clears its gap, well over half a second of her run at every frame rate.
    constexpr int platforms = 8;
    constexpr float platformLength = 780.0f;
    constexpr float firstPlatform = 1100.0f + platformLength / 2.0f;
    constexpr float platformStep = 900.0f;
    for (int k = 0; k < platforms; ++k)
        AddBlock(*ground, "Platform " + std::to_string(k + 1),
                 Vec3D(k % 2 == 0 ? 0.0f : 150.0f, -20.0f, firstPlatform + platformStep * k),
                 Vec3D(600.0f, 40.0f, platformLength));
    GameObject* course = AddObject(level->root, "Course", Vec3D(0.0f, 0.0f, 0.0f));
    AddCheckpoint(*course, "Checkpoint1", Vec3D(0.0f, 10.0f, firstPlatform + platformStep * 2));
    AddCheckpoint(*course, "Checkpoint2", Vec3D(0.0f, 10.0f, firstPlatform + platformStep * 5));
    AddPit(level->root, "Pit", Vec3D(0.0f, pitDepth, 4000.0f), Vec3D(8000.0f, 100.0f, 16000.0f));
    const float lastPlatform = firstPlatform + platformStep * (platforms - 1);
    AddLevelTrigger(*parts.script, "EndTrigger", std::string("CL") + level3Level, Vec3D(150.0f, 100.0f, lastPlatform),
                    Vec3D(300.0f, 200.0f, 300.0f));
    AddBlock(*course, "EndMarker", Vec3D(150.0f, 150.0f, lastPlatform + 250.0f), Vec3D(300.0f, 300.0f, 20.0f));

    // The chase: the aircraft waits hidden above the first platform until the player crosses the
    // pad's far half.
    // The flyer hears only what is announced on its parent, so the chase's object is the trigger
    // itself: a ghost box sized by its collider, so that its children keep their own scale.
    ChaseLevel chase;
    chase.levelCode = 1;
    GameObject* chaseObject = AddObject(level->root, "Chase", Vec3D(0.0f, 100.0f, 500.0f));
    chaseObject->AddComponent(chase);
    auto* flyInBox = chaseObject->AddComponent<BoxCollider>();
    flyInBox->size = Vec3D(2000.0f, 200.0f, 200.0f);
    flyInBox->isGhost = true;
    LevelEventTrigger flyIn;
    flyIn.eventName = "PlayFlyIn";
    chaseObject->AddComponent(flyIn);
    AddAircraft(*chaseObject, Vec3D(0.0f, 250.0f, 700.0f));

    // The course: weaving above the platforms and climbing away past the end, fast at the start,
    // slower over the checkpoints, with events where it passes over the gaps.
    GameObject* path = AddObject(level->root, "FlightPath", Vec3D(0.0f, 0.0f, 0.0f));
    constexpr int nodes = 18;
    for (int k = 0; k < nodes; ++k)
    {
        const float z = 1800.0f + 450.0f * k;
        const float x = 300.0f * std::sin(0.7f * k);
        const float y = 350.0f + (k > 14 ? 250.0f * (k - 14) : 40.0f * std::cos(0.5f * k));
        GameObject* node = AddObject(*path, "Node " + std::to_string(k + 1), Vec3D(x, y, z));
        FlightPathNode data;
        data.nodeID = k + 1;
        data.speedMod = k == 0 ? 1.4f : k == 5 || k == 11 ? 0.8f : k == 8 ? 1.2f : 0.0f;
        if (k % 4 == 3)
            data.dispatchEventName = "FlyerOverGap" + std::to_string(k / 4 + 1);
        node->AddComponent(data);
    }

    // At dusk under a violet sky, the flames ahead the warmest light.
    AddPauseMenuAndDusk(*level, *parts.canvas, Color(0.12f, 0.09f, 0.13f, 1.0f));
    return SaveMadeLevel(level, dataFolder, kiteLevel);
}
} // namespace makedata
