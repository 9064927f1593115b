#pragma once

#include <stdexcept>
#include <string>

// The edge of the window icon's picture, as the window class asks for it; the nearest in the file is taken.
inline constexpr int windowIconSize = 16;

struct WindowSettings
{
    std::string title;
    std::string iconPath; ///< An .ico file; empty or missing leaves the default icon, and so does a damaged one.
    int width = 1280;     ///< Client size in pixels.
    int height = 720;
    bool visible = true;
};

struct WindowExtent
{
    int width = 0;
    int height = 0;
    bool operator==(const WindowExtent&) const = default;
};

struct CursorPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const CursorPoint&) const = default;
};

// What the OpenGL context turned out to be.
struct GlContextInfo
{
    int depthBits = 0;         ///< 32 when granted, else the 24 fallen back to.
    int majorVersion = 0;
    int minorVersion = 0;
    bool glewInitialised = false;
    std::string glewError;     ///< Empty when GLEW started.
    /// Vertical sync as granted: -1 adaptive, 1 every frame, 0 when the platform offers neither.
    int swapInterval = 0;
};

// Why a window with its OpenGL context could not be made.
class WindowCreationError : public std::runtime_error
{
public:
    enum class Stage
    {
        Window,      ///< No window at all.
        PixelFormat, ///< A window, but no context with the pixel format asked for.
    };

    WindowCreationError(Stage stage, const std::string& message) : std::runtime_error(message), stage(stage) {}

    Stage stage;
};

// The engine's one window with its OpenGL context, and the cursor over it.
class PlatformWindow
{
public:
    virtual ~PlatformWindow() = default;

    virtual void SwapBuffers() = 0;
    virtual WindowExtent GetClientSize() const = 0;
    virtual const GlContextInfo& GetContextInfo() const = 0;

    // Borderless over the whole display when on; back to the size and place it had before when off.
    virtual void SetFullScreen(bool on) = 0;
    virtual bool IsFullScreen() const = 0;
    // Shown maximised (the editor's window).
    virtual void Maximize() = 0;

    virtual bool HasFocus() const = 0;
    // Raises the window and gives it the keyboard.
    virtual void Focus() = 0;

    virtual void ShowCursor(bool visible) = 0;
    virtual bool IsCursorShown() const = 0;
    // Keeps the cursor inside the window while locked (in effect while the window has the focus).
    virtual void LockCursor(bool locked) = 0;
    virtual bool IsCursorLocked() const = 0;
    // Moves the cursor to client pixel (x, y); the move itself yields no mouse record.
    virtual void SetCursorPosition(int x, int y) = 0;
    virtual CursorPoint GetCursorPosition() const = 0;
};
