#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"

#include <list>
#include <string>

class GameObject;

// What a drag started on a hierarchy row carries: the row's object, then the objects that move.
struct HierarchyDragPayload
{
    GameObject* sourceObject = nullptr;
    // The selection when the row's object is selected, else that object alone.
    std::list<GameObject*> draggedObjects;
};

// Where a drop on the hierarchy goes: as the last children of the row's object, or just before it.
struct HierarchyDropTarget
{
    GameObject* targetObject = nullptr;
    bool asChild = false;
};

// The tree of the open levels' objects, the selection and its commands.
class EditorHierarchyWindow : public EditorWindow
{
public:
    EditorHierarchyWindow();

    void Render() override;
    const char* GetMouseControlHelp() override;
    const char* GetKeyboardControlHelp() override;

    // [SECTION] Drops
    // Moves the dragged objects under or before the target row, as one undoable task.
    void ReparentGameObject(HierarchyDragPayload* payload, HierarchyDropTarget* target);
    // A new object of the archetype at path, linked to it, moved to the target row and selected.
    void InstantiateArchetype(const std::string& path, HierarchyDropTarget* target);

    VESPER_ALLOCATION_FAMILY(EditorHierarchyWindow, "class EditorHierarchyWindow");
};
