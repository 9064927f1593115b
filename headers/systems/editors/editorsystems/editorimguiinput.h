#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/input/input.h"
#include "systems/input/keycode.h"

#include <cstdint>
#include <deque>

struct ImGuiIO;

// Hands Dear ImGui the engine's keys and mouse buttons. Dear ImGui 1.86 reads a key's state once a
// frame, so a press and release that came between two frames would never reach it: every change
// waits in a queue in the order it came, and a frame takes at most one change of each key (and
// button changes at one cursor place), so a click inside one frame is down for one Dear ImGui
// frame, then up. With nothing waiting, Dear ImGui sees the engine's key table as it stands.
class EditorImGuiInput
{
public:
    // Queues this frame's changes of Input and writes the cursor position, the mouse buttons, the
    // modifiers and the key table of io.
    void Feed(ImGuiIO& io);
    // Dear ImGui's time step for the next frame: the editor's work time, but at most a sixtieth of
    // a second while the next change came in the same frame as the last one given, so that a
    // double click made between two frames stays one at any frame length.
    float NextDeltaTime(float workSeconds) const;
    // Changes still waiting for a frame.
    std::size_t Waiting() const { return pending.size(); }

private:
    struct Pending
    {
        Input::KeyChange change;
        std::uint64_t frame = 0; ///< The editor frame whose records brought it.
    };

    std::deque<Pending> pending;
    bool down[KeyTableSize] = {};
    Vec2D mouse;
    std::uint64_t frame = 0;
    std::uint64_t lastGivenFrame = 0;
};
