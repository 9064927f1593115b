#include "systems/editors/editorsystems/profiledthreads.h"

#include "systems/editors/editorsystems/editorimgui.h"

#include <imgui.h>

namespace IMGUI
{
std::string ThreadLabel(std::uint32_t id)
{
    std::string label = std::to_string(id);
    if (id == CurrentThreadID())
        label += " (Main)";
    return label;
}

bool ThreadCombo(const char* label, const std::string& preview, ThreadEntry*& selected)
{
    bool chosen = false;
    if (!ImGui::BeginCombo(label, preview.c_str()))
        return false;
    for (ThreadEntry& entry : threadStacks)
    {
        const bool current = &entry == selected;
        // Two threads never share an id, but the address keeps the rows apart for Dear ImGui alike.
        const std::string row = ThreadLabel(entry.first) + MakeHiddenLabel(&entry);
        if (ImGui::Selectable(row.c_str(), current))
        {
            selected = &entry;
            chosen = true;
        }
        if (current)
            ImGui::SetItemDefaultFocus();
    }
    ImGui::EndCombo();
    return chosen;
}
} // namespace IMGUI
