#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"

// The tree of the open levels' objects, the selection and its commands.
class EditorHierarchyWindow : public EditorWindow
{
public:
    EditorHierarchyWindow();

    void Render() override;
    const char* GetMouseControlHelp() override;
    const char* GetKeyboardControlHelp() override;

    VESPER_ALLOCATION_FAMILY(EditorHierarchyWindow, "class EditorHierarchyWindow");
};
