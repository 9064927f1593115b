#include "systems/editors/editorwindows/editorprofilerwindow.h"

EditorProfilerWindow::EditorProfilerWindow() : EditorWindow(Vec2D(800.0f, 500.0f), true) {}

void EditorProfilerWindow::Start()
{
    // [editor windows] The sampling set-up.
}

void EditorProfilerWindow::Update()
{
    // [editor windows] One sample of every history.
}

void EditorProfilerWindow::Render()
{
    // [editor windows] The tab bar and the open tab's view.
}
