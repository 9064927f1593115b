/*
 * Polls game controllers and turns their raw readings into key states, magnitudes and stick
 * positions. PollConnection claims a free slot, Update reads that slot and feeds the sticks,
 * triggers and buttons, and GetButton and GetAxis answer from the stored results. All pads share
 * one device source and the controllerTaken table, which keeps two pads from claiming the same
 * slot. Presses are also reported to Input.
 */
#include "systems/input/gamepad.h"

#include "systems/input/input.h"
#include "systems/input/inputlog.h"
#include "systems/platform/gamepads.h"

#include <cmath>

namespace
{
// Stands in when no source is set, so devices is never null and callers need no check.
NullGamepads noGamepads;
Gamepads* devices = &noGamepads;

struct ButtonBit
{
    std::uint16_t bit;
    KeyCode code;
};

// Polled in this order, so lastGamepadKey names the last of several buttons pressed at once.
constexpr ButtonBit buttonBits[] = {
    {GamepadButton::A, KeyCode::GP_A},
    {GamepadButton::B, KeyCode::GP_B},
    {GamepadButton::X, KeyCode::GP_X},
    {GamepadButton::Y, KeyCode::GP_Y},
    {GamepadButton::DPadLeft, KeyCode::GP_DPAD_L},
    {GamepadButton::DPadRight, KeyCode::GP_DPAD_R},
    {GamepadButton::DPadUp, KeyCode::GP_DPAD_UP},
    {GamepadButton::DPadDown, KeyCode::GP_DPAD_DOWN},
    {GamepadButton::LeftShoulder, KeyCode::GP_L_SHOULDER},
    {GamepadButton::RightShoulder, KeyCode::GP_R_SHOULDER},
    {GamepadButton::Back, KeyCode::GP_BACK},
    {GamepadButton::Start, KeyCode::GP_START},
    {GamepadButton::LeftThumb, KeyCode::GP_L_THUMB},
    {GamepadButton::RightThumb, KeyCode::GP_R_THUMB},
};

// Returned by reference for codes outside the gamepad range, so it has to outlive every call.
const Gamepad::ButtonData released{};

bool ValidSlot(int slot)
{
    return slot >= 0 && slot < GamepadSlotCount;
}
} // namespace

bool Gamepad::controllerTaken[GamepadSlotCount] = {};
// A second name for the same array, not a copy: a write through either is seen through both.
// buttonNameMap works the same way.
bool (&Gamepad::slotInUse)[GamepadSlotCount] = Gamepad::controllerTaken;
std::map<std::string, KeyCode>& Gamepad::buttonNameMap = Gamepad::buttonNames;

Gamepad::Gamepad() = default;

// gamepadState is left out on purpose of the copied members: Update fills state and then reads
// through gamepadState, so it must refer to this pad's own reading. The slot number is copied, but
// controllerTaken is not touched.
Gamepad::Gamepad(const Gamepad& other)
    : cID(other.cID), connected(other.connected), assigned(other.assigned), something(other.something),
      state(other.state), profile(other.profile), LeftThumbstick(other.LeftThumbstick),
      RightThumbstick(other.RightThumbstick)
{
    for (int i = 0; i < buttonCount; ++i)
        inputMap[i] = other.inputMap[i];
}

Gamepad& Gamepad::operator=(const Gamepad& other)
{
    if (this == &other)
        return *this;
    cID = other.cID;
    connected = other.connected;
    assigned = other.assigned;
    something = other.something;
    state = other.state;
    profile = other.profile;
    for (int i = 0; i < buttonCount; ++i)
        inputMap[i] = other.inputMap[i];
    LeftThumbstick = other.LeftThumbstick;
    RightThumbstick = other.RightThumbstick;
    return *this;
}

// The source is not owned and must stay alive while it is set; null brings back the empty source.
void Gamepad::SetDevices(Gamepads* source)
{
    devices = source ? source : &noGamepads;
}

Gamepads& Gamepad::Devices()
{
    return *devices;
}

// Gamepad codes are consecutive, so the code FirstGamepadCode + 3 is entry 3. Codes outside the
// table give null, which the update methods skip.
Gamepad::ButtonData* Gamepad::Entry(KeyCode code)
{
    const int index = static_cast<int>(code) - FirstGamepadCode;
    return index >= 0 && index < buttonCount ? &inputMap[index] : nullptr;
}

const Gamepad::ButtonData& Gamepad::GetButton(KeyCode code) const
{
    const int index = static_cast<int>(code) - FirstGamepadCode;
    return index >= 0 && index < buttonCount ? inputMap[index] : released;
}

// More than a getter: it reads the device into state and, if the pad has gone, resets it and frees
// its slot. Once false, it stays false until PollConnection claims a slot again.
bool Gamepad::isConnected()
{
    if (!connected)
        return false;
    if (!devices->GetState(cID, state))
    {
        ResetGamepad();
        return false;
    }
    connected = true;
    return true;
}

void Gamepad::ResetGamepad()
{
    for (ButtonData& button : inputMap)
        button = ButtonData{};
    connected = false;
    // cID may not be a usable index if no slot was ever claimed, so it is checked before the table
    // is written.
    if (ValidSlot(cID))
        controllerTaken[cID] = false;
}

// Claims the lowest slot that answers and is not taken: with pads in slots 0 and 1 and slot 0
// taken, cID becomes 1. A connected pad keeps its slot.
void Gamepad::PollConnection()
{
    if (connected)
        return;
    for (int slot = 0; slot < GamepadSlotCount; ++slot)
    {
        state = _XINPUT_STATE{};
        if (devices->GetState(slot, state) && !controllerTaken[slot])
        {
            cID = slot;
            connected = true;
            controllerTaken[slot] = true;
            return;
        }
    }
    connected = false;
}

void Gamepad::Update(bool force)
{
    if (connected && !devices->GetState(cID, state))
        ResetGamepad();
    // Cleared before the read, so a failed read leaves zeros that count as nothing pressed. This
    // matters with force, which goes on even for an unassigned or unconnected pad.
    state = _XINPUT_STATE{};
    devices->GetState(cID, state);
    if (!force && (!assigned || !connected))
        return;

    UpdateThumbstick(gamepadState->sThumbLX, gamepadState->sThumbLY, KeyCode::GP_L_THUMB);
    UpdateThumbstick(gamepadState->sThumbRX, gamepadState->sThumbRY, KeyCode::GP_R_THUMB);
    UpdateTrigger(gamepadState->bLeftTrigger, KeyCode::GP_L_TRIGGER);
    UpdateTrigger(gamepadState->bRightTrigger, KeyCode::GP_R_TRIGGER);
    for (const ButtonBit& button : buttonBits)
        UpdateButton((gamepadState->wButtons & button.bit) != 0, button.code);
}

// The dead zone is a circle in raw units around the centre. Outside it the value is not rescaled,
// so the stick jumps from zero to its true position. 16384 gives about 0.5, and the lowest raw
// value, -32768, ends slightly below -1.
void Gamepad::UpdateThumbstick(float x, float y, const KeyCode& code)
{
    Vec2D stick;
    const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
    if (length > thumbstickDeadZone)
        stick = Vec2D(static_cast<float>(x / 32767.0), static_cast<float>(y / 32767.0));
    if (code == KeyCode::GP_L_THUMB)
        LeftThumbstick = stick;
    else if (code == KeyCode::GP_R_THUMB)
        RightThumbstick = stick;
}

// There is no dead zone, so a raw value of 1 already counts as a press; 51 gives 0.2. Three polls
// with the trigger pulled give Pressed, Held, Held, and the third returns early without raising
// anyKey_. Letting go gives Released, then Up.
void Gamepad::UpdateTrigger(float value, const KeyCode& code)
{
    ButtonData* trigger = Entry(code);
    if (!trigger)
        return;
    trigger->magnitude = value / 255.0f;
    if (trigger->magnitude > 0.0f)
    {
        if (trigger->keystate == KeyState::Held)
            return;
        // A trigger pressed again right after its release goes down again, as a key does.
        trigger->keystate = trigger->keystate == KeyState::Pressed ? KeyState::Held : KeyState::Pressed;
        something = true;
        Input::anyKey_ = true;
    }
    else
        trigger->keystate = KeyStateIsDown(trigger->keystate) ? KeyState::Released : KeyState::Up;
}

void Gamepad::UpdateButton(bool down, KeyCode code)
{
    ButtonData* button = Entry(code);
    if (!button)
        return;
    if (!down)
    {
        button->keystate = KeyStateIsDown(button->keystate) ? KeyState::Released : KeyState::Up;
        button->magnitude = 0.0f;
        return;
    }
    // Set before the early return for Held, so the magnitude is 1 in every poll with the button
    // down.
    button->magnitude = 1.0f;
    if (button->keystate == KeyState::Held)
        return;
    if (button->keystate == KeyState::Pressed)
        button->keystate = KeyState::Held;
    else
    {
        // A button pressed again right after its release goes down again, as a key does.
        button->keystate = KeyState::Pressed;
        // Recorded only on a fresh press, so holding a button does not restart the time.
        Input::lastGamepadKey = code;
        Input::lastGamepadKeyTime = 0.0f;
    }
    something = true;
    Input::anyKey_ = true;
}

// Sticks give signed values and the two triggers their analogue 0 to 1. Other names go through
// buttonNames and give only 0 or 1; an unknown name is logged and gives 0.
float Gamepad::GetAxis(const std::string& name)
{
    if (name == "Horizontal" || name == "Horizontal_L")
        return LeftThumbstick.x;
    if (name == "Vertical" || name == "Vertical_L")
        return LeftThumbstick.y;
    if (name == "Horizontal_R")
        return RightThumbstick.x;
    if (name == "Vertical_R")
        return RightThumbstick.y;
    if (name == "LeftTrigger")
        return GetButton(KeyCode::GP_L_TRIGGER).magnitude;
    if (name == "RightTrigger")
        return GetButton(KeyCode::GP_R_TRIGGER).magnitude;
    const auto found = buttonNames.find(name);
    if (found == buttonNames.end())
    {
        InputLog("Looking up invalid gamepad key: " + name);
        return 0.0f;
    }
    return GetButton(found->second).magnitude > 0.0f ? 1.0f : 0.0f;
}
