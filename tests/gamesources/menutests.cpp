// The menus' bodies on a running level: the title screen's fire, page fades, sub-page switch and
// slide, the credits pages and roll, the pause menu's phases, widget lists and what a pause
// holds and gives back, the full-screen key, and the test components' lines, keys and exposure.

#include "boundgamefixture.h"
#include "cinematicactions.h"
#include "dllbodies.h"
#include "mainmenu.h"
#include "pausemenu.h"

#include "systems/audio/audiosource.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/physics/collision2d.h"
#include "systems/physics/collision3d.h"
#include "systems/engines/time.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/graphicengine.h"
#include "vesperengines/components/button.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/buttontest.h"
#include "vesperengines/components/checkbox.h"
#include "vesperengines/components/creditscontroller.h"
#include "vesperengines/components/mainmenu.h"
#include "vesperengines/components/menuscripts.h"
#include "vesperengines/components/panel.h"
#include "vesperengines/components/pausemenu.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/testbehaviour.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/components/rigidbody3d.h"
#include "systems/input/input.h"
#include "vesperengines/components/textrenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using namespace gamesourcestest;

constexpr float pi = 3.14159265358979f;

// Base of the menu tests. The menus keep their running state in statics and in CanvasSystem, not
// in the fixture, so both ends of a test reset them. The helpers build the objects under the names
// the menus look up.
class GameMenuTest : public BoundGameTest
{
protected:
    void SetUp() override
    {
        BoundGameTest::SetUp();
        // Timers and fade flags live in these statics and would carry over from one test to the
        // next, so a test could start in the middle of a fade.
        MainMenuStatics() = MainMenuState();
        PauseMenuStatics() = PauseMenuState();
        CanvasSystem::disabled = false;
        CanvasSystem::currWidget = nullptr;
        Time::GetTime().timeScale = 1.0f;
    }

    void TearDown() override
    {
        // Tests may end with a fade running or the game paused at time scale 0. Resetting here as
        // well keeps that from reaching a test of another fixture.
        MainMenuStatics() = MainMenuState();
        PauseMenuStatics() = PauseMenuState();
        CanvasSystem::disabled = false;
        CanvasSystem::currWidget = nullptr;
        Time::GetTime().timeScale = 1.0f;
        BoundGameTest::TearDown();
    }

    // An object below parent, or below the canvas: a widget outside a canvas would be moved
    // under one of its own.
    GameObject* Child(GameObject* parent, const std::string& name)
    {
        // The canvas is made on the first call and shared by the later ones, so a test need not
        // make one itself.
        if (canvas == nullptr)
        {
            canvas = Spawn("Canvas");
            canvas->AddComponent<Canvas>();
        }
        GameObject* object = Spawn(name);
        (parent != nullptr ? parent : canvas)->AddChildren(object);
        return object;
    }

    SpriteRenderer2D* SpriteObject(GameObject* parent, const std::string& name, float alpha)
    {
        auto* sprite = Child(parent, name)->AddComponent<SpriteRenderer2D>();
        sprite->color.a = alpha;
        return sprite;
    }

    Button* ButtonObject(GameObject* parent, const std::string& name)
    {
        return Child(parent, name)->AddComponent<Button>();
    }

    // The title screen's objects under the names the menu looks up, the main page and options
    // sub-pages with the widgets it highlights.
    MainMenu* MakeMainMenu(float fps)
    {
        // The objects come first and the menu component last: Start runs while the component is
        // being added, and a name not yet in the level would be logged as missing and its steps
        // skipped.
        GameObject* owner = Child(nullptr, "MainMenu");
        for (const char* name : {"PlayGame", "m_HowToPlay", "m_Options", "m_Credits"})
            ButtonObject(owner, name);
        options = Child(nullptr, "Options");
        ButtonObject(options, "Save");
        GameObject* main = Child(options, "Options_Main");
        ButtonObject(main, "Display");
        ButtonObject(main, "Gameplay");
        GameObject* display = Child(options, "Display_Sub");
        display->AddComponent<Checkbox>();
        Child(display, "d_Fullscreen_Checkbox")->AddComponent<Checkbox>();
        GameObject* gameplay = Child(options, "Gameplay_Sub");
        Child(gameplay, "g_xAxis_Checkbox")->AddComponent<Checkbox>();
        Child(options, "Audio_Sub");
        curtain = SpriteObject(options, "OptionsBGCurtain", 0.0f);
        hand = SpriteObject(options, "OptionsBGHand", 0.3f);
        SpriteObject(options, "OptionsBGMain", 1.0f);
        // The list is built before the loop body runs, so Audio_Sub is looked up before the first
        // page is switched off.
        for (GameObject* page : {options, display, gameplay, GameObject::Find("Audio_Sub")})
            page->SetActive(false);
        GameObject* howToPlay = Child(nullptr, "HowToPlay");
        ButtonObject(howToPlay, "h_Back");
        howToPlay->SetActive(false);
        GameObject* credits = Child(nullptr, "Credits");
        // The credits start on their first page, so the second one is switched off here.
        Child(credits, "c_Page1");
        Child(credits, "c_Page2")->SetActive(false);
        ButtonObject(credits, "c_Next");
        ButtonObject(credits, "c_Back");
        credits->SetActive(false);
        transition = SpriteObject(nullptr, "transitionBG", 0.0f);
        fire = SpriteObject(nullptr, "m_Background_Fire", 1.0f);
        Spawn("BGM")->AddComponent<AudioSource>();
        // The frame rate has to be on the prototype, because Start already runs inside
        // AddComponent. The prototype is local to this function; the component returned is the one
        // that lives on the owner.
        MainMenu prototype;
        prototype.fps = fps;
        // Woken and started as it is added.
        return static_cast<MainMenu*>(owner->AddComponent(prototype));
    }

    // The result of Find is used as it comes, so the name must exist in the level. A page that is
    // switched off is still found.
    static bool Active(const char* name) { return GameObject::Find(name)->GetIsActive(); }
    // Searches all the lines held, not just the latest, so a test that expects a line to be absent
    // has to clear the log first.
    static bool LogHasText(const std::string& part)
    {
        for (const auto& [id, entry] : Debug::logIDList)
            if (entry.text.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Gives an empty string when nothing is highlighted.
    static std::string Current() { return CanvasSystem::getCurrWidget(); }

    // What a reload of Game does to the menus: their statics start as a fresh module has them,
    // the level stays, and the new module's after-reload steps run over it.
    static void Reload()
    {
        // The statics go back first and the steps run after, since the steps have to work from the
        // level alone. CanvasSystem::disabled is not reset here, so a test can see whether the
        // steps free a canvas that a cut-short fade left held.
        MainMenuStatics() = MainMenuState();
        PauseMenuStatics() = PauseMenuState();
        RunAfterReloadSteps();
    }

    // Null until Child first needs it. The pointers below stay null in tests that do not call
    // MakeMainMenu.
    GameObject* canvas = nullptr;
    GameObject* options = nullptr;
    SpriteRenderer2D* transition = nullptr;
    SpriteRenderer2D* curtain = nullptr;
    SpriteRenderer2D* hand = nullptr;
    SpriteRenderer2D* fire = nullptr;
};

// [SECTION] The title screen

TEST_F(GameMenuTest, TheFireRunsThroughItsTwelveFramesFromTheSecondAndStandsStillAtNoFramesASecond)
{
    MainMenu* menu = MakeMainMenu(8.0f);
    EXPECT_EQ(Current(), "PlayGame") << "Start highlights the first button";
    std::vector<std::string> shown;
    // Records the path only when it changes. Fourteen changes at about nine updates each take some
    // 126 updates, so the limit of 2000 ends the loop only if the fire has stopped.
    for (int update = 0; update < 2000 && shown.size() < 14; ++update)
    {
        const std::string before = fire->spritePath;
        MainMenu_Update(menu);
        if (fire->spritePath != before)
            shown.push_back(fire->spritePath);
    }
    std::vector<std::string> expected;
    // Start already shows index 0, so the first change is to index 1. At k = 12 the index wraps to
    // 0, the picture UI_Screen_1, and the last two entries show that the round starts over.
    for (int k = 1; k <= 14; ++k)
        expected.push_back(MainMenuFireFrame(k % 12));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(expected.front(), "data/images/MenuFire/UI_Screen_2.png");
    EXPECT_EQ(expected[11], "data/images/MenuFire/UI_Screen_1.png");

    // At 8 frames a second and 60 updates a second a frame stays 7.5 updates, rounded up, plus the
    // one that passes below zero.
    fire->spritePath.clear();
    // The loop above ended on a change, so the count starts at the beginning of a frame. The
    // emptied path marks the wait: the first update that writes a path ends it.
    int updates = 0;
    while (fire->spritePath.empty() && updates < 100)
    {
        MainMenu_Update(menu);
        ++updates;
    }
    EXPECT_EQ(updates, 9);

    // Start runs again with the new rate, and the path it leaves is the reference. At 8 frames a
    // second the 600 updates below would bring more than sixty changes.
    menu->fps = 0.0f;
    MainMenu_Start(menu);
    const std::string first = fire->spritePath;
    for (int update = 0; update < 600; ++update)
        MainMenu_Update(menu);
    EXPECT_EQ(fire->spritePath, first) << "no frame change at fps 0";
}

TEST_F(GameMenuTest, APageFadesTheTransitionImageInThenOutWithTheCanvasHeldUntilTheEnd)
{
    struct Case
    {
        const char* operation;
        std::function<void(MainMenu*)> open;
        float duration;
        const char* page;
        const char* focus;
    };
    const Case cases[] = {
        {"options", MainMenu_loadOptions, 0.5f, "Options", "Display"},
        {"how to play", MainMenu_loadHowToPlay, 0.7f, "HowToPlay", "h_Back"},
        {"credits", MainMenu_loadCredits, 0.5f, "Credits", "c_Back"},
    };
    MainMenu* menu = MakeMainMenu(10.0f);
    // One menu serves the three cases. Each round ends back on the main page with the canvas free,
    // which is the state the next one opens from.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.operation);
        c.open(menu);
        EXPECT_TRUE(CanvasSystem::disabled);
        EXPECT_EQ(MainMenuStatics().transitionTimer, c.duration);
        // The fade-in's alpha with the timer at its length, at half and at zero.
        const auto alphaAt = [&](float left) { return 1.0f - (0.5f - 0.5f * std::cos(pi * left / c.duration)); };
        // These two lines check the test's own formula, not the menu. With the whole time left the
        // cosine is -1 and the alpha 0; with none left the cosine is 1 and the alpha 1. At half
        // time the cosine is 0, which gives the 0.5 expected of the image below.
        EXPECT_NEAR(alphaAt(c.duration), 0.0f, 1e-6f);
        EXPECT_NEAR(alphaAt(0.0f), 1.0f, 1e-6f);
        // 15 updates for 0.5 s and 21 for 0.7 s. Rounding matters, as the division may come out
        // just below the whole number and a plain cast would then lose an update.
        const int half = static_cast<int>(std::lround(c.duration / 2.0f / frameTime));
        for (int update = 0; update < half; ++update)
            MainMenu_Update(menu);
        EXPECT_NEAR(transition->color.a, 0.5f, 0.01f) << "half way in";
        // Half way in, the page must not have switched yet, or the change would be seen through
        // the half-clear image.
        EXPECT_TRUE(Active("PlayGame"));

        int updates = half;
        while (MainMenuStatics().pageFadingIn && updates < 200)
        {
            MainMenu_Update(menu);
            ++updates;
        }
        // The switch may come up to two updates early or late: 28 to 32 updates for 0.5 s, 40 to
        // 44 for 0.7 s.
        EXPECT_NEAR(updates * frameTime, c.duration, 2.5f * frameTime);
        EXPECT_TRUE(Active(c.page));
        EXPECT_FALSE(Active("PlayGame")) << "the main page's buttons are hidden";
        if (std::string(c.operation) != "credits")
            EXPECT_EQ(Current(), c.focus);
        EXPECT_GT(transition->color.a, 0.95f) << "the switch happens behind the opaque image";
        // The page has switched, but input stays held until the fade-out is over too.
        EXPECT_TRUE(CanvasSystem::disabled);

        for (int update = 0; update < half; ++update)
            MainMenu_Update(menu);
        // The tolerance is wider than on the way in, because the fade-out starts wherever the
        // switch fell. One update half way through 0.5 s moves the alpha by about 0.05.
        EXPECT_NEAR(transition->color.a, 0.5f, 0.1f) << "half way out";
        while (MainMenuStatics().pageFadingOut && updates < 400)
        {
            EXPECT_TRUE(CanvasSystem::disabled);
            MainMenu_Update(menu);
            ++updates;
        }
        EXPECT_EQ(transition->color.a, 0.0f);
        EXPECT_FALSE(CanvasSystem::disabled);

        MainMenu_returnToMainMenu(menu);
        // The canvas is freed at the end of the whole change, so this one flag covers both the
        // fade-in and the fade-out.
        for (int update = 0; update < 200 && CanvasSystem::disabled; ++update)
            MainMenu_Update(menu);
        EXPECT_FALSE(Active(c.page));
        EXPECT_TRUE(Active("PlayGame"));
        EXPECT_EQ(Current(), "PlayGame");
    }
}

TEST_F(GameMenuTest, AfterAReloadThePagesOpenAgainAndAFadeItCutShortLeavesTheMenuClearAndTakingInput)
{
    MainMenu* menu = MakeMainMenu(10.0f);
    MainMenu_loadOptions(menu);
    // Ten updates are a sixth of a second, a third of the 0.5 s fade: the image is partly visible
    // and the page has not switched, so the reload hits the middle of the fade.
    for (int update = 0; update < 10; ++update)
        MainMenu_Update(menu);
    ASSERT_GT(transition->color.a, 0.0f);
    ASSERT_TRUE(CanvasSystem::disabled);

    Reload();
    EXPECT_EQ(transition->color.a, 0.0f);
    EXPECT_FALSE(CanvasSystem::disabled);
    EXPECT_TRUE(Active("PlayGame")) << "the change had not switched the page yet";

    // The change below takes about sixty updates and a picture stays at least six at 10 frames a
    // second. That is fewer than the twelve changes that would bring the same picture back, so a
    // different path proves the fire moved.
    const std::string shown = fire->spritePath;
    MainMenu_loadOptions(menu);
    for (int update = 0; update < 200 && CanvasSystem::disabled; ++update)
        MainMenu_Update(menu);
    EXPECT_TRUE(Active("Options"));
    EXPECT_FALSE(Active("PlayGame"));
    EXPECT_EQ(Current(), "Display");
    EXPECT_NE(fire->spritePath, shown) << "the fire burns on";
}

TEST_F(GameMenuTest, ASubPageSwitchesBehindTheCurtainWhileTheHandAndBackgroundSlide)
{
    MainMenu* menu = MakeMainMenu(10.0f);
    // The options page is switched on directly, without its page fade, so only the sub-page switch
    // is running in what follows.
    options->SetActive(true);
    GameObject::Find("Options_Main")->SetActive(true);
    GameObject* handObject = hand->GetGameObject();
    GameObject* background = GameObject::Find("OptionsBGMain");
    const Vec3D from(0.0f, -330.0f, 0.0f), to(40.0f, -330.0f, 0.0f);
    // The text names the sub-page, here Audio_Sub. The last argument sets the hand's fade: true
    // takes it from 0.3 to 1, false back to 0.3.
    MainMenu_lerp(menu, from, to, 0.5f, "audio", true);
    EXPECT_TRUE(CanvasSystem::disabled);
    MainMenu_Update(menu);
    // The first update still shows the start values, so n updates show the progress of n - 1
    // frames. The background's height follows from the hand's: -330 + 250 = -80.
    EXPECT_NEAR(hand->color.a, 0.3f, 1e-3f) << "the hand starts at 0.3";
    EXPECT_NEAR(handObject->GetTransform()->GetWorldPosition().x, 0.0f, 0.01f);
    EXPECT_NEAR(background->GetTransform()->GetWorldPosition().y, -80.0f, 0.01f) << "250 above the hand";
    EXPECT_LT(curtain->color.a, 0.05f);

    // The curtain closes in 0.5 s, then the sub-page switches under it.
    for (int update = 1; update < 15; ++update)
        MainMenu_Update(menu);
    EXPECT_NEAR(curtain->color.a, 0.5f, 0.05f);
    // Fifteen updates have run, which is 14 frames of progress out of the 30 in 0.5 s. The eased
    // share is about 0.45, so the hand stands near x = 17.9; an even slide would be at 18.7.
    const float s = 0.5f - 0.5f * std::cos(pi * 14.0f / 30.0f);
    EXPECT_NEAR(handObject->GetTransform()->GetWorldPosition().x, 40.0f * s, 0.01f) << "eased";
    EXPECT_FALSE(Active("Audio_Sub"));
    int updates = 15;
    // Waits for the curtain's flag instead of counting updates, so the checks below run right
    // after the update that switches the sub-page.
    while (MainMenuStatics().curtainFadingIn && updates < 100)
    {
        MainMenu_Update(menu);
        ++updates;
    }
    EXPECT_TRUE(Active("Audio_Sub"));
    EXPECT_FALSE(Active("Options_Main"));
    EXPECT_GT(curtain->color.a, 0.95f);
    // The slide and the opening of the curtain have their own flags and need not end in the same
    // update, so both are waited for.
    while ((MainMenuStatics().curtainFadingOut || MainMenuStatics().slideActive) && updates < 200)
    {
        MainMenu_Update(menu);
        ++updates;
    }
    EXPECT_LT(curtain->color.a, 0.05f);
    EXPECT_FALSE(CanvasSystem::disabled) << "the slide's end frees the canvas";
    EXPECT_NEAR(hand->color.a, 1.0f, 0.01f);
    const Vec3D& handAt = handObject->GetTransform()->GetWorldPosition();
    // Compared as floats without a wider tolerance: the slide has to land on its target, not on
    // the last eased step before it. The curtain is sent to the same place.
    EXPECT_FLOAT_EQ(handAt.x, 40.0f) << "at the end";
    EXPECT_NEAR(curtain->GetGameObject()->GetTransform()->GetWorldPosition().x, handAt.x, 1e-4f);
    EXPECT_NEAR(background->GetTransform()->GetWorldPosition().y, -80.0f, 0.01f);

    // Back to the list, the hand fading to 0.3.
    MainMenu_lerp(menu, to, from, 0.5f, "back", false);
    for (int update = 0; update < 200 && (MainMenuStatics().slideActive || MainMenuStatics().curtainFadingOut); ++update)
        MainMenu_Update(menu);
    EXPECT_NEAR(hand->color.a, 0.3f, 0.01f);
    EXPECT_FALSE(Active("Audio_Sub"));
    EXPECT_TRUE(Active("Options_Main"));

    // A sub-page already shown only hides the list again.
    GameObject::Find("Display_Sub")->SetActive(true);
    // Emptied first, so that a highlight set by the switch would show up in the last check.
    CanvasSystem::currWidget = nullptr;
    MainMenu_lerp(menu, from, to, 0.5f, "display", true);
    for (int update = 0; update < 200 && MainMenuStatics().slideActive; ++update)
        MainMenu_Update(menu);
    EXPECT_FALSE(Active("Options_Main"));
    EXPECT_EQ(Current(), "") << "nothing highlighted";
}

TEST_F(GameMenuTest, TheCreditsTurnBetweenTheirTwoPagesAndBackFromTheFirstLeavesThem)
{
    MainMenu* menu = MakeMainMenu(10.0f);
    MainMenu_loadCredits(menu);
    for (int update = 0; update < 200 && CanvasSystem::disabled; ++update)
        MainMenu_Update(menu);
    ASSERT_TRUE(Active("Credits"));
    // Turning a page needs no update and no fade, so the checks follow the call directly.
    MainMenu_creditsNext(menu);
    EXPECT_FALSE(Active("c_Page1"));
    EXPECT_TRUE(Active("c_Page2"));
    MainMenu_creditsNext(menu);
    EXPECT_TRUE(Active("c_Page1")) << "next on the second page turns back to the first";
    EXPECT_FALSE(Active("c_Page2"));
    // Turns to the second page again, because back has two meanings: from the second page it turns
    // to the first, and from the first it leaves the credits.
    MainMenu_creditsNext(menu);
    MainMenu_creditsBack(menu);
    EXPECT_TRUE(Active("c_Page1"));
    EXPECT_FALSE(Active("c_Page2"));
    EXPECT_EQ(Current(), "c_Next");
    EXPECT_FALSE(MainMenuStatics().pageFadingIn);
    MainMenu_creditsBack(menu);
    EXPECT_TRUE(MainMenuStatics().pageFadingIn) << "back on the first page leaves for the main page";
    EXPECT_EQ(MainMenuStatics().targetPage, 4);
}

TEST_F(GameMenuTest, MissingMenuObjectsAreNamedOnceAtStartAndTheirStepsSkipped)
{
    // Only the owner is made, so the menu has to start and run with none of the objects it looks
    // up.
    GameObject* owner = Child(nullptr, "MainMenu");
    MainMenu prototype;
    prototype.fps = 10.0f;
    auto* menu = static_cast<MainMenu*>(owner->AddComponent(prototype));
    EXPECT_TRUE(LogHasText("has no object named \"transitionBG\""));
    EXPECT_TRUE(LogHasText("has no object named \"m_Background_Fire\""));
    MainMenu_loadOptions(menu);
    MainMenu_lerp(menu, Vec3D(), Vec3D(1.0f, 0.0f, 0.0f), 0.5f, "audio", true);
    MainMenu_playSound(menu, "data/sounds/ui_beep.wav");
    // Counted after the three calls, so what is compared is whether the updates add lines. The 120
    // updates last two seconds, longer than the 0.5 s in and 0.5 s out of a page change.
    const std::size_t lines = Debug::logIDList.size();
    for (int update = 0; update < 120; ++update)
        MainMenu_Update(menu);
    EXPECT_FALSE(CanvasSystem::disabled);
    EXPECT_EQ(Debug::logIDList.size(), lines) << "no further lines";
}

// [SECTION] Transitions at any frame length

// Each kind of transition of the title screen and the pause menu played with one frame longer
// than the whole of it, and with frames of 0.3 of it: it ends at its end value, and its end step
// (the page switch, the freed canvas) runs once.
struct FrameLength
{
    // Names the failing frame length in the test's output.
    const char* what;
    // The frame's length over the transition's.
    float share;
};
// For a transition of 0.5 s these are frames of 0.65 s and 0.15 s. The first passes the end in one
// step; the second needs four steps, 0.6 s, so its last one passes the end as well.
constexpr FrameLength frameLengths[] = {{"one frame longer than the transition", 1.3f}, {"frames of 0.3 of it", 0.3f}};

TEST_F(GameMenuTest, ThePageFadesAndTheSubPageSwitchEndAtTheirEndValuesAtAnyFrameLength)
{
    MainMenu* menu = MakeMainMenu(10.0f);
    GameObject* handObject = hand->GetGameObject();
    const Vec3D from(0.0f, -330.0f, 0.0f), to(40.0f, -330.0f, 0.0f);
    for (const FrameLength& frames : frameLengths)
    {
        SCOPED_TRACE(frames.what);
        // The share is taken of 0.5 s, the length of the transitions played below. The new frame
        // length stays in force for the rest of this round.
        game->time.deltaTime = 0.5f * frames.share;
        // Out to the options page and back to the main page, 0.5 s each way: the image is opaque
        // on the last frame before the switch, and clear once the canvas is free again.
        using Operation = void (*)(MainMenu*);
        for (const auto& [open, page] : {std::pair<Operation, const char*>{MainMenu_loadOptions, "Options"},
                                         std::pair<Operation, const char*>{MainMenu_returnToMainMenu, "PlayGame"}})
        {
            open(menu);
            // No alpha is negative, so if the fade never starts the value stays -1 and the check
            // below fails.
            float beforeSwitch = -1.0f;
            int updates = 0;
            for (; updates < 20 && MainMenuStatics().pageFadingIn; ++updates)
            {
                // Read before the update, so after the loop it holds the alpha of the last frame
                // shown before the page switched. Read afterwards, it would belong to the
                // fade-out.
                beforeSwitch = transition->color.a;
                MainMenu_Update(menu);
            }
            for (; updates < 40 && CanvasSystem::disabled; ++updates)
                MainMenu_Update(menu);
            EXPECT_EQ(beforeSwitch, 1.0f) << page;
            EXPECT_EQ(transition->color.a, 0.0f) << page;
            EXPECT_TRUE(Active(page));
            // Each way may take the whole number of frames that covers it, plus two updates in all
            // for the steps between: 2 * 1 + 2 = 4 at share 1.3 and 2 * 4 + 2 = 10 at 0.3.
            EXPECT_LE(updates, 2 * static_cast<int>(std::ceil(1.0f / frames.share)) + 2) << page;
        }

        // A sub-page and back: the curtain opaque at the switch and clear after, the hand and the
        // background where they were sent.
        options->SetActive(true);
        using Switch = std::tuple<Vec3D, Vec3D, const char*, const char*>;
        for (const auto& [start, end, subPage, shown] :
             {Switch{from, to, "audio", "Audio_Sub"}, Switch{to, from, "back", "Options_Main"}})
        {
            // The start's x tells the two directions apart. Leaving from x = 0 is the way to the
            // sub-page, where the hand ends at 1; the way back ends at 0.3.
            MainMenu_lerp(menu, start, end, 0.5f, subPage, start.x == from.x);
            float beforeSwitch = -1.0f;
            for (int update = 0; update < 20 && MainMenuStatics().curtainFadingIn; ++update)
            {
                beforeSwitch = curtain->color.a;
                MainMenu_Update(menu);
            }
            // The canvas may be freed before the curtain is fully open, so the loop waits for
            // both.
            for (int update = 0; update < 20 && (CanvasSystem::disabled || MainMenuStatics().curtainFadingOut); ++update)
                MainMenu_Update(menu);
            EXPECT_EQ(beforeSwitch, 1.0f) << subPage;
            EXPECT_EQ(curtain->color.a, 0.0f) << subPage << ": a curtain left part-way dims the page";
            EXPECT_TRUE(Active(shown));
            EXPECT_FLOAT_EQ(handObject->GetTransform()->GetWorldPosition().x, end.x) << subPage;
            EXPECT_FLOAT_EQ(hand->color.a, start.x == from.x ? 1.0f : 0.3f) << subPage;
        }
        // Back to the main page with the canvas free, so the second frame length starts where the
        // first did.
        options->SetActive(false);
        MainMenu_returnToMainMenu(menu);
        for (int update = 0; update < 40 && CanvasSystem::disabled; ++update)
            MainMenu_Update(menu);
    }
}

// [SECTION] The credits roll

TEST_F(GameMenuTest, TheCreditsRollFadesEachPairInItsOwnWindowAndSkipsItemsItHasNot)
{
    GameObject* page = Spawn("Roll");
    CreditsController prototype;
    auto* roll = static_cast<CreditsController*>(page->AddComponent(prototype));
    // Seven pairs, one more than the roll animates, so the last shows whether the roll stays
    // within its six.
    for (int k = 0; k < 7; ++k)
    {
        roll->headers.push_back(Child(page, "Heading")->AddComponent<TextRenderer>());
        roll->names.push_back(Child(page, "Name")->AddComponent<TextRenderer>());
    }
    struct Row
    {
        float t;
        std::array<float, 6> alpha;
    };
    // The first pair's window traced: it rises from 3 s to 4 s, 0.5 at 3.5; it is still whole at 5
    // s; it falls evenly to 0 at 6 s, 0.25 at 5.75. The other columns sample the later windows,
    // and no row has two pairs visible at once.
    const Row rows[] = {
        {2.9f, {0, 0, 0, 0, 0, 0}},       {3.5f, {0.5f, 0, 0, 0, 0, 0}}, {4.0f, {1, 0, 0, 0, 0, 0}},
        {5.0f, {1, 0, 0, 0, 0, 0}},       {5.75f, {0.25f, 0, 0, 0, 0, 0}}, {6.0f, {0, 0, 0, 0, 0, 0}},
        {9.5f, {0, 0.5f, 0, 0, 0, 0}},    {17.0f, {0, 0, 1, 0, 0, 0}},   {22.0f, {0, 0, 1, 0, 0, 0}},
        {26.5f, {0, 0, 0, 0.5f, 0, 0}},   {41.5f, {0, 0, 0, 0, 0.5f, 0}}, {45.5f, {0, 0, 0, 0, 0, 0.5f}},
        {50.0f, {0, 0, 0, 0, 0, 1}},      {51.5f, {0, 0, 0, 0, 0, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.t);
        // Set one frame early, because the update adds a frame before it works out the alphas.
        // Each row therefore stands alone and does not depend on the one before.
        roll->timer = row.t - frameTime;
        CreditsController_Update(roll);
        EXPECT_NEAR(roll->timer, row.t, 1e-4f);
        for (std::size_t k = 0; k < 6; ++k)
        {
            EXPECT_NEAR(roll->headers[k]->color.a, row.alpha[k], 1e-3f) << k;
            EXPECT_NEAR(roll->names[k]->color.a, row.alpha[k], 1e-3f) << k;
        }
        EXPECT_EQ(roll->headers[6]->color.a, 1.0f) << "a seventh item is never touched";
    }

    // Held at time scale 0; three items animate three pairs only.
    Time::GetTime().timeScale = 0.0f;
    // At time scale 0 the timer has to keep exactly this value.
    roll->timer = 4.5f;
    CreditsController_Update(roll);
    EXPECT_EQ(roll->timer, 4.5f);
    Time::GetTime().timeScale = 1.0f;
    // The pointer is taken before the list is shortened; the component itself stays on its object
    // and can still be read.
    TextRenderer* fourth = roll->headers[3];
    fourth->color.a = 0.7f;
    roll->headers.resize(3);
    // Now the third header has no name beside it, so reading the names by the header's index would
    // run past the end.
    roll->names.resize(2);
    roll->timer = 46.0f;
    // At 46 s the third window is long past, so a header the roll handles goes from 0.7 to 0. The
    // fourth, also at 0.7, keeps its value because the roll no longer holds it.
    roll->headers[2]->color.a = 0.7f;
    CreditsController_Update(roll);
    EXPECT_EQ(fourth->color.a, 0.7f) << "items past the headers held are skipped";
    EXPECT_EQ(roll->headers[2]->color.a, 0.0f) << "a header without its name still fades";
    EXPECT_TRUE(LogHasText("fewer names than headers"));
}

// [SECTION] The pause menu

class PauseMenuTest : public GameMenuTest
{
protected:
    // The five objects and the four pages, each a panel with a card and buttons, the buttons
    // with their words below them.
    PauseMenu* MakePauseMenu()
    {
        // Each page's root name with its buttons. The names must match those the menu looks up, or
        // it logs them as missing.
        const std::pair<const char*, std::vector<const char*>> pages[] = {
            {"Main", {"p_Main_Resume", "p_Main_HTP"}},
            {"p_HTP", {"p_HTP_Back"}},
            {"QuitToMainMenu_Confirmation", {"p_QTM_Yes"}},
            {"QuitToDesktop_Confirmation", {"p_QTD_Yes"}},
        };
        for (const auto& [page, buttons] : pages)
        {
            GameObject* root = Child(nullptr, page);
            root->AddComponent<Panel>();
            SpriteObject(root, std::string(page) + " Card", 1.0f);
            for (const char* button : buttons)
            {
                Button* added = ButtonObject(root, button);
                // The words sit one level below the button, so they fade only if the menu collects
                // widgets deeper than a page's direct children.
                Child(added->GetGameObject(), std::string(button) + " Text")->AddComponent<TextRenderer>();
            }
        }
        Spawn("p_Fader");
        // An id unlike the 7 and 9 the tests put in force, so the pause table can be told from
        // them. The menu gets the address of this fixture member, so the table has to outlive it.
        grey.id = 42;
        PauseMenu prototype;
        prototype.fadeDuration = 0.5f;
        prototype.colorGrading = &grey;
        // Added last, because the menu looks up its pages as it wakes.
        return static_cast<PauseMenu*>(Spawn("PauseMenu")->AddComponent(prototype));
    }

    // "Avenna" with her body and controller, whose mode the pause holds, and the pause menu.
    PauseMenu* MakePlayerAndPauseMenu()
    {
        GameObject* avenna = Spawn("Avenna");
        avenna->AddComponent<Rigidbody3D>();
        player = avenna->AddComponent<ThirdPersonController>();
        // May be null when no engine exists, so the tests that use it check it first.
        renderer = GraphicEngine::GetExisting();
        return MakePauseMenu();
    }

    // The alpha setColor left on the widget of the object named name.
    static float Alpha(const std::string& name)
    {
        // The name must exist. An object with neither a button nor a text gives -1, which matches
        // no expected alpha.
        GameObject* object = GameObject::Find(name);
        if (auto* button = object->GetComponent<Button>())
            return button->color.a;
        if (auto* text = object->GetComponent<TextRenderer>())
            return text->color.a;
        return -1.0f;
    }

    // Updates until the running phase has ended; the alpha of name half way through it.
    float RunPhase(PauseMenu* menu, const std::string& name)
    {
        // Stays -1 if the phase ends before its fifteenth update, so a phase that is too short
        // fails the check on its middle.
        float middle = -1.0f;
        for (int update = 0; update < 200 && PauseMenuStatics().pauseFadeTimer > 0.0f; ++update)
        {
            PauseMenu_Update(menu);
            // Counting from 0, this is the fifteenth update, half of the 30 that a phase of 0.5 s
            // takes.
            if (update == 14)
                middle = Alpha(name);
        }
        return middle;
    }

    // Both phases of a change and the update that finds the second one over.
    void RunChange(PauseMenu* menu)
    {
        // The loop in RunPhase stops once the timer has run out, but the menu acts on that in its
        // next update. The single update after the first phase therefore makes the switch, and the
        // one after the second frees the canvas. The alphas returned are not needed here.
        RunPhase(menu, "p_Main_Resume");
        PauseMenu_Update(menu);
        RunPhase(menu, "p_Main_Resume");
        PauseMenu_Update(menu);
    }

    void PressPause(PauseMenu* menu)
    {
        // The key is down for one update only. Left down, it could be taken for another press in
        // the updates that follow.
        Press(KeyCode::P);
        PauseMenu_Update(menu);
        Lift(KeyCode::P);
    }

    ColourGradingLUT grey;
    // Null unless MakePlayerAndPauseMenu has run.
    ThirdPersonController* player = nullptr;
    GraphicEngine* renderer = nullptr;
};

TEST_F(PauseMenuTest, PausingFadesThePausePageInAndEachPageChangeCrossFadesInTwoPhases)
{
    PauseMenu* menu = MakePauseMenu();
    EXPECT_FALSE(Active("Main"));
    PressPause(menu);
    EXPECT_TRUE(PauseMenuStatics().gamePaused);
    EXPECT_TRUE(Active("Main"));
    EXPECT_EQ(Current(), "p_Main_Resume");
    EXPECT_TRUE(Input::cursorVisibility);
    EXPECT_EQ(Time::GetTime().timeScale, 0.0f);
    // The press has already run one update, so the alpha may have left 0 by a little.
    EXPECT_NEAR(Alpha("p_Main_Resume"), 0.0f, 0.05f) << "the pause page starts clear";
    EXPECT_TRUE(CanvasSystem::disabled);
    EXPECT_NEAR(RunPhase(menu, "p_Main_Resume"), 0.5f, 0.05f) << "on unscaled time, at time scale 0";
    // The phase's timer is used up, but the canvas is freed only by the update that finds it so.
    PauseMenu_Update(menu);
    EXPECT_FALSE(CanvasSystem::disabled);
    EXPECT_NEAR(Alpha("p_Main_Resume"), 1.0f, 0.05f);

    // The three pages over the pause page: the pause page fades out, the page switches, the new
    // page fades in; the pause input on how to play goes back to the pause page, still paused.
    struct Case
    {
        std::function<void(PauseMenu*)> open;
        const char* page;
        const char* focus;
    };
    const Case cases[] = {{PauseMenu_toggleHTP, "p_HTP", "p_HTP_Back"},
                          {PauseMenu_toggleQTM, "QuitToMainMenu_Confirmation", "p_QTM_Yes"},
                          {PauseMenu_toggleQTD, "QuitToDesktop_Confirmation", "p_QTD_Yes"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.page);
        c.open(menu);
        // The highlight moves at once, before either phase has run, while the canvas still holds
        // input back.
        EXPECT_EQ(Current(), c.focus);
        EXPECT_TRUE(Active(c.page)) << "shown at once, clear";
        EXPECT_EQ(Alpha(c.focus), 0.0f);
        EXPECT_NEAR(RunPhase(menu, "p_Main_Resume"), 0.5f, 0.05f) << "the pause page fades out";
        // The timer of the first phase is used up; this update hides the pause page and starts the
        // second phase.
        PauseMenu_Update(menu);
        EXPECT_FALSE(Active("Main")) << "switched between the phases";
        EXPECT_NEAR(RunPhase(menu, c.focus), 0.5f, 0.05f) << "the new page fades in";
        PauseMenu_Update(menu);
        EXPECT_NEAR(Alpha(c.focus), 1.0f, 0.05f);
        EXPECT_NEAR(Alpha(std::string(c.focus) + " Text"), 1.0f, 0.05f) << "the words below a button fade with it";

        // Covers both ways back to the pause page: the pause input for how to play, the back
        // button's call for the confirmations.
        if (std::string(c.page) == "p_HTP")
            PressPause(menu);
        else
            PauseMenu_HTP_Back(menu);
        EXPECT_TRUE(PauseMenuStatics().gamePaused);
        EXPECT_EQ(Current(), "p_Main_Resume");
        RunChange(menu);
        EXPECT_FALSE(Active(c.page));
        EXPECT_TRUE(Active("Main"));
    }

    // The pause input on a confirmation resumes: two phases fade every list out, then the pause
    // page goes, the cursor hides and the game runs on.
    PauseMenu_toggleQTD(menu);
    RunChange(menu);
    ASSERT_TRUE(Active("QuitToDesktop_Confirmation"));
    PressPause(menu);
    EXPECT_FALSE(PauseMenuStatics().gamePaused);
    EXPECT_EQ(PauseMenuStatics().pausePage, "resume");
    // Starts at 1 if the update inside PressPause already left the canvas held, so that update is
    // counted as well.
    int disabledUpdates = CanvasSystem::disabled ? 1 : 0;
    // The timer alone is not enough: between the two phases it has run out while the change goes
    // on, and the phase flag covers that gap.
    const auto changing = [] { return PauseMenuStatics().pauseFadeTimer > 0.0f || PauseMenuStatics().pauseFadeOutPhase; };
    for (int update = 0; update < 200 && changing(); ++update)
    {
        PauseMenu_Update(menu);
        disabledUpdates += CanvasSystem::disabled ? 1 : 0;
    }
    // Two phases of 0.5 s are 60 updates, and the count may be off by three.
    EXPECT_NEAR(disabledUpdates * frameTime, 2.0f * menu->fadeDuration, 3.0f * frameTime);
    PauseMenu_Update(menu);
    EXPECT_FALSE(Active("Main"));
    EXPECT_FALSE(Input::cursorVisibility);
    EXPECT_EQ(Time::GetTime().timeScale, 1.0f);
    EXPECT_NEAR(Alpha("p_QTD_Yes"), 0.0f, 0.05f);
}

TEST_F(PauseMenuTest, AWidgetListTakesTheRootAndEveryLevelBelowInTreeOrderSkippingObjectsWithoutWidgets)
{
    GameObject* root = Child(nullptr, "Main");
    root->AddComponent<Panel>();
    // A1 and A2 lie on one level with a branch below A1. D1 listed before A2 shows that a branch
    // is followed to its end before the next sibling; taken level by level, A2 would come right
    // after A1.
    GameObject* a1 = Child(root, "A1");
    a1->AddComponent<Panel>();
    GameObject* b1 = Child(a1, "B1");
    b1->AddComponent<Panel>();
    GameObject* c1 = Child(b1, "C1");
    c1->AddComponent<Panel>();
    Child(c1, "D1")->AddComponent<Panel>();
    Child(c1, "Bare");
    Child(root, "A2")->AddComponent<Panel>();
    // The other names exist, but without widgets, so the lists are tested apart from the handling
    // of missing objects.
    for (const char* page : {"p_HTP", "QuitToMainMenu_Confirmation", "QuitToDesktop_Confirmation", "p_Fader"})
        Child(nullptr, page);
    auto* menu = static_cast<PauseMenu*>(Spawn("PauseMenu")->AddComponent(PauseMenu()));
    std::vector<std::string> names;
    for (CanvasWidget* widget : menu->mainElems)
        names.push_back(widget->GetGameObject()->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Main", "A1", "B1", "C1", "D1", "A2"}));
    EXPECT_TRUE(menu->HTPelems.empty()) << "a page root without a widget adds nothing";
}

TEST_F(PauseMenuTest, APauseHoldsThePlayerTimeAndGradingAndTheResumeGivesBackWhatWasInForce)
{
    PauseMenu* menu = MakePlayerAndPauseMenu();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(renderer, nullptr);
    // A value other than the default, so the resume can be seen to give back what was in force and
    // not simply the default.
    renderer->currentColourGradingLUT = 7;

    // Unpaused, the menu leaves a cinematic's work alone.
    ControllerToggleAction disable(player, CTRL_DISABLED);
    // The controller is disabled before the pause, so the pause must neither enable it during its
    // hold nor on the resume.
    disable.Start();
    TimeScaleLerpAction slow(1.0f, 0.2f, 1.0f);
    for (int update = 0; update < 30; ++update)
    {
        slow.Update();
        PauseMenu_Update(menu);
    }
    EXPECT_EQ(player->controllerMode, CTRL_DISABLED);
    // Read back and kept, because the resume has to restore this value, about 0.4, and not 1.
    const float slowed = Time::GetTime().timeScale;
    EXPECT_NEAR(slowed, 0.4f, 0.02f);
    EXPECT_EQ(renderer->currentColourGradingLUT, 7u);

    PressPause(menu);
    EXPECT_EQ(Time::GetTime().timeScale, 0.0f);
    EXPECT_EQ(renderer->currentColourGradingLUT, 42u) << "the pause table";
    // The ramp runs on unscaled time, but cannot unpause.
    for (int update = 0; update < 20; ++update)
    {
        // The ramp steps before the menu, so the check comes after the menu has had its turn and
        // sees 0 whatever the ramp wrote.
        slow.Update();
        PauseMenu_Update(menu);
        EXPECT_EQ(Time::GetTime().timeScale, 0.0f);
    }
    EXPECT_EQ(player->controllerMode, CTRL_DISABLED);

    PauseMenu_resume(menu);
    for (int update = 0; update < 200 && Active("Main"); ++update)
    {
        EXPECT_EQ(Time::GetTime().timeScale, 0.0f) << "stopped until the switch";
        PauseMenu_Update(menu);
    }
    // The scale found when the pause began. The twenty ramp steps taken during the pause leave no
    // trace in it.
    EXPECT_NEAR(Time::GetTime().timeScale, slowed, 1e-6f);
    EXPECT_EQ(player->controllerMode, CTRL_DISABLED) << "the cinematic still holds the player";
    EXPECT_EQ(renderer->currentColourGradingLUT, 7u);

    // Once given back, nothing is applied again.
    Time::GetTime().timeScale = 0.25f;
    // These three values differ from those the pause saved and from those it sets, so a menu that
    // applied anything again would show in the checks below.
    renderer->currentColourGradingLUT = 9;
    player->controllerMode = CTRL_OVERRIDE;
    for (int update = 0; update < 60; ++update)
        PauseMenu_Update(menu);
    EXPECT_EQ(Time::GetTime().timeScale, 0.25f);
    EXPECT_EQ(renderer->currentColourGradingLUT, 9u);
    EXPECT_EQ(player->controllerMode, CTRL_OVERRIDE);

    // Ended while paused, the menu leaves the game running on the default table.
    PressPause(menu);
    // Called in the middle of a pause. The scale before it was 0.25, but the menu's end leaves 1.
    PauseMenu_OnDestroy(menu);
    EXPECT_EQ(Time::GetTime().timeScale, 1.0f);
    EXPECT_NE(renderer->currentColourGradingLUT, 42u);
}

TEST_F(PauseMenuTest, AfterAReloadTheGamePausesAsBeforeAndAPauseInForceResumesToPlay)
{
    PauseMenu* menu = MakePlayerAndPauseMenu();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(renderer, nullptr);

    // Reloaded while playing: the pause finds its page.
    Reload();
    PressPause(menu);
    RunPhase(menu, "p_Main_Resume");
    EXPECT_TRUE(Active("Main"));
    EXPECT_EQ(Time::GetTime().timeScale, 0.0f);
    EXPECT_EQ(player->controllerMode, CTRL_DISABLED);
    EXPECT_EQ(renderer->currentColourGradingLUT, 42u);

    // Reloaded while paused: the game stays stopped, and the next press resumes it.
    Reload();
    // An update after the reload must not start time again, although the statics that recorded the
    // pause were reset.
    PauseMenu_Update(menu);
    EXPECT_EQ(Time::GetTime().timeScale, 0.0f);
    EXPECT_TRUE(Active("Main"));
    // If the reload had lost the pause, this press would begin a new one and the pause page would
    // stay shown.
    PressPause(menu);
    for (int update = 0; update < 200 && Active("Main"); ++update)
        PauseMenu_Update(menu);
    EXPECT_FALSE(Active("Main"));
    EXPECT_EQ(Time::GetTime().timeScale, 1.0f);
    // The values saved at the pause went with the statics, so the resume falls back to normal
    // play: an active controller, time scale 1 and the default table.
    EXPECT_EQ(player->controllerMode, CTRL_ACTIVE);
    EXPECT_EQ(renderer->currentColourGradingLUT, defaultColourGradingLUT);
}

TEST_F(PauseMenuTest, APauseMenuWithoutItsObjectsNamesThemAtAwakeAndStillStopsTheGame)
{
    auto* menu = static_cast<PauseMenu*>(Spawn("PauseMenu")->AddComponent(PauseMenu()));
    for (const char* name : {"Main", "p_HTP", "QuitToMainMenu_Confirmation", "QuitToDesktop_Confirmation", "p_Fader"})
        EXPECT_TRUE(LogHasText(std::string("has no object named \"") + name + "\"")) << name;
    // The pause has no page to show but must still stop time.
    PressPause(menu);
    EXPECT_EQ(Time::GetTime().timeScale, 0.0f);
    // Both calls want objects that do not exist. They and the updates after them must get by
    // without these and leave the pause in force.
    PauseMenu_toggleHTP(menu);
    PauseMenu_QTM_Yes(menu);
    for (int update = 0; update < 100; ++update)
        PauseMenu_Update(menu);
    EXPECT_TRUE(PauseMenuStatics().gamePaused);
}

TEST_F(PauseMenuTest, EveryPausePageFadesToItsEndAtAnyFrameLength)
{
    PauseMenu* menu = MakePauseMenu();
    for (const FrameLength& frames : frameLengths)
    {
        SCOPED_TRACE(frames.what);
        // The phases run on unscaled time, so this frame length counts although the game is
        // paused: 0.65 s and 0.15 s against a phase of 0.5 s.
        game->time.deltaTime = menu->fadeDuration * frames.share;
        // Plays a change to its end and returns the updates its phases took, without the final
        // one. The phase flag keeps the loop going where the first phase's timer has run out and
        // the second has not begun.
        const auto settle = [&] {
            int updates = 0;
            for (; updates < 40 && (PauseMenuStatics().pauseFadeTimer > 0.0f || PauseMenuStatics().pauseFadeOutPhase);
                 ++updates)
                PauseMenu_Update(menu);
            // The update that finds the last phase over frees the canvas.
            PauseMenu_Update(menu);
            EXPECT_FALSE(CanvasSystem::disabled);
            return updates;
        };

        // Paused: the pause page fades in, clear at first, whole at its end.
        PressPause(menu);
        settle();
        EXPECT_EQ(Alpha("p_Main_Resume"), 1.0f) << "a pause page left at its first frame's alpha is unseen";
        EXPECT_EQ(Alpha("p_Main_Resume Text"), 1.0f);

        // A confirmation over it, two phases: the pause page out, the confirmation in.
        PauseMenu_toggleQTM(menu);
        const int updates = settle();
        // At most 4 updates at share 1.3 and 10 at 0.3, so a long frame is not spread over extra
        // updates.
        EXPECT_LE(updates, 2 * static_cast<int>(std::ceil(1.0f / frames.share)) + 2);
        EXPECT_FALSE(Active("Main"));
        EXPECT_TRUE(Active("QuitToMainMenu_Confirmation"));
        EXPECT_EQ(Alpha("p_Main_Resume"), 0.0f);
        EXPECT_EQ(Alpha("p_QTM_Yes"), 1.0f);

        // Back, then the resume: every page faded out, the game running.
        PauseMenu_HTP_Back(menu);
        settle();
        EXPECT_EQ(Alpha("p_Main_Resume"), 1.0f);
        EXPECT_EQ(Alpha("p_QTM_Yes"), 0.0f);
        // Ends the round unpaused, so the press at the start of the next one pauses again instead
        // of resuming.
        PauseMenu_resume(menu);
        settle();
        EXPECT_FALSE(Active("Main"));
        EXPECT_EQ(Alpha("p_Main_Resume"), 0.0f);
        EXPECT_EQ(Time::GetTime().timeScale, 1.0f);
    }
}

// [SECTION] The full-screen key and the test components

TEST_F(GameMenuTest, TheAKeyAppliesTheObjectsCheckboxOnceAPressAndOnlyPrintsWithoutOne)
{
    GameObject* boxed = Spawn("d_Fullscreen_Checkbox");
    auto* box = boxed->AddComponent<Checkbox>();
    auto* withBox = static_cast<MenuScripts*>(boxed->AddComponent(MenuScripts()));
    auto* bare = static_cast<MenuScripts*>(Spawn("Bare")->AddComponent(MenuScripts()));
    // The box holds the state to apply. The game starts from the opposite one, so applying it can
    // be seen.
    box->active = true;
    game->runInFullScreen = false;

    testing::internal::CaptureStdout();
    Press(KeyCode::A);
    MenuScripts_Update(withBox);
    Hold(KeyCode::A);
    // The key is now held and not newly pressed, so this update must print nothing.
    MenuScripts_Update(withBox);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(game->runInFullScreen);
    EXPECT_EQ(printed, "Calling toggle fullscreen\n") << "held, the key counts once";

    // Put back to see the second press take effect. The box is still on: the key applies its state
    // and does not flip it, or the game would stay windowed.
    game->runInFullScreen = false;
    testing::internal::CaptureStdout();
    Press(KeyCode::A);
    MenuScripts_Update(withBox);
    // This component has no checkbox beside it and still prints. The two expected lines come one
    // from each component; the update after the key is lifted adds none.
    MenuScripts_Update(bare);
    Lift(KeyCode::A);
    MenuScripts_Update(withBox);
    printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(game->runInFullScreen) << "a second press applies the same state again";
    EXPECT_EQ(printed, "Calling toggle fullscreen\nCalling toggle fullscreen\n");
}

TEST_F(GameMenuTest, TheButtonTestPrintsEveryHookAndItsEventsTakeTheirArguments)
{
    auto* tester = static_cast<ButtonTest*>(Spawn("Tester")->AddComponent(ButtonTest()));
    Collision2D contact2D{};
    Collision3D contact3D{};
    // The hooks print only; the colliders they are handed are never read.
    auto& collider2D = *reinterpret_cast<Collider2D*>(&contact2D);
    auto& collider3D = *reinterpret_cast<Collider3D*>(&contact3D);
    // Each call is paired with the line it has to print, compared whole and with its line break.
    const std::pair<std::function<void()>, const char*> hooks[] = {
        {[&] { ButtonTest_OnEnabled(tester); }, "OnEnabled"},
        {[&] { ButtonTest_OnCollisionEnter2D(tester, contact2D); }, "Oncollisionenter"},
        {[&] { ButtonTest_OnCollisionPersist2D(tester, contact2D); }, "Oncollisionpersist"},
        {[&] { ButtonTest_OnCollisionExit2D(tester, collider2D); }, "Oncollisionenter"},
        {[&] { ButtonTest_OnGhostCollisionEnter2D(tester, collider2D); }, "Onghostenter"},
        {[&] { ButtonTest_OnGhostCollisionPersist2D(tester, collider2D); }, "Onghostpersist"},
        {[&] { ButtonTest_OnGhostCollisionExit2D(tester, collider2D); }, "Onghostexist"},
        {[&] { ButtonTest_OnCollisionEnter3D(tester, contact3D); }, "Oncollisionenter"},
        {[&] { ButtonTest_OnCollisionPersist3D(tester, contact3D); }, "Oncollisionpersist"},
        {[&] { ButtonTest_OnCollisionExit3D(tester, collider3D); }, "Oncollisionexit"},
        {[&] { ButtonTest_OnGhostCollisionEnter3D(tester, collider3D); }, "Onghostenter3d"},
        {[&] { ButtonTest_OnGhostCollisionPersist3D(tester, collider3D); }, "Onghostpersist3d"},
        {[&] { ButtonTest_OnGhostCollisionExit3D(tester, collider3D); }, "Onghostexit3d"},
        {[&] { ButtonTest_OnApplicationClose(tester); }, "Onapplicationclose"},
        {[&] { ButtonTest_OnDisabled(tester); }, "Ondisabled"},
        {[&] { ButtonTest_OnDestroy(tester); }, "Ondestroy"},
        {[&] { ButtonTest_loadLevelNumber(tester, -12); }, "Loaded int [-12]"},
        {[&] { ButtonTest_loadLevel(tester, "Firetest"); }, "Testing button with [Firetest]"},
    };
    for (const auto& [call, line] : hooks)
    {
        SCOPED_TRACE(line);
        // Captured anew for each call, so the output of one hook cannot stand in for another's.
        testing::internal::CaptureStdout();
        call();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(line) + "\n");
    }
}

class TestBehaviourTest : public GameMenuTest
{
protected:
    TestBehaviour* MakeTester()
    {
        return static_cast<TestBehaviour*>(Spawn("Tester")->AddComponent(TestBehaviour()));
    }
    // Reads the engine's value directly, so it shows what the component last wrote.
    static float Exposure() { return GraphicEngine::GetGraphicEngine()->m_exposure; }
};

TEST_F(TestBehaviourTest, TheExposureRisesOverTwoSecondsOfScaledTimeAndHoldsAtTimeScaleZero)
{
    TestBehaviour* tester = MakeTester();
    // The first update still shows the start, 0; the 60 after it make one second of the two, hence
    // 0.5.
    TestBehaviour_Update(tester);
    EXPECT_EQ(Exposure(), 0.0f);
    for (int update = 1; update <= 60; ++update)
        TestBehaviour_Update(tester);
    EXPECT_NEAR(Exposure(), 0.5f, 0.01f) << "one second in";
    Time::GetTime().timeScale = 0.0f;
    for (int update = 0; update < 60; ++update)
        TestBehaviour_Update(tester);
    EXPECT_NEAR(Exposure(), 0.5f, 0.01f);
    Time::GetTime().timeScale = 1.0f;
    // Sixty updates remain after the hold, and two more are spare. The exact 1 shows that the rise
    // stops at its end.
    for (int update = 0; update < 62; ++update)
        TestBehaviour_Update(tester);
    EXPECT_EQ(Exposure(), 1.0f);
}

TEST_F(TestBehaviourTest, TheCtrlDigitKeysFadeOutOnlyOnceTheFadeInHasEnded)
{
    struct Key
    {
        // Held down before the digit is pressed and for the whole round.
        std::vector<KeyCode> held;
        KeyCode pressed;
        // Empty for a key that does nothing.
        std::string level;
    };
    // Shift tells the two levels on Alpha0 apart. The last two rows are the counter-checks: a
    // known digit without Ctrl, and Ctrl with a digit that has no level.
    const Key keys[] = {
        {{KeyCode::Ctrl}, KeyCode::Alpha6, "data/levels/mainMenu.vpl"},
        {{KeyCode::Ctrl}, KeyCode::Alpha7, "data/levels/hub.vpl"},
        {{KeyCode::Ctrl}, KeyCode::Alpha8, "data/levels/Kite.vpl"},
        {{KeyCode::Ctrl}, KeyCode::Alpha9, "data/levels/Level3.vpl"},
        {{KeyCode::Ctrl}, KeyCode::Alpha0, "data/levels/Firetest.vpl"},
        {{KeyCode::Ctrl, KeyCode::LeftShift}, KeyCode::Alpha0, "data/levels/Flythrough.vpl"},
        {{}, KeyCode::Alpha6, ""},
        {{KeyCode::Ctrl}, KeyCode::Alpha5, ""},
    };
    for (const Key& key : keys)
    {
        SCOPED_TRACE(static_cast<int>(key.pressed));
        // A line left by an earlier key would break the check that the last two keys load nothing.
        Debug::logIDList.clear();
        TestBehaviour* tester = MakeTester();
        for (KeyCode held : key.held)
            Hold(held);
        // A press during the fade-in. The 130 updates after it are more than the 120 the two
        // seconds need, so a fade-out started by this press would keep the exposure from standing
        // at 1.
        Press(key.pressed);
        TestBehaviour_Update(tester);
        Lift(key.pressed);
        for (int update = 0; update < 130; ++update)
            TestBehaviour_Update(tester);
        ASSERT_EQ(Exposure(), 1.0f) << "the fade-in ignored the key";
        Press(key.pressed);
        // The scratch folder holds no level: the fade-out still runs, the load finds nothing.
        float lowest = 1.0f;
        for (int update = 0; update < 130; ++update)
        {
            TestBehaviour_Update(tester);
            Lift(key.pressed);
            // The lowest value is kept, so the check does not depend on what the exposure does
            // after the fade-out has ended.
            lowest = std::min(lowest, Exposure());
        }
        EXPECT_EQ(lowest, key.level.empty() ? 1.0f : 0.0f);
        if (!key.level.empty())
            EXPECT_TRUE(LogHasText("Level file does not exist: " + key.level)) << "the load asked for its level";
        else
            EXPECT_FALSE(LogHasText("Level file does not exist"));
        // Ctrl and Shift must be up again before the next row: the one without modifiers would
        // otherwise load a level.
        for (KeyCode held : key.held)
            Lift(held);
        Lift(key.pressed);
    }
}
} // namespace
