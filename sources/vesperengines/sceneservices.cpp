#include "vesperengines/sceneservices.h"

#include "systems/engines/vesperengine.h"
#include "systems/platform/platform.h"

namespace
{
SceneServices defaultServices;
SceneServices* installed = nullptr;
} // namespace

bool SceneServices::CopyGameObject(GameObject&, GameObject&)
{
    return false;
}

bool SceneServices::SaveGameObjectToFile(GameObject&, const std::string&)
{
    return false;
}

GameObject* SceneServices::ReadGameObjectFile(const std::string&)
{
    return nullptr;
}

Level* SceneServices::ReadLevelFile(const std::string&)
{
    return nullptr;
}

bool SceneServices::CopyLevel(Level&, Level&)
{
    return false;
}

Archetype* SceneServices::LoadArchetype(const std::string&)
{
    return nullptr;
}

bool SceneServices::IsArchetypeLoaded(const Archetype&)
{
    return false;
}

void SceneServices::AddArchetypeInstance(Archetype&, GameObject&)
{
}

void SceneServices::RemoveArchetypeInstance(Archetype&, GameObject&)
{
}

void SceneServices::PlaceRigidbody3D(Rigidbody3D&, const Vec3D*, const Vec3D*)
{
}

void SceneServices::ReparentCanvasWidget(GameObject&, GameObject&)
{
}

void SceneServices::LoadFont(const std::string&)
{
}

void SceneServices::ToggleFullScreen(bool fullScreen)
{
    VesperEngine::ToggleFullScreen(fullScreen);
}

void SceneServices::PostQuit()
{
    if (Platform* platform = VesperEngine::GetPlatform())
        platform->PostQuit();
}

SceneServices& SceneServices::Get()
{
    return installed != nullptr ? *installed : defaultServices;
}

void SceneServices::Install(SceneServices* services)
{
    installed = services;
}
