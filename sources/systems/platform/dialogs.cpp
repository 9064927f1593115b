/*
 * Decides which answers a message box offers and what Enter, Escape or a plain close mean, and
 * provides two ways to show dialogs. AnsweringDialogs shows nothing: it records each request and
 * replies from queued or preferred answers. SdlDialogs draws a panel in the program's window when
 * one is available and otherwise falls back to SDL's own message box. Both rest on AnswersOf,
 * whose order sets the button order and the default.
 */
#include "systems/platform/dialogs.h"

#include "systems/platform/dialogpanels.h"
#include "systems/platform/modaldialogloop.h"
#include "systems/platform/platformlog.h"

#include <SDL.h>

#include <span>

// The arrays are static because the span only points at them and must outlive the call. The first
// entry is the default answer. A set of more than three answers would also need a larger button
// array in SdlDialogs::ShowMessageBox.
std::span<const MessageBoxResult> AnswersOf(MessageBoxButtons buttons)
{
    static constexpr MessageBoxResult ok[] = {MessageBoxResult::Ok};
    static constexpr MessageBoxResult okCancel[] = {MessageBoxResult::Ok, MessageBoxResult::Cancel};
    static constexpr MessageBoxResult yesNo[] = {MessageBoxResult::Yes, MessageBoxResult::No};
    static constexpr MessageBoxResult yesNoCancel[] = {MessageBoxResult::Yes, MessageBoxResult::No,
                                                       MessageBoxResult::Cancel};
    switch (buttons)
    {
    case MessageBoxButtons::Ok:
        return ok;
    case MessageBoxButtons::OkCancel:
        return okCancel;
    case MessageBoxButtons::YesNo:
        return yesNo;
    case MessageBoxButtons::YesNoCancel:
        return yesNoCancel;
    }
    return ok;
}

const char* AnswerText(MessageBoxResult answer)
{
    switch (answer)
    {
    case MessageBoxResult::Ok:
        return "OK";
    case MessageBoxResult::Cancel:
        return "Cancel";
    case MessageBoxResult::Yes:
        return "Yes";
    case MessageBoxResult::No:
        return "No";
    }
    return "OK";
}

// Cancel where it is offered, Ok where it is the only button, and nothing for Yes and No, where
// neither can be assumed.
std::optional<MessageBoxResult> EscapeAnswer(MessageBoxButtons buttons)
{
    if (OffersAnswer(buttons, MessageBoxResult::Cancel))
        return MessageBoxResult::Cancel;
    if (buttons == MessageBoxButtons::Ok)
        return MessageBoxResult::Ok;
    return std::nullopt;
}

// For Yes and No this gives Cancel, an answer the box never offered, so callers must not treat
// every result other than No as Yes.
MessageBoxResult UnansweredResult(MessageBoxButtons buttons)
{
    return EscapeAnswer(buttons).value_or(MessageBoxResult::Cancel);
}

namespace
{
void LogMessageBox(std::string_view caption, std::string_view text, MessageBoxIcon icon, MessageBoxResult answer)
{
    std::string line = "Message box [";
    line.append(caption).append("] ").append(text).append(" -> ").append(AnswerText(answer));
    const Debug::Type type = icon == MessageBoxIcon::Error     ? Debug::Error
                             : icon == MessageBoxIcon::Warning ? Debug::Warning
                                                               : Debug::Message;
    PlatformLog(line, type);
}
}

// The front entry exists for each button set, as AnswersOf never returns an empty span.
MessageBoxResult DefaultAnswer(MessageBoxButtons buttons)
{
    return AnswersOf(buttons).front();
}

bool OffersAnswer(MessageBoxButtons buttons, MessageBoxResult answer)
{
    for (MessageBoxResult offered : AnswersOf(buttons))
        if (offered == answer)
            return true;
    return false;
}

MessageBoxResult AnsweringDialogs::ShowMessageBox(std::string_view text, std::string_view caption,
                                                  MessageBoxButtons buttons, MessageBoxIcon icon)
{
    // A preferred answer counts only if this box offers it: with Yes preferred, an Ok and Cancel
    // box gets Ok.
    MessageBoxResult answer = hasPreferred && OffersAnswer(buttons, preferred) ? preferred : DefaultAnswer(buttons);
    if (!queuedAnswers.empty())
    {
        if (OffersAnswer(buttons, queuedAnswers.front()))
            answer = queuedAnswers.front();
        // The queued answer is used up even when the box does not offer it, so the queue advances
        // by one per box shown.
        queuedAnswers.pop_front();
    }
    shown.push_back({std::string(caption), std::string(text), buttons, answer});
    LogMessageBox(caption, text, icon, answer);
    return answer;
}

void AnsweringDialogs::SetAnswer(MessageBoxResult answer)
{
    preferred = answer;
    hasPreferred = true;
}

MessageBoxResult SdlDialogs::ShowMessageBox(std::string_view text, std::string_view caption,
                                            MessageBoxButtons buttons, MessageBoxIcon icon)
{
    // Drawn in the program's own window where it can be: SDL's box is a window of its own, which a
    // display without a window manager leaves undrawn and unanswerable behind the program's.
    if (SDL_Window* window = ModalDialogWindow(owner))
    {
        MessageBoxPanel panel{std::string(text), std::string(caption), buttons};
        // A close of the window while the box is up is the box's own close; a box that Escape
        // does not answer cannot be closed either.
        const ModalClose close = EscapeAnswer(buttons) ? ModalClose::Answers : ModalClose::Ignored;
        // The loop can end before a button is chosen. The panel is then closed, and
        // UnansweredResult fills in if it holds no answer.
        if (RunModalDialog(window, close, [&panel] { return panel.Draw(); }) != ModalEnd::Finished)
            panel.Close();
        return panel.Answer().value_or(UnansweredResult(buttons));
    }

    // SDL takes zero-terminated strings, which a string_view does not guarantee. The copies must
    // live until SDL_ShowMessageBox returns, since data keeps only pointers to them.
    const std::string textString(text);
    const std::string captionString(caption);

    SDL_MessageBoxButtonData buttonData[3];
    int count = 0;
    const std::optional<MessageBoxResult> escape = EscapeAnswer(buttons);
    for (MessageBoxResult answer : AnswersOf(buttons))
    {
        Uint32 flags = 0;
        if (count == 0)
            flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        // An empty escape equals no answer, so a Yes and No box has no Escape button. A lone Ok
        // carries both the Return and the Escape flag.
        if (answer == escape)
            flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        // The answer's numeric value serves as the button id, which lets the final cast turn SDL's
        // reply back into an answer.
        buttonData[count] = {flags, static_cast<int>(answer), AnswerText(answer)};
        ++count;
    }

    SDL_MessageBoxData data{};
    data.flags = icon == MessageBoxIcon::Error     ? SDL_MESSAGEBOX_ERROR
                 : icon == MessageBoxIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                   : SDL_MESSAGEBOX_INFORMATION;
    data.flags |= SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.window = owner;
    data.title = captionString.c_str();
    data.message = textString.c_str();
    data.numbuttons = count;
    data.buttons = buttonData;

    int chosen = -1;
    // If SDL cannot show the box, the caller still gets the default answer, and both the error and
    // that answer are logged.
    if (SDL_ShowMessageBox(&data, &chosen) != 0)
    {
        PlatformLog(std::string("Cannot show a message box: ") + SDL_GetError());
        const MessageBoxResult answer = DefaultAnswer(buttons);
        LogMessageBox(caption, text, icon, answer);
        return answer;
    }
    // Closing the box without a button is no Yes and no No.
    if (chosen < 0)
        return UnansweredResult(buttons);
    return static_cast<MessageBoxResult>(chosen);
}

// Takes one queued choice per call. With the queue empty the result is an empty string, which is
// logged as Cancel.
std::string AnsweringDialogs::ChooseFile(const FileChooserRequest& request)
{
    choosers.push_back(request);
    std::string choice;
    if (!queuedChoices.empty())
    {
        choice = std::move(queuedChoices.front());
        queuedChoices.pop_front();
    }
    PlatformLog("File chooser [" + request.title + "] -> " + (choice.empty() ? std::string("Cancel") : choice),
                Debug::Message);
    return choice;
}
