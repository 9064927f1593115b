// The engine object's window: its set-up over the platform layer, full screen and the size getters.

#include "systems/core/debug/debug.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/engines/viewport.h"
#include "systems/input/gamepad.h"
#include "systems/input/input.h"
#include "systems/platform/platform.h"

#include <GL/glew.h>

#include <exception>
#include <string>

namespace
{
// Stand in when there is no platform or it reports an empty screen.
constexpr float fallbackScreenWidth = 1920.0f;
constexpr float fallbackScreenHeight = 1080.0f;

// The dialog shows only the short text; the detailed reason goes to the log.
void ShowSetUpFailure(Platform& platform, const char* text, const std::string& reason)
{
    Debug::Log(Debug::Error, (std::string(text) + " " + reason).c_str(), "VesperEngine::SetUpWindow", __FILE__,
               __LINE__);
    platform.GetDialogs().ShowMessageBox(text, "Error", MessageBoxButtons::Ok, MessageBoxIcon::Error);
}
} // namespace

// Creates the window at the configured size, then prepares GL state and connects the input
// devices. False means that CreateWindow threw and there is no window. A GLEW failure is reported
// but does not end the set-up: the GL calls are skipped and the result is still true.
bool VesperEngine::SetUpWindow(const std::string& title, const std::string& iconPath)
{
    WindowSettings settings;
    settings.title = title;
    settings.iconPath = iconPath;
    // A size the configuration leaves unusable gives the window the screen's size.
    const Vec2D size = windowSize.x >= 1.0f && windowSize.y >= 1.0f ? windowSize : PrimaryScreenSize();
    settings.width = static_cast<int>(size.x);
    settings.height = static_cast<int>(size.y);
    try
    {
        window = platform->CreateWindow(settings);
    }
    catch (const WindowCreationError& error)
    {
        // Only the stage decides the text: a failure in creating the window itself gets the first
        // message, a failure at another stage the second.
        ShowSetUpFailure(*platform,
                         error.stage == WindowCreationError::Stage::Window ? "Register Class Fail!" : "Set Pixel Fail!",
                         error.what());
        return false;
    }
    catch (const std::exception& error)
    {
        ShowSetUpFailure(*platform, "Register Class Fail!", error.what());
        return false;
    }

    const GlContextInfo& context = window->GetContextInfo();
    if (!context.glewError.empty())
        ShowSetUpFailure(*platform, "GLEW init Fail!", context.glewError);
    // GLEW loads glClampColor as a function pointer, which stays null where the driver does not
    // offer it, so the pointer is tested as well as the flag. With clamping off, colours outside 0
    // to 1 are kept.
    if (context.glewInitialised && glClampColor)
    {
        glClampColor(GL_CLAMP_FRAGMENT_COLOR, GL_FALSE);
        glClampColor(GL_CLAMP_VERTEX_COLOR, GL_FALSE);
        glClampColor(GL_CLAMP_READ_COLOR, GL_FALSE);
    }
    window->Focus();

    const WindowExtent client = window->GetClientSize();
    // The client area may differ from the size asked for, so the granted size replaces it before
    // the viewport is worked out.
    windowSize = Vec2D(static_cast<float>(client.width), static_cast<float>(client.height));
    screenSize = PrimaryScreenSize();
    if (context.glewInitialised)
    {
        // The renderer sets its own viewports when it draws; this one holds until the first frame.
        const Viewport viewport = LetterboxViewport(windowSize.x, windowSize.y);
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    }
    // Needs the finished window, and hands out a reference to it that ShutDown must withdraw
    // before the window is destroyed.
    Input::RegisterDevices(*window);
    // The player's pad reads the platform's controllers from here on.
    Gamepad::SetDevices(&platform->GetGamepads());
    return true;
}

// Paints the whole window black, then the letterboxed area in a dark grey. glClear ignores the
// viewport, so the scissor rectangle is what confines the second clear. In a 1600 by 1200 window
// the grey area is 1600 by 900 at y = 150, with black bars of 150 above and below.
void VesperEngine::ClearFrame()
{
    if (!window || !window->GetContextInfo().glewInitialised)
        return;
    const Viewport viewport = LetterboxViewport(windowSize.x, windowSize.y);
    // A scissor test still on from earlier drawing would leave parts of the bars uncleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(windowSize.x), static_cast<GLsizei>(windowSize.y));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(0.18f, 0.20f, 0.24f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Left set for the drawing that follows, so it lands inside the bars.
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

void VesperEngine::ToggleFullScreen(bool on)
{
    // The choice is stored even while there is no window to switch.
    if (GameEngine::gameEngine)
        GameEngine::gameEngine->runInFullScreen = on;
    // Leaving a full screen never entered keeps the window as it is, at its configured size.
    if (PlatformWindow* current = GetWindow())
        current->SetFullScreen(on);
}

// [SECTION] Sizes

Vec2D VesperEngine::GetWindowSize()
{
    // Without an engine object this gives a default Vec2D instead of using a null instance;
    // GetWidth and GetHeight inherit that.
    return engineInstance ? GetEngine().windowSize : Vec2D();
}

float VesperEngine::GetWidth()
{
    return GetWindowSize().x;
}

float VesperEngine::GetHeight()
{
    return GetWindowSize().y;
}

Vec2D VesperEngine::GetScreenSize()
{
    return engineInstance ? GetEngine().screenSize : Vec2D();
}

float VesperEngine::GetScrSizeX()
{
    return GetScreenSize().x;
}

float VesperEngine::GetScrSizeY()
{
    return GetScreenSize().y;
}

float VesperEngine::GetAspectRatio()
{
    // The ratio is that of the game's resolution, not of the window, and 16:9 holds until a
    // GameEngine exists.
    if (!GameEngine::gameEngine)
        return 16.0f / 9.0f;
    return GameEngine::gameEngine->resolution.x / GameEngine::gameEngine->resolution.y;
}

Vec2D VesperEngine::PrimaryScreenSize()
{
    if (const Platform* current = GetPlatform())
    {
        const WindowExtent screen = current->GetScreenSize();
        // Both sides must be positive, so callers get a usable size in either case; SetUpWindow
        // relies on this when the configured size is below 1.
        if (screen.width > 0 && screen.height > 0)
            return Vec2D(static_cast<float>(screen.width), static_cast<float>(screen.height));
    }
    return Vec2D(fallbackScreenWidth, fallbackScreenHeight);
}
