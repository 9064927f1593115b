/*
 * Checks the memory tracker by handing it the addresses of objects that the fixture holds, so no
 * allocation takes part. Two fake types are given names through VESPER_TYPE_NAME, and Track and
 * Untrack file their objects under those names. The tests compare the records per name, the map of
 * live addresses and the byte total, which have to change together. The last test covers how a
 * record's class name loses its keyword.
 */
#include "systems/core/memory/memorytracker.h"

#include <gtest/gtest.h>

namespace
{
// 40 bytes against 24 for the other fake, so a byte total shows which type was added or taken off.
struct FakeLevel
{
    char bytes[40];
};
struct FakeMesh
{
    char bytes[24];
};
} // namespace

// The spellings differ from the C++ names, so a record found under "class Level" shows that the
// given name is the key.
VESPER_TYPE_NAME(FakeLevel, "class Level");
VESPER_TYPE_NAME(FakeMesh, "class MeshRenderer");

namespace
{
class MemoryTrackerTest : public ::testing::Test
{
protected:
    MemoryTracker tracker;
    FakeLevel levels[3];
    FakeMesh mesh;

    // Uses at(), which throws for a missing name, so a check through it also requires that the
    // record exists.
    const TypeUsage& Record(const char* name) { return tracker.typeRecords.at(name); }
};

TEST_F(MemoryTrackerTest, StartsEmpty)
{
    EXPECT_EQ(tracker.totalBytes, 0);
    EXPECT_TRUE(tracker.typeRecords.empty());
    EXPECT_TRUE(tracker.liveObjects.empty());
}

TEST_F(MemoryTrackerTest, CountsObjectsPerTypeName)
{
    tracker.Track(&levels[0]);
    tracker.Track(&levels[1]);
    tracker.Track(&mesh);
    tracker.Untrack(&levels[0]);

    const TypeUsage& level = Record("class Level");
    EXPECT_EQ(level.className, "class Level");
    EXPECT_EQ(level.count, 1);
    EXPECT_EQ(level.totalSize, static_cast<int>(sizeof(FakeLevel)));
    EXPECT_EQ(Record("class MeshRenderer").count, 1);
    // One level and one mesh are left: 40 + 24 = 64 bytes.
    EXPECT_EQ(tracker.totalBytes, static_cast<int>(sizeof(FakeLevel) + sizeof(FakeMesh)));
    ASSERT_EQ(tracker.liveObjects.size(), 2u);
    EXPECT_EQ(tracker.liveObjects.at(&levels[1]).first, "class Level");
    EXPECT_EQ(tracker.liveObjects.at(&levels[1]).second, &levels[1]);
}

TEST_F(MemoryTrackerTest, RecordStaysWhenTheLastObjectIsGone)
{
    tracker.Track(&levels[0]);
    tracker.Untrack(&levels[0]);
    const TypeUsage& level = Record("class Level");
    EXPECT_EQ(level.count, 0);
    EXPECT_EQ(level.totalSize, 0);
    EXPECT_EQ(tracker.totalBytes, 0);
    EXPECT_TRUE(tracker.liveObjects.empty());
}

TEST_F(MemoryTrackerTest, CountsNeverGoBelowZero)
{
    // Untracking what was never tracked, or untracking twice, creates the record and no debt.
    tracker.Untrack(&levels[0]);
    EXPECT_EQ(Record("class Level").count, 0);

    tracker.Track(&levels[1]);
    tracker.Untrack(&levels[1]);
    tracker.Untrack(&levels[1]);
    EXPECT_EQ(Record("class Level").count, 0);
    EXPECT_EQ(Record("class Level").totalSize, 0);
    EXPECT_EQ(tracker.totalBytes, 0);

    // Had the extra Untrack taken the count to -1, this Track would only bring it back to 0.
    tracker.Track(&levels[2]);
    EXPECT_EQ(Record("class Level").count, 1);
}

TEST_F(MemoryTrackerTest, SameAddressTrackedTwiceIsOneObject)
{
    tracker.Track(&levels[0]);
    // The second call adds neither count nor bytes, so a single Untrack brings both back to 0.
    tracker.Track(&levels[0]);
    EXPECT_EQ(Record("class Level").count, 1);
    tracker.Untrack(&levels[0]);
    EXPECT_EQ(Record("class Level").count, 0);
    EXPECT_EQ(tracker.totalBytes, 0);
}

TEST_F(MemoryTrackerTest, UntrackTakesTheObjectOffTheRecordItWasTrackedUnder)
{
    // An object made as its own class and released through another type's operators (a base's
    // family) must leave its own record, with the bytes it was tracked with.
    tracker.Track(&levels[0]);
    // The address is the same and only the pointer's type differs. Taking off the size of the type
    // named here would leave 40 - 24 = 16 bytes behind.
    tracker.Untrack(reinterpret_cast<FakeMesh*>(&levels[0]));
    EXPECT_EQ(Record("class Level").count, 0);
    EXPECT_EQ(Record("class Level").totalSize, 0);
    EXPECT_EQ(Record("class MeshRenderer").count, 0);
    EXPECT_EQ(tracker.totalBytes, 0);
    EXPECT_TRUE(tracker.liveObjects.empty());
}

TEST_F(MemoryTrackerTest, RecordsAreOrderedByteWise)
{
    // Tracked in the reverse of the expected order, so the result cannot come from insertion
    // order.
    tracker.Track(&mesh);
    tracker.Track(&levels[0]);
    std::vector<std::string> names;
    for (const auto& [name, record] : tracker.typeRecords)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"class Level", "class MeshRenderer"}));

    // Upper case sorts before lower case, as the bytes do.
    tracker.typeRecords["class apple"];
    // 'Z' is 0x5A and 'a' is 0x61, so "class Zed" comes right before "class apple".
    tracker.typeRecords["class Zed"];
    auto it = tracker.typeRecords.find("class Zed");
    ASSERT_NE(it, tracker.typeRecords.end());
    EXPECT_EQ(std::next(it)->first, "class apple");
}

TEST(TypeUsageTest, StripTypeKeywordDropsTheFirstWord)
{
    struct Case
    {
        const char* name;
        const char* stripped;
    };
    // Everything up to and including the first space goes, whatever the word is: "unsigned
    // __int64" gives "__int64". A name without a space is returned whole.
    const Case cases[] = {
        {"class Level", "Level"},
        {"struct ChildObjData", "ChildObjData"},
        {"class EditorWindowLayout::EditorWindowNode", "EditorWindowLayout::EditorWindowNode"},
        {"unsigned __int64", "__int64"},
        {"int", "int"},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        TypeUsage usage;
        usage.className = c.name;
        EXPECT_EQ(usage.StripTypeKeyword(), c.stripped) << c.name;
    }
}
} // namespace
