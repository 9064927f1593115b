/*
 * Checks the message log kept in two static containers of Debug: logIDList owns the entries by id,
 * and logList points to them with the newest first. A call to Debug::Log prints the message and
 * then either adds an entry or counts a repeat and moves it to the front. The id is built from
 * text and level, which decides what counts as a repeat. Because this state and errno outlive a
 * single test, the fixture empties the containers around each one, and the tests set errno
 * themselves where it matters.
 */
#include "systems/core/debug/debug.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace
{
// 'd' in the pattern stands for any digit; every other character must match itself.
bool MatchesPattern(const std::string& text, const std::string& pattern)
{
    // Equal lengths make every index of the text valid in the pattern too.
    if (text.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the text does not satisfy a 'd' in the pattern: "1:5" matches "d:d", while
        // "d:5" does not.
        if (pattern[i] == 'd' ? !digit : text[i] != pattern[i])
            return false;
    }
    return true;
}

class DebugLogTest : public ::testing::Test
{
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    static void Clear()
    {
        // The list goes first, so it never holds pointers to entries the map has already
        // destroyed.
        Debug::logList.clear();
        Debug::logIDList.clear();
    }

    static void Log(Debug::Type type, const std::string& text)
    {
        // The place of the call is fixed here; tests that check function, file or line call
        // Debug::Log directly.
        Debug::Log(type, text.c_str(), "DebugLogTest::Log", "tests/core/debug/debuglogtests.cpp", 42);
    }

    // Every pointer of the list must be an element of the map, once, and the sizes agree.
    static void ExpectContainersAgree()
    {
        ASSERT_EQ(Debug::logList.size(), Debug::logIDList.size());
        for (Debug* entry : Debug::logList)
        {
            auto found = Debug::logIDList.find(entry->id);
            ASSERT_NE(found, Debug::logIDList.end());
            // Addresses are compared, not contents, so a list pointing to a copy of the entry
            // would fail.
            EXPECT_EQ(&found->second, entry);
        }
    }
};

TEST_F(DebugLogTest, NewEntryRecordsCallAndPrintsOnlyTheMessage)
{
    errno = 0;
    ::testing::internal::CaptureStdout();
    // The text holds conversion specifiers on purpose. Used as a printf format it would read
    // arguments that were never passed, so it must come out literally.
    Debug::Log(Debug::Warning, "Missing texture %s %n", "Mesh::Render", "sources/mesh.cpp", 77);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Missing texture %s %n\n");

    ASSERT_EQ(Debug::logList.size(), 1u);
    const Debug& entry = *Debug::logList.front();
    EXPECT_EQ(entry.type, Debug::Warning);
    EXPECT_EQ(entry.id, Debug::MakeID("Missing texture %s %n", Debug::Warning));
    EXPECT_EQ(entry.text, "Missing texture %s %n");
    EXPECT_EQ(entry.errorText, "");
    EXPECT_EQ(entry.functionName, "Mesh::Render");
    EXPECT_EQ(entry.filePath, "sources/mesh.cpp");
    EXPECT_EQ(entry.line, 77u);
    EXPECT_EQ(entry.count, 1u);
    EXPECT_TRUE(MatchesPattern(entry.timestamp, "dd/dd/dddd dd:dd:dd")) << entry.timestamp;
    ExpectContainersAgree();
}

TEST_F(DebugLogTest, IdIsFnv1aOfTheTextPlusTheLevel)
{
    struct Case
    {
        const char* text;
        Debug::Type type;
        unsigned long long id;
    };
    // The empty text leaves the 64-bit FNV-1a offset basis unchanged, and the level is added after
    // hashing: Message adds 0, Warning 1 and Error 2, so the second id ends in 2327.
    const Case cases[] = {
        {"", Debug::Message, 0xcbf29ce484222325ull},
        {"", Debug::Error, 0xcbf29ce484222325ull + 2},
        {"a", Debug::Message, 0xaf63dc4c8601ec8cull},
        {"foobar", Debug::Warning, 0x85944171f73967e8ull + 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Debug::MakeID(c.text, c.type), c.id) << '"' << c.text << "\" at " << c.type;
}

TEST_F(DebugLogTest, EmptyMessagePrintsAnEmptyLine)
{
    ::testing::internal::CaptureStdout();
    Log(Debug::Message, "");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n");
    ASSERT_EQ(Debug::logList.size(), 1u);
    EXPECT_EQ(Debug::logList.front()->id, 0xcbf29ce484222325ull);
}

TEST_F(DebugLogTest, SameTextAtTwoLevelsGivesTwoEntries)
{
    Log(Debug::Warning, "twice");
    Log(Debug::Error, "twice");
    ASSERT_EQ(Debug::logList.size(), 2u);
    // The newest entry is at index 0, so this compares hash + 2 for the error with hash + 1 for
    // the warning.
    EXPECT_EQ(Debug::logList[0]->id, Debug::logList[1]->id + 1);
    ExpectContainersAgree();
}

TEST_F(DebugLogTest, RepeatMovesEntryToFrontAndCountsIt)
{
    Log(Debug::Error, "first");
    Log(Debug::Error, "second");
    ::testing::internal::CaptureStdout();
    // Only the repeat is captured, which shows that a message already in the list is still
    // printed.
    Log(Debug::Error, "first");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "first\n");

    ASSERT_EQ(Debug::logList.size(), 2u);
    EXPECT_EQ(Debug::logList[0]->text, "first");
    EXPECT_EQ(Debug::logList[0]->count, 2u);
    EXPECT_EQ(Debug::logList[1]->text, "second");
    EXPECT_EQ(Debug::logList[1]->count, 1u);
    ExpectContainersAgree();
}

TEST_F(DebugLogTest, ListKeepsAtMost101NewestEntries)
{
    // Fills the list exactly to its limit with messages 0 to 100, so nothing may have been dropped
    // yet.
    for (int i = 0; i < 101; ++i)
        Log(Debug::Message, "message " + std::to_string(i));
    ASSERT_EQ(Debug::logList.size(), 101u);
    ExpectContainersAgree();

    // The 102nd distinct message pushes out the oldest, message 0, which leaves message 1 at the
    // back. The entry must leave the map as well, or the two containers would disagree.
    Log(Debug::Message, "message 101");
    ASSERT_EQ(Debug::logList.size(), 101u);
    EXPECT_EQ(Debug::logList.front()->text, "message 101");
    EXPECT_EQ(Debug::logList.back()->text, "message 1");
    EXPECT_EQ(Debug::logIDList.count(Debug::MakeID("message 0", Debug::Message)), 0u);
    ExpectContainersAgree();
}

TEST_F(DebugLogTest, RepeatOfOldestInFullListRemovesNothing)
{
    for (int i = 0; i < 101; ++i)
        Log(Debug::Message, "message " + std::to_string(i));
    // Message 0 is at the back of a full list. Were room made before looking for the repeat, it
    // would be dropped and come back with a count of 1 instead of 2.
    Log(Debug::Message, "message 0");
    ASSERT_EQ(Debug::logList.size(), 101u);
    EXPECT_EQ(Debug::logList.front()->text, "message 0");
    EXPECT_EQ(Debug::logList.front()->count, 2u);
    EXPECT_EQ(Debug::logList.back()->text, "message 1");
    ExpectContainersAgree();
}

TEST_F(DebugLogTest, ErrorTakesErrnoTextAndClearsErrno)
{
    errno = ENOENT;
    Log(Debug::Error, "cannot open");
    EXPECT_EQ(errno, 0);
    ASSERT_EQ(Debug::logList.size(), 1u);
    // strerror is asked with the constant because errno is already 0 by now.
    EXPECT_EQ(Debug::logList.front()->errorText, std::strerror(ENOENT));
}

TEST_F(DebugLogTest, WarningLeavesErrnoAlone)
{
    errno = ENOENT;
    Log(Debug::Warning, "cannot open");
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(Debug::logList.front()->errorText, "");
    // The fixture does not reset errno, so the test clears what it set.
    errno = 0;
}

TEST_F(DebugLogTest, ErrorWithoutErrnoHasNoErrorText)
{
    errno = 0;
    Log(Debug::Error, "plain failure");
    // An errno of 0 must give an empty string, not the text strerror has for "no error".
    EXPECT_EQ(Debug::logList.front()->errorText, "");
}

TEST_F(DebugLogTest, RepeatKeepsTheFirstOccurrence)
{
    errno = 0;
    Debug::Log(Debug::Error, "again", "First::Call", "first.cpp", 1);
    // Copied as a string, because the entry it comes from is logged again below.
    const std::string stamp = Debug::logList.front()->timestamp;
    // A fresh error code before the repeat shows that a repeat neither stores its text nor clears
    // errno, unlike a first error.
    errno = EACCES;
    Debug::Log(Debug::Error, "again", "Second::Call", "second.cpp", 2);

    const Debug& entry = *Debug::logList.front();
    EXPECT_EQ(entry.count, 2u);
    EXPECT_EQ(entry.errorText, "");
    EXPECT_EQ(entry.timestamp, stamp);
    EXPECT_EQ(entry.functionName, "First::Call");
    EXPECT_EQ(entry.filePath, "first.cpp");
    EXPECT_EQ(entry.line, 1u);
    EXPECT_EQ(errno, EACCES);
    errno = 0;
}

TEST_F(DebugLogTest, DefaultEntryIsEmpty)
{
    // A count of 0 sets an entry never logged apart from one logged once, which has 1.
    const Debug entry;
    EXPECT_EQ(entry.type, Debug::Message);
    EXPECT_EQ(entry.id, 0u);
    EXPECT_EQ(entry.line, 0u);
    EXPECT_EQ(entry.count, 0u);
    EXPECT_TRUE(entry.text.empty() && entry.timestamp.empty());
}
} // namespace
