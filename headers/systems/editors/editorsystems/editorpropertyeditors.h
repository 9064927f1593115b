#pragma once

#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/engines/vesperengine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct TypeData;

// The property editors: one widget per reflected value of the selected objects, every committed
// change handed to the task system with an undo that gives each object its own old value back.
namespace IMGUI
{
// One step from a value to a part of it, taken again whenever a recorded edit runs.
struct TargetStep
{
    enum Kind : int
    {
        // number is the byte offset of a member or a vector component.
        Offset,
        // number is the element index; type is the container's descriptor.
        Element,
        // The value is a pointer; type is the class the pointed object must still live as.
        Dereference,
        // The value is a FunctionEvent; number is the argument index, type the argument's type.
        Argument,
    };
    Kind kind = Offset;
    std::uint64_t number = 0;
    const TypeData* type = nullptr;
};

// What a target stands for, independent of where its value happens to lie in one frame. A
// component of an object in a level is named by its locator (so a task still reaches it after an
// undo rebuilt the object); anything else by the slot it was drawn in, which counts only while the
// slot holds the same type, member and live owner.
struct TargetIdentity
{
    bool located = false;
    ComponentLocator locator;
    // The registered class name of the located component when the identity was made.
    std::string componentType;

    std::int64_t slot = -1;
    const TypeData* slotType = nullptr;
    const ClassMemberVarData* slotMember = nullptr;
    const void* slotOwner = nullptr;
    // The tracked class of the owner when the slot was drawn; empty for an owner nobody tracks.
    std::string slotOwnerType;

    std::vector<TargetStep> steps;
};

// One edited value of one selected object.
struct EditTarget
{
    // The object holding the value, or null (vector components, values of no object).
    void* object = nullptr;
    ClassMemberVarData* member = nullptr;
    TypeData* type = nullptr;
    // The value's address (direct form) or the address of a location holding it (indirect form).
    void* value = nullptr;
    std::int64_t id = 0;
    // Null: the target is its own slot.
    std::shared_ptr<const TargetIdentity> identity;
};
using EditTargets = std::vector<EditTarget>;

// One entry of the slot registry: the value field as stored, the value's own address that frame,
// and what the slot held, so a recorded edit can tell whether the slot still names its value.
struct TargetSlot
{
    void* address = nullptr;
    void* valueAddress = nullptr;
    const TypeData* type = nullptr;
    const ClassMemberVarData* member = nullptr;
    const void* owner = nullptr;
    std::string ownerType;
};

extern std::unordered_map<std::int64_t, TargetSlot> targetAddresses;
// Set to 0 by the editor frame before the windows draw, so an unchanged layout keeps its ids.
extern std::int64_t nextTargetID;

// Gives target the next slot id and enters it in the registry; indirect says which form value is in.
void RegisterTarget(EditTarget& target, bool indirect);
// The identity of target: its own, or its slot's when it has none.
std::shared_ptr<const TargetIdentity> IdentityOf(const EditTarget& target);
// The identity of a part of target's value, one step further.
std::shared_ptr<const TargetIdentity> PartIdentity(const EditTarget& target, TargetStep step);
// The identity of a value of object (a component of a level object gets its locator), or null.
std::shared_ptr<const TargetIdentity> ObjectIdentity(void* object, std::uint64_t offset);
// Where target's value lies now, found again by its identity; null when it is gone or the slot
// holds something else.
void* ResolveTarget(const EditTarget& target);

// Appends a direct target for the value at address, with its owner pair.
template<typename T>
void AddVariable(EditTargets& list, T* address, void* object = nullptr, ClassMemberVarData* member = nullptr)
{
    EditTarget target;
    target.object = object;
    target.member = member;
    target.type = VesperEngine::RTTISys().FindTypeByIndex(typeid(T));
    target.value = static_cast<void*>(address);
    RegisterTarget(target, false);
    list.push_back(std::move(target));
}

// [SECTION] Dispatch and value widgets

// One row for member of every object (all of its class): its name, then its value widget. True
// when a change was committed this frame.
bool EditMember(std::vector<void*> objects, ClassMemberVarData& member);
// The widget the first target's type calls for, on an indirect list.
bool EditVariable(EditTargets& targets);

bool EditInt(EditTargets& targets);
// Drawn disabled: the object ids it shows are not the user's to change.
bool EditUnsignedInt(EditTargets& targets);
bool EditFloat(EditTargets& targets);
bool EditDouble(EditTargets& targets);
bool EditString(EditTargets& targets, bool multiLine);
bool EditBool(EditTargets& targets);
bool EditEnum(EditTargets& targets);
// Live while its picker is open; the whole session becomes one undo step when it closes.
bool EditColor(EditTargets& targets);
bool EditVec3D(EditTargets& targets);
// The light a light component points to, as a header of its own light class.
bool EditObjectPointer(EditTargets& targets);

// [SECTION] Arrays, references and functions

bool EditArray(EditTargets& targets);
bool EditAssetPointer(EditTargets& targets);
bool EditPointer(EditTargets& targets);
bool EditGameObject(EditTargets& targets);
bool EditFunction(EditTargets& targets);
// targets: per event, type holds the address of the event's target field and value that of its function field.
bool EditMemberFunction(EditTargets& targets, bool disabled);
// A component or game object dropped on a reference button; targetData holds the button's list.
void EditReferenceDrop(void* dragData, void*& targetData);

// [SECTION] Asset paths

// A project file dropped on (or picked for) an asset pointer: the setter's task where one applies,
// then "Change Asset".
void EditAssetPathDrop(void* dragData, void*& targetData);
std::vector<ComponentLocator> MakeComponentLocators(const EditTargets& targets);
// The popup callbacks: true when the entry just drawn was clicked, after taking it.
bool PickAsset(EditTargets& targets, const ImGuiAsset& entry);
bool PickReference(EditTargets& targets, const ImGuiAsset& entry);

} // namespace IMGUI
