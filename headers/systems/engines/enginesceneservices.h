#pragma once

#include "systems/core/serialization/serializersceneservices.h"

// The scene services of the engine's own systems: the Serializer's copies and files,
// archetypes through the asset engine and the 3D bodies' placement. The engine object installs them while it lives.
class EngineSceneServices : public SerializerSceneServices
{
public:
    Archetype* LoadArchetype(const std::string& path) override;
    bool IsArchetypeLoaded(const Archetype& archetype) override;
    void AddArchetypeInstance(Archetype& archetype, GameObject& object) override;
    void RemoveArchetypeInstance(Archetype& archetype, GameObject& object) override;
    // The world setters of a Transform push into the object's body while it is enabled.
    void PlaceRigidbody3D(Rigidbody3D& body, const Vec3D* position, const Vec3D* rotation) override;
    // The child's widget leaves its old parent widget and is listed below the new parent's.
    void ReparentCanvasWidget(GameObject& child, GameObject& parent) override;
    void LoadFont(const std::string& path) override;

    // The one instance the engine object installs.
    static EngineSceneServices& Instance();
};
