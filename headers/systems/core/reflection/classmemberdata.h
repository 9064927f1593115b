#pragma once

#include "systems/core/reflection/typename.h"

#include <cstdint>
#include <string>

struct TypeData;
struct ClassData;

// Access words of members and bases: 0 private, 1 protected, 2 public.
enum MemberAccess : int
{
    AccessPrivate = 0,
    AccessProtected = 1,
    AccessPublic = 2,
};

// "private", "protected", or "public" for any other value.
std::string AccessToString(int access);

// The descriptor of one member variable or member function of a reflected class.
struct ClassMemberData
{
    ClassMemberData() = default;
    ClassMemberData(const ClassMemberData&) = default;
    ClassMemberData& operator=(const ClassMemberData&) = default;
    virtual ~ClassMemberData();

    void SetTag(bool value) { tag = value; }

    std::string name;
    TypeData* type = nullptr;
    // The declaring class; for an inherited copy, the declaring base.
    ClassData* ownerClass = nullptr;
    int access = AccessPrivate;
    bool isConst = false;
    bool serialize = true;
    // The member points to an object it owns, which the Serializer writes inside the owner.
    bool ownsPointee = false;
    bool showInEditor = true;
    bool tag = false;
};

struct ClassMemberVarData : ClassMemberData
{
    // Byte position of the member inside an object of the class whose list holds this descriptor.
    std::uint64_t offset = 0;
};

// The editor's callbacks take the edited member's descriptor, so it has a registered name.
VESPER_STRUCT_NAME(ClassMemberVarData);

struct ClassMemberFunctionData : ClassMemberData
{
    bool isVirtual = false;
};
