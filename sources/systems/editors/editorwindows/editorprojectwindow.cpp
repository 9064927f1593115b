#include "systems/editors/editorwindows/editorprojectwindow.h"

#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "vesperengines/gameobject.h"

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

void EditorProjectWindow::DropGameObjectOnProject(HierarchyDragPayload* payload, EditorProjectSystem::AssetInfo* folder)
{
    if (payload == nullptr || payload->sourceObject == nullptr || folder == nullptr)
        return;
    GameObject* object = payload->sourceObject;
    const std::string path = object->SaveAsArchetype(object->GetName(), folder->path);
    // A refused save writes nothing, so the object keeps the link it had.
    if (!path.empty())
        EditorObjectAccess::SetArchetype(*object, path);
}
