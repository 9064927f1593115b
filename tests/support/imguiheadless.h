#pragma once

// A Dear ImGui context without a renderer for the editor tests: the font atlas is built, the IO
// is fed by hand, and every frame is begun and ended here. Items are found where the test knows
// them to stand (GetItemRectMin/Max read while drawing, a window's first item), clicked in later
// frames, and what a frame draws as text is read back through Dear ImGui's own log.

#include <imgui.h>
#include <imgui_internal.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// The active child region whose label is label, in whichever window tree: Dear ImGui names a
// child "parent/label_id".
inline ImGuiWindow* FindChildRegion(const std::string& label)
{
    const std::string part = label + "_";
    for (ImGuiWindow* window : GImGui->Windows)
    {
        const std::string name = window->Name;
        const std::size_t slash = name.rfind('/');
        if (window->Active && slash != std::string::npos && name.compare(slash + 1, part.size(), part) == 0)
            return window;
    }
    return nullptr;
}

class ImGuiHeadless
{
public:
    using Draw = std::function<void()>;

    explicit ImGuiHeadless(ImVec2 display = ImVec2(1280.0f, 720.0f))
    {
        IMGUI_CHECKVERSION();
        previous = ImGui::GetCurrentContext();
        context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = display;
        io.DeltaTime = 1.0f / 60.0f;
        // Nothing of a test's layout is kept between runs.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~ImGuiHeadless()
    {
        ImGui::DestroyContext(context);
        ImGui::SetCurrentContext(previous);
    }
    ImGuiHeadless(const ImGuiHeadless&) = delete;
    ImGuiHeadless& operator=(const ImGuiHeadless&) = delete;

    ImGuiIO& IO() { return ImGui::GetIO(); }

    // One whole frame around draw, with the IO as it stands.
    void Frame(const Draw& draw)
    {
        ImGui::NewFrame();
        if (draw)
            draw();
        ImGui::Render();
    }

    void MoveMouse(ImVec2 position) { IO().MousePos = position; }

    // The mouse goes to position, then the left button goes down and up there, a frame each; a
    // button drawn at position reports its press in the last of the three frames.
    void Click(ImVec2 position, const Draw& draw)
    {
        MoveMouse(position);
        Frame(draw);
        IO().MouseDown[0] = true;
        Frame(draw);
        IO().MouseDown[0] = false;
        Frame(draw);
    }

    // The lines of text one frame draws, as Dear ImGui logs them: buttons in "[ ]", tree nodes
    // after "> ", separators as dashes, nested lines indented (the indent is trimmed here). Tree
    // nodes are not opened for the log. The log goes to a file: a top-level window's End ends a
    // log and empties a log buffer, the file keeps what was written.
    std::vector<std::string> TextLines(const Draw& draw)
    {
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("imguiheadless-" + std::to_string(::getpid()) + ".log");
        ImGui::NewFrame();
        ImGui::LogToFile(0, file.c_str());
        if (draw)
            draw();
        ImGui::LogFinish();
        ImGui::Render();
        std::vector<std::string> lines;
        std::ifstream stream(file);
        for (std::string line; std::getline(stream, line);)
        {
            const std::size_t start = line.find_first_not_of(' ');
            const std::size_t end = line.find_last_not_of(' ');
            if (start != std::string::npos)
                lines.push_back(line.substr(start, end - start + 1));
        }
        stream.close();
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        return lines;
    }

    // The window of that title, or null when it was never drawn.
    static ImGuiWindow* Window(const char* title) { return ImGui::FindWindowByName(title); }

private:
    ImGuiContext* previous = nullptr;
    ImGuiContext* context = nullptr;
};
