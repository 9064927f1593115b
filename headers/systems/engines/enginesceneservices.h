#pragma once

#include "vesperengines/sceneservices.h"

// The scene services of the engine's own systems: archetypes through the asset engine. The
// engine object installs them while it lives.
class EngineSceneServices : public SceneServices
{
public:
    Archetype* LoadArchetype(const std::string& path) override;
    bool IsArchetypeLoaded(const Archetype& archetype) override;
    void AddArchetypeInstance(Archetype& archetype, GameObject& object) override;
    void RemoveArchetypeInstance(Archetype& archetype, GameObject& object) override;

    // The one instance the engine object installs.
    static EngineSceneServices& Instance();
};
