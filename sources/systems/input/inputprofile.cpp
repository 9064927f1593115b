/*
 * Maps action names to key codes and answers queries by action name from the key table and, when
 * one is linked, the gamepad. Button queries try the bound key first and then the gamepad button
 * of the same name, while GetAxis asks the gamepad first. Bindings start from defaults, can be
 * overlaid by saved data and are limited to codes that fit the key table. The key states come from
 * Input's static table, so the answers follow its frame order.
 */
#include "systems/input/inputprofile.h"

#include "systems/core/serialization/dataobject.h"
#include "systems/input/gamepad.h"
#include "systems/input/input.h"
#include "systems/input/inputlog.h"
#include "systems/platform/gamepads.h"

#include <charconv>
#include <string>

namespace
{
// Takes a wide integer so that a parsed number is checked before it is narrowed to a KeyCode.
bool IsTableKey(long long code)
{
    return code >= 0 && code < KeyTableSize;
}

bool KeyIsDown(KeyCode code)
{
    return Input::GetKey(code);
}
} // namespace

InputProfile::InputProfile()
    : keys{
          {"Up", KeyCode::UpArrow},
          {"Down", KeyCode::DownArrow},
          {"Left", KeyCode::LeftArrow},
          {"Right", KeyCode::RightArrow},
          {"Pause", KeyCode::Escape},
          {"ActionUp", KeyCode::T},
          {"ActionDown", KeyCode::Space},
          {"ActionLeft", KeyCode::F},
          {"ActionRight", KeyCode::KeypadEnter},
          {"LeftShoulder", KeyCode::M},
          {"RightShoulder", KeyCode::Mouse0},
          {"LeftThumbstick", KeyCode::O},
          {"RightThumbstick", KeyCode::P},
          {"LeftTrigger", KeyCode::N},
          {"RightTrigger", KeyCode::Mouse1},
      },
      allocated(allocated_)
{
}

// allocated is set up from this object's own allocated_, not from the other object's. The gamepad
// pointer is copied as it is, so both profiles then refer to the same gamepad.
InputProfile::InputProfile(const InputProfile& other)
    : PrimoraClass(other), allocated_(other.allocated_), gamepad(other.gamepad), keys(other.keys),
      allocated(allocated_)
{
}

InputProfile& InputProfile::operator=(const InputProfile& other)
{
    PrimoraClass::operator=(other);
    allocated_ = other.allocated_;
    gamepad = other.gamepad;
    keys = other.keys;
    return *this;
}

// Writes one child named "keys" with an attribute per action, holding the code as a decimal
// number. onUnserialize looks for exactly this layout.
void InputProfile::onSerialize(DataObject& data)
{
    DataObject& element = data.createChild();
    element.name = "keys";
    for (const auto& [action, code] : keys)
        element.set(action, std::to_string(static_cast<int>(code)));
}

// Lays the stored bindings over the present ones: an action missing from the data keeps its key,
// and a bad entry is logged and skipped without stopping the rest.
void InputProfile::onUnserialize(const DataObject& data)
{
    for (const DataObject* child : data.getChildren())
    {
        if (child->name != "keys")
            continue;
        for (const auto& [action, text] : child->getAttributes())
        {
            long long code = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, code);
            // The whole text must be a number. "65" passes, "65x" stops early at the x, and empty
            // or overflowing text reports an error.
            if (error != std::errc() || stop != end)
            {
                InputLog("The binding of " + action + " is not a key code: \"" + text + "\"; it stays " +
                             std::to_string(static_cast<int>(keys[action])),
                         Debug::Error);
                continue;
            }
            // The code indexes the key table, so only keyboard and mouse codes can be bound here.
            if (!IsTableKey(code))
            {
                InputLog("The binding of " + action + " to key code " + text +
                             " is refused: only keyboard and mouse codes 0 to 255 can be bound",
                         Debug::Error);
                continue;
            }
            keys[action] = static_cast<KeyCode>(code);
        }
    }
}

void InputProfile::EarlyUpdate()
{
    if (gamepad)
        gamepad->Update(false);
}

bool InputProfile::gamepadConnected()
{
    return gamepad && gamepad->IsConnected();
}

// Does nothing without a connected gamepad.
void InputProfile::vibrate(float left, float right)
{
    if (gamepad && gamepad->IsConnected())
        Gamepad::Devices().SetVibration(gamepad->GetControllerIndex(), left, right);
}

// The index operator adds an entry with code 0 for an action the map lacks, unlike the find used
// by the queries below.
KeyCode InputProfile::GetBinding(const std::string& action)
{
    return keys[action];
}

// A code outside the table leaves the old binding in place and returns false. An action not yet in
// the map is added.
bool InputProfile::SetBinding(const std::string& action, KeyCode code)
{
    if (!IsTableKey(static_cast<int>(code)))
        return false;
    keys[action] = code;
    return true;
}

// A non-zero gamepad value wins; at rest the keyboard decides. Horizontal and Vertical use the
// fixed keys A, D, S and W, not the bindings, and opposite keys cancel out: A and D together give
// 1 - 1 = 0. Any other bound action gives 0 or 1.
float InputProfile::GetAxis(const std::string& name)
{
    if (gamepad)
    {
        const float value = gamepad->GetAxis(name);
        if (value != 0.0f)
            return value;
    }
    if (name == "Horizontal")
        return (KeyIsDown(KeyCode::D) ? 1.0f : 0.0f) - (KeyIsDown(KeyCode::A) ? 1.0f : 0.0f);
    if (name == "Vertical")
        return (KeyIsDown(KeyCode::W) ? 1.0f : 0.0f) - (KeyIsDown(KeyCode::S) ? 1.0f : 0.0f);
    const auto found = keys.find(name);
    if (found == keys.end())
        return 0.0f;
    return KeyIsDown(found->second) ? 1.0f : 0.0f;
}

// The action must have a key binding even if only its gamepad button is used. The button name is
// looked up only when the bound key is not down.
bool InputProfile::GetKey(const std::string& name)
{
    const auto found = keys.find(name);
    if (found == keys.end())
    {
        InputLog("The key " + name + " does not exist");
        return false;
    }
    if (KeyIsDown(found->second))
        return true;
    if (!gamepad)
        return false;
    const auto button = Gamepad::buttonNames.find(name);
    if (button == Gamepad::buttonNames.end())
    {
        InputLog("Looking up invalid gamepad key: " + name);
        return false;
    }
    return KeyStateIsDown(gamepad->GetButton(button->second).keystate);
}

bool InputProfile::GetKeyDown(const std::string& name)
{
    return ActionInState(name, KeyState::Pressed);
}

bool InputProfile::GetKeyUp(const std::string& name)
{
    return ActionInState(name, KeyState::Released);
}

// Either device can satisfy the query by itself: with the key Held and the button just Pressed,
// GetKeyDown is still true.
bool InputProfile::ActionInState(const std::string& name, KeyState state)
{
    const auto found = keys.find(name);
    if (found == keys.end())
    {
        InputLog("No such key found");
        return false;
    }
    if (Input::getKeyState(found->second) == state)
        return true;
    if (!gamepad)
        return false;
    const auto button = Gamepad::buttonNames.find(name);
    if (button == Gamepad::buttonNames.end())
    {
        InputLog("Looking up invalid gamepad key: " + name);
        return false;
    }
    return gamepad->GetButton(button->second).keystate == state;
}
