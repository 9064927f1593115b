// The shipped start level as a player first sees it: the built data set, the program's own
// start-up on the real platform layer under Xvfb, and the window's frame read back.

#include "programfixture.h"
#include "windowframe.h"

#include "support/displaydrivers.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/directionallight.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

// The start level's cube and sun, and the camera the frame was drawn from.
struct Scene
{
    Vec3D cubeLow, cubeHigh;
    Vec3D towardsSun;
    Vec3D eye;
    Mtx44 viewProjection;
};

// The floor's pixels beside the cube, split by whether the cube hides them from the sun; pixels
// near the shadow's edge, hidden from the camera by the cube or off the screen are left out.
struct FloorSplit
{
    double shadowed = 0.0, lit = 0.0;
    int shadowedCount = 0, litCount = 0;
};

FloorSplit SplitFloor(const Frame& frame, const Scene& scene)
{
    const auto inShadow = [&](const Vec3D& p) {
        return RayHitsBox(p, scene.towardsSun, scene.cubeLow, scene.cubeHigh).has_value();
    };
    FloorSplit split;
    const Vec3D centre = (scene.cubeLow + scene.cubeHigh) * 0.5f;
    for (float dx = -300.0f; dx <= 300.0f; dx += 10.0f)
        for (float dz = -300.0f; dz <= 300.0f; dz += 10.0f)
        {
            const Vec3D p(centre.x + dx, 0.0f, centre.z + dz);
            const bool shadowed = inShadow(p);
            bool edge = false;
            for (const Vec3D& step : {Vec3D(15, 0, 0), Vec3D(-15, 0, 0), Vec3D(0, 0, 15), Vec3D(0, 0, -15)})
                edge = edge || inShadow(p + step) != shadowed;
            if (edge)
                continue;
            const Vec3D towardsEye = scene.eye - p;
            const std::optional<float> blocked = RayHitsBox(p, towardsEye, scene.cubeLow, scene.cubeHigh);
            if (blocked && *blocked < 1.0f)
                continue;
            const Vec4D clip = scene.viewProjection * Vec4D(p.x, p.y, p.z, 1.0f);
            if (clip.w <= 0.0f)
                continue;
            const int x = static_cast<int>((clip.x / clip.w + 1.0f) * 0.5f * frame.width);
            const int y = static_cast<int>((clip.y / clip.w + 1.0f) * 0.5f * frame.height);
            if (x < 0 || y < 0 || x >= frame.width || y >= frame.height)
                continue;
            (shadowed ? split.shadowed : split.lit) += frame.Luminance(x, y);
            ++(shadowed ? split.shadowedCount : split.litCount);
        }
    return split;
}

// The cube, the sun and the camera of the running level, and the text child of the start
// button reading "Start" when it has one; false (with the failure reported) when one of the
// others is missing.
bool FindScene(std::optional<Scene>& scene, GameObject*& buttonText)
{
    GameObject* cube = GameObject::Find("Cube");
    GameObject* sun = GameObject::Find("Directional Light");
    GameObject* button = GameObject::Find("Start Button");
    GameObject* eye = GameObject::Find("Main Camera");
    if (!cube || !sun || !button || !eye || !sun->GetComponent<LightComponent>())
    {
        ADD_FAILURE() << "the start level lacks its cube, sun, start button or camera";
        return false;
    }
    auto* light = dynamic_cast<DirectionalLight*>(sun->GetComponent<LightComponent>()->GetLight());
    if (light == nullptr)
    {
        ADD_FAILURE() << "the sun is not a directional light";
        return false;
    }
    // The cube model is 100 across at scale 1.
    const Vec3D half = cube->GetTransform()->GetWorldScale() * 50.0f;
    const Vec3D at = cube->GetTransform()->GetWorldPosition();
    scene = Scene{at - half, at + half, -light->m_Dir, eye->GetTransform()->GetWorldPosition(), Camera::sharedViewProj};
    for (GameObject* child : button->GetChildrens())
        if (auto* text = child->GetComponent<TextRenderer>(); text && text->text == "Start")
            buttonText = child;
    return true;
}

class StartLevelViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        ClearLog();
        CopyShippedData();
        OpenOnLevel("data/levels/Start.vpl");
        std::string why;
        platform = AnsweringSdlPlatform(why);
        if (!platform)
            GTEST_SKIP() << why;
    }

    void TearDown() override { VesperEngine::stepObserver = nullptr; }

    WorkingFolder folder;
    std::unique_ptr<Platform> platform;
};

// Three frames once the level runs: as shipped, without the button's text, without the UI.
TEST_F(StartLevelViewTest, TheStartLevelIsNotWashedOutShowsTheCubesShadowAndAReadableStartButton)
{
    std::vector<Frame> frames;
    std::optional<Scene> scene;
    GameObject* buttonText = nullptr;
    int rendered = 0;
    VesperEngine::stepObserver = [&](Step step) {
        if (step == Step::RendererReady)
            KeepDisplayDriversLoaded();
        // A few frames in, the level runs and every shadow map has been drawn.
        if (step != Step::FrameRender || ++rendered < 4 || frames.size() == 3)
            return;
        frames.push_back(ReadWindow());
        GameObject* canvas = GameObject::Find("Canvas");
        if (frames.size() == 1)
        {
            if (!FindScene(scene, buttonText))
                VesperEngine::RequestQuit();
            else if (buttonText != nullptr)
                buttonText->SetActive(false);
        }
        else if (frames.size() == 2)
        {
            if (buttonText != nullptr)
                buttonText->SetActive(true);
            if (canvas != nullptr)
                canvas->SetActive(false);
        }
        else
            VesperEngine::RequestQuit();
    };
    {
        VesperEngine engine;
        EXPECT_EQ(VesperEngine::Start(*platform), 0);
    }
    ASSERT_EQ(frames.size(), 3u);
    ASSERT_TRUE(scene);
    const Frame& shipped = frames[0];
    ASSERT_GT(shipped.width, 0);

    std::size_t clipped = 0;
    const std::size_t pixels = static_cast<std::size_t>(shipped.width) * shipped.height;
    for (std::size_t i = 0; i < pixels; ++i)
        clipped += shipped.ClippedWhite(i) ? 1 : 0;
    EXPECT_LE(static_cast<double>(clipped) / static_cast<double>(pixels), 0.05) << "share of pixels clipped white";

    // The 3D scene alone, so that no widget stands over the floor.
    const FloorSplit split = SplitFloor(frames[2], *scene);
    ASSERT_GT(split.shadowedCount, 10);
    ASSERT_GT(split.litCount, 10);
    const double shadowed = split.shadowed / split.shadowedCount, lit = split.lit / split.litCount;
    EXPECT_LE(shadowed, 0.8 * lit) << "shadow " << shadowed << " against lit floor " << lit;
    EXPECT_LT(lit, 0.95) << "the lit floor is not white";

    // The text is what changes when it goes: many pixels, all in one button-sized patch, and far
    // from the button's own colour.
    ASSERT_NE(buttonText, nullptr) << "the start button carries a text child reading \"Start\"";
    int changed = 0, left = shipped.width, right = 0, bottom = shipped.height, top = 0;
    double contrast = 0.0;
    for (int y = 0; y < shipped.height; ++y)
        for (int x = 0; x < shipped.width; ++x)
            if (shipped.Differs(frames[1], x, y))
            {
                ++changed;
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::min(bottom, y);
                top = std::max(top, y);
                contrast += std::fabs(shipped.Luminance(x, y) - frames[1].Luminance(x, y));
            }
    ASSERT_GT(changed, 150) << "the button's text shows";
    EXPECT_LT(right - left, shipped.width / 4) << "the changes lie on the button";
    EXPECT_LT(top - bottom, shipped.height / 8) << "the changes lie on the button";
    EXPECT_GT(contrast / changed, 0.4) << "the text stands out from the button";
}
} // namespace
