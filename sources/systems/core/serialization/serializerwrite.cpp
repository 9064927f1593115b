/*
 * Turns live objects, game objects, levels, arrays and single values into a DataObject tree. A
 * public serialize function runs a short-lived Writer, which walks the member plan of a class;
 * Entry chooses the written form by type kind and recurses through Object, GameObjectElement,
 * Array and Pointee. With a PointerIdMap, addresses are numbered in the order they are first met,
 * and pointers are written as keys made from these numbers instead of real addresses. One map has
 * to serve the whole tree, and writePointerTable belongs after the writing, when all ids have been
 * given out. Without a map the id attributes are left out.
 */
#include "systems/core/serialization/serializer.h"

#include "systems/core/reflection/numbertext.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/levelrenderersettings.h"
#include "systems/core/serialization/serializersupport.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/primoraclass.h"

using namespace SerializerSupport;

namespace
{
// Writes one tree; its plans cache the class layouts for the length of the call.
class Writer : SceneClasses
{
public:
    // The map is borrowed and may be null, which switches off the id attributes. It has to outlive
    // the Writer.
    explicit Writer(PointerIdMap* ids) : SceneClasses(EngineRegistry()), ids(ids) {}

    // [SECTION] Elements

    bool Object(void* object, DataObject& element, const ClassData& cls)
    {
        const ClassPlan& plan = plans.Of(cls);
        TypeAttributes(element, cls);
        // This hook runs before the members are read, so changes it makes to the object still
        // reach the tree; onSerialize below runs once the members are in the element.
        if (plan.hasPreserialize)
            plan.Primora(object)->onPreserialize(element);
        IdAttributes(element, object);
        bool ok = true;
        // Member offsets count from the start of a cls object, so object must be that address and
        // not the address of one of its base parts.
        char* base = static_cast<char*>(object);
        // The call stands before && ok so that the remaining members are still written after a
        // failure, while the failure is kept in the result.
        for (const MemberPlan& member : plan.members)
            ok = Entry(base + member.variable->offset, *member.variable, member.idKey, element, Form::Object) && ok;
        if (plan.hasSerialize)
            plan.Primora(object)->onSerialize(element);
        return ok;
    }

    bool GameObjectElement(GameObject* g, DataObject& element)
    {
        if (gameObject == nullptr || gameObjectPointer == nullptr)
        {
            LogError("class GameObject is not registered", "Serializer::serializeGameObject");
            return false;
        }
        // g may belong to a class derived from GameObject; its actual class decides which members
        // are written.
        const TypeData* dynamic = gameObjectPointer->GetPointeeType(g);
        if (dynamic == nullptr || dynamic->kind != Class)
        {
            LogError("The class of game object \"" + g->GetName() + "\" is not registered", "Serializer::serializeGameObject");
            return false;
        }
        const auto& cls = static_cast<const ClassData&>(*dynamic);
        // The offsets in the plan belong to the derived class, so the GameObject part is first
        // taken back to the start of the whole object.
        void* object = FromBase(g, cls, *gameObject);
        if (object == nullptr)
            return false;
        const ClassPlan& plan = plans.Of(cls);
        TypeAttributes(element, cls);
        if (plan.hasPreserialize)
            plan.Primora(object)->onPreserialize(element);
        // The id is taken from g and not from object, because g is the address that GameObject
        // pointers elsewhere hold; with another address they would not match this element.
        IdAttributes(element, g);
        bool ok = true;
        char* base = static_cast<char*>(object);
        for (const MemberPlan& member : plan.members)
        {
            const ClassMemberVarData& variable = *member.variable;
            void* address = base + variable.offset;
            // The name becomes the attribute "name" whatever kind its type has, where Entry would
            // choose the form by kind.
            if (variable.name == "name")
            {
                SetAttribute(element, "name", variable.type->toString(address, *variable.type));
                if (ids != nullptr)
                    SetAttribute(element, member.idKey, DecimalText(Serializer::getPointerId(address, *ids)));
            }
            else if ((variable.name == "components" || variable.name == "childrens") && IsPointerList(*variable.type))
                ok = ObjectList(address, variable, member.idKey, element, variable.name == "components", g->GetName()) &&
                     ok;
            else
                ok = Entry(address, variable, member.idKey, element, Form::Scene) && ok;
        }
        if (plan.hasSerialize)
            plan.Primora(object)->onSerialize(element);
        return ok;
    }

    bool LevelElement(Level* level, DataObject& element)
    {
        if (levelClass == nullptr)
        {
            LogError("class Level is not registered", "Serializer::serializeLevel");
            return false;
        }
        const ClassPlan& plan = plans.Of(*levelClass);
        element.name = level->GetName();
        TypeAttributes(element, *levelClass);
        if (plan.hasPreserialize)
            plan.Primora(level)->onPreserialize(element);
        IdAttributes(element, level);
        bool ok = true;
        // The plan is that of Level itself, so its offsets apply to level directly and no FromBase
        // step is needed.
        char* base = reinterpret_cast<char*>(level);
        for (const MemberPlan& member : plan.members)
        {
            const ClassMemberVarData& variable = *member.variable;
            void* address = base + variable.offset;
            // root is held by value inside the level, so the address of the member is the game
            // object itself.
            if (variable.name == "root" && IsGameObjectClass(*variable.type))
            {
                DataObject& root = element.createChild();
                root.name = "root";
                ok = GameObjectElement(static_cast<GameObject*>(address), root) && ok;
            }
            else
                ok = Entry(address, variable, member.idKey, element, Form::Level) && ok;
        }
        DataObject& renderer = element.createChild();
        renderer.name = "GraphicEngine";
        renderer.createChild().name = "m_shaderMap";
        // Gamma comes from the shared LevelRendererSettings and not from the level, so the tree
        // records what is set there at the moment of writing.
        SetAttribute(renderer, "m_gamma", NumberText::FormatFixed(LevelRendererSettings::Get().GetGamma()));
        if (plan.hasSerialize)
            plan.Primora(level)->onSerialize(element);
        return ok;
    }

    bool Array(void* array, DataObject& element, const ArrayData& type, bool ownsPointee)
    {
        TypeAttributes(element, type);
        if (ids != nullptr)
            SetAttribute(element, "this_id", DecimalText(Serializer::getPointerId(array, *ids)));
        // Looks through nested arrays for the innermost item type, because that type decides
        // between one text and one child per item.
        const TypeData* inner = type.elementType;
        while (inner != nullptr && (inner->kind == TypeKind::Array || inner->kind == FixedArray))
            inner = static_cast<const ArrayData*>(inner)->elementType;
        // Without a known item type the element keeps just its type and id attributes, and this
        // counts as success.
        if (inner == nullptr || type.elementType == nullptr)
            return true;
        const TypeData& element0 = *type.elementType;
        const std::size_t count = type.count(array);
        if (inner->kind == Basic || inner->kind == Enum)
        {
            // Arrays whose innermost items are numbers or enums go into one text, nested ones
            // included; size counts the outermost level.
            SetAttribute(element, "value", type.toString(array, type));
            SetAttribute(element, "size", UnsignedText(count));
            if (ids != nullptr)
            {
                for (std::size_t i = 0; i < count; ++i)
                {
                    const int id = Serializer::getPointerId(type.at(array, i, element0), *ids);
                    std::string key = UnsignedText(i);
                    // Each item also gets its id and key, so pointers into the array can be
                    // matched. If item 2 has id 25, the attributes are "2_id" = "25" and "2" =
                    // "000000000000001A", which is key 26.
                    SetAttribute(element, key + "_id", DecimalText(id));
                    SetAttribute(element, std::move(key), TableKeyText(KeyOf(id)));
                }
            }
            return true;
        }
        bool ok = true;
        for (std::size_t i = 0; i < count; ++i)
        {
            // An item without an address is skipped, and the later ones keep their own index,
            // which leaves a gap in the numbering.
            void* item = type.at(array, i, element0);
            if (item == nullptr)
                continue;
            switch (element0.kind)
            {
            case TypeKind::Array:
            case FixedArray:
                ok = Array(item, IndexedChild(element, element.name, i), static_cast<const ArrayData&>(element0),
                           ownsPointee) && ok;
                break;
            case Class:
                ok = Object(item, IndexedChild(element, element.name, i), static_cast<const ClassData&>(element0)) && ok;
                break;
            case Pointer:
                if (ownsPointee)
                {
                    // The pointee becomes a child of the indexed child and has the same name, so
                    // an owned entry takes two levels in the tree.
                    DataObject& child = IndexedChild(element, element.name, i);
                    // A null entry stays a child with its index only, which reads back as null.
                    if (*static_cast<void**>(item) != nullptr)
                        ok = Pointee(child, child.name, item, element0) && ok;
                }
                else if (ids != nullptr)
                {
                    const void* target = *static_cast<void**>(item);
                    // Both attributes describe the target here, whereas Entry uses the "_id"
                    // attribute for the pointer variable itself. A null target gives id -1 and key
                    // 0.
                    const int id = Serializer::getPointerId(target, *ids);
                    DataObject& child = element.createChild();
                    child.name = UnsignedText(i);
                    SetAttribute(child, child.name + "_id", DecimalText(id));
                    SetAttribute(child, child.name, TableKeyText(KeyOf(id)));
                }
                break;
            default:
                break;
            }
        }
        return ok;
    }

    // The pointee entry of the pointer stored at slot.
    bool Pointee(DataObject& element, const std::string& name, void* slot, const TypeData& pointerType)
    {
        // Null gives false, so a caller for whom null is valid has to test the slot before
        // calling.
        void* pointee = *static_cast<void**>(slot);
        if (pointee == nullptr || pointerType.kind != Pointer)
            return false;
        const auto& pointer = static_cast<const PtrData&>(pointerType);
        const TypeData* dynamic = pointer.GetPointeeType(pointee);
        if (dynamic == nullptr)
        {
            LogError("The class of the object owned through \"" + name + "\" is not registered", "Serializer::serializePointee");
            return false;
        }
        // A pointee whose class cannot be told has no element form.
        if (dynamic->kind != Class)
            return true;
        const auto& cls = static_cast<const ClassData&>(*dynamic);
        // The stored address is that of the declared class. If the object is of a derived class,
        // it is moved to the start of the whole object, where the offsets of cls apply; for equal
        // classes it stays unchanged.
        void* object = pointee;
        if (pointer.pointeeType != nullptr && pointer.pointeeType->kind == Class)
            object = FromBase(pointee, cls, static_cast<const ClassData&>(*pointer.pointeeType));
        if (object == nullptr)
            return false;
        DataObject& child = element.createChild();
        child.name = name;
        // Here cls is GameObject itself, so object is already the GameObject address and the cast
        // from void* is valid.
        if (IsGameObjectClass(cls))
            return GameObjectElement(static_cast<GameObject*>(object), child);
        return Object(object, child, cls);
    }

    bool Value(void* address, const std::string& name, DataObject& element, const TypeData& type)
    {
        // A pointer goes straight to Pointee, so a null one is reported as false and not written
        // as an attribute.
        if (type.kind == Pointer)
            return Pointee(element, name, address, type);
        // Entry expects a member description, so one is made up for the lone value. ownsPointee
        // makes arrays of pointers write their pointees in full. The const_cast just satisfies the
        // field's type, as Entry reads the type through a const reference.
        ClassMemberVarData variable;
        variable.name = name;
        variable.type = const_cast<TypeData*>(&type);
        variable.ownsPointee = true;
        return Entry(address, variable, name + "_id", element, Form::Object);
    }

    // Plans are shared by all elements of one tree, so a class that occurs many times is examined
    // once.
    ClassPlans plans;

private:
    // Object elements write class members of type GameObject in the GameObject form; GameObject
    // and level elements in the object form. Level elements write non-owned pointers only with ids.
    enum class Form
    {
        Object,
        Scene,
        Level,
    };

    // Null has id -1 and becomes key 0. Real ids are shifted by one, so id 0 gives key 1 and
    // cannot be mistaken for null.
    static std::int64_t KeyOf(int id) { return id < 0 ? 0 : Serializer::pointerKey(id); }

    void TypeAttributes(DataObject& element, const TypeData& type)
    {
        SetAttribute(element, "hash_code", plans.HashText(type));
        SetAttribute(element, "type_name", type.name);
    }

    // Writes the same id twice, as a number and as a key: id 0 gives "this_id" = "0" and "this" =
    // "0x1". The key is the text a pointer to this object carries.
    void IdAttributes(DataObject& element, const void* object)
    {
        if (ids == nullptr)
            return;
        const int id = Serializer::getPointerId(object, *ids);
        SetAttribute(element, "this_id", DecimalText(id));
        SetAttribute(element, "this", PointerKeyText(static_cast<std::uint64_t>(KeyOf(id))));
    }

    static DataObject& IndexedChild(DataObject& element, const std::string& name, std::size_t index)
    {
        DataObject& child = element.createChild();
        child.name = name;
        SetAttribute(child, "index", UnsignedText(index));
        return child;
    }

    // The member entry of one member (or named value) at address.
    bool Entry(void* address, const ClassMemberVarData& variable, const std::string& idKey, DataObject& element, Form form)
    {
        const TypeData& type = *variable.type;
        switch (type.kind)
        {
        case Basic:
        case Enum:
            SetAttribute(element, variable.name, type.toString(address, type));
            if (ids != nullptr)
                SetAttribute(element, idKey, DecimalText(Serializer::getPointerId(address, *ids)));
            return true;
        case Class:
        {
            DataObject& child = element.createChild();
            child.name = variable.name;
            // The GameObject form is used for members of ordinary objects; inside game objects and
            // levels such a member takes the plain object form.
            if (form == Form::Object && IsGameObjectClass(type))
                return GameObjectElement(static_cast<GameObject*>(address), child);
            return Object(address, child, static_cast<const ClassData&>(type));
        }
        case TypeKind::Array:
        case FixedArray:
        {
            DataObject& child = element.createChild();
            child.name = variable.name;
            return Array(address, child, static_cast<const ArrayData&>(type), variable.ownsPointee);
        }
        case Pointer:
        {
            const void* target = *static_cast<void**>(address);
            // An owned pointer that is null falls through and is written like a non-owned one,
            // since Pointee would report it as a failure.
            if (variable.ownsPointee && target != nullptr)
                return Pointee(element, variable.name, address, type);
            if (ids == nullptr)
            {
                // Without ids no reader can use the pointer; its address stays out of the file.
                if (form != Form::Level)
                    SetAttribute(element, variable.name, "0x0");
                return true;
            }
            // The "_id" attribute identifies the pointer variable and the plain one its target. A
            // variable with id 7 that points to an object with id 2 is written as "7" and "0x3"; a
            // null target gives "0x0". The target may be met here before its own element is
            // written, and it keeps the id it gets now.
            SetAttribute(element, idKey, DecimalText(Serializer::getPointerId(address, *ids)));
            SetAttribute(element, variable.name,
                         PointerKeyText(static_cast<std::uint64_t>(KeyOf(Serializer::getPointerId(target, *ids)))));
            return true;
        }
        // Other kinds have no written form; they leave no entry and do not count as a failure.
        default:
            return true;
        }
    }

    // The "components" or "childrens" child of a GameObject element.
    bool ObjectList(void* address, const ClassMemberVarData& variable, const std::string& idKey, DataObject& element,
                    bool components, const std::string& ownerName)
    {
        // These casts are valid because GameObjectElement calls this after IsPointerList has
        // accepted the type.
        const auto& type = static_cast<const ArrayData&>(*variable.type);
        const auto& pointer = static_cast<const PtrData&>(*type.elementType);
        const auto& declared = static_cast<const ClassData&>(*pointer.pointeeType);
        DataObject& list = element.createChild();
        list.name = variable.name;
        TypeAttributes(list, type);
        // The id of the list goes on the game object's element under the member's key, not on the
        // list element.
        if (ids != nullptr)
            SetAttribute(element, idKey, DecimalText(Serializer::getPointerId(address, *ids)));
        bool ok = true;
        // Counts the non-null entries, so their indexes stay dense. Components {A, null, B} get
        // the indexes 0, 1 and 1, as a null takes the next index without using it up. A null in
        // "childrens" leaves a child with no index.
        std::size_t written = 0;
        const std::size_t count = type.count(address);
        for (std::size_t i = 0; i < count; ++i)
        {
            void* const* entry = static_cast<void* const*>(type.at(address, i, pointer));
            void* item = entry != nullptr ? *entry : nullptr;
            DataObject& child = list.createChild();
            if (item == nullptr)
            {
                if (components)
                {
                    child.name = "components";
                    SetAttribute(child, "index", UnsignedText(written));
                }
                continue;
            }
            child.name = variable.name;
            SetAttribute(child, "index", UnsignedText(written++));
            if (!components)
            {
                ok = GameObjectElement(static_cast<GameObject*>(item), child) && ok;
                continue;
            }
            const TypeData* dynamic = pointer.GetPointeeType(item);
            // A component is stored by its declared base class, so it is moved to the start of its
            // actual class before its members are read.
            void* object = dynamic != nullptr && dynamic->kind == Class
                               ? FromBase(item, static_cast<const ClassData&>(*dynamic), declared)
                               : nullptr;
            if (object == nullptr)
            {
                // Writing the rest would lose this component without a trace.
                LogError("A component of game object \"" + ownerName + "\" is of a class that is not registered",
                         "Serializer::serializeGameObject");
                ok = false;
                continue;
            }
            ok = Object(object, child, static_cast<const ClassData&>(*dynamic)) && ok;
        }
        return ok;
    }

    PointerIdMap* ids;
};
} // namespace

// [SECTION] Pointer ids

std::size_t PointerIdMap::SlotOf(const void* address) const
{
    // Fibonacci hashing spreads the aligned addresses over the whole table.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
    // The mask works because Grow keeps the slot count a power of two. The shift brings higher
    // bits of the product under the mask. With no slots the mask would be useless, so callers must
    // make sure that the table is not empty.
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 20) & (slots.size() - 1);
}

// Looks an address up without adding it and gives -1 if it is unknown. The probe ends at a free
// slot, which exists because Enter keeps at least half of the table free.
int PointerIdMap::Find(const void* address) const
{
    if (slots.empty())
        return -1;
    for (std::size_t slot = SlotOf(address);; slot = (slot + 1) & (slots.size() - 1))
    {
        const std::int32_t id = slots[slot];
        if (id < 0)
            return -1;
        if (addresses[static_cast<std::size_t>(id)] == address)
            return id;
    }
}

int PointerIdMap::Enter(const void* address)
{
    // Growing comes before the search, so the table is neither empty nor over half full when
    // probed. With 64 slots, address number 33 doubles it, as 33 * 2 is more than 64.
    if ((addresses.size() + 1) * 2 > slots.size())
        Grow();
    for (std::size_t slot = SlotOf(address);; slot = (slot + 1) & (slots.size() - 1))
    {
        const std::int32_t id = slots[slot];
        if (id < 0)
        {
            // The id is the index the address is about to take in addresses, so the slot has to be
            // set before the push.
            slots[slot] = static_cast<std::int32_t>(addresses.size());
            addresses.push_back(address);
            return slots[slot];
        }
        if (addresses[static_cast<std::size_t>(id)] == address)
            return id;
    }
}

// Doubles the slots, starting at 64, and places the ids again from addresses. The ids themselves
// do not change, so those already written stay valid. The addresses are distinct, so a free slot
// is all that has to be found.
void PointerIdMap::Grow()
{
    slots.assign(slots.empty() ? 64 : slots.size() * 2, -1);
    for (std::size_t id = 0; id < addresses.size(); ++id)
    {
        std::size_t slot = SlotOf(addresses[id]);
        while (slots[slot] >= 0)
            slot = (slot + 1) & (slots.size() - 1);
        slots[slot] = static_cast<std::int32_t>(id);
    }
}

// Numbering starts again at 0 afterwards, so ids given out earlier no longer fit this map.
void PointerIdMap::clear()
{
    addresses.clear();
    slots.clear();
}

// [SECTION] Public writers

bool Serializer::serializeClass(void* object, DataObject& element, const ClassData& cls, PointerIdMap* ids)
{
    return Writer(ids).Object(object, element, cls);
}

bool Serializer::serializeGameObject(GameObject* object, DataObject& element, PointerIdMap* ids)
{
    return object != nullptr && Writer(ids).GameObjectElement(object, element);
}

bool Serializer::serializeLevel(Level* level, DataObject& element, PointerIdMap* ids)
{
    return level != nullptr && Writer(ids).LevelElement(level, element);
}

bool Serializer::serializeArray(void* array, DataObject& element, const ArrayData& type, bool ownsPointee, PointerIdMap* ids)
{
    return Writer(ids).Array(array, element, type, ownsPointee);
}

// offset is the distance in bytes from object to the pointer variable, not to the object it points
// to.
bool Serializer::serializePointee(DataObject& element, const std::string& name, void* object, std::uint64_t offset,
                                  const TypeData& pointerType, PointerIdMap* ids)
{
    if (object == nullptr)
        return false;
    return Writer(ids).Pointee(element, name, static_cast<char*>(object) + offset, pointerType);
}

bool Serializer::serializeValue(void* address, const std::string& name, DataObject& element, const TypeData& type,
                                PointerIdMap* ids)
{
    if (address == nullptr)
        return false;
    return Writer(ids).Value(address, name, element, type);
}

// Asking for an id also enters the address, so the order of the calls decides the numbering. Ids
// go by address alone: an object and a member at its very start share one id.
int Serializer::getPointerId(const void* address, PointerIdMap& ids)
{
    if (address == nullptr)
        return -1;
    return ids.Enter(address);
}

// The shift by one keeps key 0 free for null.
std::int64_t Serializer::pointerKey(int id)
{
    return static_cast<std::int64_t>(id) + 1;
}

void Serializer::writePointerTable(DataObject& element, const PointerIdMap& ids)
{
    DataObject& table = element.createChild();
    table.name = "PointerTable";
    auto enter = [&](std::size_t id) {
        SetAttribute(table, UnsignedText(id), TableKeyText(static_cast<std::uint64_t>(pointerKey(static_cast<int>(id)))));
    };
    // The ids go in in the order of their decimal texts ("0", "1", "10", "100", ..., "2"), the
    // order the attribute map keeps, so each lands at its end without a search.
    const std::size_t count = ids.size();
    if (count > 0)
        enter(0);
    // Id 0 is already entered, so last is both the highest id and the number of ids still to come.
    // With no ids it stays 0 instead of wrapping around.
    const std::size_t last = count > 0 ? count - 1 : 0;
    std::size_t id = 1;
    for (std::size_t entered = 0; entered < last; ++entered)
    {
        enter(id);
        // With 12 ids, last is 11 and the order after 0 is 1, 10, 11, 2, 3 up to 9. From 1 the
        // step is to 10, as 1 <= 11 / 10. At 11 the end is reached, so the id drops back to 1 and
        // goes on to 2. The inner loop shortens a carry, such as 19 to 20, to 2.
        if (id <= last / 10)
            id *= 10;
        else
        {
            if (id >= last)
                id /= 10;
            ++id;
            while (id % 10 == 0)
                id /= 10;
        }
    }
    // The letter c sorts after the digits, so this attribute also lands at the end of the map.
    SetAttribute(table, "count", UnsignedText(count));
}

// Gives the key-to-id pairs that writePointerTable puts into text, directly from the map: ids 0
// and 1 become {1: 0, 2: 1}.
OldAddressMap Serializer::oldAddressesOf(const PointerIdMap& ids)
{
    OldAddressMap oldAddresses;
    oldAddresses.reserve(ids.size());
    for (std::size_t id = 0; id < ids.size(); ++id)
        oldAddresses.emplace(pointerKey(static_cast<int>(id)), static_cast<int>(id));
    return oldAddresses;
}

// Calls the hook alone, without writing members. The plan is built anew for this one call. object
// must be non-null and point to the start of a cls object, since the casts to PrimoraClass begin
// there.
void Serializer::callOnPreserialize(void* object, const ClassData& cls, DataObject& element)
{
    ClassPlans plans;
    const ClassPlan& plan = plans.Of(cls);
    if (plan.hasPreserialize)
        plan.Primora(object)->onPreserialize(element);
}

void Serializer::callOnSerialize(void* object, const ClassData& cls, DataObject& element)
{
    ClassPlans plans;
    const ClassPlan& plan = plans.Of(cls);
    if (plan.hasSerialize)
        plan.Primora(object)->onSerialize(element);
}
