#pragma once

#include "systems/core/reflection/typedata.h"

#include <cstddef>

// Element access of a container descriptor; every container fills all four.
using AtCallback = void* (*)(void* container, std::size_t index, const TypeData& elementType);
using ResizeCallback = void (*)(void* container, std::size_t count);
using EraseCallback = void (*)(void* container, std::size_t index);
using CountCallback = std::size_t (*)(const void* container);

// The descriptor of a standard container (kind Array) or a built-in array (kind FixedArray).
struct ArrayData : TypeData
{
    // Address of element index; null at or past the end.
    AtCallback at = nullptr;
    ResizeCallback resize = nullptr;
    EraseCallback erase = nullptr;
    // Set for vectors, lists and deques: only their element count may be changed.
    unsigned char isResizable = 0;
    // For a map the pair of key and value, for a string char; not owned.
    TypeData* elementType = nullptr;
    CountCallback count = nullptr;
};

// The element descriptor of a container or array descriptor; null for any other kind.
const TypeData* ElementTypeOf(const TypeData& type);
