// The shipped playable levels as a player sees them: each one's opening view and the views along
// its course, drawn by the built data set and Game at the shipped settings in a small window, with
// the player's figure shown and hidden. Every view is lit and readable: little of it clips white,
// its brightness is in the middle of the range, the player's shadow shows on the ground and she
// stands out from what is behind her. The guide swarm glows at its brightest in every view after
// the first, one view has it gathered round her, and a dialogue's line, where one shows, is read
// whole: in the frame, tall enough, drawn as letters and standing out from what is behind it.

#include "shippedlevels.h"
#include "windowframe.h"

#include "support/displaydrivers.h"
#include "systems/engines/time.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/graphicengine.h"
#include "systems/input/input.h"
#include "systems/platform/platformevent.h"
#include "vesperengines/components/dialoguezone.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/rigidbody3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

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
    // Guide butterflies whose place lies in the frame.
    int guidesInView = 0;
    // The brightest soft patch of its sky (SkyPatch).
    double skyPatch = 0.0;
};

// What one view shows of its dialogue line: the box its letters span on the screen, the share
// of that box the letters change, their cores' contrast to the same pixels without them and the
// share of them clipped white.
struct LineLook
{
    bool found = false;
    bool whole = true;
    ScreenBox box;
    double height = 0.0;
    double coverage = 0.0;
    double contrast = 0.0;
    double clipped = 0.0;
    int pixels = 0;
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

// The first line of zone on its renderer, or null while none shows fully.
Text3DRenderer* FirstLineShown(DialogueZone& zone)
{
    if (zone.dialogueItems.empty())
        return nullptr;
    const auto line = zone.activeLines.find(&zone.dialogueItems.front());
    return line != zone.activeLines.end() && line->second->dissolve == 0.0f ? line->second : nullptr;
}

// The screen box of text's glyphs, and whether every corner of them lies in the frame.
void LineBox(const Text3DRenderer& text, const Mtx44& viewProjection, const Frame& frame, LineLook& line)
{
    const Mtx44 world = text.GetGameObject()->GetTransform()->getTransformMatrix();
    for (const Vertex& vertex : text.vertices)
    {
        const Vec4D p = world * Vec4D(vertex.position.x, vertex.position.y, vertex.position.z, 1.0f);
        const Vec4D clip = viewProjection * Vec4D(p.x / p.w, p.y / p.w, p.z / p.w, 1.0f);
        if (clip.w <= 0.0f)
        {
            line.whole = false;
            continue;
        }
        const int x = static_cast<int>((clip.x / clip.w + 1.0f) * 0.5f * frame.width);
        const int y = static_cast<int>((clip.y / clip.w + 1.0f) * 0.5f * frame.height);
        line.whole = line.whole && x >= 0 && y >= 0 && x < frame.width && y < frame.height;
        line.box.left = std::min(line.box.left, x);
        line.box.right = std::max(line.box.right, x);
        line.box.bottom = std::min(line.box.bottom, y);
        line.box.top = std::max(line.box.top, y);
    }
    line.height = static_cast<double>(line.box.top - line.box.bottom) / frame.height;
}

// The letters' pixels: those of the line's box that change when the line goes. Their contrast is
// that of the letters' cores, the half of them that change most: the soft glow round the letters
// changes too, but less.
void MeasureLine(const Frame& shown, const Frame& without, LineLook& line)
{
    int boxPixels = 0, clipped = 0;
    std::vector<double> differences;
    for (int y = std::max(line.box.bottom, 0); y <= std::min(line.box.top, shown.height - 1); ++y)
        for (int x = std::max(line.box.left, 0); x <= std::min(line.box.right, shown.width - 1); ++x)
        {
            ++boxPixels;
            if (!shown.Differs(without, x, y))
                continue;
            ++line.pixels;
            differences.push_back(std::fabs(shown.Luminance(x, y) - without.Luminance(x, y)));
            clipped += shown.ClippedWhite(static_cast<std::size_t>(y) * shown.width + x) ? 1 : 0;
        }
    if (boxPixels > 0)
        line.coverage = static_cast<double>(line.pixels) / boxPixels;
    if (line.pixels > 0)
    {
        std::sort(differences.begin(), differences.end(), std::greater<>());
        const std::size_t cores = (differences.size() + 1) / 2;
        line.contrast = std::accumulate(differences.begin(), differences.begin() + cores, 0.0) / cores;
        line.clipped = static_cast<double>(clipped) / line.pixels;
    }
}

// The sky's brightest soft patch in a view: what the sky box adds to each pixel (the view drawn
// with it less the view drawn without it, which takes out whatever stands or glows in front of
// it) over the blocks of skyBlock x skyBlock pixels that show the sky alone (every pixel changes
// when it goes), the largest mean above the median the sky adds in their rows. A smooth sky has
// none, and a star, a point a few pixels across, lights a small part of a block; a soft white
// square a tenth of the window across fills blocks.
constexpr int skyBlock = 24;

double SkyPatch(const Frame& shown, const Frame& withoutSky)
{
    const auto isSky = [&](int x, int y) { return shown.Differs(withoutSky, x, y); };
    const auto added = [&](int x, int y) { return shown.Luminance(x, y) - withoutSky.Luminance(x, y); };
    std::vector<double> rowMedian(static_cast<std::size_t>(shown.height), 0.0);
    for (int y = 0; y < shown.height; ++y)
    {
        std::vector<double> sky;
        for (int x = 0; x < shown.width; ++x)
            if (isSky(x, y))
                sky.push_back(added(x, y));
        if (sky.empty())
            continue;
        std::nth_element(sky.begin(), sky.begin() + sky.size() / 2, sky.end());
        rowMedian[static_cast<std::size_t>(y)] = sky[sky.size() / 2];
    }
    double brightest = 0.0;
    for (int y = 0; y + skyBlock <= shown.height; y += skyBlock / 3)
        for (int x = 0; x + skyBlock <= shown.width; x += skyBlock / 3)
        {
            double above = 0.0;
            bool allSky = true;
            for (int by = y; by < y + skyBlock && allSky; ++by)
                for (int bx = x; bx < x + skyBlock && allSky; ++bx)
                {
                    allSky = isSky(bx, by);
                    above += added(bx, by) - rowMedian[static_cast<std::size_t>(by)];
                }
            if (allSky)
                brightest = std::max(brightest, above / (skyBlock * skyBlock));
        }
    return brightest;
}

// The line of a view is read whole: in the frame, tall enough, drawn as letters and standing out
// from what is behind it.
void ExpectReadable(const char* level, const char* view, const LineLook& line)
{
    std::printf("%s, %s: line box %d..%d x %d..%d, height %.3f of the frame, letters cover %.3f of it (%d "
                "pixels), contrast %.3f, clipped white %.3f\n",
                level, view, line.box.left, line.box.right, line.box.bottom, line.box.top, line.height,
                line.coverage, line.pixels, line.contrast, line.clipped);
    EXPECT_TRUE(line.whole) << "the whole line lies in the frame";
    EXPECT_GE(line.height, 0.035) << "the line is tall enough to read";
    // Letters leave gaps between them and inside them; a block of glow fills its box.
    EXPECT_GE(line.coverage, 0.08) << "the letters show";
    EXPECT_LE(line.coverage, 0.7) << "the line shows as letters, not as a block";
    EXPECT_GE(line.contrast, 0.2) << "the letters stand out from what is behind them";
    EXPECT_LE(line.clipped, 0.1) << "the letters are not washed out to white";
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

// Drawn at 640 x 360: her figure then covers a few thousand pixels.
using ShippedLevelLookTest = ShippedLevelTest;

TEST_P(ShippedLevelLookTest, EveryViewIsLitReadableAndShowsThePlayerAndHerShadow)
{
    const LevelViews& level = GetParam();
    // Frames in the level before the opening view: she has landed, every shadow map is drawn and
    // the guide butterflies that gather round her at the start have set off.
    constexpr int openingFrame = 60;
    // Each view is drawn as it stands, then without her figure, then without the sky box as well
    // (the world held still), then, with a line, without the line.
    enum class Phase
    {
        Shown,
        FigureHidden,
        SkyHidden,
        LineHidden
    };
    std::vector<Look> looks;
    std::vector<LineLook> lines(level.views.size());
    std::vector<std::string> problems;
    std::size_t view = 0;
    int inLevel = 0, waitUntil = openingFrame;
    Phase phase = Phase::Shown;
    Frame shown, figureHidden;
    Cubemap* sky = nullptr;
    Vec3D feet, towardsSun, eye;
    Mtx44 viewProjection;
    Text3DRenderer* lineShown = nullptr;
    VesperEngine::stepObserver = [&](Step step) {
        AtFixedFrameTime(step);
        Level* running = GameEngine::gameEngine != nullptr ? GameEngine::gameEngine->currentLevel : nullptr;
        if (step != Step::FrameRender || running == nullptr || GameEngine::loadState != 1 ||
            running->root.GetName() != level.rootName || view == level.views.size())
            return;
        if (++inLevel < waitUntil)
            return;
        GameObject* avenna = GameObject::Find("Avenna");
        GameObject* model = GameObject::Find("CharacterModel");
        GameObject* sun = GameObject::Find("Directional Light");
        GameObject* guidesObject = GameObject::Find("GuideManager");
        auto* guides = guidesObject != nullptr ? guidesObject->GetComponent<GuideManager>() : nullptr;
        auto* light = sun != nullptr && sun->GetComponent<LightComponent>() != nullptr
                          ? dynamic_cast<DirectionalLight*>(sun->GetComponent<LightComponent>()->GetLight())
                          : nullptr;
        if (avenna == nullptr || model == nullptr || light == nullptr)
        {
            problems.push_back("the level lacks its player, her figure or its sun");
            VesperEngine::RequestQuit();
            return;
        }
        const ViewPlace& place = level.views[view];
        if (phase == Phase::Shown)
        {
            shown = ReadWindow();
            feet = model->GetTransform()->GetWorldPosition();
            towardsSun = -light->m_Dir;
            towardsSun.Normalize();
            viewProjection = Camera::sharedViewProj;
            eye = Camera::sharedEye;
            if (place.dialogue != nullptr)
            {
                GameObject* zoneObject = GameObject::Find(place.dialogue);
                auto* zone = zoneObject != nullptr ? zoneObject->GetComponent<DialogueZone>() : nullptr;
                lineShown = zone != nullptr ? FirstLineShown(*zone) : nullptr;
                lines[view].found = lineShown != nullptr;
                if (lineShown != nullptr)
                    LineBox(*lineShown, viewProjection, shown, lines[view]);
            }
            model->SetActive(false);
            phase = Phase::FigureHidden;
            waitUntil = inLevel + 1;
            return;
        }
        if (phase == Phase::FigureHidden)
        {
            figureHidden = ReadWindow();
            Look look = Measure(shown, figureHidden, feet, towardsSun, eye, viewProjection);
            if (guides != nullptr)
                for (const GuideManager::Boid& boid : guides->guideTrail)
                    look.guidesInView += boid.go->GetActiveInHierachy() &&
                                                 PixelOf(boid.go->GetTransform()->GetWorldPosition(), viewProjection, shown)
                                             ? 1
                                             : 0;
            looks.push_back(look);
            GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
            sky = renderer->m_activeCubemap;
            renderer->m_activeCubemap = nullptr;
            Time::GetTime().isPaused = true;
            phase = Phase::SkyHidden;
            waitUntil = inLevel + 1;
            return;
        }
        if (phase == Phase::SkyHidden)
        {
            looks.back().skyPatch = SkyPatch(figureHidden, ReadWindow());
            GraphicEngine::GetGraphicEngine()->m_activeCubemap = sky;
            Time::GetTime().isPaused = false;
            model->SetActive(true);
            if (lineShown != nullptr)
            {
                lineShown->GetGameObject()->SetActive(false);
                phase = Phase::LineHidden;
                waitUntil = inLevel + 1;
                return;
            }
        }
        else
        {
            MeasureLine(shown, ReadWindow(), lines[view]);
            lineShown->GetGameObject()->SetActive(true);
            lineShown = nullptr;
        }
        phase = Phase::Shown;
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
        if (guides != nullptr)
        {
            // Held where the reset puts them, round her feet, and at the glow they rise to.
            if (next.guidesRoundHer)
                guides->Reset();
            guides->Fade(100.0f, 0.001f);
        }
        waitUntil = inLevel + next.settleFrames;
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
        const ViewPlace& place = level.views[i];
        SCOPED_TRACE(place.name);
        std::printf("%s, %s: mean luminance %.3f, clipped white %.4f, shadow ratio %.3f (%d samples), figure "
                    "contrast %.3f colour %.3f (%d pixels), %d guides in view, sky patch %.3f\n",
                    level.rootName, place.name, look.meanLuminance, look.clipped, look.shadowRatio,
                    look.shadowSamples, look.figureContrast, look.figureColour, look.figurePixels, look.guidesInView,
                    look.skyPatch);
        EXPECT_LE(look.clipped, 0.05) << "share of pixels clipped white";
        EXPECT_GE(look.meanLuminance, 0.25) << "the view is not too dark";
        EXPECT_LE(look.meanLuminance, 0.6) << "the view is not washed out";
        EXPECT_LE(look.skyPatch, 0.05) << "no soft bright patch hangs in the sky";
        // In a dialogue the gate behind her holds the camera close, over her shadow; the swarm
        // gathered at her feet flies through her shadow and lights it, so that view leaves her
        // shadow at the start to the opening view of the same place.
        if (place.dialogue == nullptr && !place.guidesRoundHer)
        {
            EXPECT_GT(look.shadowSamples, 20) << "her shadow falls in view";
            EXPECT_LE(look.shadowRatio, 0.8) << "her shadow is at least a fifth darker than the ground without it";
        }
        EXPECT_GT(look.figurePixels, 150) << "her figure shows";
        EXPECT_TRUE(look.figureContrast >= 0.15 || look.figureColour >= 0.1)
            << "she stands out from what is behind her: contrast " << look.figureContrast << ", colour "
            << look.figureColour;
        if (place.guidesRoundHer)
            EXPECT_GE(look.guidesInView, 4) << "the guide swarm round her is in view";
        if (place.dialogue == nullptr)
            continue;
        const LineLook& line = lines[i];
        ASSERT_TRUE(line.found) << "the dialogue's first line shows";
        ExpectReadable(level.rootName, place.name, line);
    }
    for (const auto& [id, entry] : Debug::logIDList)
        EXPECT_NE(entry.type, Debug::Error) << entry.text;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedLevelLookTest, ::testing::ValuesIn(ShippedLevelViews()), LevelTestName);

// How she comes into the hub's opening dialogue, by keys and mouse: from the level's start with
// the view turned west by the mouse and W held on, as the README tells a newcomer, or from the
// foot of the ledge north-east of it toward the zone's middle, as the route through the hub goes,
// W let go once the dialogue holds her.
struct DialogueApproach
{
    const char* name;
    // Where she is put first, facing yaw, or none: the level's start, turned west.
    std::optional<Vec3D> from;
    float yaw = 0.0f;
    bool holdOn = true;
    float frameTime = 1.0f / 60.0f;
};

void PrintTo(const DialogueApproach& approach, std::ostream* out)
{
    *out << approach.name << " at " << approach.frameTime << " s frames";
}

class HubDialogueApproachTest : public ShippedGameTest, public ::testing::WithParamInterface<DialogueApproach>
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        if (!IsSkipped())
            OpenOnLevel("data/levels/hub.vpl", Vec2D(640.0f, 360.0f));
    }
};

// The view's yaw in degrees, from +z toward +x.
float ViewYaw()
{
    GameObject* rig = GameObject::Find("PlayerCamera");
    auto* camera = rig != nullptr ? rig->GetComponent<Camera>() : nullptr;
    if (camera == nullptr)
        return 0.0f;
    const Vec3D forward = -Vec3D(camera->GetBack());
    return std::atan2(forward.x, forward.z) * 57.29578f;
}

// The first line is read whole from where she stands as it shows fully, half-way through and at
// its end, the camera following her as it does (held in by the dialogue's gates behind her).
TEST_P(HubDialogueApproachTest, TheFirstLineIsReadWholeWhileItShows)
{
    const DialogueApproach& approach = GetParam();
    // Frames in the level before she sets off: she has landed and the view has settled.
    constexpr int settled = 30;
    // Seconds of the dialogue's clock after the line shows fully at which it is looked at; it
    // shows fully for three.
    const float samplesAt[] = {0.0f, 1.4f, 2.8f};
    struct Sample
    {
        LineLook line;
        Vec3D at, eye;
        bool playing = false;
    };
    std::vector<Sample> samples;
    int inLevel = 0;
    bool turned = false, hidden = false;
    float lastMove = -1.0f, shownAt = -1.0f, seconds = 0.0f;
    Frame shown;
    Text3DRenderer* line = nullptr;
    const auto key = [](KeyCode code, bool down) {
        const bool held = Input::GetKey(code);
        if (down != held)
            Input::SetKeyState(code, down ? KeyState::Pressed : KeyState::Released);
    };
    VesperEngine::stepObserver = [&](Step step) {
        if (step == Step::RendererReady)
            KeepDisplayDriversLoaded();
        Level* running = GameEngine::gameEngine != nullptr ? GameEngine::gameEngine->currentLevel : nullptr;
        const bool inHub = running != nullptr && GameEngine::loadState == 1 && running->root.GetName() == "hub";
        GameObject* avenna = inHub ? GameObject::Find("Avenna") : nullptr;
        GameObject* zoneObject = inHub ? GameObject::Find("OpeningDialogue") : nullptr;
        auto* zone = zoneObject != nullptr ? zoneObject->GetComponent<DialogueZone>() : nullptr;
        if (step == Step::FrameInputEarly)
        {
            Time::GetTime().deltaTime = approach.frameTime;
            HoldFocus();
            if (avenna == nullptr || zone == nullptr || inLevel < settled)
                return;
            if (approach.from && inLevel == settled)
            {
                PlacePlayer(*avenna, *approach.from, approach.yaw);
                turned = true;
                return;
            }
            // Turned west by the mouse, a move at a time once the last is spent.
            if (!turned)
            {
                const float error = -90.0f - ViewYaw();
                turned = std::fabs(error) < 2.0f;
                if (!turned && seconds - lastMove > 0.5f)
                {
                    MouseRecord record;
                    record.lastX = static_cast<int>(std::lround(-error));
                    record.x = static_cast<int>(Input::GetMousePosition().x);
                    record.y = static_cast<int>(Input::GetMousePosition().y);
                    Input::UpdateMouse(record);
                    lastMove = seconds;
                }
                return;
            }
            key(KeyCode::W, approach.holdOn || !zone->playing);
            return;
        }
        if (step != Step::FrameRender || avenna == nullptr || zone == nullptr)
            return;
        ++inLevel;
        seconds += std::min(approach.frameTime, 1.0f / 12.0f);
        if (hidden)
        {
            MeasureLine(shown, ReadWindow(), samples.back().line);
            line->GetGameObject()->SetActive(true);
            Time::GetTime().isPaused = false;
            hidden = false;
            if (samples.size() == std::size(samplesAt))
                VesperEngine::RequestQuit();
            return;
        }
        if (seconds > 40.0f)
        {
            VesperEngine::RequestQuit();
            return;
        }
        line = FirstLineShown(*zone);
        if (line == nullptr || samples.size() == std::size(samplesAt))
            return;
        if (shownAt < 0.0f)
            shownAt = zone->intervalTimer;
        if (zone->intervalTimer + 1e-4f < shownAt + samplesAt[samples.size()])
            return;
        // Drawn with the line, then, the world held still, without it.
        Sample sample;
        shown = ReadWindow();
        sample.at = avenna->GetTransform()->GetWorldPosition();
        sample.eye = Camera::sharedEye;
        sample.playing = zone->playing;
        LineBox(*line, Camera::sharedViewProj, shown, sample.line);
        sample.line.found = true;
        samples.push_back(sample);
        line->GetGameObject()->SetActive(false);
        Time::GetTime().isPaused = true;
        hidden = true;
    };
    {
        VesperEngine engine;
        EXPECT_EQ(VesperEngine::Start(*platform), 0);
    }
    VesperEngine::stepObserver = nullptr;

    EXPECT_TRUE(turned) << "the view turned west";
    ASSERT_EQ(samples.size(), std::size(samplesAt)) << "the first line showed fully for its whole time";
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const Sample& sample = samples[i];
        const std::string name = std::string(approach.name) + ", " + std::to_string(samplesAt[i]).substr(0, 3) + " s";
        SCOPED_TRACE(name);
        std::printf("%s: she stands at (%.0f, %.0f, %.0f), the eye at (%.0f, %.0f, %.0f)\n", name.c_str(), sample.at.x,
                    sample.at.y, sample.at.z, sample.eye.x, sample.eye.y, sample.eye.z);
        EXPECT_TRUE(sample.playing) << "the dialogue holds her";
        ExpectReadable("hub", name.c_str(), sample.line);
    }
    for (const auto& [id, entry] : Debug::logIDList)
        EXPECT_NE(entry.type, Debug::Error) << entry.text;
}

// The route comes off the ledge's west side toward the zone's middle; she is put on that line on
// the ground, facing along it.
const DialogueApproach approaches[] = {
    {"straight west from the start", std::nullopt, 0.0f, true, 1.0f / 60.0f},
    {"straight west from the start", std::nullopt, 0.0f, true, 0.25f},
    {"from the ledge north-east", Vec3D(0.0f, 45.0f, 660.0f), 34.3f, false, 1.0f / 60.0f},
    {"from the ledge north-east", Vec3D(0.0f, 45.0f, 660.0f), 34.3f, false, 0.25f},
};

std::string ApproachName(const ::testing::TestParamInfo<DialogueApproach>& info)
{
    std::string name;
    bool wordStart = true;
    for (const char* c = info.param.name; *c != '\0'; ++c)
    {
        const unsigned char letter = static_cast<unsigned char>(*c);
        if (std::isalnum(letter))
            name += static_cast<char>(wordStart ? std::toupper(letter) : letter);
        wordStart = !std::isalnum(letter);
    }
    return name + (info.param.frameTime > 0.1f ? "AtQuarterSecondFrames" : "At60Fps");
}

INSTANTIATE_TEST_SUITE_P(Hub, HubDialogueApproachTest, ::testing::ValuesIn(approaches), ApproachName);
} // namespace
