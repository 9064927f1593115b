#include "systems/editors/editorwindows/editormaterialeditorwindow.h"

EditorMaterialEditorWindow::EditorMaterialEditorWindow() : EditorWindow(Vec2D(600.0f, 600.0f), false) {}

void EditorMaterialEditorWindow::Render()
{
    // [editor windows] The mesh choice and each mesh's material list.
}
