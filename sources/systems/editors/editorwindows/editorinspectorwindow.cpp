#include "systems/editors/editorwindows/editorinspectorwindow.h"

#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "vesperengines/component.h"

#include <algorithm>
#include <iterator>

EditorInspectorWindow::EditorInspectorWindow() : EditorWindow(Vec2D(300.0f, 800.0f), false) {}

void EditorInspectorWindow::Render()
{
    // [editor windows] The selection header and the component list.
}

const char* EditorInspectorWindow::GetMouseControlHelp()
{
    // [editor windows] The window's mouse help.
    return "";
}

void EditorInspectorWindow::DropComponentOnComponent(Component* dragged, Component* target)
{
    if (dragged == nullptr || target == nullptr || dragged == target)
        return;
    GameObject* owner = dragged->GetGameObject();
    if (owner == nullptr || owner != target->GetGameObject())
        return;
    std::list<Component*>& components = EditorObjectAccess::Components(*owner);
    const auto at = std::find(components.begin(), components.end(), target);
    if (at == components.end() || (std::next(at) != components.end() && *std::next(at) == dragged))
        return;
    components.remove(dragged);
    components.insert(std::next(std::find(components.begin(), components.end(), target)), dragged);
}
