/*
 * Drives an SDL window and event queue with hand-made events and checks what Input makes of them:
 * key states, mouse buttons, the wheel, focus and the cursor lock. The fixture registers its
 * window with Input, then a test pushes events and carries them across in one pump. Input is
 * reached through static members, so its devices are unregistered before the window goes.
 */
#include "inputfixture.h"

#include "support/sdldisplay.h"
#include "systems/platform/sdlplatform.h"

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace inputtest;

namespace
{
// SDL events pushed into the queue go through the platform's pump and into Input, as the game
// loop's message pump feeds them.
class SdlInputTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        std::string why;
        platform = testsupport::OpenOnTestDisplay([] { return std::make_unique<SdlPlatform>(PlatformSettings{true}); }, why);
        // A skip ends SetUp here and keeps the test body from running, but TearDown still runs,
        // with both pointers null and no device registered.
        if (!platform)
            GTEST_SKIP() << why;
        window = platform->CreateWindow({"input test", "", 64, 48, true});
        Input::RegisterDevices(*window);
        // Creating the window can raise events of its own. Five pumps 2 ms apart throw those away,
        // so they don't mix with the ones a test pushes.
        for (int i = 0; i < 5; ++i)
        {
            SDL_Delay(2);
            std::vector<PlatformEvent> ignored;
            platform->PumpEvents(ignored);
        }
    }

    void TearDown() override
    {
        Input::UnregisterDevices();
        window.reset();
        platform.reset();
        InputTest::TearDown();
    }

    void PumpIntoInput()
    {
        std::vector<PlatformEvent> records;
        platform->PumpEvents(records);
        for (const PlatformEvent& record : records)
            Input::HandleEvent(record);
    }

    // SDL copies the event into its queue, so a test can change its own and push it again. A
    // failed assertion leaves only this helper; the test goes on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode)
    {
        // SDL_Event is a union, with type and key.type in the same place. The key symbol stays
        // zero, so the scancode alone identifies the key.
        SDL_Event event{};
        event.type = type;
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        return event;
    }

    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<PlatformWindow> window;
};
} // namespace

TEST_F(SdlInputTest, ModifierSidesAndKeysArriveThroughTheLayer)
{
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT));
    // Only the left side is let go, so the combined Shift has to stay held by the right one.
    Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_LSHIFT));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RCTRL));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE));
    PumpIntoInput();

    // Keys let go in the pump that brought their press read as pressed in this frame.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::Shift));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightControl));
    EXPECT_TRUE(Input::GetKey(KeyCode::Ctrl));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::KeypadEnter));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    // The tests share one display: another test's window may have taken the focus in the pump,
    // and out of focus the frame's end leaves the keys as they are.
    Input::inFocus = true;
    // The frame's end turns a press into Held, or into Released if the key-up has already come;
    // the next one takes Released to Up.
    Input::LateUpdate();
    EXPECT_EQ(Input::inputMap[static_cast<int>(KeyCode::Space)], KeyState::Released);
    EXPECT_EQ(Input::inputMap[static_cast<int>(KeyCode::LeftShift)], KeyState::Released);
    EXPECT_EQ(Input::inputMap[static_cast<int>(KeyCode::RightShift)], KeyState::Held);
    EXPECT_EQ(Input::inputMap[static_cast<int>(KeyCode::Shift)], KeyState::Held);
    Input::LateUpdate();
    EXPECT_EQ(Input::inputMap[static_cast<int>(KeyCode::Space)], KeyState::Up);
}

TEST_F(SdlInputTest, ButtonsAndTheWheelArriveThroughTheLayer)
{
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 20;
    button.button.y = 10;
    Push(button);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Push(wheel);
    PumpIntoInput();

    EXPECT_TRUE(Input::GetMouseButtonDown(KeyCode::Mouse1));
    EXPECT_EQ(Input::mWheel, 12);
    // The button event carries a position, (20, 10), but that must not count as movement.
    EXPECT_EQ(Input::GetMouseDelta(), Vec2D());
}

TEST_F(SdlInputTest, FocusChangesArriveThroughTheLayer)
{
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    PumpIntoInput();
    EXPECT_FALSE(Input::inFocus);
    // Losing focus reads as a press of Escape, though no key event was pushed.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    // This press is queued ahead of the focus gain, so it reaches Input while inFocus is still
    // false and must survive the change.
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_A));
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(focus);
    PumpIntoInput();
    EXPECT_TRUE(Input::inFocus);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
}

TEST_F(SdlInputTest, ALockedCursorIsPinnedAtTheWindowCentre)
{
    Input::setCursorLock(true);
    // Half of the 64 by 48 window made in SetUp.
    EXPECT_EQ(window->GetCursorPosition(), (CursorPoint{32, 24}));
    EXPECT_TRUE(window->IsCursorLocked());
    Input::setCursorLock(false);
}
