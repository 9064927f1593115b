// The open and save chooser of the SDL platform: a modal loop that draws its own Dear ImGui
// context over the window, listing only the start folder (data/ of the working folder) and below.

#include "systems/platform/dialogs.h"

#include <GL/glew.h>
#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct Listing
{
    std::vector<std::string> folders;
    std::vector<std::string> files;
};

bool MatchesFilter(const std::string& name, const FileChooserRequest& request)
{
    if (request.filter.empty())
        return true;
    const std::string& pattern = request.filter.front().second;
    if (pattern == "*" || pattern == "*.*")
        return true;
    const std::string suffix = pattern.size() > 1 && pattern[0] == '*' ? pattern.substr(1) : pattern;
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

Listing List(const fs::path& folder, const FileChooserRequest& request)
{
    Listing listing;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (it->is_directory(error))
            listing.folders.push_back(name);
        else if (MatchesFilter(name, request))
            listing.files.push_back(name);
    }
    std::sort(listing.folders.begin(), listing.folders.end());
    std::sort(listing.files.begin(), listing.files.end());
    return listing;
}

// The chooser's state between frames.
struct Chooser
{
    const FileChooserRequest& request;
    fs::path root;
    fs::path folder;
    std::string name;
    bool askOverwrite = false;
    bool firstFrame = true;
    bool done = false;
    std::string result;

    void Accept()
    {
        if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
            return;
        const fs::path chosen = folder / name;
        std::error_code error;
        const bool exists = fs::is_regular_file(chosen, error);
        if (request.mustExist && !exists)
            return;
        if (request.save && exists && request.overwritePrompt && !askOverwrite)
        {
            askOverwrite = true;
            return;
        }
        result = chosen.generic_string();
        done = true;
    }

    void Draw()
    {
        const ImGuiIO& io = ImGui::GetIO();
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin(request.title.empty() ? "Choose" : request.title.c_str(), nullptr,
                     ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse);
        ImGui::TextUnformatted(folder.generic_string().c_str());
        if (!request.filter.empty())
        {
            const std::string filter = request.filter.front().first + " (" + request.filter.front().second + ")";
            ImGui::TextUnformatted(filter.c_str());
        }
        ImGui::BeginChild("entries", ImVec2(0.0f, -2.5f * ImGui::GetFrameHeightWithSpacing()), true);
        const Listing listing = List(folder, request);
        if (folder != root && ImGui::Selectable("../"))
            folder = folder.parent_path();
        for (const std::string& sub : listing.folders)
            if (ImGui::Selectable((sub + "/").c_str()))
                folder /= sub;
        for (const std::string& file : listing.files)
        {
            if (ImGui::Selectable(file.c_str(), file == name, ImGuiSelectableFlags_AllowDoubleClick))
            {
                name = file;
                askOverwrite = false;
                if (ImGui::IsMouseDoubleClicked(0))
                    Accept();
            }
        }
        ImGui::EndChild();
        char buffer[256] = {};
        name.copy(buffer, sizeof(buffer) - 1);
        // The name field has the keyboard when the chooser opens.
        if (std::exchange(firstFrame, false))
            ImGui::SetKeyboardFocusHere();
        if (ImGui::InputText("File name", buffer, sizeof(buffer)))
        {
            name = buffer;
            askOverwrite = false;
        }
        if (askOverwrite)
        {
            ImGui::TextUnformatted((name + " already exists. Do you want to replace it?").c_str());
            if (ImGui::Button("Yes"))
                Accept();
            ImGui::SameLine();
            if (ImGui::Button("No") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape)))
                askOverwrite = false;
        }
        else
        {
            if (ImGui::Button(request.save ? "Save" : "Open") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter)))
                Accept();
            ImGui::SameLine();
            if (ImGui::Button("Cancel") || ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape)))
                done = true;
        }
        ImGui::End();
    }
};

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
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
}
} // namespace

std::string SdlDialogs::ChooseFile(const FileChooserRequest& request)
{
    SDL_Window* window = owner != nullptr ? owner : SDL_GL_GetCurrentWindow();
    std::error_code error;
    const fs::path root = fs::path(request.startFolder.empty() ? "data" : request.startFolder);
    if (window == nullptr || SDL_GL_GetCurrentContext() == nullptr || !fs::is_directory(root, error))
        return std::string();

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    MapKeys(io);
    ImGui_ImplOpenGL3_Init("#version 130");

    Chooser chooser{request, root, root, std::string(), false, true, false, std::string()};
    Uint64 last = SDL_GetPerformanceCounter();
    bool firstFrame = true;
    while (!chooser.done)
    {
        SDL_Event event;
        // The first frame only lays out (the name field takes the keyboard); later ones take one key
        // or text at a time, so what is typed reaches the field in order.
        bool keyTaken = firstFrame;
        firstFrame = false;
        while (!keyTaken && SDL_PollEvent(&event))
        {
            keyTaken = event.type == SDL_TEXTINPUT || event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
            switch (event.type)
            {
            case SDL_QUIT:
                // The quit stays for the program's own pump; the chooser is cancelled.
                SDL_PushEvent(&event);
                chooser.done = true;
                break;
            case SDL_TEXTINPUT:
                io.AddInputCharactersUTF8(event.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (event.key.keysym.scancode < 512)
                    io.KeysDown[event.key.keysym.scancode] = event.type == SDL_KEYDOWN;
                break;
            case SDL_MOUSEWHEEL:
                io.MouseWheel += static_cast<float>(event.wheel.y);
                break;
            default:
                break;
            }
            if (chooser.done)
                break;
        }
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        int x = 0;
        int y = 0;
        const Uint32 buttons = SDL_GetMouseState(&x, &y);
        io.MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
        io.MouseDown[0] = (buttons & SDL_BUTTON_LMASK) != 0;
        io.MouseDown[1] = (buttons & SDL_BUTTON_RMASK) != 0;
        const Uint64 now = SDL_GetPerformanceCounter();
        io.DeltaTime = std::max(1e-6f, static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency()));
        last = now;

        ImGui_ImplOpenGL3_NewFrame();
        ImGui::NewFrame();
        chooser.Draw();
        ImGui::Render();
        glViewport(0, 0, width, height);
        glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        SDL_GL_SwapWindow(window);
    }

    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
    return chooser.result;
}
