/*
 * Gives the scene writers and readers their common ground: cached member lists per class, pointer
 * casts along registered base classes, attribute access, and conversion between numbers and text.
 * Class plans are built on first request from the registry's data and kept by type address, so a
 * ClassData must stay in place while a ClassPlans refers to it. The cast helpers share one search,
 * FindCasts, and differ in the cast direction they collect and the order they apply it. The number
 * readers report damaged text through LogError, which adds the file and line of the element.
 */
#include "systems/core/serialization/serializersupport.h"

#include "systems/core/debug/debug.h"
#include "systems/core/reflection/arraydata.h"
#include "systems/core/reflection/numbertext.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/primoraclass.h"

#include <charconv>
#include <exception>

namespace SerializerSupport
{
// [SECTION] Class plans

PrimoraClass* ClassPlan::Primora(void* object) const
{
    if (!isPrimora || object == nullptr)
        return nullptr;
    // Each cast takes the result of the one before, because a base part can lie at another address
    // than the object that contains it.
    for (PointerCast cast : toPrimora)
        object = cast(object);
    return static_cast<PrimoraClass*>(object);
}

// Builds the plan on the first request and returns the cached one afterwards. Writers hold this
// reference while nested objects add further plans, so the container must not move its entries
// when it grows.
const ClassPlan& ClassPlans::Of(const ClassData& cls)
{
    auto [entry, isNew] = plans.try_emplace(&cls);
    ClassPlan& plan = entry->second;
    if (!isNew)
        return plan;
    for (const ClassMemberVarData* variable : cls.GetAllVariables())
    {
        // Leaving out members without a type lets users of the plan dereference variable->type
        // unchecked. The id key is built once here: a member "speed" gets "speed_id".
        if (variable->serialize && variable->type != nullptr)
            plan.members.push_back({variable, variable->name + "_id"});
    }
    plan.hashText = UnsignedText(cls.hashCode);
    const TypeData* primora = cls.registry ? cls.registry->LookupType<PrimoraClass>() : nullptr;
    if (primora != nullptr && primora->kind == Class)
    {
        // For PrimoraClass itself the list of casts is present but empty, so isPrimora still
        // becomes true and the pointer is used as it is.
        if (auto casts = CastsToBase(cls, static_cast<const ClassData&>(*primora)))
        {
            plan.isPrimora = true;
            plan.toPrimora = std::move(*casts);
        }
    }
    // Only PrimoraClass carries the virtual hooks, so other classes never get them called.
    if (plan.isPrimora)
    {
        for (const ClassMemberFunctionData* function : cls.GetAllFunctions())
        {
            plan.hasPreserialize = plan.hasPreserialize || function->name == "onPreserialize";
            plan.hasSerialize = plan.hasSerialize || function->name == "onSerialize";
            plan.hasUnserialize = plan.hasUnserialize || function->name == "onUnserialize";
        }
    }
    return plan;
}

const std::string& ClassPlans::HashText(const TypeData& type)
{
    auto [entry, isNew] = hashTexts.try_emplace(&type);
    if (isNew)
        entry->second = UnsignedText(type.hashCode);
    return entry->second;
}

namespace
{
// Finds the class a base entry names, in the registry of the derived class. The result is null
// without a registry, for an unregistered name and for a type that is no class.
const ClassData* BaseClassOf(const ClassData& cls, const BaseClassInfo& entry)
{
    const TypeData* found = cls.registry ? cls.registry->FindType(entry.typeName) : nullptr;
    return found != nullptr && found->kind == Class ? static_cast<const ClassData*>(found) : nullptr;
}

// Depth-first over the registered bases, bounded so that a damaged registry cannot recurse forever;
// collects the casts of one direction (derived to base, or base to derived) along the way.
bool FindCasts(const ClassData& cls, const ClassData& base, PointerCast BaseClassInfo::*direction,
               std::vector<PointerCast>& casts, int depth)
{
    // Equal hash codes count as a match too, so two descriptions of one class at different
    // addresses are still recognised.
    if (&cls == &base || cls.hashCode == base.hashCode)
        return true;
    if (depth > 64)
        return false;
    for (const BaseClassInfo& entry : cls.bases)
    {
        const ClassData* next = BaseClassOf(cls, entry);
        const PointerCast cast = entry.*direction;
        if (next == nullptr || cast == nullptr)
            continue;
        // The cast is pushed before the descent and popped if that branch fails, so on success
        // casts holds just the path found.
        casts.push_back(cast);
        if (FindCasts(*next, base, direction, casts, depth + 1))
            return true;
        casts.pop_back();
    }
    return false;
}
} // namespace

// An empty list means that cls already is base; nullopt means that no chain of usable casts leads
// there.
std::optional<std::vector<PointerCast>> CastsToBase(const ClassData& cls, const ClassData& base)
{
    std::vector<PointerCast> casts;
    if (!FindCasts(cls, base, &BaseClassInfo::fromOwner, casts, 0))
        return std::nullopt;
    return casts;
}

// Goes from a base part to the start of the whole cls object. If C derives from B and B from A,
// the search collects {B to C, A to B}; the reverse loop runs A to B first, then B to C.
void* FromBase(void* basePart, const ClassData& cls, const ClassData& base)
{
    std::vector<PointerCast> casts;
    if (basePart == nullptr || !FindCasts(cls, base, &BaseClassInfo::toOwner, casts, 0))
        return nullptr;
    // The casts lead from cls down to base; going back up applies them in the opposite order.
    for (auto cast = casts.rbegin(); cast != casts.rend(); ++cast)
        basePart = (*cast)(basePart);
    return basePart;
}

void* ToBase(void* object, const ClassData& cls, const ClassData& base)
{
    std::vector<PointerCast> casts;
    if (object == nullptr || !FindCasts(cls, base, &BaseClassInfo::fromOwner, casts, 0))
        return nullptr;
    for (PointerCast cast : casts)
        object = cast(object);
    return object;
}

bool IsClassOrDerived(const ClassData& cls, const ClassData& base)
{
    return cls.hashCode == base.hashCode || cls.IsDerivedFrom(base);
}

// Gives null while no engine instance exists. SceneClasses accepts that and leaves its classes
// unset, which the scene writers test before they use them.
RTTISystem* EngineRegistry()
{
    return VesperEngine::engineInstance != nullptr ? &VesperEngine::RTTISys() : nullptr;
}

const ClassData* AsClass(const TypeData* type)
{
    return type != nullptr && type->kind == Class ? static_cast<const ClassData*>(type) : nullptr;
}

// Accepts a TypeKind::Array of pointers to classes, not a FixedArray. ObjectList casts the element
// and pointee types unchecked, so this test has to come first.
bool IsPointerList(const TypeData& type)
{
    if (type.kind != TypeKind::Array)
        return false;
    const TypeData* item = static_cast<const ArrayData&>(type).elementType;
    return item != nullptr && item->kind == Pointer && AsClass(static_cast<const PtrData*>(item)->pointeeType) != nullptr;
}

SceneClasses::SceneClasses(RTTISystem* registry)
{
    if (registry == nullptr)
        return;
    gameObject = AsClass(registry->LookupType<GameObject>());
    const TypeData* pointer = registry->LookupType<GameObject*>();
    gameObjectPointer = pointer && pointer->kind == Pointer ? static_cast<const PtrData*>(pointer) : nullptr;
    levelClass = AsClass(registry->LookupType<Level>());
}

// The comparison by name also recognises GameObject through another description than the one
// looked up, or when the lookup found none.
bool SceneClasses::IsGameObjectClass(const TypeData& type) const
{
    return type.kind == Class && (&type == gameObject || type.name == "class GameObject");
}

// [SECTION] Attributes

void SetAttribute(DataObject& element, std::string key, std::string value)
{
    // With hashing on, FindAttribute searches by the hashed key, so storing is left to set.
    // Otherwise the end() hint makes keys that arrive in sorted order cheap to append; other keys
    // still reach their place, and an existing key gets the new value.
    if (element.attributeHashing)
        element.set(key, value);
    else
        element.attributes.insert_or_assign(element.attributes.end(), std::move(key), std::move(value));
}

// The result points into the element's own map and must not be used after the element is gone.
const std::string* FindAttribute(const DataObject& element, const std::string& key)
{
    const auto found = element.attributes.find(element.attributeHashing ? DataObject::hashKey(key) : key);
    return found != element.attributes.end() ? &found->second : nullptr;
}

const DataObject* FirstChildNamed(const DataObject& element, const std::string& name)
{
    for (const DataObject* child : element.children)
        if (child->name == name)
            return child;
    return nullptr;
}

std::string SourceOf(const DataObject& element)
{
    const DataObject* root = &element;
    while (root->parent != nullptr)
        root = root->parent;
    if (root->filename.empty())
        return "a tree in memory";
    std::string source = "\"" + root->filename + "\"";
    if (element.line != 0)
        source += ", line " + UnsignedText(element.line);
    return source;
}

std::string DescribeReadFailure(const DataObject::ReadFailure& failure)
{
    if (failure.message.empty())
        return std::string();
    std::string text = ": " + failure.message;
    if (failure.line != 0)
        text += " at line " + UnsignedText(failure.line);
    if (!failure.element.empty())
        text += (failure.line != 0 ? ", in element \"" : " in element \"") + failure.element + "\"";
    return text;
}

std::string DecimalText(long long value)
{
    // The longest 64-bit number takes 20 characters including a sign, so to_chars cannot run out
    // of room.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    return std::string(text, end);
}

std::string UnsignedText(unsigned long long value)
{
    char text[24];
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    return std::string(text, end);
}

// Lower-case hexadecimal with prefix and no padding: 26 becomes "0x1a". The buffer fits the prefix
// and the 16 digits of the largest key.
std::string PointerKeyText(std::uint64_t key)
{
    char text[2 + 16];
    text[0] = '0';
    text[1] = 'x';
    const auto end = std::to_chars(text + 2, text + sizeof(text), key, 16).ptr;
    return std::string(text, end);
}

// Upper-case hexadecimal padded to 16 digits, without prefix: 26 becomes "000000000000001A". The
// loop fills in digits from the right, four bits at a time.
std::string TableKeyText(std::uint64_t key)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, key >>= 4)
        text[static_cast<std::size_t>(i)] = digits[key & 0xF];
    return text;
}

// [SECTION] Numbers read from files

namespace
{
// Turns an exception from convert into a log entry and nullopt, so one damaged number does not
// unwind the whole read.
template<typename Convert>
auto ConvertNumber(const DataObject& element, const std::string& key, const std::string& text, const char* function,
                   Convert convert) -> std::optional<decltype(convert(std::string()))>
{
    try
    {
        return convert(text);
    }
    catch (const std::exception& error)
    {
        LogError("Damaged number in attribute \"" + key + "\" of element \"" + element.name + "\": \"" + text +
                     "\" (" + error.what() + ")",
                 element, function);
        return std::nullopt;
    }
}

// An absent attribute gives nullopt silently, a damaged one gives nullopt after an error is
// logged; the result alone does not tell them apart.
template<typename Convert>
auto ReadNumber(const DataObject& element, const std::string& key, const char* function, Convert convert)
    -> std::optional<decltype(convert(std::string()))>
{
    const std::string* text = FindAttribute(element, key);
    if (text == nullptr)
        return std::nullopt;
    return ConvertNumber(element, key, *text, function, convert);
}

std::int64_t OldAddressOf(const std::string& text)
{
    return static_cast<std::int64_t>(NumberText::Stoll(text, 16));
}
} // namespace

std::optional<int> ReadId(const DataObject& element, const std::string& key)
{
    return ReadNumber(element, key, "Serializer", [](const std::string& text) { return NumberText::Stoi(text); });
}

std::optional<std::uint32_t> ReadCount(const DataObject& element, const std::string& key)
{
    return ReadNumber(element, key, "Serializer", [](const std::string& text) { return NumberText::Stoul(text); });
}

std::optional<std::int64_t> ReadOldAddress(const DataObject& element, const std::string& key)
{
    return ReadNumber(element, key, "Serializer", OldAddressOf);
}

// For text the caller already holds; element and key serve just to say in the error message where
// it came from.
std::optional<std::int64_t> ConvertOldAddress(const DataObject& element, const std::string& key,
                                              const std::string& text)
{
    return ConvertNumber(element, key, text, "Serializer", OldAddressOf);
}

void LogError(const std::string& message, const DataObject& element, const char* function)
{
    LogError(message + " in " + SourceOf(element), function);
}

void LogError(const std::string& message, const char* function)
{
    Debug::Log(Debug::Error, message.c_str(), function, __FILE__, __LINE__);
}
} // namespace SerializerSupport
