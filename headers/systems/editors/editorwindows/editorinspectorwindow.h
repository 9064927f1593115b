#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"

#include <list>
#include <string>
#include <vector>

class Component;
class GameObject;

// Shows and edits the selected objects: their own fields, their components with the members'
// editors, the component menu and the "Add Component" popup.
class EditorInspectorWindow : public EditorWindow
{
public:
    // Names one component of one object across frames and rebuilds: a task finds it again when it
    // runs, and skips it when the position is gone or now holds another class.
    struct ComponentPlace
    {
        // The owner's path in the running levels, or its archetype file and path in the prefab;
        // the last entry is the component's position in the owner's list.
        ComponentLocator locator;
        // The registered class name the position held ("class Light").
        std::string typeName;
        // An owner in neither a level nor a loaded archetype is kept by address, checked live.
        GameObject* looseOwner = nullptr;
    };

    EditorInspectorWindow();
    EditorInspectorWindow(const EditorInspectorWindow& other) = default;
    EditorInspectorWindow& operator=(const EditorInspectorWindow& other) = default;

    void Render() override;
    const char* GetMouseControlHelp() override;

    // [SECTION] The selection header
    // The rows of the selected objects' own fields, then the component list.
    void RenderGameObjectHeader(std::vector<GameObject*> objects);

    // [SECTION] The component list
    // One row per component position the objects share, then the "Add Component" button; the
    // archetype window calls it with the one prefab object it shows.
    void RenderComponents(std::vector<GameObject*> objects);
    // Moves the dragged component to just after the target in their object's list, at once; not
    // undoable, but the level is marked.
    void DropComponentOnComponent(Component* dragged, Component* target);

    // [SECTION] The Add Component popup
    // Appends the leaf classes below className whose short lowered name contains filter.
    void CollectComponentClasses(std::list<std::string>& names, const std::string& filter, const std::string& className);
    // One entry of the popup; queues the adding when chosen.
    void RenderAddComponentEntry(const std::string& className);

    // [SECTION] The component menu
    // The drag source and right-click menu of the header of c, the first object's component.
    void RenderComponentContextMenu(Component* c);
    // Writes c into copiedComponent, named after its class.
    void CopyComponent(Component* c);
    // Builds a component of element's class and puts it in target's place when target is of that
    // class, else adds it to target's object. False when nothing was added.
    bool PasteComponent(Component* target, const DataObject& element);
    // Puts a default component of c's class in its place.
    bool ResetComponent(Component* c);

    // Where c sits now; the locator stays empty for a component of no object.
    static ComponentPlace PlaceOf(const Component* c);
    // The component the place names, or null when it is gone or its class changed.
    static Component* Resolve(const ComponentPlace& place);

    // The search text of the Add Component popup; emptied when a class is added.
    std::string componentFilter;
    // The last copied component's members, named after its class; empty before the first copy.
    DataObject copiedComponent;

private:
    // The objects of the popup's frame, read by RenderAddComponentEntry.
    std::vector<GameObject*> popupObjects;
    std::size_t popupEntries = 0;

    VESPER_ALLOCATION_FAMILY(EditorInspectorWindow, "class EditorInspectorWindow");
};
