// The third level: three sections one above the other.

#include "helpers.h"
#include "writers.h"

#include "vesperengines/components/cinematicsequencer.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/instancedrenderer.h"
#include "vesperengines/components/instancevolume.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/transform.h"

#include <filesystem>
#include <list>
#include <string>
#include <tuple>
#include <utility>

namespace makedata
{
namespace
{
// An instanced decoration named name: a renderer of model and its scatter of count copies in the
// sphere of radius around centre, copies of scale. Shown or not as active.
void AddInstancedDecoration(Level& level, const std::string& name, const Vec3D& centre, float radius, const char* model,
                            int count, const Vec3D& scale, const Color& colour, bool active)
{
    GameObject* object = AddObject(level.root, name, centre);
    // Named only: the renderer stores its model by its path. They outlive every level written here.
    static std::list<Model> shapes;
    Model& shape = shapes.emplace_back();
    shape.SetAssetPath(model);
    auto* renderer = object->AddComponent<InstancedRenderer>();
    renderer->SetModel(&shape);
    // Stones and leaves stand still: the renderer's sway is for blades of grass, and on shapes this
    // tall it flings their tops across the level.
    renderer->windIntensity = 0.0f;
    GameObject* scatter = AddObject(*object, name + " Scatter", Vec3D(0.0f, 0.0f, 0.0f));
    scatter->GetTransform()->SetLocalScale(Vec3D(radius, radius, radius));
    InstanceVolume volume;
    volume.renderer = renderer;
    volume.snapToGeometry = false;
    volume.count = count;
    volume.minScale = scale * 0.7f;
    volume.maxScale = scale;
    volume.minColor = volume.maxColor = colour;
    volume.maxRotation = Vec3D(0.0f, 360.0f, 0.0f);
    scatter->AddComponent(volume);
    object->SetActive(active);
}

// One of the third level's sections below its parent "LEV3_SEC<number>": a floor and a few
// pillars along the way, at centre, and a wall across its far end, which holds the player on it
// while a white-out that she has run into takes its seconds; what is below it is placed relative
// to it.
GameObject* AddLevel3Section(Level& level, int number, const Vec3D& centre, float halfSize, bool active)
{
    GameObject* section = AddObject(level.root, "LEV3_SEC" + std::to_string(number), centre);
    GameObject* ground = AddFloor(*section, Vec3D(0.0f, 0.0f, 0.0f), halfSize);
    AddBlock(*ground, "FarWall", Vec3D(0.0f, 200.0f, halfSize - 30.0f), Vec3D(2.0f * halfSize, 400.0f, 60.0f));
    for (int k = 0; k < 4; ++k)
    {
        const float side = k % 2 == 0 ? -1.0f : 1.0f;
        AddBlock(*ground, "Pillar " + std::to_string(k + 1),
                 Vec3D(side * (300.0f + 60.0f * number), 150.0f + 50.0f * k, 300.0f + 350.0f * k),
                 Vec3D(120.0f, 300.0f + 100.0f * k, 120.0f));
    }
    section->SetActive(active);
    return section;
}
} // namespace

// The third level: three sections one above the other, the first shown. The player walks into a
// fog pulse, then into the cloud transition up to the second section among the clouds, where the
// cloud peak slows time and, fifteen seconds on, lifts her into the third, whose end goes back to
// the main menu.
bool WriteLevel3(const fs::path& dataFolder)
{
    Level* level = Level::CreateDefault("Level3");
    const Vec3D second(0.0f, 3000.0f, 0.0f);
    const Vec3D third(0.0f, 6000.0f, 0.0f);
    AddLevel3Section(*level, 1, Vec3D(0.0f, 0.0f, 0.0f), 1500.0f, true);
    GameObject* cloudSection = AddLevel3Section(*level, 2, second, 1500.0f, false);
    AddLevel3Section(*level, 3, third, 1500.0f, false);
    AddInstancedDecoration(*level, "L3S1_InstRen_Spikes", Vec3D(-700.0f, 30.0f, 700.0f), 500.0f,
                           "data/primitives/Cube.qx", 40, Vec3D(0.2f, 0.6f, 0.2f), Color(0.5f, 0.45f, 0.4f, 1.0f), true);
    AddInstancedDecoration(*level, "L3S1_InstRen_Leaves", Vec3D(700.0f, 200.0f, 700.0f), 500.0f,
                           "data/primitives/Sphere.qx", 60, Vec3D(0.15f, 0.05f, 0.15f), Color(0.3f, 0.6f, 0.25f, 1.0f),
                           true);
    AddInstancedDecoration(*level, "L3S3_InstRen_Spikes", third + Vec3D(0.0f, 30.0f, 900.0f), 500.0f,
                           "data/primitives/Cube.qx", 40, Vec3D(0.2f, 0.6f, 0.2f), Color(0.5f, 0.45f, 0.4f, 1.0f), false);
    // Facing +z as the player starts, a little above each section's floor at its near end.
    for (const auto& [name, at] : {std::pair{"LEV3_SEC2_SPAWN", second}, std::pair{"LEV3_SEC3_SPAWN", third}})
    {
        GameObject* spawn = AddObject(level->root, name, at + Vec3D(0.0f, 45.0f, -800.0f));
        spawn->GetTransform()->SetLocalRotation(Vec3D(0.0f, 180.0f, 0.0f));
    }
    GameObject* cloud = AddObject(*cloudSection, "L3S2_CLOUDSIM", Vec3D(0.0f, 500.0f, 600.0f));
    CloudSimulatorComponent clouds;
    clouds.VolumeRange = Vec3D(1200.0f, 200.0f, 800.0f);
    clouds.MinimumVolumeRange = Vec3D(200.0f, 60.0f, 200.0f);
    clouds.ScaleRange = Vec4D(80.0f, 160.0f, 60.0f, 120.0f);
    clouds.MinColorRange = Color(0.8f, 0.8f, 0.85f, 0.5f);
    clouds.MaxColorRange = Color(0.9f, 0.9f, 0.95f, 0.7f);
    clouds.MaxClusters = 40;
    clouds.MaxParticlePerCluster = 30;
    cloud->AddComponent(clouds);

    const PlayableParts parts = AddPlayableParts(*level, Vec3D(0.0f, 45.0f, -800.0f), ACLVL_THREE);
    // A checkpoint at each later section's spawn: a fall there brings her back into the section
    // she fell from, not onto the first, which is gone by then.
    GameObject* checkpoints = AddObject(level->root, "Course", Vec3D(0.0f, 0.0f, 0.0f));
    AddCheckpoint(*checkpoints, "Checkpoint1", second + Vec3D(0.0f, 10.0f, -800.0f));
    AddCheckpoint(*checkpoints, "Checkpoint2", third + Vec3D(0.0f, 10.0f, -800.0f));
    // Under each section, wider than its floor.
    AddPit(level->root, "Pit", Vec3D(0.0f, pitDepth, 0.0f), Vec3D(16000.0f, 100.0f, 16000.0f));
    AddPit(level->root, "CloudPit", second + Vec3D(0.0f, pitDepth, 0.0f), Vec3D(6000.0f, 100.0f, 6000.0f));
    AddPit(level->root, "SummitPit", third + Vec3D(0.0f, pitDepth, 0.0f), Vec3D(6000.0f, 100.0f, 6000.0f));

    // The cinematics listen to their children: the three triggers on the way and the object the
    // cloud peak announces the second transition on. The first white-out leaves the player's
    // controls off, so the cloud peak's trigger holds the spawn it puts her at.
    GameObject* cinematics = AddObject(level->root, "Level3Cinematics", Vec3D(0.0f, 0.0f, 0.0f));
    cinematics->AddComponent<Level3Cinematics>();
    const Vec3D gate(1200.0f, 200.0f, 200.0f);
    for (const auto& [name, text, at] :
         {std::tuple{"FogTrigger", "Fog", Vec3D(0.0f, 100.0f, 200.0f)},
          std::tuple{"CloudTransitionTrigger", "LEV3_CLOUDT1", Vec3D(0.0f, 100.0f, 1300.0f)},
          std::tuple{"CloudPeakTrigger", "LEV3_CLOUDPEAK", second + Vec3D(0.0f, 100.0f, -800.0f)}})
        AddLevelTrigger(*cinematics, name, text, at, gate);
    AddObject(*cinematics, "CT2_TRIGGER", second + Vec3D(0.0f, 100.0f, 800.0f));
    AddGuideSwarm(*level);

    AddLevelTrigger(*parts.script, "EndTrigger", std::string("CL") + mainMenuLevel, third + Vec3D(0.0f, 100.0f, 1300.0f),
                    Vec3D(600.0f, 200.0f, 200.0f));
    // At dusk under a grey-blue sky, where the clouds stand out pale.
    AddPauseMenuAndDusk(*level, *parts.canvas, Color(0.09f, 0.10f, 0.15f, 1.0f));
    return SaveMadeLevel(level, dataFolder, level3Level);
}
} // namespace makedata
