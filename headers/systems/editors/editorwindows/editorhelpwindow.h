#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"

#include <cstdint>

// Lists the editor windows with their mouse and keyboard help.
class EditorHelpWindow : public EditorWindow
{
public:
    EditorHelpWindow();

    void Render() override;

    // The window of the window list whose help is shown; not saved.
    std::uint64_t selectedIndex = 1;

    VESPER_ALLOCATION_FAMILY(EditorHelpWindow, "class EditorHelpWindow");
};
