#include "systems/editors/editorwindows/editorarchetypewindow.h"

#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "vesperengines/archetype.h"
#include "vesperengines/gameobject.h"

EditorArchetypeWindow::EditorArchetypeWindow() : EditorWindow(Vec2D(1200.0f, 800.0f), false) {}

void EditorArchetypeWindow::Render()
{
    // [editor windows] The archetype list and inspector.
}

const char* EditorArchetypeWindow::GetMouseControlHelp()
{
    // [editor windows] The window's mouse help.
    return "";
}

void EditorArchetypeWindow::SetArchetype(HierarchyDragPayload* payload, Archetype* archetype)
{
    if (payload == nullptr || payload->sourceObject == nullptr || archetype == nullptr)
        return;
    EditorObjectAccess::SetArchetype(*payload->sourceObject, archetype->GetFilePath());
}
