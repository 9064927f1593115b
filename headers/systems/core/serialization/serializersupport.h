#pragma once

#include "systems/core/reflection/baseclassinfo.h"
#include "systems/core/serialization/dataobject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class PrimoraClass;
class RTTISystem;
struct ClassData;
struct ClassMemberVarData;
struct PtrData;
struct TypeData;

// What the Serializer's writers and readers share: per-call caches of class layouts and the
// text and number forms of its attributes. Nothing here is part of the file format's contract
// beyond what serializer.h states.
namespace SerializerSupport
{
// [SECTION] Class plans

struct MemberPlan
{
    const ClassMemberVarData* variable = nullptr;
    // The member name followed by "_id".
    std::string idKey;
};

// A class as the Serializer walks it: its serialised members in GetAllVariables order and how to
// reach its PrimoraClass part for the hooks.
struct ClassPlan
{
    std::vector<MemberPlan> members;
    std::string hashText;
    bool hasPreserialize = false;
    bool hasSerialize = false;
    bool hasUnserialize = false;
    // Derived-to-base casts from the class to PrimoraClass; empty with toPrimora false when the
    // class is not a PrimoraClass.
    std::vector<PointerCast> toPrimora;
    bool isPrimora = false;

    PrimoraClass* Primora(void* object) const;
};

// The plans of one write or read: a class's member list and hooks are looked up once per call.
class ClassPlans
{
public:
    const ClassPlan& Of(const ClassData& cls);
    // The decimal hash text of any descriptor.
    const std::string& HashText(const TypeData& type);

private:
    std::unordered_map<const ClassData*, ClassPlan> plans;
    std::unordered_map<const TypeData*, std::string> hashTexts;
};

// The derived-to-base casts that lead from cls to base (empty for the class itself); no value
// when base is not cls or one of its registered bases.
std::optional<std::vector<PointerCast>> CastsToBase(const ClassData& cls, const ClassData& base);
// The address of the cls object whose base part lies at basePart; null when base is not a base of cls.
void* FromBase(void* basePart, const ClassData& cls, const ClassData& base);
// The address of the base part of the cls object at object; null when base is not a base of cls.
void* ToBase(void* object, const ClassData& cls, const ClassData& base);
// cls is base or derives from it.
bool IsClassOrDerived(const ClassData& cls, const ClassData& base);

// [SECTION] The scene classes

// The registry the scene classes are looked up in: the engine object's, else null.
RTTISystem* EngineRegistry();

// The descriptor as a class descriptor; null for any other kind.
const ClassData* AsClass(const TypeData* type);
// A container of pointers to a class (a game object's "components" or "childrens").
bool IsPointerList(const TypeData& type);

// The scene classes that the writers and readers treat specially, looked up once per call.
struct SceneClasses
{
    const ClassData* gameObject = nullptr;
    const PtrData* gameObjectPointer = nullptr;
    const ClassData* levelClass = nullptr;

    explicit SceneClasses(RTTISystem* registry);
    bool IsGameObjectClass(const TypeData& type) const;
};

// [SECTION] Attributes

// Stores without the copies of DataObject::set when the element does not hash its keys.
void SetAttribute(DataObject& element, std::string key, std::string value);
// The attribute's value, or null when it is absent (keys hashed as the element hashes them).
const std::string* FindAttribute(const DataObject& element, const std::string& key);
const DataObject* FirstChildNamed(const DataObject& element, const std::string& name);
// Where the element stands, for messages: the file its tree was read from ("a tree in memory"
// when none), and the element's line when the reader knew it.
std::string SourceOf(const DataObject& element);
// What a failed parse said, for messages: ": " and the reader's message with the line and the
// element it stopped in where known; empty when it said nothing (an empty or unreadable file).
std::string DescribeReadFailure(const DataObject::ReadFailure& failure);

std::string DecimalText(long long value);
std::string UnsignedText(unsigned long long value);
// "0x" and lower-case hexadecimal digits, as pointer texts are written.
std::string PointerKeyText(std::uint64_t key);
// Sixteen upper-case hexadecimal digits without prefix, as the pointer table is written.
std::string TableKeyText(std::uint64_t key);

// [SECTION] Numbers read from files

// A damaged number is logged with the file, the attribute and its text; the caller then keeps
// its value. Each gives no value on a damaged or absent number (absent ones are not logged).
std::optional<int> ReadId(const DataObject& element, const std::string& key);
std::optional<std::uint32_t> ReadCount(const DataObject& element, const std::string& key);
std::optional<std::int64_t> ReadOldAddress(const DataObject& element, const std::string& key);
// The same reading of an attribute's text already found under key.
std::optional<std::int64_t> ConvertOldAddress(const DataObject& element, const std::string& key,
                                              const std::string& text);

// Logs an error of the Serializer with the source of element.
void LogError(const std::string& message, const DataObject& element, const char* function);
void LogError(const std::string& message, const char* function);
} // namespace SerializerSupport
