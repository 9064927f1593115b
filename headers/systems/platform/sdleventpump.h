#pragma once

#include "systems/platform/platformevent.h"

#include <optional>
#include <vector>

union SDL_Event;
class SdlGamepads;

// The record an SDL event becomes, or nothing for events the engine does not read.
// Motion without relative movement (the echo of a cursor warp) gives no record, as
// moving the cursor by program gives no raw input on Windows.
std::optional<PlatformEvent> TranslateSdlEvent(const SDL_Event& event);

// Drains SDL's queue into records; controller arrivals and departures go to the gamepads.
class SdlEventPump
{
public:
    explicit SdlEventPump(SdlGamepads* gamepads = nullptr) : gamepads(gamepads) {}

    // Appends the records of every waiting event to `out`.
    void Pump(std::vector<PlatformEvent>& out);

private:
    SdlGamepads* gamepads;
};
