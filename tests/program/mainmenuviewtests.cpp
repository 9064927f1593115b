// The shipped main menu as a player meets it: the built data set with a configuration that opens
// on "data/levels/mainMenu.vpl", Game beside the program, the program's own start-up on the real
// platform layer under Xvfb, the window's frame read back, and the mouse and keys a player uses.

#include "programfixture.h"
#include "windowframe.h"

#include "support/displaydrivers.h"
#include "systems/audio/audiosystem.h"
#include "systems/audio/fmodlayer.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/slider.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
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

// Where the widget of object lies in the window: the canvas's working area, from its lower
// left, is drawn over the whole window, and a widget's position is taken from the area's centre.
SDL_Point WindowPoint(GameObject* object, float offsetX = 0.0f)
{
    const Vec2D area = GameObject::Find("Canvas")->GetComponent<Canvas>()->workingResolution;
    const Vec3D& at = object->GetTransform()->GetWorldPosition();
    const float canvasX = area.x / 2.0f + at.x + offsetX, canvasY = area.y / 2.0f + at.y;
    const Vec2D window = VesperEngine::GetWindowSize();
    return {static_cast<int>(std::lround(canvasX * window.x / area.x)),
            static_cast<int>(std::lround(window.y - canvasY * window.y / area.y))};
}

void PushMotion(SDL_Point at)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = at.x;
    event.motion.y = at.y;
    // A motion that moved nowhere is no motion.
    event.motion.xrel = 1;
    event.motion.yrel = 1;
    SDL_PushEvent(&event);
}

void PushButton(Uint32 type, SDL_Point at)
{
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
}

void PushKey(Uint32 type, SDL_Scancode scancode)
{
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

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
            if (step == Step::FrameRender)
                script(++frame);
        };
        VesperEngine engine;
        EXPECT_EQ(VesperEngine::Start(*platform), 0);
    }

    WorkingFolder folder;
    std::unique_ptr<Platform> platform;
};

// Two frames once the menu runs: as shipped, and without the options page it shows.
TEST_F(MainMenuRunTest, TheMainMenuIsNotWashedOutAndShowsAReadableOptionsPage)
{
    std::vector<Frame> frames;
    Run([&](int frame) {
        if (frame < 4 || frames.size() == 2)
            return;
        frames.push_back(ReadWindow());
        if (frames.size() == 1)
        {
            if (GameObject* options = GameObject::Find("Options"))
                options->SetActive(false);
            else
                VesperEngine::RequestQuit();
        }
        else
            VesperEngine::RequestQuit();
    });
    ASSERT_EQ(frames.size(), 2u) << "the level names an \"Options\" page";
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
    // The page's card, sliders, labels and button are what goes with it; the card darkens the fire
    // a little, the words and the widgets' edges stand out from it.
    EXPECT_GT(changed, pixels / 50) << "the options page shows";
    EXPECT_GT(contrast / static_cast<double>(changed), 0.1) << "the options page stands out";
    EXPECT_GT(strong, 1500u) << "the page's words and edges stand out from the card";
    for (const char* failure : {"has no object named", "Unable to load asset"})
        EXPECT_FALSE(LogHas(Debug::Warning, failure) || LogHas(Debug::Error, failure)) << failure;
}

void PushFocus()
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
}

// The player clicks into the window, points at the master volume's slider, steps it down twice
// with Left and Space, then clicks "Save": the group follows at once and the profile file holds
// the new volume. Each step waits for the game to show its effect (the display is shared with
// other tests, so frames and focus come as they come) and is given again, with the focus, when it
// was lost.
TEST_F(MainMenuRunTest, ANewPlayerTurnsTheMasterVolumeDownAndSavesIt)
{
    Slider* slider = nullptr;
    GameObject* saveObject = nullptr;
    float masterBeforeSave = -1.0f, groupBeforeSave = -1.0f, sliderAfterKeys = -1.0f, groupAtEnd = -1.0f;
    std::string savedProfile;
    bool found = true, gameBound = false;
    int stage = 0, since = 0;
    const auto next = [&] {
        ++stage;
        since = 0;
    };
    Run([&](int frame) {
        if (frame > 1500)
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
        case 0:
        {
            GameObject* master = GameObject::Find("a_Master_Slider");
            saveObject = GameObject::Find("Save");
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
    EXPECT_EQ(stage, 7) << "the steps the player took";
    EXPECT_TRUE(gameBound) << "the game runs with Game bound";
    EXPECT_NEAR(sliderAfterKeys, 0.8f, 1e-4f);
    EXPECT_NEAR(groupBeforeSave, 0.8f, 1e-4f) << "AudioUpdate ran with the slider";
    EXPECT_EQ(masterBeforeSave, 1.0f) << "only Save touches the profile";
    EXPECT_NEAR(groupAtEnd, 0.8f, 1e-4f);
    EXPECT_NE(savedProfile.find("masterVol=\"0.8"), std::string::npos) << savedProfile;
}
} // namespace
