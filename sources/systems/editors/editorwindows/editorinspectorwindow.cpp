#include "systems/editors/editorwindows/editorinspectorwindow.h"

EditorInspectorWindow::EditorInspectorWindow() : EditorWindow(Vec2D(300.0f, 800.0f), false) {}

void EditorInspectorWindow::Render()
{
    // [editor windows] The selection header and the component list.
}

const char* EditorInspectorWindow::GetMouseControlHelp()
{
    // [editor windows] The window's mouse help.
    return "";
}
