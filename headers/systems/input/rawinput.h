#pragma once

#include "systems/core/reflection/typename.h"
#include "systems/platform/gamepads.h"

#include <cstddef>
#include <cstdint>

// A mouse record as Windows raw input lays it out. Input keeps the last record it read in this
// form, as stored tables and the plug-in know it.
struct tagRAWMOUSE
{
    std::uint16_t usFlags = 0;
    std::uint16_t alignment = 0; ///< Where Windows aligns the button union to 4 bytes.
    std::uint16_t usButtonFlags = 0;
    std::uint16_t usButtonData = 0; ///< The wheel turn, 120 per notch, as an unsigned 16-bit value.
    std::uint32_t ulRawButtons = 0;
    std::int32_t lLastX = 0;
    std::int32_t lLastY = 0;
    std::uint32_t ulExtraInformation = 0;
};
using RAWMOUSE = tagRAWMOUSE;

static_assert(sizeof(tagRAWMOUSE) == 24 && offsetof(tagRAWMOUSE, usButtonFlags) == 4 &&
              offsetof(tagRAWMOUSE, lLastX) == 12);

// The controller state of the platform layer is laid out as XInput's; the reflection knows it
// under XInput's names.
using _XINPUT_STATE = XInputState;
using _XINPUT_GAMEPAD = XInputGamepad;

// One registration of a raw-input device: what it is and which window receives its records.
struct tagRAWINPUTDEVICE
{
    std::uint16_t usUsagePage = 0;
    std::uint16_t usUsage = 0;
    std::uint32_t dwFlags = 0;
    const void* hwndTarget = nullptr;
};
using RAWINPUTDEVICE = tagRAWINPUTDEVICE;

// Keeps records coming while another window has the focus.
constexpr std::uint32_t RIDEV_INPUTSINK = 0x00000100;

VESPER_STRUCT_NAME(tagRAWMOUSE);
VESPER_STRUCT_NAME(tagRAWINPUTDEVICE);
VESPER_TYPE_NAME(XInputState, "struct _XINPUT_STATE");
VESPER_TYPE_NAME(XInputGamepad, "struct _XINPUT_GAMEPAD");
