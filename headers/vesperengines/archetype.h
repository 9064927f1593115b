#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/asset.h"

#include <list>
#include <string>

class GameObject;

// The asset form of a prefab: one game object with its components and children, read from an
// archetype file, from which copies are placed into the running level. It keeps the objects made
// from it, so that a new file path of the archetype reaches them.
class Archetype : public Asset
{
public:
    Archetype() = default;
    // Each archetype owns its own prefab: the copy gets a copy of the prefab (none when no tree
    // copy can be made), never the original's object.
    Archetype(const Archetype& other);
    Archetype& operator=(const Archetype& other);
    // Deletes the prefab; the preview texture is the renderer's to free.
    ~Archetype() override;

    // The shared archetype of the file, loaded when needed; null when there is none.
    static Archetype* Load(const std::string& name);
    // A new copy of the archetype's prefab in the running level, woken and started; null (logged) when
    // the archetype cannot be loaded or has no prefab.
    static GameObject* Instantiate(const std::string& name);

    // The preview picture's file: the path without its extension, followed by ".meta".
    static std::string PreviewPath(const std::string& archetypePath);

    GameObject* GetPrefab() const { return data; }
    const std::list<GameObject*>& GetGameObjectList() const { return gameObjectList; }
    unsigned int GetMetaFileId() const { return metaFileId; }
    // Objects linked to the archetype through GameObject::SetArchetype; not owned.
    void AddInstance(GameObject& object);
    void RemoveInstance(GameObject& object);

private:
    friend struct SceneTypeRegistration;

    // Every linked object takes the new path as its archetypePath.
    void AfterFilePathChanged() override;
    // Reads the prefab and wakes it outside any level; false when the file holds no object.
    bool OnLoad() override;
    // Deletes the prefab; the preview and the linked objects stay.
    void OnUnload() override;

    // Wakes prefab outside any level and makes it this archetype's, deleting the one before.
    void AdoptPrefab(GameObject* prefab);
    void DeletePrefab();

    std::list<GameObject*> gameObjectList;
    // Owned.
    GameObject* data = nullptr;
    // OpenGL texture name of the preview; 0 while there is none.
    unsigned int metaFileId = 0;

    VESPER_ALLOCATION_FAMILY(Archetype, "class Archetype");
};
