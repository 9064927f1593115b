#include "systems/core/memory/heapcounter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

// Constant-initialised, so it counts allocations made before any dynamic initialisation.
constinit std::atomic<std::int64_t> totalHeapBytes{0};

// Every block carries a header that remembers its requested size, so the unsized and array
// deletes subtract exactly what the allocation added. All forms are replaced: a form left to
// the runtime (or to the sanitizer's own operators) would pass or receive a block without the
// header.
namespace
{
constexpr std::size_t plainHeader = alignof(std::max_align_t);
static_assert(plainHeader >= sizeof(std::size_t));

std::size_t HeaderFor(std::align_val_t alignment)
{
    const std::size_t align = static_cast<std::size_t>(alignment);
    return align > plainHeader ? align : plainHeader;
}

std::size_t& StoredSize(void* user)
{
    return *reinterpret_cast<std::size_t*>(static_cast<char*>(user) - sizeof(std::size_t));
}

void* TryAllocate(std::size_t size, std::size_t header)
{
    if (size > SIZE_MAX - header)
        return nullptr;
    void* block = nullptr;
    if (header == plainHeader)
        block = std::malloc(header + size);
    else if (posix_memalign(&block, header, header + size) != 0)
        block = nullptr;
    return block;
}

void* Allocate(std::size_t size, std::size_t header)
{
    void* block = TryAllocate(size, header);
    while (!block)
    {
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
        block = TryAllocate(size, header);
    }
    void* user = static_cast<char*>(block) + header;
    StoredSize(user) = size;
    totalHeapBytes.fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed);
    return user;
}

void Release(void* user, std::size_t header) noexcept
{
    if (!user)
        return;
    totalHeapBytes.fetch_sub(static_cast<std::int64_t>(StoredSize(user)), std::memory_order_relaxed);
    std::free(static_cast<char*>(user) - header);
}

void* AllocateNoThrow(std::size_t size, std::size_t header) noexcept
{
    try
    {
        return Allocate(size, header);
    }
    catch (...)
    {
        return nullptr;
    }
}
} // namespace

// [SECTION] Allocation
void* operator new(std::size_t size) { return Allocate(size, plainHeader); }
void* operator new[](std::size_t size) { return Allocate(size, plainHeader); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size, plainHeader); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size, plainHeader); }
void* operator new(std::size_t size, std::align_val_t align) { return Allocate(size, HeaderFor(align)); }
void* operator new[](std::size_t size, std::align_val_t align) { return Allocate(size, HeaderFor(align)); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return AllocateNoThrow(size, HeaderFor(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return AllocateNoThrow(size, HeaderFor(align));
}

// [SECTION] Release
void operator delete(void* p) noexcept { Release(p, plainHeader); }
void operator delete[](void* p) noexcept { Release(p, plainHeader); }
void operator delete(void* p, std::size_t) noexcept { Release(p, plainHeader); }
void operator delete[](void* p, std::size_t) noexcept { Release(p, plainHeader); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p, plainHeader); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p, plainHeader); }
void operator delete(void* p, std::align_val_t align) noexcept { Release(p, HeaderFor(align)); }
void operator delete[](void* p, std::align_val_t align) noexcept { Release(p, HeaderFor(align)); }
void operator delete(void* p, std::size_t, std::align_val_t align) noexcept { Release(p, HeaderFor(align)); }
void operator delete[](void* p, std::size_t, std::align_val_t align) noexcept { Release(p, HeaderFor(align)); }
void operator delete(void* p, std::align_val_t align, const std::nothrow_t&) noexcept
{
    Release(p, HeaderFor(align));
}
void operator delete[](void* p, std::align_val_t align, const std::nothrow_t&) noexcept
{
    Release(p, HeaderFor(align));
}
