#pragma once

#include "systems/platform/platform.h"

#include <deque>

// A window that only remembers what it is told; nothing is drawn.
class NullWindow final : public PlatformWindow
{
public:
    NullWindow(const WindowSettings& settings, WindowExtent screen);

    void SwapBuffers() override { ++swaps; }
    WindowExtent GetClientSize() const override { return fullScreen ? screen : windowed; }
    const GlContextInfo& GetContextInfo() const override { return context; }
    void SetFullScreen(bool on) override
    {
        fullScreen = on;
        ++fullScreenSwitches;
    }
    bool IsFullScreen() const override { return fullScreen; }
    void Maximize() override { maximised = true; }
    bool IsMaximised() const { return maximised; }
    bool HasFocus() const override { return focused; }
    void Focus() override { focused = true; }
    void ShowCursor(bool visible) override
    {
        cursorShown = visible;
        cursorShows += visible ? 1 : 0;
    }
    bool IsCursorShown() const override { return cursorShown; }
    void LockCursor(bool locked) override { cursorLocked = locked; }
    bool IsCursorLocked() const override { return cursorLocked; }
    void SetCursorPosition(int x, int y) override { cursor = {x, y}; }
    CursorPoint GetCursorPosition() const override { return cursor; }

    int SwapCount() const { return swaps; }
    // How often the window was told to go full screen or back, and to show the cursor.
    int FullScreenSwitches() const { return fullScreenSwitches; }
    int CursorShows() const { return cursorShows; }
    // Reports a swap interval as a driver that waits for the display would; none by default.
    void GrantSwapInterval(int interval) { context.swapInterval = interval; }

private:
    WindowExtent windowed;
    WindowExtent screen;
    GlContextInfo context; ///< No context: GLEW reads as not started.
    bool fullScreen = false;
    bool maximised = false;
    bool focused = true;
    bool cursorShown = true;
    bool cursorLocked = false;
    CursorPoint cursor;
    int swaps = 0;
    int fullScreenSwitches = 0;
    int cursorShows = 0;
};

// The platform with no display: events are only those injected, controllers are absent,
// message boxes are answered and the clipboard is a string.
class NullPlatform final : public Platform
{
public:
    static constexpr WindowExtent DefaultScreenSize{1920, 1080};

    std::unique_ptr<PlatformWindow> CreateWindow(const WindowSettings& settings) override;
    void PumpEvents(std::vector<PlatformEvent>& out) override;
    void PostQuit() override { Inject(PlatformEvent::Of(PlatformEventType::Quit)); }
    WindowExtent GetScreenSize() const override { return DefaultScreenSize; }
    std::string GetClipboardText() const override { return clipboard; }
    bool SetClipboardText(std::string_view text) override;
    Gamepads& GetGamepads() override { return gamepads; }
    Dialogs& GetDialogs() override { return dialogs; }

    // Queues a record for the next pump.
    void Inject(const PlatformEvent& event) { pending.push_back(event); }
    AnsweringDialogs& GetAnsweringDialogs() { return dialogs; }

private:
    std::deque<PlatformEvent> pending;
    std::string clipboard;
    NullGamepads gamepads;
    AnsweringDialogs dialogs;
};
