#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/vesperengine.h"
#include "systems/input/keycode.h"

#include <imgui.h>

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

class Component;
class GameObject;

// Names a component without its address, so a task finds it again after objects were rebuilt.
struct ComponentLocator
{
    // The archetype file of the owning object; empty for an object of a level.
    std::string archetypePath;
    // The owner's level index and child indices, then the component's index among its components.
    std::list<unsigned long long> hierarchyInfo;
};

// The component the locator names, or null (an archetype's object, a gone object, an index past the end).
Component* FindComponentByLocator(ComponentLocator locator);

// The editor's own widgets and small services over Dear ImGui, for use inside an ImGui frame.
namespace IMGUI
{
// One entry of an asset list.
struct ImGuiAsset
{
    ImGuiAsset(void* data, std::int64_t texture, std::string name, std::string tooltip)
        : data(data), texture(texture), name(std::move(name)), tooltip(std::move(tooltip))
    {
    }
    // A 32-bit texture number is sign-extended, as the handle it stands for.
    ImGuiAsset(void* data, int texture, std::string name, std::string tooltip)
        : ImGuiAsset(data, static_cast<std::int64_t>(texture), std::move(name), std::move(tooltip))
    {
    }
    ImGuiAsset(void* data, unsigned int texture, std::string name, std::string tooltip)
        : ImGuiAsset(data, static_cast<std::int64_t>(static_cast<int>(texture)), std::move(name), std::move(tooltip))
    {
    }

    // Handed back to the callback, never read.
    void* data = nullptr;
    std::int64_t texture = 0;
    std::string name;
    // Empty: no tooltip.
    std::string tooltip;
};

// What one asset list remembers, keyed by the address of its entry vector.
struct AssetListState
{
    std::string search;
    // 0 icon grid, 1 list.
    std::size_t viewMode = 0;
};

// "##" and the address in decimal: a label that shows nothing.
std::string MakeHiddenLabel(const void* address);

// A text field over text (kept at one address) with a grey hint while empty; true in the frame the
// user changed it, the string then holding the whole new text.
bool InputText(std::string& text, const std::string& hint);
// Writes a tree node's open state into the storage of the window it was drawn in, if that still exists.
void WriteNodeState(const std::string& windowName, ImGuiID id, bool open);
// A tree node whose opening and closing by its arrow is an undoable task; true while open.
bool ToggleTreeNode(const std::string& label, bool selected, bool leaf);
// The text colour of a row showing an object that comes from an archetype: blue, and a pale blue
// on a selected row, where the selection's own blue would hide it.
ImVec4 ArchetypeRowColour(bool selected);
// A two-state button, flipped by a click or by key pressed this frame; true when flipped.
bool ToggleButton(const std::string& onLabel, const std::string& offLabel, bool& state, KeyCode key);
// A radio group after its label; the key NO_CODE pressed advances the choice. True when changed.
bool RadioButtons(const std::string& label, const std::vector<std::string>& options, std::size_t& index);
// A searchable icon grid or list of entries; true when the callback took an entry (the rest is not drawn).
bool AssetList(const float& iconSize, std::vector<ImGuiAsset>& entries, std::function<bool(const ImGuiAsset&)> callback);

// The level file the user chose, from "data" on without its extension; empty when cancelled.
std::string OpenFileDialog();
// A file name to save to, with its filter of description and pattern pairs, formed as above.
std::string SaveFileDialog(const std::vector<std::pair<std::string, std::string>>& filter);
// The chooser's path made relative to the working folder and cut before its last dot; empty
// unless it lies in the folder "data" there.
std::string TrimDialogPath(const std::string& chosen);

// True when the tracker's live entry at object is of T or of a class derived from it: an address
// that another class's object took over does not pass.
bool IsLiveOfClass(const void* object, const TypeData* type);
template<typename T>
bool IsLive(const T* object)
{
    return object != nullptr && VesperEngine::engineInstance != nullptr &&
           IsLiveOfClass(object, VesperEngine::RTTISys().LookupType<T>());
}
// Sets pointer to null when its object no longer lives.
void GetGameObjectByID(GameObject*& pointer);

void CopyToClipboard(const std::string& text);
// Opens the file or folder with the desktop's default program; a path outside the working folder
// is refused and an executable opens its folder.
void OpenInExplorer(std::string path);
// Starts the program that opens an absolute path; tests record the calls instead.
using Launcher = std::function<void(const std::string& absolutePath)>;
void SetLauncher(Launcher launcher);

// Grid lines every spacing + 1 pixels from origin over size; nothing for spacing 0 or less.
void DrawGrid(const ImVec2& origin, const ImVec2& size, float spacing);
// A curve from from to to leaving and arriving along the directions, with an arrow head; returns
// the midpoint of its control points, where a label goes.
ImVec2 DrawArrow(const ImVec2& from, const ImVec2& to, const ImVec2& startDirection, const ImVec2& endDirection,
                 const ImVec4& colour);

// A point of the main window in the game's screen pixels, for a game picture at viewPosition of
// viewSize: scaled to screen and cut to whole pixels; relative but unscaled when the picture has no size.
Vec2D MapToGameView(Vec2D point, Vec2D viewPosition, Vec2D viewSize, Vec2D screen);
} // namespace IMGUI
