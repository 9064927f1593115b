/*
 * Gives the base window its defaults: lifecycle hooks that do nothing and help texts that are
 * empty but not null, so a plain instance can serve as a split's placeholder.
 */
#include "systems/editors/editorsystems/editorwindow.h"

EditorWindow::EditorWindow(Vec2D size, bool hasMenuBar)
    : name("Empty"), size(size), hasMenuBar(hasMenuBar), minSize(300.0f, 300.0f)
{
}

EditorWindow::EditorWindow() : size(400.0f, 500.0f), minSize(300.0f, 300.0f) {}

void EditorWindow::Start() {}

void EditorWindow::Update() {}

void EditorWindow::Render() {}

void EditorWindow::LateUpdate() {}

void EditorWindow::End() {}

const char* EditorWindow::GetMouseControlHelp()
{
    return "";
}

const char* EditorWindow::GetKeyboardControlHelp()
{
    return "";
}
