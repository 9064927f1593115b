#include "systems/editors/editorwindows/editorprojectwindow.h"

#include "systems/engines/editorengine.h"
#include "systems/engines/vesperengine.h"

EditorProjectWindow::EditorProjectWindow() : EditorWindow(Vec2D(800.0f, 500.0f), false) {}

void EditorProjectWindow::Start()
{
    if (VesperEngine::engineInstance != nullptr && VesperEngine::engineInstance->editorEngine != nullptr)
        currentFolder = VesperEngine::engineInstance->editorEngine->projectSystem.assetTree.root;
}

void EditorProjectWindow::Render()
{
    // [editor windows] The tree view, the divider and the folder view.
}

const char* EditorProjectWindow::GetMouseControlHelp()
{
    // [editor windows] The window's mouse help.
    return "";
}
