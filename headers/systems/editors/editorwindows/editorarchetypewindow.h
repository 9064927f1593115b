#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"

// Lists the archetypes and edits the chosen one.
class EditorArchetypeWindow : public EditorWindow
{
public:
    EditorArchetypeWindow();

    void Render() override;
    const char* GetMouseControlHelp() override;

    VESPER_ALLOCATION_FAMILY(EditorArchetypeWindow, "class EditorArchetypeWindow");
};
