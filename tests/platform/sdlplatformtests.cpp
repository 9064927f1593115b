/*
 * Runs the SDL platform against a real display and OpenGL context. The fixture creates one
 * platform and one window and empties the event queue; the tests then push SDL events or call the
 * window, and read the outcome through PumpEvents, OpenGL queries or captured output. Pumping also
 * makes controllers come and go, so a test has to pump after changing a device. The last test
 * stands outside the fixture, because it needs a process in which no display can be found.
 */
#include "systems/platform/sdlplatform.h"
#include "systems/platform/sdlwindow.h"

#include <GL/glew.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace
{
class SdlPlatformTest : public testing::Test
{
protected:
    void SetUp() override
    {
        platform = std::make_unique<SdlPlatform>(PlatformSettings{true});
        window = platform->CreateWindow({"platform test", "", 64, 48, true});
        Drain();
    }

    void TearDown() override
    {
        // The window goes before the platform that created it. The order of the members gives the
        // same sequence if they are destroyed without this call.
        window.reset();
        platform.reset();
    }

    // Lets the display server deliver what window creation caused, so tests see only their own records.
    void Drain()
    {
        std::vector<PlatformEvent> ignored;
        // The display server answers in its own time, so one pump could come too early. Five
        // rounds with a pause wait at least 10 milliseconds.
        for (int i = 0; i < 5; ++i)
        {
            SDL_Delay(2);
            platform->PumpEvents(ignored);
        }
    }

    std::vector<PlatformEvent> Pump()
    {
        std::vector<PlatformEvent> records;
        platform->PumpEvents(records);
        return records;
    }

    // SDL_PushEvent returns 1 for a queued event, 0 for a filtered one and a negative number on
    // error, so anything but 1 fails. The assertion leaves only this function; the calling test
    // goes on.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    // Only the scancode of the key is filled in and the key symbol stays zero, so the records
    // expected later have to come from the scancode.
    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, Uint8 repeat = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat;
        event.key.keysym.scancode = scancode;
        return event;
    }

    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<PlatformWindow> window;
};
}

TEST_F(SdlPlatformTest, ContextIsCompatibility45WithDepthBufferAndGlew)
{
    const GlContextInfo& info = window->GetContextInfo();
    EXPECT_TRUE(info.glewInitialised) << info.glewError;
    EXPECT_EQ(info.majorVersion, 4);
    EXPECT_EQ(info.minorVersion, 5);
    GLint profile = 0;
    // Asks the driver itself, as the version numbers alone do not tell a compatibility context
    // from a core one.
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    EXPECT_NE(profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT, 0);
    EXPECT_TRUE(info.depthBits == 32 || info.depthBits == 24) << info.depthBits;
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits); // allowed in a compatibility context
    EXPECT_EQ(depthBits, info.depthBits);
    EXPECT_NE(glGenFramebuffers, nullptr) << "GLEW loaded the entry points";
    // OpenGL keeps an error until it is read, so this also catches one left over from creating the
    // window.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SdlPlatformTest, ClearsToAColourThatReadsBack)
{
    EXPECT_EQ(window->GetClientSize(), (WindowExtent{64, 48}));
    glViewport(0, 0, 64, 48);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // Read before the buffers are swapped, since the content of the back buffer is undefined
    // afterwards.
    glReadPixels(32, 24, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    // 0.5 * 255 is 127.5, which a driver may store as 127 or 128.
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(pixel[2], 0);
    window->SwapBuffers();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SdlPlatformTest, FullScreenCoversTheDisplayAndReturnsToTheWindowedSize)
{
    window->SetFullScreen(false); // never full screen yet: the window keeps its size
    EXPECT_EQ(window->GetClientSize(), (WindowExtent{64, 48}));

    window->SetFullScreen(true);
    // Gives the display server time to carry out the change before the size is read.
    Drain();
    EXPECT_TRUE(window->IsFullScreen());
    EXPECT_EQ(window->GetClientSize(), platform->GetScreenSize());

    window->SetFullScreen(false);
    Drain();
    EXPECT_FALSE(window->IsFullScreen());
    EXPECT_EQ(window->GetClientSize(), (WindowExtent{64, 48}));
}

TEST_F(SdlPlatformTest, ScreenSizeIsTheDisplays)
{
    const WindowExtent screen = platform->GetScreenSize();
    // The screen has to be larger than the fixture's window in both directions, which also rules
    // out an empty size.
    EXPECT_GT(screen.width, 64);
    EXPECT_GT(screen.height, 48);
}

TEST_F(SdlPlatformTest, CursorMovesInWindowCoordinatesWithoutARecord)
{
    window->SetCursorPosition(10, 20);
    EXPECT_EQ(window->GetCursorPosition(), (CursorPoint{10, 20}));
    Drain();
    std::vector<PlatformEvent> records = Pump();
    EXPECT_TRUE(std::none_of(records.begin(), records.end(),
                             [](const PlatformEvent& e) { return e.type == PlatformEventType::Mouse; }));

    window->ShowCursor(false);
    EXPECT_FALSE(window->IsCursorShown());
    window->ShowCursor(true);
    EXPECT_TRUE(window->IsCursorShown());
    window->LockCursor(true);
    EXPECT_TRUE(window->IsCursorLocked());
    window->LockCursor(false);
    EXPECT_FALSE(window->IsCursorLocked());
}

TEST_F(SdlPlatformTest, ClipboardTextRoundTrips)
{
    // The last two bytes are one accented letter in UTF-8, so the text must come back as bytes,
    // not cut down to ASCII.
    ASSERT_TRUE(platform->SetClipboardText("Lantern node \xC3\xA9"));
    EXPECT_EQ(platform->GetClipboardText(), "Lantern node \xC3\xA9");
}

TEST_F(SdlPlatformTest, PushedEventsComeBackAsRecords)
{
    // Eight inputs go in and seven records are expected: four of the five keys, the button, the
    // wheel and the quit.
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RALT));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1)); // auto-repeat still gives a record
    Push(KeyEvent(SDL_KEYUP, SDL_SCANCODE_KP_ENTER));
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AUDIOMUTE)); // unmapped: dropped
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 3;
    button.button.y = 4;
    Push(button);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    Push(wheel);
    platform->PostQuit();

    // Windows of tests running beside this one take the focus and move the pointer at will.
    std::vector<PlatformEvent> records = Pump();
    // A plain pointer move has no button flags, while the pushed button and wheel records do and
    // so stay.
    std::erase_if(records, [](const PlatformEvent& e) {
        return e.type == PlatformEventType::FocusGained || e.type == PlatformEventType::FocusLost ||
               e.type == PlatformEventType::Resized ||
               (e.type == PlatformEventType::Mouse && e.mouse.buttonFlags == 0);
    });
    // Fatal, because the lines below index the records.
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[0].keyboard.virtualKey, 16);
    EXPECT_EQ(records[0].keyboard.sideKey, 160);
    EXPECT_EQ(records[0].keyboard.flags, KeyboardFlags::Make);
    EXPECT_EQ(records[1].keyboard.virtualKey, 18);
    EXPECT_EQ(records[1].keyboard.sideKey, 165);
    EXPECT_EQ(records[1].keyboard.flags, KeyboardFlags::Extended);
    // The virtual-key codes of letters equal their ASCII capitals.
    EXPECT_EQ(records[2].keyboard.virtualKey, 'W');
    EXPECT_EQ(records[3].keyboard.virtualKey, 13);
    EXPECT_EQ(records[3].keyboard.flags, KeyboardFlags::Break | KeyboardFlags::Extended);
    EXPECT_EQ(records[4].type, PlatformEventType::Mouse);
    EXPECT_EQ(records[4].mouse.buttonFlags, MouseButtonFlags::RightDown);
    EXPECT_EQ(records[4].mouse.x, 3);
    EXPECT_EQ(records[5].mouse.buttonFlags, MouseButtonFlags::Wheel);
    // One wheel step is 120 units in Windows terms, and the sign is kept.
    EXPECT_EQ(records[5].mouse.buttonData, -120);
    EXPECT_EQ(records[6].type, PlatformEventType::Quit);
}

TEST_F(SdlPlatformTest, MissingIconIsSilentAndAnUnreadableOneIsReported)
{
    const std::filesystem::path folder = testing::TempDir();
    // The process id in the name keeps test runs side by side from sharing the file.
    const std::filesystem::path ico = folder / ("vesper_" + std::to_string(getpid()) + ".ico");
    {
        std::ofstream file(ico, std::ios::binary);
        // These 14 bytes announce one picture of 16 by 16 but stop inside its directory entry,
        // which would end at byte 22. The file can therefore be opened but not read as an icon.
        // The block around the stream closes it, so the bytes are on disk before the window is
        // created.
        const char header[] = {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0};
        file.write(header, sizeof(header));
    }
    testing::internal::CaptureStdout();
    auto silent = platform->CreateWindow({"icon", (folder / "no_such_icon.ico").string(), 16, 16, false});
    const std::string missing = testing::internal::GetCapturedStdout();
    EXPECT_EQ(missing, "");

    testing::internal::CaptureStdout();
    auto unreadable = platform->CreateWindow({"icon", ico.string(), 16, 16, false});
    const std::string reported = testing::internal::GetCapturedStdout();
    EXPECT_NE(reported.find("not used"), std::string::npos) << reported;
    std::filesystem::remove(ico);
}

TEST_F(SdlPlatformTest, ABmpIconIsUsed)
{
    const std::filesystem::path bmp =
        std::filesystem::path(testing::TempDir()) / ("vesper_" + std::to_string(getpid()) + ".bmp");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    ASSERT_EQ(SDL_SaveBMP(surface, bmp.string().c_str()), 0);
    SDL_FreeSurface(surface);

    testing::internal::CaptureStdout();
    auto withIcon = platform->CreateWindow({"icon", bmp.string(), 16, 16, false});
    // An icon that cannot be used is reported on standard output, so silence means this one was
    // accepted.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    std::filesystem::remove(bmp);
}

TEST_F(SdlPlatformTest, OnlyOneSdlPlatformRunsAtATime)
{
    // The fixture's platform is still alive here, which is what makes the second constructor
    // throw.
    EXPECT_THROW(SdlPlatform second, std::runtime_error);
}

TEST_F(SdlPlatformTest, NoControllerReadsAsDisconnected)
{
    Gamepads& gamepads = platform->GetGamepads();
    // Runs one slot past either end: -1 and GamepadSlotCount must read as disconnected too.
    for (int slot = -1; slot <= GamepadSlotCount; ++slot)
    {
        XInputState state;
        state.dwPacketNumber = 7;
        EXPECT_FALSE(gamepads.GetState(slot, state)) << slot;
        EXPECT_EQ(state.dwPacketNumber, 0u);
        EXPECT_FALSE(gamepads.SetVibration(slot, 0.5f, 0.5f));
    }
}

namespace
{
// Keeps the speeds of the latest rumble call and a count of the calls.
struct RumbleLog
{
    int calls = 0;
    Uint16 low = 0;
    Uint16 high = 0;
};

// Global because the callback ignores its user data pointer. It outlives a test, so a test that
// uses it has to reset it first.
RumbleLog rumbleLog;

// Called by SDL in place of a motor; returning 0 reports success, which SetVibration is expected
// to pass on as true.
int RecordRumble(void*, Uint16 low, Uint16 high)
{
    ++rumbleLog.calls;
    rumbleLog.low = low;
    rumbleLog.high = high;
    return 0;
}
}

// SDL's virtual controller stands in for hardware, which this machine lacks.
TEST_F(SdlPlatformTest, VirtualControllerFillsSlotZeroInXInputForm)
{
    rumbleLog = {};
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With as many axes and buttons as the controller enums have, the SDL_CONTROLLER constants can
    // serve as joystick indexes below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.Rumble = RecordRumble;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The device index can shift as devices come and go, while the instance id stays with the
    // device.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    // Delivers the arrival of the device, on which the platform opens it and gives it slot 0.
    Pump();

    Gamepads& gamepads = platform->GetGamepads();
    XInputState state;
    ASSERT_TRUE(gamepads.GetState(0, state));
    EXPECT_FALSE(gamepads.GetState(1, state));
    // The failed read of slot 1 used the same state, so slot 0 is read again before its packet
    // number is noted.
    ASSERT_TRUE(gamepads.GetState(0, state));
    const std::uint32_t firstPacket = state.dwPacketNumber;
    EXPECT_EQ(state.Gamepad, XInputGamepad{});

    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
    // SDL finds a joystick by instance id only while it is open, so this also shows that the
    // platform holds it open.
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    // The values set above reach the controller state when SDL next updates, which the pump brings
    // about.
    Pump();
    ASSERT_TRUE(gamepads.GetState(0, state));
    EXPECT_EQ(state.Gamepad.wButtons, GamepadButton::A | GamepadButton::DPadLeft);
    EXPECT_EQ(state.Gamepad.sThumbLY, 32767) << "stick pushed up reads positive";
    EXPECT_EQ(state.Gamepad.bRightTrigger, 255);
    EXPECT_NE(state.dwPacketNumber, firstPacket);
    const std::uint32_t changedPacket = state.dwPacketNumber;
    ASSERT_TRUE(gamepads.GetState(0, state));
    EXPECT_EQ(state.dwPacketNumber, changedPacket) << "an unchanged state keeps its packet number";

    // 0.5 * 65535 loses its fraction and gives 32767; 3.0 is clamped to full speed.
    EXPECT_TRUE(gamepads.SetVibration(0, 0.5f, 3.0f));
    EXPECT_EQ(rumbleLog.low, 32767);
    EXPECT_EQ(rumbleLog.high, 65535);
    EXPECT_TRUE(gamepads.SetVibration(0, 0.0f, 0.0f));
    EXPECT_EQ(rumbleLog.low, 0);
    EXPECT_EQ(rumbleLog.high, 0);

    SDL_JoystickDetachVirtual(device);
    // The removal takes effect once its event has been pumped.
    Pump();
    EXPECT_FALSE(gamepads.GetState(0, state)) << "an unplugged controller frees its slot";
}

TEST(SdlPlatformDeathTest, WithoutADisplayCreationFailsWithAClearError)
{
    // The block runs in a child process, so removing the variables does not touch the other tests.
    // Success takes both an exit code of 0, reached through the exception alone, and the expected
    // text on standard error.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            try
            {
                auto platform = CreatePlatform(PlatformKind::Sdl);
                std::fputs("a platform was created\n", stderr);
                _exit(1);
            }
            catch (const std::runtime_error& error)
            {
                std::fputs(error.what(), stderr);
                std::fputc('\n', stderr);
                // _exit ends the child at once, without running exit handlers or static
                // destructors taken over from the test program.
                _exit(0);
            }
        },
        testing::ExitedWithCode(0), "No display available");
}
