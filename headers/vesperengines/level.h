#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/asset.h"
#include "vesperengines/gameobject.h"

#include <list>
#include <string>

class Component;

// The asset of one level's scene: an embedded root object whose children are the level's
// top-level objects. The level as read from its file stays untouched; Load makes the running copy.
class Level : public Asset
{
public:
    Level();
    // The copy takes the Asset part and the root's own values, but none of the objects or
    // components the original owns: two levels never delete the same object.
    Level(const Level& other);
    Level& operator=(const Level& other);
    // Destroys the root with whatever it still owns, without lifecycle hooks.
    ~Level() override;

    const std::string& GetName() const { return root.GetName(); }
    std::list<GameObject*>& GetRootGameObjectList() { return root.childrens; }

    // VirtualOnStart of the queued components, first to last, until the queue is empty; the ones
    // queued meanwhile are started too, and a component destroyed meanwhile has left the queue.
    // A component that refuses its start is logged, taken out of its object and deleted.
    void StartPendingComponents();

    // A new level named name with a root transform, "Main Camera" and "Empty GameObject".
    static Level* CreateDefault(const std::string& name);

    // Re-derives every object's local transform from its world transform under its current parent.
    void ComputeLocalTransformsFromGlobalTransforms();

    // Its children are the level's top-level objects; its parent is itself.
    GameObject root;
    // Woken, not yet started; not owned.
    std::list<Component*> pendingStart;
    // The level has changes its file lacks; not stored, copied with the level.
    bool isModified = false;

private:
    friend class GameEngine;
    friend class LevelManager;
    friend struct SceneTypeRegistration;

    // Makes the running copy of this level through the Serializer, registers it with the game
    // engine, wakes and starts it; logs an error, with nothing registered, when no copy can be made.
    void Load();
    // Destroys the top-level objects, last to first, with their lifecycle hooks.
    void Unload();
    // The root's own values of other, without its lists; the root stays its own parent.
    void CopyRootValues(const GameObject& otherRoot, const Level& other);

    VESPER_ALLOCATION_FAMILY(Level, "class Level");
};
