#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"

// Shows and edits the components of the selected objects.
class EditorInspectorWindow : public EditorWindow
{
public:
    EditorInspectorWindow();

    void Render() override;
    const char* GetMouseControlHelp() override;

    VESPER_ALLOCATION_FAMILY(EditorInspectorWindow, "class EditorInspectorWindow");
};
