#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"

class Component;

// Shows and edits the components of the selected objects.
class EditorInspectorWindow : public EditorWindow
{
public:
    EditorInspectorWindow();

    void Render() override;
    const char* GetMouseControlHelp() override;

    // Moves the dragged component to just after the target in their object's list; not undoable.
    void DropComponentOnComponent(Component* dragged, Component* target);

    VESPER_ALLOCATION_FAMILY(EditorInspectorWindow, "class EditorInspectorWindow");
};
