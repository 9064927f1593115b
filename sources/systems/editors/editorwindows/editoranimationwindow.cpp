#include "systems/editors/editorwindows/editoranimationwindow.h"

EditorAnimationWindow::EditorAnimationWindow() : EditorWindow(Vec2D(600.0f, 600.0f), false) {}

void EditorAnimationWindow::Start()
{
    // [editor windows] The preview object and its renderer.
}

void EditorAnimationWindow::Render()
{
    // [editor windows] The timeline, the tracks and the playback panel.
}
