// The shipped main menu as a player meets it: the built data set with a configuration that opens
// on "data/levels/mainMenu.vpl", Game beside the program, the program's own start-up on the real
// platform layer under Xvfb, the window's frame read back, and the mouse and keys a player uses.

#include "programfixture.h"
#include "sdlinput.h"
#include "windowframe.h"

#include "support/displaydrivers.h"
#include "systems/audio/audiosystem.h"
#include "systems/audio/fmodlayer.h"
#include "systems/engines/time.h"
#include "systems/graphics/graphicengine.h"
#include "systems/input/input.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/canvaswidget.h"
#include "vesperengines/components/imagefade.h"
#include "vesperengines/components/slider.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

constexpr const char* mainMenuLevel = "data/levels/mainMenu.vpl";

// The scratch copy of data/ with a configuration that names the main menu, and Game beside it.
class MainMenuRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display";
        ClearLog();
        CopyShippedData();
        fs::remove(playerProfileFile);
        WriteEngineConfig([](GameEngine& game) {
            game.defaultLevel = mainMenuLevel;
            game.windowSize = Vec2D(1280.0f, 720.0f);
            game.runInFullScreen = false;
        });
        fs::copy_file(VESPER_GAME_DLL, VesperEngine::pluginFile, fs::copy_options::overwrite_existing);
        std::string why;
        platform = AnsweringSdlPlatform(why);
        if (!platform)
            GTEST_SKIP() << why;
    }

    void TearDown() override { VesperEngine::stepObserver = nullptr; }

    // Runs the game; script is told of every frame once it has been drawn, with its number.
    void Run(const std::function<void(int)>& script)
    {
        int frame = 0;
        VesperEngine::stepObserver = [&](Step step) {
            if (step == Step::RendererReady)
                KeepDisplayDriversLoaded();
            if (step == Step::FrameInputEarly && holdFocus)
                HoldFocus();
            if (step == Step::FrameRender)
                script(++frame);
        };
        VesperEngine engine;
        EXPECT_EQ(VesperEngine::Start(*platform), 0);
    }

    // Whether more than the seconds a scripted run may take have passed since the test began: a
    // run that gets stuck ends with its own message well before ctest's time-out, however long
    // the frames of a loaded machine are.
    bool OutOfTime(double seconds) const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() > seconds;
    }

    // Set by a script that does not use the Escape key: its input then goes in every frame as it
    // stands, whichever window on the shared display has the focus (HoldFocus).
    bool holdFocus = false;
    const std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();

    WorkingFolder folder;
    std::unique_ptr<Platform> platform;
};

// Two frames once the menu runs: as shipped, and without the main page's buttons.
TEST_F(MainMenuRunTest, TheMainMenuIsNotWashedOutAndShowsTheFireAndItsButtons)
{
    std::vector<Frame> frames;
    std::vector<std::pair<std::string, SDL_Point>> buttons;
    bool onlyTheMainPage = false;
    Run([&](int frame) {
        if (frame < 4 || frames.size() == 2)
            return;
        frames.push_back(ReadWindow());
        if (frames.size() == 1)
        {
            GameObject* menu = GameObject::Find("MainMenu");
            if (menu == nullptr)
            {
                VesperEngine::RequestQuit();
                return;
            }
            onlyTheMainPage = true;
            for (const char* page : {"Options", "HowToPlay", "Credits"})
                if (GameObject* object = GameObject::Find(page); object == nullptr || object->GetActiveInHierachy())
                    onlyTheMainPage = false;
            for (GameObject* button : menu->GetChildrens())
                buttons.emplace_back(button->GetName(), WindowPoint(button));
            menu->SetActive(false);
        }
        else
            VesperEngine::RequestQuit();
    });
    ASSERT_EQ(frames.size(), 2u) << "the level names a \"MainMenu\" page";
    EXPECT_TRUE(onlyTheMainPage) << "the other pages wait hidden";
    const Frame& shipped = frames[0];
    ASSERT_GT(shipped.width, 0);
    const std::size_t pixels = static_cast<std::size_t>(shipped.width) * shipped.height;
    std::size_t clipped = 0, changed = 0, strong = 0;
    double contrast = 0.0;
    for (std::size_t i = 0; i < pixels; ++i)
        clipped += shipped.ClippedWhite(i) ? 1 : 0;
    for (int y = 0; y < shipped.height; ++y)
        for (int x = 0; x < shipped.width; ++x)
            if (shipped.Differs(frames[1], x, y))
            {
                ++changed;
                const float difference = std::fabs(shipped.Luminance(x, y) - frames[1].Luminance(x, y));
                contrast += difference;
                strong += difference > 0.4f ? 1 : 0;
            }
    EXPECT_LE(static_cast<double>(clipped) / static_cast<double>(pixels), 0.05) << "share of pixels clipped white";
    // The buttons and their words are what goes with the page.
    EXPECT_GT(changed, pixels / 100) << "the buttons show";
    EXPECT_GT(contrast / static_cast<double>(changed), 0.1) << "the buttons stand out from the fire";
    EXPECT_GT(strong, 500u) << "the words and edges stand out";

    // Each button is drawn where the level puts it: the picture changes around its centre.
    ASSERT_EQ(buttons.size(), 5u);
    for (const auto& [name, at] : buttons)
    {
        SCOPED_TRACE(name);
        int near = 0;
        for (int dy = -10; dy <= 10; ++dy)
            for (int dx = -40; dx <= 40; ++dx)
            {
                const int x = at.x + dx, y = shipped.height - 1 - (at.y + dy);
                if (x >= 0 && x < shipped.width && y >= 0 && y < shipped.height && shipped.Differs(frames[1], x, y))
                    ++near;
            }
        EXPECT_GT(near, 100) << "pixels changed around the button's place";
    }

    // The fire burns along the bottom: the lowest rows are red, not grey.
    double red = 0.0, blue = 0.0;
    const int rows = shipped.height / 10;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < shipped.width; ++x)
        {
            const std::uint8_t* p = &shipped.rgb[(static_cast<std::size_t>(y) * shipped.width + x) * 3];
            red += p[0];
            blue += p[2];
        }
    EXPECT_GT(red, 1.5 * blue) << "the fire image is drawn";
    for (const char* failure : {"has no object named", "Unable to load asset", "has no SpriteRenderer2D"})
        EXPECT_FALSE(LogHas(Debug::Warning, failure) || LogHas(Debug::Error, failure)) << failure;
}

// The player clicks "Options" and "Audio", points at the master volume's slider, steps it down twice
// with Left and Space, then clicks "Save": the group follows at once and the profile file holds
// the new volume. Each step waits for the game to show its effect (the display is shared with
// other tests, so frames come as they come) and is given again when it was lost; the game keeps
// the focus meanwhile, so a window that takes the display's focus holds no key or click back.
TEST_F(MainMenuRunTest, ANewPlayerTurnsTheMasterVolumeDownAndSavesIt)
{
    Slider* slider = nullptr;
    GameObject* saveObject = nullptr;
    float masterBeforeSave = -1.0f, groupBeforeSave = -1.0f, sliderAfterKeys = -1.0f, groupAtEnd = -1.0f;
    std::string savedProfile;
    bool found = true, gameBound = false;
    // The first stages open the options page and its audio sub-page as a player would.
    int stage = -2, since = 0, frames = 0;
    // Each step's end as "stage@frame", for the failure message.
    std::string steps;
    const auto next = [&] {
        steps += std::to_string(stage) + "@" + std::to_string(frames) + " ";
        ++stage;
        since = 0;
    };
    // Points at the object's widget and clicks it, again every 30 frames until done says so.
    const auto clickUntil = [&](const char* name, const char* shown) {
        GameObject* target = GameObject::Find(name);
        GameObject* page = GameObject::Find(shown);
        if (target == nullptr || page == nullptr)
        {
            found = false;
            VesperEngine::RequestQuit();
            return;
        }
        if (page->GetActiveInHierachy() && !CanvasSystem::disabled)
            next();
        else if (since % 30 == 1)
        {
            // A little off the centre, by turns, so each try is a move even when the last
            // button clicked stood in the same place.
            SDL_Point at = WindowPoint(target);
            at.x += (since / 30) % 2 == 0 ? 3 : -3;
            PushFocus();
            PushMotion(at);
        }
        else if (since % 30 == 2)
            PushButton(SDL_MOUSEBUTTONDOWN, WindowPoint(target));
        else if (since % 30 == 4)
            PushButton(SDL_MOUSEBUTTONUP, WindowPoint(target));
    };
    holdFocus = true;
    Run([&](int frame) {
        frames = frame;
        if (OutOfTime(300.0))
        {
            VesperEngine::RequestQuit();
            return;
        }
        if (frame < 5)
            return;
        ++since;
        const bool retry = since % 30 == 1;
        switch (stage)
        {
        case -2:
            clickUntil("m_Options", "Options");
            break;
        case -1:
            clickUntil("Audio", "Audio_Sub");
            break;
        case 0:
        {
            GameObject* master = GameObject::Find("a_Master_Slider");
            saveObject = GameObject::Find("a_Save");
            slider = master != nullptr ? master->GetComponent<Slider>() : nullptr;
            if (slider == nullptr || saveObject == nullptr || slider->background == nullptr || slider->step == nullptr)
            {
                found = false;
                VesperEngine::RequestQuit();
                return;
            }
            next();
            break;
        }
        case 1:
            // Onto the node, which stands at the value's place along the bar, whose ends hold the
            // step's half width.
            if (CanvasSystem::currWidget == slider && slider->GetSliderState() == Slider::State::NodeHover)
                next();
            else if (retry)
            {
                const float bar = static_cast<float>(slider->background->width);
                const float stepWidth = static_cast<float>(slider->step->width);
                const float place = (slider->currValue - slider->minValue) / (slider->maxValue - slider->minValue);
                PushFocus();
                PushMotion(WindowPoint(slider->GetGameObject(), -bar / 2.0f + stepWidth / 2.0f + place * (bar - stepWidth)));
            }
            break;
        case 2:
            if (slider->GetSliderState() == Slider::State::LeftHover)
                next();
            else if (retry)
            {
                PushFocus();
                PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
            }
            else if (since % 30 == 3)
                PushKey(SDL_KEYUP, SDL_SCANCODE_LEFT);
            break;
        case 3:
        case 4:
        {
            const float target = stage == 3 ? 0.9f : 0.8f;
            if (std::fabs(slider->currValue - target) < 1e-4f)
            {
                PushKey(SDL_KEYUP, SDL_SCANCODE_SPACE);
                next();
            }
            else if (retry && slider->currValue > target)
            {
                PushFocus();
                PushKey(SDL_KEYUP, SDL_SCANCODE_SPACE);
                PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
            }
            break;
        }
        case 5:
            sliderAfterKeys = slider->currValue;
            masterBeforeSave = GameEngine::gameEngine->profile.masterVol;
            groupBeforeSave = AudioSystem::fmodInterface.groups.at("Master").volume;
            next();
            break;
        case 6:
            if (CanvasSystem::currWidget != nullptr && CanvasSystem::currWidget->GetGameObject() == saveObject)
                next();
            else if (retry)
            {
                PushFocus();
                PushMotion(WindowPoint(saveObject));
            }
            break;
        case 7:
            savedProfile = ReadText(playerProfileFile);
            if (savedProfile.find("masterVol=\"0.8") != std::string::npos)
            {
                gameBound = fs::exists(VesperEngine::pluginCopyFile);
                groupAtEnd = AudioSystem::fmodInterface.groups.at("Master").volume;
                VesperEngine::RequestQuit();
            }
            else if (retry)
            {
                PushFocus();
                PushButton(SDL_MOUSEBUTTONDOWN, WindowPoint(saveObject));
            }
            else if (since % 30 == 3)
                PushButton(SDL_MOUSEBUTTONUP, WindowPoint(saveObject));
            break;
        default:
            break;
        }
    });
    ASSERT_TRUE(found) << "the menu has the master slider with its textures and the Save button";
    EXPECT_EQ(stage, 7) << "the steps the player took (stage@frame): " << steps << "of " << frames
                        << " frames in at most 300 s";
    EXPECT_TRUE(gameBound) << "the game runs with Game bound";
    EXPECT_NEAR(sliderAfterKeys, 0.8f, 1e-4f);
    EXPECT_NEAR(groupBeforeSave, 0.8f, 1e-4f) << "AudioUpdate ran with the slider";
    EXPECT_EQ(masterBeforeSave, 1.0f) << "only Save touches the profile";
    EXPECT_NEAR(groupAtEnd, 0.8f, 1e-4f);
    EXPECT_NE(savedProfile.find("masterVol=\"0.8"), std::string::npos) << savedProfile;
}
} // namespace

namespace
{
// Whether the object of that name is there and shown.
bool Shown(const char* name)
{
    GameObject* object = GameObject::Find(name);
    return object != nullptr && object->GetActiveInHierachy();
}

// Whether the page is shown and no fade holds the canvas.
bool Settled(const char* name)
{
    return Shown(name) && !CanvasSystem::disabled;
}
} // namespace

// A new player's tour: the credits and their second page, how to play, "Play" into the hub,
// a pause with P and a resume, a pause with Escape, the way back to the menu through its
// confirmation and the loading fade, and "Quit", which ends the game. Each step is a click or a
// key given again every 30 frames until the game shows its effect.
TEST_F(MainMenuRunTest, APlayerToursTheMenuPlaysPausesQuitsToTheMenuAndQuitsTheGame)
{
    struct TourStep
    {
        const char* what;
        // The widget to click, or null for the key; neither, to wait.
        const char* click;
        SDL_Scancode key;
        std::function<bool()> done;
    };
    float pausedScale = -1.0f, resumedScale = -1.0f;
    bool cursorShown = false, pauseGraded = false;
    const std::vector<TourStep> steps = {
        {"credits", "m_Credits", SDL_SCANCODE_UNKNOWN, [] { return Settled("Credits") && Shown("c_Page1"); }},
        {"credits page 2", "c_Next", SDL_SCANCODE_UNKNOWN, [] { return Shown("c_Page2") && !Shown("c_Page1"); }},
        {"credits page 1", "c_Back", SDL_SCANCODE_UNKNOWN, [] { return Shown("c_Page1") && !Shown("c_Page2"); }},
        {"back to the main page", "c_Back", SDL_SCANCODE_UNKNOWN, [] { return Settled("PlayGame") && !Shown("Credits"); }},
        {"how to play", "m_HowToPlay", SDL_SCANCODE_UNKNOWN, [] { return Settled("HowToPlay"); }},
        {"back again", "h_Back", SDL_SCANCODE_UNKNOWN, [] { return Settled("PlayGame") && !Shown("HowToPlay"); }},
        {"the hub", "PlayGame", SDL_SCANCODE_UNKNOWN, [] { return Shown("Avenna") && GameObject::Find("BGM") == nullptr; }},
        {"paused with P", nullptr, SDL_SCANCODE_P,
         [&] {
             if (!Settled("p_Main_Resume"))
                 return false;
             pausedScale = Time::GetTime().timeScale;
             cursorShown = Input::cursorVisibility;
             const GraphicEngine* renderer = GraphicEngine::GetExisting();
             pauseGraded = renderer != nullptr && renderer->currentColourGradingLUT != 0;
             return true;
         }},
        {"resumed with P", nullptr, SDL_SCANCODE_P,
         [&] {
             resumedScale = Time::GetTime().timeScale;
             return !Shown("Main") && resumedScale == 1.0f && !CanvasSystem::disabled;
         }},
        {"paused with Escape", nullptr, SDL_SCANCODE_ESCAPE, [] { return Settled("p_Main_QTM"); }},
        {"the confirmation", "p_Main_QTM", SDL_SCANCODE_UNKNOWN, [] { return Settled("p_QTM_Yes"); }},
        // Clicked once: a second click would start the loading fade over again.
        {"the loading fade", "p_QTM_Yes", SDL_SCANCODE_UNKNOWN,
         [] {
             GameObject* fader = GameObject::Find("p_Fader");
             const ImageFade* fade = fader != nullptr ? fader->GetComponent<ImageFade>() : nullptr;
             return fade != nullptr && fade->loadPending;
         }},
        {"back on the menu", nullptr, SDL_SCANCODE_UNKNOWN,
         [] { return Shown("m_Background_Fire") && Settled("PlayGame"); }},
        {"quit", "m_Quit", SDL_SCANCODE_UNKNOWN, [] { return false; }},
    };
    std::size_t step = 0;
    int since = 0, frames = 0;
    bool outOfTime = false;
    std::string failedStep;
    Run([&](int frame) {
        frames = frame;
        if (OutOfTime(540.0))
        {
            outOfTime = true;
            VesperEngine::RequestQuit();
            return;
        }
        if (frame < 5 || step >= steps.size())
            return;
        const TourStep& now = steps[step];
        ++since;
        if (now.done())
        {
            ++step;
            since = 0;
            return;
        }
        if (now.click != nullptr)
        {
            GameObject* target = GameObject::Find(now.click);
            if (target == nullptr)
                return;
            SDL_Point at = WindowPoint(target);
            at.x += (since / 30) % 2 == 0 ? 3 : -3;
            if (since % 30 == 1)
            {
                PushFocus();
                PushMotion(at);
            }
            else if (since % 30 == 2)
                PushButton(SDL_MOUSEBUTTONDOWN, at);
            else if (since % 30 == 4)
                PushButton(SDL_MOUSEBUTTONUP, at);
        }
        else if (now.key == SDL_SCANCODE_UNKNOWN)
            return;
        else if (since % 30 == 1)
        {
            PushFocus();
            PushKey(SDL_KEYDOWN, now.key);
        }
        else if (since % 30 == 3)
            PushKey(SDL_KEYUP, now.key);
    });
    ASSERT_EQ(step, steps.size() - 1) << "stopped at \"" << steps[std::min(step, steps.size() - 1)].what << "\" after "
                                      << frames << " frames";
    EXPECT_FALSE(outOfTime) << "\"Quit\" ended the game";
    EXPECT_EQ(pausedScale, 0.0f) << "time stops";
    EXPECT_TRUE(cursorShown);
    EXPECT_TRUE(pauseGraded) << "the paused scene is graded";
    EXPECT_EQ(resumedScale, 1.0f);
    EXPECT_FALSE(LogHas(Debug::Warning, "has no object named")) << "every level holds what its menus look up";
}

namespace
{
std::string Focused()
{
    const CanvasWidget* over = CanvasSystem::overWidget;
    return over != nullptr && over->GetGameObject() != nullptr ? over->GetGameObject()->GetName() : std::string();
}

// An options sub-page switch has ended: the curtain is clear again.
bool CurtainClear()
{
    GameObject* curtain = GameObject::Find("OptionsBGCurtain");
    const auto* sprite = curtain != nullptr ? curtain->GetComponent<SpriteRenderer2D>() : nullptr;
    return sprite != nullptr && sprite->color.a == 0.0f && !CanvasSystem::disabled;
}
} // namespace

// Every page of the main menu by the keys alone, the pointer never moved: Down and Enter open a
// page with its first widget highlighted, Left and Right move between the credits' Back and Next
// on both of their pages, and Escape leaves every page as its Back does.
TEST_F(MainMenuRunTest, EveryPageOpensAndClosesByTheKeysAlone)
{
    struct KeyStep
    {
        SDL_Scancode key;
        // The widget highlighted once the key has done its work.
        const char* focus;
        std::function<bool()> done;
    };
    const auto onMain = [] { return Settled("PlayGame") && !Shown("Options") && !Shown("Credits") && !Shown("HowToPlay"); };
    const auto onOptions = [] { return Settled("Options_Main") && CurtainClear(); };
    const auto creditsPage = [](const char* page) { return [page] { return Settled("Credits") && Shown(page); }; };
    const auto subPage = [](const char* page) { return [page] { return Shown(page) && !Shown("Options_Main") && CurtainClear(); }; };
    const auto any = [] { return true; };
    const std::vector<KeyStep> steps = {
        {SDL_SCANCODE_UNKNOWN, "PlayGame", onMain},
        {SDL_SCANCODE_DOWN, "m_HowToPlay", any},
        {SDL_SCANCODE_DOWN, "m_Options", any},
        {SDL_SCANCODE_DOWN, "m_Credits", any},
        {SDL_SCANCODE_RETURN, "c_Back", creditsPage("c_Page1")},
        {SDL_SCANCODE_RIGHT, "c_Next", any},
        {SDL_SCANCODE_RETURN, "c_Next", creditsPage("c_Page2")},
        {SDL_SCANCODE_LEFT, "c_Back", any},
        {SDL_SCANCODE_RIGHT, "c_Next", any},
        {SDL_SCANCODE_DOWN, "c_Back", any},
        {SDL_SCANCODE_ESCAPE, "c_Next", creditsPage("c_Page1")},
        {SDL_SCANCODE_LEFT, "c_Back", any},
        {SDL_SCANCODE_RIGHT, "c_Next", any},
        {SDL_SCANCODE_ESCAPE, "PlayGame", onMain},
        {SDL_SCANCODE_DOWN, "m_HowToPlay", any},
        {SDL_SCANCODE_DOWN, "m_Options", any},
        {SDL_SCANCODE_RETURN, "Display", onOptions},
        {SDL_SCANCODE_RETURN, "d_Fullscreen_Checkbox", subPage("Display_Sub")},
        {SDL_SCANCODE_ESCAPE, "Display", onOptions},
        {SDL_SCANCODE_DOWN, "Gameplay", any},
        {SDL_SCANCODE_RETURN, "g_xAxis_Checkbox", subPage("Gameplay_Sub")},
        {SDL_SCANCODE_ESCAPE, "Gameplay", onOptions},
        {SDL_SCANCODE_DOWN, "Audio", any},
        {SDL_SCANCODE_RETURN, "a_Master_Slider", subPage("Audio_Sub")},
        {SDL_SCANCODE_ESCAPE, "Audio", onOptions},
        {SDL_SCANCODE_ESCAPE, "PlayGame", onMain},
        {SDL_SCANCODE_DOWN, "m_HowToPlay", any},
        {SDL_SCANCODE_RETURN, "h_Back", [] { return Settled("HowToPlay"); }},
        {SDL_SCANCODE_ESCAPE, "PlayGame", onMain},
    };
    std::size_t step = 0;
    int since = 0;
    bool outOfTime = false;
    std::string fault;
    Run([&](int frame) {
        if (OutOfTime(300.0))
        {
            outOfTime = true;
            VesperEngine::RequestQuit();
            return;
        }
        if (frame < 5)
            return;
        if (step >= steps.size())
        {
            VesperEngine::RequestQuit();
            return;
        }
        const KeyStep& now = steps[step];
        ++since;
        if (since == 1 && now.key != SDL_SCANCODE_UNKNOWN)
        {
            PushFocus();
            PushKey(SDL_KEYDOWN, now.key);
            PushKey(SDL_KEYUP, now.key);
            return;
        }
        if (since > 2 && now.done() && Focused() == now.focus)
        {
            ++step;
            since = 0;
            return;
        }
        // A page change takes a second at most; this machine draws the menu at 40 frames a second and more.
        if (since > 600)
        {
            fault = "step " + std::to_string(step) + " left the focus on \"" + Focused() + "\", not " + now.focus;
            VesperEngine::RequestQuit();
        }
    });
    EXPECT_FALSE(outOfTime);
    EXPECT_EQ(step, steps.size()) << fault;
}
