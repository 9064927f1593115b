#pragma once

#include "systems/core/reflection/typedata.h"

#include <string>
#include <typeindex>

using DynamicTypeCallback = std::type_index (*)(const void* object);

// The descriptor of a pointer type: what it points to, and how to learn the class of the pointed-to object.
struct PtrData : TypeData
{
    // The registered descriptor of the run-time type of the object at object (the pointer's value,
    // not null); null when that type is not registered.
    TypeData* GetPointeeType(const void* object) const;

    // The pointed-to type without const and volatile; not owned.
    TypeData* pointeeType = nullptr;
    DynamicTypeCallback dynamicType = nullptr;
};

// "0x" and the address in lower-case hexadecimal without leading zeros ("0x0" for null).
std::string PointerToString(const void* address);
