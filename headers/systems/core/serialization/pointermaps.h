#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

// The id and fix-up containers of one Serializer write or read, owned by the caller.

// Writing: every address met gets a small id, 0, 1, 2, ... in order of first use.
using PointerIdMap = std::unordered_map<const void*, int>;
// Reading: id to the address of what was rebuilt under that id.
using LoadedObjectMap = std::unordered_map<int, void*>;
// Reading: the pointer key a file holds (see Serializer::pointerKey) to its id.
using OldAddressMap = std::unordered_map<std::int64_t, int>;
// Reading: pointer slots that hold a pointer key until Serializer::fixPointers rewrites them.
using PointerSlotList = std::vector<void**>;
