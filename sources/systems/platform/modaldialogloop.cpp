// The SDL platform's modal dialog loop: a Dear ImGui context of its own drawn over the program's
// window, fed from SDL's events, while the program waits for the dialog's answer.

#include "systems/platform/modaldialogloop.h"

#include <GL/glew.h>
#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <deque>
#include <vector>

namespace
{
// Frames drawn after the last event before the loop waits: a window that sizes itself to its
// content is laid out unseen in its first frame.
constexpr int settleFrames = 3;
constexpr int layoutFrames = 2;
// The longest wait for an event, and the pause between frames while events come.
constexpr int waitMilliseconds = 500;
constexpr int framePauseMilliseconds = 10;

// Set by a signal handler; a lock-free flag is all such a handler may touch.
std::atomic<bool> quitSignalled{false};

void MapKeys(ImGuiIO& io)
{
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
    io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
    io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
    io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
    io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
}

// The program's drawing state that the dialog's frames change.
class SavedGlState
{
public:
    SavedGlState()
    {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFramebuffer);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    ~SavedGlState()
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFramebuffer));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        if (scissor)
            glEnable(GL_SCISSOR_TEST);
        else
            glDisable(GL_SCISSOR_TEST);
    }
    SavedGlState(const SavedGlState&) = delete;
    SavedGlState& operator=(const SavedGlState&) = delete;

private:
    GLint drawFramebuffer = 0;
    GLint readFramebuffer = 0;
    GLint viewport[4] = {};
    GLfloat clearColour[4] = {};
    GLboolean scissor = GL_FALSE;
};

// The window's last picture when the dialog opens, kept as a texture to draw behind it.
class Backdrop
{
public:
    Backdrop(int width, int height) : width(width), height(height)
    {
        if (width <= 0 || height <= 0)
            return;
        GLint boundTexture = 0;
        GLint readBuffer = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
        glGetIntegerv(GL_READ_BUFFER, &readBuffer);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // The picture last drawn, which the back buffer still holds when the program asks before
        // it draws its next frame: Mesa under X reads its front buffer as black.
        glReadBuffer(GL_BACK);
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, width, height, 0);
        glReadBuffer(static_cast<GLenum>(readBuffer));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
        // A window whose picture cannot be read gets the plain background.
        if (glGetError() != GL_NO_ERROR)
        {
            glDeleteTextures(1, &texture);
            texture = 0;
        }
    }
    ~Backdrop()
    {
        if (texture != 0)
            glDeleteTextures(1, &texture);
    }
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    void Draw() const
    {
        if (texture == 0)
            return;
        ImDrawList* list = ImGui::GetBackgroundDrawList();
        const ImVec2 size(static_cast<float>(width), static_cast<float>(height));
        // The texture holds the rows bottom up.
        list->AddImage(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)), ImVec2(0.0f, 0.0f), size,
                       ImVec2(0.0f, 1.0f), ImVec2(1.0f, 0.0f));
        list->AddRectFilled(ImVec2(0.0f, 0.0f), size, IM_COL32(0, 0, 0, 140));
    }

private:
    int width;
    int height;
    GLuint texture = 0;
};

bool IsChange(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_TEXTINPUT:
        return true;
    default:
        return false;
    }
}

bool IsRelease(const SDL_Event& event)
{
    return event.type == SDL_KEYUP || event.type == SDL_MOUSEBUTTONUP;
}

int ImGuiButton(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// Hands one event to Dear ImGui.
void Give(ImGuiIO& io, const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_TEXTINPUT:
        io.AddInputCharactersUTF8(event.text.text);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        const SDL_Scancode code = event.key.keysym.scancode;
        if (code >= 0 && code < static_cast<int>(IM_ARRAYSIZE(io.KeysDown)))
            io.KeysDown[code] = event.type == SDL_KEYDOWN;
        const Uint16 mod = event.key.keysym.mod;
        io.KeyCtrl = (mod & KMOD_CTRL) != 0;
        io.KeyShift = (mod & KMOD_SHIFT) != 0;
        io.KeyAlt = (mod & KMOD_ALT) != 0;
        break;
    }
    case SDL_MOUSEMOTION:
        io.MousePos = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        io.MousePos = ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        const int button = ImGuiButton(event.button.button);
        if (button >= 0)
            io.MouseDown[button] = event.type == SDL_MOUSEBUTTONDOWN;
        break;
    }
    case SDL_MOUSEWHEEL:
        io.MouseWheel += static_cast<float>(event.wheel.y);
        break;
    default:
        break;
    }
}
} // namespace

void RequestModalDialogQuit() noexcept
{
    quitSignalled.store(true);
}

SDL_Window* ModalDialogWindow(SDL_Window* owner)
{
    if (SDL_GL_GetCurrentContext() == nullptr)
        return nullptr;
    return owner != nullptr ? owner : SDL_GL_GetCurrentWindow();
}

ModalEnd RunModalDialog(SDL_Window* window, ModalClose close, const std::function<bool()>& frame)
{
    SavedGlState saved;
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    Backdrop backdrop(width, height);

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The loop waits while nothing happens, so a blinking caret would stop at either phase.
    io.ConfigInputTextCursorBlink = false;
    MapKeys(io);
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    io.MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
    ImGui_ImplOpenGL3_Init("#version 130");

    const Uint32 windowId = SDL_GetWindowID(window);
    std::deque<SDL_Event> waiting;
    std::vector<SDL_Event> releases;
    ModalEnd end = ModalEnd::Finished;
    int quietFrames = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    bool open = true;
    for (int frameCount = 0; open; ++frameCount)
    {
        // The program's own quit flag is set as well: it ends once the dialog has gone.
        if (quitSignalled.exchange(false))
        {
            end = ModalEnd::Quit;
            break;
        }
        for (SDL_Event event; SDL_PollEvent(&event);)
            waiting.push_back(event);
        // The first frames only lay the dialog out (a field asks for the keyboard in the first and
        // has it from the third), so what was typed before it opened reaches that field.
        bool changed = frameCount < layoutFrames;
        bool active = false;
        while (!waiting.empty())
        {
            const SDL_Event event = waiting.front();
            // One change a frame: Dear ImGui reads a key or a button once a frame.
            if (IsChange(event) && changed)
                break;
            waiting.pop_front();
            active = true;
            if (event.type == SDL_QUIT)
            {
                SDL_Event quit = event;
                SDL_PushEvent(&quit);
                end = ModalEnd::Quit;
                break;
            }
            if (event.type == SDL_WINDOWEVENT && event.window.windowID == windowId &&
                event.window.event == SDL_WINDOWEVENT_CLOSE && close != ModalClose::Ignored)
            {
                if (close == ModalClose::HandedBack)
                {
                    SDL_Event closed = event;
                    SDL_PushEvent(&closed);
                }
                end = ModalEnd::WindowClosed;
                break;
            }
            if (IsRelease(event))
                releases.push_back(event);
            Give(io, event);
            changed = changed || IsChange(event);
        }
        if (end != ModalEnd::Finished)
            break;

        SDL_GL_GetDrawableSize(window, &width, &height);
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        const Uint64 now = SDL_GetPerformanceCounter();
        io.DeltaTime =
            std::max(1e-6f, static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()));
        last = now;

        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        backdrop.Draw();
        open = frame();
        ImGui::Render();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, width, height);
        glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        SDL_GL_SwapWindow(window);

        quietFrames = active ? 0 : quietFrames + 1;
        if (open && waiting.empty())
        {
            if (quietFrames >= settleFrames)
                SDL_WaitEventTimeout(nullptr, waitMilliseconds);
            else
                SDL_Delay(framePauseMilliseconds);
        }
    }

    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
    // The program saw these keys and buttons go down, or never will: either way they are up now.
    // What came after the dialog's answer is the program's.
    for (SDL_Event& release : releases)
        SDL_PushEvent(&release);
    for (SDL_Event& later : waiting)
        SDL_PushEvent(&later);
    return end;
}
