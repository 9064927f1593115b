#include "systems/editors/editorwindows/editorarchetypewindow.h"

EditorArchetypeWindow::EditorArchetypeWindow() : EditorWindow(Vec2D(1200.0f, 800.0f), false) {}

void EditorArchetypeWindow::Render()
{
    // [editor windows] The archetype list and inspector.
}

const char* EditorArchetypeWindow::GetMouseControlHelp()
{
    // [editor windows] The window's mouse help.
    return "";
}
