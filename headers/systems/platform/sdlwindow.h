#pragma once

#include "systems/platform/platformwindow.h"

struct SDL_Window;

// An SDL window with a compatibility OpenGL 4.5 context made current and GLEW started on it.
class SdlWindow final : public PlatformWindow
{
public:
    // Throws WindowCreationError when neither depth size gives a window or the context is refused.
    explicit SdlWindow(const WindowSettings& settings);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void SwapBuffers() override;
    WindowExtent GetClientSize() const override;
    const GlContextInfo& GetContextInfo() const override { return context; }

    void SetFullScreen(bool on) override;
    bool IsFullScreen() const override;
    void Maximize() override;

    bool HasFocus() const override;
    void Focus() override;

    void ShowCursor(bool visible) override;
    bool IsCursorShown() const override;
    void LockCursor(bool locked) override;
    bool IsCursorLocked() const override;
    void SetCursorPosition(int x, int y) override;
    CursorPoint GetCursorPosition() const override;

    SDL_Window* Handle() const { return window; }

private:
    void SetIcon(const std::string& path);

    SDL_Window* window = nullptr;
    void* glContext = nullptr;
    GlContextInfo context;
    bool hasWindowedRect = false;
    int windowedX = 0, windowedY = 0, windowedWidth = 0, windowedHeight = 0;
};
