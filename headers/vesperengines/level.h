#pragma once

#include "vesperengines/gameobject.h"

#include <list>
#include <string>

class Component;

// The scene of one level: its root object and the components that wait for their start call.
// The asset side (file, loading, unloading, the running copy) joins it with the level manager.
class Level
{
public:
    Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    ~Level();

    const std::string& GetName() const { return root.GetName(); }
    std::list<GameObject*>& GetRootGameObjectList() { return root.childrens; }

    // VirtualOnStart of the queued components, first to last, until the queue is empty; the ones
    // queued meanwhile are started too, and a component destroyed meanwhile has left the queue.
    void StartPendingComponents();

    // Ends and deletes the top-level objects, last to first.
    void Unload();

    // Its children are the level's top-level objects; its parent is itself.
    GameObject root;
    // Woken, not yet started; not owned.
    std::list<Component*> pendingStart;

    VESPER_TYPE_NAME_IN_CLASS(Level, "class Level");
};
