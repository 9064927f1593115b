#include "systems/core/reflection/linkpositions.h"
#include "systems/core/reflection/linktablewriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace
{
// The registration writes into the table right after taking it, so a failed allocation must
// throw rather than hand back null.
TEST(LinkTableStorageTest, AFailedAllocationThrowsInsteadOfGivingNull)
{
    EXPECT_THROW(AllocateLinkTableStorage(SIZE_MAX / 2), std::bad_alloc);
    void* table = AllocateLinkTableStorage(sizeof(EngineLinkTable));
    EXPECT_NE(table, nullptr);
    std::free(table);
}
} // namespace
