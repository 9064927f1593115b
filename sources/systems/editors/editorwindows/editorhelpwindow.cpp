#include "systems/editors/editorwindows/editorhelpwindow.h"

EditorHelpWindow::EditorHelpWindow() : EditorWindow(Vec2D(600.0f, 600.0f), false) {}

void EditorHelpWindow::Render()
{
    // [editor windows] The list of windows and the help texts of the chosen one.
}
