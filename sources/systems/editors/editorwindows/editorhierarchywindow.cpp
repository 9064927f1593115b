#include "systems/editors/editorwindows/editorhierarchywindow.h"

#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "systems/engines/editorengine.h"
#include "vesperengines/archetype.h"
#include "vesperengines/gameobject.h"

EditorHierarchyWindow::EditorHierarchyWindow() : EditorWindow(Vec2D(300.0f, 500.0f), false) {}

void EditorHierarchyWindow::Render()
{
    // [editor windows] The level trees, selection and drag and drop.
}

const char* EditorHierarchyWindow::GetMouseControlHelp()
{
    // [editor windows] The window's mouse help.
    return "";
}

const char* EditorHierarchyWindow::GetKeyboardControlHelp()
{
    // [editor windows] The window's keyboard help.
    return "";
}

void EditorHierarchyWindow::ReparentGameObject(HierarchyDragPayload* payload, HierarchyDropTarget* target)
{
    (void)payload;
    (void)target;
    // [editor windows] The undoable "Reparent GameObject" task of the payload's objects.
}

void EditorHierarchyWindow::InstantiateArchetype(const std::string& path, HierarchyDropTarget* target)
{
    GameObject* copy = Archetype::Instantiate(path);
    if (copy == nullptr)
        return;
    EditorObjectAccess::SetArchetype(*copy, path);
    HierarchyDragPayload payload;
    payload.sourceObject = copy;
    payload.draggedObjects.push_back(copy);
    ReparentGameObject(&payload, target);
    // Making the copy is not undone, so neither is its selection.
    if (EditorEngine* editor = EditorEngine::GetRunning())
        editor->GetSelection().push_back(copy);
}
