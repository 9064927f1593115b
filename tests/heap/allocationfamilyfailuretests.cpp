/*
 * Checks that a type using VESPER_ALLOCATION_FAMILY reports a failed allocation as null or
 * std::bad_alloc, according to the form called, and leaves the engine's memory tracker empty.
 */
#include "systems/core/memory/allocationfamily.h"
#include "systems/engines/vesperengine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <new>

namespace
{
struct Tracked
{
    int value = 1;

    VESPER_ALLOCATION_FAMILY(Tracked, "struct Tracked");
};

TEST(AllocationFamilyFailureTest, FailedMallocIsNullOrBadAllocAndTracksNothing)
{
    VesperEngine engine;
    const MemoryTracker& tracker = engine.getMemoryTracker();
    // Half the address range cannot be allocated, so the request fails without using memory.
    EXPECT_EQ(Tracked::operator new(SIZE_MAX / 2, std::nothrow), nullptr);
    EXPECT_EQ(Tracked::operator new[](SIZE_MAX / 2, std::nothrow), nullptr);
    EXPECT_THROW(Tracked::operator new(SIZE_MAX / 2), std::bad_alloc);
    EXPECT_THROW(Tracked::operator new[](SIZE_MAX / 2), std::bad_alloc);
    EXPECT_TRUE(tracker.typeRecords.empty());
    EXPECT_TRUE(tracker.liveObjects.empty());
    EXPECT_EQ(tracker.totalBytes, 0);
}
} // namespace
