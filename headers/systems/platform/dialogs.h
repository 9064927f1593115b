#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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

// What an open or save chooser offers: the files of its filter below its start folder.
struct FileChooserRequest
{
    bool save = false;
    std::string title;
    // Description and pattern ("Level File", "*.vpl"); the first one is chosen.
    std::vector<std::pair<std::string, std::string>> filter;
    std::string startFolder = "data";
    // Only an existing file may be chosen (open).
    bool mustExist = false;
    // Choosing an existing file asks before it is replaced (save).
    bool overwritePrompt = false;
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
    // The chosen file's path, or empty when the user cancelled; none is offered by default.
    virtual std::string ChooseFile(const FileChooserRequest& request)
    {
        (void)request;
        return std::string();
    }
};

// The answers a box offers, in the order of its buttons.
std::span<const MessageBoxResult> AnswersOf(MessageBoxButtons buttons);

// The answer a box gives when nobody chooses: its first button.
MessageBoxResult DefaultAnswer(MessageBoxButtons buttons);

// What Escape answers: Cancel where offered, OK for a box with nothing else; none for Yes and No,
// which only their buttons answer, as a desktop's Yes/No box stays up at Escape.
std::optional<MessageBoxResult> EscapeAnswer(MessageBoxButtons buttons);

// What a box ended without a button gives (the program quit while it was up): its escape answer,
// else Cancel, which is neither Yes nor No, so whatever asked does not go on.
MessageBoxResult UnansweredResult(MessageBoxButtons buttons);

// Whether `answer` is one of the buttons a box offers.
bool OffersAnswer(MessageBoxButtons buttons, MessageBoxResult answer);

// The label of an answer's button: "OK", "Cancel", "Yes" or "No".
const char* AnswerText(MessageBoxResult answer);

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

    std::string ChooseFile(const FileChooserRequest& request) override;

    // Answers the following boxes with `answer` where they offer it, with their first button otherwise.
    void SetAnswer(MessageBoxResult answer);
    // Answers the next box with `answer` (where it offers it), before SetAnswer's rule.
    void QueueAnswer(MessageBoxResult answer) { queuedAnswers.push_back(answer); }
    // The next chooser returns `path`; a chooser with nothing queued is cancelled.
    void QueueFileChoice(std::string path) { queuedChoices.push_back(std::move(path)); }
    const std::vector<ShownMessage>& Shown() const { return shown; }
    const std::vector<FileChooserRequest>& Choosers() const { return choosers; }

private:
    std::vector<ShownMessage> shown;
    std::vector<FileChooserRequest> choosers;
    std::deque<MessageBoxResult> queuedAnswers;
    std::deque<std::string> queuedChoices;
    MessageBoxResult preferred = MessageBoxResult::Ok;
    bool hasPreferred = false;
};

// The SDL platform's dialogs. A box is drawn with Dear ImGui over the program's window while that
// window has an OpenGL context (so it is seen and answered on any display, with or without a
// window manager), else it is SDL's own box; when SDL cannot show one either, it is logged and
// answered like the stand-in.
class SdlDialogs final : public Dialogs
{
public:
    explicit SdlDialogs(SDL_Window* owner = nullptr) : owner(owner) {}

    MessageBoxResult ShowMessageBox(std::string_view text, std::string_view caption,
                                    MessageBoxButtons buttons = MessageBoxButtons::Ok,
                                    MessageBoxIcon icon = MessageBoxIcon::Error) override;
    // Our own chooser drawn with Dear ImGui over the owner window, browsing the start folder. A
    // close of the window cancels it and is left for the program, which then closes as it would.
    std::string ChooseFile(const FileChooserRequest& request) override;

private:
    SDL_Window* owner;
};
