#include "systems/editors/editorwindows/editorgamewindow.h"

EditorGameWindow::EditorGameWindow() : EditorWindow(Vec2D(800.0f, 500.0f), false) {}

void EditorGameWindow::Render()
{
    // [editor windows] The game frame, the toolbar and the letterboxed picture.
}

void EditorGameWindow::End()
{
    // [editor windows] The level saved at Play goes.
}

const char* EditorGameWindow::GetKeyboardControlHelp()
{
    // [editor windows] The window's keyboard help.
    return "";
}
