/*
 * Lets the user browse the loaded archetypes, edit an object inside a prefab, and push it onto the
 * scene objects linked to that archetype. A click in the list sets selectedArchetype and
 * selectedGameObject, which the inspector and the linked list then work from. Revert and the three
 * apply buttons become tasks with an undo. Such tasks name objects by their path in the hierarchy,
 * because rebuilding can replace the objects themselves. Every apply task follows one course: find
 * the source in the prefab, walk the linked objects, remember each target, then change it. The
 * remembered snapshots are shared between a task and its undo.
 */
#include "systems/editors/editorwindows/editorarchetypewindow.h"

#include "systems/core/debug/debug.h"
#include "systems/core/files/datapaths.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editordefaultsystem/editordefaultsystem.h"
#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "systems/editors/editorsystems/editordefaultsystem/objectrebuild.h"
#include "systems/editors/editorsystems/editordragdropsystem.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/editorsystems/editorpropertyeditors.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorsystems/editorwindowsystem.h"
#include "systems/editors/editorwindows/editorinspectorwindow.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/archetype.h"
#include "vesperengines/component.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{
constexpr const char* sourcePath = "sources\\systems\\editors\\editorwindows\\editorarchetypewindow";

using Path = std::list<unsigned long long>;

void Warn(const std::string& text, const char* function, unsigned line)
{
    Debug::Log(Debug::Warning, text.c_str(), function, sourcePath, line);
}

std::string Lowered(std::string text)
{
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

// The registry's archetypes; empty while none was ever registered.
const std::map<std::string, Asset*>& Archetypes()
{
    // Static, because the function returns a reference and the fallback has to outlive the call.
    static const std::map<std::string, Asset*> none;
    try
    {
        return AssetEngine::GetAssetMap<Archetype>();
    }
    catch (const std::runtime_error&)
    {
        return none;
    }
}

// True while archetype is still registered and loaded with a prefab: a task keeps the pointer
// across frames, and the registry is the only owner that knows whether it still stands.
bool StillLoaded(const Archetype* archetype)
{
    if (archetype == nullptr)
        return false;
    // Compares addresses only. The archetype is read after a match in the registry has shown that
    // it still exists, so a stale pointer can be passed in.
    for (const auto& [path, asset] : Archetypes())
        if (asset == archetype)
            return archetype->IsLoaded() && archetype->GetPrefab() != nullptr;
    return false;
}

// The task's source: the object at path in the archetype's prefab, or null (logged) when the
// archetype or that place is gone.
GameObject* SourceOf(Archetype* archetype, const Path& path, const std::string& task, const char* function)
{
    // This check has to come before GetPrefab, which would otherwise be called through a pointer
    // that may be out of date. The function argument is the caller's name, so the log points to
    // the task and not to this helper.
    if (!StillLoaded(archetype))
    {
        Warn(task + ": the archetype is no longer loaded", function, __LINE__);
        return nullptr;
    }
    GameObject* source = archetype->GetPrefab()->GetByHierarchyInfo(path);
    if (source == nullptr)
        Warn(task + ": the archetype object no longer exists", function, __LINE__);
    return source;
}

// What an apply task changed: each target's place in the levels and its contents before.
struct TargetRecord
{
    // A path and not a pointer, so the undo can find the object that stands there by then, even
    // when it has been rebuilt in the meantime.
    Path place;
    std::shared_ptr<ObjectSnapshot> before;
};
using TargetRecords = std::shared_ptr<std::vector<TargetRecord>>;

void Remember(const TargetRecords& records, GameObject& target)
{
    // Has to run before the target is changed, since the snapshot is what the undo restores.
    records->push_back({target.GetHierarchyInfoWithLevel(), EditorRebuild::SnapshotOf(target)});
}

// The undo of every apply task: each target found again by its place and rebuilt from its copy.
std::function<void()> RestoreTargets(const TargetRecords& records)
{
    return [records] {
        // Goes backwards so that the last change is undone first. Should one target have been
        // recorded twice, the older snapshot is applied last and wins.
        for (auto record = records->rbegin(); record != records->rend(); ++record)
        {
            GameObject* target = GameObject::GetByHierarchyInfoWithLevel(record->place);
            // An object deleted since the task ran is passed over, and the remaining targets are
            // still restored.
            if (target == nullptr)
                continue;
            EditorRebuild::RebuildLevelObject(*target, *record->before);
            EditorRebuild::StartPending(*target);
            EditorRebuild::MarkLevel(target);
        }
    };
}

const ClassData* ClassNamed(const std::string& name)
{
    // Gives null both for a name the registry does not know and for a type that is not a class.
    return dynamic_cast<const ClassData*>(VesperEngine::RTTISys().FindType(name));
}

// A component's registered class and the object as its members' offsets count.
void* MostDerived(Component* c)
{
    // A cast to void* yields the start of the complete object. If the Component part began 16
    // bytes into it, the result would lie 16 bytes before c, and member offsets are counted from
    // there.
    return dynamic_cast<void*>(c);
}

// Runs change on the object at path below every linked object, each target remembered first; a
// linked object without that place is skipped with the warning followed by its name.
void ApplyToTargets(Archetype& archetype, const Path& path, const std::string& warning, const TargetRecords& records,
                    const std::function<void(GameObject& target)>& change, const char* function)
{
    // Rebuilding a target relinks it, which reorders the list being walked.
    const std::list<GameObject*> linked = archetype.GetGameObjectList();
    for (GameObject* object : linked)
    {
        // Each linked object is the root for the same path. If the edited object is the prefab
        // root, the path is empty and the linked object itself is the target.
        GameObject* target = object->GetByHierarchyInfo(path);
        if (target == nullptr)
        {
            Warn(warning + object->GetName(), function, __LINE__);
            continue;
        }
        // The order matters: snapshot first, then the change, then the level is marked. A linked
        // object skipped above leaves no record, so the undo does not touch it.
        Remember(records, *target);
        change(*target);
        EditorRebuild::MarkLevel(target);
    }
}

void ApplyGameObject(Archetype* archetype, const Path& path, const TargetRecords& records)
{
    GameObject* source = SourceOf(archetype, path, "Apply GameObject", __func__);
    if (source == nullptr)
        return;
    // __func__ is written outside the lambda, where it still names this function; inside, it would
    // name the lambda's call operator.
    ApplyToTargets(*archetype, path, "Could not update object in ", records,
                   [source](GameObject& target) { EditorRebuild::CopyKeepingPlace(target, *source); }, __func__);
}

void ApplyComponents(Archetype* archetype, const Path& path, const TargetRecords& records)
{
    GameObject* source = SourceOf(archetype, path, "Apply Components", __func__);
    if (source == nullptr)
        return;
    // Replaces the target's whole component list: all existing components are removed, then one is
    // added for each component of the source, in the source's order. Values set on the target's
    // own components go with them, and the undo brings them back from the snapshot.
    const auto change = [source](GameObject& target) {
        std::list<Component*>& components = EditorObjectAccess::Components(target);
        while (!components.empty())
        {
            // Works from the back, so components go in the reverse of their list order. Each one
            // is torn down while it is still in the list, then unlinked, and only then freed, so
            // the list never holds a freed pointer.
            Component* c = components.back();
            EditorObjectAccess::DestroyComponent(*c);
            components.pop_back();
            delete c;
        }
        for (const Component* c : source->GetAllComponents())
            target.AddComponent(*c);
    };
    ApplyToTargets(*archetype, path, "Could not update component structure in ", records, change, __func__);
}

void ApplyValues(Archetype* archetype, const Path& path, const TargetRecords& records)
{
    GameObject* source = SourceOf(archetype, path, "Apply Values", __func__);
    if (source == nullptr)
        return;
    // One component's values in serialized form, with the class description needed to read them
    // back.
    struct Stored
    {
        DataObject element;
        const ClassData* cls = nullptr;
    };
    // Per class name, the source's components of that class in list order.
    auto table = std::make_shared<std::unordered_map<std::string, std::vector<Stored>>>();
    for (Component* c : source->GetAllComponents())
    {
        const std::string name = RuntimeTypeName(*c);
        const ClassData* cls = ClassNamed(name);
        // A component whose class is not registered cannot be serialized by its members, so its
        // values are not carried over.
        if (cls == nullptr)
            continue;
        Stored stored;
        stored.cls = cls;
        // The values are written through the address of the complete object, matching the way they
        // are read back into the target below.
        Serializer::serializeClass(MostDerived(c), stored.element, *cls, nullptr);
        (*table)[name].push_back(std::move(stored));
    }
    // A linked object itself keeps where the designer put it: its position and rotation stay, the
    // archetype's scale and every other value come across. Objects below it take the archetype's
    // whole transform, which is part of the archetype's shape.
    const bool keepPlace = path.empty();
    // Writes values into components the target already has. None is added or removed, so a class
    // found only in the archetype is skipped and one found only in the target is left as it is.
    const auto change = [table, keepPlace](GameObject& target) {
        Transform* transform = target.GetComponent<Transform>();
        const bool keep = keepPlace && transform != nullptr;
        // Read before the loop, which overwrites the transform along with the rest. A linked
        // object at (3, 0, 5) that takes over a scale of 2 ends up at (3, 0, 5) with scale 2.
        const Vec3D position = keep ? transform->GetLocalPosition() : Vec3D();
        const Vec3D rotation = keep ? transform->GetLocalRotation() : Vec3D();
        for (const auto& [name, stored] : *table)
        {
            const std::vector<Component*> found = target.GetComponents(name);
            if (found.empty())
                continue;
            Component* c = found.front();
            // The component is shut down with its old values, gets the new ones, and is then woken
            // and started with them. Its address stays the same, so the transform pointer taken
            // above is still good after the loop.
            EditorObjectAccess::DestroyComponent(*c);
            Serializer::unserializeClass(MostDerived(c), stored.front().element, *stored.front().cls, nullptr, nullptr);
            EditorObjectAccess::WakeComponent(*c);
            EditorObjectAccess::StartComponent(*c);
        }
        // Only now, after every class has been written, can the saved place go back; any earlier
        // and the archetype's transform would overwrite it.
        if (keep)
        {
            transform->SetLocalRotation(rotation);
            transform->SetLocalPosition(position);
        }
    };
    ApplyToTargets(*archetype, path, "Could not update component value in ", records, change, __func__);
}

// The next button, labelled label, goes on the same line while it fits there whole, else it
// starts the next line: a narrow inspector would cut the last of a row's buttons short.
void SameLineIfFits(const char* label)
{
    // The width Dear ImGui gives a button: its text plus the frame padding on both sides. A text
    // of 60 with padding 4 needs 68.
    const float width = ImGui::CalcTextSize(label).x + 2.0f * ImGui::GetStyle().FramePadding.x;
    // The cursor has to be on the same line before the free width is measured. If the button does
    // not fit, NewLine ends that line again.
    ImGui::SameLine();
    if (ImGui::GetContentRegionAvail().x < width)
        ImGui::NewLine();
}

// Queues the apply task under name, undone by rebuilding every target it changed.
void QueueApply(const std::string& name, Archetype* archetype, const Path& path,
                void (*apply)(Archetype*, const Path&, const TargetRecords&))
{
    // Created here so that the undo and the task capture the same vector.
    auto records = std::make_shared<std::vector<TargetRecord>>();
    // The undo comes first in the argument list, ahead of the name and the task itself. The path
    // is captured by value, since the caller's copy is gone by the time the task runs.
    EditorTaskSystem::AddTask(RestoreTargets(records), name,
                              [archetype, path, records, apply] {
                                  // A second run starts from an empty list, otherwise its undo
                                  // would also restore the snapshots of the run before. The vector
                                  // is cleared and not replaced, because the undo holds the same
                                  // one.
                                  records->clear();
                                  apply(archetype, path, records);
                              });
}
} // namespace

EditorArchetypeWindow::EditorArchetypeWindow() : EditorWindow(Vec2D(1200.0f, 800.0f), false) {}

void EditorArchetypeWindow::Render()
{
    IMGUI::GetGameObjectByID(selectedGameObject);
    // Runs before any panel is drawn, so the code below can use selectedArchetype after a plain
    // null test.
    if (selectedArchetype != nullptr && !StillLoaded(selectedArchetype))
        selectedArchetype = nullptr;

    const ImVec2 available = ImGui::GetContentRegionAvail();
    const float w = available.x;
    const float h = available.y;
    const ImVec2 origin = ImGui::GetCursorPos();
    // Three columns: the list, a square with the linked objects below it, and the inspector. With
    // 1200 by 800 available, side is the smaller of 330 and 783, the list is 390 wide, and the
    // middle column is based 420 from the left.
    const float side = std::min(0.3f * w - 30.0f, h - 17.0f);
    const float middle = origin.x + 0.35f * w;

    ImGui::Text("Archetype List");
    ImGui::BeginChild("Archetype List", ImVec2(0.35f * w - 30.0f, h - 22.0f), true);
    RenderArchetypeList();
    ImGui::EndChild();

    ImGui::SetCursorPos(ImVec2(middle - 17.0f, origin.y));
    ImGui::Text("Archetype");
    ImGui::SetCursorPos(ImVec2(middle - 22.0f, origin.y + 17.0f));
    ImGui::BeginChild("Render Archetype", ImVec2(side, side), true);
    ImGui::EndChild();

    ImGui::SetCursorPos(ImVec2(middle - 17.0f, origin.y + side + 20.0f));
    ImGui::Text("Linked GameObject");
    ImGui::SetCursorPos(ImVec2(middle - 22.0f, origin.y + side + 37.0f));
    ImGui::BeginChild("Linked GameObject", ImVec2(side, 200.0f), true);
    RenderLinkedGameObjects();
    ImGui::EndChild();
    // Stands straight after EndChild because Dear ImGui attaches a drop target to the last item,
    // which is then the linked list. Without a selected archetype there is nothing to link to, and
    // no drop is taken.
    if (selectedArchetype != nullptr)
    {
        if (EditorEngine* editor = EditorEngine::GetRunning())
        {
            void* target = selectedArchetype;
            editor->dragDropSystem.AcceptDrop(EditorDragDropSystem::WindowArchetype, target);
        }
    }

    ImGui::SetCursorPos(ImVec2(middle + side - 15.0f, origin.y));
    ImGui::Text("Inspector");
    ImGui::SetCursorPos(ImVec2(middle + side - 15.0f, origin.y + 18.0f));
    // The width is what remains to the right edge. With the same 1200, the panel starts at 735 and
    // is 465 wide.
    ImGui::BeginChild("Inspector", ImVec2(w - 0.35f * w - side + 15.0f, h - 22.0f), true);
    RenderInspector(selectedArchetype, selectedGameObject);
    ImGui::EndChild();
}

const char* EditorArchetypeWindow::GetMouseControlHelp()
{
    return "1. Link Archetype with GameObject: Drag GameObject to Linked GameObject Window.\n\n"
           "2. Remove GameObject link from Archetype: Right click the item in linked GameObject Window.\n\n";
}

// [SECTION] The archetype list

void EditorArchetypeWindow::RenderArchetypeList()
{
    // Reset before the rows are drawn, set by HandleArchetypeItem when a row is clicked, and read
    // at the end to tell a click on a row from one on empty space.
    rowClicked = false;
    ImGui::PushItemWidth(200.0f);
    IMGUI::InputText(searchText, "Find Archetype by Name");
    ImGui::NewLine();
    ImGui::BeginChild("Dummy", ImVec2(0.0f, 0.0f));
    const std::map<std::string, Asset*>& archetypes = Archetypes();
    if (searchText.empty())
    {
        for (const auto& [path, asset] : archetypes)
        {
            auto* archetype = dynamic_cast<Archetype*>(asset);
            if (archetype != nullptr && archetype->IsLoaded() && archetype->GetPrefab() != nullptr)
                RenderArchetypeTree(archetype, archetype->GetPrefab());
        }
    }
    else
    {
        // The filter is lowered once here, and each name is lowered as it is compared, so case
        // does not matter: "ro" finds both "Rock" and "Broom".
        const std::string filter = Lowered(searchText);
        // The matches form a flat list that can hold objects from any depth. Each carries its
        // archetype, because a click has to select both.
        std::list<Match> matches;
        for (const auto& [path, asset] : archetypes)
        {
            auto* archetype = dynamic_cast<Archetype*>(asset);
            if (archetype != nullptr && archetype->GetPrefab() != nullptr)
                FindGameObjectsByName(matches, filter, archetype, archetype->GetPrefab());
        }
        for (const auto& [object, archetype] : matches)
        {
            ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_AllowItemOverlap;
            if (selectedArchetype != nullptr && object == selectedArchetype->GetPrefab())
                flags |= ImGuiTreeNodeFlags_Selected;
            const std::string label = object->GetName() + IMGUI::MakeHiddenLabel(object);
            // A leaf still counts as an open tree node in Dear ImGui, so it needs its TreePop.
            const bool open = ImGui::TreeNodeEx(label.c_str(), flags);
            HandleArchetypeItem(archetype, object);
            if (open)
                ImGui::TreePop();
        }
    }
    ImGui::EndChild();
    // The region reports the click of a row drawn over it as its own: only a click on no row clears.
    if (ImGui::IsItemClicked(0) && !rowClicked)
    {
        selectedArchetype = nullptr;
        selectedGameObject = nullptr;
    }
}

// Goes through the object and all its descendants, a parent before its children. The children are
// searched even when the parent does not match. The filter must already be in lower case.
void EditorArchetypeWindow::FindGameObjectsByName(std::list<Match>& matches, const std::string& filter,
                                                  Archetype* archetype, GameObject* object)
{
    if (Lowered(object->GetName()).find(filter) != std::string::npos)
        matches.emplace_back(object, archetype);
    for (GameObject* child : object->GetChildrens())
        FindGameObjectsByName(matches, filter, archetype, child);
}

void EditorArchetypeWindow::RenderArchetypeTree(Archetype* archetype, GameObject* object)
{
    const GameObject* parent = object->GetParent();
    // An object counts as active if its own flag is set and its parent is active in the hierarchy.
    // With no parent, or with itself as parent, its own flag decides.
    const bool active =
        object->GetIsActive() && (parent == nullptr || parent == object || parent->GetActiveInHierachy());
    const bool root = object == archetype->GetPrefab();
    // Inactive comes first, so an inactive prefab root is grey and does not get the archetype
    // colour.
    const ImVec4 colour = !active ? ImVec4(0.5f, 0.5f, 0.5f, 1.0f)
                          : root  ? IMGUI::ArchetypeRowColour(object == selectedGameObject)
                                  : ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
    ImGui::PushStyleColor(ImGuiCol_Text, colour);

    // The root row shows the archetype's file name and the rows below show object names. The
    // hidden part added to the label keeps rows with equal names apart.
    const std::string label = (root ? archetype->GetFileNameOnly() : object->GetName()) + IMGUI::MakeHiddenLabel(object);
    ImGuiTreeNodeFlags flags =
        ImGuiTreeNodeFlags_AllowItemOverlap | ImGuiTreeNodeFlags_OpenOnDoubleClick | ImGuiTreeNodeFlags_OpenOnArrow;
    if (object == selectedGameObject)
        flags |= ImGuiTreeNodeFlags_Selected;
    if (object->GetChildrens().empty())
        flags |= ImGuiTreeNodeFlags_Leaf;
    // For the selected row itself this only asks whether it has children, as no object is its own
    // child. When the selection is a leaf the list is empty and no row is opened here.
    if (selectedGameObject != nullptr)
    {
        const std::list<GameObject*>& children = selectedGameObject->GetChildrens();
        const bool otherChild = std::any_of(children.begin(), children.end(), [object](const GameObject* child) {
            return child != object;
        });
        // Opened once and then kept as the row's own state: Dear ImGui's DefaultOpen alone is not
        // stored, so the row would fold as soon as the selection moved to a leaf below it.
        if (otherChild && (object == selectedGameObject || GameObject::IsChildOfRecursive(object, selectedGameObject)))
            ImGui::SetNextItemOpen(true, ImGuiCond_Once);
    }
    const bool open = ImGui::TreeNodeEx(label.c_str(), flags);
    // Popped before the children are drawn, so the colour applies to this row alone.
    ImGui::PopStyleColor(1);

    HandleArchetypeItem(archetype, object);

    if (open)
    {
        // A copy: a command of a row may change the list it stands in.
        const std::list<GameObject*> children = object->GetChildrens();
        for (GameObject* child : children)
            RenderArchetypeTree(archetype, child);
        ImGui::TreePop();
    }
}

// Must be called directly after the row is submitted: the click test, the drag source and the
// popup without a name all refer to the last item.
void EditorArchetypeWindow::HandleArchetypeItem(Archetype* archetype, GameObject* object)
{
    if (EditorEngine* editor = EditorEngine::GetRunning())
    {
        // The hierarchy reads the path through the address, so the string itself is handed over.
        auto& path = const_cast<std::string&>(object->GetArchetypePath());
        // What is dragged is the address of the object's own string, so it stays good only as long
        // as the object does.
        editor->dragDropSystem.BeginDrag(EditorDragDropSystem::WindowArchetype, &path);
    }
    if (ImGui::IsItemClicked(0))
    {
        selectedArchetype = archetype;
        selectedGameObject = object;
        rowClicked = true;
    }
    if (ImGui::BeginPopupContextItem(nullptr, 1))
    {
        // A right click selects the row as well, so the inspector shows the object that the popup
        // belongs to.
        selectedArchetype = archetype;
        selectedGameObject = object;
        if (ImGui::Button("Open File Folder"))
        {
            IMGUI::OpenInExplorer(archetype->GetFileDirectory());
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }
}

// [SECTION] The inspector

void EditorArchetypeWindow::RenderInspector(Archetype* archetype, GameObject* object)
{
    if (archetype == nullptr || object == nullptr)
        return;
    // One group per field, each given the address of the field inside the prefab object. The edits
    // are made on the prefab itself; the buttons below are what carry them to the file or to the
    // linked objects.
    IMGUI::EditTargets active;
    IMGUI::EditTargets names;
    IMGUI::EditTargets tags;
    IMGUI::EditTargets types;
    IMGUI::AddVariable(active, &EditorObjectAccess::IsActive(*object), object);
    IMGUI::AddVariable(names, &EditorObjectAccess::Name(*object), object);
    IMGUI::AddVariable(tags, &EditorObjectAccess::Tag(*object), object);
    IMGUI::AddVariable(types, &EditorObjectAccess::Type(*object), object);

    IMGUI::EditBool(active);
    ImGui::SameLine();
    IMGUI::EditString(names, false);
    ImGui::Text("Tag");
    ImGui::SameLine();
    IMGUI::EditString(tags, false);
    ImGui::PushItemWidth(200.0f);
    ImGui::Text("Type");
    ImGui::SameLine();
    IMGUI::EditEnum(types);
    ImGui::PopItemWidth();

    // Taken from the object on every frame and captured by value in the tasks, which use it to
    // find the object again after the prefab has been rebuilt.
    const Path path = object->GetHierarchyInfo();
    ImGui::Text("Affects Archetype");
    SameLineIfFits("Revert");
    if (ImGui::Button("Revert"))
    {
        // Taken when the revert runs, so the undo brings back what the revert replaced.
        auto before = std::make_shared<std::shared_ptr<ObjectSnapshot>>();
        EditorTaskSystem::AddTask(
            [this, archetype, path, before] {
                if (*before == nullptr || !StillLoaded(archetype))
                    return;
                EditorRebuild::RebuildPrefab(*archetype->GetPrefab(), **before, archetype->GetFilePath());
                // The rebuild may have replaced the descendants, so the selection is looked up
                // again by its path.
                selectedGameObject = archetype->GetPrefab()->GetByHierarchyInfo(path);
            },
            "Revert",
            [this, archetype, path, before] {
                *before = nullptr;
                if (!StillLoaded(archetype))
                {
                    Warn("Revert: the archetype is no longer loaded", __func__, __LINE__);
                    return;
                }
                const std::string& file = archetype->GetFilePath();
                // Without its file the prefab would be emptied and nothing read back.
                if (!IsRegularFile(file))
                {
                    Warn("Archetype file not found: " + file, __func__, __LINE__);
                    return;
                }
                GameObject* prefab = archetype->GetPrefab();
                *before = EditorRebuild::SnapshotOf(*prefab);
                // The snapshot above must exist before this line, because it is the only way back
                // if the file turns out to be unreadable.
                EditorObjectAccess::Destroy(*prefab);
                if (Serializer::loadGameObjectFile(prefab, file))
                {
                    EditorRebuild::WakePrefab(*prefab, file);
                }
                else
                {
                    Warn("Archetype file could not be read: " + file, __func__, __LINE__);
                    // A failed read puts the old contents back from the snapshot, so the prefab is
                    // not left empty.
                    EditorRebuild::RebuildPrefab(*prefab, **before, file);
                }
                // Needed after success and after failure alike, since the contents were rebuilt in
                // both cases. If the file has no object at that path, the lookup decides what is
                // selected.
                selectedGameObject = prefab->GetByHierarchyInfo(path);
            });
    }
    SameLineIfFits("Save To File");
    if (ImGui::Button("Save To File"))
    {
        // The file holds the whole prefab: writing the edited descendant alone would lose the rest.
        if (GameObject* prefab = archetype->GetPrefab())
            prefab->SaveAsArchetype(archetype->GetFileNameOnly(), archetype->GetFileDirectory());
    }

    ImGui::Text("Affects Current Object");
    SameLineIfFits("Appy GameObject");
    if (ImGui::Button("Appy GameObject"))
        QueueApply("Apply GameObject", archetype, path, ApplyGameObject);
    SameLineIfFits("Apply Components");
    if (ImGui::Button("Apply Components"))
        QueueApply("Apply Components", archetype, path, ApplyComponents);
    SameLineIfFits("Apply Values");
    if (ImGui::Button("Apply Values"))
        QueueApply("Apply Values", archetype, path, ApplyValues);

    // The component editors are borrowed from the inspector window, so without a running editor or
    // that window this part is not drawn.
    if (EditorEngine* editor = EditorEngine::GetRunning())
        if (auto* inspector = editor->windowSystem.GetWindow<EditorInspectorWindow>())
            inspector->RenderComponents({object});
}

// [SECTION] The linked objects

void EditorArchetypeWindow::RenderLinkedGameObjects()
{
    if (selectedArchetype == nullptr || selectedArchetype->GetGameObjectList().empty())
        return;
    EditorEngine* editor = EditorEngine::GetRunning();
    // A copy, because the commands in the popup can change the archetype's own list during the
    // loop.
    const std::list<GameObject*> linked = selectedArchetype->GetGameObjectList();
    for (GameObject* object : linked)
    {
        // Yellow marks the linked objects that are part of the current scene selection.
        const bool selected = editor != nullptr && std::find(editor->GetSelection().begin(), editor->GetSelection().end(),
                                                             object) != editor->GetSelection().end();
        ImGui::PushStyleColor(ImGuiCol_Text, selected ? ImVec4(1.0f, 1.0f, 0.0f, 1.0f) : ImVec4(1.0f, 1.0f, 1.0f, 1.0f));
        const std::string label = object->GetName() + IMGUI::MakeHiddenLabel(object);
        ImGui::Selectable(label.c_str(), false, 0, ImVec2(0.0f, 0.0f));
        ImGui::PopStyleColor(1);
        // Most rows have no open popup on a given frame, and EndPopup may only be called when this
        // returned true.
        if (!ImGui::BeginPopupContextItem(nullptr, 1))
            continue;
        if (ImGui::Button("Select This In Scene"))
        {
            if (editor != nullptr)
                if (auto* hierarchy = editor->windowSystem.GetWindow<EditorHierarchyWindow>())
                    hierarchy->ExpandToObject(object);
            EditorDefaultSystem::SelectObject({object}, true);
            ImGui::CloseCurrentPopup();
        }
        if (ImGui::Button("Delink"))
        {
            EditorDefaultSystem::LinkArchetype(object, "");
            ImGui::CloseCurrentPopup();
            // The popup is ended here because the return skips the shared EndPopup below, and Dear
            // ImGui needs each begun popup closed. The text colour was popped before the popup, so
            // nothing else is left open.
            ImGui::EndPopup();
            // The list has just changed: the rest is drawn from the next frame on.
            return;
        }
        ImGui::EndPopup();
    }
}

// Links the dragged scene object to the archetype by file path, not by pointer. A drop without a
// source object or without an archetype is ignored.
void EditorArchetypeWindow::SetArchetype(HierarchyDragPayload* payload, Archetype* archetype)
{
    if (payload == nullptr || payload->sourceObject == nullptr || archetype == nullptr)
        return;
    EditorDefaultSystem::LinkArchetype(payload->sourceObject, archetype->GetFilePath());
}
