/*
 * Forwards scene copy, save and read requests to Serializer and turns its success flags into
 * results a caller can use directly: a read gives back a completely loaded object, which then
 * belongs to the caller, or null.
 */
#include "systems/core/serialization/serializersceneservices.h"

#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

bool SerializerSceneServices::CopyGameObject(GameObject& prototype, GameObject& copy)
{
    return Serializer::copyGameObject(prototype, copy);
}

bool SerializerSceneServices::SaveGameObjectToFile(GameObject& object, const std::string& path)
{
    return Serializer::saveGameObjectToFile(&object, path);
}

GameObject* SerializerSceneServices::ReadGameObjectFile(const std::string& path)
{
    GameObject* object = nullptr;
    if (Serializer::loadGameObjectFile(object, path))
        return object;
    // A file whose object could not be read whole gives no prefab.
    delete object;
    return nullptr;
}

Level* SerializerSceneServices::ReadLevelFile(const std::string& path)
{
    Level* level = nullptr;
    if (Serializer::loadLevelFile(level, path))
        return level;
    // What a failed read left is not a level to run.
    delete level;
    return nullptr;
}

bool SerializerSceneServices::CopyLevel(Level& source, Level& copy)
{
    // The copy goes through a tree in memory. If the source cannot be written to it whole, &&
    // stops before anything is read into copy.
    DataObject tree;
    return Serializer::levelToDataObject(&source, tree) && Serializer::unserializeLevelData(&copy, tree);
}
