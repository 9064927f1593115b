#include "systems/editors/editorwindows/editorfunctionviewerwindow.h"

EditorFunctionViewerWindow::EditorFunctionViewerWindow() : EditorWindow(Vec2D(1000.0f, 800.0f), false) {}

void EditorFunctionViewerWindow::Start()
{
    // [editor windows] The graph's first layout.
}

void EditorFunctionViewerWindow::Update()
{
    // [editor windows] The graph layout.
}

void EditorFunctionViewerWindow::Render()
{
    // [editor windows] The graph.
}

const char* EditorFunctionViewerWindow::GetMouseControlHelp()
{
    // [editor windows] The window's mouse help.
    return "";
}
