/*
 * Feeds hand-built inotify records to FolderWatch::Walk and compares the changes it returns with
 * expected text lines. Records lays out the byte buffer, Describe turns the returned changes into
 * text, and the fixture starts a test with two folders already tracked. Walk carries state from
 * one call to the next: a moved-from record still waiting for its partner is held over, so the
 * order of the Walk calls within a test is part of what is checked.
 */
#include "systems/platform/folderwatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <sys/inotify.h>

namespace
{
using Action = FolderWatch::Action;

// Records as the kernel writes them: a header, then the name padded with zeros to len bytes.
struct Records
{
    std::vector<unsigned char> bytes;

    // With len 0 the name field is sized to the next multiple of 16 that leaves room for a
    // terminator: 5 characters take 16 bytes, 16 characters take 32. A len given by the caller is
    // used as it is, which allows a name without a terminator.
    Records& Add(int wd, std::uint32_t mask, const std::string& name, std::uint32_t cookie = 0, std::uint32_t len = 0)
    {
        inotify_event header{};
        header.wd = wd;
        header.mask = mask;
        header.cookie = cookie;
        header.len = len != 0 ? len : static_cast<std::uint32_t>(name.empty() ? 0 : (name.size() + 16) / 16 * 16);
        const std::size_t at = bytes.size();
        bytes.resize(at + sizeof(header) + header.len, 0);
        std::memcpy(bytes.data() + at, &header, sizeof(header));
        std::memcpy(bytes.data() + at + sizeof(header), name.data(), std::min<std::size_t>(name.size(), header.len));
        return *this;
    }
};

// Actions appear as their numbers, so the expected texts depend on the values of
// FolderWatch::Action: 4 and 5 are the old and the new name of a move.
std::vector<std::string> Describe(const std::vector<FolderWatch::Change>& changes)
{
    std::vector<std::string> lines;
    for (const FolderWatch::Change& change : changes)
        lines.push_back(std::to_string(static_cast<int>(change.action)) + " " + change.path
                        + (change.folder ? " (folder)" : ""));
    return lines;
}

class FolderWatchWalk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        watch.TrackFolder(1, "data");
        watch.TrackFolder(2, "data/in");
    }
    FolderWatch watch;
};

TEST_F(FolderWatchWalk, MovesPairByCookieAlsoAcrossTwoReads)
{
    Records first;
    // Cookie 7 joins two records into one move; cookie 8 finds no partner in this buffer, so b.png
    // is not reported yet.
    first.Add(1, IN_MOVED_FROM, "a.png", 7).Add(2, IN_MOVED_TO, "a.png", 7).Add(1, IN_MOVED_FROM, "b.png", 8);
    EXPECT_EQ(Describe(watch.Walk(first.bytes.data(), first.bytes.size())),
              (std::vector<std::string>{"4 data/a.png", "5 data/in/a.png"}));
    Records second;
    second.Add(1, IN_MOVED_TO, "c.png", 8).Add(1, IN_MOVED_FROM, "d.png", 9);
    EXPECT_EQ(Describe(watch.Walk(second.bytes.data(), second.bytes.size())),
              (std::vector<std::string>{"4 data/b.png", "5 data/c.png"}));
    // The moved-from record whose new name never came left the tree; a lone moved-to arrived.
    Records third;
    third.Add(1, IN_MOVED_TO | IN_ISDIR, "new", 10);
    EXPECT_EQ(Describe(watch.Walk(third.bytes.data(), third.bytes.size())),
              (std::vector<std::string>{"2 data/d.png", "1 data/new (folder)"}));
    EXPECT_TRUE(watch.Walk(nullptr, 0).empty());
}

TEST_F(FolderWatchWalk, AMovedFolderTakesTheWatchesBelowIt)
{
    watch.TrackFolder(3, "data/in/deep");
    Records records;
    // Watch 3 lies below watch 2, so renaming data/in must rewrite the start of both paths.
    records.Add(1, IN_MOVED_FROM | IN_ISDIR, "in", 5).Add(1, IN_MOVED_TO | IN_ISDIR, "out", 5);
    watch.Walk(records.bytes.data(), records.bytes.size());
    EXPECT_EQ(watch.WatchedFolders().at(2), "data/out");
    EXPECT_EQ(watch.WatchedFolders().at(3), "data/out/deep");

    Records away;
    away.Add(1, IN_MOVED_FROM | IN_ISDIR, "out", 6);
    watch.Walk(away.bytes.data(), away.bytes.size());
    // The move away is settled by the next walk, even an empty one, after which watches 2 and 3
    // are gone and watch 1 is left.
    EXPECT_EQ(Describe(watch.Walk(nullptr, 0)), std::vector<std::string>{"2 data/out (folder)"});
    EXPECT_EQ(watch.WatchedFolders().size(), 1u);
}

TEST_F(FolderWatchWalk, MalformedRecordsAreDroppedWithoutReadingPastTheBuffer)
{
    // A name without its terminator, filling its record exactly.
    Records unterminated;
    unterminated.Add(1, IN_DELETE, "abcdefghijklmnop", 0, 16);
    EXPECT_EQ(Describe(watch.Walk(unterminated.bytes.data(), unterminated.bytes.size())),
              std::vector<std::string>{"2 data/abcdefghijklmnop"});

    // A length past the end, a cut header, names that could leave the folder, an unknown watch,
    // the folder's own events (no name) and the kernel dropping a watch.
    Records bad;
    bad.Add(9, IN_DELETE, "x.png").Add(1, IN_DELETE, "..").Add(1, IN_DELETE, "").Add(2, IN_IGNORED, "");
    std::vector<unsigned char> bytes = bad.bytes;
    Records slash;
    slash.Add(1, IN_DELETE, "a/../../etc");
    bytes.insert(bytes.end(), slash.bytes.begin(), slash.bytes.end());
    Records overlong;
    overlong.Add(1, IN_DELETE, "y.png", 0, 4096);
    // The header claims 4096 bytes but 8 follow it, and then one stray byte.
    bytes.insert(bytes.end(), overlong.bytes.begin(), overlong.bytes.begin() + sizeof(inotify_event) + 8);
    bytes.push_back(1);
    EXPECT_TRUE(watch.Walk(bytes.data(), bytes.size()).empty());
    EXPECT_EQ(watch.WatchedFolders().count(2), 0u);
    // A header cut short is no record.
    EXPECT_TRUE(watch.Walk(bytes.data(), sizeof(inotify_event) - 1).empty());
}

TEST_F(FolderWatchWalk, AnOverflowIsReportedAsLostChanges)
{
    Records records;
    // An overflow carries watch -1, which no tracked folder has, so it has to be recognised by its
    // mask.
    records.Add(-1, IN_Q_OVERFLOW, "");
    EXPECT_EQ(Describe(watch.Walk(records.bytes.data(), records.bytes.size())),
              std::vector<std::string>{"6 data/"});
}
} // namespace
