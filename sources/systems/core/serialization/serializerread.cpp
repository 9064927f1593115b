/*
 * Fills live objects from a DataObject tree, guided by the registered type data. Each public
 * reader builds a Reader for one call; its Object, GameObjectElement, LevelElement and Array
 * methods walk the members and call each other for nested elements. On the way, objects are
 * registered under their ids, and pointers that are not owned are queued with the old address from
 * the file. When the whole tree is read, fixPointers uses the pointer table to turn old addresses
 * into ids and ids into new addresses, then runs the delayed after-read steps. A damaged single
 * value is mostly logged and left as it was.
 */
#include "systems/core/serialization/serializer.h"

#include "systems/core/files/filehelpers.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/levelrenderersettings.h"
#include "systems/core/serialization/serializersupport.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/primoraclass.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

using namespace SerializerSupport;

namespace
{
// Stands in wherever a missing attribute has to be returned or passed by reference, so it has to
// outlive the calls that use it.
const std::string emptyText;

// A missing type name and an empty one look the same to callers. The reference points into the
// element, so it is good only as long as the element stays unchanged.
const std::string& TypeNameOf(const DataObject& element)
{
    const std::string* name = FindAttribute(element, "type_name");
    return name != nullptr ? *name : emptyText;
}

// An element is read into a place of its own type only; one written for another type, or without
// its type, is damage the caller refuses, so it is named with where it stands and what it holds.
bool TypeFits(const DataObject& element, const std::string& expected, const char* function)
{
    // The name has to match exactly; a derived class does not pass here. Places that accept
    // derived classes pick the class from the element first and then call Object with it.
    const std::string* found = FindAttribute(element, "type_name");
    if (found != nullptr && *found == expected)
        return true;
    const std::string held = found != nullptr ? "is of type \"" + *found + "\"" : std::string("names no type_name");
    LogError("Element \"" + element.name + "\" " + held + " where \"" + expected + "\" is expected; it is not read",
             element, function);
    return false;
}

// Reads one tree; its plans cache the class layouts for the length of the call.
class Reader : SceneClasses
{
public:
    // The base class is initialised before the members, so the choice of registry is made there
    // once and repeated in the body. The engine's registry wins; the one belonging to the type
    // data serves when the engine has none.
    Reader(LoadedObjectMap* loaded, PointerSlotList* slots, RTTISystem* fallback)
        : SceneClasses(EngineRegistry() != nullptr ? EngineRegistry() : fallback), loaded(loaded), slots(slots)
    {
        registry = EngineRegistry();
        if (registry == nullptr)
            registry = fallback;
    }

    // [SECTION] Elements

    bool Object(void* object, const DataObject& element, const ClassData& cls)
    {
        if (!TypeFits(element, cls.name, "Serializer::unserializeClass"))
            return false;
        const ClassPlan& plan = plans.Of(cls);
        // The id is noted only after the type check, so a refused element never becomes the target
        // of a pointer.
        Register(object, element, "this_id", &cls);
        bool ok = true;
        char* base = static_cast<char*>(object);
        // Entry stands left of "&& ok", so one failed member does not stop the others from being
        // read. Offsets count from the start of the full object, which is why Object must not be
        // given a base part of it.
        for (const MemberPlan& member : plan.members)
            ok = Entry(base + member.variable->offset, *member.variable, member.idKey, element, Form::Object) && ok;
        // The hook comes after the members so that it can rely on their new values. Pointers that
        // are not owned may still hold old addresses at this point, as they are fixed up only
        // after the whole tree.
        Unserialize(plan, object, cls, element);
        AfterRead(object, cls);
        return ok;
    }

    // Reads an object through its GameObject part. The class comes from the element, with plain
    // GameObject when none is named, and has to be the exact class of the live object. Name,
    // components and children have their own handling; the other members go through Entry. On a
    // misfit the object is left untouched and false is returned.
    bool GameObjectElement(GameObject* g, const DataObject& element)
    {
        const std::string* named = FindAttribute(element, "type_name");
        const std::string typeName = named != nullptr ? *named : std::string("class GameObject");
        const ClassData* cls = registry ? AsClass(registry->FindType(typeName)) : nullptr;
        if (cls == nullptr || gameObject == nullptr || gameObjectPointer == nullptr)
        {
            LogError("Game object element of unregistered class \"" + typeName + "\"", element,
                     "Serializer::unserializeGameObject");
            return false;
        }
        // Members are placed by the element's class, so it must be the object's own class.
        const TypeData* dynamic = gameObjectPointer->GetPointeeType(g);
        // Being derived from GameObject is not enough: the offsets of another derived class would
        // write outside the members of this object. Hence the hash of the live object's class is
        // compared as well.
        if (!IsClassOrDerived(*cls, *gameObject) || dynamic == nullptr || dynamic->hashCode != cls->hashCode)
        {
            LogError("Game object element of class \"" + typeName + "\" does not fit the object", element,
                     "Serializer::unserializeGameObject");
            return false;
        }
        // The GameObject part need not lie at the start of the object, but member offsets count
        // from that start.
        void* object = FromBase(g, *cls, *gameObject);
        const ClassPlan& plan = plans.Of(*cls);
        // The address of the GameObject part is registered together with the GameObject type, so
        // that the two agree when a pointer is fixed up.
        Register(g, element, "this_id", gameObject);
        bool ok = true;
        char* base = static_cast<char*>(object);
        for (const MemberPlan& member : plan.members)
        {
            const ClassMemberVarData& variable = *member.variable;
            void* address = base + variable.offset;
            if (variable.name == "name")
            {
                // Unlike other text members, which keep their value when the attribute is missing,
                // a missing name is read as empty text.
                const std::string* name = FindAttribute(element, "name");
                Convert(address, *variable.type, name != nullptr ? *name : emptyText, element, "name");
                Register(address, element, member.idKey, variable.type);
            }
            else if ((variable.name == "components" || variable.name == "childrens") && IsPointerList(*variable.type))
                ok = ObjectList(address, variable, member.idKey, element, variable.name == "components") && ok;
            else
                ok = Entry(address, variable, member.idKey, element, Form::Scene) && ok;
        }
        Unserialize(plan, object, *cls, element);
        AfterRead(object, *cls);
        return ok;
    }

    // Reads the level's members from its element and passes the renderer's settings on to the
    // global settings object. The level must already exist, and its element has to name exactly
    // the registered Level class.
    bool LevelElement(Level* level, const DataObject& element)
    {
        if (levelClass == nullptr)
        {
            LogError("class Level is not registered", element, "Serializer::unserializeLevel");
            return false;
        }
        if (!TypeFits(element, levelClass->name, "Serializer::unserializeLevel"))
            return false;
        Register(level, element, "this_id");
        // The renderer's values are not members of the level, so they are taken from their own
        // child. A level without that child leaves the settings as they are.
        if (const DataObject* renderer = FirstChildNamed(element, "GraphicEngine"))
            RendererSettings(*renderer);
        const ClassPlan& plan = plans.Of(*levelClass);
        bool ok = true;
        char* base = reinterpret_cast<char*>(level);
        for (const MemberPlan& member : plan.members)
        {
            const ClassMemberVarData& variable = *member.variable;
            void* address = base + variable.offset;
            // The root is embedded in the level instead of being pointed to, so it is filled in
            // place and never created. Without a "root" child it stays as it is.
            if (variable.name == "root" && IsGameObjectClass(*variable.type))
            {
                if (const DataObject* root = FirstChildNamed(element, "root"))
                    ok = GameObjectElement(static_cast<GameObject*>(address), *root) && ok;
            }
            else
                ok = Entry(address, variable, member.idKey, element, Form::Scene) && ok;
        }
        Unserialize(plan, level, *levelClass, element);
        return ok;
    }

    // Reads an array from its element. Arrays whose innermost items are basic or enum values are
    // stored as one text and go to BasicArray; the others have one child per item. ownsPointee
    // says whether pointer items are objects to build here or references to queue for the fix-up.
    bool Array(void* array, const DataObject& element, const ArrayData& type, bool ownsPointee)
    {
        if (!TypeFits(element, type.name, "Serializer::unserializeArray"))
            return false;
        Register(array, element, "this_id", &type);
        // Nested arrays are peeled off to find what they finally hold. An array of arrays of float
        // ends at float, so the outer array is already read as one text and not item by item.
        const TypeData* inner = type.elementType;
        while (inner != nullptr && (inner->kind == TypeKind::Array || inner->kind == FixedArray))
            inner = static_cast<const ArrayData*>(inner)->elementType;
        if (inner == nullptr || type.elementType == nullptr)
            return true;
        const TypeData& item = *type.elementType;
        if (inner->kind == Basic || inner->kind == Enum)
            return BasicArray(array, element, type);
        const std::size_t count = element.children.size();
        // This must precede the resize: once the array has shrunk, the dropped pointers are gone
        // and their objects could no longer be freed.
        if (ownsPointee && item.kind == Pointer)
            FreeSurplus(array, type, count);
        if (type.isResizable)
            type.resize(array, count);
        bool ok = true;
        for (std::size_t i = 0; i < count; ++i)
        {
            // The count comes from the file and a fixed array cannot grow to match it, so a child
            // for which at gives no slot is passed over.
            void* slot = type.at(array, i, item);
            if (slot == nullptr)
                continue;
            const DataObject& child = *element.children[i];
            switch (item.kind)
            {
            case TypeKind::Array:
            case FixedArray:
                ok = Array(slot, child, static_cast<const ArrayData&>(item), ownsPointee) && ok;
                break;
            case Class:
                ok = Object(slot, child, static_cast<const ClassData&>(item)) && ok;
                break;
            case Pointer:
                // An owned entry is a wrapper whose inner child has the same name as the wrapper,
                // which is why child.name is passed as the name to look for. An entry that is not
                // owned holds an old address under its index, so the third child is read with the
                // key "2".
                if (ownsPointee)
                {
                    const auto& pointer = static_cast<const PtrData&>(item);
                    // A child with its index only stands for a null entry.
                    if (!FindAttribute(child, "type_name") && child.children.empty())
                        ReplaceOwned(static_cast<void**>(slot), nullptr, pointer);
                    else
                        ok = Pointee(child, child.name, static_cast<void**>(slot), DeclaredClass(pointer), &pointer) && ok;
                }
                else if (slots != nullptr)
                    QueueSlot(static_cast<void**>(slot), child, UnsignedTextOf(i),
                              static_cast<const PtrData&>(item).pointeeType);
                break;
            default:
                break;
            }
        }
        return ok;
    }

    // Fills or creates the pointee at slot from the first child named name; the class comes from
    // that child's "type_name" and must be declared (or derive from it) when declared is given.
    bool Pointee(const DataObject& element, const std::string& name, void** slot, const ClassData* declared,
                 const PtrData* pointer)
    {
        const DataObject* child = FirstChildNamed(element, name);
        // A missing child is no damage: the slot keeps its object. The same goes for an unknown or
        // unfitting class, which is logged while the rest of the tree still counts as read.
        if (child == nullptr)
            return true;
        const std::string& typeName = TypeNameOf(*child);
        const ClassData* cls = registry ? AsClass(registry->FindType(typeName)) : nullptr;
        if (cls == nullptr)
        {
            LogError("Owned object \"" + name + "\" of unregistered class \"" + typeName + "\" skipped", *child,
                     "Serializer::unserializePointee");
            return true;
        }
        if (declared != nullptr && !IsClassOrDerived(*cls, *declared))
        {
            LogError("Owned object \"" + name + "\" of class \"" + typeName + "\" does not fit its pointer", *child,
                     "Serializer::unserializePointee");
            return true;
        }
        void* object = nullptr;
        if (*slot != nullptr)
        {
            const TypeData* current = pointer != nullptr ? pointer->GetPointeeType(*slot) : declared;
            // An object of the very same class is filled again instead of replaced, so its address
            // stays the same. Any other class, even a derived one, leads to a new object.
            if (current != nullptr && current->hashCode == cls->hashCode)
                object = declared != nullptr ? FromBase(*slot, *cls, *declared) : *slot;
        }
        if (object == nullptr)
        {
            if (cls->create == nullptr)
                return true;
            // create gives the start of the full object, but the slot is typed as the declared
            // class, so ToBase converts the address before it is stored. FromBase above is the way
            // back.
            object = cls->create();
            if (pointer != nullptr)
                ReplaceOwned(slot, declared != nullptr ? ToBase(object, *cls, *declared) : object, *pointer);
            else
                *slot = declared != nullptr ? ToBase(object, *cls, *declared) : object;
        }
        // Game objects have a different element form, with component and child lists, so they must
        // not be read by Object.
        if (IsGameObjectClass(*cls) || (gameObject != nullptr && cls->IsDerivedFrom(*gameObject)))
            return GameObjectElement(static_cast<GameObject*>(ToBase(object, *cls, *gameObject)), *child);
        return Object(object, *child, *cls);
    }

    // Reads a value that stands alone instead of inside a class. A pointer goes straight to
    // Pointee; everything else is dressed up as a member so that Entry can read it.
    bool Value(void* address, const std::string& name, const DataObject& element, const TypeData& type)
    {
        if (type.kind == Pointer)
        {
            const auto& pointer = static_cast<const PtrData&>(type);
            return Pointee(element, name, static_cast<void**>(address), DeclaredClass(pointer), &pointer);
        }
        // Only the name, type and ownership matter here, since the address is passed directly and
        // no offset is used. The const_cast merely suits the field's type; Entry reads the type as
        // const. A value named "volume" has its id under "volume_id".
        ClassMemberVarData variable;
        variable.name = name;
        variable.type = const_cast<TypeData*>(&type);
        variable.ownsPointee = true;
        return Entry(address, variable, name + "_id", element, Form::Value);
    }

    // Runs the class's own hook, if it has one. A standard exception is logged and not passed on,
    // and it does not change the result of the read, so the members already filled stay as they
    // are.
    void Unserialize(const ClassPlan& plan, void* object, const ClassData& cls, const DataObject& element)
    {
        if (!plan.hasUnserialize)
            return;
        try
        {
            plan.Primora(object)->onUnserialize(element);
        }
        catch (const std::exception& error)
        {
            // The hook reads the file's own data: a damaged value there must not end the program.
            LogError("The onUnserialize of " + cls.name + " failed: " + error.what(), element,
                     "Serializer::callOnUnserialize");
        }
    }

    // The class's after-read step waits for the fix-up of the queued pointers; a read that
    // queues none has its pointers final already.
    void AfterRead(void* object, const ClassData& cls)
    {
        if (cls.afterRead == nullptr)
            return;
        // A step is queued when the read of its object ends, so inner objects come before the
        // object that holds them, and fixPointers runs the steps in that order.
        if (slots != nullptr)
            slots->afterRead.emplace_back(object, cls.afterRead);
        else
            cls.afterRead(object);
    }

    ClassPlans plans;
    RTTISystem* registry = nullptr;

private:
    // Object elements read class members of type GameObject in the GameObject form; GameObject
    // and level elements, and named values, in the object form.
    enum class Form
    {
        Object,
        Scene,
        Value,
    };

    static const ClassData* DeclaredClass(const PtrData& pointer) { return AsClass(pointer.pointeeType); }

    static std::string UnsignedTextOf(std::size_t i) { return UnsignedText(i); }

    // Notes which address now stands for an id of the file, so that pointers can be led to it.
    // Without a map, or without a readable id in the element, nothing is noted.
    void Register(void* address, const DataObject& element, const std::string& idKey,
                  const TypeData* type = nullptr)
    {
        if (loaded == nullptr)
            return;
        if (const auto id = ReadId(element, idKey))
            Serializer::registerLoadedObject(address, *id, loaded, type);
    }

    // Text into a value; a text the type refuses is logged and the value keeps what it held.
    static void Convert(void* address, const TypeData& type, const std::string& text, const DataObject& element,
                        const std::string& member)
    {
        // The error is caught here, at the single value, so that one bad number costs just that
        // member and not the elements around it.
        try
        {
            type.fromString(address, text, type);
        }
        catch (const std::exception& error)
        {
            LogError("Member \"" + member + "\" of element \"" + element.name + "\" keeps its value: \"" + text +
                         "\" is no " + type.name + " (" + error.what() + ")",
                     element, "Serializer");
        }
    }

    // Parks the old address in the pointer itself until the fix-up. The slot must therefore not be
    // followed before fixPointers has run, and its container must not move in the meantime. A
    // missing or unreadable address is parked as 0 and ends as null.
    void QueueSlot(void** slot, const DataObject& element, const std::string& key, const TypeData* pointee)
    {
        const auto old = ReadOldAddress(element, key);
        *slot = reinterpret_cast<void*>(static_cast<std::intptr_t>(old.value_or(0)));
        // The parked value is stored a second time as the key, which lets fixPointers notice when
        // a hook has changed the slot since.
        slots->push_back({slot, *slot, pointee});
    }

    // Puts replacement in the owned slot and frees what the slot held before.
    void ReplaceOwned(void** slot, void* replacement, const PtrData& pointer)
    {
        // The slot gets its new value before the old object is destroyed, so code run by that
        // destruction does not find the dying object through it.
        void* previous = *slot;
        *slot = replacement;
        // Putting the same object back must not free it, as the slot would then point to freed
        // memory.
        if (previous == nullptr || previous == replacement)
            return;
        // The class is taken from the live object, since it may be derived from the declared one,
        // and destroy needs the start of that full object.
        const ClassData* cls = AsClass(pointer.GetPointeeType(previous));
        const ClassData* declared = DeclaredClass(pointer);
        void* object = cls != nullptr && declared != nullptr ? FromBase(previous, *cls, *declared) : nullptr;
        if (object == nullptr || cls->destroy == nullptr)
        {
            LogError("An owned object of " + pointer.name + " could not be freed: its class is not registered",
                     "Serializer");
            return;
        }
        cls->destroy(object);
    }

    // Frees the owned entries from count on, which the coming resize drops.
    void FreeSurplus(void* array, const ArrayData& type, std::size_t count)
    {
        if (!type.isResizable || type.elementType == nullptr || type.elementType->kind != Pointer)
            return;
        const auto& pointer = static_cast<const PtrData&>(*type.elementType);
        // Counting down with i - 1 keeps the unsigned index from wrapping, even for a count of 0.
        // Going from 5 entries to 3 frees indexes 4 and 3 and leaves 0 to 2 alone. The freed slots
        // are set to null.
        for (std::size_t i = type.count(array); i > count; --i)
            if (void* slot = type.at(array, i - 1, pointer))
                ReplaceOwned(static_cast<void**>(slot), nullptr, pointer);
    }

    // False only for an array beyond what a read may fill, which refuses the whole tree; other
    // damage leaves the array as it was and the rest is read.
    bool BasicArray(void* array, const DataObject& element, const ArrayData& type)
    {
        // Only a missing size is logged below; one that is present but unreadable also leaves the
        // array alone and returns true.
        const auto size = ReadCount(element, "size");
        if (!size)
        {
            if (!FindAttribute(element, "size"))
                LogError("Array element \"" + element.name + "\" has no size and keeps its value", element, "Serializer");
            return true;
        }
        // The check that follows lets a text of 5 bytes carry a size of up to 6, and refuses 7.
        // The extra one lets an empty text still stand for a single element. Checking first keeps
        // a huge size from reaching the resize.
        const std::string* valueText = FindAttribute(element, "value");
        const std::string& value = valueText != nullptr ? *valueText : emptyText;
        // Every element has a text of at least one byte, so a larger size is damage, not data.
        if (*size > value.size() + 1)
        {
            LogError("Array element \"" + element.name + "\" keeps its value: its size " + UnsignedText(*size) +
                         " does not fit its value",
                     element, "Serializer");
            return true;
        }
        // A string takes its whole value whatever its size says, so its length counts too.
        const bool takesWholeValue = type.kind == TypeKind::Array && !type.isResizable;
        // For a string with size 3 but a text of 10 bytes, 10 elements are charged. A resizable
        // array is charged its size, as that is what it will be resized to.
        const std::size_t elements = std::max<std::size_t>(*size, takesWholeValue ? value.size() : 0);
        if (elements > arrayElementsLeft)
        {
            LogError("Array element \"" + element.name + "\" of " + UnsignedText(elements) +
                         " elements is refused: one read fills at most " + UnsignedText(Serializer::maxReadArrayElements) +
                         " array elements",
                     element, "Serializer");
            return false;
        }
        // The allowance belongs to the Reader, so all arrays of one tree draw on it together. The
        // subtraction cannot wrap, because a larger demand was refused just above.
        arrayElementsLeft -= elements;
        const std::size_t oldCount = type.count(array);
        // The old content is saved because fromString may throw after it has written part of the
        // array. A fixed array is kept as raw bytes, the others as their own text form.
        std::string oldText;
        std::vector<char> oldBytes;
        if (type.kind == FixedArray)
        {
            oldBytes.resize(type.size);
            std::memcpy(oldBytes.data(), array, type.size);
        }
        else
            oldText = type.toString(array, type);
        // The array needs its new length before the text is read into its elements.
        if (type.isResizable)
            type.resize(array, *size);
        try
        {
            type.fromString(array, value, type);
        }
        catch (const std::exception& error)
        {
            if (type.kind == FixedArray)
                std::memcpy(array, oldBytes.data(), type.size);
            else
            {
                // The old length comes back before the old text, in the same order as the read
                // itself.
                if (type.isResizable)
                    type.resize(array, oldCount);
                type.fromString(array, oldText, type);
            }
            LogError("Array \"" + element.name + "\" keeps its value: \"" + value + "\" is no " + type.name + " (" +
                         error.what() + ")",
                     element, "Serializer");
            return true;
        }
        if (loaded == nullptr)
            return true;
        // Single elements can be pointed to as well, so each one with an id is registered under
        // its own address: element 0 by "0_id", element 1 by "1_id". This waits until the resize
        // is done, as that may move the elements.
        for (std::size_t i = 0; i < *size; ++i)
        {
            if (const auto id = ReadId(element, UnsignedText(i) + "_id"))
                Serializer::registerLoadedObject(type.at(array, i, *type.elementType), *id, loaded, type.elementType);
        }
        return true;
    }

    // The member reading of one member (or named value) at address.
    bool Entry(void* address, const ClassMemberVarData& variable, const std::string& idKey, const DataObject& element,
               Form form)
    {
        const TypeData& type = *variable.type;
        switch (type.kind)
        {
        case Basic:
        case Enum:
            // Without the attribute the member keeps its value. A text that is refused does so
            // too, and the result is still true, since Convert has logged it.
            if (const std::string* text = FindAttribute(element, variable.name))
                Convert(address, type, *text, element, variable.name);
            Register(address, element, idKey, &type);
            return true;
        case Class:
        {
            const DataObject* child = FirstChildNamed(element, variable.name);
            if (child == nullptr)
                return true;
            // In an object element an embedded GameObject has the game object form; in the other
            // forms it was written like any other class, so the reader has to follow suit.
            if (form == Form::Object && IsGameObjectClass(type))
                return GameObjectElement(static_cast<GameObject*>(address), *child);
            return Object(address, *child, static_cast<const ClassData&>(type));
        }
        case TypeKind::Array:
        case FixedArray:
        {
            const DataObject* child = FirstChildNamed(element, variable.name);
            if (child == nullptr)
                return true;
            return Array(address, *child, static_cast<const ArrayData&>(type), variable.ownsPointee);
        }
        case Pointer:
        {
            void** slot = static_cast<void**>(address);
            const auto& pointer = static_cast<const PtrData&>(type);
            if (variable.ownsPointee)
            {
                const DataObject* child = FirstChildNamed(element, variable.name);
                // The object is read only if its child names a class. A child without a class
                // falls through and changes nothing, whereas an attribute without a child means a
                // null pointer was written.
                if (child != nullptr && !TypeNameOf(*child).empty())
                    return Pointee(element, variable.name, slot, DeclaredClass(pointer), &pointer);
                // An owned pointer written as null: what it owned is freed.
                if (child == nullptr && FindAttribute(element, variable.name) != nullptr)
                {
                    ReplaceOwned(slot, nullptr, pointer);
                    Register(address, element, idKey, &type);
                }
                return true;
            }
            // The address of the pointer variable itself is registered, since another pointer may
            // refer to it.
            Register(address, element, idKey, &type);
            // With a slot list the old address is queued. Without list and map it could never be
            // resolved, so a pointer the element mentions becomes null. With only a map, the
            // pointer stays as it was.
            if (slots != nullptr)
                QueueSlot(slot, element, variable.name, pointer.pointeeType);
            else if (loaded == nullptr && FindAttribute(element, variable.name) != nullptr)
                *slot = nullptr;
            return true;
        }
        default:
            return true;
        }
    }

    // The "components" or "childrens" child of a GameObject element. The scene walks these lists
    // without checks, so an entry that cannot be built is logged and left out: the list never
    // holds null afterwards.
    bool ObjectList(void* address, const ClassMemberVarData& variable, const std::string& idKey,
                    const DataObject& element, bool components)
    {
        Register(address, element, idKey, variable.type);
        const DataObject* list = FirstChildNamed(element, variable.name);
        const auto& type = static_cast<const ArrayData&>(*variable.type);
        const auto& pointer = static_cast<const PtrData&>(*type.elementType);
        // A missing or empty list keeps the objects already there, so the ones an object makes for
        // itself survive. Only null entries are removed.
        if (list == nullptr || list->children.empty())
        {
            DropNullEntries(address, type, pointer);
            return true;
        }
        const ClassData& declared = *DeclaredClass(pointer);
        const std::size_t count = list->children.size();
        // As in Array, surplus objects are freed while their slots still exist. The remaining ones
        // stay in place so that they can be filled again below.
        FreeSurplus(address, type, count);
        type.resize(address, count);
        bool ok = true;
        for (std::size_t i = 0; i < count; ++i)
        {
            void** slot = static_cast<void**>(type.at(address, i, pointer));
            if (slot == nullptr)
                continue;
            const DataObject* item = list->children[i];
            // A component entry may be a wrapper without a class, in which case its first child is
            // the component itself. An empty wrapper stands for no object.
            if (components && !FindAttribute(*item, "type_name"))
                item = item->children.empty() ? nullptr : item->children.front();
            const std::string* typeName = item != nullptr ? FindAttribute(*item, "type_name") : nullptr;
            if (typeName == nullptr)
            {
                // Written for a null entry, or an element without its class: nothing to build.
                ReplaceOwned(slot, nullptr, pointer);
                LogError("Entry " + UnsignedText(i) + " of \"" + variable.name + "\" of element \"" + element.name +
                             "\" names no class; it is left out",
                         *list, "Serializer::unserializeGameObject");
                continue;
            }
            const ClassData* cls = registry ? AsClass(registry->FindType(*typeName)) : nullptr;
            // An unknown or unfitting class leaves the slot as it is, so an object already there
            // stays and an empty slot is dropped at the end.
            if (cls == nullptr || !IsClassOrDerived(*cls, declared))
            {
                LogError("Entry " + UnsignedText(i) + " of \"" + variable.name + "\" of element \"" + element.name +
                             "\" of class \"" + *typeName +
                             (cls == nullptr ? "\" is not registered" : "\" does not fit the list") +
                             (*slot == nullptr ? "; it is left out" : "; the object there is kept"),
                         *item, "Serializer::unserializeGameObject");
                continue;
            }
            void* object = nullptr;
            if (*slot != nullptr)
            {
                const TypeData* current = pointer.GetPointeeType(*slot);
                // Entries are matched by position. An object of the same class at index i is
                // filled again; one of another class is freed and replaced by ReplaceOwned.
                if (current != nullptr && current->hashCode == cls->hashCode)
                    object = FromBase(*slot, *cls, declared);
            }
            if (object == nullptr)
            {
                if (cls->create == nullptr)
                {
                    ReplaceOwned(slot, nullptr, pointer);
                    LogError("Entry " + UnsignedText(i) + " of \"" + variable.name + "\" of class \"" + *typeName +
                                 "\" cannot be made; it is left out",
                             *item, "Serializer::unserializeGameObject");
                    continue;
                }
                object = cls->create();
                ReplaceOwned(slot, ToBase(object, *cls, declared), pointer);
            }
            // Object needs the start of the full component, while GameObjectElement expects the
            // GameObject part, and that is what the slot holds.
            if (components)
                ok = Object(object, *item, *cls) && ok;
            else
                ok = GameObjectElement(static_cast<GameObject*>(*slot), *item) && ok;
        }
        DropNullEntries(address, type, pointer);
        return ok;
    }

    // Closes the gaps that left-out entries made, keeping the order of the others.
    static void DropNullEntries(void* address, const ArrayData& type, const PtrData& pointer)
    {
        const std::size_t count = type.count(address);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i)
        {
            void** slot = static_cast<void**>(type.at(address, i, pointer));
            if (slot == nullptr || *slot == nullptr)
                continue;
            // For the entries A, null, B, the third moves to index 1, its old slot is set to null,
            // and the list is cut to 2. Clearing the old slot means that no object is held twice
            // at any time.
            if (kept != i)
            {
                void** target = static_cast<void**>(type.at(address, kept, pointer));
                *target = *slot;
                *slot = nullptr;
            }
            ++kept;
        }
        if (kept != count)
            type.resize(address, kept);
    }

    void RendererSettings(const DataObject& renderer)
    {
        LevelRendererSettings& settings = LevelRendererSettings::Get();
        if (const DataObject* models = FirstChildNamed(renderer, "m_ModelMap"))
        {
            // The attribute values are the model paths. A refused path costs only its own model,
            // and the others are still loaded.
            for (const auto& entry : models->attributes)
            {
                if (!IsSafeDataPath(entry.second))
                {
                    LogError("Model path \"" + entry.second + "\" leaves the data folder and is refused", renderer,
                             "Serializer::unserializeLevel");
                    continue;
                }
                settings.LoadModel(entry.second, *models);
            }
        }
        if (const std::string* gamma = FindAttribute(renderer, "m_gamma"))
        {
            const TypeData* floatType = registry ? registry->LookupType<float>() : nullptr;
            // The value starts as the present gamma, so a text that Convert refuses sets the same
            // gamma again.
            float value = settings.GetGamma();
            if (floatType != nullptr)
            {
                Convert(&value, *floatType, *gamma, renderer, "m_gamma");
                settings.SetGamma(value);
            }
        }
    }

    LoadedObjectMap* loaded;
    PointerSlotList* slots;
    // Nested arrays do not renew this allowance; it starts afresh only with a new Reader.
    std::size_t arrayElementsLeft = Serializer::maxReadArrayElements;
};
} // namespace

// [SECTION] Public readers

bool Serializer::unserializeClass(void* object, const DataObject& element, const ClassData& cls,
                                  LoadedObjectMap* loaded, PointerSlotList* slots)
{
    // The null test comes first, so no Reader is built without a target. The Reader ends with the
    // call, and with it the cached class plans and the array allowance.
    return object != nullptr && Reader(loaded, slots, cls.registry).Object(object, element, cls);
}

bool Serializer::unserializeGameObject(GameObject* object, const DataObject& element, LoadedObjectMap* loaded,
                                       PointerSlotList* slots)
{
    return object != nullptr && Reader(loaded, slots, nullptr).GameObjectElement(object, element);
}

bool Serializer::unserializeLevel(Level* level, const DataObject& element, LoadedObjectMap* loaded, PointerSlotList* slots)
{
    return level != nullptr && Reader(loaded, slots, nullptr).LevelElement(level, element);
}

bool Serializer::unserializeArray(void* array, const DataObject& element, const ArrayData& type, bool ownsPointee,
                                  LoadedObjectMap* loaded, PointerSlotList* slots)
{
    return array != nullptr && Reader(loaded, slots, type.owner).Array(array, element, type, ownsPointee);
}

// Reads an owned object into the pointer that lies offset bytes into object. The result is true
// whatever happens, so a refusal shows only in the log.
bool Serializer::unserializePointee(const DataObject& element, const std::string& name, void* object,
                                    std::uint64_t offset, const TypeData& pointeeType, LoadedObjectMap* loaded,
                                    PointerSlotList* slots)
{
    if (object == nullptr || pointeeType.kind != Class)
        return true;
    Reader reader(loaded, slots, pointeeType.owner);
    reader.Pointee(element, name, reinterpret_cast<void**>(static_cast<char*>(object) + offset),
                   static_cast<const ClassData*>(&pointeeType), nullptr);
    return true;
}

bool Serializer::unserializeValue(void* address, const std::string& name, const DataObject& element,
                                  const TypeData& type, LoadedObjectMap* loaded, PointerSlotList* slots)
{
    return address != nullptr && Reader(loaded, slots, type.owner).Value(address, name, element, type);
}

// Enters an address under its id; -1 stands for no id. If an id comes twice, the later address
// wins.
void Serializer::registerLoadedObject(void* address, int id, LoadedObjectMap* loaded, const TypeData* type)
{
    if (id == -1 || address == nullptr || loaded == nullptr)
        return;
    (*loaded)[id] = address;
    // The type has to change along with the address. Without the erase, an untyped second entry
    // would be checked against the type of the first.
    if (type != nullptr)
        loaded->types[id] = type;
    else
        loaded->types.erase(id);
}

// Fills the map from old address to id. Without a table, or with one whose count cannot be read,
// the map gets no entries and the queued pointers later end as null.
void Serializer::readPointerTable(const DataObject& element, OldAddressMap& oldAddresses)
{
    const DataObject* table = FirstChildNamed(element, "PointerTable");
    if (table == nullptr)
        return;
    const auto count = ReadCount(*table, "count");
    if (!count)
    {
        LogError("The pointer table has no readable count; no pointer is restored", *table,
                 "Serializer::readPointerTable");
        return;
    }
    // Bounded by what the table holds, so a damaged count cannot make the loop run for ages.
    const std::size_t entries = std::min<std::size_t>(*count, table->attributes.size());
    // Absent and null entries are not entered: a null pointer must stay null.
    auto enter = [&](std::size_t i, const std::optional<std::int64_t>& old) {
        // Entries arrive in ascending order of their ids, so if two share an old address, the
        // higher id stays.
        if (old && *old != 0)
            oldAddresses[*old] = static_cast<int>(i);
    };
    // Hashed keys no longer show which id they belong to, so each id's text has to be looked up
    // instead.
    if (table->attributeHashing)
    {
        for (std::size_t i = 0; i < entries; ++i)
            enter(i, ReadOldAddress(*table, UnsignedText(i)));
        return;
    }
    // Keys in the clear are walked once instead of looked up one by one; those written for an
    // id (its decimal text, below entries) are the entries, in the order of their ids.
    std::vector<const std::pair<const std::string, std::string>*> byId(entries, nullptr);
    for (const auto& attribute : table->attributes)
    {
        const std::string& key = attribute.first;
        // Only keys in the exact form of a written id count: "0" and "12" pass, while "07",
        // "count" and "-1" are skipped. The loop thus finds the same keys as a lookup by id would.
        if (key.empty() || key.size() > 10 || (key[0] == '0' && key.size() > 1) ||
            !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        const std::size_t i = std::stoul(key);
        if (i < entries)
            byId[i] = &attribute;
    }
    for (std::size_t i = 0; i < entries; ++i)
        if (byId[i] != nullptr)
            enter(i, ConvertOldAddress(*table, byId[i]->first, byId[i]->second));
}

namespace
{
// A pointer read from a file may name anything the file holds; it is only fixed up to an object
// of the type it points to (or a class derived from it), else it stays null.
bool PointsToItsType(const LoadedObjectMap& loaded, int id, const TypeData* pointee)
{
    const auto found = loaded.types.find(id);
    // An object registered without a type, or a slot without a known pointee type, is accepted, as
    // there is nothing to compare.
    if (pointee == nullptr || found == loaded.types.end() || found->second == pointee ||
        found->second->hashCode == pointee->hashCode)
        return true;
    const ClassData* want = AsClass(pointee);
    const ClassData* have = AsClass(found->second);
    // Only this direction fits: a pointer to a base class may name a derived object, but a pointer
    // to a derived class may not name a base object.
    if (want != nullptr && have != nullptr && have->IsDerivedFrom(*want))
        return true;
    LogError("A pointer in the file names an object of type \"" + found->second->name + "\" in place of \"" +
                 pointee->name + "\"; it is left null",
             "Serializer");
    return false;
}
} // namespace

// Replaces each parked old address by the address of the object read for it, then runs the
// after-read steps. The arguments are taken by value because they are used up by one read. False
// means that at least one pointer named an object of the wrong type.
bool Serializer::fixPointers(OldAddressMap oldAddresses, LoadedObjectMap loaded, PointerSlotList slots)
{
    bool fitted = true;
    for (const QueuedPointerSlot& queued : slots)
    {
        void** slot = queued.slot;
        // onUnserialize may have set the pointer itself (a renderer's model); that value stays.
        if (*slot != queued.key)
            continue;
        // For example, a slot holding 4096 leads to id 7 if the table lists 4096 as entry 7, and
        // from there to the address registered under 7. If either step finds nothing, the slot
        // becomes null without counting as a misfit.
        const auto key = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(*slot));
        void* target = nullptr;
        if (key != 0)
        {
            const auto id = oldAddresses.find(key);
            if (id != oldAddresses.end())
            {
                const auto address = loaded.find(id->second);
                if (address != loaded.end())
                {
                    if (PointsToItsType(loaded, id->second, queued.pointee))
                        target = address->second;
                    else
                        fitted = false;
                }
            }
        }
        *slot = target;
    }
    // Only now may a class drop entries: the slots above point into its containers.
    for (const auto& [object, step] : slots.afterRead)
        step(object);
    return fitted;
}

// Runs just the hook for an object, without reading members or doing the after-read step, so the
// Reader needs neither map nor slot list.
void Serializer::callOnUnserialize(void* object, const ClassData& cls, const DataObject& element)
{
    Reader reader(nullptr, nullptr, cls.registry);
    reader.Unserialize(reader.plans.Of(cls), object, cls, element);
}
