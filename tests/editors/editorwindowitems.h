#pragma once

// Reaching an editor window's items in a headless frame by the ids Dear ImGui gives them: an id is
// the hash of the label over the ids pushed before it, starting from the region's own id, and
// Dear ImGui activates an item of a known id in the next frame as a click would.

#include <imgui.h>
#include <imgui_internal.h>

#include <string>

namespace editortest
{
// The id of label in region, under the integer ids pushed in order.
inline ImGuiID ItemID(const ImGuiWindow* region, const std::string& label, std::initializer_list<int> pushed = {})
{
    ImGuiID seed = region->ID;
    for (int id : pushed)
        seed = ImHashData(&id, sizeof(id), seed);
    return ImHashStr(label.c_str(), 0, seed);
}
} // namespace editortest
