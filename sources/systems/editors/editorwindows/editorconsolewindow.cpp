/*
 * Draws the debug log as a column of boxed rows, one per entry, each with coloured text, a repeat
 * count and a right-click menu. The window keeps no log state of its own: it reads and changes the
 * static containers Debug::logList, which gives the order, and Debug::logIDList, which is keyed by
 * id. The two have to change together, as they do in Clear Logs and DeleteEntry. Render has to
 * copy what a row needs late from its record before the menu gets a chance to delete it.
 */
#include "systems/editors/editorwindows/editorconsolewindow.h"

#include "systems/core/debug/debug.h"
#include "systems/editors/editorsystems/editorimgui.h"

#include <imgui.h>

#include <algorithm>
#include <string>

namespace
{
ImVec4 ColourOf(Debug::Type type)
{
    switch (type)
    {
    case Debug::Warning:
        return ImVec4(1.0f, 1.0f, 0.0f, 1.0f);
    case Debug::Error:
        return ImVec4(1.0f, 0.0f, 0.0f, 1.0f);
    default:
        return ImVec4(1.0f, 1.0f, 1.0f, 1.0f);
    }
}

// A wrapped line shown as it stands: a per cent sign in a message is no format.
void WrappedLine(const std::string& text)
{
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
}

// Takes the entry out of both lists; the caller holds what it still needs of it.
void DeleteEntry(Debug* entry)
{
    // Read first, because the erase by id at the end can free the record that entry points to.
    const unsigned long long id = entry->id;
    const auto place = std::find(Debug::logList.begin(), Debug::logList.end(), entry);
    if (place != Debug::logList.end())
        Debug::logList.erase(place);
    Debug::logIDList.erase(id);
}
} // namespace

EditorConsoleWindow::EditorConsoleWindow() : EditorWindow(Vec2D(800.0f, 800.0f), true) {}

void EditorConsoleWindow::Render()
{
    ImGui::BeginMenuBar();
    if (ImGui::Button("Clear Logs"))
    {
        Debug::logList.clear();
        Debug::logIDList.clear();
    }
    ImGui::EndMenuBar();

    const float width = ImGui::GetContentRegionAvail().x;
    if (Debug::logList.empty())
        return;

    // Walked over a copy: Delete takes an entry out of the list while its row is drawn.
    const std::deque<Debug*> entries = Debug::logList;
    for (Debug* entry : entries)
    {
        // Compares addresses only, so an entry already gone from the live list is skipped without
        // being read.
        if (std::find(Debug::logList.begin(), Debug::logList.end(), entry) == Debug::logList.end())
            continue;
        const std::string label = IMGUI::MakeHiddenLabel(entry);
        // What the rest of the row shows, taken now: Delete frees the record.
        const unsigned int count = entry->count;
        const std::string filePath = entry->filePath;

        ImGui::BeginChild(label.c_str(), ImVec2(width, 60.0f), true,
                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
        // The inner child may reuse the label because Dear ImGui seeds its id from the enclosing
        // window. It stops 50 short of the row's width to leave room for the count.
        ImGui::BeginChild(label.c_str(), ImVec2(width - 50.0f, 0.0f), false, ImGuiWindowFlags_NoScrollbar);
        ImGui::PushStyleColor(ImGuiCol_Text, ColourOf(entry->type));
        if (entry->type == Debug::Error && !entry->errorText.empty())
            WrappedLine("System Message: " + entry->errorText);
        WrappedLine("Message: " + entry->text);
        WrappedLine("Function Name: " + entry->functionName);
        WrappedLine("File Path: " + entry->filePath);
        const std::string lineNumber = "Line Number: " + std::to_string(entry->line);
        ImGui::TextUnformatted(lineNumber.c_str());
        // Popped before the menu opens, so its buttons keep the normal text colour.
        ImGui::PopStyleColor();

        // With no id given, the menu belongs to the current window, here the inner child, so a
        // right click on the text column opens it.
        if (ImGui::BeginPopupContextWindow(nullptr, ImGuiPopupFlags_MouseButtonRight))
        {
            if (ImGui::Button("Open File Location"))
            {
                IMGUI::OpenInExplorer(filePath);
                ImGui::CloseCurrentPopup();
            }
            if (ImGui::Button("Copy Message"))
            {
                IMGUI::CopyToClipboard(entry->text);
                ImGui::CloseCurrentPopup();
            }
            if (ImGui::Button("Copy Function Name"))
            {
                IMGUI::CopyToClipboard(entry->functionName);
                ImGui::CloseCurrentPopup();
            }
            if (ImGui::Button("Delete"))
            {
                DeleteEntry(entry);
                entry = nullptr;
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndPopup();
        }
        ImGui::EndChild();

        ImGui::SameLine();
        const ImVec2 at = ImGui::GetCursorPos();
        ImGui::SetCursorPos(ImVec2(at.x + 5.0f, at.y + 15.0f));
        const std::string repeats = std::to_string(count);
        ImGui::TextUnformatted(repeats.c_str());
        ImGui::EndChild();

        // The last item is now the whole row. The path comes from the copy, since entry is null
        // when Delete was pressed in this frame.
        if (ImGui::IsItemClicked(0) && ImGui::GetIO().MouseDoubleClicked[0])
            IMGUI::OpenInExplorer(filePath);
    }
}

const char* EditorConsoleWindow::GetMouseControlHelp()
{
    return "1. Double click on the error log to open file.\n\n2. Right click to show list of available actions.";
}
