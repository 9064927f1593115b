// The two levels the editor's windows are tried on.

#include "helpers.h"
#include "writers.h"

#include "systems/core/files/filehelpers.h"
#include "systems/graphics/directionallight.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/spherecollider.h"
#include "vesperengines/transform.h"

#include <filesystem>

namespace makedata
{
constexpr const char* editorTestLevel = "data/levels/EditorTest.vpl";
constexpr const char* editorSecondTestLevel = "data/levels/EditorTest2.vpl";

// What the editor's windows are tried on: the default camera 600 in front of the origin, a lit
// floor, a cube of edge 100 standing at the origin, a branch whose inactive child holds an active
// grandchild, a sun, and linked copies of two archetypes.
bool WriteEditorTestLevel(const fs::path& dataFolder)
{
    Level* level = Level::CreateDefault(FileNameOnly(editorTestLevel));
    level->GetRootGameObjectList().front()->GetTransform()->SetLocalPosition(Vec3D(0.0f, 150.0f, 600.0f));
    AddModelObject(level->root, "Floor", Vec3D(0.0f, 0.0f, 0.0f), "data/primitives/Plane.qx", Vec3D(20.0f, 1.0f, 20.0f));
    AddModelObject(level->root, "Cube", Vec3D(0.0f, 50.0f, 0.0f), "data/primitives/Cube.qx", Vec3D(1.0f, 1.0f, 1.0f));
    GameObject* branch = AddObject(level->root, "Branch", Vec3D(-300.0f, 0.0f, 0.0f));
    AddObject(*branch, "Active Child", Vec3D(0.0f, 0.0f, 100.0f));
    GameObject* inactive = AddObject(*branch, "Inactive Child", Vec3D(0.0f, 0.0f, -100.0f));
    AddObject(*inactive, "Grandchild", Vec3D(0.0f, 0.0f, -100.0f));
    inactive->SetActive(false);
    auto* sun = new DirectionalLight(Vec3D(-0.4f, -0.8f, -0.45f));
    sun->m_intensity = 0.6f;
    AddLight(*AddObject(level->root, "Directional Light", Vec3D(0.0f, 1000.0f, 0.0f)), Directional, sun);
    // Something that moves in play mode without the plug-in: a ball that falls under gravity.
    GameObject* ball =
        AddModelObject(level->root, "Falling Sphere", Vec3D(600.0f, 400.0f, -600.0f), "data/primitives/Sphere.qx",
                       Vec3D(1.0f, 1.0f, 1.0f));
    ball->AddComponent<SphereCollider>()->radius = 50.0f;
    ball->AddComponent<Rigidbody3D>()->bodyType = Rigidbody3D::BodyType3D::Dynamic;
    AddArchetypeCopies(level->root);
    return SaveMadeLevel(level, dataFolder, editorTestLevel);
}

// A second level to open beside the first: its own camera, a pillar and a lamp post.
bool WriteEditorSecondTestLevel(const fs::path& dataFolder)
{
    Level* level = Level::CreateDefault(FileNameOnly(editorSecondTestLevel));
    level->GetRootGameObjectList().front()->GetTransform()->SetLocalPosition(Vec3D(0.0f, 150.0f, 600.0f));
    AddModelObject(level->root, "Pillar", Vec3D(0.0f, 150.0f, 0.0f), "data/primitives/Cube.qx", Vec3D(1.0f, 3.0f, 1.0f));
    GameObject* post = AddObject(level->root, "Lamp Post", Vec3D(300.0f, 0.0f, 0.0f));
    AddObject(*post, "Lamp", Vec3D(0.0f, 250.0f, 0.0f));
    return SaveMadeLevel(level, dataFolder, editorSecondTestLevel);
}
} // namespace makedata
