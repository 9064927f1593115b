// The shipped main menu as a player meets it: the built data set with a configuration that opens
// on "data/levels/mainMenu.vpl", Game beside the program, the program's own start-up on the real
// platform layer under Xvfb, the window's frame read back, and the mouse and keys a player uses.

#include "programfixture.h"

#include "support/displaydrivers.h"
#include "systems/audio/audiosystem.h"
#include "systems/audio/fmodlayer.h"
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

struct Frame
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    float Luminance(std::size_t pixel) const
    {
        const std::uint8_t* p = &rgb[pixel * 3];
        return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
    }
    bool ClippedWhite(std::size_t pixel) const
    {
        const std::uint8_t* p = &rgb[pixel * 3];
        return std::min({p[0], p[1], p[2]}) >= 250;
    }
};

Frame ReadWindow()
{
    glFinish();
    const Vec2D size = VesperEngine::GetWindowSize();
    Frame frame;
    frame.width = static_cast<int>(size.x);
    frame.height = static_cast<int>(size.y);
    frame.rgb.resize(static_cast<std::size_t>(frame.width) * frame.height * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    return frame;
}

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
        fs::remove_all("data");
        fs::copy(fs::path(VESPER_SOURCE_DIR) / "data", "data", fs::copy_options::recursive);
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
    std::size_t clipped = 0, changed = 0;
    double contrast = 0.0;
    for (std::size_t i = 0; i < pixels; ++i)
    {
        clipped += shipped.ClippedWhite(i) ? 1 : 0;
        const float difference = std::fabs(shipped.Luminance(i) - frames[1].Luminance(i));
        if (difference > 0.1f)
        {
            ++changed;
            contrast += difference;
        }
    }
    EXPECT_LE(static_cast<double>(clipped) / static_cast<double>(pixels), 0.05) << "share of pixels clipped white";
    // The page's sliders, labels and button are what goes with it, and they stand out from the fire.
    EXPECT_GT(changed, pixels / 50) << "the options page shows";
    EXPECT_GT(contrast / static_cast<double>(changed), 0.25) << "the options page stands out";
    for (const char* failure : {"has no object named", "Unable to load asset"})
        EXPECT_FALSE(LogHas(Debug::Warning, failure) || LogHas(Debug::Error, failure)) << failure;
}

// The player points at the master volume's slider, steps it down twice with the keys, then clicks
// "Save": the group follows at once and the profile file holds the new volume.
TEST_F(MainMenuRunTest, ANewPlayerTurnsTheMasterVolumeDownAndSavesIt)
{
    std::map<int, std::function<void()>> script;
    SDL_Point save{};
    float masterBeforeSave = -1.0f, groupBeforeSave = -1.0f, sliderAfterKeys = -1.0f;
    std::string savedProfile;
    bool found = true;
    script[5] = [&] {
        GameObject* master = GameObject::Find("a_Master_Slider");
        GameObject* button = GameObject::Find("Save");
        Slider* slider = master != nullptr ? master->GetComponent<Slider>() : nullptr;
        if (slider == nullptr || button == nullptr || slider->background == nullptr || slider->step == nullptr)
        {
            found = false;
            VesperEngine::RequestQuit();
            return;
        }
        // The node stands at the value's place along the bar, whose ends hold the step's half width.
        const float bar = static_cast<float>(slider->background->width);
        const float stepWidth = static_cast<float>(slider->step->width);
        const float place = (slider->currValue - slider->minValue) / (slider->maxValue - slider->minValue);
        PushMotion(WindowPoint(master, -bar / 2.0f + stepWidth / 2.0f + place * (bar - stepWidth)));
        save = WindowPoint(button);
    };
    script[7] = [] { PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT); };
    script[8] = [] { PushKey(SDL_KEYUP, SDL_SCANCODE_LEFT); };
    for (int press : {10, 13})
    {
        script[press] = [] { PushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE); };
        script[press + 1] = [] { PushKey(SDL_KEYUP, SDL_SCANCODE_SPACE); };
    }
    script[16] = [&] {
        sliderAfterKeys = GameObject::Find("a_Master_Slider")->GetComponent<Slider>()->currValue;
        masterBeforeSave = GameEngine::gameEngine->profile.masterVol;
        groupBeforeSave = AudioSystem::fmodInterface.groups.at("Master").volume;
        PushMotion(save);
    };
    script[18] = [&] { PushButton(SDL_MOUSEBUTTONDOWN, save); };
    script[19] = [&] { PushButton(SDL_MOUSEBUTTONUP, save); };
    bool gameBound = false;
    script[22] = [&] {
        gameBound = fs::exists(VesperEngine::pluginCopyFile);
        savedProfile = ReadText(playerProfileFile);
        VesperEngine::RequestQuit();
    };
    float groupAtEnd = -1.0f;
    Run([&](int frame) {
        if (const auto step = script.find(frame); step != script.end())
            step->second();
        if (frame == 22)
            groupAtEnd = AudioSystem::fmodInterface.groups.at("Master").volume;
        if (frame > 200)
            VesperEngine::RequestQuit();
    });
    ASSERT_TRUE(found) << "the menu has the master slider with its textures and the Save button";
    EXPECT_TRUE(gameBound) << "the game runs with Game bound";
    EXPECT_NEAR(sliderAfterKeys, 0.8f, 1e-5f);
    EXPECT_NEAR(groupBeforeSave, 0.8f, 1e-5f) << "AudioUpdate ran with the slider";
    EXPECT_EQ(masterBeforeSave, 1.0f) << "only Save touches the profile";
    EXPECT_NEAR(groupAtEnd, 0.8f, 1e-5f);
    ASSERT_FALSE(savedProfile.empty());
    EXPECT_NE(savedProfile.find("masterVol=\"0.8"), std::string::npos) << savedProfile;
}
} // namespace
