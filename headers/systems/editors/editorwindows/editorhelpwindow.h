#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"

// Lists the editor windows with their mouse and keyboard help.
class EditorHelpWindow : public EditorWindow
{
public:
    EditorHelpWindow();

    void Render() override;

    VESPER_ALLOCATION_FAMILY(EditorHelpWindow, "class EditorHelpWindow");
};
