// The replaced global allocation operators. A program of its own: the failure cases ask the
// sanitizer's allocator for impossible sizes, which it only answers with null when told so.

#include "systems/core/memory/heapcounter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <string>
#include <thread>
#include <vector>

// The sanitizer's runtime looks this function up by its exact C name at start-up, which is why it
// is extern "C" and outside the namespace. Without the sanitizer nothing calls it.
extern "C" const char* __asan_default_options()
{
    return "allocator_may_return_null=1";
}

namespace
{
// Keeps the optimiser from pairing and removing an allocation and its release.
template<class T>
T* Keep(T* p)
{
    // The empty assembly takes the pointer as input and claims to touch memory, so the compiler
    // must assume the block is used.
    asm volatile("" : : "g"(p) : "memory");
    return p;
}

// Other code in the process holds heap blocks as well, so the tests compare two readings and do
// not expect a particular total.
std::int64_t Heap()
{
    return totalHeapBytes.load();
}

// Too large for an allocator to satisfy, yet small enough that adding an alignment or a small
// header does not overflow.
constexpr std::size_t impossibleSize = SIZE_MAX / 2;

// The counter adds each block's usable size: under the sanitizer exactly what was asked for,
// with another allocator at least that.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool exactSizes = true;
#else
constexpr bool exactSizes = false;
#endif

void ExpectCounted(std::int64_t added, std::int64_t requested, const char* what = "")
{
    if (exactSizes)
        EXPECT_EQ(added, requested) << what;
    else
        EXPECT_GE(added, requested) << what;
}

// Its alignment is above what plain operator new promises, so new Wide[n] goes through the
// std::align_val_t operators.
struct alignas(64) Wide
{
    unsigned char bytes[64];
};

TEST(GlobalOperatorsTest, EveryReleaseFormSubtractsWhatItsAllocationAdded)
{
    // Lambdas without captures convert to plain function pointers. Each release takes the size so
    // that all forms share one signature; the unsized ones ignore it.
    struct Case
    {
        const char* name;
        void* (*allocate)(std::size_t);
        void (*release)(void*, std::size_t);
    };
    const Case cases[] = {
        {"new / sized delete", [](std::size_t n) { return ::operator new(n); },
         [](void* p, std::size_t n) { ::operator delete(p, n); }},
        {"new / unsized delete", [](std::size_t n) { return ::operator new(n); },
         [](void* p, std::size_t) { ::operator delete(p); }},
        {"new[] / delete[]", [](std::size_t n) { return ::operator new[](n); },
         [](void* p, std::size_t) { ::operator delete[](p); }},
        {"new[] / sized delete[]", [](std::size_t n) { return ::operator new[](n); },
         [](void* p, std::size_t n) { ::operator delete[](p, n); }},
        {"nothrow new / nothrow delete", [](std::size_t n) { return ::operator new(n, std::nothrow); },
         [](void* p, std::size_t) { ::operator delete(p, std::nothrow); }},
        {"nothrow new[] / delete[]", [](std::size_t n) { return ::operator new[](n, std::nothrow); },
         [](void* p, std::size_t) { ::operator delete[](p); }},
        {"aligned new / aligned delete", [](std::size_t n) { return ::operator new(n, std::align_val_t{64}); },
         [](void* p, std::size_t) { ::operator delete(p, std::align_val_t{64}); }},
        {"aligned new[] / sized aligned delete[]",
         [](std::size_t n) { return ::operator new[](n, std::align_val_t{256}); },
         [](void* p, std::size_t n) { ::operator delete[](p, n, std::align_val_t{256}); }},
    };
    for (const Case& c : cases)
    {
        const std::int64_t before = Heap();
        // 100 is a multiple of neither 64 nor 256, so a request rounded up to its alignment would
        // be noticed where sizes are exact.
        void* p = Keep(c.allocate(100));
        ExpectCounted(Heap() - before, 100, c.name);
        c.release(p, 100);
        EXPECT_EQ(Heap(), before) << c.name;
    }
}

TEST(GlobalOperatorsTest, NewExpressionsCountTheirObjects)
{
    const std::int64_t before = Heap();
    auto* one = Keep(new std::uint64_t(7));
    ExpectCounted(Heap() - before, 8);
    const std::int64_t afterOne = Heap();
    auto* wide = Keep(new Wide[3]);
    // Wide has a trivial destructor, so the array needs no stored element count and the request is
    // exactly 192 bytes.
    ExpectCounted(Heap() - afterOne, 3 * 64);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 64, 0u);
    delete one;
    delete[] wide;
    EXPECT_EQ(Heap(), before);
}

TEST(GlobalOperatorsTest, BlocksKeepTheDefaultAlignment)
{
    // The blocks stay alive together, so each size is checked at an address of its own.
    std::vector<void*> blocks;
    for (std::size_t size : {1u, 7u, 16u, 33u, 100u, 4096u})
        blocks.push_back(Keep(::operator new(size)));
    for (void* p : blocks)
    {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u);
        ::operator delete(p);
    }
}

TEST(GlobalOperatorsTest, StandardContainersReturnTheCounterToWhereItWas)
{
    // The inner scope destroys the containers before the final reading. The lower bound counts
    // just the 1000 integers and the 500 characters, as the map's nodes vary between libraries.
    const std::int64_t before = Heap();
    {
        std::vector<int> numbers(1000, 3);
        std::string text(500, 'x');
        std::map<std::string, std::vector<double>> table;
        for (int i = 0; i < 50; ++i)
            table["key " + std::to_string(i)].resize(static_cast<std::size_t>(i));
        EXPECT_GE(Heap() - before, static_cast<std::int64_t>(1000 * sizeof(int) + 500));
        // Shrinking and doubling may move the contents to new blocks, so release during a
        // container's life is covered along with release at its end.
        numbers.shrink_to_fit();
        text += text;
    }
    EXPECT_EQ(Heap(), before);
}

// Four threads make 20000 pairs each, with sizes from 1 to 64. A single lost update would leave
// the counter off. The threads are joined and their vector is gone before the last reading, so
// their own blocks do not count.
TEST(GlobalOperatorsTest, ConcurrentAllocationsKeepTheCountExact)
{
    const std::int64_t before = Heap();
    auto churn = [] {
        for (int i = 0; i < 20000; ++i)
        {
            auto* p = Keep(new char[static_cast<std::size_t>(i % 64 + 1)]);
            delete[] p;
        }
    };
    {
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back(churn);
        for (std::thread& thread : threads)
            thread.join();
    }
    EXPECT_EQ(Heap(), before);
}

TEST(GlobalOperatorsTest, FailedAllocationThrowsAndCountsNothing)
{
    const std::int64_t before = Heap();
    EXPECT_THROW(Keep(::operator new(impossibleSize)), std::bad_alloc);
    EXPECT_THROW(Keep(::operator new[](impossibleSize, std::align_val_t{64})), std::bad_alloc);
    // With the largest size, adding even one byte would wrap around to a tiny request that
    // succeeds.
    EXPECT_THROW(Keep(::operator new(SIZE_MAX)), std::bad_alloc);
    EXPECT_EQ(Keep(::operator new(impossibleSize, std::nothrow)), nullptr);
    EXPECT_EQ(Heap(), before);
}

// At namespace scope because a new handler is a plain function pointer, so the lambda cannot
// capture a local.
int handlerCalls = 0;

TEST(GlobalOperatorsTest, FailedAllocationAsksTheNewHandlerFirst)
{
    handlerCalls = 0;
    // operator new tries again each time the handler returns, so a handler that stayed installed
    // would be called forever. Removing itself ends the loop with std::bad_alloc after one call
    // and leaves no handler for later tests.
    std::set_new_handler([] {
        ++handlerCalls;
        std::set_new_handler(nullptr);
    });
    EXPECT_THROW(Keep(::operator new(impossibleSize)), std::bad_alloc);
    EXPECT_EQ(handlerCalls, 1);
}

TEST(GlobalOperatorsTest, ReleasingNullDoesNothing)
{
    const std::int64_t before = Heap();
    ::operator delete(nullptr);
    ::operator delete[](nullptr);
    ::operator delete(nullptr, std::align_val_t{64});
    EXPECT_EQ(Heap(), before);
}
// The blocks carry nothing in front of them, so the sanitizer sees their real bounds and which
// form made them.
TEST(GlobalOperatorsDeathTest, TheSanitizerSeesEveryBlocksBoundsAndForm)
{
    if (!exactSizes)
        GTEST_SKIP() << "needs the sanitizer build";
    // This style runs the test program again for each probe instead of continuing in a forked
    // copy.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A size header in front of the block would make the byte before it valid memory, and this
    // write would go unnoticed.
    EXPECT_DEATH(
        {
            char* block = Keep(new char[32]);
            Keep(block - 1)[0] = 1;
        },
        "heap-buffer-overflow");
    // The same probe 16 bytes ahead, where the start of a 16-byte header would be.
    EXPECT_DEATH(
        {
            char* block = Keep(static_cast<char*>(::operator new(32)));
            Keep(block - 16)[0] = 1;
        },
        "heap-buffer-overflow");
    // The mismatches are the point of these two probes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
    EXPECT_DEATH(
        {
            int* numbers = Keep(new int[4]);
            delete Keep(numbers);
        },
        "alloc-dealloc-mismatch");
    EXPECT_DEATH(
        {
            auto* one = Keep(new std::uint64_t(1));
            delete[] Keep(one);
        },
        "alloc-dealloc-mismatch");
#pragma GCC diagnostic pop
}
} // namespace
