/*
 * Two tables pin the path rules that asset loading rests on: ToDataPath rewrites a path to lie
 * below data/, and CheckDataPath answers whether a path stays there, logging an error when it does
 * not.
 */
#include "systems/core/debug/debug.h"
#include "systems/core/files/datapaths.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(DataPathTest, NormalisationPutsEveryPathBelowDataWithForwardSlashes)
{
    // A prefix is added only when "data/" is not found, and the search minds case: "Data/b.png"
    // becomes "data/Data/b.png". A bare "data" has no slash, so it counts as a name and becomes
    // "data/data".
    const struct
    {
        const char* given;
        const char* normalised;
    } cases[] = {
        {"a\\b.png", "data/a/b.png"},
        {"a/b.png", "data/a/b.png"},
        {"data/a/b.png", "data/a/b.png"},
        {"data\\a\\b.png", "data/a/b.png"},
        {"b.png", "data/b.png"},
        // "data/" anywhere counts, also inside a longer folder name.
        {"mydata/b.png", "mydata/b.png"},
        {"levels/data/b.png", "levels/data/b.png"},
        {"Data/b.png", "data/Data/b.png"},
        {"data", "data/data"},
        {"", "data/"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(ToDataPath(entry.given), entry.normalised) << entry.given;
}

TEST(DataPathTest, PathsThatCouldLeaveTheDataFolderAreRefusedAndLogged)
{
    // Two dots are refused only as a whole path component, so "data/a..b/c" passes.
    // "data/levels/.." is refused although it would still end inside data.
    const struct
    {
        const char* path;
        bool safe;
    } cases[] = {
        {"data/levels/One.vpl", true},
        {"Archetypes/lamp.vpa", true},
        {"data/a..b/c", true},
        {"data/..hidden", true},
        {"", true},
        {"/etc/passwd", false},
        {"\\etc\\passwd", false},
        {"C:\\Game\\data\\x.png", false},
        {"data/../secret", false},
        {"data\\..\\secret", false},
        {"..", false},
        {"data/levels/..", false},
    };
    for (const auto& entry : cases)
    {
        // Emptied for each entry, so a message left by the entry before cannot pass for this
        // one's.
        Debug::logList.clear();
        Debug::logIDList.clear();
        EXPECT_EQ(CheckDataPath(entry.path, "Test"), entry.safe) << entry.path;
        if (!entry.safe)
        {
            // Must stop the test when it fails, because front() of an empty list is undefined.
            ASSERT_FALSE(Debug::logList.empty()) << entry.path;
            EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
            EXPECT_EQ(Debug::logList.front()->text, std::string("Path leaves the data folder, refused: ") + entry.path);
        }
        else
            EXPECT_TRUE(Debug::logList.empty()) << entry.path;
    }
}
} // namespace
