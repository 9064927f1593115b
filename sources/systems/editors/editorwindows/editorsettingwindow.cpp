#include "systems/editors/editorwindows/editorsettingwindow.h"

EditorSettingWindow::EditorSettingWindow() : EditorWindow(Vec2D(600.0f, 600.0f), false) {}

void EditorSettingWindow::Render()
{
    // [editor windows] The settings and "Save Setting".
}

const char* EditorSettingWindow::GetKeyboardControlHelp()
{
    // [editor windows] The window's keyboard help.
    return "";
}
