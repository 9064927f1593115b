// The shipped playable levels as a player sees them: each one's opening view and two views along
// its course, drawn by the built data set and Game at the shipped settings in a small window, with
// the player's figure shown and hidden. Every view is lit and readable: little of it clips white,
// its brightness is in the middle of the range, the player's shadow shows on the ground and she
// stands out from what is behind her.

#include "programfixture.h"
#include "windowframe.h"

#include "support/displaydrivers.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/directionallight.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/rigidbody3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

// Where a view is taken from: the player as the level starts her, or put at a place facing a yaw
// (the section named shown made visible first, for a level that shows it later).
struct ViewPlace
{
    const char* name;
    std::optional<Vec3D> at;
    float yaw = 0.0f;
    const char* shown = nullptr;
};

struct LevelViews
{
    const char* level;
    const char* rootName;
    std::vector<ViewPlace> views;
};

// The views of every shipped playable level, along the way its course goes.
const LevelViews shippedViews[] = {
    {"data/levels/hub.vpl",
     "hub",
     {{"opening", std::nullopt},
      {"toward the lanterns", Vec3D(-1600.0f, 45.0f, 0.0f), 90.0f},
      {"on the grapple platform", Vec3D(-3300.0f, 45.0f, 0.0f), 90.0f}}},
    {"data/levels/Kite.vpl",
     "Kite",
     {{"opening", std::nullopt},
      {"on the second platform", Vec3D(150.0f, 45.0f, 2350.0f), 180.0f},
      {"on the sixth platform", Vec3D(150.0f, 45.0f, 5950.0f), 180.0f}}},
    {"data/levels/Level3.vpl",
     "Level3",
     {{"opening", std::nullopt},
      {"in the cloud section", Vec3D(0.0f, 3045.0f, -800.0f), 180.0f, "LEV3_SEC2"},
      {"in the last section", Vec3D(0.0f, 6045.0f, -800.0f), 180.0f, "LEV3_SEC3"}}},
};

// What one view shows of the rule.
struct Look
{
    double meanLuminance = 0.0;
    double clipped = 0.0;
    // Mean luminance of the figure's pixels less that of the same pixels without her, and the
    // distance between their mean colours (each less its luminance).
    double figureContrast = 0.0;
    double figureColour = 0.0;
    int figurePixels = 0;
    // The ground in the core of her shadow over the same ground without her.
    double shadowRatio = 1.0;
    int shadowSamples = 0;
};

struct Chroma
{
    double r = 0.0, g = 0.0, b = 0.0;
};

// The pixel (x, y) of frame less its luminance, in 0 to 1.
Chroma ChromaAt(const Frame& frame, int x, int y)
{
    const std::uint8_t* p = &frame.rgb[(static_cast<std::size_t>(y) * frame.width + x) * 3];
    const double l = frame.Luminance(x, y);
    return {p[0] / 255.0 - l, p[1] / 255.0 - l, p[2] / 255.0 - l};
}

// The pixel of the world point p, or none when it lies behind the camera or off the frame.
std::optional<std::pair<int, int>> PixelOf(const Vec3D& p, const Mtx44& viewProjection, const Frame& frame)
{
    const Vec4D clip = viewProjection * Vec4D(p.x, p.y, p.z, 1.0f);
    if (clip.w <= 0.0f)
        return std::nullopt;
    const int x = static_cast<int>((clip.x / clip.w + 1.0f) * 0.5f * frame.width);
    const int y = static_cast<int>((clip.y / clip.w + 1.0f) * 0.5f * frame.height);
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height)
        return std::nullopt;
    return std::pair{x, y};
}

// The rule's figures of a view drawn with the figure (shown) and without it (hidden), seen from
// eye; feet is where her model stands and towardsSun the direction to the level's sun.
Look Measure(const Frame& shown, const Frame& hidden, const Vec3D& feet, const Vec3D& towardsSun, const Vec3D& eye,
             const Mtx44& viewProjection)
{
    Look look;
    const std::size_t pixels = static_cast<std::size_t>(shown.width) * shown.height;
    std::size_t clipped = 0;
    double luminance = 0.0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x)
        {
            clipped += shown.ClippedWhite(static_cast<std::size_t>(y) * shown.width + x) ? 1 : 0;
            luminance += shown.Luminance(x, y);
        }
    look.clipped = static_cast<double>(clipped) / static_cast<double>(pixels);
    look.meanLuminance = luminance / static_cast<double>(pixels);

    // Her pixels: those that change when she goes and whose line of sight meets the box her
    // figure (100 tall, 32 across with the arms) stands in; the ground beside her, her shadow
    // included, is left out.
    const Vec3D bodyLow = feet + Vec3D(-16.0f, 0.0f, -16.0f), bodyHigh = feet + Vec3D(16.0f, 102.0f, 16.0f);
    const ScreenBox box = ProjectBox(bodyLow, bodyHigh, viewProjection, shown.width, shown.height);
    const Mtx44 toWorld = viewProjection.inversed();
    const auto onHer = [&](int x, int y) {
        const Vec4D far = toWorld * Vec4D((x + 0.5f) / shown.width * 2.0f - 1.0f, (y + 0.5f) / shown.height * 2.0f - 1.0f,
                                          1.0f, 1.0f);
        const Vec3D through(far.x / far.w, far.y / far.w, far.z / far.w);
        return RayHitsBox(eye, through - eye, bodyLow, bodyHigh).has_value();
    };
    double with = 0.0, without = 0.0;
    Chroma withColour, withoutColour;
    for (int y = std::max(box.bottom, 0); y <= std::min(box.top, shown.height - 1); ++y)
        for (int x = std::max(box.left, 0); x <= std::min(box.right, shown.width - 1); ++x)
        {
            if (!shown.Differs(hidden, x, y) || !onHer(x, y))
                continue;
            ++look.figurePixels;
            with += shown.Luminance(x, y);
            without += hidden.Luminance(x, y);
            const Chroma a = ChromaAt(shown, x, y), b = ChromaAt(hidden, x, y);
            withColour = {withColour.r + a.r, withColour.g + a.g, withColour.b + a.b};
            withoutColour = {withoutColour.r + b.r, withoutColour.g + b.g, withoutColour.b + b.b};
        }
    if (look.figurePixels > 0)
    {
        const double n = look.figurePixels;
        look.figureContrast = std::fabs(with - without) / n;
        look.figureColour = std::sqrt(std::pow((withColour.r - withoutColour.r) / n, 2.0) +
                                      std::pow((withColour.g - withoutColour.g) / n, 2.0) +
                                      std::pow((withColour.b - withoutColour.b) / n, 2.0));
    }

    // Ground points whose way to the sun crosses her torso, and do so a few units to every side
    // too: the core of her shadow, away from its soft edge. Points her body hides from the eye
    // are left out.
    const Vec3D coreLow = feet + Vec3D(-7.0f, 46.0f, -7.0f), coreHigh = feet + Vec3D(7.0f, 84.0f, 7.0f);
    const auto inCore = [&](const Vec3D& p) { return RayHitsBox(p, towardsSun, coreLow, coreHigh).has_value(); };
    double shadowShown = 0.0, shadowHidden = 0.0;
    for (float dx = -250.0f; dx <= 250.0f; dx += 2.0f)
        for (float dz = -250.0f; dz <= 250.0f; dz += 2.0f)
        {
            const Vec3D p(feet.x + dx, feet.y + 0.5f, feet.z + dz);
            bool core = inCore(p);
            for (const Vec3D& step : {Vec3D(3, 0, 0), Vec3D(-3, 0, 0), Vec3D(0, 0, 3), Vec3D(0, 0, -3)})
                core = core && inCore(p + step);
            if (!core)
                continue;
            const std::optional<float> behindHer = RayHitsBox(p, eye - p, bodyLow, bodyHigh);
            const std::optional<std::pair<int, int>> pixel = PixelOf(p, viewProjection, shown);
            if (!pixel || (behindHer && *behindHer < 1.0f))
                continue;
            ++look.shadowSamples;
            shadowShown += shown.Luminance(pixel->first, pixel->second);
            shadowHidden += hidden.Luminance(pixel->first, pixel->second);
        }
    if (look.shadowSamples > 0 && shadowHidden > 0.0)
        look.shadowRatio = shadowShown / shadowHidden;
    return look;
}

class ShippedLevelLookTest : public ShippedGameTest, public ::testing::WithParamInterface<LevelViews>
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        if (IsSkipped())
            return;
        // Small, so the software rasteriser draws the views quickly; the look does not depend on it.
        EditEngineConfig([](GameEngine& game, GraphicEngine&) {
            game.windowSize = Vec2D(640.0f, 360.0f);
            game.defaultLevel = GetParam().level;
        });
    }
};

TEST_P(ShippedLevelLookTest, EveryViewIsLitReadableAndShowsThePlayerAndHerShadow)
{
    const LevelViews& level = GetParam();
    // Frames in the level before the opening view: she has landed, every shadow map is drawn and
    // the guide butterflies that gather round her at the start have set off.
    constexpr int openingFrame = 60, settleFrames = 15;
    std::vector<Look> looks;
    std::vector<std::string> problems;
    std::size_t view = 0;
    int inLevel = 0, waitUntil = openingFrame;
    bool hidden = false;
    Frame shown;
    Vec3D feet, towardsSun, eye;
    Mtx44 viewProjection;
    VesperEngine::stepObserver = [&](Step step) {
        AtFixedFrameTime(step);
        Level* running = GameEngine::gameEngine != nullptr ? GameEngine::gameEngine->currentLevel : nullptr;
        if (step != Step::FrameRender || running == nullptr || GameEngine::loadState != 1 ||
            running->root.GetName() != level.rootName)
            return;
        if (++inLevel < waitUntil)
            return;
        GameObject* avenna = GameObject::Find("Avenna");
        GameObject* model = GameObject::Find("CharacterModel");
        GameObject* sun = GameObject::Find("Directional Light");
        auto* light = sun != nullptr && sun->GetComponent<LightComponent>() != nullptr
                          ? dynamic_cast<DirectionalLight*>(sun->GetComponent<LightComponent>()->GetLight())
                          : nullptr;
        if (avenna == nullptr || model == nullptr || light == nullptr)
        {
            problems.push_back("the level lacks its player, her figure or its sun");
            VesperEngine::RequestQuit();
            return;
        }
        if (!hidden)
        {
            shown = ReadWindow();
            feet = model->GetTransform()->GetWorldPosition();
            towardsSun = -light->m_Dir;
            towardsSun.Normalize();
            viewProjection = Camera::sharedViewProj;
            eye = Camera::sharedEye;
            model->SetActive(false);
            hidden = true;
            waitUntil = inLevel + 1;
            return;
        }
        looks.push_back(Measure(shown, ReadWindow(), feet, towardsSun, eye, viewProjection));
        model->SetActive(true);
        hidden = false;
        if (++view == level.views.size())
        {
            VesperEngine::RequestQuit();
            return;
        }
        const ViewPlace& next = level.views[view];
        if (next.shown != nullptr)
            if (GameObject* section = GameObject::Find(next.shown))
                section->SetActive(true);
        PlacePlayer(*avenna, *next.at, next.yaw);
        avenna->GetComponent<Rigidbody3D>()->velocity = Vec3D(0.0f, 0.0f, 0.0f);
        waitUntil = inLevel + settleFrames;
    };
    {
        VesperEngine engine;
        EXPECT_EQ(VesperEngine::Start(*platform), 0);
    }
    VesperEngine::stepObserver = nullptr;

    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(looks.size(), level.views.size()) << "the level did not run";
    for (std::size_t i = 0; i < looks.size(); ++i)
    {
        const Look& look = looks[i];
        SCOPED_TRACE(level.views[i].name);
        std::printf("%s, %s: mean luminance %.3f, clipped white %.4f, shadow ratio %.3f (%d samples), figure "
                    "contrast %.3f colour %.3f (%d pixels)\n",
                    level.rootName, level.views[i].name, look.meanLuminance, look.clipped, look.shadowRatio,
                    look.shadowSamples, look.figureContrast, look.figureColour, look.figurePixels);
        EXPECT_LE(look.clipped, 0.05) << "share of pixels clipped white";
        EXPECT_GE(look.meanLuminance, 0.25) << "the view is not too dark";
        EXPECT_LE(look.meanLuminance, 0.6) << "the view is not washed out";
        EXPECT_GT(look.shadowSamples, 20) << "her shadow falls in view";
        EXPECT_LE(look.shadowRatio, 0.8) << "her shadow is at least a fifth darker than the ground without it";
        EXPECT_GT(look.figurePixels, 150) << "her figure shows";
        EXPECT_TRUE(look.figureContrast >= 0.15 || look.figureColour >= 0.1)
            << "she stands out from what is behind her: contrast " << look.figureContrast << ", colour "
            << look.figureColour;
    }
    for (const auto& [id, entry] : Debug::logIDList)
        EXPECT_NE(entry.type, Debug::Error) << entry.text;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedLevelLookTest, ::testing::ValuesIn(shippedViews),
                         [](const ::testing::TestParamInfo<LevelViews>& info) { return std::string(info.param.rootName); });
} // namespace
