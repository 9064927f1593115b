#pragma once

// The shipped playable levels as the drawn tests open them: each level's file and the views along
// its course, and one fixture that opens the level in a small window with the built data set and
// Game at the shipped settings.

#include "programfixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace programtest
{
// Where a view is taken from: the player as the level starts her, or put at a place facing a yaw
// (the section named shown made visible first, for a level that shows it later). A view may
// gather the guide swarm round her first, and may wait for the first line of the dialogue zone of
// the object named dialogue, which she stands in.
struct ViewPlace
{
    const char* name;
    std::optional<Vec3D> at;
    float yaw = 0.0f;
    const char* shown = nullptr;
    bool guidesRoundHer = false;
    const char* dialogue = nullptr;
    // Frames from her placing to the view.
    int settleFrames = 15;
};

struct LevelViews
{
    const char* level;
    const char* rootName;
    std::vector<ViewPlace> views;
};

// The parameter as a test's listing shows it: the level's file.
inline void PrintTo(const LevelViews& level, std::ostream* out)
{
    *out << level.level;
}

// Every shipped playable level with the views along the way its course goes. The views along
// the course stand off the checkpoints: a checkpoint's pad glows once she has stepped on it, and
// its light fills in her shadow there.
inline const std::vector<LevelViews>& ShippedLevelViews()
{
    static const std::vector<LevelViews> levels = {
        {"data/levels/hub.vpl",
         "hub",
         {{"opening", std::nullopt},
          {"at the start with the guides round her", Vec3D(0.0f, 45.0f, 0.0f), 180.0f, nullptr, true},
          {"toward the lanterns", Vec3D(-1850.0f, 45.0f, 0.0f), 90.0f},
          {"on the grapple platform", Vec3D(-4350.0f, 45.0f, 0.0f), 90.0f},
          // Last: the dialogue's fog stays once she has left its zone. Walked in from the start,
          // she stands here when its first line has faded in, a second and a quarter on.
          {"in the opening dialogue", Vec3D(-400.0f, 45.0f, 0.0f), 90.0f, nullptr, false, "OpeningDialogue", 75}}},
        {"data/levels/Kite.vpl",
         "Kite",
         {{"opening", std::nullopt},
          {"on the second platform", Vec3D(150.0f, 45.0f, 2350.0f), 180.0f},
          {"on the sixth platform", Vec3D(150.0f, 45.0f, 5950.0f), 180.0f}}},
        {"data/levels/Level3.vpl",
         "Level3",
         {{"opening", std::nullopt},
          {"in the cloud section", Vec3D(0.0f, 3045.0f, -300.0f), 180.0f, "LEV3_SEC2"},
          {"in the last section", Vec3D(0.0f, 6045.0f, -300.0f), 180.0f, "LEV3_SEC3"}}},
    };
    return levels;
}

inline std::string LevelTestName(const ::testing::TestParamInfo<LevelViews>& info)
{
    return info.param.rootName;
}

// The shipped game opened on the parameter's level in a window of windowSize: small, so the
// software rasteriser draws it quickly.
class ShippedLevelTest : public ShippedGameTest, public ::testing::WithParamInterface<LevelViews>
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        if (!IsSkipped())
            OpenOnLevel(GetParam().level, windowSize);
    }

    Vec2D windowSize{640.0f, 360.0f};
};
} // namespace programtest
