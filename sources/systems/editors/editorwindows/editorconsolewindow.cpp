#include "systems/editors/editorwindows/editorconsolewindow.h"

EditorConsoleWindow::EditorConsoleWindow() : EditorWindow(Vec2D(800.0f, 800.0f), true) {}

void EditorConsoleWindow::Render()
{
    // [editor windows] The log list.
}

const char* EditorConsoleWindow::GetMouseControlHelp()
{
    // [editor windows] The window's mouse help.
    return "";
}
