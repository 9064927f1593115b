/*
 * Draws the ImGui editors for properties that refer to other things: arrays, asset, component and
 * object pointers, and function events. Each editor takes a list of targets, one for each object
 * edited together, shows the first one's value and marks disagreement by colour or by leaving
 * parts out. The three pointer editors share one routine that draws a button, accepts drops on it
 * and opens a popup of candidates. Component and object choices are written at once through
 * SetPointers, while asset choices go through EditAssetPathDrop, which queues undoable tasks.
 * Those tasks outlive the frame, so they keep paths, locators and target copies and look the real
 * objects up again when they run.
 */
#include "systems/audio/audioclip.h"
#include "systems/audio/audiosource.h"
#include "systems/core/files/filehelpers.h"
#include "systems/core/reflection/arraydata.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/functiondata.h"
#include "systems/core/reflection/ptrdata.h"
#include "systems/editors/editorsystems/editordragdropsystem.h"
#include "systems/editors/editorsystems/editorprojectsystem.h"
#include "systems/editors/editorsystems/editorpropertyeditors.h"
#include "systems/editors/editorsystems/editorpropertyeditorsinternal.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorwindows/editorhierarchywindow.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/editorengine.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/font.h"
#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"
#include "vesperengines/archetype.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/component.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/functionevent.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

#include <imgui_internal.h>

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

namespace IMGUI
{
using namespace detail;

namespace
{
// A count whose elements would take more than this is refused before it reaches the container.
constexpr std::uint64_t largestArrayBytes = 1ull << 30;

// Decides, inside EditReference, which popup flag, candidate list, drop target and pick handler a
// reference uses.
enum class ReferenceKind
{
    Asset,
    Component,
    GameObject,
};

// The three popups, each open while its flag is set; the popup's close button clears it.
bool assetPopupOpen = false;
bool componentPopupOpen = false;
bool gameObjectPopupOpen = false;

const TypeData* RegisteredType(const std::type_info& type)
{
    return VesperEngine::RTTISys().FindTypeByIndex(type);
}

// The class a pointer target points to, or null when the target's type is not a pointer type.
const TypeData* PointeeOf(const EditTarget& target)
{
    const auto* pointer = dynamic_cast<const PtrData*>(target.type);
    return pointer != nullptr ? pointer->pointeeType : nullptr;
}

// Reads the pointer stored at an address; a null address reads as a null pointer, so callers need
// not test it first.
void* PointerAt(const void* at)
{
    return at != nullptr ? *static_cast<void* const*>(at) : nullptr;
}

// " Model" from "class Model": the word after the first blank, with a blank in front.
std::string ShortClassName(const TypeData* type)
{
    // The conditional makes a temporary string, and the const reference keeps it alive to the end
    // of the function.
    const std::string& name = type != nullptr ? type->name : std::string();
    const std::size_t blank = name.find(' ');
    if (blank == std::string::npos)
        return " " + name;
    // The word stops at a second blank if there is one: in "class Model *" the blanks are at 5 and
    // 11, so five characters from 6 on give "Model". Without a second blank the rest of the name
    // is taken.
    const std::size_t end = name.find(' ', blank + 1);
    return " " + name.substr(blank + 1, end == std::string::npos ? std::string::npos : end - blank - 1);
}

// Writes value into the pointer of every target, found again through its slot.
void SetPointers(const EditTargets& targets, void* value)
{
    // A target whose slot can no longer be resolved is skipped, and the others are still written.
    for (const EditTarget& target : targets)
        if (void* at = ResolveTarget(target))
            *static_cast<void**>(at) = value;
}

// The text a reference shows; a reference to an object that no longer lives as its class shows
// "None" and is not read through.
std::string ShownText(ReferenceKind kind, const TypeData* pointee, void* pointed)
{
    if (!IsLiveOfClass(pointed, pointee))
        return "None";
    switch (kind)
    {
    case ReferenceKind::Asset:
        // Every asset class derives from Asset alone, so the object and its Asset part share an address.
        return static_cast<Asset*>(pointed)->GetFileNameOnly();
    case ReferenceKind::Component:
    {
        GameObject* owner = static_cast<Component*>(pointed)->GetGameObject();
        // The owner is tested on its own, since a live component says nothing about whether its
        // object can still be read.
        return IsLive(owner) ? owner->GetName() : std::string("None");
    }
    case ReferenceKind::GameObject:
        return static_cast<GameObject*>(pointed)->GetName();
    }
    return "None";
}

// Chooses the preview number of a popup entry by the asset's runtime class. A null asset, or one
// of another class, gets 0.
std::int64_t PreviewTexture(Asset* asset)
{
    if (auto* model = dynamic_cast<Model*>(asset))
        return model->GetMetaId();
    if (auto* texture = dynamic_cast<Texture*>(asset))
        return static_cast<int>(texture->id);
    if (auto* archetype = dynamic_cast<Archetype*>(asset))
        return static_cast<int>(archetype->GetMetaFileId());
    return 0;
}

// Builds the popup's rows afresh on each frame the popup is open, so the raw pointers in them are
// not kept from one frame to the next. The first row carries a null pointer, and picking it clears
// the reference.
std::vector<ImGuiAsset> Candidates(ReferenceKind kind, const TypeData* pointee)
{
    std::vector<ImGuiAsset> entries;
    entries.emplace_back(nullptr, 0, "None", "");
    switch (kind)
    {
    case ReferenceKind::Asset:
        for (const auto& [path, asset] : AssetEngine::assetMaps[pointee->name])
            if (asset != nullptr && asset->IsLoaded())
                entries.emplace_back(asset, PreviewTexture(asset), FileNameOnly(asset->GetFilePath()),
                                     asset->GetFilePath());
        break;
    case ReferenceKind::Component:
    {
        if (GameEngine::gameEngine == nullptr)
            break;
        // A base class pointer can also hold a derived component, so the derived class names are
        // looked up as well: a class with two listed derived classes leads to three lookups.
        std::vector<std::string> names{pointee->name};
        if (const auto* cls = dynamic_cast<const ClassData*>(pointee))
            for (const BaseClassInfo& derived : cls->derived)
                names.push_back(derived.typeName);
        for (const std::string& name : names)
            for (Component* component : GameEngine::gameEngine->componentsByType[name])
            {
                GameObject* owner = component->GetGameObject();
                // Components are listed under the name of their object; the name stays blank when
                // that object is not live.
                entries.emplace_back(component, 0, IsLive(owner) ? owner->GetName() : std::string(), "");
            }
        break;
    }
    case ReferenceKind::GameObject:
    {
        if (GameEngine::gameEngine == nullptr)
            break;
        const std::list<Level*>& levels = GameEngine::gameEngine->allLevels;
        for (const auto& [name, objects] : GameEngine::gameEngine->objectsByName)
            for (GameObject* object : objects)
            {
                // A level's root is a member of the Level itself, so it is recognised by address
                // and left out of the choices.
                const bool isRoot = std::any_of(levels.begin(), levels.end(),
                                                [object](const Level* level) { return &level->root == object; });
                if (!isRoot)
                    entries.emplace_back(object, 0, object->GetName(), object->GetName());
            }
        break;
    }
    }
    return entries;
}

// The button just drawn takes files, components or objects dragged onto it.
void AcceptReferenceDrop(ReferenceKind kind, EditTargets& targets)
{
    EditorEngine* editor = EditorEngine::GetRunning();
    if (editor == nullptr)
        return;
    // The drop handler receives the target list as an untyped pointer and casts it back to
    // EditTargets, so nothing but an EditTargets address may be passed here.
    void* targetData = &targets;
    const EditorDragDropSystem::DragDropType target = kind == ReferenceKind::Asset       ? EditorDragDropSystem::ButtonAsset
                                                      : kind == ReferenceKind::Component ? EditorDragDropSystem::ButtonComponent
                                                                                         : EditorDragDropSystem::ButtonGameObject;
    editor->dragDropSystem.AcceptDrop(target, targetData);
}

// Draws one reference as a button, with its drop target and its popup. The result is true only in
// the frame an entry is picked; a drop is handled by the drag and drop system and does not show in
// it.
bool EditReference(EditTargets& targets, ReferenceKind kind)
{
    const TypeData* pointee = kind == ReferenceKind::GameObject ? RegisteredType(typeid(GameObject)) : PointeeOf(targets.front());
    void* first = PointerAt(targets.front().value);
    // True while every target holds the same pointer as the first; the button's colours are chosen
    // from it.
    bool agree = true;
    for (const EditTarget& target : targets)
        agree = agree && PointerAt(target.value) == first;

    // ImGui tells widgets apart by label, so the field's address is added to keep two buttons that
    // both read "None" distinct.
    const std::string address = MakeHiddenLabel(targets.front().value);
    // OpenPopup and BeginPopupModal find each other by this label at the same ID level, so both
    // must use the same string.
    const std::string popupLabel = kind == ReferenceKind::GameObject ? std::string("GameObject") : ShortClassName(pointee) + address;
    bool& popupOpen = kind == ReferenceKind::Asset       ? assetPopupOpen
                      : kind == ReferenceKind::Component ? componentPopupOpen
                                                         : gameObjectPopupOpen;
    {
        // These two act for as long as they are in scope; the inner braces end them before the
        // popup is drawn.
        EnabledBracket bracket(false);
        MixedColours colours(agree, ImGuiCol_Button, ImGuiCol_ButtonActive, ImGuiCol_ButtonHovered);
        if (ImGui::Button((ShownText(kind, pointee, first) + address).c_str()))
        {
            // BeginPopupModal closes a popup whose flag is false, so the flag has to be raised
            // together with OpenPopup.
            popupOpen = true;
            ImGui::OpenPopup(popupLabel.c_str());
        }
    }
    // The drop target belongs to the last item drawn, so no other widget may come between the
    // button and this call.
    AcceptReferenceDrop(kind, targets);

    ImGui::SetNextWindowSize(ImVec2(400.0f, 500.0f), ImGuiCond_Always);
    if (!ImGui::BeginPopupModal(popupLabel.c_str(), &popupOpen, ImGuiWindowFlags_NoResize))
        return false;
    std::vector<ImGuiAsset> entries = Candidates(kind, pointee);
    // Both pick handlers ask whether the last item was clicked, so they depend on being called
    // right after an entry is drawn. Assets take the undoable route, other references are written
    // directly.
    const bool picked = AssetList(80.0f, entries, [&targets, kind](const ImGuiAsset& entry) {
        return kind == ReferenceKind::Asset ? PickAsset(targets, entry) : PickReference(targets, entry);
    });
    if (picked)
        ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return picked;
}
} // namespace

// [SECTION] Arrays

bool EditArray(EditTargets& targets)
{
    // Each target's value is the address of a pointer to its container, and the type must be an
    // ArrayData because the cast is unchecked. Rows run to the longest container. A typed count
    // resizes the first target's container, while the X button erases its row from every container
    // long enough to have it.
    const auto* array = static_cast<const ArrayData*>(targets.front().type);
    std::vector<void*> containers;
    for (const EditTarget& target : targets)
        containers.push_back(PointerAt(target.value));
    // A null container counts as empty, which keeps the type's functions from being called on it.
    auto countOf = [array](const void* container) { return container != nullptr ? array->count(container) : 0; };
    // Containers with 2 and 5 elements give 5 rows. It is a lambda because the count is needed
    // again after a resize.
    auto largest = [&] {
        std::size_t n = 0;
        for (const void* container : containers)
            n = std::max(n, countOf(container));
        return n;
    };
    std::size_t n = largest();

    ImGui::SameLine();
    const ImVec4 clear(0.0f, 0.0f, 0.0f, 0.0f);
    // Clearing the three header colours hides the tree row's highlight; the number pushed must
    // match the PopStyleColor below.
    ImGui::PushStyleColor(ImGuiCol_Header, clear);
    ImGui::PushStyleColor(ImGuiCol_HeaderActive, clear);
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, clear);
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_AllowItemOverlap | ImGuiTreeNodeFlags_DefaultOpen |
                               ImGuiTreeNodeFlags_OpenOnDoubleClick | ImGuiTreeNodeFlags_OpenOnArrow;
    // An empty array has nothing to unfold, so it is drawn without an arrow.
    if (n == 0)
        flags |= ImGuiTreeNodeFlags_Leaf;
    const bool open = ImGui::TreeNodeEx(("Size: " + MakeHiddenLabel(containers.front())).c_str(), flags);
    ImGui::PopStyleColor(3);
    ImGui::SameLine();
    ImGui::PushItemWidth(30.0f);

    bool result = false;
    {
        // A container of fixed size still shows its count, but inside a disabled bracket. The
        // pointer lets the bracket exist only in that case.
        const bool fixed = !array->isResizable;
        std::unique_ptr<EnabledBracket> bracket = fixed ? std::make_unique<EnabledBracket>(true) : nullptr;
        // The input field edits an int, so a larger count is capped for display.
        int edited = static_cast<int>(std::min<std::size_t>(n, std::numeric_limits<int>::max()));
        const int shown = edited;
        // The value is taken on Enter, so a half-typed number never resizes the array, and Enter
        // on an unchanged number does nothing.
        if (ImGui::InputScalar(MakeHiddenLabel(containers.front()).c_str(), ImGuiDataType_S32, &edited, nullptr,
                               nullptr, "%d", ImGuiInputTextFlags_EnterReturnsTrue) &&
            edited != shown && !fixed && containers.front() != nullptr)
        {
            // A negative count, one too large to hold or one the container refuses leaves the array as it was.
            const std::uint64_t elementSize = array->elementType != nullptr ? array->elementType->size : 1;
            // The sign is tested before the cast, as a negative int would turn into a huge
            // unsigned value. With 16-byte elements the limit allows 67108864 of them; a size of 0
            // is counted as 1 byte.
            if (edited >= 0 && static_cast<std::uint64_t>(edited) * std::max<std::uint64_t>(elementSize, 1) <= largestArrayBytes)
            {
                try
                {
                    array->resize(containers.front(), static_cast<std::size_t>(edited));
                    // Set after the call, so a resize that throws does not report a change.
                    result = true;
                }
                catch (const std::exception&)
                {
                }
            }
        }
        // The rows below must follow the new size, or they would index past the end of a shortened
        // container.
        n = largest();
    }
    ImGui::PopItemWidth();

    // ImGui pushes a tree level only for an open node, so this path must not reach TreePop.
    if (!open)
        return result;
    for (std::size_t i = 0; i < n; ++i)
    {
        // Each row repeats the same labels, such as "X"; the row number keeps their IDs apart.
        ImGui::PushID(static_cast<int>(i));
        // The group turns all of the element's widgets into one item, so SameLine later places the
        // X button beside the whole element.
        ImGui::BeginGroup();
        ImGui::Text("Element %zu:", i);
        ImGui::SameLine();
        // A shorter array has no element in this row: its object is left out of it.
        std::vector<void*> elements;
        // The row's targets are given addresses of entries in this vector. Reserving room for all
        // of them first keeps push_back from moving the storage and leaving earlier addresses
        // dangling.
        elements.reserve(targets.size());
        EditTargets row;
        for (std::size_t k = 0; k < targets.size(); ++k)
        {
            void* element = i < countOf(containers[k]) ? array->at(containers[k], i, *array->elementType) : nullptr;
            if (element == nullptr)
                continue;
            elements.push_back(element);
            row.push_back(PartTarget(targets[k], array->elementType, &elements.back(), {TargetStep::Element, i, array}, true));
        }
        // The row can be empty when no container yields an element, and the editors read the first
        // target without a test.
        if (!row.empty() && EditVariable(row))
            result = true;
        ImGui::EndGroup();
        if (array->isResizable)
        {
            ImGui::SameLine();
            if (ImGui::SmallButton("X"))
            {
                for (void* container : containers)
                    if (i < countOf(container))
                        array->erase(container, i);
                // Erasing shifts the later elements down and makes the count out of date, so the
                // loop is left at once. The ID is popped here because the break skips the PopID
                // below.
                ImGui::PopID();
                result = true;
                break;
            }
        }
        ImGui::PopID();
    }
    ImGui::TreePop();
    return result;
}

// [SECTION] References

bool EditAssetPointer(EditTargets& targets)
{
    return EditReference(targets, ReferenceKind::Asset);
}

bool EditPointer(EditTargets& targets)
{
    return EditReference(targets, ReferenceKind::Component);
}

bool EditGameObject(EditTargets& targets)
{
    return EditReference(targets, ReferenceKind::GameObject);
}

// Handles a drop on a component or object button. The class of the first target's pointer decides
// how the dragged data is read: as a hierarchy payload for a GameObject, otherwise as the
// component itself.
void EditReferenceDrop(void* dragData, void*& targetData)
{
    auto* targets = static_cast<EditTargets*>(targetData);
    if (targets == nullptr || targets->empty() || dragData == nullptr)
        return;
    if (PointeeOf(targets->front()) == RegisteredType(typeid(GameObject)))
    {
        GameObject* object = static_cast<HierarchyDragPayload*>(dragData)->sourceObject;
        if (IsLive(object))
            SetPointers(*targets, object);
        return;
    }
    // Only a component of the pointer's class, or of a class derived from it, is stored.
    if (IsLiveOfClass(dragData, PointeeOf(targets->front())))
        SetPointers(*targets, dragData);
}

// Must run right after the entry's item is drawn, since it tests the last item. The "None" entry
// carries null, which clears the pointers. The write is immediate and makes no undo task.
bool PickReference(EditTargets& targets, const ImGuiAsset& entry)
{
    if (!ImGui::IsItemClicked(ImGuiMouseButton_Left))
        return false;
    SetPointers(targets, entry.data);
    return true;
}

// [SECTION] Function events

bool EditMemberFunction(EditTargets& targets, bool disabled)
{
    // Each target's value is the address of an event's function field. The list offered comes from
    // the behaviour the first event points to.
    auto functionOf = [](const EditTarget& target) { return *static_cast<ClassMemberFunctionData**>(target.value); };
    ClassMemberFunctionData* current = functionOf(targets.front());
    bool agree = true;
    for (const EditTarget& target : targets)
        agree = agree && functionOf(target) == current;

    EnabledBracket bracket(disabled);
    MixedColours colours(agree, ImGuiCol_Button, ImGuiCol_ButtonActive, ImGuiCol_ButtonHovered);
    // The type field of these targets holds the address of the event's target field.
    Behaviour* target = *reinterpret_cast<Behaviour**>(targets.front().type);
    if (!IsLive(target))
    {
        // Without a live behaviour there is no class to take functions from, so a combo holding
        // just "None" is shown and nothing can be chosen.
        int index = 0;
        const char* items[] = {"None"};
        ImGui::Combo(MakeHiddenLabel(nullptr).c_str(), &index, items, 1);
        return false;
    }
    const char* preview = current != nullptr ? current->name.c_str() : "None";
    if (!ImGui::BeginCombo(MakeHiddenLabel(target).c_str(), preview))
        return false;
    bool chosen = false;
    // The runtime class of the object is looked up, so functions of a class derived from Behaviour
    // are offered too.
    if (const auto* cls = dynamic_cast<const ClassData*>(RegisteredType(typeid(*target))))
    {
        int i = 0;
        for (ClassMemberFunctionData* function : cls->GetAllFunctions())
        {
            if (!function->showInEditor)
                continue;
            // Functions may share a name, as overloads do, so the ID comes from a running number
            // of the functions shown.
            ImGui::PushID(i++);
            if (ImGui::Selectable(function->name.c_str(), false))
            {
                // The first event alone takes the function.
                *static_cast<ClassMemberFunctionData**>(targets.front().value) = function;
                chosen = true;
            }
            else if (function == current)
                ImGui::SetItemDefaultFocus();
            ImGui::PopID();
            // The test waits until after PopID so that the ID stack stays balanced when the loop
            // ends early.
            if (chosen)
                break;
        }
    }
    ImGui::EndCombo();
    return chosen;
}

// Splits each event into two targets, one for its behaviour pointer and one for its function
// pointer, and hands them to the pointer editor and the function editor. The result is true when a
// function has been picked.
bool EditFunction(EditTargets& targets)
{
    std::vector<FunctionEvent*> events;
    for (const EditTarget& target : targets)
        events.push_back(static_cast<FunctionEvent*>(target.value));
    Behaviour* first = events.front()->GetTarget();
    // Holds when all events point to the same live behaviour. Otherwise the function combo is
    // disabled and the arguments are not drawn.
    bool shared = IsLive(first);
    for (const FunctionEvent* event : events)
        shared = shared && event->GetTarget() == first;

    TypeData* behaviourPointer = VesperEngine::RTTISys().FindTypeByIndex(typeid(Behaviour*));
    EditTargets targetList;
    EditTargets functionList;
    for (FunctionEvent* event : events)
    {
        EditTarget targetField;
        targetField.type = behaviourPointer;
        targetField.value = &event->TargetField();
        RegisterTarget(targetField, false);
        targetList.push_back(std::move(targetField));

        EditTarget functionField;
        // Not a real type: EditMemberFunction reads this field back as the address of the
        // behaviour pointer. These targets must not go to an editor that treats type as type data.
        functionField.type = reinterpret_cast<TypeData*>(&event->TargetField());
        functionField.value = &event->FunctionField();
        RegisterTarget(functionField, false);
        functionList.push_back(std::move(functionField));
    }
    // The pointer editor takes the class to list from this type, so the row is left out when the
    // type is not registered.
    if (behaviourPointer != nullptr)
        EditPointer(targetList);

    ImGui::Indent();
    ImGui::Text("Function");
    ImGui::SameLine();
    if (EditMemberFunction(functionList, !shared))
    {
        // The old arguments belong to the former function, so they are dropped and one new
        // argument is made for each parameter, in order: a function taking an int and a float gets
        // two. This is done for the first event, the one that took the function.
        FunctionEvent& event = *events.front();
        event.ArgumentList().clear();
        const auto* signature = dynamic_cast<const FunctionData*>(event.GetFunction()->type);
        if (signature != nullptr)
            for (TypeData* parameter : signature->parameters)
                event.ArgumentList().push_back(FunctionEvent::NewArgument(parameter));
        // The early return has to undo the Indent itself.
        ImGui::Unindent();
        return true;
    }
    if (shared && events.front()->GetFunction() != nullptr)
    {
        ImGui::Indent();
        FunctionEvent& event = *events.front();
        for (std::size_t i = 0; i < event.GetArguments().size(); ++i)
        {
            const FunctionEvent::Argument& argument = event.GetArguments()[i];
            // A local copy of the argument's address; the target built below points at it, so it
            // has to live until EditVariable returns.
            void* value = argument.value.get();
            ImGui::PushID(static_cast<int>(i));
            ImGui::Text("Var %zu:", i);
            ImGui::SameLine();
            // An argument without storage or type keeps its label but gets no editor.
            if (value != nullptr && argument.type != nullptr)
            {
                EditTargets one{PartTarget(targets.front(), argument.type, &value, {TargetStep::Argument, i, argument.type},
                                           true, false)};
                EditVariable(one);
            }
            ImGui::PopID();
        }
        ImGui::Unindent();
    }
    ImGui::Unindent();
    return false;
}

// [SECTION] Asset paths

namespace
{
// Liveness is checked before the path is read; a pointer that fails the check gives an empty path.
std::string PathOf(void* pointed)
{
    return IsLive(static_cast<const Asset*>(pointed)) ? static_cast<Asset*>(pointed)->GetFilePath() : std::string();
}

// The asset registered as loaded under path, when it is of the pointer's class; null otherwise.
Asset* LoadedAsset(const std::string& path, const TypeData* pointee)
{
    // Uses find so that asking for an unknown path does not add an entry to the map.
    const auto found = AssetEngine::loadedAssets.find(path);
    if (found == AssetEngine::loadedAssets.end() || !IsLiveOfClass(found->second, pointee))
        return nullptr;
    return found->second;
}

// The locators of the targets that can be named, each with the index of its target.
std::vector<std::pair<ComponentLocator, std::size_t>> IndexedLocators(const EditTargets& targets)
{
    // A locator names a component without a pointer: the object's place in the hierarchy, then the
    // component's index in its object. Targets that cannot be named are skipped, which is why the
    // original index is kept: if target 1 of three is skipped, the pairs carry 0 and 2.
    std::vector<std::pair<ComponentLocator, std::size_t>> located;
    for (std::size_t i = 0; i < targets.size(); ++i)
    {
        if (!IsLive(static_cast<const Component*>(targets[i].object)))
            continue;
        auto* component = static_cast<Component*>(targets[i].object);
        GameObject* owner = component->GetGameObject();
        if (owner == nullptr)
            continue;
        const std::list<Component*>& components = owner->GetAllComponents();
        const auto place = std::find(components.begin(), components.end(), component);
        const auto index = static_cast<unsigned long long>(std::distance(components.begin(), place));
        ComponentLocator locator;
        if (owner->GetCurrentLevel() != nullptr)
            locator.hierarchyInfo = owner->GetHierarchyInfoWithLevel();
        else
        {
            // An object outside any level is named through the archetype at the top of its parent
            // chain. The climb also stops at an object that is its own parent; such a chain has no
            // proper top, so the target is skipped.
            const GameObject* top = owner;
            while (top->GetParent() != nullptr && top->GetParent() != top)
                top = top->GetParent();
            if (top->GetParent() == nullptr)
                continue;
            locator.archetypePath = top->GetArchetypePath();
            locator.hierarchyInfo = owner->GetHierarchyInfo();
        }
        // The component's index goes last, after the path to its object: the third component adds
        // a 2.
        locator.hierarchyInfo.push_back(index);
        located.emplace_back(std::move(locator), i);
    }
    return located;
}

using PathSetter = void (*)(Component&, const std::string&);

// Ties an asset class to a component class that takes the asset by path, with the name shown for
// the task.
struct SpecificChange
{
    const std::type_info& asset;
    const char* taskName;
    // Null when the component is not of the class the change is for.
    PathSetter apply;
    // Must have returned true for a component before apply is called on it, because apply casts
    // without a check.
    bool (*matches)(Component&);
};

// Also true for classes derived from C; used as a plain function pointer in the table below.
template<typename C>
bool IsA(Component& component)
{
    return dynamic_cast<C*>(&component) != nullptr;
}

// In each row the class in the setter's cast and the class given to IsA must be the same. The
// asset classes differ from row to row.
const SpecificChange specificChanges[] = {
    {typeid(Model), "Change Model Path",
     [](Component& c, const std::string& path) { static_cast<MeshRenderer&>(c).SetModel(path, false); }, IsA<MeshRenderer>},
    {typeid(AudioClip), "Change Audio Path",
     [](Component& c, const std::string& path) { static_cast<AudioSource&>(c).setClip(path); }, IsA<AudioSource>},
    {typeid(Texture), "Change Texture Path",
     [](Component& c, const std::string& path) { static_cast<SpriteRenderer2D&>(c).setSprite(path); }, IsA<SpriteRenderer2D>},
    {typeid(Font), "Change Font Path",
     [](Component& c, const std::string& path) {
         // Font and path are assigned together so that they keep naming the same asset.
         auto& text = static_cast<TextRenderer&>(c);
         text.font = AssetEngine::Load<Font>(path);
         text.fontPath = path;
     },
     IsA<TextRenderer>},
};
} // namespace

// Unnamed targets are missing from the result, so its positions need not match those of the
// targets.
std::vector<ComponentLocator> MakeComponentLocators(const EditTargets& targets)
{
    std::vector<ComponentLocator> locators;
    for (auto& [locator, index] : IndexedLocators(targets))
        locators.push_back(std::move(locator));
    return locators;
}

// Turns a dropped or picked file into undoable tasks. If the first target's component has a
// matching entry in specificChanges, one task calls its setter on the located components; a second
// task then stores the pointer in the targets. A null file or asset stands for "None" and gives an
// empty path.
void EditAssetPathDrop(void* dragData, void*& targetData)
{
    auto* list = static_cast<EditTargets*>(targetData);
    if (list == nullptr || list->empty())
        return;
    // The tasks may run long after the caller's list is gone, so they capture this copy by value.
    const EditTargets targets = *list;
    const TypeData* pointee = PointeeOf(targets.front());
    const auto* file = static_cast<const EditorProjectSystem::AssetInfo*>(dragData);
    Asset* asset = file != nullptr ? file->asset : nullptr;
    // A file of another asset class never lands in the pointer.
    if (asset != nullptr && !IsLiveOfClass(asset, pointee))
        return;
    // Paths are kept instead of asset pointers, so undo and redo store whatever asset is loaded
    // under the path at that time.
    const std::string newPath = asset != nullptr ? asset->GetFilePath() : std::string();
    // Read before any task is added, with one entry per target, so each target can get its own old
    // asset back.
    std::vector<std::string> oldPaths;
    for (const EditTarget& target : targets)
        oldPaths.push_back(PathOf(PointerAt(target.value)));

    auto* firstComponent = IsLive(static_cast<const Component*>(targets.front().object))
                               ? static_cast<Component*>(targets.front().object)
                               : nullptr;
    for (const SpecificChange& change : specificChanges)
    {
        if (firstComponent == nullptr || !detail::Is(pointee, change.asset) || !change.matches(*firstComponent))
            continue;
        std::vector<std::pair<ComponentLocator, std::string>> undoPaths;
        std::vector<ComponentLocator> locators;
        for (auto& [locator, index] : IndexedLocators(targets))
        {
            // The locator is copied for undo first and only then moved into the redo list; the
            // other order would copy an emptied one.
            undoPaths.emplace_back(locator, oldPaths[index]);
            locators.push_back(std::move(locator));
        }
        // The table lives as long as the program, so the tasks can hold a plain pointer into it.
        const SpecificChange* chosen = &change;
        auto applyTo = [chosen](const ComponentLocator& locator, const std::string& path) {
            // The component is looked up on each run; one that is gone or is of another class is
            // passed over.
            Component* component = FindComponentByLocator(locator);
            if (component != nullptr && chosen->matches(*component))
                chosen->apply(*component, path);
        };
        EditorTaskSystem::AddTask(
            [undoPaths, applyTo] {
                for (const auto& [locator, path] : undoPaths)
                    applyTo(locator, path);
            },
            change.taskName,
            [locators, newPath, applyTo] {
                for (const ComponentLocator& locator : locators)
                    applyTo(locator, newPath);
            });
        break;
    }

    // With old paths A and B and new path C, redo stores C's asset in both targets, while undo
    // gives A's to the first and B's to the second.
    EditorTaskSystem::AddTask(
        [targets, oldPaths, pointee] {
            for (std::size_t i = 0; i < targets.size(); ++i)
                if (void* at = ResolveTarget(targets[i]))
                    *static_cast<void**>(at) = LoadedAsset(oldPaths[i], pointee);
        },
        "Change Asset",
        [targets, newPath, pointee] {
            // Looked up when the task runs; if nothing suitable is loaded under the path, the
            // targets are set to null.
            Asset* found = LoadedAsset(newPath, pointee);
            for (const EditTarget& target : targets)
                if (void* at = ResolveTarget(target))
                    *static_cast<void**>(at) = found;
        });
}

// Packs the clicked entry as if it were a dropped project file, so that picking and dropping share
// the same class check and undo tasks.
bool PickAsset(EditTargets& targets, const ImGuiAsset& entry)
{
    if (!ImGui::IsItemClicked(ImGuiMouseButton_Left))
        return false;
    EditorProjectSystem::AssetInfo file;
    file.type = EditorProjectSystem::Others;
    // The file record is local, which works because the drop handler reads it before returning and
    // its tasks capture only values taken from it.
    file.asset = static_cast<Asset*>(entry.data);
    void* list = &targets;
    EditAssetPathDrop(&file, list);
    return true;
}
} // namespace IMGUI
