#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/pointermaps.h"
#include "systems/editors/editorsystems/editorwindow.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class GameObject;
struct ImGuiWindow;

// What a drag started on a hierarchy row carries: the row's object, then the objects that move.
struct HierarchyDragPayload
{
    GameObject* sourceObject = nullptr;
    // The selection when the row's object is selected, else that object alone.
    std::list<GameObject*> draggedObjects;
};

// Where a drop on the hierarchy goes: as the last children of the row's object, or just before it.
struct HierarchyDropTarget
{
    GameObject* targetObject = nullptr;
    bool asChild = false;
};

// The tree of the open levels' objects, the selection and its commands.
class EditorHierarchyWindow : public EditorWindow
{
public:
    EditorHierarchyWindow();
    EditorHierarchyWindow(const EditorHierarchyWindow& other) = default;

    void Render() override;
    const char* GetMouseControlHelp() override;
    const char* GetKeyboardControlHelp() override;

    // [SECTION] Rows
    // One object row and, while it is open, its subtree; true when a drop on a strip was taken,
    // which ends the tree walk for this frame.
    bool RenderGameObjectNode(GameObject* object, bool& inRange);
    // Right after a row's widget: press, release, double click, drag and drop, context menu.
    // True when the row changed the selection this frame.
    bool HandleGameObjectItem(GameObject* object);
    // Opens the rows above object, so it shows once the search is cleared; nothing before the
    // first frame.
    void ExpandToObject(GameObject* object);
    // Sets the ends of a Shift range from the selection (clicked already appended), in tree order.
    void FindShiftRange(GameObject* object, GameObject* clicked);
    // The objects below object whose lowered name holds loweredText, each once.
    void SearchByName(GameObject* object, const std::string& loweredText, std::vector<GameObject*>& found,
                      std::unordered_set<const GameObject*>& seen);

    // [SECTION] Commands
    // Escape, Ctrl+C, Ctrl+V and Delete; while this window or the scene window is selected.
    void HandleShortcuts();
    // The selection with its subtrees into the clipboard; not undoable.
    void CopySelection();
    // The clipboard's objects as the last children of each target, as one undoable task.
    void PasteObjects(const std::list<GameObject*>& targets);

    // [SECTION] Drops
    // Moves the dragged objects under or before the target row, as one undoable task.
    void ReparentGameObject(HierarchyDragPayload* payload, HierarchyDropTarget* target);
    // A new object of the archetype at path, linked to it, under or before the target row and
    // added to the selection, as one undoable task.
    void InstantiateArchetype(const std::string& path, HierarchyDropTarget* target);

    // Shared by every hierarchy window for the whole run: 0 searches by name, 1 by component.
    static std::size_t searchMode;
    // Seconds the left button has been held since the pending press.
    static float clickTimer;

    // The tree region of the last frame; its state storage holds every node's open state.
    ImGuiWindow* treeWindow = nullptr;
    // 2 in a frame without a button; 1 after "Expand All", 0 after "Collapsed All".
    std::int64_t treeToggleMode = 0;
    // The nodes drawn in a toggle's frame with their open state before it.
    std::vector<std::pair<std::uint32_t, std::int32_t>> toggledNodes;
    std::string searchText;
    DataObject clipboard;
    // What the clipboard's pointer ids stood for, so links out of the copied objects still resolve.
    OldAddressMap clipboardAddresses;
    HierarchyDragPayload dragPayload;
    // Pressed with the left button and not yet released.
    GameObject* pendingClick = nullptr;
    // The objects between the ends of a Shift range, collected during the tree walk.
    std::list<GameObject*> rangeSelection;
    bool rangeSelectionActive = false;
    GameObject* rangeStart = nullptr;
    GameObject* rangeEnd = nullptr;

private:
    // The level row, the filler under the last level and the level's open subtree.
    void RenderLevel(GameObject* root, bool last);
    void RenderSearch();
    // The drag source and the row's drop target of an object row or a level row.
    void HandleDragAndDrop(GameObject* object, bool levelRow);
    // The context menu of the row; true when it changed the selection.
    bool HandleContextMenu(GameObject* object, bool levelRow);
    // The "Toggle All Treenode" task of this frame's records.
    void RecordToggleAll();

    VESPER_ALLOCATION_FAMILY(EditorHierarchyWindow, "class EditorHierarchyWindow");
};
