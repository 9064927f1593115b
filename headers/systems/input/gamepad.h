#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/reflection/typename.h"
#include "systems/input/keycode.h"
#include "systems/input/rawinput.h"

#include <map>
#include <string>

class Gamepads;
class InputProfile;

// One controller read as XInput reads it: buttons become key states under the gamepad key codes
// (4096 and up), sticks and triggers become axis values.
class Gamepad
{
public:
    struct ButtonData
    {
        KeyState keystate = KeyState::Up;
        float magnitude = 0.0f; ///< 1 or 0 for buttons, 0 to 1 for triggers.

        VESPER_TYPE_NAME_IN_CLASS(ButtonData, "struct Gamepad::ButtonData");
    };

    // One entry per gamepad key code 4096 to 4113.
    static constexpr int buttonCount = 18;
    // A stick deflected no further than this, in raw units, reads as centred.
    static constexpr double thumbstickDeadZone = 8192.0;

    Gamepad();
    // Copies point at their own state.
    Gamepad(const Gamepad& other);
    Gamepad& operator=(const Gamepad& other);

    // True for a controller slot already taken by a gamepad.
    static bool controllerTaken[GamepadSlotCount];
    // Action name to the gamepad key code bound to it.
    static std::map<std::string, KeyCode> buttonNames;
    // The plug-in's names of the two statics above.
    static bool (&slotInUse)[GamepadSlotCount];
    static std::map<std::string, KeyCode>& buttonNameMap;

    // Where controller states come from and rumble goes; null means no controllers at all.
    static void SetDevices(Gamepads* devices);
    static Gamepads& Devices();

    // Asks the controller again; one that stopped answering is reset.
    bool isConnected();
    // Every button up, disconnected, its slot free again.
    void ResetGamepad();
    // Takes the first answering slot that no other gamepad has taken, unless already connected.
    void PollConnection();
    // A stick axis ("Horizontal", "Vertical_R" ...), a trigger, or 1 or 0 for a button by action name.
    float GetAxis(const std::string& name);

    bool IsConnected() const { return connected; }
    int GetControllerIndex() const { return cID; }
    // The state of a gamepad key code; codes that are not the gamepad's read as Up.
    const ButtonData& GetButton(KeyCode code) const;

    VESPER_TYPE_NAME_IN_CLASS(Gamepad, "class Gamepad");

private:
    friend class Input;
    friend class InputProfile;
    friend struct InputTypeRegistration;

    // One poll: reads the controller and, when forced or assigned and connected, moves its states on.
    void Update(bool force);
    // x and y are raw stick values; code is GP_L_THUMB or GP_R_THUMB.
    void UpdateThumbstick(float x, float y, const KeyCode& code);
    // value is the trigger byte; code is GP_L_TRIGGER or GP_R_TRIGGER.
    void UpdateTrigger(float value, const KeyCode& code);
    // The button rule of a poll for one button.
    void UpdateButton(bool down, KeyCode code);

    ButtonData* Entry(KeyCode code);

    int cID = -1;
    bool connected = false;
    // Set by the plug-in only; an assigned gamepad is not polled by Input itself.
    bool assigned = false;
    // Some button or trigger was down through a poll since the last Input::LateUpdate.
    bool something = false;
    _XINPUT_STATE state{};
    XInputGamepad* gamepadState = &state.Gamepad;
    // Not read by the input code.
    InputProfile* profile = nullptr;
    ButtonData inputMap[buttonCount];
    Vec2D LeftThumbstick;
    Vec2D RightThumbstick;
};
