#pragma once

#include "systems/core/serialization/serializersceneservices.h"

// The scene services of the engine's own systems: the Serializer's copies and files, and
// archetypes through the asset engine. The engine object installs them while it lives.
class EngineSceneServices : public SerializerSceneServices
{
public:
    Archetype* LoadArchetype(const std::string& path) override;
    bool IsArchetypeLoaded(const Archetype& archetype) override;
    void AddArchetypeInstance(Archetype& archetype, GameObject& object) override;
    void RemoveArchetypeInstance(Archetype& archetype, GameObject& object) override;

    // The one instance the engine object installs.
    static EngineSceneServices& Instance();
};
