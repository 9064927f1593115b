/*
 * Draws the ImGui widgets for reflected members of one or more selected objects and turns
 * committed edits into tasks that can be undone. EditMember builds one target per object,
 * EditVariable chooses a widget by the reflected type, and the widget hands its do and undo
 * actions to the task system. Tasks run outside the frame that made them, so each target carries
 * an identity, a root and a list of steps, which ResolveTarget follows anew on every run.
 * EditVariable takes indirect targets, whose value is the address of a pointer to the data;
 * DirectList removes that level for the widgets that want the data itself.
 */
#include "systems/editors/editorsystems/editorpropertyeditors.h"

#include "systems/core/math/color.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"
#include "systems/core/reflection/arraydata.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/enumdata.h"
#include "systems/core/reflection/ptrdata.h"
#include "systems/editors/editorsystems/editorpropertyeditorsinternal.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/editors/editorsystems/editorwindowsystem.h"
#include "systems/editors/editorwindows/editoranimationwindow.h"
#include "systems/editors/editorwindows/editormaterialeditorwindow.h"
#include "systems/engines/editorengine.h"
#include "systems/graphics/light.h"
#include "vesperengines/asset.h"
#include "vesperengines/component.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/functionevent.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/primoraclass.h"

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace IMGUI
{
// The next id to hand out. RegisterTarget only counts it up, so each registration has a slot of
// its own.
std::int64_t nextTargetID = 0;

// [SECTION] Targets and their identities

namespace
{
// Gives the class name the memory tracker holds for a live object. The result is empty for null,
// without an engine, and for an address the tracker does not know; callers read empty as "not
// tracked".
std::string TrackedClass(const void* object)
{
    if (object == nullptr || VesperEngine::engineInstance == nullptr)
        return std::string();
    const auto& live = VesperEngine::GetMemoryTracker().liveObjects;
    const auto found = live.find(object);
    return found != live.end() ? found->second.first : std::string();
}

const TypeData* Registered(const std::type_info& type)
{
    return VesperEngine::engineInstance != nullptr ? VesperEngine::RTTISys().FindTypeByIndex(type) : nullptr;
}
} // namespace

// Gives the target a fresh id and notes in its slot what is needed to recognise it later: type,
// member, owner and the owner's class at this moment.
void RegisterTarget(EditTarget& target, bool indirect)
{
    target.id = nextTargetID++;
    TargetSlot& slot = targetAddresses[target.id];
    slot.address = target.value;
    // An indirect value points at a pointer that may live in a local vector of the caller, so the
    // address behind it is kept as well. For a member at offset 8 of an object at 1000,
    // target.value is where the number 1008 is stored, and valueAddress is 1008 itself.
    slot.valueAddress = indirect && target.value != nullptr ? *static_cast<void**>(target.value) : target.value;
    slot.type = target.type;
    slot.member = target.member;
    slot.owner = target.object;
    slot.ownerType = TrackedClass(target.object);
}

// Shares the identity a target already has; otherwise builds one from its slot. The second way
// needs a target that RegisterTarget has seen, since the id is the key to the slot.
std::shared_ptr<const TargetIdentity> IdentityOf(const EditTarget& target)
{
    if (target.identity)
        return target.identity;
    auto identity = std::make_shared<TargetIdentity>();
    identity->slot = target.id;
    identity->slotType = target.type;
    identity->slotMember = target.member;
    identity->slotOwner = target.object;
    identity->slotOwnerType = TrackedClass(target.object);
    return identity;
}

std::shared_ptr<const TargetIdentity> PartIdentity(const EditTarget& target, TargetStep step)
{
    // A copy is extended, because the identity of the whole may be shared by other targets and
    // must keep its own steps.
    auto identity = std::make_shared<TargetIdentity>(*IdentityOf(target));
    identity->steps.push_back(step);
    return identity;
}

// Describes a component by its place in the level and not by its address, so the place can be
// looked up again later. The path of the game object is followed by the index of the component: a
// path of 0, 2 and the second component give 0, 2, 1. Null means that the object has no such
// place, and IdentityOf then falls back on the slot.
std::shared_ptr<const TargetIdentity> ObjectIdentity(void* object, std::uint64_t offset)
{
    const TypeData* componentType = Registered(typeid(Component));
    // Checked before the cast, as nothing may be read through the pointer until it is known to be
    // a live component.
    if (!IsLiveOfClass(object, componentType))
        return nullptr;
    auto* component = static_cast<Component*>(object);
    GameObject* owner = component->GetGameObject();
    if (owner == nullptr || !IsLive(owner))
        return nullptr;
    std::list<unsigned long long> path = owner->GetHierarchyInfoWithLevel();
    if (path.empty())
        return nullptr;
    const std::list<Component*>& components = owner->GetAllComponents();
    unsigned long long index = 0;
    for (const Component* c : components)
    {
        if (c == component)
            break;
        ++index;
    }
    // The count reaches the size of the list only if the component was not found in it.
    if (index == components.size())
        return nullptr;
    path.push_back(index);
    auto identity = std::make_shared<TargetIdentity>();
    identity->located = true;
    identity->locator.hierarchyInfo = std::move(path);
    // The class is kept too, so that another kind of component found later at the same place is
    // not taken for this one.
    identity->componentType = TrackedClass(object);
    identity->steps.push_back({TargetStep::Offset, offset, nullptr});
    return identity;
}

namespace
{
// Finds where the steps start, either through the locator or through the registered slot. Both
// ways compare what was noted at the start with what is there now and give null on a difference.
void* RootOf(const TargetIdentity& identity)
{
    if (identity.located)
    {
        Component* component = FindComponentByLocator(identity.locator);
        if (component == nullptr || TrackedClass(component) != identity.componentType)
            return nullptr;
        return component;
    }
    const auto found = targetAddresses.find(identity.slot);
    if (found == targetAddresses.end())
        return nullptr;
    const TargetSlot& slot = found->second;
    if (slot.type != identity.slotType || slot.member != identity.slotMember || slot.owner != identity.slotOwner)
        return nullptr;
    // An owner the tracker knew must still live as the same class: its address may have been reused.
    if (!identity.slotOwnerType.empty() && TrackedClass(identity.slotOwner) != identity.slotOwnerType)
        return nullptr;
    return slot.valueAddress;
}
} // namespace

// Walks from the root through the steps to the present address of the value. Offset 16 followed by
// element 2 gives the third element of the array that lies 16 bytes into the root. Each step can
// fail and give null, which the tasks take as a target to skip.
void* ResolveTarget(const EditTarget& target)
{
    const std::shared_ptr<const TargetIdentity> identity = IdentityOf(target);
    void* at = RootOf(*identity);
    for (const TargetStep& step : identity->steps)
    {
        if (at == nullptr)
            return nullptr;
        switch (step.kind)
        {
        case TargetStep::Offset:
            at = static_cast<char*>(at) + step.number;
            break;
        case TargetStep::Element:
        {
            const auto* array = static_cast<const ArrayData*>(step.type);
            // The array may have shrunk since the edit, so the index is tested against its count
            // of now.
            if (array->count == nullptr || array->at == nullptr || step.number >= array->count(at))
                return nullptr;
            at = array->at(at, step.number, *array->elementType);
            break;
        }
        case TargetStep::Dereference:
        {
            // The pointer is read afresh, so the walk goes on in the object it points to now,
            // provided that one is live and of the expected class.
            void* pointed = *static_cast<void**>(at);
            if (!IsLiveOfClass(pointed, step.type))
                return nullptr;
            at = pointed;
            break;
        }
        case TargetStep::Argument:
        {
            const auto& arguments = static_cast<FunctionEvent*>(at)->GetArguments();
            // The argument list can change between runs; the position must still exist and hold
            // the same type.
            if (step.number >= arguments.size() || arguments[step.number].type != step.type)
                return nullptr;
            at = arguments[step.number].value.get();
            break;
        }
        }
    }
    return at;
}

// [SECTION] Shared frame of the widgets

namespace detail
{
// Accepts a null type and a type without type information; both give false.
bool Is(const TypeData* type, const std::type_info& info)
{
    return type != nullptr && type->typeInfo != nullptr && *type->typeInfo == info;
}

// A null type or one that is not a class gives false, since dynamic_cast passes null through. A
// pointee can therefore be tested without a check before it.
bool DerivesFrom(const TypeData* type, const std::type_info& base)
{
    const auto* cls = dynamic_cast<const ClassData*>(type);
    const auto* baseClass = dynamic_cast<const ClassData*>(Registered(base));
    return cls != nullptr && baseClass != nullptr && cls->IsDerivedFrom(*baseClass);
}

void RedText(const char* text)
{
    ImGui::TextColored(ImVec4(1.0f, 0.0f, 0.0f, 1.0f), "%s", text);
}

// Greys out and locks the items drawn during its lifetime when disabled, at half the current
// alpha. Flag and style are pushed in the enabled case as well, so the destructor can pop one of
// each without knowing which case it was.
EnabledBracket::EnabledBracket(bool disabled)
{
    ImGui::PushItemFlag(ImGuiItemFlags_Disabled, disabled);
    const float alpha = ImGui::GetStyle().Alpha;
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, disabled ? alpha * 0.5f : alpha);
}

EnabledBracket::~EnabledBracket()
{
    ImGui::PopStyleVar();
    ImGui::PopItemFlag();
}

// Marks a widget red, or pink under the mouse, when the targets hold different values. With equal
// values the style's own colours are pushed, so that three are on the stack in both cases and the
// destructor can pop three.
MixedColours::MixedColours(bool allEqual, ImGuiCol normal, ImGuiCol active, ImGuiCol hovered)
{
    const ImVec4 red(1.0f, 0.0f, 0.0f, 1.0f);
    const ImVec4 pink(1.0f, 92.0f / 255.0f, 173.0f / 255.0f, 1.0f);
    const ImGuiStyle& style = ImGui::GetStyle();
    ImGui::PushStyleColor(normal, allEqual ? style.Colors[normal] : red);
    ImGui::PushStyleColor(active, allEqual ? style.Colors[active] : red);
    ImGui::PushStyleColor(hovered, allEqual ? style.Colors[hovered] : pink);
}

MixedColours::~MixedColours()
{
    ImGui::PopStyleColor(3);
}

// Makes a registered target for a part of another one; its identity is that of the whole plus one
// step. The indirect flag says whether value is the address of a pointer to the part, and
// withOwner whether object and member are carried over.
EditTarget PartTarget(const EditTarget& whole, TypeData* type, void* value, TargetStep step, bool indirect, bool withOwner)
{
    EditTarget target;
    if (withOwner)
    {
        target.object = whole.object;
        target.member = whole.member;
    }
    target.type = type;
    target.value = value;
    target.identity = PartIdentity(whole, step);
    RegisterTarget(target, indirect);
    return target;
}

EditTargets DirectList(const EditTargets& indirect)
{
    EditTargets direct;
    direct.reserve(indirect.size());
    for (const EditTarget& source : indirect)
    {
        EditTarget target;
        target.object = source.object;
        target.member = source.member;
        target.type = source.type;
        // One pointer level is read here, and a null address stays null.
        target.value = source.value != nullptr ? *static_cast<void**>(source.value) : nullptr;
        // The direct target stands for the same value as the indirect one it was read from.
        target.identity = IdentityOf(source);
        RegisterTarget(target, false);
        direct.push_back(std::move(target));
    }
    return direct;
}
} // namespace detail

using namespace detail;

namespace
{
// [SECTION] Integers at their own width

std::int64_t ReadInteger(const void* at, const TypeData& type)
{
    switch (type.size)
    {
    case 1:
        // The sign decides how a byte is widened: 0xFF gives -1 for a signed type and 255 for an
        // unsigned one.
        return type.traits.isSigned ? *static_cast<const std::int8_t*>(at) : *static_cast<const std::uint8_t*>(at);
    case 2:
        return type.traits.isSigned ? *static_cast<const std::int16_t*>(at) : *static_cast<const std::uint16_t*>(at);
    case 4:
        return type.traits.isSigned ? *static_cast<const std::int32_t*>(at) : *static_cast<const std::uint32_t*>(at);
    default:
    {
        // An unsigned 64-bit value above the signed range comes out negative, but with the same
        // bits, and WriteInteger puts those bits back unchanged.
        std::int64_t value = 0;
        std::memcpy(&value, at, sizeof(value));
        return value;
    }
    }
}

// Stores only as many bytes as the member has, so its neighbours stay untouched. A value too large
// for the member loses its upper bytes: 300 written to one byte leaves 44.
void WriteInteger(void* at, const TypeData& type, std::int64_t value)
{
    // Little-endian: the low bytes are the value at the member's own width.
    std::memcpy(at, &value, type.size < sizeof(value) ? type.size : sizeof(value));
}

// The field has to read and write exactly as many bytes as the member is wide; sizes other than 1,
// 2 and 4 are taken as 64 bits.
ImGuiDataType DataTypeOf(const TypeData& type)
{
    const bool s = type.traits.isSigned != 0;
    switch (type.size)
    {
    case 1:
        return s ? ImGuiDataType_S8 : ImGuiDataType_U8;
    case 2:
        return s ? ImGuiDataType_S16 : ImGuiDataType_U16;
    case 4:
        return s ? ImGuiDataType_S32 : ImGuiDataType_U32;
    default:
        return s ? ImGuiDataType_S64 : ImGuiDataType_U64;
    }
}

// Has to agree with DataTypeOf, as the format must fit the width of the value that is printed.
const char* FormatOf(const TypeData& type)
{
    if (type.size == 8)
        return type.traits.isSigned ? "%lld" : "%llu";
    return type.traits.isSigned ? "%d" : "%u";
}

// Every target's value as the widget reads it, in target order.
template<typename Read>
auto ValuesOf(const EditTargets& targets, Read read)
{
    // The element type is taken from the reader's result. The call inside decltype is not run, so
    // it does not touch the list.
    std::vector<decltype(read(targets.front()))> values;
    for (const EditTarget& target : targets)
        values.push_back(read(target));
    return values;
}

// A NaN differs from everything, itself included, so a NaN among the values shows them mixed.
template<typename T>
bool AllEqual(const std::vector<T>& values)
{
    // Starts with the first value itself and tests by equality, so a single NaN already counts as
    // mixed. An empty list counts as equal.
    for (const T& value : values)
        if (!(value == values.front()))
            return false;
    return true;
}

std::int64_t IntegerOf(const EditTarget& target)
{
    return ReadInteger(target.value, *target.type);
}

// Needs a direct target, whose value points at the T itself and is not null.
template<typename T>
T ValueOf(const EditTarget& target)
{
    return *static_cast<const T*>(target.value);
}

// The unused type parameter gives this the same signature as WriteInteger, so that RecordValues
// can call either one.
template<typename T>
void WriteValue(void* at, const TypeData&, T value)
{
    *static_cast<T*>(at) = value;
}

// Runs through the task system: do writes one value into every target, undo each target's own.
template<typename T, typename Write>
void RecordValues(const EditTargets& targets, const std::string& name, std::vector<T> oldValues, T newValue, Write write)
{
    // The first action undoes, the second does. Both hold copies, since the caller's lists end
    // with the frame, and both look up every target again. A target that can no longer be found is
    // skipped and the others are still written.
    EditorTaskSystem::AddTask(
        [targets, oldValues = std::move(oldValues), write] {
            for (std::size_t i = 0; i < targets.size() && i < oldValues.size(); ++i)
                if (void* at = ResolveTarget(targets[i]))
                    write(at, *targets[i].type, oldValues[i]);
        },
        name,
        [targets, newValue, write] {
            for (const EditTarget& target : targets)
                if (void* at = ResolveTarget(target))
                    write(at, *target.type, newValue);
        });
}

// Shows the first target's number and, once confirmed, writes the new one to all targets. The list
// must not be empty and its targets must be direct.
bool EditInteger(EditTargets& targets, bool disabled, const char* taskName)
{
    const TypeData& type = *targets.front().type;
    std::vector<std::int64_t> values = ValuesOf(targets, IntegerOf);
    // Taken before the values are moved into the task below.
    const std::int64_t shown = values.front();

    bool committed = false;
    {
        EnabledBracket bracket(disabled);
        MixedColours colours(AllEqual(values), ImGuiCol_FrameBg, ImGuiCol_FrameBgActive, ImGuiCol_FrameBgHovered);
        ImGui::PushItemWidth(50.0f);
        std::int64_t edited = shown;
        if (ImGui::InputScalar(MakeHiddenLabel(targets.front().value).c_str(), DataTypeOf(type), &edited, nullptr,
                               nullptr, FormatOf(type), ImGuiInputTextFlags_EnterReturnsTrue))
        {
            // The field wrote at the member's width: the same bytes read back as the member reads.
            edited = ReadInteger(&edited, type);
            // Enter on an unchanged number records nothing, even when other targets hold different
            // numbers.
            if (edited != shown)
            {
                RecordValues(targets, taskName, std::move(values), edited, WriteInteger);
                committed = true;
            }
        }
        ImGui::PopItemWidth();
    }
    return committed;
}

template<typename T>
bool EditFloating(EditTargets& targets, const char* format, const char* taskName)
{
    std::vector<T> values = ValuesOf(targets, ValueOf<T>);
    const T shown = values.front();

    bool committed = false;
    EnabledBracket bracket(false);
    MixedColours colours(AllEqual(values), ImGuiCol_FrameBg, ImGuiCol_FrameBgActive, ImGuiCol_FrameBgHovered);
    ImGui::PushItemWidth(60.0f);
    // The field edits a float even for a double. The comparison below narrows the shown value in
    // the same way, so digits that a float cannot hold are not mistaken for an edit.
    float edited = static_cast<float>(shown);
    if (ImGui::InputFloat(MakeHiddenLabel(targets.front().value).c_str(), &edited, 0.0f, 0.0f, format,
                          ImGuiInputTextFlags_EnterReturnsTrue) &&
        edited != static_cast<float>(shown))
    {
        RecordValues(targets, taskName, std::move(values), static_cast<T>(edited), WriteValue<T>);
        committed = true;
    }
    ImGui::PopItemWidth();
    return committed;
}

// The float fields of a vector's components, each its own list and its own task.
bool EditComponents(EditTargets& targets, int count)
{
    // One list per component, so at most four. The components must be floats that follow one
    // another without gaps: component 2 is read at offset 8.
    std::array<EditTargets, 4> lists;
    TypeData* floatType = VesperEngine::RTTISys().FindTypeByIndex(typeid(float));
    for (const EditTarget& target : targets)
        for (int k = 0; k < count; ++k)
            lists[k].push_back(PartTarget(target, floatType, static_cast<char*>(target.value) + 4 * k,
                                          {TargetStep::Offset, static_cast<std::uint64_t>(4 * k)}, false, false));
    bool changed = EditFloat(lists[0]);
    for (int k = 1; k < count; ++k)
    {
        ImGui::SameLine();
        // The field is called before the old result is looked at; the other way round, a change in
        // one component would keep the later fields from being drawn in that frame.
        changed = EditFloat(lists[k]) || changed;
    }
    return changed;
}

// Draws a header with the members of the nested class, each through EditMemberOf. The result is
// false even after an edit, because the members have recorded their own tasks by then.
bool EditNestedClass(EditTargets& targets)
{
    const auto* cls = static_cast<const ClassData*>(targets.front().type);
    // The targets are indirect here, so one read gives the address of the nested object; it only
    // serves to make the label distinct.
    void* first = targets.front().value != nullptr ? *static_cast<void**>(targets.front().value) : nullptr;
    const ImVec4 clear(0.0f, 0.0f, 0.0f, 0.0f);
    ImGui::PushStyleColor(ImGuiCol_Header, clear);
    ImGui::PushStyleColor(ImGuiCol_HeaderActive, clear);
    ImGui::PushStyleColor(ImGuiCol_HeaderHovered, clear);
    const std::string label = cls->name + MakeHiddenLabel(first);
    if (ImGui::CollapsingHeader(label.c_str(), ImGuiTreeNodeFlags_DefaultOpen | ImGuiTreeNodeFlags_AllowItemOverlap))
    {
        ImGui::Indent(ImGui::GetStyle().IndentSpacing);
        // The editor callback exists only on PrimoraClass, so other classes are drawn without it.
        const bool callsBack = DerivesFrom(cls, typeid(PrimoraClass)) || Is(cls, typeid(PrimoraClass));
        for (ClassMemberVarData* member : cls->GetAllVariables())
        {
            std::vector<void*> objects;
            std::vector<std::shared_ptr<const TargetIdentity>> identities;
            for (const EditTarget& target : targets)
            {
                objects.push_back(*static_cast<void**>(target.value));
                // The member is reached from the outermost root and not from the nested object's
                // address: a class at offset 16 with a member at 8 gets the steps 16 and 8.
                identities.push_back(PartIdentity(target, {TargetStep::Offset, member->offset}));
            }
            if (EditMemberOf(std::move(objects), *member, identities) && callsBack)
            {
                // Found again when the task runs, as the member's own task finds its values.
                auto run = [targets, cls, member] {
                    const auto* primora = static_cast<const ClassData*>(Registered(typeid(PrimoraClass)));
                    for (const EditTarget& target : targets)
                    {
                        void* object = ResolveTarget(target);
                        // The base part need not lie at the start of the object, so the address is
                        // converted before the cast.
                        void* base = object != nullptr && primora != nullptr ? cls->ToBase(object, *primora) : nullptr;
                        if (base != nullptr)
                            static_cast<PrimoraClass*>(base)->editorVarCallback(*member);
                    }
                };
                // The same function is given as do and as undo, so the callback is called in both
                // directions.
                EditorTaskSystem::AddTask(run, cls->name + " Callback", run);
            }
        }
        ImGui::Unindent(ImGui::GetStyle().IndentSpacing);
    }
    ImGui::PopStyleColor(3);
    return false;
}

template<typename Window>
void OpenEditorWindow(const char* label, const EditTargets& targets)
{
    if (!ImGui::Button(label))
        return;
    EditorEngine* editor = EditorEngine::GetRunning();
    if (editor == nullptr)
        return;
    Window* window = editor->windowSystem.GetWindow<Window>();
    // Takes the first target's owner only and relies on it being a MeshRenderer stored as the
    // address of its Component base. The cast goes through Component so that the language can
    // adjust from that base.
    window->meshRenderer = static_cast<MeshRenderer*>(static_cast<Component*>(targets.front().object));
    editor->windowSystem.OpenWindow(window);
}

// The state of one colour picker session. The two lists run in parallel: colours[i] is what
// targets[i] held when it joined the session.
struct ColourSnapshot
{
    EditTargets targets;
    std::vector<Color> colours;
};

// Keyed by the address of the first target's value and kept between frames, since a picker stays
// open over many of them.
std::unordered_map<const void*, ColourSnapshot>& ColourSnapshots()
{
    static std::unordered_map<const void*, ColourSnapshot> snapshots;
    return snapshots;
}

// Compares bytes and not numbers, so a NaN equals itself while 0.0 and -0.0 differ.
bool SameColour(const Color& a, const Color& b)
{
    return std::memcmp(&a, &b, sizeof(Color)) == 0;
}
} // namespace

// [SECTION] Dispatch

bool EditMemberOf(std::vector<void*> objects, ClassMemberVarData& member,
                  const std::vector<std::shared_ptr<const TargetIdentity>>& identities)
{
    // The test for an empty list protects the code further down, which reads the first target
    // without asking.
    if (objects.empty() || !member.showInEditor)
        return false;
    ImGui::Text("%s", member.name.c_str());
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("%s", member.type != nullptr ? member.type->name.c_str() : "");
    ImGui::SameLine();
    std::vector<void*> values;
    values.reserve(objects.size());
    for (void* object : objects)
        values.push_back(static_cast<char*>(object) + member.offset);
    EditTargets targets;
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        EditTarget target;
        target.object = objects[i];
        target.member = &member;
        target.type = member.type;
        // Points into the local vector, which is complete by now and must not grow any more. The
        // address is good only during this call; later lookups go through the identity.
        target.value = &values[i];
        // An identity handed in by the caller wins, as a nested member is found from its outer
        // object. Otherwise the object's place in the level is used, and if that gives null, the
        // slot.
        target.identity = i < identities.size() && identities[i] ? identities[i] : ObjectIdentity(objects[i], member.offset);
        RegisterTarget(target, true);
        targets.push_back(std::move(target));
    }
    return EditVariable(targets);
}

// Entry for members of an object itself: no identities are passed, so each is worked out from the
// object.
bool EditMember(std::vector<void*> objects, ClassMemberVarData& member)
{
    return EditMemberOf(std::move(objects), member, {});
}

// Expects a list that is not empty, with indirect targets of one type; the first target's type
// chooses the widget for all. The special types are tested before the general case of their kind,
// so the order of the tests matters. The result tells whether the widget reports an edit.
bool EditVariable(EditTargets& targets)
{
    const TypeData* type = targets.front().type;
    if (type == nullptr)
    {
        RedText("Not Supported");
        return false;
    }
    switch (type->kind)
    {
    case Basic:
    {
        EditTargets direct = DirectList(targets);
        if (Is(type, typeid(Vec2D)))
            return EditComponents(direct, 2);
        if (Is(type, typeid(Vec3D)))
            return EditVec3D(direct);
        if (Is(type, typeid(Vec4D)))
            return EditComponents(direct, 4);
        if (Is(type, typeid(Color)))
            return EditColor(direct);
        // Tested before the integral case, because bool is an integral type in C++ and would
        // otherwise risk being given a number field.
        if (Is(type, typeid(bool)))
            return EditBool(direct);
        if (type->traits.isIntegral)
            return EditInt(direct);
        if (Is(type, typeid(float)))
            return EditFloat(direct);
        if (Is(type, typeid(double)))
            return EditDouble(direct);
        RedText("Not Supported");
        return false;
    }
    case Class:
        if (Is(type, typeid(FunctionEvent)))
        {
            EditTargets direct = DirectList(targets);
            return EditFunction(direct);
        }
        // Passed on indirect, as the nested class reads the pointer level itself.
        return EditNestedClass(targets);
    case Array:
    case FixedArray:
        // A string is reflected among the array kinds, so it is picked out here before it can be
        // shown element by element.
        if (Is(type, typeid(std::string)))
        {
            EditTargets direct = DirectList(targets);
            return EditString(direct, true);
        }
        if (Is(type, typeid(std::vector<ShaderPair>)))
        {
            OpenEditorWindow<EditorMaterialEditorWindow>("Open Material Editor", targets);
            return false;
        }
        return EditArray(targets);
    case Pointer:
    {
        if (Is(type, typeid(Animation*)))
        {
            OpenEditorWindow<EditorAnimationWindow>("Open Animation Editor V1", targets);
            return false;
        }
        const TypeData* pointee = static_cast<const PtrData*>(type)->pointeeType;
        // The widgets take a reference that can be changed, to which a temporary cannot bind;
        // assigning to this variable gives them something to refer to.
        EditTargets direct;
        if (Is(type, typeid(GameObject*)))
            return EditGameObject(direct = DirectList(targets));
        // Comes before the general component case, so that the light is drawn in place by
        // EditObjectPointer and not by EditPointer.
        if (Is(type, typeid(Light*)))
        {
            direct = DirectList(targets);
            ImGui::Indent();
            const bool result = EditObjectPointer(direct);
            ImGui::Unindent();
            return result;
        }
        if (DerivesFrom(pointee, typeid(Component)))
            return EditPointer(direct = DirectList(targets));
        if (DerivesFrom(pointee, typeid(Asset)))
            return EditAssetPointer(direct = DirectList(targets));
        RedText("Not Supported");
        return false;
    }
    case Enum:
    {
        EditTargets direct = DirectList(targets);
        return EditEnum(direct);
    }
    case Function:
        RedText("Function");
        return false;
    default:
        RedText("Not Supported");
        return false;
    }
}

// [SECTION] Value widgets

bool EditInt(EditTargets& targets)
{
    return EditInteger(targets, false, "Edit int");
}

// Draws the field greyed out and locked. EditVariable does not call this; it sends unsigned
// members to EditInt as well.
bool EditUnsignedInt(EditTargets& targets)
{
    return EditInteger(targets, true, "Edit unsigned int");
}

bool EditFloat(EditTargets& targets)
{
    return EditFloating<float>(targets, "%.3f", "Edit float");
}

bool EditDouble(EditTargets& targets)
{
    return EditFloating<double>(targets, "%.7f", "Edit double");
}

// Enter records a task even if the text was not changed. With mixed targets this writes the first
// one's text to all of them.
bool EditString(EditTargets& targets, bool multiLine)
{
    std::vector<std::string> values = ValuesOf(targets, ValueOf<std::string>);

    bool committed = false;
    EnabledBracket bracket(false);
    MixedColours colours(AllEqual(values), ImGuiCol_FrameBg, ImGuiCol_FrameBgActive, ImGuiCol_FrameBgHovered);
    ImGui::PushItemWidth(150.0f);
    // The whole text, however long: the field grows its own buffer.
    std::string edited = values.front();
    const std::string label = MakeHiddenLabel(targets.front().value);
    // In the multi-line field Enter confirms and Ctrl+Enter starts a new line.
    const bool entered =
        multiLine ? ImGui::InputTextMultiline(label.c_str(), &edited, ImVec2(-1.0f, 60.0f),
                                              ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CtrlEnterForNewLine)
                  : ImGui::InputText(label.c_str(), &edited, ImGuiInputTextFlags_EnterReturnsTrue);
    if (entered)
    {
        RecordValues(targets, "Edit string", std::move(values), edited, WriteValue<std::string>);
        committed = true;
    }
    ImGui::PopItemWidth();
    return committed;
}

bool EditBool(EditTargets& targets)
{
    // Compared as bytes: a bool member holding another byte than 0 or 1 differs from both.
    std::vector<unsigned char> bytes = ValuesOf(targets, ValueOf<unsigned char>);
    std::vector<bool> values = ValuesOf(targets, ValueOf<bool>);

    EnabledBracket bracket(false);
    MixedColours colours(AllEqual(bytes), ImGuiCol_FrameBg, ImGuiCol_FrameBgActive, ImGuiCol_FrameBgHovered);
    bool edited = values.front();
    // A click counts at once, without Enter. It flips the first target's value and gives the
    // result to all: with true and false selected, both become false.
    if (!ImGui::Checkbox(MakeHiddenLabel(targets.front().value).c_str(), &edited))
        return false;
    RecordValues(targets, "Edit bool", std::move(values), edited, WriteValue<bool>);
    return true;
}

bool EditEnum(EditTargets& targets)
{
    // The cast relies on the kind having been checked, as EditVariable does before it calls this.
    const auto& type = static_cast<const EnumData&>(*targets.front().type);
    std::vector<std::int64_t> values = ValuesOf(targets, IntegerOf);
    const std::int64_t shown = values.front();

    bool committed = false;
    EnabledBracket bracket(false);
    MixedColours colours(AllEqual(values), ImGuiCol_FrameBg, ImGuiCol_FrameBgActive, ImGuiCol_FrameBgHovered);
    ImGui::PushItemWidth(150.0f);
    // A value without an enumerator shows its number.
    const std::string preview = type.NameOf(static_cast<int>(shown));
    if (ImGui::BeginCombo(MakeHiddenLabel(targets.front().value).c_str(), preview.c_str()))
    {
        int i = 0;
        for (const auto& [value, name] : type.values)
        {
            // The number keeps the ids of the entries apart, even if two enumerators had the same
            // text.
            ImGui::PushID(i++);
            if (ImGui::Selectable(name.c_str(), value == shown))
            {
                // Choosing the value already shown is recorded too, which brings mixed targets to
                // one value.
                RecordValues(targets, "Edit Enum", std::move(values), static_cast<std::int64_t>(value), WriteInteger);
                committed = true;
            }
            else if (value == shown)
                ImGui::SetItemDefaultFocus();
            ImGui::PopID();
            // The old values have been moved away, so the loop must not go on to a second choice.
            // The id is popped before leaving, which keeps ImGui's stack balanced.
            if (committed)
                break;
        }
        ImGui::EndCombo();
    }
    ImGui::PopItemWidth();
    return committed;
}

// Unlike the other widgets this writes the colour straight into the objects while the picker is in
// use, and records one task for the whole session when it closes. Until then the result is false,
// although the objects already show the new colour.
bool EditColor(EditTargets& targets)
{
    Color edited = *static_cast<const Color*>(targets.front().value);
    const std::string label = MakeHiddenLabel(targets.front().value);
    bool pickerOpen = false;
    bool changed = false;
    {
        EnabledBracket bracket(false);
        // Relies on Color being four floats in a row.
        changed = ImGui::ColorEdit4(label.c_str(), reinterpret_cast<float*>(&edited),
                                    ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_AlphaBar |
                                        ImGuiColorEditFlags_PickerHueBar);
        // The edit opens its picker as the popup "picker" inside its own id scope.
        ImGui::PushID(label.c_str());
        pickerOpen = ImGui::IsPopupOpen("picker");
        ImGui::PopID();
    }

    ColourSnapshot& snapshot = ColourSnapshots()[targets.front().value];
    if (pickerOpen)
    {
        // Every object edited during the session is in the snapshot with the colour it had before,
        // also those selected after the picker opened.
        for (const EditTarget& target : targets)
        {
            bool known = false;
            // Targets are built anew in each frame, so they are compared by the address they lead
            // to and not by their ids.
            for (const EditTarget& held : snapshot.targets)
                known = known || ResolveTarget(held) == target.value;
            if (!known)
            {
                snapshot.targets.push_back(target);
                snapshot.colours.push_back(*static_cast<const Color*>(target.value));
            }
        }
    }
    // Must come after the snapshot above, or the colours kept for undo would already be the edited
    // ones.
    if (changed)
        for (const EditTarget& target : targets)
            if (void* at = ResolveTarget(target))
                *static_cast<Color*>(at) = edited;

    // There is nothing to record while the picker is open or when no session has been under way.
    if (snapshot.targets.empty() || pickerOpen)
        return false;
    const Color current = *static_cast<const Color*>(targets.front().value);
    ColourSnapshot taken = std::move(snapshot);
    // Reset, so the next session with this value starts with empty lists.
    snapshot = ColourSnapshot();
    // The picker was closed on the colour it started with, so no task is added.
    if (SameColour(taken.colours.front(), current))
        return true;
    // The first action gives each object its own colour back, the second gives the final colour to
    // all, including those that joined late.
    EditorTaskSystem::AddTask(
        [taken] {
            for (std::size_t i = 0; i < taken.targets.size(); ++i)
                if (void* at = ResolveTarget(taken.targets[i]))
                    *static_cast<Color*>(at) = taken.colours[i];
        },
        "Edit Color",
        [taken, current] {
            for (const EditTarget& target : taken.targets)
                if (void* at = ResolveTarget(target))
                    *static_cast<Color*>(at) = current;
        });
    return true;
}

bool EditVec3D(EditTargets& targets)
{
    return EditComponents(targets, 3);
}

// Draws the object behind a pointer as if it were a member itself, by passing it back to
// EditVariable. The targets must be direct, so that each value is the address of the pointer.
bool EditObjectPointer(EditTargets& targets)
{
    const auto* pointerType = static_cast<const PtrData*>(targets.front().type);
    // A null light has no class to show; nothing is edited through it.
    if (*static_cast<void**>(targets.front().value) == nullptr)
    {
        ImGui::Text("None");
        return false;
    }
    std::vector<TypeData*> dynamicTypes;
    for (const EditTarget& target : targets)
    {
        void* pointed = *static_cast<void**>(target.value);
        TypeData* dynamic = nullptr;
        // Where the pointer type can ask for it, the class of the actual object is used, so
        // members of a derived class are shown too; otherwise the declared class has to do. A null
        // pointer keeps a null type.
        if (pointed != nullptr && pointerType->dynamicType != nullptr)
            dynamic = pointerType->GetPointeeType(pointed);
        else if (pointed != nullptr)
            dynamic = pointerType->pointeeType;
        dynamicTypes.push_back(dynamic);
    }
    // One set of members is drawn for all targets, so they must all point at the same class. A
    // null among them counts as a different type.
    for (const TypeData* dynamic : dynamicTypes)
        if (dynamic == nullptr || dynamic->hashCode != dynamicTypes.front()->hashCode)
        {
            ImGui::NewLine();
            RedText("Multiple Type");
            return false;
        }
    // The address of a pointer is just the indirect form that EditVariable expects, so the value
    // is passed on unchanged. The dereference step makes a later task read the pointer again and
    // check the class of what it finds.
    EditTargets pointed;
    for (std::size_t i = 0; i < targets.size(); ++i)
        pointed.push_back(PartTarget(targets[i], dynamicTypes[i], targets[i].value,
                                     {TargetStep::Dereference, 0, dynamicTypes[i]}, true));
    return EditVariable(pointed);
}
} // namespace IMGUI
