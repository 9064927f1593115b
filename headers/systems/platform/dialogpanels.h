#pragma once

// The Dear ImGui forms of the platform's message box and file chooser, drawn one frame at a time
// into whichever Dear ImGui context is current: the SDL platform runs them in a modal loop of its
// own over its window (modaldialogloop.h); tests draw them in a headless context.

#include "systems/platform/dialogs.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A message box in the middle of the display: its caption, its text and a button per answer.
class MessageBoxPanel
{
public:
    MessageBoxPanel(std::string text, std::string caption, MessageBoxButtons buttons);

    // One frame of the box; Enter gives the first button's answer, Escape the escape answer where
    // the box has one. False once answered.
    bool Draw();
    // The box is ended without a button (the program quits): it gives its unanswered result.
    void Close() { answer = UnansweredResult(buttons); }
    std::optional<MessageBoxResult> Answer() const { return answer; }

private:
    std::string text;
    std::string caption;
    MessageBoxButtons buttons;
    std::optional<MessageBoxResult> answer;
};

// The open and save chooser over the start folder of its request. Besides a file picked from the
// list, the name field takes a path: from the working folder ("data/levels/hub.vpl") or from the
// folder shown ("levels/hub.vpl" while data/ is shown); the filter's extension may be left out.
// What cannot be taken is said below the field.
class FileChooserPanel
{
public:
    explicit FileChooserPanel(FileChooserRequest request);

    // One frame over the whole display; false once a file was chosen or the chooser was cancelled.
    bool Draw();
    // Cancelled from outside (the window's close): nothing is chosen.
    void Cancel();

    // What typed names: a file to take (path from the working folder, the filter's extension
    // added where it was left out), a folder to show, or why it cannot be taken.
    struct Choice
    {
        std::string file;
        std::filesystem::path folder;
        std::string problem;
    };
    Choice Resolve(const std::string& typed) const;

    // The chosen file's path from the working folder ("data/levels/hub.vpl"); empty when cancelled.
    const std::string& Result() const { return result; }
    // Why the last name given could not be taken; empty when nothing was refused.
    const std::string& Problem() const { return problem; }
    const std::filesystem::path& Folder() const { return folder; }

private:
    // Takes what the name field holds: chooses the file, shows the folder, or says why not.
    void Accept();

    FileChooserRequest request;
    std::filesystem::path root;
    std::filesystem::path folder;
    std::string name;
    std::string problem;
    // The file an overwrite is asked about (save).
    std::string overwriting;
    bool firstFrame = true;
    bool done = false;
    std::string result;
};
