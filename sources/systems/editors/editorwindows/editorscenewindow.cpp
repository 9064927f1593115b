#include "systems/editors/editorwindows/editorscenewindow.h"

EditorSceneWindow::EditorSceneWindow() : EditorWindow(Vec2D(600.0f, 600.0f), true) {}

void EditorSceneWindow::Start()
{
    // [editor windows] The four cameras with their names, views and rotations.
}

void EditorSceneWindow::Render()
{
    // [editor windows] The settings bar and the views.
}

void EditorSceneWindow::End()
{
    // [editor windows] The cameras' components go.
}

const char* EditorSceneWindow::GetMouseControlHelp()
{
    // [editor windows] The window's mouse help.
    return "";
}

const char* EditorSceneWindow::GetKeyboardControlHelp()
{
    // [editor windows] The window's keyboard help.
    return "";
}
