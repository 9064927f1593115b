#include "systems/core/serialization/serializersceneservices.h"

#include "systems/core/serialization/serializer.h"

bool SerializerSceneServices::CopyGameObject(GameObject& prototype, GameObject& copy)
{
    return Serializer::copyGameObject(prototype, copy);
}

void SerializerSceneServices::SaveGameObjectToFile(GameObject& object, const std::string& path)
{
    Serializer::saveGameObjectToFile(&object, path);
}
