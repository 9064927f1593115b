/*
 * Replaces the global new and delete operators so that totalHeapBytes follows the bytes held
 * through them. Each new form goes through Allocate, which obtains a block, retries through the
 * new-handler and then counts it; each delete form goes through Release, which uncounts the block
 * and frees it. TryAllocate and Free hide which allocator was built in and must stay a matching
 * pair. An alignment of 0 means the default alignment throughout.
 */
#include "systems/core/memory/heapcounter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <malloc.h>

// Constant-initialised, so it counts allocations made before any dynamic initialisation.
constinit std::atomic<std::int64_t> totalHeapBytes{0};

// Blocks carry no header of their own: the counter adds and subtracts the allocator's usable size
// of each block, which every delete form can ask for, so all forms count alike. All forms are
// replaced, so none bypasses the counter.
//
// Under AddressSanitizer the blocks come from the sanitizer's own operators (the next definition
// after this program's), so it sees every block's real bounds and which form made it; elsewhere
// from mimalloc when the build has it, else from the C library.
#if defined(__SANITIZE_ADDRESS__)
#define VESPER_HEAP_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a preprocessor without __has_feature could not parse its call in the
// same condition.
#define VESPER_HEAP_SANITIZER 1
#endif
#endif

#if defined(VESPER_HEAP_SANITIZER)
#include <cstring>

#include <dlfcn.h>
#elif defined(VESPER_HAVE_MIMALLOC)
#include <mimalloc.h>
#endif

namespace
{
// Tells scalar from array requests, which the sanitizer checks for mismatches between new and
// delete. The other allocators ignore it.
enum class Form
{
    Single,
    Array,
};

#if defined(VESPER_HEAP_SANITIZER)

// The sanitizer's operators, found once; a runtime that has none leaves the C library's blocks.
struct SanitizerOperators
{
    // The nothrow variants are used so that failure comes back as null and Allocate can run the
    // new-handler loop itself.
    void* (*single)(std::size_t, const std::nothrow_t&) noexcept = nullptr;
    void* (*array)(std::size_t, const std::nothrow_t&) noexcept = nullptr;
    void* (*singleAligned)(std::size_t, std::align_val_t, const std::nothrow_t&) noexcept = nullptr;
    void* (*arrayAligned)(std::size_t, std::align_val_t, const std::nothrow_t&) noexcept = nullptr;
    void (*release)(void*) noexcept = nullptr;
    void (*releaseArray)(void*) noexcept = nullptr;
    void (*releaseAligned)(void*, std::align_val_t) noexcept = nullptr;
    void (*releaseArrayAligned)(void*, std::align_val_t) noexcept = nullptr;

    // The set is used whole or not at all, so one non-null pointer is enough to prove the others
    // are present.
    bool complete() const
    {
        return single && array && singleAligned && arrayAligned && release && releaseArray && releaseAligned &&
               releaseArrayAligned;
    }
};

// Only the sanitizer runtime's own operators are taken: the C++ library's would call back into
// this program's operators and recurse.
template<typename F>
void Find(F& function, const char* name)
{
    // RTLD_NEXT starts the search after this object, which keeps it from finding the operators
    // defined below.
    void* found = ::dlsym(RTLD_NEXT, name);
    Dl_info info;
    // dladdr names the library that holds the symbol; a symbol from a library without "asan" in
    // its file name is discarded.
    if (found == nullptr || ::dladdr(found, &info) == 0 || info.dli_fname == nullptr ||
        std::strstr(info.dli_fname, "asan") == nullptr)
        found = nullptr;
    // F comes from the field being filled, and dlsym cannot check it, so each symbol name must
    // belong to the field's exact signature.
    function = reinterpret_cast<F>(found);
}

// The function-local static is filled on the first allocation or release, which may come before
// other globals are constructed, and its initialisation is thread-safe.
const SanitizerOperators& Operators()
{
    static const SanitizerOperators operators = [] {
        SanitizerOperators found;
        Find(found.single, "_ZnwmRKSt9nothrow_t");
        Find(found.array, "_ZnamRKSt9nothrow_t");
        Find(found.singleAligned, "_ZnwmSt11align_val_tRKSt9nothrow_t");
        Find(found.arrayAligned, "_ZnamSt11align_val_tRKSt9nothrow_t");
        Find(found.release, "_ZdlPv");
        Find(found.releaseArray, "_ZdaPv");
        Find(found.releaseAligned, "_ZdlPvSt11align_val_t");
        Find(found.releaseArrayAligned, "_ZdaPvSt11align_val_t");
        // A partial set is thrown away; otherwise a block could come from one allocator and be
        // released by another.
        return found.complete() ? found : SanitizerOperators{};
    }();
    return operators;
}

// Returns null on failure and leaves retrying and throwing to Allocate.
void* TryAllocate(std::size_t size, std::size_t alignment, Form form)
{
    const SanitizerOperators& next = Operators();
    if (next.single != nullptr)
    {
        if (alignment == 0)
            return form == Form::Array ? next.array(size, std::nothrow) : next.single(size, std::nothrow);
        const auto align = static_cast<std::align_val_t>(alignment);
        return form == Form::Array ? next.arrayAligned(size, align, std::nothrow)
                                   : next.singleAligned(size, align, std::nothrow);
    }
    // malloc(0) may return null, which Allocate would take for exhausted memory, so empty requests
    // ask for one byte.
    if (alignment == 0)
        return std::malloc(size == 0 ? 1 : size);
    void* block = nullptr;
    // posix_memalign reports failure through its return value and wants a power of two that is a
    // multiple of the pointer size.
    return posix_memalign(&block, alignment, size == 0 ? 1 : size) == 0 ? block : nullptr;
}

void Free(void* block, std::size_t alignment, Form form) noexcept
{
    const SanitizerOperators& next = Operators();
    // Makes the same choice as TryAllocate, so each block returns to the allocator that supplied
    // it.
    if (next.release == nullptr)
    {
        std::free(block);
        return;
    }
    // Both the form and the alignment must repeat those of the allocation, because the sanitizer
    // reports a mismatch as an error.
    if (alignment == 0)
        (form == Form::Array ? next.releaseArray : next.release)(block);
    else
        (form == Form::Array ? next.releaseArrayAligned : next.releaseAligned)(block,
                                                                             static_cast<std::align_val_t>(alignment));
}

#elif defined(VESPER_HAVE_MIMALLOC)

void* TryAllocate(std::size_t size, std::size_t alignment, Form)
{
    return alignment == 0 ? mi_malloc(size) : mi_malloc_aligned(size, alignment);
}

// mi_free accepts plain and aligned blocks alike, so the alignment is not needed.
void Free(void* block, std::size_t, Form) noexcept
{
    mi_free(block);
}

#else

void* TryAllocate(std::size_t size, std::size_t alignment, Form)
{
    if (alignment == 0)
        return std::malloc(size == 0 ? 1 : size);
    void* block = nullptr;
    return posix_memalign(&block, alignment, size == 0 ? 1 : size) == 0 ? block : nullptr;
}

// Blocks from malloc and from posix_memalign are both released with free.
void Free(void* block, std::size_t, Form) noexcept
{
    std::free(block);
}

#endif

#if defined(VESPER_HAVE_MIMALLOC) && !defined(VESPER_HEAP_SANITIZER)
std::size_t UsableSize(void* block)
{
    return mi_usable_size(block);
}
#else
// Serves the sanitizer build as well as the C library build.
std::size_t UsableSize(void* block)
{
    return malloc_usable_size(block);
}
#endif

// Alignments up to the default need no aligned allocation.
std::size_t AlignmentOf(std::align_val_t alignment)
{
    const auto align = static_cast<std::size_t>(alignment);
    // Where max_align_t is 16, a request for 16 becomes 0 and one for 64 stays 64. New and delete
    // both convert through here, so they agree on the path.
    return align > alignof(std::max_align_t) ? align : 0;
}

void* Allocate(std::size_t size, std::size_t alignment, Form form)
{
    void* block = TryAllocate(size, alignment, form);
    // A new-handler is expected to free some memory, install another handler or throw; one that
    // returns without helping is simply called again. With no handler installed the loop ends in
    // bad_alloc.
    while (!block)
    {
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
        block = TryAllocate(size, alignment, form);
    }
    // Usable size can exceed the request, so the total may be larger than the sum of requested
    // sizes. Relaxed order is enough because the counter guards no other data.
    totalHeapBytes.fetch_add(static_cast<std::int64_t>(UsableSize(block)), std::memory_order_relaxed);
    return block;
}

// Deleting null is legal and must leave the counter alone.
void Release(void* block, std::size_t alignment, Form form) noexcept
{
    if (!block)
        return;
    // The size has to be read before Free, since the block may not be touched afterwards.
    totalHeapBytes.fetch_sub(static_cast<std::int64_t>(UsableSize(block)), std::memory_order_relaxed);
    Free(block, alignment, form);
}

// Goes through Allocate so the new-handler still runs; bad_alloc and whatever the handler throws
// both become null.
void* AllocateNoThrow(std::size_t size, std::size_t alignment, Form form) noexcept
{
    try
    {
        return Allocate(size, alignment, form);
    }
    catch (...)
    {
        return nullptr;
    }
}
} // namespace

// [SECTION] Allocation
void* operator new(std::size_t size) { return Allocate(size, 0, Form::Single); }
void* operator new[](std::size_t size) { return Allocate(size, 0, Form::Array); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size, 0, Form::Single); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateNoThrow(size, 0, Form::Array);
}
// The handed-in alignment is reduced by AlignmentOf, so ordinary alignments share the plain path.
void* operator new(std::size_t size, std::align_val_t align) { return Allocate(size, AlignmentOf(align), Form::Single); }
void* operator new[](std::size_t size, std::align_val_t align) { return Allocate(size, AlignmentOf(align), Form::Array); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return AllocateNoThrow(size, AlignmentOf(align), Form::Single);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept
{
    return AllocateNoThrow(size, AlignmentOf(align), Form::Array);
}

// [SECTION] Release
void operator delete(void* p) noexcept { Release(p, 0, Form::Single); }
void operator delete[](void* p) noexcept { Release(p, 0, Form::Array); }
// The size argument is ignored: Release asks the allocator, so sized and unsized deletes subtract
// the same amount.
void operator delete(void* p, std::size_t) noexcept { Release(p, 0, Form::Single); }
void operator delete[](void* p, std::size_t) noexcept { Release(p, 0, Form::Array); }
// The language calls the nothrow deletes when a constructor throws after a nothrow new, so they
// must undo the same count.
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p, 0, Form::Single); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p, 0, Form::Array); }
// The alignment must equal the one given to new, as it selects the release function in Free.
void operator delete(void* p, std::align_val_t align) noexcept { Release(p, AlignmentOf(align), Form::Single); }
void operator delete[](void* p, std::align_val_t align) noexcept { Release(p, AlignmentOf(align), Form::Array); }
void operator delete(void* p, std::size_t, std::align_val_t align) noexcept
{
    Release(p, AlignmentOf(align), Form::Single);
}
void operator delete[](void* p, std::size_t, std::align_val_t align) noexcept
{
    Release(p, AlignmentOf(align), Form::Array);
}
void operator delete(void* p, std::align_val_t align, const std::nothrow_t&) noexcept
{
    Release(p, AlignmentOf(align), Form::Single);
}
void operator delete[](void* p, std::align_val_t align, const std::nothrow_t&) noexcept
{
    Release(p, AlignmentOf(align), Form::Array);
}
