/*
 * Draws one editor window through Render and supplies its mouse help; keyboard help and Update
 * stay as EditorWindow defines them.
 */
#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"

// The debug log.
class EditorConsoleWindow : public EditorWindow
{
public:
    EditorConsoleWindow();

    void Render() override;
    const char* GetMouseControlHelp() override;

    VESPER_ALLOCATION_FAMILY(EditorConsoleWindow, "class EditorConsoleWindow");
};
