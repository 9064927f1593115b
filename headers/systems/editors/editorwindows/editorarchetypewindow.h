#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"

class Archetype;
class GameObject;

// Lists the archetypes and edits the chosen one.
class EditorArchetypeWindow : public EditorWindow
{
public:
    EditorArchetypeWindow();

    void Render() override;
    const char* GetMouseControlHelp() override;

    // Links the drag record's object to the archetype dropped on.
    void SetArchetype(HierarchyDragPayload* payload, Archetype* archetype);

    // The archetype shown and the object of its prefab whose components are edited; not stored.
    Archetype* selectedArchetype = nullptr;
    GameObject* selectedGameObject = nullptr;

    VESPER_ALLOCATION_FAMILY(EditorArchetypeWindow, "class EditorArchetypeWindow");
};
