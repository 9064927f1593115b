#pragma once

#include <functional>

struct SDL_Window;

// How a modal dialog loop ended.
enum class ModalEnd
{
    // The dialog's frame said it was done.
    Finished,
    // The window was closed while the dialog was up.
    WindowClosed,
    // The program was asked to quit while the dialog was up; the quit is left for the program.
    Quit,
};

// What a close of the window does to a dialog: it answers the dialog (a message box's own close),
// it ends the dialog and is left for the program too, which then closes as it would, or it is
// ignored while the dialog waits for an answer only its buttons give.
enum class ModalClose
{
    Answers,
    HandedBack,
    Ignored,
};

// A termination signal's request: the dialog open now, or the next one, ends as by a quit, so a
// question left unanswered does not hold the program. Safe to call from a signal handler.
void RequestModalDialogQuit() noexcept;

// The window a modal dialog is drawn over: owner when given, else the window of the current
// OpenGL context; null when there is no context to draw with.
SDL_Window* ModalDialogWindow(SDL_Window* owner);

// Runs a dialog in a Dear ImGui context of its own over window, whose OpenGL context is current,
// until frame (drawn once a Dear ImGui frame) returns false or the window is closed. The picture
// last drawn in the window's back buffer when the dialog opened stays behind it, dimmed: a dialog
// asked before the program draws its next frame stands over what the window showed. Events are given in the order
// they came, at most one key, button or text change a frame, so a quick click or fast typing is
// seen whole; while nothing happens the loop waits for the next event. Releases of keys and
// buttons are left for the program as well, so none stays held there, and so is what came after
// the dialog's last frame. The caller's Dear ImGui
// context and the framebuffer, viewport and scissor state are as they were afterwards.
ModalEnd RunModalDialog(SDL_Window* window, ModalClose close, const std::function<bool()>& frame);
