// The shipped levels as a player first sees them, with the built data set and the built Game at
// the shipped settings in a small window: a frame as the renderer draws it, leaving out what
// cannot show (objects outside the view and casters outside each shadow map, light passes outside
// a light's reach, and what the data set marks as casting nothing), against the same frame drawn
// again with everything in: every object unculled and casting, every light over the whole screen.
// The two are taken in one run from whatever the data holds, so they hold for any lighting.

#include "programfixture.h"

#include "renderer/renderertestaccess.h"
#include "support/picturecompare.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/model.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

constexpr int pictureWidth = 320;
constexpr int pictureHeight = 180;
// The plug-in has placed the camera behind the player by then; the screen fades in over the
// pictures, which are read before the UI is drawn.
constexpr int pictureFrame = 6;

class LevelPictureTest : public ShippedGameTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        if (!IsSkipped())
            OpenOnLevel(GetParam(), Vec2D(static_cast<float>(pictureWidth), static_cast<float>(pictureHeight)));
    }
};

// Every mesh renderer the frame draws, with its culling and casting flags as they stand.
struct RendererFlags
{
    MeshRenderer* renderer;
    bool disableCulling;
    bool noShadow;
};

std::vector<RendererFlags> DrawnRenderers(GraphicEngine& engine)
{
    std::vector<RendererFlags> drawn;
    for (auto& [name, model] : engine.m_ModelMap)
        if (model)
            for (MeshRenderer* renderer : model->GetInstances())
                drawn.push_back({renderer, RendererTestAccess::DisableCulling(*renderer),
                                 RendererTestAccess::NoShadow(*renderer)});
    return drawn;
}

// The frame's picture before its UI, which fades and writes over the scene.
testsupport::Picture* pictureOut = nullptr;

void TakePictureBeforeTheUI(const char* pass)
{
    if (std::string(pass) == "ui" && pictureOut)
        *pictureOut = testsupport::Quantised(
            testsupport::ReadColourTexels(colorBuffers[GAME].fbo, pictureWidth, pictureHeight), pictureWidth,
            pictureHeight);
}

// The views of a frame: the camera as the game placed it, then turned about the vertical on its
// spot, so that other objects and lights cross the edges of the view and of the shadow maps.
constexpr float viewTurns[] = {0.0f, 90.0f, 180.0f, 270.0f};

TEST_P(LevelPictureTest, LeavingOutWhatCannotShowKeepsThePicture)
{
    std::vector<std::pair<testsupport::Picture, testsupport::Picture>> views;
    int frame = 0;
    int culledRenderers = 0;
    int renderers = 0;
    VesperEngine::stepObserver = [&](Step step) {
        if (AtFixedFrameTime(step))
            ++frame;
        if (step != Step::FrameRender || frame != pictureFrame)
            return;
        GraphicEngine& engine = *GraphicEngine::GetExisting();
        Transform* eye = engine.GetActiveCam() && engine.GetActiveCam()->GetGameObject()
                             ? engine.GetActiveCam()->GetGameObject()->GetTransform()
                             : nullptr;
        std::vector<RendererFlags> drawn = DrawnRenderers(engine);
        renderers = static_cast<int>(drawn.size());
        for (const RendererFlags& flags : drawn)
            culledRenderers += flags.renderer->IsInView() ? 0 : 1;
        const Vec3D placed = eye ? eye->GetWorldRotation() : Vec3D();
        GraphicEngine::passMarker = TakePictureBeforeTheUI;
        for (float turn : viewTurns)
        {
            if (eye)
                eye->SetWorldRotation(placed + Vec3D(0.0f, turn, 0.0f));
            auto& [culled, whole] = views.emplace_back();
            pictureOut = &culled;
            engine.Render(GAME);
            // The same frame again with everything in.
            for (const RendererFlags& flags : drawn)
            {
                RendererTestAccess::DisableCulling(*flags.renderer) = true;
                RendererTestAccess::NoShadow(*flags.renderer) = false;
            }
            GraphicEngine::limitLightsToReach = false;
            pictureOut = &whole;
            engine.Render(GAME);
            GraphicEngine::limitLightsToReach = true;
            for (const RendererFlags& flags : drawn)
            {
                RendererTestAccess::DisableCulling(*flags.renderer) = flags.disableCulling;
                RendererTestAccess::NoShadow(*flags.renderer) = flags.noShadow;
            }
        }
        if (eye)
            eye->SetWorldRotation(placed);
        GraphicEngine::passMarker = nullptr;
        pictureOut = nullptr;
        VesperEngine::RequestQuit();
    };
    {
        VesperEngine engine;
        EXPECT_EQ(VesperEngine::Start(*platform), 0);
    }
    VesperEngine::stepObserver = nullptr;
    GraphicEngine::passMarker = nullptr;
    GraphicEngine::limitLightsToReach = true;

    ASSERT_GE(frame, pictureFrame) << "the level did not run";
    ASSERT_EQ(views.size(), std::size(viewTurns));
    RecordProperty("renderers", renderers);
    RecordProperty("culled", culledRenderers);
    std::string level = GetParam();
    level = level.substr(level.rfind('/') + 1);
    level = level.substr(0, level.find('.'));
    for (std::size_t v = 0; v < views.size(); ++v)
    {
        const auto& [culled, whole] = views[v];
        ASSERT_EQ(culled.width, pictureWidth) << "no picture of view " << v;
        ASSERT_EQ(whole.width, pictureWidth) << "no picture of view " << v << " with everything in";
        testsupport::ExpectAlike(culled, whole, level + "-" + std::to_string(static_cast<int>(viewTurns[v])) + ".png");
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPictureTest,
                         ::testing::Values("data/levels/hub.vpl", "data/levels/Kite.vpl", "data/levels/Level3.vpl"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name = name.substr(name.rfind('/') + 1);
                             return name.substr(0, name.find('.'));
                         });
} // namespace
