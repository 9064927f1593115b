#include "systems/editors/editorwindows/editorprojectwindow.h"

EditorProjectWindow::EditorProjectWindow() : EditorWindow(Vec2D(800.0f, 500.0f), false) {}

void EditorProjectWindow::Start()
{
    // [editor windows] The shown folder becomes the root of the project tree.
}

void EditorProjectWindow::Render()
{
    // [editor windows] The tree view, the divider and the folder view.
}

const char* EditorProjectWindow::GetMouseControlHelp()
{
    // [editor windows] The window's mouse help.
    return "";
}
