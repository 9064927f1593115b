/*
 * Shows the control help of one editor window at a time. The list on the left stores the chosen
 * window's index, and the panes on the right ask that window for its mouse and keyboard texts.
 */
#include "systems/editors/editorwindows/editorhelpwindow.h"

#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/engines/editorengine.h"

#include <imgui.h>

#include <vector>

namespace
{
// A pane's title, a separator and the text wrapped to the pane, shown as it stands.
void HelpPane(const char* title, const char* text)
{
    ImGui::TextUnformatted(title);
    ImGui::Separator();
    ImGui::PushTextWrapPos(0.0f);
    // A window may return null for its help; the pane then shows an empty text.
    ImGui::TextUnformatted(text != nullptr ? text : "");
    ImGui::PopTextWrapPos();
}
} // namespace

EditorHelpWindow::EditorHelpWindow() : EditorWindow(Vec2D(600.0f, 600.0f), false) {}

void EditorHelpWindow::Render()
{
    EditorEngine* editor = EditorEngine::GetRunning();
    // Gives the reference below something to bind to when no editor runs.
    static const std::vector<EditorWindow*> none;
    const std::vector<EditorWindow*>& windows = editor != nullptr ? editor->windowSystem.editorWindowList : none;

    ImGui::BeginChild("Left", ImVec2(150.0f, ImGui::GetContentRegionAvail().y), true);
    // Starts at 1, so the first window of the list gets no button.
    for (std::size_t i = 1; i < windows.size(); ++i)
    {
        // A throwaway copy: ToggleButton may flip it, but clicking the chosen window again just
        // stores the same index.
        bool selected = i == selectedIndex;
        // Keeps the buttons' ids apart when two windows share a name.
        ImGui::PushID(static_cast<int>(i));
        if (IMGUI::ToggleButton(windows[i]->GetName(), windows[i]->GetName(), selected, KeyCode::NO_CODE))
            selectedIndex = i;
        ImGui::PopID();
    }
    ImGui::EndChild();
    ImGui::SameLine();

    // A layout with fewer windows than before leaves the index past the list: the panes stay empty.
    EditorWindow* shown = selectedIndex < windows.size() ? windows[selectedIndex] : nullptr;
    ImGui::BeginChild("Right", ImVec2(0.0f, 0.0f), false);
    ImGui::BeginChild("Mouse Control", ImVec2(ImGui::GetContentRegionAvail().x, ImGui::GetContentRegionAvail().y * 0.5f),
                      true);
    if (shown != nullptr)
        HelpPane("Mouse Control", shown->GetMouseControlHelp());
    ImGui::EndChild();
    ImGui::BeginChild("Keyboard Control", ImVec2(0.0f, 0.0f), true);
    if (shown != nullptr)
        HelpPane("Keyboard Control", shown->GetKeyboardControlHelp());
    ImGui::EndChild();
    ImGui::EndChild();
}
