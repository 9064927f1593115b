#include "systems/editors/editorwindows/editorcustomtoolwindow.h"

EditorCustomToolWindow::EditorCustomToolWindow() : EditorWindow(Vec2D(600.0f, 600.0f), false) {}

void EditorCustomToolWindow::Update()
{
    // [editor windows] The pivot constraint of the selection.
}

void EditorCustomToolWindow::Render()
{
    // [editor windows] The placement and constraint panels.
}
