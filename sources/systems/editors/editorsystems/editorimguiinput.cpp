#include "systems/editors/editorsystems/editorimguiinput.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// The engine's codes of Dear ImGui's left, right and middle buttons.
constexpr int mouseButtonCodes[] = {1, 2, 4};
constexpr int ctrlCode = 17;
constexpr int shiftCode = 16;
constexpr int altCode = 18;
constexpr float replayFrameTime = 1.0f / 60.0f;

// The index of the button in Dear ImGui's buttons, or -1 for a key.
int ButtonIndex(int code)
{
    const auto* found = std::find(std::begin(mouseButtonCodes), std::end(mouseButtonCodes), code);
    return found != std::end(mouseButtonCodes) ? static_cast<int>(found - std::begin(mouseButtonCodes)) : -1;
}

float Distance(Vec2D a, Vec2D b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Whether Dear ImGui acts on the key's press: its keys for moving, deleting and entering, and the
// letters of its shortcuts while Ctrl is down. A letter typed alone is only its character's key.
bool Acts(const ImGuiIO& io, int code, bool ctrlDown)
{
    if (code >= 'A' && code <= 'Z' && !ctrlDown)
        return false;
    return std::find(std::begin(io.KeyMap), std::end(io.KeyMap), code) != std::end(io.KeyMap);
}

const Input::KeyChange* FirstButtonChange(const auto& pending)
{
    for (const auto& waiting : pending)
        if (!waiting.change.IsTyped() && ButtonIndex(waiting.change.code) >= 0)
            return &waiting.change;
    return nullptr;
}
} // namespace

struct EditorImGuiInput::FrameSoFar
{
    bool changed[KeyTableSize] = {};
    bool buttonGiven = false;
    bool typedGiven = false;
    bool actingKeyDown = false;
};

bool EditorImGuiInput::Takes(const ImGuiIO& io, const Pending& next, const FrameSoFar& so) const
{
    const Input::KeyChange& change = next.change;
    // Dear ImGui inserts a frame's characters before it acts on the frame's keys and clicks, so a
    // character typed after them waits for the next frame.
    if (change.IsTyped())
        return !so.actingKeyDown && !so.buttonGiven;
    const int code = change.code;
    if (so.changed[code])
        return false;
    const int button = ButtonIndex(code);
    if (button < 0)
        // Dear ImGui drops a frame's characters while Ctrl is down without Alt.
        return !(so.typedGiven && (code == ctrlCode || code == altCode));
    // A click after characters: they belong to the field it may leave.
    if (so.typedGiven || (so.buttonGiven && change.mousePosition != mouse))
        return false;
    if (change.down || !down[code])
        return true;
    const float threshold = io.MouseDragThreshold;
    if (Distance(change.mousePosition, pressedAt[button]) < threshold)
        return true;
    // A drag made between two frames is first shown held where it ends, for a frame that starts
    // the drag and one in which the target under it takes it, so the release drops it there.
    return draggedFrom[button] != 0 && draggedFrom[button] + 2 <= frame &&
           Distance(change.mousePosition, mouse) < threshold;
}

void EditorImGuiInput::MapKeys(ImGuiIO& io)
{
    static constexpr std::pair<ImGuiKey_, int> keyMap[] = {
        {ImGuiKey_Tab, 9},       {ImGuiKey_LeftArrow, 37}, {ImGuiKey_RightArrow, 39}, {ImGuiKey_UpArrow, 38},
        {ImGuiKey_DownArrow, 40}, {ImGuiKey_PageUp, 33},   {ImGuiKey_PageDown, 34},   {ImGuiKey_Home, 36},
        {ImGuiKey_End, 35},      {ImGuiKey_Delete, 46},    {ImGuiKey_Backspace, 8},   {ImGuiKey_Enter, 13},
        {ImGuiKey_Escape, 27},   {ImGuiKey_A, 65},         {ImGuiKey_C, 67},          {ImGuiKey_V, 86},
        {ImGuiKey_X, 88},        {ImGuiKey_Y, 89},         {ImGuiKey_Z, 90}};
    for (const auto& [key, code] : keyMap)
        io.KeyMap[key] = code;
}

void EditorImGuiInput::Feed(ImGuiIO& io)
{
    ++frame;
    for (const Input::KeyChange& change : Input::GetKeyChanges())
        if (change.IsTyped() || (change.code >= 0 && change.code < KeyTableSize))
            pending.push_back({change, frame});

    // Input that came at most a frame after the last given was made close after it, however long
    // the frames are.
    if (!pending.empty() && pending.front().frame <= lastGivenFrame + 1)
        io.DeltaTime = std::min(io.DeltaTime, replayFrameTime);

    FrameSoFar so;
    while (!pending.empty() && Takes(io, pending.front(), so))
    {
        const Pending next = pending.front();
        pending.pop_front();
        lastGivenFrame = next.frame;
        const Input::KeyChange& change = next.change;
        if (change.IsTyped())
        {
            io.AddInputCharactersUTF8(change.typed);
            so.typedGiven = true;
            continue;
        }
        const int code = change.code;
        down[code] = change.down;
        so.changed[code] = true;
        const int button = ButtonIndex(code);
        if (button >= 0)
        {
            so.buttonGiven = true;
            mouse = change.mousePosition;
            if (change.down)
            {
                pressedAt[button] = mouse;
                draggedFrom[button] = 0;
            }
        }
        else if (change.down && Acts(io, code, down[ctrlCode]))
            so.actingKeyDown = true;
    }
    if (pending.empty())
    {
        // Caught up: a key set in the table without a change (a whole table restored) counts as it stands.
        for (int code = 0; code < KeyTableSize; ++code)
            if (!so.changed[code])
                down[code] = KeyStateIsDown(Input::inputMap[code]);
    }
    if (!so.buttonGiven)
    {
        // While a click or a release waits, the cursor waits where it was made.
        const Input::KeyChange* waiting = FirstButtonChange(pending);
        mouse = waiting != nullptr ? waiting->mousePosition : Input::mousePosition;
    }
    for (int button = 0; button < 3; ++button)
        if (down[mouseButtonCodes[button]] && draggedFrom[button] == 0 &&
            Distance(mouse, pressedAt[button]) >= io.MouseDragThreshold)
            draggedFrom[button] = frame;

    io.MousePos = ImVec2(mouse.x, mouse.y);
    for (int button = 0; button < 3; ++button)
        io.MouseDown[button] = down[mouseButtonCodes[button]];
    io.KeyCtrl = down[ctrlCode];
    io.KeyShift = down[shiftCode];
    io.KeyAlt = down[altCode];
    for (int code = 0; code < KeyTableSize; ++code)
        io.KeysDown[code] = down[code];
}
