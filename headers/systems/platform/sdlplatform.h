#pragma once

#include "systems/platform/platform.h"
#include "systems/platform/sdleventpump.h"
#include "systems/platform/sdlgamepads.h"

#include <memory>

// The platform over SDL2. SDL is process-wide, so only one may exist at a time.
class SdlPlatform final : public Platform
{
public:
    // Throws std::runtime_error when SDL's video cannot start (no display) or another SdlPlatform exists.
    explicit SdlPlatform(const PlatformSettings& settings = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    std::unique_ptr<PlatformWindow> CreateWindow(const WindowSettings& settings) override;
    void PumpEvents(std::vector<PlatformEvent>& out) override;
    void PostQuit() override;
    void WaitForEvents(int milliseconds) override;
    WindowExtent GetScreenSize() const override;
    std::string GetClipboardText() const override;
    bool SetClipboardText(std::string_view text) override;
    Gamepads& GetGamepads() override;
    Dialogs& GetDialogs() override { return *dialogs; }

private:
    std::unique_ptr<SdlGamepads> gamepads;
    std::unique_ptr<SdlEventPump> pump;
    std::unique_ptr<Dialogs> dialogs;
    NullGamepads noGamepads;
};
