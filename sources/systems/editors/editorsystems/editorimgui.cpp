/*
 * Supplies the editor's shared ImGui helpers: widgets, file dialogs, checks on object pointers,
 * desktop services and node graph drawing. Widgets that need memory between frames keep it in
 * static maps or ImGui's storage, keyed by the address of the caller's object, so callers must
 * pass the same object each frame and not a temporary. Tree node changes are recorded as editor
 * tasks that write the node's state back by window name and ID. Dialog results go through
 * TrimDialogPath, which yields a path under the data folder without its extension, or an empty
 * string.
 */
#include "systems/editors/editorsystems/editorimgui.h"

#include "systems/core/debug/debug.h"
#include "systems/core/math/fastinvsqrt.h"
#include "systems/core/reflection/classdata.h"
#include "systems/editors/editorsystems/editortasksystem/editortasksystem.h"
#include "systems/engines/assetengine.h"
#include "systems/input/input.h"
#include "systems/platform/platform.h"
#include "vesperengines/archetype.h"
#include "vesperengines/component.h"
#include "vesperengines/gameobject.h"

#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <system_error>
#include <thread>
#include <unordered_map>

extern char** environ;

namespace fs = std::filesystem;

// The locator is taken by value because its last number is split off. For {0, 2, 1} the component
// index is 1 and {0, 2} leads to the owner. A null result covers an empty locator, an archetype
// path, an unknown owner and an index past the end.
Component* FindComponentByLocator(ComponentLocator locator)
{
    if (locator.hierarchyInfo.empty())
        return nullptr;
    const unsigned long long index = locator.hierarchyInfo.back();
    locator.hierarchyInfo.pop_back();
    if (!locator.archetypePath.empty())
    {
        // Components inside archetypes are not resolved; the archetype is loaded all the same.
        AssetEngine::Load<Archetype>(locator.archetypePath);
        return nullptr;
    }
    GameObject* owner = GameObject::GetByHierarchyInfoWithLevel(locator.hierarchyInfo);
    if (owner == nullptr || index >= owner->GetAllComponents().size())
        return nullptr;
    return *std::next(owner->GetAllComponents().begin(), static_cast<std::ptrdiff_t>(index));
}

namespace IMGUI
{
namespace
{
// Whether a key's state in the engine's table is "pressed this frame".
bool Pressed(KeyCode key)
{
    // The range test must come first, as it keeps a code outside the table from indexing inputMap.
    const int code = static_cast<int>(key);
    return code >= 0 && code < KeyTableSize && Input::inputMap[code] == KeyState::Pressed;
}

std::string AddressText(const void* address)
{
    return std::to_string(reinterpret_cast<std::uintptr_t>(address));
}

std::string Lowered(std::string text)
{
    // tolower is undefined for negative values, which non-ASCII bytes become where char is signed;
    // hence the cast through unsigned char.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void LaunchDetached(const std::string& absolutePath)
{
    // argv needs writable character arrays, so both strings are local copies. The path is passed
    // as one argument with no shell in between, so spaces and quotes need no escaping.
    std::string program = "xdg-open";
    std::string argument = absolutePath;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // A missing opener is ignored, as a failed shell call is.
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        return;
    // Reaped off the editor's thread, so a slow opener never holds up a frame.
    std::thread([child] {
        // Waiting collects the exit status; otherwise each finished opener would remain as a
        // zombie process while the editor runs.
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

Launcher& CurrentLauncher()
{
    static Launcher launcher = LaunchDetached;
    return launcher;
}

Dialogs* RunningDialogs()
{
    Platform* platform = VesperEngine::GetPlatform();
    return platform != nullptr ? &platform->GetDialogs() : nullptr;
}

std::string RunChooser(const FileChooserRequest& request)
{
    Dialogs* dialogs = RunningDialogs();
    if (dialogs == nullptr)
        return std::string();
    // A cancelled dialog and a file outside the data folder look the same to the caller: both give
    // an empty string.
    return TrimDialogPath(dialogs->ChooseFile(request));
}
} // namespace

// Called from undo and redo tasks, which may run long after the node was drawn. The window is
// therefore found by name each time, and nothing happens if it or the ImGui context is gone.
void WriteNodeState(const std::string& windowName, ImGuiID id, bool open)
{
    if (ImGui::GetCurrentContext() == nullptr)
        return;
    if (ImGuiWindow* window = ImGui::FindWindowByName(windowName.c_str()))
        window->StateStorage.SetInt(id, open ? 1 : 0);
}

// ImGui does not display what follows "##" but still uses it for the widget's ID, so each address
// gets its own unlabelled widget.
std::string MakeHiddenLabel(const void* address)
{
    return "##" + AddressText(address);
}

// [SECTION] Widgets

bool InputText(std::string& text, const std::string& hint)
{
    // Entries are only ever added: a field's buffer outlives the frames it is drawn in.
    static std::unordered_map<const std::string*, std::unique_ptr<std::string>> buffers;
    // The address of text is the key, so two fields editing different strings never share a
    // buffer.
    std::unique_ptr<std::string>& slot = buffers[&text];
    if (!slot)
        slot = std::make_unique<std::string>();
    // ImGui edits the buffer, and text is written only when an edit is reported. The buffer is
    // loaded from text in frames where the window appears.
    std::string& buffer = *slot;
    const bool appearing = ImGui::IsWindowAppearing();
    if (appearing)
        buffer = text;

    const ImVec2 start = ImGui::GetCursorPos();
    // The group makes field and hint count as one item for whatever the caller asks about the last
    // item.
    ImGui::BeginGroup();
    // The resizing field: a long string is edited whole, never cut to a fixed buffer.
    if (ImGui::InputText(MakeHiddenLabel(&buffer).c_str(), &buffer))
    {
        text = buffer;
        ImGui::EndGroup();
        return true;
    }
    if (appearing)
        ImGui::SetKeyboardFocusHere(0);
    // The hint is drawn over the empty field, moved in by 5 and 2 units from the field's corner.
    if (buffer.empty())
    {
        ImGui::SetCursorPos(ImVec2(start.x + 5.0f, start.y + 2.0f));
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.5f, 0.5f, 0.5f, 0.5f));
        ImGui::TextUnformatted(hint.c_str());
        ImGui::PopStyleColor();
    }
    ImGui::EndGroup();
    return false;
}

// Draws the node and compares its stored open state before and after, so a toggle made by the user
// becomes an undoable task. When the result is true, which includes every leaf, the caller must
// call ImGui::TreePop.
bool ToggleTreeNode(const std::string& label, bool selected, bool leaf)
{
    // Both the text and the address of label go into the ID, so a renamed or relocated label
    // counts as a new node and starts closed.
    const std::string full = label + "##" + AddressText(&label);
    const ImGuiID id = ImGui::GetID(full.c_str());
    const bool before = ImGui::GetStateStorage()->GetInt(id, 0) != 0;
    // Copied into a string because the tasks below outlive this frame and perhaps the window.
    const std::string windowName = ImGui::GetCurrentWindow()->Name;

    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_AllowItemOverlap;
    if (selected)
        flags |= ImGuiTreeNodeFlags_Selected;
    if (leaf)
        flags |= ImGuiTreeNodeFlags_Leaf;
    const bool open = ImGui::TreeNodeEx(full.c_str(), flags);

    const bool after = ImGui::GetStateStorage()->GetInt(id, 0) != 0;
    if (after != before)
    {
        // The first function restores the old state and the last one sets the new state. The node
        // has already toggled, so running the last one now would write the value that is there.
        EditorTaskSystem::AddTask([windowName, id, before] { WriteNodeState(windowName, id, before); },
                                  "Toggle TreeNode",
                                  [windowName, id, after] { WriteNodeState(windowName, id, after); });
    }
    return open;
}

bool ToggleButton(const std::string& onLabel, const std::string& offLabel, bool& state, KeyCode key)
{
    const ImGuiStyle& style = ImGui::GetStyle();
    // The colour shows the state before this frame's click; a change becomes visible in the next
    // frame.
    ImGui::PushStyleColor(ImGuiCol_Button, style.Colors[state ? ImGuiCol_ButtonActive : ImGuiCol_Button]);
    const bool clicked = ImGui::Button(state ? onLabel.c_str() : offLabel.c_str());
    ImGui::PopStyleColor();
    // One test for both inputs, so a click and a key press in the same frame flip the state once,
    // not twice.
    if (clicked || Pressed(key))
    {
        state = !state;
        return true;
    }
    return false;
}

ImVec4 ArchetypeRowColour(bool selected)
{
    return selected ? ImVec4(0.75f, 0.88f, 1.0f, 1.0f) : ImVec4(0.2f, 0.5f, 1.0f, 1.0f);
}

bool RadioButtons(const std::string& label, const std::vector<std::string>& options, std::size_t& index)
{
    ImGui::TextUnformatted(label.c_str());
    bool changed = false;
    for (std::size_t i = 0; i < options.size(); ++i)
    {
        ImGui::SameLine();
        // The option's position joins the ID, so two options with the same text can still be told
        // apart.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::RadioButton(options[i].c_str(), i == index))
        {
            index = i;
            changed = true;
        }
        ImGui::PopID();
    }
    // With no options there is no next one to move to.
    if (!options.empty() && Pressed(KeyCode::NO_CODE))
    {
        // Wraps round: with three options 1 moves to 2 and 2 back to 0. An index already past the
        // end also becomes 0.
        index = index + 1 >= options.size() ? 0 : index + 1;
        return true;
    }
    return changed;
}

bool AssetList(const float& iconSize, std::vector<ImGuiAsset>& entries, std::function<bool(const ImGuiAsset&)> callback)
{
    static std::unordered_map<const void*, AssetListState> states;
    // Search text and view mode belong to the address of entries, so each list keeps its own as
    // long as the vector stays in place.
    AssetListState& state = states[&entries];

    ImGui::PushItemWidth(200.0f);
    InputText(state.search, "Find in this list");
    ImGui::PopItemWidth();
    RadioButtons("View: ", {"Icon", "List"}, state.viewMode);
    ImGui::NewLine();

    ImGui::BeginChild("Scrollable", ImVec2(0.0f, 0.0f), false, 0);
    const float available = ImGui::GetContentRegionAvail().x;
    // A width of 500 with icons of 96 gives 5 columns. The size test avoids dividing by zero, and
    // the next line keeps at least one column in a very narrow window, since the count is used as
    // a divisor below.
    int columns = iconSize > 0.0f ? static_cast<int>(available / iconSize) : 1;
    columns = std::max(columns, 1);
    const ImVec2 cell(iconSize, iconSize + 20.0f);
    const std::string search = Lowered(state.search);

    // Counts the entries that pass the search, not their positions in the vector, so filtered rows
    // have no gaps.
    int shown = 0;
    for (const ImGuiAsset& entry : entries)
    {
        if (!search.empty() && Lowered(entry.name).find(search) == std::string::npos)
            continue;
        if (state.viewMode != 0)
        {
            ImGui::Button(entry.name.c_str());
            // The callback runs right after the button, so it can ask ImGui about that item, for
            // example whether it was clicked. Returning true ends the list for this frame.
            if (callback && callback(entry))
            {
                ImGui::EndChild();
                return true;
            }
        }
        else
        {
            // With 5 columns, entries 0 to 4 share a row and entry 5 starts the next.
            if (shown != 0 && shown % columns != 0)
                ImGui::SameLine();
            ImGui::BeginChild(("##" + std::to_string(shown)).c_str(), cell, false, ImGuiWindowFlags_NoScrollWithMouse);
            ImGui::ImageButton(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(entry.texture)),
                               ImVec2(iconSize, iconSize), ImVec2(0.0f, 0.0f), ImVec2(1.0f, 1.0f), 1,
                               ImVec4(0.0f, 0.0f, 0.0f, 0.0f), ImVec4(1.0f, 1.0f, 1.0f, 1.0f));
            if (callback && callback(entry))
            {
                // Two children are open here, the cell and the scroll area, and both must be
                // closed before leaving.
                ImGui::EndChild();
                ImGui::EndChild();
                return true;
            }
            ImGui::SetCursorPosX(5.0f);
            ImGui::TextUnformatted(entry.name.c_str());
        }
        // Has to run before the cell is closed, because afterwards the last item would be the cell
        // itself.
        if (!entry.tooltip.empty() && ImGui::IsItemHovered())
            ImGui::SetTooltip("%s", entry.tooltip.c_str());
        if (state.viewMode == 0)
            ImGui::EndChild();
        ++shown;
    }
    ImGui::EndChild();
    return false;
}

// [SECTION] Dialogs

std::string OpenFileDialog()
{
    FileChooserRequest request;
    request.title = "Open";
    request.filter = {{"Level File", "*.vpl"}};
    request.mustExist = true;
    return RunChooser(request);
}

// The result has no extension, whatever the filter says, so the caller must add one before writing
// a file.
std::string SaveFileDialog(const std::vector<std::pair<std::string, std::string>>& filter)
{
    FileChooserRequest request;
    request.save = true;
    request.title = "Save";
    request.filter = filter;
    request.overwritePrompt = true;
    return RunChooser(request);
}

// With the working folder /work/game, "/work/game/data/levels/a.vpl" becomes "data/levels/a",
// while "/work/other/a.vpl" gives an empty string.
std::string TrimDialogPath(const std::string& chosen)
{
    if (chosen.empty())
        return std::string();
    std::string slashed = chosen;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    std::error_code error;
    const fs::path working = fs::current_path(error);
    if (error)
        return std::string();
    fs::path path(slashed);
    if (path.is_relative())
        path = working / path;
    // A comparison of path text only: dots are folded, links are not resolved. The result can be
    // empty, so that is tested before its first part is read.
    const fs::path relative = path.lexically_normal().lexically_relative(working.lexically_normal());
    // Only a file of the data folder can be named by a path from "data" on.
    if (relative.empty() || *relative.begin() != "data")
        return std::string();
    std::string result = relative.generic_string();
    const std::size_t dot = result.find_last_of('.');
    if (dot != std::string::npos)
        result.erase(dot);
    return result;
}

// [SECTION] Services

bool IsLiveOfClass(const void* object, const TypeData* type)
{
    if (object == nullptr || type == nullptr || VesperEngine::engineInstance == nullptr)
        return false;
    // The pointer is used purely as a key and never dereferenced, so asking about an object that
    // is already destroyed is allowed.
    const auto& live = VesperEngine::GetMemoryTracker().liveObjects;
    const auto found = live.find(object);
    if (found == live.end())
        return false;
    // An exact name match settles the common case without a type lookup.
    if (found->second.first == type->name)
        return true;
    // For a type that is not a class the cast gives null, so such types match by exact name alone.
    const auto* wanted = dynamic_cast<const ClassData*>(type);
    const auto* actual = dynamic_cast<const ClassData*>(VesperEngine::RTTISys().FindType(found->second.first));
    return wanted != nullptr && actual != nullptr && actual->IsDerivedFrom(*wanted);
}

// Looks nothing up by ID: it sets the caller's pointer to null when the object it refers to is no
// longer live.
void GetGameObjectByID(GameObject*& pointer)
{
    if (pointer != nullptr && !IsLive(pointer))
        pointer = nullptr;
}

void CopyToClipboard(const std::string& text)
{
    if (Platform* platform = VesperEngine::GetPlatform())
        platform->SetClipboardText(text);
}

void OpenInExplorer(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code error;
    const fs::path working = fs::current_path(error);
    if (error || path.empty())
        return;
    fs::path target = fs::path(path).is_relative() ? working / path : fs::path(path);
    // Resolves links and ".." so that the check below judges the real location; a link inside the
    // working folder that leads outside is refused. The last parts of the path need not exist.
    target = fs::weakly_canonical(target, error);
    if (error)
        return;
    const fs::path relative = target.lexically_relative(fs::weakly_canonical(working, error));
    // The working folder itself gives "." and is accepted.
    if (relative.empty() || *relative.begin() == "..")
    {
        const std::string text = "Not opened, as it lies outside the working folder: " + path;
        Debug::Log(Debug::Warning, text.c_str(), "IMGUI::OpenInExplorer", __FILE__, __LINE__);
        return;
    }
    // A program is never started from here: its folder is shown instead.
    struct stat info = {};
    // Folders carry execute bits too, so the regular-file test is what keeps them from being
    // replaced by their parent.
    if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)))
        target = target.parent_path();
    if (const Launcher& launcher = CurrentLauncher())
        launcher(target.string());
}

// An empty launcher brings back the default, so the stored one can always be called.
void SetLauncher(Launcher launcher)
{
    CurrentLauncher() = launcher ? std::move(launcher) : Launcher(LaunchDetached);
}

// [SECTION] Node graph drawing

void DrawGrid(const ImVec2& origin, const ImVec2& size, float spacing)
{
    // Besides making no sense as a gap, a spacing of -1 would make the step zero and the loops
    // endless.
    if (spacing <= 0.0f)
        return;
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    const float grey = 122.0f / 255.0f;
    const ImU32 colour = ImGui::ColorConvertFloat4ToU32(ImVec4(grey, grey, grey, grey));
    // The extra unit is the line's own width: a spacing of 16 puts lines at 0, 17 and 34.
    const float step = spacing + 1.0f;
    for (float x = 0.0f; x < size.x; x += step)
        drawList->AddLine(ImVec2(origin.x + x, origin.y), ImVec2(origin.x + x, origin.y + size.y), colour, 1.0f);
    for (float y = 0.0f; y < size.y; y += step)
        drawList->AddLine(ImVec2(origin.x, origin.y + y), ImVec2(origin.x + size.x, origin.y + y), colour, 1.0f);
}

ImVec2 DrawArrow(const ImVec2& from, const ImVec2& to, const ImVec2& startDirection, const ImVec2& endDirection,
                 const ImVec4& colour)
{
    const float dx = to.x - from.x;
    const float dy = to.y - from.y;
    const float squared = dx * dx + dy * dy;
    // Equal end points are handled apart, because an inverse square root of zero has no usable
    // value.
    const float distance = squared > 0.0f ? 1.0f / fastInvSqrt(squared) : 0.0f;
    // The added 100 keeps the curve bending visibly even when the ends are close together.
    const float length = distance + 100.0f;
    // From (0, 0) to (300, 0) with both directions (1, 0), length is about 400, so c0 lies near
    // (120, 0) and c1 near (185, 0).
    const ImVec2 c0(from.x + startDirection.x * 0.3f * length, from.y + startDirection.y * 0.3f * length);
    const ImVec2 c1(to.x - endDirection.x * 0.3f * length + endDirection.x * 5.0f,
                    to.y - endDirection.y * 0.3f * length + endDirection.y * 5.0f);
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    const ImU32 packed = ImGui::ColorConvertFloat4ToU32(colour);
    drawList->AddBezierCubic(from, c0, c1, to, packed, 1.0f);
    // Corners of the arrow head, which assume a unit direction along an axis. For (1, 0) they are
    // 5 back from the tip and 5 above and below it.
    const float u = 5.0f * endDirection.x;
    const float v = 5.0f * endDirection.y;
    drawList->AddTriangleFilled(ImVec2(to.x - u - v, to.y - v - u), ImVec2(to.x - u + v, to.y - v + u), to, packed);
    // The midpoint of the two control points, about (152.5, 0) in the example above.
    return ImVec2((c0.x + c1.x) / 2.0f, (c0.y + c1.y) / 2.0f);
}

// Scales a point in the view to screen pixels, each axis on its own. With the view at (100, 50),
// size 400 by 200, and a screen of 800 by 400, the point (200, 100) maps to (200, 100). Points
// left of or above the view come out negative or zero, not clamped.
Vec2D MapToGameView(Vec2D point, Vec2D viewPosition, Vec2D viewSize, Vec2D screen)
{
    Vec2D relative(point.x - viewPosition.x, point.y - viewPosition.y);
    // A view without width or height cannot be scaled, so the plain offset is returned instead of
    // dividing by zero.
    if (viewSize.x == 0.0f || viewSize.y == 0.0f)
        return relative;
    return Vec2D(std::trunc(screen.x / viewSize.x * relative.x), std::trunc(screen.y / viewSize.y * relative.y));
}
} // namespace IMGUI
