#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/editors/editorsystems/editorwindow.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"

#include <list>
#include <string>
#include <utility>

class Archetype;
class GameObject;

// Lists the archetypes and edits the chosen one: the list, the linked level objects and the
// inspector of one prefab object with the archetype's commands.
class EditorArchetypeWindow : public EditorWindow
{
public:
    // A search match: the object and the archetype whose prefab holds it.
    using Match = std::pair<GameObject*, Archetype*>;

    EditorArchetypeWindow();

    void Render() override;
    const char* GetMouseControlHelp() override;

    // [SECTION] The archetype list
    void RenderArchetypeList();
    // One row of the tree and, while it is open, its subtree.
    void RenderArchetypeTree(Archetype* archetype, GameObject* object);
    // The drag source, the click selection and the right-click menu of the row just drawn.
    void HandleArchetypeItem(Archetype* archetype, GameObject* object);
    // Appends the objects of the subtree whose lowered name holds filter, each before its children.
    static void FindGameObjectsByName(std::list<Match>& matches, const std::string& filter, Archetype* archetype,
                                      GameObject* object);

    // [SECTION] The inspector
    // The object's own fields, the archetype's commands and the object's components.
    void RenderInspector(Archetype* archetype, GameObject* object);

    // [SECTION] The linked objects
    void RenderLinkedGameObjects();
    // Links the drag record's object to the archetype dropped on.
    void SetArchetype(HierarchyDragPayload* payload, Archetype* archetype);

    // The text of the name search; the list is the flat list of matches while it is not empty.
    std::string searchText;
    // The archetype shown and the object of its prefab whose components are edited; not stored.
    Archetype* selectedArchetype = nullptr;
    GameObject* selectedGameObject = nullptr;

private:
    // A row of the list took this frame's left click.
    bool rowClicked = false;

    VESPER_ALLOCATION_FAMILY(EditorArchetypeWindow, "class EditorArchetypeWindow");
};
