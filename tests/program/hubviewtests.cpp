// The shipped hub as a player first sees it: the built data set with the built Game, the program's
// own start-up on the real platform layer under Xvfb, and the window's frame read back with the
// player's figure shown and hidden.

#include "programfixture.h"
#include "windowframe.h"

#include "support/displaydrivers.h"
#include "systems/graphics/camera.h"
#include "vesperengines/components/avennaanimcontroller.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

class HubViewTest : public ShippedHubTest
{
};

TEST_F(HubViewTest, TheHubLoadsWhole_IsNotWashedOut_AndShowsThePlayerAndItsShadow)
{
    std::vector<Frame> frames;
    std::string levelName;
    // Each part the controller looks up, by name, and whether it found it.
    std::vector<std::pair<std::string, bool>> parts;
    bool tagged = false, scripted = false, canvas = false;
    ScreenBox figure;
    GameObject* model = nullptr;
    int rendered = 0;
    VesperEngine::stepObserver = [&](Step step) {
        AtFixedFrameTime(step);
        // A dozen frames in, the player has settled on the floor and every shadow map is drawn.
        if (step != Step::FrameRender || ++rendered < 12 || frames.size() == 2)
            return;
        frames.push_back(ReadWindow());
        if (frames.size() == 2)
        {
            VesperEngine::RequestQuit();
            return;
        }
        levelName = GameEngine::gameEngine->currentLevel->root.GetName();
        GameObject* avenna = GameObject::Find("Avenna");
        if (avenna == nullptr || avenna->GetComponent<ThirdPersonController>() == nullptr)
        {
            VesperEngine::RequestQuit();
            return;
        }
        const ThirdPersonController& c = *avenna->GetComponent<ThirdPersonController>();
        parts = {{"rigidbody", c.rigidbody != nullptr},
                 {"audioSource", c.audioSource != nullptr},
                 {"cameraComponent", c.cameraComponent != nullptr},
                 {"playerCamera", c.playerCamera != nullptr},
                 {"cameraTransform", c.cameraTransform != nullptr},
                 {"characterRenderer", c.characterRenderer != nullptr},
                 {"animController", c.animController != nullptr},
                 {"ropeRenderer", c.ropeRenderer != nullptr},
                 {"hookPositionTransform", c.hookPositionTransform != nullptr}};
        tagged = avenna->GetTag() == "Player";
        scripted = LevelScript::GetCurrentLevelScript() != nullptr;
        canvas = GameObject::Find("GameCanvas") != nullptr;
        // The figure is 100 tall and about 40 across around the model's origin at its feet.
        model = GameObject::Find("CharacterModel");
        const Vec3D feet = model->GetTransform()->GetWorldPosition();
        figure = ProjectBox(feet - Vec3D(25.0f, 0.0f, 25.0f), feet + Vec3D(25.0f, 102.0f, 25.0f), Camera::sharedViewProj,
                         frames[0].width, frames[0].height);
        model->SetActive(false);
    };
    {
        VesperEngine engine;
        EXPECT_EQ(VesperEngine::Start(*platform), 0);
    }
    VesperEngine::stepObserver = nullptr;

    EXPECT_EQ(levelName, "hub");
    ASSERT_EQ(frames.size(), 2u) << "the hub lacks its player";
    // The level loads whole: no error line, and the controller finds every part it looks up.
    for (const auto& [id, entry] : Debug::logIDList)
        EXPECT_NE(entry.type, Debug::Error) << entry.text;
    EXPECT_FALSE(LogHas(Debug::Message, "ThirdPersonController: ")) << "a part of the player is missing";
    ASSERT_FALSE(parts.empty());
    for (const auto& [part, present] : parts)
        EXPECT_TRUE(present) << part;
    EXPECT_TRUE(tagged);
    EXPECT_TRUE(scripted);
    EXPECT_TRUE(canvas);

    const Frame& shown = frames[0];
    const Frame& hidden = frames[1];

    std::size_t clipped = 0;
    const std::size_t pixels = static_cast<std::size_t>(shown.width) * shown.height;
    for (std::size_t i = 0; i < pixels; ++i)
        clipped += shown.ClippedWhite(i) ? 1 : 0;
    EXPECT_LE(static_cast<double>(clipped) / static_cast<double>(pixels), 0.05) << "share of pixels clipped white";

    // What changes when the figure goes: the figure itself inside its screen box, and its shadow,
    // darker floor, outside it.
    ASSERT_LE(figure.left, figure.right);
    int onFigure = 0, shadow = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
        {
            if (!shown.Differs(hidden, x, y))
                continue;
            if (figure.Holds(x, y))
                ++onFigure;
            else if (shown.Luminance(x, y) < hidden.Luminance(x, y))
                ++shadow;
        }
    EXPECT_GT(onFigure, 400) << "the player's figure shows";
    EXPECT_GT(shadow, 100) << "the figure casts a shadow on the floor";
}
} // namespace
