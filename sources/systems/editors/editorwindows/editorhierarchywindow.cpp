/*
 * Draws the open levels as a tree, or search hits as a flat list, and turns clicks, drags, menus
 * and shortcuts into selection changes and undoable tasks. Rows pass through HandleGameObjectItem
 * right after they are drawn, which settles clicks, drag and drop and the context menu. Paste and
 * reparent only record hierarchy paths and register an undo and a do step; those steps look the
 * objects up again, since pointers may have died in between. Shift ranges and Expand All need a
 * drawing pass to gather rows: a range is marked by a click and collected by the next walk, while
 * toggled nodes are collected first and then put into one task.
 */
#include "systems/editors/editorwindows/editorhierarchywindow.h"

#include "systems/core/files/filehelpers.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "systems/editors/editorsystems/editordragdropsystem.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorwindows/editorscenewindow.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/gameengine.h"
#include "systems/input/input.h"
#include "vesperengines/archetype.h"
#include "vesperengines/component.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

using HierarchyInfo = std::list<unsigned long long>;
using DragDropType = EditorDragDropSystem::DragDropType;

// Index into the labels given to RadioButtons: 0 searches object names, anything else component
// types. Static, so it is shared by all windows of this class.
std::size_t EditorHierarchyWindow::searchMode = 0;
// Seconds since the press behind pendingClick; it advances only while such a press is waiting.
float EditorHierarchyWindow::clickTimer = 0.0f;

namespace
{
// A press this far right of a branch row's left edge, or further, is not on its arrow.
constexpr float arrowWidth = 21.0f;
// A press held longer than this is a hold or a drag, never a click.
constexpr float clickTime = 0.2f;

// Lets Selection return a reference even when no editor is running.
std::list<GameObject*> emptySelection;

std::list<GameObject*>& Selection()
{
    EditorEngine* editor = EditorEngine::GetRunning();
    return editor != nullptr ? editor->GetSelection() : emptySelection;
}

bool IsSelected(const GameObject* object)
{
    const std::list<GameObject*>& selection = Selection();
    return std::find(selection.begin(), selection.end(), object) != selection.end();
}

// A level's root is its own parent. That self-reference is the mark of a root throughout this
// code.
bool IsLevelRow(const GameObject* object)
{
    return object->GetParent() == object;
}

// The open level whose root is root, or null.
Level* LevelOf(const GameObject* root)
{
    // The root is a member of its level, so comparing addresses is enough to identify the level.
    if (GameEngine* game = GameEngine::gameEngine)
        for (Level* level : game->allLevels)
            if (&level->root == root)
                return level;
    return nullptr;
}

// Ends only because a root is its own parent; the object must therefore already hang in a tree.
GameObject* TopOf(GameObject* object)
{
    while (object->GetParent() != object)
        object = object->GetParent();
    return object;
}

std::string Lowered(std::string text)
{
    // The lambda takes an unsigned char because std::tolower is undefined for the negative values
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The label of a level row or a search row: the name, then the object's address hidden.
std::string ObjectLabel(const GameObject* object)
{
    return object->GetName() + IMGUI::MakeHiddenLabel(object);
}

// The label of an object row of the tree: its name, then the address of the name hidden.
std::string NodeLabel(const GameObject* object)
{
    return object->GetName() + IMGUI::MakeHiddenLabel(&object->GetName());
}

EditorSceneWindow* RunningSceneWindow()
{
    EditorEngine* editor = EditorEngine::GetRunning();
    return editor != nullptr ? EditorSceneWindow::Find(editor->windowSystem.editorWindowList) : nullptr;
}

// The camera objects of the scene window's views, the first count of them.
std::vector<GameObject*> ViewCameras(std::size_t count)
{
    std::vector<GameObject*> cameras;
    // Without a scene window the list stays empty. The count is capped at the four views that
    // exist.
    if (EditorSceneWindow* scene = RunningSceneWindow())
        for (std::size_t i = 0; i < count && i < 4; ++i)
            cameras.push_back(&scene->GetSceneCamera(static_cast<EditorSceneWindow::ViewType>(i)).cameraObject);
    return cameras;
}

EditorDragDropSystem* DragDrop()
{
    EditorEngine* editor = EditorEngine::GetRunning();
    return editor != nullptr ? &editor->dragDropSystem : nullptr;
}

void MarkModified(const GameObject* object)
{
    if (object != nullptr && object->GetCurrentLevel() != nullptr)
        object->GetCurrentLevel()->isModified = true;
}

// Finds the sibling to insert after. A negative index or an empty parent gives null, which the
// callers use for "at the front"; an index past the end gives the last child, so with 3 children
// index 5 returns the third.
GameObject* ChildAt(GameObject* parent, long long index)
{
    const std::list<GameObject*>& children = parent->GetChildrens();
    if (index < 0 || children.empty())
        return nullptr;
    if (static_cast<std::size_t>(index) >= children.size())
        return children.back();
    return *std::next(children.begin(), index);
}

// Returns -1 when child is not in the list, which ChildAt in turn answers with null.
long long IndexIn(const GameObject* parent, const GameObject* child)
{
    const std::list<GameObject*>& children = parent->GetChildrens();
    const auto found = std::find(children.begin(), children.end(), child);
    return found == children.end() ? -1 : static_cast<long long>(std::distance(children.begin(), found));
}

// The sibling right before child in its parent, or null for the first child.
GameObject* PreviousSibling(const GameObject* child)
{
    return ChildAt(child->GetParent(), IndexIn(child->GetParent(), child) - 1);
}

// [SECTION] The tasks' records

// A paste's target: where it stands and how many children it had before the paste.
struct PasteTarget
{
    HierarchyInfo target;
    // Lets the undo tell old children from pasted ones: with 3 before and 5 now, the children at 3
    // and 4 are the copies.
    std::size_t childCount = 0;
};

// What one copy made: the element tree and the addresses its pointer ids stood for.
struct ClipboardCopy
{
    DataObject element;
    OldAddressMap oldAddresses;
};

// One object a reparent moved, found again after the whole move.
struct MovedObject
{
    HierarchyInfo object;
    // Empty when the object was its old parent's first child.
    HierarchyInfo previousSibling;
    HierarchyInfo oldParent;
};

// Rebuilds the copied objects once as a temporary tree and instantiates its children under each
// target. Works from the record alone, so the objects once copied may be gone by now.
void PasteStep(const ClipboardCopy& copy, const std::vector<PasteTarget>& targets)
{
    if (copy.element.children.empty())
        return;
    // Owned here only as a template; it is freed on return, after the copies have been made from
    // it.
    std::unique_ptr<GameObject> source(AllocationFamilyAccess::Allocate<GameObject>());
    LoadedObjectMap loaded;
    PointerSlotList slots;
    Serializer::unserializeGameObject(source.get(), copy.element, &loaded, &slots);
    // Runs after the whole tree is read, because a pointer may refer to an object that comes later
    // in the data.
    Serializer::fixPointers(copy.oldAddresses, std::move(loaded), std::move(slots));

    std::list<GameObject*> pasted;
    for (const PasteTarget& record : targets)
    {
        // Looked up anew on each run. Copies are appended behind existing children, so pasting
        // into one target does not shift the path of the next.
        GameObject* target = GameObject::GetByHierarchyInfoWithLevel(record.target);
        if (target == nullptr)
            continue;
        // A copy of the children list: nothing of the source changes, but it is never followed live.
        const std::list<GameObject*> children = source->GetChildrens();
        for (GameObject* child : children)
        {
            GameObject* made = nullptr;
            {
                // The scope lives just for Instantiate, which needs the target's level and not
                // whichever level is active in the editor.
                CurrentLevelScope scope(target->GetCurrentLevel());
                made = GameObject::Instantiate(child);
            }
            if (made == nullptr)
                continue;
            target->AddChildren(made);
            MarkModified(made);
            pasted.push_back(made);
        }
    }
    // Done once all copies are in place, and for all open levels because the targets may lie in
    // several.
    if (GameEngine* game = GameEngine::gameEngine)
        for (Level* level : game->allLevels)
            level->StartPendingComponents();
    EditorDefaultSystem::SelectObject(pasted, true);
}

// Removes what PasteStep appended and then selects what was selected before the paste.
void UnpasteStep(const std::vector<HierarchyInfo>& selection, const std::vector<PasteTarget>& targets)
{
    for (const PasteTarget& record : targets)
    {
        GameObject* target = GameObject::GetByHierarchyInfoWithLevel(record.target);
        if (target == nullptr || target->GetChildrens().size() <= record.childCount)
            continue;
        // The pointers are gathered first because each deletion changes the children list. They
        // are then deleted from last to first.
        std::vector<GameObject*> copies(std::next(target->GetChildrens().begin(), record.childCount),
                                        target->GetChildrens().end());
        for (auto copy = copies.rbegin(); copy != copies.rend(); ++copy)
            EditorObjectAccess::DestroyAndDelete(**copy);
    }
    // Resolved after the copies are gone, when the tree has the shape it had when these paths were
    // recorded.
    std::list<GameObject*> previous;
    for (const HierarchyInfo& info : selection)
        if (GameObject* object = GameObject::GetByHierarchyInfoWithLevel(info))
            previous.push_back(object);
    EditorDefaultSystem::SelectObject(previous, true);
}

// Puts the objects one after another behind the child at index, or at the front for a negative
// index, and fills moves for UnmoveStep. With children A, B, C, D, moving A with index 2 gives B,
// C, A, D, and the record has an empty previousSibling because A stood first.
void MoveStep(const std::vector<HierarchyInfo>& objects, const HierarchyInfo& parentInfo, std::int32_t index,
              std::vector<MovedObject>& moves)
{
    // A redo fills the same record again; entries of the earlier run must not remain.
    moves.clear();
    GameObject* parent = GameObject::GetByHierarchyInfoWithLevel(parentInfo);
    if (parent == nullptr)
        return;
    // Resolved before anything moves, because the index was counted on the unchanged list.
    GameObject* preceding = index < 0 ? nullptr : ChildAt(parent, index);
    // Every object is found before anything moves: each move shifts the paths of the others.
    std::vector<GameObject*> resolved;
    for (const HierarchyInfo& info : objects)
        if (GameObject* object = GameObject::GetByHierarchyInfoWithLevel(info))
            resolved.push_back(object);

    struct Before
    {
        GameObject* object;
        GameObject* previousSibling;
        GameObject* oldParent;
    };
    // Where each object stood before the first move: an undo puts them back in this order.
    std::vector<Before> before;
    for (GameObject* object : resolved)
        before.push_back({object, PreviousSibling(object), object->GetParent()});
    std::vector<Before> moved;
    for (const Before& place : before)
    {
        GameObject* object = place.object;
        // True when the object already stands where it should go. The parent is compared first,
        // which also guarantees that the list read by front() is not empty.
        const bool inPlace = object->GetParent() == parent &&
                             (preceding == nullptr ? parent->GetChildrens().front() == object
                                                   : PreviousSibling(object) == preceding);
        if (!inPlace && object != parent)
        {
            moved.push_back(place);
            parent->InsertInChildrenAfter(preceding, object);
            MarkModified(object);
            MarkModified(parent);
        }
        // The next object goes behind this one, moved or not, so the group keeps its order.
        preceding = object;
    }
    // Paths are taken only now, in the final layout, because that is the layout the undo will
    // start from.
    for (const Before& place : moved)
        moves.push_back({place.object->GetHierarchyInfoWithLevel(),
                         place.previousSibling != nullptr ? place.previousSibling->GetHierarchyInfoWithLevel()
                                                          : HierarchyInfo(),
                         place.oldParent->GetHierarchyInfoWithLevel()});
}

// Resolves all entries before touching the tree, since each move shifts other paths, then
// reinserts in the original order. If B and C were moved from behind A, B returns behind A first,
// so that C finds B in place.
void UnmoveStep(const std::vector<MovedObject>& moves)
{
    struct Resolved
    {
        GameObject* object;
        GameObject* previousSibling;
        GameObject* oldParent;
    };
    std::vector<Resolved> resolved;
    for (const MovedObject& move : moves)
        resolved.push_back({GameObject::GetByHierarchyInfoWithLevel(move.object),
                            move.previousSibling.empty() ? nullptr
                                                         : GameObject::GetByHierarchyInfoWithLevel(move.previousSibling),
                            GameObject::GetByHierarchyInfoWithLevel(move.oldParent)});
    for (const Resolved& entry : resolved)
    {
        if (entry.object == nullptr || entry.oldParent == nullptr)
            continue;
        // A null previousSibling puts the object back at the front.
        entry.oldParent->InsertInChildrenAfter(entry.previousSibling, entry.object);
        MarkModified(entry.object);
        MarkModified(entry.oldParent);
    }
}
} // namespace

EditorHierarchyWindow::EditorHierarchyWindow() : EditorWindow(Vec2D(300.0f, 500.0f), false) {}

// [SECTION] Drawing

void EditorHierarchyWindow::Render()
{
    ImGui::PushItemWidth(200.0f);
    IMGUI::RadioButtons("Search By: ", {"Name", "Component"}, searchMode);
    IMGUI::InputText(searchText, "Find GameObject");
    // 2 means no toggle was asked for, 1 expands and 0 collapses. Reset on each drawing so that a
    // button press acts once.
    treeToggleMode = 2;
    if (ImGui::Button("Expand All"))
        treeToggleMode = 1;
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button("Collapsed All"))
        treeToggleMode = 0;
    ImGui::NewLine();

    ImGui::BeginChild("Dummy", ImVec2(0.0f, 0.0f), false, 0);
    // The child window, not the outer one: its StateStorage holds the open state of the tree rows,
    // and their ids are hashed from its id.
    treeWindow = ImGui::GetCurrentWindow();
    if (searchText.empty())
    {
        GameEngine* game = GameEngine::gameEngine;
        if (game != nullptr)
        {
            // A level row shows its file's name, so a level saved under another name is renamed
            // here. The comparison avoids setting the same name over and over, and a level without
            // a path keeps its own.
            for (Level* level : game->allLevels)
                if (!level->GetFilePath().empty() && level->root.GetName() != FileNameOnly(level->GetFilePath()))
                    level->root.SetName(FileNameOnly(level->GetFilePath()));
            if (pendingClick != nullptr)
            {
                clickTimer += ImGui::GetIO().DeltaTime;
                // A press held for 0.25 s exceeds the 0.2 s limit and is forgotten, so the later
                // release selects nothing.
                if (clickTimer > clickTime && Input::GetKey(KeyCode::Mouse0))
                    pendingClick = nullptr;
            }
            else
            {
                // With no press waiting the timer is held at zero, so the next press is measured
                // from its start.
                clickTimer = 0.0f;
            }
            // Collected afresh by the walk below; leftovers would join the next range.
            rangeSelection.clear();
            // A copy: a task run later may change the list, but no drawing does.
            const std::list<Level*> levels = game->allLevels;
            // Only the last level gets the filler that makes the empty space below the tree
            // respond.
            for (auto level = levels.begin(); level != levels.end(); ++level)
                RenderLevel(&(*level)->root, std::next(level) == levels.end());
        }
    }
    else
    {
        RenderSearch();
    }
    ImGui::EndChild();

    EditorEngine* editor = EditorEngine::GetRunning();
    if (editor != nullptr && editor->windowSystem.selectedWindow == this)
    {
        // Runs after the tree is drawn, so a deletion or paste does not change the lists while the
        // rows are being walked.
        HandleShortcuts();
        if (Input::GetKey(KeyCode::F))
            EditorSceneWindow::FocusOnObject(&editor->selectionRoot, ViewCameras(4));
    }
    // The rows drawn above have by now reported their ids and previous states, which the task
    // needs for its undo.
    if (treeToggleMode == 0 || treeToggleMode == 1)
        RecordToggleAll();
}

void EditorHierarchyWindow::RenderLevel(GameObject* root, bool last)
{
    if (last)
    {
        // The empty space under the tree acts as the last level's row; its rows are drawn over it.
        const ImVec2 cursor = ImGui::GetCursorPos();
        const ImVec2 space = ImGui::GetContentRegionAvail();
        // Dear ImGui refuses an empty id at a window's root, so the filler's label only hides its text.
        ImGui::InvisibleButton("##Filler", ImVec2(std::max(space.x, 1.0f), std::max(space.y, 1.0f)));
        // Drops and the context menu on the empty space thus act on the last level's root.
        HandleGameObjectItem(root);
        // Without this the filler, submitted first, would keep the hover from the rows drawn on
        // top of it.
        ImGui::SetItemAllowOverlap();
        ImGui::SetCursorPos(cursor);
    }
    Level* level = LevelOf(root);
    GameEngine* game = GameEngine::gameEngine;
    const bool active = level != nullptr && game != nullptr && game->currentLevel == level;
    const ImGuiStyle& style = ImGui::GetStyle();
    // The header colour tells the active level from the others. It shows without a click because
    // the row always carries the Selected flag.
    ImGui::PushStyleColor(ImGuiCol_Header, style.Colors[active ? ImGuiCol_HeaderActive : ImGuiCol_Header]);
    const bool open = ImGui::TreeNodeEx(ObjectLabel(root).c_str(),
                                        ImGuiTreeNodeFlags_Selected | ImGuiTreeNodeFlags_DefaultOpen |
                                            ImGuiTreeNodeFlags_OpenOnDoubleClick | ImGuiTreeNodeFlags_OpenOnArrow);
    ImGui::PopStyleColor();
    HandleGameObjectItem(root);
    ImGui::SameLine(0.0f, -1.0f);
    ImGui::TextUnformatted(level != nullptr && level->isModified ? "*" : "");
    if (!open)
        return;

    // Fixed before any object row is drawn. A Shift click handled during this walk sets the ends,
    // but they take effect only in the next one.
    rangeSelectionActive = rangeStart != nullptr && rangeEnd != nullptr;
    // A range lies within one level: only the walk of its own level ends it.
    const bool rangeHere = rangeSelectionActive && TopOf(rangeStart) == root;
    bool inRange = false;
    // A copy, so that an action on a row can change the live list without invalidating the loop.
    const std::list<GameObject*> children = root->GetChildrens();
    for (GameObject* child : children)
    {
        if (child == rangeStart)
            inRange = true;
        // True means a drop was taken, so the rest of this level is not drawn in this pass.
        if (RenderGameObjectNode(child, inRange))
            break;
        if (child == rangeEnd)
            inRange = false;
    }
    if (rangeHere)
    {
        // Cleared after one complete walk, so a range is applied once and later clicks can change
        // the selection freely.
        rangeStart = nullptr;
        rangeEnd = nullptr;
    }
    ImGui::TreePop();
}

// Draws one row with its drop strip and, if open, its subtree. Returns true when the strip took a
// drop, and the callers then stop walking. inRange is shared by reference across the recursion, so
// a range can start in one branch and end in another; rows in closed branches are not visited and
// do not join it.
bool EditorHierarchyWindow::RenderGameObjectNode(GameObject* object, bool& inRange)
{
    const ImVec2 cursor = ImGui::GetCursorPos();
    const std::string hidden = IMGUI::MakeHiddenLabel(object);

    // The strip above the row takes drops that put the objects before this one.
    ImGui::SetCursorPos(ImVec2(0.0f, cursor.y - 3.0f));
    // The strip is 6 pixels high and starts 3 above the row, so it straddles the border between
    // two rows.
    ImGui::InvisibleButton(hidden.c_str(), ImVec2(std::max(ImGui::GetWindowContentRegionMax().x, 1.0f), 6.0f));
    EditorDragDropSystem* dragDrop = DragDrop();
    bool highlighted = false;
    // During a drag the dragged row is still ImGui's active item, which would normally suppress
    // hovering elsewhere; the flag lifts that.
    if (dragDrop != nullptr && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) &&
        dragDrop->IsDragging() && ImGui::IsMouseDown(0))
    {
        const DragDropType type = dragDrop->dragType;
        highlighted = type == DragDropType::WindowGameObject || type == DragDropType::WindowArchetype ||
                      type == DragDropType::WindowProjectFile;
    }
    if (dragDrop != nullptr)
    {
        // false asks for a place before this object. HandleDragAndDrop passes true for a drop on
        // the row itself.
        HierarchyDropTarget target{object, false};
        void* targetData = &target;
        if (dragDrop->AcceptDrop(DragDropType::WindowGameObject, targetData, false))
            return true;
    }

    ImGui::SetCursorPos(ImVec2(cursor.x, cursor.y - 2.0f));
    const ImVec4 clear(0.0f, 0.0f, 0.0f, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_ButtonActive, clear);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered, clear);
    // The button serves only as a painted line: its other states are transparent, and the normal
    // colour turns white while a suitable drag hovers over the strip.
    ImGui::PushStyleColor(ImGuiCol_Button, highlighted ? ImVec4(1.0f, 1.0f, 1.0f, 1.0f) : clear);
    ImGui::Button(hidden.c_str(), ImVec2(-1.0f, 3.0f));
    ImGui::PopStyleColor(3);
    // The strip and the line moved the cursor, so the row's position is set explicitly from the
    // saved one.
    ImGui::SetCursorPos(ImVec2(cursor.x, cursor.y + 2.0f));

    const bool selected = inRange || IsSelected(object);
    // Only a range whose ends were both set before this walk began: ends set by a click in this
    // walk would otherwise select the rows after the click alone.
    if (rangeSelectionActive)
    {
        if (object == rangeStart)
        {
            inRange = true;
            // The start row is added here and the end row by the branch below, so both ends belong
            // to the range.
            rangeSelection.push_back(object);
        }
        else if (inRange)
        {
            rangeSelection.push_back(object);
        }
        if (object == rangeEnd)
        {
            inRange = false;
            // Replaces the selection with all rows gathered since the start, once the end is
            // reached.
            EditorDefaultSystem::SelectObject(rangeSelection, true);
        }
    }

    // An object counts as active only if it and its ancestors are. The root test avoids asking a
    // level's root about its parent, which is the root itself.
    const bool activeInHierarchy =
        object->GetIsActive() && (IsLevelRow(object) || object->GetParent()->GetActiveInHierachy());
    ImVec4 colour(0.5f, 0.5f, 0.5f, 1.0f);
    if (activeInHierarchy)
        colour = EditorObjectAccess::GetArchetype(*object) != nullptr ? IMGUI::ArchetypeRowColour(selected)
                                                                      : ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);
    // Computed before the row is drawn, because an open node pushes its own id and the same label
    // would then hash to something else.
    const ImGuiID id = ImGui::GetID(NodeLabel(object).c_str());
    const bool open = IMGUI::ToggleTreeNode(object->GetName(), selected, object->GetChildrens().empty());
    // Stores each drawn node's state from before the toggle, so the undo restores a mixed tree
    // exactly. A node with no stored state counts as closed.
    if ((treeToggleMode == 0 || treeToggleMode == 1) && treeWindow != nullptr)
        toggledNodes.emplace_back(id, treeWindow->StateStorage.GetInt(id, 0));
    // Popped before the row is handled, so the context menu is not drawn in the row's text colour.
    ImGui::PopStyleColor();
    HandleGameObjectItem(object);

    if (!open)
        return false;
    const std::list<GameObject*> children = object->GetChildrens();
    for (GameObject* child : children)
    {
        if (RenderGameObjectNode(child, inRange))
        {
            // An open node must be popped on the early return too, or ImGui's id and indent stacks
            // stay unbalanced.
            ImGui::TreePop();
            return true;
        }
    }
    ImGui::TreePop();
    return false;
}

void EditorHierarchyWindow::RenderSearch()
{
    const std::string text = Lowered(searchText);
    std::vector<GameObject*> found;
    // An object whose components match under several types is listed once; insert reports whether
    // it is new.
    std::unordered_set<const GameObject*> seen;
    GameEngine* game = GameEngine::gameEngine;
    if (game == nullptr)
        return;
    if (searchMode == 0)
    {
        for (Level* level : game->allLevels)
            SearchByName(&level->root, text, found, seen);
    }
    else
    {
        for (const auto& [key, components] : game->componentsByType)
        {
            if (Lowered(key).find(text) == std::string::npos)
                continue;
            for (Component* component : components)
            {
                GameObject* owner = component != nullptr ? component->GetGameObject() : nullptr;
                if (owner != nullptr && seen.insert(owner).second)
                    found.push_back(owner);
            }
        }
    }
    // Drawn only after the search has finished, so handling a row does not disturb the engine's
    // component map while it is being read.
    for (GameObject* object : found)
    {
        ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_AllowItemOverlap;
        if (IsSelected(object))
            flags |= ImGuiTreeNodeFlags_Selected;
        const bool open = ImGui::TreeNodeEx(ObjectLabel(object).c_str(), flags);
        // A click on a hit also opens its branch in the tree, so the object is in view once the
        // search text is cleared.
        if (HandleGameObjectItem(object))
            ExpandToObject(object);
        if (open)
            ImGui::TreePop();
    }
}

// Tests the children and not the object passed in, so level roots are never hits. It descends
// below names that do not match as well.
void EditorHierarchyWindow::SearchByName(GameObject* object, const std::string& loweredText,
                                         std::vector<GameObject*>& found, std::unordered_set<const GameObject*>& seen)
{
    for (GameObject* child : object->GetChildrens())
    {
        if (Lowered(child->GetName()).find(loweredText) != std::string::npos && seen.insert(child).second)
            found.push_back(child);
        SearchByName(child, loweredText, found, seen);
    }
}

void EditorHierarchyWindow::RecordToggleAll()
{
    // Moved out so the lambdas own their copy and the member is empty for the next toggle.
    const std::vector<std::pair<std::uint32_t, std::int32_t>> nodes = std::move(toggledNodes);
    toggledNodes.clear();
    if (treeWindow == nullptr)
        return;
    // The task keeps the window's name rather than its pointer, as it may run long after this
    // frame.
    const std::string windowName = treeWindow->Name;
    const bool open = treeToggleMode == 1;
    // The first function undoes by writing each node's old state back; the last writes the same
    // state to all of them.
    EditorTaskSystem::AddTask(
        [windowName, nodes] {
            for (const auto& [id, state] : nodes)
                IMGUI::WriteNodeState(windowName, id, state != 0);
        },
        "Toggle All Treenode",
        [windowName, nodes, open] {
            for (const auto& node : nodes)
                IMGUI::WriteNodeState(windowName, node.first, open);
        });
}

// [SECTION] Rows

bool EditorHierarchyWindow::HandleGameObjectItem(GameObject* object)
{
    // Tests the item ImGui submitted last, so callers must run this directly after drawing the
    // row. The result tells whether the selection changed.
    bool changed = false;
    const bool levelRow = IsLevelRow(object);
    if (!levelRow && ImGui::IsItemClicked(0))
    {
        dragPayload.sourceObject = object;
        // Pressing a selected row prepares the whole selection for dragging; pressing an
        // unselected one takes that row alone.
        dragPayload.draggedObjects = IsSelected(object) ? Selection() : std::list<GameObject*>{object};
        const float distance = ImGui::GetMousePos().x - ImGui::GetItemRectMin().x;
        // A press on a branch's arrow only opens or closes it.
        if (object->GetChildrens().empty() || distance >= arrowWidth || distance <= 0.0f)
            pendingClick = object;
        if (ImGui::IsMouseDoubleClicked(0))
            EditorSceneWindow::FocusOnObject(object, ViewCameras(1));
    }
    HandleDragAndDrop(object, levelRow);

    // Selection waits for the release over the same row. Selecting on the press would reduce a
    // multiple selection to one row before it could be dragged.
    if (pendingClick == object && Input::GetKeyUp(KeyCode::Mouse0))
    {
        pendingClick = nullptr;
        if (Input::GetKey(KeyCode::Ctrl))
        {
            // false keeps the present selection, where true in the plain click replaces it.
            EditorDefaultSystem::SelectObject({object}, false);
        }
        else if (!Input::GetKey(KeyCode::Shift))
        {
            EditorDefaultSystem::SelectObject({object}, true);
        }
        else
        {
            // FindShiftRange recognises only selected objects as ends, so the clicked one has to
            // be selected before the search.
            if (!IsSelected(object))
                Selection().push_back(object);
            rangeStart = nullptr;
            rangeEnd = nullptr;
            FindShiftRange(TopOf(object), object);
            // With a single selected object in this level only a start is found; there is no
            // range, and a lone start must not linger.
            if (rangeEnd == nullptr)
                rangeStart = nullptr;
        }
        changed = true;
    }
    if (HandleContextMenu(object, levelRow))
        changed = true;
    return changed;
}

// Walks the level from top to bottom: the first selected object becomes the start, and each later
// one moves the end until the clicked object is reached. With B and E selected, clicking F gives B
// to F; clicking A makes A the start and E the end.
void EditorHierarchyWindow::FindShiftRange(GameObject* object, GameObject* clicked)
{
    if (rangeEnd != nullptr && rangeEnd == clicked)
        return;
    for (GameObject* selected : Selection())
    {
        if (selected != object)
            continue;
        if (rangeStart == nullptr)
            rangeStart = object;
        else
            rangeEnd = object;
        break;
    }
    for (GameObject* child : object->GetChildrens())
    {
        // Stops the remaining siblings as well, once a deeper call has reached the clicked object.
        if (rangeEnd != nullptr && rangeEnd == clicked)
            return;
        FindShiftRange(child, clicked);
    }
}

// Opens the ancestors of an object without drawing them, by computing the ids the tree rows will
// have and writing their state directly.
void EditorHierarchyWindow::ExpandToObject(GameObject* object)
{
    GameEngine* game = GameEngine::gameEngine;
    if (treeWindow == nullptr || object == nullptr || game == nullptr)
        return;
    HierarchyInfo path = object->GetHierarchyInfoWithLevel();
    // A usable path holds the level index and at least one child index.
    if (path.size() < 2 || path.front() >= game->allLevels.size())
        return;
    GameObject* current = &(*std::next(game->allLevels.begin(), static_cast<long>(path.front())))->root;
    path.pop_front();
    // The last index is the object itself, which need not be open to be visible. For the path 1,
    // 2, 0 the row of level 1 and its child 2 are opened.
    path.pop_back();
    // Each id is hashed with the parent's id as seed, as in the drawn tree. Level rows use
    // ObjectLabel and object rows NodeLabel; swapping them would set the state of rows that do not
    // exist.
    ImGuiID id = ImHashStr(ObjectLabel(current).c_str(), 0, treeWindow->ID);
    treeWindow->StateStorage.SetInt(id, 1);
    for (unsigned long long index : path)
    {
        if (index >= current->GetChildrens().size())
            return;
        current = *std::next(current->GetChildrens().begin(), static_cast<long>(index));
        id = ImHashStr(NodeLabel(current).c_str(), 0, id);
        treeWindow->StateStorage.SetInt(id, 1);
    }
}

// [SECTION] Drag and drop and the context menus

void EditorHierarchyWindow::HandleDragAndDrop(GameObject* object, bool levelRow)
{
    EditorDragDropSystem* dragDrop = DragDrop();
    if (dragDrop == nullptr)
        return;
    // Level rows cannot be dragged, but they still accept drops below.
    if (!levelRow)
        dragDrop->BeginDrag(DragDropType::WindowGameObject, &dragPayload);
    // true makes a drop on the row append to its children.
    HierarchyDropTarget target{object, true};
    void* targetData = &target;
    dragDrop->AcceptDrop(DragDropType::WindowGameObject, targetData, true);
}

bool EditorHierarchyWindow::HandleContextMenu(GameObject* object, bool levelRow)
{
    if (!ImGui::BeginPopupContextItem(ObjectLabel(object).c_str(), ImGuiPopupFlags_MouseButtonRight))
        return false;
    // Draws one entry and closes the menu when it is pressed, so each command below only has to
    // state its action.
    const auto item = [](const char* label) {
        const bool pressed = ImGui::Button(label);
        if (pressed)
            ImGui::CloseCurrentPopup();
        return pressed;
    };
    bool changed = false;
    GameEngine* game = GameEngine::gameEngine;
    if (levelRow)
    {
        Level* level = LevelOf(object);
        if (item("Set As Active Level") && level != nullptr && game != nullptr)
            game->currentLevel = level;
        if (item("Save Level As"))
            EditorDefaultSystem::SaveLevelCopyAs(level);
        // Offered only while another level stays open. Queued rather than run here, because the
        // walk that called this method is still drawing that level.
        if (game != nullptr && game->allLevels.size() > 1 && item("Unload Level"))
            EditorTaskSystem::QueueTask("Unload Level", [level] { EditorDefaultSystem::UnloadLevel(level); });
        if (item("Create Empty"))
            EditorDefaultSystem::CreateEmptyGameObject(object);
        if (item("Paste"))
            PasteObjects({object});
    }
    else
    {
        // Copy and Delete act on the selection, so a right click outside it must select the
        // clicked row first.
        if (!IsSelected(object))
        {
            EditorDefaultSystem::SelectObject({object}, true);
            changed = true;
        }
        if (!EditorObjectAccess::HasOwnArchetype(*object) && item("Save As Archetype"))
        {
            const std::string chosen = IMGUI::SaveFileDialog({{"Archetype", "*.vpa"}});
            // An empty name means no file was chosen; likewise, the object is linked only if a
            // path came back from writing.
            if (!chosen.empty())
            {
                const std::string written = EditorObjectAccess::SaveAsArchetype(*object, chosen + ".vpa");
                if (!written.empty())
                    EditorDefaultSystem::LinkArchetype(object, written);
            }
        }
        if (item("Create Empty"))
            EditorDefaultSystem::CreateEmptyGameObject(object);
        if (item("Copy"))
            CopySelection();
        // Pastes beside the object, under its parent, where the next entry pastes beneath it.
        if (item("Paste"))
            PasteObjects({object->GetParent()});
        if (item("Paste As Child"))
            PasteObjects({object});
        if (item("Delete"))
            EditorDefaultSystem::DeleteGameObjects(Selection());
    }
    ImGui::EndPopup();
    return changed;
}

// [SECTION] Commands

void EditorHierarchyWindow::HandleShortcuts()
{
    if (Input::GetKeyDown(KeyCode::Escape))
        EditorDefaultSystem::SelectObject({}, true);
    const bool control = Input::GetKey(KeyCode::Ctrl);
    if (control && Input::GetKeyDown(KeyCode::C))
        CopySelection();
    if (control && Input::GetKeyDown(KeyCode::V))
    {
        std::list<GameObject*> targets;
        const std::list<GameObject*>& selection = Selection();
        // With nothing selected the paste goes to the root of the active level; otherwise the
        // copies become siblings of the selected objects.
        if (selection.empty())
        {
            GameEngine* game = GameEngine::gameEngine;
            if (game != nullptr && game->currentLevel != nullptr)
                targets.push_back(&game->currentLevel->root);
        }
        // Each parent once, where it first appears: a parent listed twice would get two sets.
        for (GameObject* selected : selection)
            if (std::find(targets.begin(), targets.end(), selected->GetParent()) == targets.end())
                targets.push_back(selected->GetParent());
        PasteObjects(targets);
    }
    if (Input::GetKeyDown(KeyCode::Delete))
        EditorDefaultSystem::DeleteGameObjects(Selection());
}

void EditorHierarchyWindow::CopySelection()
{
    EditorEngine* editor = EditorEngine::GetRunning();
    // The old clipboard is dropped first, so without a running editor it ends up empty and a later
    // paste adds nothing.
    clipboard = DataObject();
    clipboardAddresses.clear();
    if (editor == nullptr)
        return;
    PointerIdMap ids;
    // The selection root is written as one element; PasteStep then treats that element's children
    // as the copied objects.
    Serializer::serializeGameObject(&editor->selectionRoot, clipboard, &ids);
    clipboardAddresses = Serializer::oldAddressesOf(ids);
}

void EditorHierarchyWindow::PasteObjects(const std::list<GameObject*>& targets)
{
    // Paths and child counts are taken before the paste, since the undo has to return to exactly
    // this state.
    std::vector<HierarchyInfo> selection;
    for (const GameObject* object : Selection())
        selection.push_back(object->GetHierarchyInfoWithLevel());
    std::vector<PasteTarget> records;
    for (const GameObject* target : targets)
        if (target != nullptr)
            records.push_back({target->GetHierarchyInfoWithLevel(), target->GetChildrens().size()});
    // The task keeps the clipboard as it is now: a redo pastes the same objects after a later copy.
    auto copy = std::make_shared<ClipboardCopy>();
    copy->element = clipboard;
    copy->oldAddresses = clipboardAddresses;
    std::shared_ptr<const ClipboardCopy> kept = copy;
    EditorTaskSystem::AddTask([selection, records] { UnpasteStep(selection, records); }, "Paste Objects",
                              [kept, records] { PasteStep(*kept, records); });
}

// Turns a drop into a parent and an insertion index, filters the dragged objects and registers the
// move as a task. Nothing is moved in this method itself.
void EditorHierarchyWindow::ReparentGameObject(HierarchyDragPayload* payload, HierarchyDropTarget* target)
{
    if (payload == nullptr || target == nullptr || target->targetObject == nullptr)
        return;
    GameObject* targetObject = target->targetObject;
    GameObject* parent = targetObject;
    long long index = 0;
    HierarchyInfo parentInfo = targetObject->GetHierarchyInfoWithLevel();
    if (parentInfo.empty())
        return;
    if (target->asChild)
    {
        // Behind the last child: 3 children give index 2, and none gives -1, the front.
        index = static_cast<long long>(parent->GetChildrens().size()) - 1;
    }
    else
    {
        // Level rows have no strip: nothing goes before a level's root.
        if (IsLevelRow(targetObject))
            return;
        parent = targetObject->GetParent();
        // Before the target means behind its predecessor: a target at index 2 gives 1, and a first
        // child gives -1.
        index = IndexIn(parent, targetObject) - 1;
        // Without its last index the target's path is the path of its parent.
        parentInfo.pop_back();
    }
    GameObject* anchor = index < 0 ? nullptr : ChildAt(parent, index);

    // An object never moves into itself or its own subtree, nor next to itself as the anchor.
    std::set<HierarchyInfo> paths;
    for (GameObject* dragged : payload->draggedObjects)
    {
        IMGUI::GetGameObjectByID(dragged);
        if (dragged == nullptr || dragged == anchor || dragged == parent || IsLevelRow(dragged))
            continue;
        if (!IsLevelRow(parent) && GameObject::IsChildOfRecursive(dragged, parent))
            continue;
        HierarchyInfo info = dragged->GetHierarchyInfoWithLevel();
        if (!info.empty())
            paths.insert(std::move(info));
    }
    if (paths.empty())
        return;
    // Ordered paths read in order are the tree order: a path before its extensions, indices ascending.
    const std::vector<HierarchyInfo> objects(paths.begin(), paths.end());
    const auto insertAfter = static_cast<std::int32_t>(index);
    // Each task keeps its own record of what it moved: its undo never reads another task's.
    auto moves = std::make_shared<std::vector<MovedObject>>();
    EditorTaskSystem::AddTask([moves] { UnmoveStep(*moves); }, "Reparent GameObject",
                              [objects, parentInfo, insertAfter, moves] {
                                  MoveStep(objects, parentInfo, insertAfter, *moves);
                              });
}

void EditorHierarchyWindow::InstantiateArchetype(const std::string& path, HierarchyDropTarget* target)
{
    if (target == nullptr || target->targetObject == nullptr)
        return;
    // Where a moved row would land: last under the row, or right before it.
    GameObject* row = target->targetObject;
    if (target->asChild)
    {
        // The child count as position appends the new object at the end.
        EditorDefaultSystem::InstantiateArchetype(row, path, row->GetChildrens().size(), true);
        return;
    }
    if (IsLevelRow(row))
        return;
    // Inserting at the row's own index pushes the row down, so the new object lands right before
    // it. Nothing is made if the row is missing from its parent's list.
    const long long place = IndexIn(row->GetParent(), row);
    if (place >= 0)
        EditorDefaultSystem::InstantiateArchetype(row->GetParent(), path, static_cast<std::size_t>(place), true);
}

// [SECTION] Help

const char* EditorHierarchyWindow::GetMouseControlHelp()
{
    return "1. Right click to show list of available actions.\n\n"
           "2. Double click to focus on object.\n\n"
           "3. Ctrl + clicking on object allows for multiple selection.\n\n"
           "4. Click and drag an object to re-order / unparent the elements (a white box will show up).\n\n"
           "5. Click and drag an object to parent the elements (a yellow box will show up).\n\n"
           "6. To paste into Scene, copy an object then right click on level name and click 'Paste'.";
}

const char* EditorHierarchyWindow::GetKeyboardControlHelp()
{
    return "Control + C to copy an object.\n\nControl + V to paste an object.\n\nDelete key will delete an object.";
}
