#pragma once

#include "systems/core/reflection/typetraits.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

class RTTISystem;
struct TypeData;

enum TypeKind : std::int32_t
{
    Basic = 0,
    Class = 1,
    Array = 2,
    FixedArray = 3,
    Pointer = 4,
    Enum = 6,
    Function = 7,
};

// The value callbacks every descriptor carries; they let callers handle a value without its static type.
using CreateCallback = void* (*)();
using DestroyCallback = void (*)(void* value);
using ToStringCallback = std::string (*)(const void* value, const TypeData& self);
using FromStringCallback = void (*)(void* value, const std::string& text, const TypeData& self);
using DescribeCallback = std::string (*)(const TypeData& self, const void* value);
using CopyCallback = int (*)(void* destination, const void* source, std::size_t length, const TypeData& self);
using ToBytesCallback = std::vector<char> (*)(const void* value);

// The descriptor of one registered type; the registry owns it.
struct TypeData
{
    TypeData() = default;
    TypeData(const TypeData&) = delete;
    TypeData& operator=(const TypeData&) = delete;
    virtual ~TypeData();

    // The value's text through the toString callback.
    std::string ToString(const void* value) const;

    std::string name;
    std::uint64_t size = 0;
    std::uint64_t hashCode = 0;
    TypeKind kind = Basic;
    RTTISystem* owner = nullptr;
    const std::type_info* typeInfo = nullptr;
    TypeTraits traits{};
    CreateCallback create = nullptr;
    DestroyCallback destroy = nullptr;
    ToStringCallback toString = nullptr;
    FromStringCallback fromString = nullptr;
    DescribeCallback describe = nullptr;
    CopyCallback copy = nullptr;
    ToBytesCallback toBytes = nullptr;
};

// The copy callback of basic, enum, class and pointer descriptors: bounded by self.size.
int BoundedCopyCallback(void* destination, const void* source, std::size_t length, const TypeData& self);
