#pragma once

#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;

enum class MessageBoxButtons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel
};

enum class MessageBoxIcon
{
    Error,
    Warning,
    Information
};

enum class MessageBoxResult
{
    Ok,
    Cancel,
    Yes,
    No
};

// Every message box (and file dialog) of the program goes through this, so tests and
// headless runs can answer without blocking.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // Shows `text` under `caption` and waits for the user's choice.
    virtual MessageBoxResult ShowMessageBox(std::string_view text, std::string_view caption,
                                            MessageBoxButtons buttons = MessageBoxButtons::Ok,
                                            MessageBoxIcon icon = MessageBoxIcon::Error) = 0;
};

// The answer a box gives when nobody chooses: its first button.
MessageBoxResult DefaultAnswer(MessageBoxButtons buttons);

// Whether `answer` is one of the buttons a box offers.
bool OffersAnswer(MessageBoxButtons buttons, MessageBoxResult answer);

// Logs each box instead of showing it and answers at once.
class AnsweringDialogs final : public Dialogs
{
public:
    struct ShownMessage
    {
        std::string caption;
        std::string text;
        MessageBoxButtons buttons;
        MessageBoxResult answer;
    };

    MessageBoxResult ShowMessageBox(std::string_view text, std::string_view caption,
                                    MessageBoxButtons buttons = MessageBoxButtons::Ok,
                                    MessageBoxIcon icon = MessageBoxIcon::Error) override;

    // Answers the following boxes with `answer` where they offer it, with their first button otherwise.
    void SetAnswer(MessageBoxResult answer);
    const std::vector<ShownMessage>& Shown() const { return shown; }

private:
    std::vector<ShownMessage> shown;
    MessageBoxResult preferred = MessageBoxResult::Ok;
    bool hasPreferred = false;
};

// SDL's own message box; when SDL cannot show one, the box is logged and answered like the stand-in.
class SdlDialogs final : public Dialogs
{
public:
    explicit SdlDialogs(SDL_Window* owner = nullptr) : owner(owner) {}

    MessageBoxResult ShowMessageBox(std::string_view text, std::string_view caption,
                                    MessageBoxButtons buttons = MessageBoxButtons::Ok,
                                    MessageBoxIcon icon = MessageBoxIcon::Error) override;

private:
    SDL_Window* owner;
};
