#pragma once

#include <atomic>
#include <cstdint>

// Bytes requested through the global allocation operators and not yet released. Standard
// containers and strings reach those operators through std::allocator, so they are counted.
// Atomic because the editor's auto-save thread allocates too.
extern std::atomic<std::int64_t> totalHeapBytes;
