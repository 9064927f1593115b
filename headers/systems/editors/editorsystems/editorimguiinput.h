#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/input/input.h"
#include "systems/input/keycode.h"

#include <cstdint>
#include <deque>

struct ImGuiIO;

// Hands Dear ImGui the engine's keys, mouse buttons and typed characters. Dear ImGui 1.86 reads a
// key's state once a frame, so a press and release that came between two frames would never reach
// it: every change and every character waits in one queue in the order it came, and a frame takes
// at most one change of each key (and button changes at one cursor place), so a click inside one
// frame is down for one Dear ImGui frame, then up. With nothing waiting, Dear ImGui sees the
// engine's key table as it stands.
class EditorImGuiInput
{
public:
    // Dear ImGui's keys for moving, editing and its shortcuts, as the engine's key codes.
    static void MapKeys(ImGuiIO& io);
    // Queues this frame's changes of Input and writes the cursor position, the mouse buttons, the
    // modifiers, the key table and the characters of io. Lowers io.DeltaTime, Dear ImGui's time
    // since its last frame, to a sixtieth of a second when the input it hands over came at most a
    // frame after the last given: at any frame length, a double click stays one and a key tapped
    // does not repeat.
    void Feed(ImGuiIO& io);
    // Changes still waiting for a frame.
    std::size_t Waiting() const { return pending.size(); }

private:
    struct Pending
    {
        Input::KeyChange change;
        std::uint64_t frame = 0; ///< The editor frame whose records brought it.
    };

    // Whether this frame may hand over next, given what it handed over so far.
    struct FrameSoFar;
    bool Takes(const ImGuiIO& io, const Pending& next, const FrameSoFar& so) const;

    std::deque<Pending> pending;
    bool down[KeyTableSize] = {};
    Vec2D mouse;
    // Per mouse button: where Dear ImGui saw its press, and the frame from which it saw the
    // button held a drag's distance away from there (0: not yet).
    Vec2D pressedAt[3];
    std::uint64_t draggedFrom[3] = {};
    std::uint64_t frame = 0;
    std::uint64_t lastGivenFrame = 0;
};
