#pragma once

#include "vesperengines/sceneservices.h"

// The Serializer's part of the scene services: deep copies for GameObject::Instantiate and
// Level::Load, archetype files for GameObject::SaveAsArchetype and Archetype::OnLoad, and level
// files for LevelManager. Start-up installs it (or a class derived from
// it that adds the other systems' parts).
class SerializerSceneServices : public SceneServices
{
public:
    bool CopyGameObject(GameObject& prototype, GameObject& copy) override;
    bool SaveGameObjectToFile(GameObject& object, const std::string& path) override;
    GameObject* ReadGameObjectFile(const std::string& path) override;
    Level* ReadLevelFile(const std::string& path) override;
    bool CopyLevel(Level& source, Level& copy) override;
};
