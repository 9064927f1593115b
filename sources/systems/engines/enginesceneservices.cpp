/*
 * Forwards scene requests to the asset, archetype, canvas and rigid body code, mostly one call per
 * method, through a single shared object from Instance.
 */
#include "systems/engines/enginesceneservices.h"

#include "systems/engines/assetengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/rigidbody3d.h"

Archetype* EngineSceneServices::LoadArchetype(const std::string& path)
{
    return AssetEngine::Load<Archetype>(path);
}

bool EngineSceneServices::IsArchetypeLoaded(const Archetype& archetype)
{
    return archetype.IsLoaded();
}

void EngineSceneServices::AddArchetypeInstance(Archetype& archetype, GameObject& object)
{
    archetype.AddInstance(object);
}

void EngineSceneServices::RemoveArchetypeInstance(Archetype& archetype, GameObject& object)
{
    archetype.RemoveInstance(object);
}

// The new parent is ignored: the canvas system gets the child alone.
void EngineSceneServices::ReparentCanvasWidget(GameObject& child, GameObject&)
{
    CanvasSystem::ReparentWidget(child);
}

void EngineSceneServices::LoadFont(const std::string& path)
{
    CanvasSystem::loadFont(path);
}

EngineSceneServices& EngineSceneServices::Instance()
{
    // Built on the first call and shared by later ones.
    static EngineSceneServices services;
    return services;
}

// A null position or rotation leaves that part as it was, and a disabled body is not moved at all.
void EngineSceneServices::PlaceRigidbody3D(Rigidbody3D& body, const Vec3D* position, const Vec3D* rotation)
{
    if (!body.IsEnabled())
        return;
    if (position != nullptr)
        body.SetPosition(*position);
    if (rotation != nullptr)
        body.SetRotation(*rotation);
}
