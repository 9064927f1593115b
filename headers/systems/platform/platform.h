#pragma once

#include "systems/platform/dialogs.h"
#include "systems/platform/gamepads.h"
#include "systems/platform/platformevent.h"
#include "systems/platform/platformwindow.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum class PlatformKind
{
    Sdl, ///< A real display through SDL2.
    Null ///< No display, no devices: for tests and headless runs.
};

struct PlatformSettings
{
    bool answerDialogs = false; ///< Message boxes are logged and answered instead of shown.
};

// What the engine asks of the machine it runs on: a window, events, controllers, dialogs, the clipboard.
class Platform
{
public:
    virtual ~Platform() = default;

    // Throws WindowCreationError (a std::runtime_error) when no window with an OpenGL context can be made.
    virtual std::unique_ptr<PlatformWindow> CreateWindow(const WindowSettings& settings) = 0;

    // Appends the records of every event waiting since the last call.
    virtual void PumpEvents(std::vector<PlatformEvent>& out) = 0;
    // Queues a Quit record for the next pump.
    virtual void PostQuit() = 0;
    // Returns when an event is waiting or after milliseconds; a back end without events returns at once.
    virtual void WaitForEvents(int milliseconds) { static_cast<void>(milliseconds); }

    // Size in pixels of the primary display.
    virtual WindowExtent GetScreenSize() const = 0;

    virtual std::string GetClipboardText() const = 0;
    virtual bool SetClipboardText(std::string_view text) = 0;

    virtual Gamepads& GetGamepads() = 0;
    virtual Dialogs& GetDialogs() = 0;
};

// Starts the chosen back end; the SDL one throws std::runtime_error when there is no display.
std::unique_ptr<Platform> CreatePlatform(PlatformKind kind, const PlatformSettings& settings = {});
