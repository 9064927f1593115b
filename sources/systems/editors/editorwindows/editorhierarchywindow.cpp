#include "systems/editors/editorwindows/editorhierarchywindow.h"

EditorHierarchyWindow::EditorHierarchyWindow() : EditorWindow(Vec2D(300.0f, 500.0f), false) {}

void EditorHierarchyWindow::Render()
{
    // [editor windows] The level trees, selection and drag and drop.
}

const char* EditorHierarchyWindow::GetMouseControlHelp()
{
    // [editor windows] The window's mouse help.
    return "";
}

const char* EditorHierarchyWindow::GetKeyboardControlHelp()
{
    // [editor windows] The window's keyboard help.
    return "";
}
