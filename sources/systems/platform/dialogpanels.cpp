/*
 * Draws two modal panels with ImGui, a message box and a file chooser, one frame per call of Draw.
 * Draw returns true while the panel still needs frames and false once it has an outcome, which the
 * panel keeps for its owner to read. In the chooser, clicks and typing only change the name or the
 * folder shown; Accept then runs the name through Resolve, which yields a file, a folder to enter
 * or a problem to display. The chooser stays at or below its start folder throughout.
 */
#include "systems/platform/dialogpanels.h"

#include "systems/core/files/filehelpers.h"

#include <imgui.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace
{
// Key repeat is off, so a held key counts once. Otherwise the Enter that raises the overwrite
// question could also answer it a few frames later.
bool KeyPressed(ImGuiKey_ key)
{
    return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), false);
}

// [SECTION] Listing

struct Listing
{
    std::vector<std::string> folders;
    std::vector<std::string> files;
};

// The extension the filter's first pattern asks for (".vpl" of "*.vpl"); empty for any file.
std::string FilterSuffix(const FileChooserRequest& request)
{
    // Only the first filter entry counts. A pattern without a leading star is returned whole, so
    // "hub.vpl" matches names that end in exactly that.
    if (request.filter.empty())
        return std::string();
    const std::string& pattern = request.filter.front().second;
    if (pattern == "*" || pattern == "*.*")
        return std::string();
    return pattern.size() > 1 && pattern[0] == '*' ? pattern.substr(1) : pattern;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix. An empty suffix matches any name.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

Listing List(const fs::path& folder, const std::string& suffix)
{
    Listing listing;
    std::error_code error;
    // The error_code forms keep an unreadable folder from throwing; it gives an empty listing. An
    // error from is_directory does not end the loop, since increment sets the code anew before the
    // condition reads it.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (it->is_directory(error))
            listing.folders.push_back(name);
        else if (EndsWith(name, suffix))
            listing.files.push_back(name);
    }
    // Directory iteration has no defined order, so both lists are sorted to keep entries from
    // changing places between frames.
    std::sort(listing.folders.begin(), listing.folders.end());
    std::sort(listing.files.begin(), listing.files.end());
    return listing;
}

// True when path lies at or below root, both from the working folder and without "..".
bool Within(const fs::path& path, const fs::path& root)
{
    // Compares whole path parts, not characters: "data/levels" lies within "data", "database" does
    // not.
    auto part = path.begin();
    for (const fs::path& rootPart : root)
    {
        if (part == path.end() || *part != rootPart)
            return false;
        ++part;
    }
    return true;
}
} // namespace

// [SECTION] Message box

MessageBoxPanel::MessageBoxPanel(std::string text, std::string caption, MessageBoxButtons buttons)
    : text(std::move(text)), caption(std::move(caption)), buttons(buttons)
{
}

bool MessageBoxPanel::Draw()
{
    if (answer)
        return false;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    // The caption is data: "###" keeps it out of the window's identity.
    const std::string title = (caption.empty() ? std::string(" ") : caption) + "###MessageBox";
    ImGui::Begin(title.c_str(), nullptr,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PushTextWrapPos(std::max(200.0f, io.DisplaySize.x * 0.5f));
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::Spacing();
    bool first = true;
    for (MessageBoxResult offered : AnswersOf(buttons))
    {
        if (!first)
            ImGui::SameLine();
        first = false;
        if (ImGui::Button(AnswerText(offered), ImVec2(80.0f, 0.0f)))
            answer = offered;
    }
    ImGui::End();
    // A button clicked in this frame wins over the keys, as each key is looked at only while there
    // is no answer. Enter takes the first button offered.
    if (!answer && (KeyPressed(ImGuiKey_Enter) || KeyPressed(ImGuiKey_KeyPadEnter)))
        answer = DefaultAnswer(buttons);
    // For a Yes and No box EscapeAnswer is empty, so the answer stays unset and the box stays up.
    if (!answer && KeyPressed(ImGuiKey_Escape))
        answer = EscapeAnswer(buttons);
    return !answer;
}

// [SECTION] File chooser

FileChooserPanel::FileChooserPanel(FileChooserRequest chosen)
    : request(std::move(chosen)), root(fs::path(request.startFolder.empty() ? "data" : request.startFolder).lexically_normal()),
      folder(root)
{
}

// An empty result is how the caller recognises a cancelled chooser.
void FileChooserPanel::Cancel()
{
    done = true;
    result.clear();
}

// At most one member of the returned Choice is filled: file, folder or problem, in that order.
// Blank input fills none, so Accept then does nothing but clear the old problem.
FileChooserPanel::Choice FileChooserPanel::Resolve(const std::string& typed) const
{
    std::string text = typed;
    std::replace(text.begin(), text.end(), '\\', '/');
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    if (text.empty())
        return {};
    const std::string rootText = root.generic_string();
    const std::string below = "Only files below " + rootText + "/ can be chosen";
    if (!IsSafeDataPath(text))
        return {{}, {}, text + ": " + below};

    // A path that starts at the start folder is read from the working folder, any other from the
    // folder shown.
    const bool fromWorkingFolder = text == rootText || text.rfind(rootText + "/", 0) == 0;
    // With root "data" and "data/levels" shown, "data/hub.vpl" stays as typed, while "sub/hub.vpl"
    // becomes "data/levels/sub/hub.vpl".
    fs::path path = (fromWorkingFolder ? fs::path(text) : folder / text).lexically_normal();
    // "levels/" names the folder "levels".
    if (path.filename().empty())
        path = path.parent_path();
    if (!Within(path, root))
        return {{}, {}, text + ": " + below};

    std::error_code error;
    // Folders are recognised before the suffix is added, so typing "levels" enters that folder
    // even if "levels.vpl" exists beside it.
    if (fs::is_directory(path, error))
        return {{}, path, {}};
    std::string file = path.generic_string();
    // A trailing "/" names a folder that is not there.
    if (text.back() == '/')
        return {{}, {}, file + " is no folder"};
    // With the filter "*.vpl", "hub" becomes "hub.vpl" and "hub.txt" becomes "hub.txt.vpl". The
    // checks below use the completed name.
    const std::string suffix = FilterSuffix(request);
    if (!EndsWith(file, suffix))
        file += suffix;
    const fs::path parent = fs::path(file).parent_path();
    if (!fs::is_directory(parent, error))
        return {{}, {}, "The folder " + parent.generic_string() + " does not exist"};
    if (fs::is_directory(file, error))
        return {{}, {}, file + " is a folder"};
    if (request.mustExist && !fs::is_regular_file(file, error))
        return {{}, {}, file + " does not exist"};
    return {file, {}, {}};
}

void FileChooserPanel::Accept()
{
    const Choice choice = Resolve(name);
    problem = choice.problem;
    if (!choice.folder.empty())
    {
        folder = choice.folder;
        name.clear();
        overwriting.clear();
        return;
    }
    if (choice.file.empty())
        return;
    std::error_code error;
    // The first Accept of an existing file only records it and raises the question. A second
    // Accept for the same file passes; another file is asked about anew.
    if (request.save && request.overwritePrompt && overwriting != choice.file && fs::exists(choice.file, error))
    {
        overwriting = choice.file;
        return;
    }
    result = choice.file;
    done = true;
}

bool FileChooserPanel::Draw()
{
    if (done)
        return false;
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin(request.title.empty() ? "Choose" : request.title.c_str(), nullptr,
                 ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::TextUnformatted(folder.generic_string().c_str());
    const std::string suffix = FilterSuffix(request);
    if (!request.filter.empty())
    {
        const std::string filter = request.filter.front().first + " (" + request.filter.front().second + ")";
        ImGui::TextUnformatted(filter.c_str());
    }
    ImGui::BeginChild("entries", ImVec2(0.0f, -3.5f * ImGui::GetFrameHeightWithSpacing()), true);
    // The folder is read again on each frame, so files that come or go show up without a refresh.
    const Listing listing = List(folder, suffix);
    // A click on a folder is only noted here and applied after the list is drawn, so the whole
    // list is drawn for one folder.
    fs::path shown = folder;
    // The way up is not offered at the start folder, which keeps browsing below it.
    if (folder != root && ImGui::Selectable("../"))
        shown = folder.parent_path();
    for (const std::string& sub : listing.folders)
        if (ImGui::Selectable((sub + "/").c_str()))
            shown = folder / sub;
    for (const std::string& file : listing.files)
    {
        if (ImGui::Selectable(file.c_str(), file == name, ImGuiSelectableFlags_AllowDoubleClick))
        {
            name = file;
            problem.clear();
            overwriting.clear();
            if (ImGui::IsMouseDoubleClicked(0))
                Accept();
        }
    }
    ImGui::EndChild();
    if (shown != folder)
    {
        folder = shown;
        problem.clear();
        overwriting.clear();
    }

    // ImGui edits a character array. string::copy writes no terminator, so the zero fill and the
    // limit of 511 characters provide it.
    char buffer[512] = {};
    name.copy(buffer, sizeof(buffer) - 1);
    // The name field has the keyboard when the chooser opens.
    if (std::exchange(firstFrame, false))
        ImGui::SetKeyboardFocusHere();
    ImGui::SetNextItemWidth(-120.0f);
    if (ImGui::InputText("File name", buffer, sizeof(buffer)))
    {
        name = buffer;
        problem.clear();
        overwriting.clear();
    }
    if (!problem.empty())
        ImGui::TextColored(ImVec4(1.0f, 0.4f, 0.4f, 1.0f), "%s", problem.c_str());
    else
        ImGui::TextUnformatted("A path such as data/levels/hub.vpl may be typed as well.");
    // While the question stands, Enter and Escape answer it instead of the chooser: Escape returns
    // to the name field and does not cancel.
    if (!overwriting.empty())
    {
        ImGui::TextUnformatted((overwriting + " already exists. Do you want to replace it?").c_str());
        if (ImGui::Button("Yes") || KeyPressed(ImGuiKey_Enter))
            Accept();
        ImGui::SameLine();
        if (ImGui::Button("No") || KeyPressed(ImGuiKey_Escape))
            overwriting.clear();
    }
    else
    {
        if (ImGui::Button(request.save ? "Save" : "Open") || KeyPressed(ImGuiKey_Enter) ||
            KeyPressed(ImGuiKey_KeyPadEnter))
            Accept();
        ImGui::SameLine();
        if (ImGui::Button("Cancel") || KeyPressed(ImGuiKey_Escape))
            Cancel();
    }
    ImGui::End();
    return !done;
}
