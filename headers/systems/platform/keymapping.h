#pragma once

#include "systems/platform/platformevent.h"

#include <SDL_scancode.h>

#include <cstdint>
#include <optional>
#include <span>

// Where one SDL scancode lands among the Windows virtual-key values that the engine's key codes use.
struct KeyMapping
{
    SDL_Scancode scancode;
    std::uint8_t virtualKey;
    std::uint8_t sideKey;
    bool extended;
};

// Every mapped scancode, one entry each.
std::span<const KeyMapping> KeyMappings();

// The mapping of a scancode, or null when the key has no virtual-key value.
const KeyMapping* FindKeyMapping(SDL_Scancode scancode);

// The keyboard record of a key going down or up, or nothing for an unmapped key.
std::optional<KeyboardRecord> MakeKeyboardRecord(SDL_Scancode scancode, bool down);
