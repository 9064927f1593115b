#include "systems/platform/sdlplatform.h"

#include "systems/platform/nullplatform.h"
#include "systems/platform/platformlog.h"
#include "systems/platform/sdlwindow.h"

#include <SDL.h>

#include <cstring>
#include <stdexcept>

namespace
{
bool sdlPlatformRunning = false;

// SDL falls back to drivers that draw nowhere when no display answers; unless asked for by
// name, those count as having no display.
bool OnlyHeadlessVideo()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (!driver || (requested && *requested))
        return false;
    return std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}
}

SdlPlatform::SdlPlatform(const PlatformSettings& settings)
{
    if (sdlPlatformRunning)
        throw std::runtime_error("The SDL platform is already running");
    // XInput reads controllers whether or not the window has the focus; SDL would hold their
    // state still while another window has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Closing the window is a close record alone, so the editor can ask about unsaved work first;
    // a quit is a request to end without a question.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        throw std::runtime_error("No display available: SDL cannot start its video (" + reason + ")");
    }
    if (OnlyHeadlessVideo())
    {
        SDL_Quit();
        throw std::runtime_error("No display available: SDL found no display to open a window on (is DISPLAY set?)");
    }
    sdlPlatformRunning = true;
    // The game runs without controllers when SDL cannot look for them.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        gamepads = std::make_unique<SdlGamepads>();
    else
        PlatformLog(std::string("Game controllers unavailable: ") + SDL_GetError());
    pump = std::make_unique<SdlEventPump>(gamepads.get());
    if (settings.answerDialogs)
        dialogs = std::make_unique<AnsweringDialogs>();
    else
        dialogs = std::make_unique<SdlDialogs>();
}

SdlPlatform::~SdlPlatform()
{
    dialogs.reset();
    pump.reset();
    gamepads.reset();
    SDL_Quit();
    sdlPlatformRunning = false;
}

std::unique_ptr<PlatformWindow> SdlPlatform::CreateWindow(const WindowSettings& settings)
{
    return std::make_unique<SdlWindow>(settings);
}

void SdlPlatform::PumpEvents(std::vector<PlatformEvent>& out)
{
    pump->Pump(out);
    if (gamepads)
        gamepads->RefreshVibration(SDL_GetTicks64());
}

void SdlPlatform::WaitForEvents(int milliseconds)
{
    // The event stays queued for the next pump.
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void SdlPlatform::PostQuit()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

WindowExtent SdlPlatform::GetScreenSize() const
{
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return {};
    return {mode.w, mode.h};
}

std::string SdlPlatform::GetClipboardText() const
{
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

bool SdlPlatform::SetClipboardText(std::string_view text)
{
    return SDL_SetClipboardText(std::string(text).c_str()) == 0;
}

Gamepads& SdlPlatform::GetGamepads()
{
    if (gamepads)
        return *gamepads;
    return noGamepads;
}

std::unique_ptr<Platform> CreatePlatform(PlatformKind kind, const PlatformSettings& settings)
{
    if (kind == PlatformKind::Null)
        return std::make_unique<NullPlatform>();
    return std::make_unique<SdlPlatform>(settings);
}
