// The shipped levels' sound sources as their files keep them: a new source loops, so every source
// that plays a clip once a time must say it does not, or each click, chime or step goes on as an
// endless tone.

#include "support/shippedsources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

TEST(ShippedSoundsTest, OnlyTheMusicTheAmbienceAndTheAircraftsEngineLoop)
{
    std::vector<std::string> unread;
    const std::vector<shippedsources::Source> sources =
        shippedsources::SourcesOfLevels(fs::path(VESPER_SOURCE_DIR) / "data" / "levels", &unread);
    EXPECT_TRUE(unread.empty()) << unread.front();
    const std::set<std::string> loopedClips = {"data/sounds/music_bed.ogg", "data/sounds/ambience_wind.wav"};
    std::set<std::string> clickLevels;
    int looping = 0, once = 0;
    for (const shippedsources::Source& source : sources)
    {
        SCOPED_TRACE(source.level + ": \"" + source.object + "\" (" + source.clip + ")");
        // The aircraft's source plays its engine's drone from the fly-in on.
        const bool meantToLoop = loopedClips.count(source.clip) != 0 || source.components.count("class ChaseFlyerAI") != 0;
        EXPECT_EQ(source.loop, meantToLoop);
        (meantToLoop ? looping : once) += 1;
        if (source.clip == "data/sounds/ui_beep.wav")
            clickLevels.insert(source.level);
    }
    EXPECT_GE(looping, 3) << "the main menu's music, the start level's wind and the aircraft";
    EXPECT_GE(once, 10) << "the menus' clicks, the checkpoints, the player, the lanterns, the voices";
    // The main menu's click and the pause menu's of every playable level.
    for (const char* level : {"mainMenu.vpl", "hub.vpl", "Kite.vpl", "Level3.vpl"})
        EXPECT_EQ(clickLevels.count(level), 1u) << level;
}
} // namespace
