#pragma once

#include "systems/engines/gameengine.h"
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
    // The archetype linked to the object itself, not one of an ancestor's.
    static bool HasOwnArchetype(const GameObject& object) { return object.archetype != nullptr; }
    // Writes the object as the archetype file at path; the written path, or empty.
    static std::string SaveAsArchetype(GameObject& object, const std::string& path) { return object.SaveAsArchetype2(path); }
    // Destroys the object with its subtree, takes it out of its parent and the selection, marks
    // its level changed and frees it.
    static void DestroyAndDelete(GameObject& object);
    // The inspector reorders components by drag and drop.
    static std::list<Component*>& Components(GameObject& object) { return object.components; }

    // The fields the inspector's header edits in place.
    static bool& IsActive(GameObject& object) { return object.isActive; }
    static std::string& Name(GameObject& object) { return object.name; }
    static std::string& Tag(GameObject& object) { return object.tag; }
    static GameObjectType& Type(GameObject& object) { return object.gameObjectType; }
    static unsigned long long& ID(GameObject& object) { return object.id; }
    static Archetype* GetArchetype(const GameObject& object) { return object.GetArchetype(); }
    static void SetArchetypePath(GameObject& object, const std::string& path) { object.archetypePath = path; }
    static void Awake(GameObject& object) { object.OnAwake(); }
    static bool& IsEnabled(Component& c) { return c.isEnabled; }
    // Play takes the edited level out of service without deleting it.
    static void DestroyComponent(Component& c) { c.ComponentOnDestroy(); }
    // The archetype window refreshes a component's values in place.
    static void WakeComponent(Component& c) { c.ComponentOnAwake(); }
    static void StartComponent(Component& c) { c.VirtualOnStart(); }
    // A member change reaching the other components of the object and of its children.
    static void NeighbourVarCallback(GameObject& object, const ClassMemberVarData& member, Component& changed)
    {
        object.performEditorNeighbourVarCallback(member, changed);
    }
};

// Makes a level the game engine's current one while it lives, so the objects woken meanwhile
// belong to it and queue their components for its start.
class CurrentLevelScope
{
public:
    explicit CurrentLevelScope(Level* level)
        : engine(GameEngine::gameEngine), saved(engine != nullptr ? engine->currentLevel : nullptr)
    {
        if (engine != nullptr && level != nullptr)
            engine->currentLevel = level;
    }
    ~CurrentLevelScope()
    {
        if (engine != nullptr)
            engine->currentLevel = saved;
    }
    CurrentLevelScope(const CurrentLevelScope&) = delete;
    CurrentLevelScope& operator=(const CurrentLevelScope&) = delete;

private:
    GameEngine* engine;
    Level* saved;
};
