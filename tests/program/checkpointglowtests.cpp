// A checkpoint as a player sees it at the brightest of its pulse, standing on it: at the third
// level's cloud peak she is held on one for several seconds, and every checkpoint pulses for the
// rest of its level once reached.

#include "shippedlevels.h"

#include "vesperengines/components/checkpoint.h"
#include "windowframe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

struct CheckpointView
{
    const char* level;
    const char* rootName;
    const char* checkpoint;
    // The section it stands in, made visible first, for a level that shows it later.
    const char* section;
    float yaw;
};

void PrintTo(const CheckpointView& view, std::ostream* out)
{
    *out << view.level << " " << view.checkpoint;
}

class CheckpointGlowTest : public ShippedGameTest, public ::testing::WithParamInterface<CheckpointView>
{
};

TEST_P(CheckpointGlowTest, StandingOnAGlowingCheckpointClipsLittleWhite)
{
    const CheckpointView& view = GetParam();
    OpenOnLevel(view.level, Vec2D(640.0f, 360.0f));
    // Frames for the level to settle, then on the pad until she has reached it and it glows, then
    // at the top of its pulse.
    constexpr int placedAt = 30, glowingBy = 60, shownAt = 64;
    int inLevel = 0;
    Checkpoint* pad = nullptr;
    std::string problem;
    double clipped = -1.0;
    bool atTop = false;
    VesperEngine::stepObserver = [&](Step step) {
        AtFixedFrameTime(step);
        Level* running = GameEngine::gameEngine != nullptr ? GameEngine::gameEngine->currentLevel : nullptr;
        if (step != Step::FrameRender || running == nullptr || GameEngine::loadState != 1 ||
            running->root.GetName() != view.rootName)
            return;
        ++inLevel;
        if (inLevel == placedAt)
        {
            GameObject* avenna = GameObject::Find("Avenna");
            GameObject* object = GameObject::Find(view.checkpoint);
            pad = object != nullptr ? object->GetComponent<Checkpoint>() : nullptr;
            if (avenna == nullptr || pad == nullptr)
            {
                problem = "the level lacks its player or the checkpoint";
                VesperEngine::RequestQuit();
                return;
            }
            if (view.section != nullptr)
                if (GameObject* section = GameObject::Find(view.section))
                    section->SetActive(true);
            PlacePlayer(*avenna, object->GetTransform()->GetWorldPosition() + Vec3D(0.0f, 35.0f, 0.0f), view.yaw);
        }
        if (inLevel == glowingBy)
        {
            if (!pad->played)
            {
                problem = "standing on the checkpoint did not reach it";
                VesperEngine::RequestQuit();
                return;
            }
            // The pulse's top: the glow eases to its high end as the half closes.
            pad->modulate = true;
            pad->colorModulate = pad->maxColorModulate - 0.001f;
        }
        if (inLevel == shownAt)
        {
            const Frame frame = ReadWindow();
            std::size_t white = 0;
            for (std::size_t pixel = 0; pixel < frame.rgb.size() / 3; ++pixel)
                white += frame.ClippedWhite(pixel) ? 1 : 0;
            clipped = static_cast<double>(white) / static_cast<double>(frame.rgb.size() / 3);
            // Turned at the top a few frames ago: the glow has barely eased down from it.
            atTop = !pad->modulate && pad->colorModulate < 0.1f * pad->maxColorModulate;
            VesperEngine::RequestQuit();
        }
    };
    {
        VesperEngine engine;
        EXPECT_EQ(VesperEngine::Start(*platform), 0);
    }
    VesperEngine::stepObserver = nullptr;
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_GE(clipped, 0.0) << "the level did not run to the view";
    std::printf("%s, on %s at the top of its pulse: clipped white %.4f\n", view.rootName, view.checkpoint, clipped);
    EXPECT_TRUE(atTop) << "the pulse had just turned at its top";
    EXPECT_LE(clipped, 0.05) << "share of pixels clipped white";
}

// The hub's first checkpoint, the one before the lanterns, and the one she is held on at the cloud peak.
const CheckpointView checkpointViews[] = {
    {"data/levels/hub.vpl", "hub", "Checkpoint1", nullptr, 90.0f},
    {"data/levels/hub.vpl", "hub", "Checkpoint3", nullptr, 90.0f},
    {"data/levels/Level3.vpl", "Level3", "Checkpoint1", "LEV3_SEC2", 180.0f},
};

std::string CheckpointTestName(const ::testing::TestParamInfo<CheckpointView>& info)
{
    return std::string(info.param.rootName) + "_" + info.param.checkpoint;
}

INSTANTIATE_TEST_SUITE_P(ShippedCheckpoints, CheckpointGlowTest, ::testing::ValuesIn(checkpointViews), CheckpointTestName);
} // namespace
