// A shipped level opened in the editor on the test display: its Scene and Game views show the
// level before any play, not a canvas sprite that only the game's scripts take away.

#include "programfixture.h"

#include "systems/engines/editorengine.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/graphicengine.h"

#include <GL/glew.h>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

// The share of a view's pixels brighter than black, read from its colour target.
float LitShare(COLBUFTYPE view)
{
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    ColorBuffer* buffer = renderer != nullptr ? renderer->GetColorBuffer(view) : nullptr;
    if (buffer == nullptr || buffer->colorTextures.empty())
        return -1.0f;
    glFinish();
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, buffer->colorTextures.front());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<float> rgba(static_cast<std::size_t>(width) * height * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    std::size_t lit = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        lit += rgba[i] + rgba[i + 1] + rgba[i + 2] > 0.02f ? 1 : 0;
    return rgba.empty() ? -1.0f : static_cast<float>(lit) / static_cast<float>(rgba.size() / 4);
}

// A view shows the level when more than this share of its pixels is lit.
constexpr float shown = 0.2f;

class EditorHubViewTest : public ShippedGameTest
{
protected:
    void TearDown() override
    {
        VesperEngine::stepObserver = nullptr;
        engine.reset();
        ShippedGameTest::TearDown();
    }

    // Opens level in the editor and runs it for a while; scene and game are the free Scene view's
    // and the Game view's last shares of lit pixels.
    void Run(const char* level)
    {
        OpenOnLevel(level);
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        VesperEngine::stepObserver = [&](Step step) {
            if (step != Step::FrameEditorUpdate)
                return;
            EditorEngine* editor = VesperEngine::GetEngine().editorEngine;
            if (editor == nullptr)
                return;
            scene = LitShare(SCENE);
            game = LitShare(GAME);
            // Until both views show the level, while the assets load on a loaded machine; a minute at most.
            if ((scene > shown && game > shown) || Clock::now() - start > std::chrono::seconds(60))
                platform->PostQuit();
        };
        engine.emplace();
        ASSERT_EQ(StartEditorOnDisplay(*platform), 0);
    }

    std::optional<VesperEngine> engine;
    float scene = -1.0f;
    float game = -1.0f;
};

// The hub's opening fade sprite, stored opaque, covered both views in black.
TEST_F(EditorHubViewTest, TheHubsSceneAndGameViewsShowTheLevel)
{
    Run("data/levels/hub.vpl");
    EXPECT_GT(scene, shown);
    EXPECT_GT(game, shown);
}

// The editor's test level, which has no opaque sprite, shows in both views by the same measure.
TEST_F(EditorHubViewTest, TheTestLevelsSceneAndGameViewsShowTheLevel)
{
    Run("data/levels/EditorTest.vpl");
    EXPECT_GT(scene, shown);
    EXPECT_GT(game, shown);
}
} // namespace
