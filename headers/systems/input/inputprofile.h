#pragma once

#include "systems/input/keycode.h"
#include "vesperengines/primoraclass.h"

#include <map>
#include <string>

class DataObject;
class Gamepad;

// The game's named actions, each bound to a keyboard or mouse key; the same names reach the
// gamepad through Gamepad::buttonNames. An action is answered by the keyboard or, failing that,
// by the gamepad.
class InputProfile : public PrimoraClass
{
public:
    InputProfile();
    InputProfile(const InputProfile& other);
    InputProfile& operator=(const InputProfile& other);

    // Adds a child "keys" with one attribute per binding: the action and its key code in decimal.
    void onSerialize(DataObject& data) override;
    // Reads the bindings of every child "keys"; a code that is not a keyboard or mouse key (0 to
    // 255) is refused with a logged error and the binding keeps its value.
    void onUnserialize(const DataObject& data) override;

    // The gamepad's axis when it is not 0, else the keys: D minus A for "Horizontal", W minus S
    // for "Vertical", 1 or 0 for a bound action. Requires a gamepad.
    float GetAxis(const std::string& name);
    // The action's key or gamepad button is down.
    bool GetKey(const std::string& name);
    // The action's key or gamepad button went down this frame.
    bool GetKeyDown(const std::string& name);
    // The action's key or gamepad button went up this frame.
    bool GetKeyUp(const std::string& name);
    bool gamepadConnected();
    // Runs the gamepad's motors, each speed clamped to 0 to 1.
    void vibrate(float left, float right);

    // The key bound to the action; an unbound action is added with NO_CODE.
    KeyCode GetBinding(const std::string& action);
    // Binds a keyboard or mouse key; false, changing nothing, for any other code.
    bool SetBinding(const std::string& action, KeyCode code);
    const std::map<std::string, KeyCode>& GetBindings() const { return keys; }
    Gamepad* GetGamepad() const { return gamepad; }

    VESPER_TYPE_NAME_IN_CLASS(InputProfile, "class InputProfile");

private:
    friend class Input;
    // The setting window edits the bindings in place, pad buttons included.
    friend class EditorSettingWindow;
    friend struct InputTypeRegistration;

    // A poll of the gamepad, which moves its states only when it is assigned.
    void EarlyUpdate();
    // What GetKeyDown and GetKeyUp share: the action's key or button is in state.
    bool ActionInState(const std::string& name, KeyState state);

    bool allocated_ = false;
    Gamepad* gamepad = nullptr;
    std::map<std::string, KeyCode> keys;

public:
    // The profile is handed out by Input::GetProfile.
    bool& allocated;
};
