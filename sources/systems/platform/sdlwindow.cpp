#include "systems/platform/sdlwindow.h"

#include "systems/platform/iconfile.h"
#include "systems/platform/platformlog.h"

#include <GL/glew.h>
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace
{
bool IsBmpFile(const std::string& path)
{
    char magic[2] = {};
    std::ifstream(path, std::ios::binary).read(magic, 2);
    return magic[0] == 'B' && magic[1] == 'M';
}

void RequestPixelFormat(int depthBits)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 5);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}
}

SdlWindow::SdlWindow(const WindowSettings& settings)
{
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                         (settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    std::string failure;
    WindowCreationError::Stage failedAt = WindowCreationError::Stage::Window;
    // A 32-bit depth buffer is asked for first; drivers that refuse it get 24 bits.
    for (int depthBits : {32, 24})
    {
        RequestPixelFormat(depthBits);
        window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  settings.width, settings.height, flags);
        if (!window)
        {
            failure = std::string("Cannot create the window: ") + SDL_GetError();
            failedAt = WindowCreationError::Stage::Window;
            continue;
        }
        glContext = SDL_GL_CreateContext(window);
        if (glContext)
            break;
        failure = std::string("Cannot create an OpenGL 4.5 compatibility context: ") + SDL_GetError();
        failedAt = WindowCreationError::Stage::PixelFormat;
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!glContext)
        throw WindowCreationError(failedAt, failure);

    SDL_GL_MakeCurrent(window, glContext);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &context.depthBits);
    // Frames wait for the display, as a Windows GL driver makes them by default, so an idle game
    // loop does not spin; adaptive sync where the driver offers it, else every frame.
    if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    context.swapInterval = SDL_GL_GetSwapInterval();

    glewExperimental = GL_TRUE;
    const GLenum glewResult = glewInit();
    context.glewInitialised = glewResult == GLEW_OK;
    if (!context.glewInitialised)
        context.glewError = reinterpret_cast<const char*>(glewGetErrorString(glewResult));
    // GLEW's probing of entry points can leave an error behind that is not the caller's.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glGetIntegerv(GL_MAJOR_VERSION, &context.majorVersion);
    glGetIntegerv(GL_MINOR_VERSION, &context.minorVersion);

    SetIcon(settings.iconPath);
    if (settings.visible)
        Focus();
}

SdlWindow::~SdlWindow()
{
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(glContext);
    SDL_DestroyWindow(window);
}

void SdlWindow::SetIcon(const std::string& path)
{
    // A missing file leaves the system's default icon, without a word.
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return;
    SDL_Surface* surface = nullptr;
    IconImage icon;
    std::string reason;
    // A plain BMP file is still taken as it stands, as the layer took it before it read icons.
    if (IsBmpFile(path))
    {
        surface = SDL_LoadBMP(path.c_str());
        reason = SDL_GetError();
    }
    else if (ReadIconFile(path, windowIconSize, icon, reason))
    {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4,
                                                     SDL_PIXELFORMAT_RGBA32);
        reason = SDL_GetError();
    }
    if (!surface)
    {
        PlatformLog("Window icon \"" + path + "\" not used: " + reason);
        return;
    }
    // SDL copies the pixels into the window's property, so the picture may go at once.
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::SwapBuffers()
{
    SDL_GL_SwapWindow(window);
}

WindowExtent SdlWindow::GetClientSize() const
{
    WindowExtent extent;
    SDL_GL_GetDrawableSize(window, &extent.width, &extent.height);
    return extent;
}

void SdlWindow::Maximize()
{
    SDL_ShowWindow(window);
    SDL_MaximizeWindow(window);
}

void SdlWindow::SetFullScreen(bool on)
{
    if (on == IsFullScreen())
        return;
    if (on)
    {
        SDL_GetWindowPosition(window, &windowedX, &windowedY);
        SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
        hasWindowedRect = true;
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            PlatformLog(std::string("Cannot switch to full screen: ") + SDL_GetError());
        return;
    }
    if (SDL_SetWindowFullscreen(window, 0) != 0)
        PlatformLog(std::string("Cannot leave full screen: ") + SDL_GetError());
    // Without a window manager nobody restores the old rectangle, so it is put back here.
    if (hasWindowedRect)
    {
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
        SDL_SetWindowPosition(window, windowedX, windowedY);
    }
}

bool SdlWindow::IsFullScreen() const
{
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlWindow::HasFocus() const
{
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlWindow::Focus()
{
    SDL_RaiseWindow(window);
    // Raising asks the window manager; without one only a direct request moves the keyboard focus.
    SDL_SetWindowInputFocus(window);
}

void SdlWindow::ShowCursor(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool SdlWindow::IsCursorShown() const
{
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void SdlWindow::LockCursor(bool locked)
{
    SDL_SetWindowMouseGrab(window, locked ? SDL_TRUE : SDL_FALSE);
}

bool SdlWindow::IsCursorLocked() const
{
    // The flag, not the active grab: SDL applies the grab only while the window has the focus.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_GRABBED) != 0;
}

void SdlWindow::SetCursorPosition(int x, int y)
{
    SDL_WarpMouseInWindow(window, x, y);
}

CursorPoint SdlWindow::GetCursorPosition() const
{
    // The global query asks the display server, so it holds right after a warp, before any event.
    int globalX = 0, globalY = 0, windowX = 0, windowY = 0;
    SDL_GetGlobalMouseState(&globalX, &globalY);
    SDL_GetWindowPosition(window, &windowX, &windowY);
    return {globalX - windowX, globalY - windowY};
}
