#include "systems/editors/editorsystems/editorimguiinput.h"

#include <imgui.h>

#include <algorithm>

namespace
{
// The engine's codes of Dear ImGui's left, right and middle buttons.
constexpr int mouseButtonCodes[] = {1, 2, 4};
constexpr int ctrlCode = 17;
constexpr int shiftCode = 16;
constexpr int altCode = 18;
constexpr float replayFrameTime = 1.0f / 60.0f;

bool IsMouseButton(int code)
{
    return std::find(std::begin(mouseButtonCodes), std::end(mouseButtonCodes), code) != std::end(mouseButtonCodes);
}

const Input::KeyChange* FirstButtonChange(const auto& pending)
{
    for (const auto& waiting : pending)
        if (IsMouseButton(waiting.change.code))
            return &waiting.change;
    return nullptr;
}
} // namespace

void EditorImGuiInput::Feed(ImGuiIO& io)
{
    ++frame;
    for (const Input::KeyChange& change : Input::GetKeyChanges())
        if (change.code >= 0 && change.code < KeyTableSize)
            pending.push_back({change, frame});

    bool changed[KeyTableSize] = {};
    bool buttonGiven = false;
    while (!pending.empty())
    {
        const Pending& next = pending.front();
        const int code = next.change.code;
        const bool button = IsMouseButton(code);
        // A second change of a key, or a button change at another place, waits for the next frame.
        if (changed[code] || (button && buttonGiven && next.change.mousePosition != mouse))
            break;
        down[code] = next.change.down;
        changed[code] = true;
        if (button)
        {
            buttonGiven = true;
            mouse = next.change.mousePosition;
        }
        lastGivenFrame = next.frame;
        pending.pop_front();
    }
    if (pending.empty())
    {
        // Caught up: a key set in the table without a change (a whole table restored) counts as it stands.
        for (int code = 0; code < KeyTableSize; ++code)
            if (!changed[code])
                down[code] = KeyStateIsDown(Input::inputMap[code]);
    }
    if (!buttonGiven)
    {
        // While a click waits, the cursor waits where it was made.
        const Input::KeyChange* waiting = FirstButtonChange(pending);
        mouse = waiting != nullptr ? waiting->mousePosition : Input::mousePosition;
    }

    io.MousePos = ImVec2(mouse.x, mouse.y);
    for (int button = 0; button < 3; ++button)
        io.MouseDown[button] = down[mouseButtonCodes[button]];
    io.KeyCtrl = down[ctrlCode];
    io.KeyShift = down[shiftCode];
    io.KeyAlt = down[altCode];
    for (int code = 0; code < KeyTableSize; ++code)
        io.KeysDown[code] = down[code];
}

float EditorImGuiInput::NextDeltaTime(float workSeconds) const
{
    if (!pending.empty() && pending.front().frame == lastGivenFrame)
        return std::min(workSeconds, replayFrameTime);
    return workSeconds;
}
