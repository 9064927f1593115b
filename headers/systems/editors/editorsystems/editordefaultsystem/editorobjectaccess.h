#pragma once

#include "vesperengines/gameobject.h"

#include <list>
#include <string>

// The scene model's lifecycle passes that the editor's commands drive.
struct EditorObjectAccess
{
    static void Destroy(GameObject& object) { object.OnDestroy(); }
    static void Wake(GameObject& object) { object.OnGameObjectAwake(); }
    static void ClearIDs(GameObject& object) { object.ClearIDs(); }
    static void Detach(GameObject& object) { object.DetachFromParent(); }
    // The editor's drops link objects to archetype files.
    static void SetArchetype(GameObject& object, const std::string& path) { object.SetArchetype(path); }
    // Play takes the edited level's objects off their archetypes.
    static Archetype* GetArchetype(const GameObject& object) { return object.GetArchetype(); }
    // The inspector reorders components by drag and drop.
    static std::list<Component*>& Components(GameObject& object) { return object.components; }
};
