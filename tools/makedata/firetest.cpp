// The fire test level.

#include "helpers.h"
#include "writers.h"

#include "systems/core/files/filehelpers.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/buttontest.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/testbehaviour.h"

#include <filesystem>
#include <string>

namespace makedata
{
namespace
{
constexpr const char* firetestLevel = "data/levels/Firetest.vpl";

// The child of parent named name, or null.
GameObject* ChildNamed(GameObject& parent, const std::string& name)
{
    for (GameObject* child : parent.GetChildrens())
        if (child->GetName() == name)
            return child;
    return nullptr;
}
} // namespace

// A level for trying the engine out, on the start level's scene: three fires of particles, a
// pusher whose trigger shoves what stands in it along its parent's forward direction, the debug
// keys to the other levels, and the title's button printing what reaches it and playing a
// Studio event.
bool WriteFiretestLevel(const fs::path& dataFolder)
{
    Level* level = MakeStartLevel();
    level->root.SetName(FileNameOnly(firetestLevel));
    // Named only: the emitters store their sprite by its path; a soft round glow.
    static Texture glow;
    glow.SetFilePath("data/model/Butterfly/ButterflyGlow.png");
    for (int k = 0; k < 3; ++k)
    {
        GameObject* fire = AddObject(level->root, "Fire " + std::to_string(k + 1),
                                     Vec3D(-250.0f + 250.0f * static_cast<float>(k), 60.0f, 300.0f));
        ParticleEmitter emitter;
        emitter.ParticleShape = P_SPHERE;
        emitter.SphereShapeRadius = 20.0f;
        emitter.MaxParticle = 60;
        emitter.EmissionRate = 30;
        emitter.LifeTimeRange = Vec2D(0.6f, 1.2f);
        emitter.StartSpeed = Vec2D(40.0f, 80.0f);
        emitter.EndSpeed = Vec2D(10.0f, 20.0f);
        emitter.tex = &glow;
        emitter.StartSize = Vec4D(40.0f, 40.0f, 60.0f, 60.0f);
        emitter.EndSize = Vec4D(10.0f, 10.0f, 20.0f, 20.0f);
        emitter.particleStartColor[0] = Color(0.9f, 0.45f, 0.1f, 1.0f);
        emitter.particleStartColor[1] = Color(0.8f, 0.3f, 0.05f, 1.0f);
        emitter.particleEndColor[0] = Color(0.4f, 0.05f, 0.02f, 0.0f);
        emitter.particleEndColor[1] = Color(0.3f, 0.05f, 0.02f, 0.0f);
        fire->AddComponent(emitter);
    }
    GameObject* pusher = AddObject(level->root, "Pusher", Vec3D(300.0f, 50.0f, 0.0f));
    GameObject* trigger = AddObject(*pusher, "PushZone", Vec3D(0.0f, 0.0f, 0.0f));
    auto* zone = trigger->AddComponent<BoxCollider>();
    zone->size = Vec3D(200.0f, 100.0f, 200.0f);
    zone->isGhost = true;
    trigger->AddComponent<TestBehaviour>();

    GameObject* canvas = ChildNamed(level->root, "Canvas");
    GameObject* button = canvas != nullptr ? ChildNamed(*canvas, "Start Button") : nullptr;
    if (button == nullptr)
    {
        delete level;
        return false;
    }
    button->SetName("TestButton");
    auto* tester = button->AddComponent<ButtonTest>();
    TypeData* text = VesperEngine::RTTISys().LookupType<std::string>();
    auto* widget = button->GetComponent<Button>();
    widget->onClick.push_back(CallOf(tester, "loadLevel", {{text, "Firetest"}}));
    widget->onMouseOver.push_back(CallOf(tester, "mouseover"));
    return SaveMadeLevel(level, dataFolder, firetestLevel);
}
} // namespace makedata
