/*
 * Gives the input tests a common starting point. Input keeps its state in statics, so what one
 * test leaves behind would reach the next; SetUp therefore resets them, connects the fake
 * controllers to Gamepad and empties the log, and TearDown disconnects and resets again. Tests
 * build raw keyboard and mouse records with the helpers, feed them to Input and close a frame with
 * EarlyUpdate followed by LateUpdate.
 */
#pragma once

// Input with its statics back at their start values, a fake controller source and a window that
// only remembers what it is told.

#include "systems/core/debug/debug.h"
#include "systems/input/gamepad.h"
#include "systems/input/input.h"
#include "systems/platform/gamepads.h"
#include "systems/platform/nullplatform.h"
#include "systems/platform/platformevent.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace inputtest
{
// Controllers that tests plug in and out and move by hand.
class FakeGamepads final : public Gamepads
{
public:
    struct Vibration
    {
        int slot;
        float left;
        float right;
    };

    bool GetState(int slot, XInputState& state) override
    {
        // Cleared before the slot is checked, so a failed call leaves a blank state and not the
        // data of an earlier one.
        state = XInputState{};
        if (slot < 0 || slot >= GamepadSlotCount || !pads[slot])
            return false;
        state = *pads[slot];
        return true;
    }

    bool SetVibration(int slot, float left, float right) override
    {
        // Recorded before the slot is checked: a call for an empty or out-of-range slot is listed
        // too, though it returns false.
        vibrations.push_back({slot, left, right});
        return slot >= 0 && slot < GamepadSlotCount && pads[slot].has_value();
    }

    void Plug(int slot) { pads[slot] = XInputState{}; }
    void Unplug(int slot) { pads[slot].reset(); }
    // The slot must be plugged in first, as this dereferences the optional without a check.
    XInputGamepad& Pad(int slot) { return pads[slot]->Gamepad; }

    std::array<std::optional<XInputState>, GamepadSlotCount> pads;
    std::vector<Vibration> vibrations;
};

inline void ResetInputStatics()
{
    Input::initialize();
    Input::anyKey = false;
    Input::mWheel = 0;
    Input::activePolling = true;
    Input::cursorLock = false;
    Input::cursorVisibility = true;
    Input::inFocus = true;
    Input::toSet.clear();
    Input::lastKey = KeyCode::NO_CODE;
    Input::lastGamepadKey = KeyCode::NO_CODE;
    Input::lastKeyTime = 0.0f;
    Input::lastGamepadKeyTime = 0.0f;
    Input::mousePosition = Vec2D();
    Input::prevMousePosition = Vec2D();
    Input::mouseDelta = Vec2D();
    Input::mouseLockPosition = Vec2D();
    Input::gamepad = Gamepad();
    Input::playerProfile = InputProfile();
    // These flags belong to the class, so replacing the gamepad object does not stand in for
    // clearing them.
    for (bool& taken : Gamepad::controllerTaken)
        taken = false;
    Input::UnregisterDevices();
}

class InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetInputStatics();
        Gamepad::SetDevices(&pads);
        Debug::logList.clear();
        Debug::logIDList.clear();
    }

    void TearDown() override
    {
        // The pads are a member of the fixture, so Gamepad has to let go of them before the
        // fixture is destroyed.
        Gamepad::SetDevices(nullptr);
        ResetInputStatics();
    }

    // A negative sideKey means "same as virtualKey". Key(16, true, false, 160) yields virtual key
    // 16 with side key 160, while Key(65, true) yields 65 for both.
    static KeyboardRecord Key(int virtualKey, bool down, bool extended = false, int sideKey = -1)
    {
        KeyboardRecord record;
        record.virtualKey = static_cast<std::uint16_t>(virtualKey);
        record.sideKey = static_cast<std::uint16_t>(sideKey < 0 ? virtualKey : sideKey);
        record.flags = static_cast<std::uint16_t>((down ? KeyboardFlags::Make : KeyboardFlags::Break) |
                                                  (extended ? KeyboardFlags::Extended : 0));
        return record;
    }

    static void Press(KeyCode code) { Input::UpdateKeyboard(Key(static_cast<int>(code), true)); }
    static void Release(KeyCode code) { Input::UpdateKeyboard(Key(static_cast<int>(code), false)); }

    static MouseRecord Mouse(std::uint16_t buttonFlags, int x, int y, int lastX = 0, int lastY = 0, int wheel = 0)
    {
        MouseRecord record;
        record.buttonFlags = buttonFlags;
        record.buttonData = static_cast<std::int16_t>(wheel);
        record.x = x;
        record.y = y;
        record.lastX = lastX;
        record.lastY = lastY;
        return record;
    }

    static void Frame()
    {
        Input::EarlyUpdate();
        Input::LateUpdate();
    }

    // New messages are at the front of the list; an empty log gives an empty string.
    static std::string LastLogText() { return Debug::logList.empty() ? std::string() : Debug::logList.front()->text; }

    FakeGamepads pads;
};
} // namespace inputtest
