// The engine's test level as a developer meets it: the built data set opened on
// "data/levels/Firetest.vpl" with Game beside the program, on the real platform layer under
// Xvfb; the frame once the exposure has faded in, the button test's lines on standard output,
// and a debug key that fades out and opens the fly-through.

#include "programfixture.h"
#include "sdlinput.h"
#include "windowframe.h"

#include "support/displaydrivers.h"
#include "systems/engines/time.h"
#include "systems/graphics/graphicengine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

// The shipped game opened on the test level.
class FiretestViewTest : public ShippedGameTest
{
protected:
    void SetUp() override
    {
        ShippedGameTest::SetUp();
        if (!IsSkipped())
            OpenOnLevel("data/levels/Firetest.vpl");
    }

    void TearDown() override
    {
        VesperEngine::stepObserver = nullptr;
        ShippedGameTest::TearDown();
    }
};

TEST_F(FiretestViewTest, TheFiresShowTheButtonPrintsWhatReachesItAndCtrlShiftZeroOpensTheFlyThrough)
{
    constexpr float frameTime = 1.0f / 20.0f;
    // Every four seconds, past the two of the fade-out.
    constexpr int retryFrames = static_cast<int>(4.0f / frameTime);
    std::vector<Frame> frames;
    int frame = 0, stage = 0, since = 0;
    bool flown = false;
    testing::internal::CaptureStdout();
    VesperEngine::stepObserver = [&](Step step) {
        if (step == Step::RendererReady)
            KeepDisplayDriversLoaded();
        // A fixed frame time: the fires and the fades run as at 20 frames a second however slow
        // the software drawing is (every frame is drawn in software, so few of them).
        if (step == Step::FrameInputEarly)
            Time::GetTime().deltaTime = frameTime;
        if (step != Step::FrameRender)
            return;
        ++frame;
        ++since;
        if (frame > 600)
        {
            VesperEngine::RequestQuit();
            return;
        }
        const GraphicEngine* renderer = GraphicEngine::GetExisting();
        GameObject* button = GameObject::Find("TestButton");
        switch (stage)
        {
        case 0:
            // Faded in from black over two seconds of game time.
            if (renderer != nullptr && renderer->m_exposure == 1.0f && button != nullptr)
            {
                frames.push_back(ReadWindow());
                for (const char* fire : {"Fire 1", "Fire 2", "Fire 3"})
                    if (GameObject* object = GameObject::Find(fire))
                        object->SetActive(false);
                ++stage;
                since = 0;
            }
            break;
        case 1:
            if (since == 2)
            {
                frames.push_back(ReadWindow());
                PushFocus();
                PushMotion(WindowPoint(button));
            }
            if (since == 4)
                PushButton(SDL_MOUSEBUTTONDOWN, WindowPoint(button));
            if (since == 5)
                PushButton(SDL_MOUSEBUTTONUP, WindowPoint(button));
            if (since == 8)
            {
                ++stage;
                since = 0;
            }
            break;
        default:
            if (GameObject::Find("TestKeys") != nullptr && GameObject::Find("TestButton") == nullptr)
            {
                flown = true;
                VesperEngine::RequestQuit();
                break;
            }
            // Given again until the fly-through opens: another test's window on the shared display
            // may have taken the keys.
            if (since % retryFrames == 1)
            {
                PushFocus();
                PushKey(SDL_KEYDOWN, SDL_SCANCODE_LCTRL);
                PushKey(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
                PushKey(SDL_KEYDOWN, SDL_SCANCODE_0);
            }
            if (since % retryFrames == 3)
            {
                PushKey(SDL_KEYUP, SDL_SCANCODE_0);
                PushKey(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
                PushKey(SDL_KEYUP, SDL_SCANCODE_LCTRL);
            }
            break;
        }
    };
    {
        VesperEngine engine;
        EXPECT_EQ(VesperEngine::Start(*platform), 0);
    }
    platform.reset();
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_EQ(frames.size(), 2u) << "the exposure faded in and the level holds \"TestButton\"";
    const Frame& shipped = frames[0];
    const std::size_t pixels = static_cast<std::size_t>(shipped.width) * shipped.height;
    std::size_t clipped = 0, changed = 0;
    for (std::size_t i = 0; i < pixels; ++i)
        clipped += shipped.ClippedWhite(i) ? 1 : 0;
    for (int y = 0; y < shipped.height; ++y)
        for (int x = 0; x < shipped.width; ++x)
            changed += shipped.Differs(frames[1], x, y) ? 1 : 0;
    EXPECT_LE(static_cast<double>(clipped) / static_cast<double>(pixels), 0.05) << "share of pixels clipped white";
    EXPECT_GT(changed, 200u) << "the fires show";

    for (const char* line : {"OnEnabled\n", "Start\n", "Received audio event = 0x", "- Playing event from (0x",
                             "Testing button with [Firetest]\n"})
        EXPECT_NE(printed.find(line), std::string::npos) << line;
    EXPECT_TRUE(flown) << "Ctrl+Shift+0 faded out and opened the fly-through";
    EXPECT_FALSE(LogHas(Debug::Error, "Unable to load asset"));
}
} // namespace
