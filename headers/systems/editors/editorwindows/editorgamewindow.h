#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"

// Runs the game inside the editor and owns the editor's play state.
class EditorGameWindow : public EditorWindow
{
public:
    EditorGameWindow();

    void Render() override;
    void End() override;
    const char* GetKeyboardControlHelp() override;

    // While set, only this window is drawn (when it is open, visible and its pane's front tab).
    bool isMaximised = false;
    // The game runs; the editor records no undo, refuses its level commands and starts no auto-save.
    bool isPlaying = false;
    // Where the game picture is drawn, in main-window pixels.
    Vec2D imagePosition;
    Vec2D imageSize;

    VESPER_ALLOCATION_FAMILY(EditorGameWindow, "class EditorGameWindow");
};
