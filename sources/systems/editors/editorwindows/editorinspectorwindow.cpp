/*
 * Draws the inspector panel for the editor's current selection and turns edits into editor tasks.
 * Render hands the selected objects to RenderGameObjectHeader, which draws the shared object
 * fields and the archetype buttons and ends by calling RenderComponents for the component rows,
 * their context menus and the Add Component popup. Tasks run later than the frame that made them,
 * so they capture an ObjectPlace or ComponentPlace and look the object or component up again
 * through FindObject or Resolve, skipping it when the lookup gives null. Paste and Reset share one
 * route: PasteComponent replaces a component by building a new one from a DataObject. The window
 * keeps the copied component and the popup's filter, objects and entry count between calls.
 */
#include "systems/editors/editorwindows/editorinspectorwindow.h"

#include "systems/core/debug/debug.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/serialization/serializer.h"
#include "systems/editors/editorsystems/editordefaultsystem/editorobjectaccess.h"
#include "systems/editors/editorsystems/editordefaultsystem/objectrebuild.h"
#include "systems/editors/editorsystems/editordragdropsystem.h"
#include "systems/editors/editorsystems/editorpropertyeditors.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorsystems/editorwindowsystem.h"
#include "systems/editors/editorwindows/editorarchetypewindow.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/input/input.h"
#include "vesperengines/archetype.h"
#include "vesperengines/component.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <utility>

namespace
{
// [SECTION] Finding objects and components again

// Names an object across frames: its path in the running levels, or its archetype and its path in
// the prefab, or (in neither) its address.
struct ObjectPlace
{
    // Key in the asset map of archetypes. When it is set, path is followed inside that archetype's
    // prefab; when it is empty, path is followed through the running levels.
    std::string archetypeKey;
    std::list<unsigned long long> path;
    // Set only when neither a level nor an archetype holds the object. FindObject checks it with
    // IsLive before returning it, because the address may outlive the object.
    GameObject* loose = nullptr;
};

// Searches the loaded archetypes one by one for the one whose prefab is exactly top, so top must
// be the root of the prefab and not a child. The key is written on a match only; a caller's string
// is otherwise left as it was.
Archetype* ArchetypeOfPrefab(const GameObject* top, std::string* key)
{
    const auto map = AssetEngine::assetMaps.find(TypeNameOf<Archetype>());
    if (map == AssetEngine::assetMaps.end())
        return nullptr;
    for (const auto& [path, asset] : map->second)
    {
        // The cast gives null for a null entry as well as for another asset type, so both are
        // passed over.
        auto* archetype = dynamic_cast<Archetype*>(asset);
        if (archetype != nullptr && archetype->GetPrefab() == top)
        {
            if (key != nullptr)
                *key = path;
            return archetype;
        }
    }
    return nullptr;
}

// Tries the level path first, then the archetype, then the bare address. A null object gives an
// empty place, which FindObject turns back into null.
ObjectPlace PlaceOfObject(GameObject* object)
{
    ObjectPlace place;
    if (object == nullptr)
        return place;
    if (object->GetCurrentLevel() != nullptr)
    {
        // An empty path cannot lead back to the object, so that case falls through to the
        // archetype and address forms.
        place.path = object->GetHierarchyInfoWithLevel();
        if (!place.path.empty())
            return place;
    }
    const GameObject* top = object;
    // The second test ends the walk at an object that is its own parent, which would otherwise
    // loop forever.
    while (top->GetParent() != nullptr && top->GetParent() != top)
        top = top->GetParent();
    if (ArchetypeOfPrefab(top, &place.archetypeKey) != nullptr)
    {
        place.path = object->GetHierarchyInfo();
        return place;
    }
    place.path.clear();
    place.loose = object;
    return place;
}

// The inverse of PlaceOfObject. The form of the place decides the lookup: address, level path or
// archetype path. Null means the object can't be found now, so a task has to test the result each
// time it runs.
GameObject* FindObject(const ObjectPlace& place)
{
    if (place.loose != nullptr)
        return IMGUI::IsLive(place.loose) ? place.loose : nullptr;
    if (place.archetypeKey.empty())
        return place.path.empty() ? nullptr : GameObject::GetByHierarchyInfoWithLevel(place.path);
    const auto map = AssetEngine::assetMaps.find(TypeNameOf<Archetype>());
    if (map == AssetEngine::assetMaps.end())
        return nullptr;
    // The archetype is looked up by key again, so the prefab used is the one it holds at this
    // moment, not the one it held when the place was made.
    const auto found = map->second.find(place.archetypeKey);
    auto* archetype = found != map->second.end() ? dynamic_cast<Archetype*>(found->second) : nullptr;
    GameObject* prefab = archetype != nullptr ? archetype->GetPrefab() : nullptr;
    return prefab != nullptr ? prefab->GetByHierarchyInfo(place.path) : nullptr;
}

// Gives one place per object in the same order, null objects included, so that index i of the
// result belongs with index i of other lists built from the same objects.
std::vector<ObjectPlace> PlacesOf(const std::vector<GameObject*>& objects)
{
    std::vector<ObjectPlace> places;
    places.reserve(objects.size());
    for (GameObject* object : objects)
        places.push_back(PlaceOfObject(object));
    return places;
}

void MarkLevel(const GameObject* object)
{
    EditorRebuild::MarkLevel(object);
}

// Counts from the head of the list. A component that isn't in the list gives the list's size, an
// index that Resolve rejects.
std::size_t PositionOf(const GameObject& owner, const Component* c)
{
    const std::list<Component*>& components = owner.GetAllComponents();
    return static_cast<std::size_t>(std::distance(components.begin(), std::find(components.begin(), components.end(), c)));
}

// Null when the registry has no entry for the component's type index or the entry is not a class;
// callers test for it before reading members.
const ClassData* ClassOf(const Component& c)
{
    return dynamic_cast<const ClassData*>(VesperEngine::RTTISys().FindTypeByIndex(c.getTypeIndex()));
}

// The object as the registry's member offsets count: from the start of its own class.
void* MostDerived(Component* c)
{
    // A dynamic_cast to void* gives the address of the complete object. With several base classes
    // this can differ from the Component address, and every member offset would then be off by
    // that difference.
    return dynamic_cast<void*>(c);
}

const ClassData* ComponentClass()
{
    return dynamic_cast<const ClassData*>(VesperEngine::RTTISys().FindTypeByIndex(typeid(Component)));
}

// The component part of an object cls's create callback made; null when cls is no component class.
Component* AsComponent(void* object, const ClassData& cls)
{
    const ClassData* component = ComponentClass();
    if (object == nullptr || component == nullptr)
        return nullptr;
    // The static_cast is right only because ToBase has already moved the pointer from the start of
    // cls to its Component part; casting object directly would skip that adjustment.
    return static_cast<Component*>(cls.ToBase(object, *component));
}

// Puts the last component of owner's list at position n.
void MoveLastTo(GameObject& owner, std::size_t n)
{
    std::list<Component*>& components = EditorObjectAccess::Components(owner);
    // With n at or past the last index the component is already in place. The test adds to n
    // rather than subtracting from the size, which is unsigned.
    if (components.empty() || n + 1 >= components.size())
        return;
    Component* last = components.back();
    components.pop_back();
    // The position counts in the list without its last entry. For five components and n = 1, four
    // remain after the pop, the last goes in before index 1, and the old entries 1 to 3 become 2
    // to 4.
    components.insert(std::next(components.begin(), static_cast<std::ptrdiff_t>(n)), last);
}

// A component of element's class read from element and added to owner; null when refused.
Component* AddFromElement(GameObject& owner, const DataObject& element)
{
    const auto* cls = dynamic_cast<const ClassData*>(VesperEngine::RTTISys().FindType(element.name));
    if (cls == nullptr || cls->create == nullptr)
        return nullptr;
    // The object made here serves only as a prototype for AddComponent. It stays owned by this
    // function, which destroys it below whether or not the owner accepted it.
    void* fresh = cls->create();
    Component* prototype = AsComponent(fresh, *cls);
    Component* added = nullptr;
    if (prototype != nullptr)
    {
        // Reading goes through fresh, the start of the whole object, while AddComponent below
        // takes the Component part. The values have to be read before the add, since the prototype
        // is what the owner receives.
        Serializer::unserializeClass(fresh, element, *cls, nullptr, nullptr);
        added = owner.AddComponent(*prototype);
    }
    // Tested apart from prototype: an object that turned out not to be a component was still
    // created and still has to be destroyed.
    if (fresh != nullptr && cls->destroy != nullptr)
        cls->destroy(fresh);
    return added;
}

// The task "Edit IsActive" over objects or components found again by place: the bool editor's
// own task has written the new flag when it runs, so it puts the old one back and applies the new
// one through the setter, whose hooks then run once; the undo applies the old one, which the bool
// editor's undo has already restored, so no hook runs.
template<typename Place, typename Find, typename Flag, typename Apply, typename Owner>
void RecordFlagTask(const std::vector<Place>& places, const std::vector<bool>& old, Find find, Flag flag, Apply apply,
                    Owner owner)
{
    // AddTask takes the undo first, then the name, then the action. Entries of places and old
    // belong together by index, so both must be built from the same targets in the same order.
    EditorTaskSystem::AddTask(
        [places, old, find, apply] {
            for (std::size_t i = 0; i < places.size(); ++i)
                if (auto* found = find(places[i]))
                    apply(*found, old[i]);
        },
        "Edit IsActive",
        [places, old, find, flag, apply, owner] {
            for (std::size_t i = 0; i < places.size(); ++i)
            {
                auto* found = find(places[i]);
                if (found == nullptr)
                    continue;
                // For a box ticked from off to on, the flag reads true here, is set back to false,
                // and apply then receives true. Without the step back the setter would be asked
                // for a value the flag already has.
                const bool wanted = flag(*found);
                flag(*found) = old[i];
                apply(*found, wanted);
                // Owner maps the target to the object whose level changed: the object itself for
                // IsActive, the component's game object for IsEnabled.
                MarkLevel(owner(*found));
            }
        });
}

// The archetype's prefab in place of object's contents, keeping its name and local transform.
void RevertToArchetype(GameObject& object, Archetype& archetype)
{
    // An archetype without a prefab leaves the object unchanged.
    if (GameObject* prefab = archetype.GetPrefab())
        EditorRebuild::CopyKeepingPlace(object, *prefab);
}
} // namespace

// [SECTION] The window

EditorInspectorWindow::EditorInspectorWindow() : EditorWindow(Vec2D(300.0f, 800.0f), false) {}

void EditorInspectorWindow::Render()
{
    EditorEngine* editor = EditorEngine::GetRunning();
    if (editor == nullptr || editor->GetSelection().empty())
        return;
    // The list is copied into a vector, which the drawing code can index and which stays the same
    // if the selection changes while the window is drawn.
    const std::list<GameObject*>& selection = editor->GetSelection();
    RenderGameObjectHeader(std::vector<GameObject*>(selection.begin(), selection.end()));
}

const char* EditorInspectorWindow::GetMouseControlHelp()
{
    return "1. Right click to show list of available actions when mousing over component type.\n\n"
           "2. Hover over variable name to see the type of the variable.\n\n"
           "3. Clicking on component type will hide/show the details of the component type.\n\n"
           "4. Click and drag component name to re-order the component.";
}

// [SECTION] The selection header

void EditorInspectorWindow::RenderGameObjectHeader(std::vector<GameObject*> objects)
{
    if (objects.empty())
        return;
    // Read before the checkbox is drawn, so the task gets the values from before the edit. Each
    // object adds one entry here and one to each target list, which keeps the lists matched by
    // index.
    std::vector<bool> oldActive;
    IMGUI::EditTargets active;
    IMGUI::EditTargets names;
    IMGUI::EditTargets tags;
    IMGUI::EditTargets types;
    IMGUI::EditTargets ids;
    for (GameObject* object : objects)
    {
        oldActive.push_back(object->GetIsActive());
        IMGUI::AddVariable(active, &EditorObjectAccess::IsActive(*object), object);
        IMGUI::AddVariable(names, &EditorObjectAccess::Name(*object), object);
        IMGUI::AddVariable(tags, &EditorObjectAccess::Tag(*object), object);
        IMGUI::AddVariable(types, &EditorObjectAccess::Type(*object), object);
        IMGUI::AddVariable(ids, &EditorObjectAccess::ID(*object), object);
    }
    const std::vector<ObjectPlace> places = PlacesOf(objects);

    if (IMGUI::EditBool(active))
    {
        RecordFlagTask(places, oldActive, FindObject, [](GameObject& object) -> bool& { return EditorObjectAccess::IsActive(object); },
                       [](GameObject& object, bool flag) { object.SetActive(flag); },
                       [](const GameObject& object) { return &object; });
    }
    ImGui::SameLine();
    // Captures objects by reference, so it may be called during this function only and must not be
    // put into a task.
    const auto markAll = [&objects] {
        for (const GameObject* object : objects)
            MarkLevel(object);
    };
    if (IMGUI::EditString(names, false))
        markAll();

    ImGui::Text("Tag");
    ImGui::SameLine();
    if (IMGUI::EditString(tags, false))
        markAll();

    ImGui::PushItemWidth(200.0f);
    ImGui::Text("Type");
    ImGui::SameLine();
    IMGUI::EditEnum(types);
    ImGui::PopItemWidth();
    ImGui::SameLine();
    ImGui::Text("ID");
    ImGui::SameLine();
    IMGUI::EditUnsignedInt(ids);

    // The archetype buttons need a single selected object; with two or more, archetype is null and
    // the whole block is skipped.
    Archetype* archetype = objects.size() == 1 ? EditorObjectAccess::GetArchetype(*objects.front()) : nullptr;
    if (archetype != nullptr && archetype->IsLoaded())
    {
        if (ImGui::Button("Edit"))
        {
            EditorEngine* editor = EditorEngine::GetRunning();
            if (editor != nullptr)
            {
                auto* window = editor->windowSystem.GetWindow<EditorArchetypeWindow>();
                editor->windowSystem.OpenWindow(window);
                window->selectedArchetype = archetype;
                window->selectedGameObject = archetype->GetPrefab();
            }
        }
        ImGui::SameLine();
        if (ImGui::Button("Revert"))
        {
            // The front place is the only one here, as archetype is null for any other selection
            // size.
            const ObjectPlace place = places.front();
            // Taken when the revert runs, so the undo brings back what the revert replaced.
            auto before = std::make_shared<std::shared_ptr<ObjectSnapshot>>();
            // The first function is the undo, the last the revert. Both hold the same outer
            // pointer, so a snapshot stored by the revert is visible to the undo, and each new run
            // of the revert replaces it.
            EditorTaskSystem::AddTask(
                [place, before] {
                    GameObject* object = FindObject(place);
                    // The snapshot is null when the revert never got as far as taking one, for
                    // example because the object had no archetype; there is then nothing to bring
                    // back.
                    if (object == nullptr || *before == nullptr)
                        return;
                    EditorRebuild::RebuildLevelObject(*object, **before);
                    EditorRebuild::StartPending(*object);
                    MarkLevel(object);
                },
                "Revert",
                [place, before] {
                    GameObject* object = FindObject(place);
                    // The archetype is read from the object found now rather than captured from
                    // the button, so a link that changed since the click is respected.
                    Archetype* linked = object != nullptr ? EditorObjectAccess::GetArchetype(*object) : nullptr;
                    if (linked == nullptr || linked->GetPrefab() == nullptr)
                        return;
                    *before = EditorRebuild::SnapshotOf(*object);
                    // Has to follow the snapshot, which would otherwise record the reverted
                    // contents and make the undo useless.
                    RevertToArchetype(*object, *linked);
                });
        }
        ImGui::SameLine();
        if (ImGui::Button("Save"))
        {
            GameObject* data = archetype->GetPrefab();
            if (data != nullptr)
            {
                // Save acts at once and adds no task here. The archetype's own prefab object is
                // cleared and then filled from the selected object, so the order matters: clearing
                // after the copy would drop what was just saved. WakePrefab comes last, once the
                // contents are complete.
                EditorObjectAccess::Destroy(*data);
                Serializer::copyGameObject(*objects.front(), *data);
                EditorRebuild::WakePrefab(*data, archetype->GetFilePath());
            }
        }
    }

    RenderComponents(objects);
}

// [SECTION] The component list

EditorInspectorWindow::ComponentPlace EditorInspectorWindow::PlaceOf(const Component* c)
{
    // The locator is the owner's path with the component's index added as its last number. The
    // third component of an owner at path 0, 2 gives 0, 2, 2; a loose owner has no path, so only
    // the index is there. A component without an owner gives an empty locator.
    ComponentPlace place;
    GameObject* owner = c != nullptr ? c->GetGameObject() : nullptr;
    if (owner == nullptr)
        return place;
    place.typeName = RuntimeTypeName(*c);
    const ObjectPlace object = PlaceOfObject(owner);
    place.locator.archetypePath = object.archetypeKey;
    place.locator.hierarchyInfo = object.path;
    place.locator.hierarchyInfo.push_back(PositionOf(*owner, c));
    place.looseOwner = object.loose;
    return place;
}

// Takes a ComponentPlace apart again: the last number is the index in the owner's list, the rest
// is the owner's path for FindObject.
Component* EditorInspectorWindow::Resolve(const ComponentPlace& place)
{
    if (place.locator.hierarchyInfo.empty())
        return nullptr;
    ObjectPlace object;
    object.archetypeKey = place.locator.archetypePath;
    object.path = place.locator.hierarchyInfo;
    object.path.pop_back();
    object.loose = place.looseOwner;
    GameObject* owner = FindObject(object);
    const unsigned long long index = place.locator.hierarchyInfo.back();
    // The list may have become shorter since the place was made, and std::next past its end would
    // be undefined.
    if (owner == nullptr || index >= owner->GetAllComponents().size())
        return nullptr;
    Component* c = *std::next(owner->GetAllComponents().begin(), static_cast<std::ptrdiff_t>(index));
    // The index alone could now point at a component of another class, so the stored type name has
    // to match too.
    return c != nullptr && RuntimeTypeName(*c) == place.typeName ? c : nullptr;
}

void EditorInspectorWindow::RenderComponents(std::vector<GameObject*> objects)
{
    if (objects.empty())
        return;
    EditorEngine* editor = EditorEngine::GetRunning();
    const ImVec2 available = ImGui::GetContentRegionAvail();
    // Leaves 40 pixels below the scrolling list for the Add Component button, which is 30 high.
    ImGui::BeginChild("InspectorWindow", ImVec2(0.0f, available.y - 40.0f), false, ImGuiWindowFlags_HorizontalScrollbar);

    // Copies of the component lists, for access by index. Rows run only to the shortest one:
    // objects with five and three components show at most three rows.
    std::vector<std::vector<Component*>> lists;
    std::size_t shortest = objects.front()->GetAllComponents().size();
    for (const GameObject* object : objects)
    {
        lists.emplace_back(object->GetAllComponents().begin(), object->GetAllComponents().end());
        shortest = std::min(shortest, lists.back().size());
    }

    for (std::size_t i = 0; i < shortest; ++i)
    {
        Component* first = lists.front()[i];
        const ClassData* cls = first != nullptr ? ClassOf(*first) : nullptr;
        if (cls == nullptr)
            continue;
        std::vector<Component*> row;
        bool sameClass = true;
        for (const auto& list : lists)
        {
            const ClassData* other = list[i] != nullptr ? ClassOf(*list[i]) : nullptr;
            // A row is drawn only if every selected object has a component of the same class at
            // this index. A null entry also clears sameClass, so the code after the check can use
            // each pointer in row without testing it.
            sameClass = sameClass && other != nullptr && other->hashCode == cls->hashCode;
            row.push_back(list[i]);
        }
        if (!sameClass)
            continue;

        // Old flags, places and edit targets are filled in one pass, which gives RecordFlagTask
        // matching indices.
        std::vector<bool> oldEnabled;
        std::vector<ComponentPlace> places;
        IMGUI::EditTargets enabled;
        for (Component* c : row)
        {
            oldEnabled.push_back(c->IsEnabled());
            places.push_back(PlaceOf(c));
            bool& flag = EditorObjectAccess::IsEnabled(*c);
            IMGUI::AddVariable(enabled, &flag, c);
            // Found again by its locator when the bool editor's task or its undo runs.
            const auto offset = static_cast<std::uint64_t>(reinterpret_cast<char*>(&flag) - reinterpret_cast<char*>(c));
            // The offset is counted from the Component address passed with it. When no identity is
            // returned, the target keeps the one AddVariable gave it.
            if (auto identity = IMGUI::ObjectIdentity(c, offset))
                enabled.back().identity = std::move(identity);
        }

        if (IMGUI::EditBool(enabled))
        {
            RecordFlagTask(places, oldEnabled, Resolve, [](Component& c) -> bool& { return EditorObjectAccess::IsEnabled(c); },
                           [](Component& c, bool flag) { c.SetIsEnabled(flag); },
                           [](const Component& c) -> const GameObject* { return c.GetGameObject(); });
        }

        ImGui::SameLine();
        // The hidden part is made from the component pointer, so that two components with the same
        // name get different ImGui IDs and open or close separately.
        const std::string header = first->GetName() + IMGUI::MakeHiddenLabel(first);
        const bool open = ImGui::CollapsingHeader(header.c_str(), ImGuiTreeNodeFlags_DefaultOpen);
        // Must come directly after the header: the context popup and the drag attach to the last
        // ImGui item drawn.
        RenderComponentContextMenu(first);

        if (open)
        {
            for (ClassMemberVarData* member : cls->GetAllVariables())
            {
                std::vector<void*> values;
                // EditMember applies the member's offset to these pointers, so they must be the
                // starts of the complete objects and not the Component parts.
                for (Component* c : row)
                    values.push_back(MostDerived(c));
                if (!IMGUI::EditMember(std::move(values), *member))
                    continue;
                // The task keeps this pointer, so it relies on the registry's member data staying
                // in place as long as the task can run.
                const ClassMemberVarData* changed = member;
                const auto callback = [places, changed] {
                    for (const ComponentPlace& place : places)
                    {
                        Component* c = Resolve(place);
                        if (c == nullptr)
                            continue;
                        c->editorVarCallback(*changed);
                        if (GameObject* owner = c->GetGameObject())
                        {
                            EditorObjectAccess::NeighbourVarCallback(*owner, *changed, *c);
                            MarkLevel(owner);
                        }
                    }
                };
                // The same function serves as undo and action: it writes no value itself and only
                // tells the component and its neighbours that the member changed, which holds in
                // both directions.
                EditorTaskSystem::AddTask(callback, "Component Callback", callback);
            }
        }

        const std::string strip = IMGUI::MakeHiddenLabel(first);
        // A strip three pixels high under each component serves as the drop zone for reordering.
        ImGui::InvisibleButton(strip.c_str(), ImVec2(-1.0f, 3.0f));
        const KeyState left = Input::inputMap[static_cast<int>(KeyCode::Mouse0)];
        // During a drag the dragged header is the active item, which makes a plain hover test fail
        // for other items; the flag lets the strip still report the mouse.
        const bool highlight = ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem) && editor != nullptr &&
                               editor->dragDropSystem.IsDragging() &&
                               editor->dragDropSystem.dragType == EditorDragDropSystem::WindowComponent &&
                               (left == KeyState::Held || left == KeyState::Pressed);
        // Lets the visible button below be drawn over the invisible one. SameLine and the cursor
        // reset to 0 put it at the same spot.
        ImGui::SetItemAllowOverlap();
        ImGui::SameLine();
        ImGui::SetCursorPosX(0.0f);
        const ImVec4 clear(0.0f, 0.0f, 0.0f, 0.0f);
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, clear);
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, clear);
        // White marks the strip as the drop target; otherwise the button is fully transparent.
        // Three colours are pushed, and the pop after the button must match that count.
        ImGui::PushStyleColor(ImGuiCol_Button, highlight ? ImVec4(1.0f, 1.0f, 1.0f, 1.0f) : clear);
        ImGui::Button(strip.c_str(), ImVec2(-1.0f, 3.0f));
        ImGui::PopStyleColor(3);

        // Holds the Component address as void*, the same form BeginDrag is given in
        // RenderComponentContextMenu. With several objects selected, only the first one's
        // component is the target.
        void* target = first;
        // The list just changed under the walk: the rest is drawn from the next frame.
        if (editor != nullptr && editor->dragDropSystem.AcceptDrop(EditorDragDropSystem::WindowComponent, target, false))
            break;
    }
    // Reached after the break as well as after the full loop; ImGui needs the child window closed
    // in both cases.
    ImGui::EndChild();

    // [SECTION] The Add Component button and popup
    const float indent = (ImGui::GetContentRegionAvail().x - 150.0f) * 0.5f;
    // Half of the width left beside the 150 pixel button, which centres it: 350 available pixels
    // give an indent of 100.
    ImGui::Indent(indent);
    if (ImGui::Button("Add Component", ImVec2(150.0f, 30.0f)))
        ImGui::OpenPopup("AddComponent");
    // Applies to the next window begun, so it has to stand before BeginPopup.
    ImGui::SetNextWindowSize(ImVec2(300.0f, 400.0f));
    if (!ImGui::BeginPopup("AddComponent"))
        return;
    IMGUI::InputText(componentFilter, "Find Component by name");
    if (ImGui::IsWindowAppearing())
        ImGui::SetKeyboardFocusHere(0);
    ImGui::NewLine();
    // A lower-case copy for matching, so the text the user typed stays as it is in the input
    // field. The cast to unsigned char is needed because tolower is undefined for negative values.
    std::string filter = componentFilter;
    for (char& c : filter)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::list<std::string> classNames;
    CollectComponentClasses(classNames, filter, "class Component");
    // RenderAddComponentEntry reads both members, so they must be set before the loop; the entry
    // count decides whether the Enter key may pick an entry.
    popupObjects = objects;
    popupEntries = classNames.size();
    for (const std::string& className : classNames)
        RenderAddComponentEntry(className);
    ImGui::EndPopup();
}

// Puts dragged directly behind target in their owner's list: with A, B, C, D, dropping D on A
// gives A, D, B, C. Components of different objects are left alone.
void EditorInspectorWindow::DropComponentOnComponent(Component* dragged, Component* target)
{
    if (dragged == nullptr || target == nullptr || dragged == target)
        return;
    GameObject* owner = dragged->GetGameObject();
    if (owner == nullptr || owner != target->GetGameObject())
        return;
    std::list<Component*>& components = EditorObjectAccess::Components(*owner);
    const auto at = std::find(components.begin(), components.end(), target);
    // A component already right behind the target needs no move, and the level is then not marked
    // as changed.
    if (at == components.end() || (std::next(at) != components.end() && *std::next(at) == dragged))
        return;
    components.remove(dragged);
    components.insert(std::next(std::find(components.begin(), components.end(), target)), dragged);
    // The order is saved with the level.
    MarkLevel(owner);
}

// [SECTION] The Add Component popup

void EditorInspectorWindow::CollectComponentClasses(std::list<std::string>& names, const std::string& filter,
                                                    const std::string& className)
{
    // A name the registry doesn't know as a class adds nothing and ends this branch of the walk.
    const auto* cls = dynamic_cast<const ClassData*>(VesperEngine::RTTISys().FindType(className));
    if (cls == nullptr)
        return;
    const std::vector<BaseClassInfo> derived = cls->derived;
    if (!derived.empty())
    {
        // Goes down to the classes without derived ones. A class that has derived classes is
        // replaced by them in the list and not offered itself.
        for (const BaseClassInfo& entry : derived)
            CollectComponentClasses(names, filter, entry.typeName);
        return;
    }
    // A class the registry cannot make has nothing to add.
    if (cls->create == nullptr)
        return;
    // Drops the part before the first blank, so "class Transform" is matched as "transform". The
    // filter must already be lower case; "form" then matches, while "class" doesn't match every
    // entry through the prefix.
    const std::size_t blank = className.find(' ');
    std::string shortName = blank == std::string::npos ? className : className.substr(blank + 1);
    for (char& c : shortName)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (filter.empty() || shortName.find(filter) != std::string::npos)
        names.push_back(className);
}

void EditorInspectorWindow::RenderAddComponentEntry(const std::string& className)
{
    const std::size_t blank = className.find(' ');
    const std::string label = blank == std::string::npos ? className : className.substr(blank + 1);
    // The full class name sets the ID, as two labels could be equal once the prefix is cut off.
    ImGui::PushID(className.c_str());
    const bool pressed = ImGui::Button(label.c_str());
    ImGui::PopID();
    // Keypad Enter adds the component without a click, but only when the filter leaves a single
    // entry; otherwise each entry would react to the same key.
    const bool entered =
        popupEntries == 1 && Input::inputMap[static_cast<int>(KeyCode::KeypadEnter)] == KeyState::Pressed;
    if (!pressed && !entered)
        return;
    componentFilter.clear();
    const auto* cls = dynamic_cast<const ClassData*>(VesperEngine::RTTISys().FindType(className));
    // Places are taken now because the queued task outlives the popup's object pointers.
    const std::vector<ObjectPlace> places = PlacesOf(popupObjects);
    if (cls != nullptr)
    {
        EditorTaskSystem::QueueTask("Add Component", [places, cls] {
            if (cls->create == nullptr)
                return;
            // One prototype serves all the objects and is destroyed only after the loop. Objects
            // that can no longer be found are skipped.
            void* prototype = cls->create();
            if (Component* component = AsComponent(prototype, *cls))
            {
                for (const ObjectPlace& place : places)
                {
                    GameObject* object = FindObject(place);
                    if (object == nullptr)
                        continue;
                    // A refusal is logged by AddComponent; the level is marked all the same.
                    object->AddComponent(*component);
                    MarkLevel(object);
                }
            }
            if (prototype != nullptr && cls->destroy != nullptr)
                cls->destroy(prototype);
        });
    }
    ImGui::CloseCurrentPopup();
}

// [SECTION] The component menu

void EditorInspectorWindow::RenderComponentContextMenu(Component* c)
{
    GameObject* owner = c != nullptr ? c->GetGameObject() : nullptr;
    if (owner == nullptr)
        return;
    const std::string typeName = RuntimeTypeName(*c);
    // Transform keeps its position: it gets no drag, no move buttons and no Remove, while Reset,
    // Copy and Paste remain.
    const bool movable = typeName != "class Transform";
    EditorEngine* editor = EditorEngine::GetRunning();
    if (movable && editor != nullptr)
        editor->dragDropSystem.BeginDrag(EditorDragDropSystem::WindowComponent, static_cast<void*>(c));
    // A null ID ties the popup to the last item, the component's header. ImGui wants EndPopup only
    // when this call returns true, hence the early return.
    if (!ImGui::BeginPopupContextItem(nullptr, ImGuiPopupFlags_MouseButtonRight))
        return;

    const ComponentPlace place = PlaceOf(c);
    const std::size_t position = PositionOf(*owner, c);
    const std::size_t count = owner->GetAllComponents().size();
    // The tasks find the component again when they run: one removed or moved meanwhile is skipped.
    const auto swapWith = [place](int step) {
        Component* found = Resolve(place);
        GameObject* object = found != nullptr ? found->GetGameObject() : nullptr;
        if (object == nullptr)
            return;
        std::list<Component*>& components = EditorObjectAccess::Components(*object);
        const auto at = std::find(components.begin(), components.end(), found);
        // The ends are checked again when the task runs, since the component's neighbours may have
        // changed after the click; a step off either end does nothing.
        if ((step < 0 && at == components.begin()) || (step > 0 && std::next(at) == components.end()))
            return;
        // Swaps the two pointers held in the list; the components themselves are not moved or
        // copied.
        std::iter_swap(at, step < 0 ? std::prev(at) : std::next(at));
        MarkLevel(object);
    };

    if (ImGui::Button("Reset"))
    {
        EditorTaskSystem::QueueTask("Reset", [this, place] {
            if (Component* found = Resolve(place))
                ResetComponent(found);
        });
        ImGui::CloseCurrentPopup();
    }
    // The button starts at index 2, so a component at index 1 is not offered a move that would
    // displace the one at index 0.
    if (movable && position >= 2 && ImGui::Button("Move Up"))
    {
        EditorTaskSystem::QueueTask("Moveup", [swapWith] { swapWith(-1); });
        ImGui::CloseCurrentPopup();
    }
    if (movable && position + 1 < count && ImGui::Button("Move Down"))
    {
        EditorTaskSystem::QueueTask("Move Down", [swapWith] { swapWith(1); });
        ImGui::CloseCurrentPopup();
    }
    if (ImGui::Button("Copy Component"))
    {
        // Only fills this window's copiedComponent and leaves the object alone, so it runs at once
        // without a task.
        CopyComponent(c);
        ImGui::CloseCurrentPopup();
    }
    if (copiedComponent.name == typeName)
    {
        if (ImGui::Button("Paste As Value"))
        {
            // The task captures this and reads copiedComponent when it runs, so the values pasted
            // are those held at that time.
            EditorTaskSystem::QueueTask("Paste As Value(Tempo)", [this, place] {
                if (Component* found = Resolve(place))
                    PasteComponent(found, copiedComponent);
            });
            ImGui::CloseCurrentPopup();
        }
    }
    else if (!copiedComponent.name.empty())
    {
        const std::string label = "Paste " + copiedComponent.name;
        if (ImGui::Button(label.c_str()))
        {
            EditorTaskSystem::QueueTask("Paste", [this, place] {
                Component* found = Resolve(place);
                if (found == nullptr)
                    return;
                // With another class copied, a component of that class already on the object is
                // the one replaced. If there is none, found is passed on, and PasteComponent sees
                // different type names and adds a new component.
                Component* target = found->GetGameObject()->GetComponent(copiedComponent.name);
                PasteComponent(target != nullptr ? target : found, copiedComponent);
            });
            ImGui::CloseCurrentPopup();
        }
    }
    if (movable && ImGui::Button("Remove Component"))
    {
        EditorTaskSystem::QueueTask("Remove Component", [place] {
            Component* found = Resolve(place);
            // The owner is fetched before the removal, as found must not be used after it and
            // MarkLevel still needs the object.
            GameObject* object = found != nullptr ? found->GetGameObject() : nullptr;
            if (object == nullptr)
                return;
            object->RemoveComponent(found);
            MarkLevel(object);
        });
        ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void EditorInspectorWindow::CopyComponent(Component* c)
{
    // Cleared first, so a copy that fails leaves no name behind and the menu then offers no paste
    // of older values.
    copiedComponent = DataObject();
    const ClassData* cls = c != nullptr ? ClassOf(*c) : nullptr;
    if (cls == nullptr)
        return;
    Serializer::serializeClass(MostDerived(c), copiedComponent, *cls, nullptr);
    // The name drives the paste: the menu and PasteComponent compare it with the target's type,
    // and AddFromElement finds the class by it.
    copiedComponent.name = RuntimeTypeName(*c);
}

// For a target of the same class this is a replacement, not an assignment: the target is removed
// and a new component takes its index, so callers must not use their pointer afterwards. For
// another class the target stays and only supplies the owner. The result tells whether the pasted
// component was added.
bool EditorInspectorWindow::PasteComponent(Component* target, const DataObject& element)
{
    GameObject* owner = target != nullptr ? target->GetGameObject() : nullptr;
    if (owner == nullptr)
        return false;
    // Read before anything changes: element may be this window's copiedComponent, and target goes.
    const DataObject pasted = element;
    Component* added = nullptr;
    if (RuntimeTypeName(*target) == pasted.name)
    {
        // The index and the serialized copy must both be taken before the removal. The copy is
        // what the old component is rebuilt from if the new one is refused.
        const std::size_t n = PositionOf(*owner, target);
        DataObject kept;
        if (const ClassData* cls = ClassOf(*target))
            Serializer::serializeClass(MostDerived(target), kept, *cls, nullptr);
        kept.name = pasted.name;
        owner->RemoveComponent(target);
        added = AddFromElement(*owner, pasted);
        if (added == nullptr)
        {
            // The replacement was refused: the old component comes back where it was.
            const std::string message = "The " + pasted.name + " of " + owner->GetName() +
                                        " could not be replaced; the old one is kept";
            Debug::Log(Debug::Warning, message.c_str(), "EditorInspectorWindow::PasteComponent", __FILE__, __LINE__);
            // The old component returns as a new object with the saved values, so its address
            // changes. It is moved only if the add succeeded; otherwise some other component at
            // the end would be shifted.
            if (AddFromElement(*owner, kept) != nullptr)
                MoveLastTo(*owner, n);
            return false;
        }
        // The new component was added at the end. One replaced at index 1 of 4 comes back at index
        // 3 and is moved to 1 here, so the order stays the same.
        MoveLastTo(*owner, n);
    }
    else
        added = AddFromElement(*owner, pasted);
    if (added != nullptr)
        MarkLevel(owner);
    return added != nullptr;
}

// Pastes an element that carries the class name and no saved values, so the replacement starts
// from what the class's create callback makes. As with PasteComponent, c is no longer usable
// afterwards.
bool EditorInspectorWindow::ResetComponent(Component* c)
{
    if (c == nullptr)
        return false;
    DataObject element;
    element.name = RuntimeTypeName(*c);
    return PasteComponent(c, element);
}
