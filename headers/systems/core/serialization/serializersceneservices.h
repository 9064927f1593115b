#pragma once

#include "vesperengines/sceneservices.h"

// The Serializer's part of the scene services: deep copies for GameObject::Instantiate and
// archetype files for GameObject::SaveAsArchetype. Start-up installs it (or a class derived from
// it that adds the other systems' parts).
class SerializerSceneServices : public SceneServices
{
public:
    bool CopyGameObject(GameObject& prototype, GameObject& copy) override;
    void SaveGameObjectToFile(GameObject& object, const std::string& path) override;
};
