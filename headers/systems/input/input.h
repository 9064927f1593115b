#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/input/gamepad.h"
#include "systems/input/inputprofile.h"
#include "systems/input/keycode.h"
#include "systems/input/rawinput.h"
#include "vesperengines/primoraclass.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class DataObject;
class PlatformWindow;
struct KeyboardRecord;
struct MouseRecord;
struct PlatformEvent;

// The per-key state table that gameplay code polls, with the mouse, the cursor, the gamepad and
// the player's action bindings. Everything is static: the one object, a member of the engine
// object, is the announcer of key events and the reflection anchor of the statics. Keyboard and
// mouse records of the platform layer arrive through HandleEvent during the message pump;
// EarlyUpdate and LateUpdate bracket each frame.
class Input : public PrimoraClass
{
public:
    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input& GetInput() { return *instance; }
    // Every key state becomes Up; releases due and this frame's motion are forgotten.
    static void initialize();
    // Remembers the window whose cursor Input reads and moves; records arrive through HandleEvent.
    static bool RegisterDevices(PlatformWindow& window);
    // Forgets the window, for when it is destroyed.
    static void UnregisterDevices();

    // [SECTION] Frame
    // Starts a frame: clears anyKey and reads the gamepads.
    static void EarlyUpdate();
    // Ends a frame: Pressed becomes Held (or Released, for a key let go in the frame it went down),
    // Released becomes Up, the mouse motion and the wheel are cleared.
    static void LateUpdate();

    // [SECTION] Records of the platform layer
    // The one entry of the message pump: keyboard, mouse, focus and typed-text records; other records are ignored.
    static void HandleEvent(const PlatformEvent& event);
    static void UpdateKeyboard(const KeyboardRecord& record);
    static void UpdateMouse(const MouseRecord& record);
    // The window lost the focus: the cursor lock is released and Escape reads as pressed.
    static void OnFocusLost();

    // [SECTION] Key states
    // Codes outside 0 to 255 are ignored by these and read as Up.
    static void SetKeystateDown(int code);
    static void SetKeystateUp(int code);
    static void SetKeystateDown(KeyCode code) { SetKeystateDown(static_cast<int>(code)); }
    static void SetKeystateUp(KeyCode code) { SetKeystateUp(static_cast<int>(code)); }
    // Pressed sets the key down, Released sets it up; other states are ignored.
    static void ReceiveEvent(KeyCode code, KeyState state);
    static bool GetKey(KeyCode code);
    static bool GetKeyDown(KeyCode code);
    static bool GetKeyUp(KeyCode code);
    static bool GetMouseButton(KeyCode code) { return GetKey(code); }
    static bool GetMouseButtonDown(KeyCode code) { return GetKeyDown(code); }
    static bool GetMouseButtonUp(KeyCode code) { return GetKeyUp(code); }
    static void SetKeyState(KeyCode code, KeyState state) { setKeyState(code, state); }

    static Vec2D GetMousePosition() { return mousePosition; }
    // The whole motion of this frame's mouse records.
    static Vec2D GetMouseDelta() { return mouseDelta; }

    // One key or button going down or up, as the player did it (repeats of a held key and
    // releases of a key that is up are not changes), or one character typed.
    struct KeyChange
    {
        int code = 0;
        bool down = false;
        Vec2D mousePosition; ///< Where the cursor was when the change came.
        char typed[5] = {};  ///< A typed character as UTF-8, in place of a key change, when not empty.

        bool IsTyped() const { return typed[0] != '\0'; }
    };
    // This frame's changes and typed characters in the order they came; LateUpdate empties the list.
    static const std::vector<KeyChange>& GetKeyChanges() { return keyChanges; }
    // With gamepad set, the gamepad button when it came later than the key; else the key.
    static KeyCode GetLastKey(bool gamepad);

    // [SECTION] Key names
    // "KeyCode::" and the key's name, or "No key" for a code without one.
    static std::string KeycodeToString(const KeyCode& code);
    // The name of the key bound to the action in the player's profile, after the last ':'.
    static std::string GetKeyString(const std::string& action);
    // The gamepad key code of an XInput button bit, or NO_CODE.
    static KeyCode XInputToKeyCode(const int& bit);

    // [SECTION] Cursor
    static void toggleCursorLock();
    // Locking keeps the cursor at the window's centre; the position it was locked at is kept.
    static void setCursorLock(bool lock);
    // Hiding the cursor locks it, showing it unlocks it.
    static void setCursorVisibility(bool visible);
    // Moves the cursor to client pixels (truncated).
    static void setCursorPosition(const Vec2D& position);
    static void setCursorPosition(float x, float y) { setCursorPosition(Vec2D(x, y)); }
    static void setCursorLockPosition(const Vec2D& position) { mouseLockPosition = position; }
    static void setCursorLockPosition(float x, float y) { mouseLockPosition = Vec2D(x, y); }

    // [SECTION] Gamepads and profiles
    static void SetGamepadPolling(bool polling) { activePolling = polling; }
    // Hands out the player's profile, paired with the player's gamepad.
    static InputProfile* GetProfile();
    static void ReturnProfile(const InputProfile* profile);
    // Polls for the player's gamepad; 1 when it is connected and not assigned, else 0.
    static int CheckConnectedGamepads();

    // [SECTION] Key events
    // Subscribes to the key events of the Input object; other event types are ignored.
    static void AddObserver(EventType type, Observer* observer, const Announcer::Callback& callback);
    static bool RemoveObserver(EventType type, Observer* observer);

    // [SECTION] Engine configuration
    // Writes the settings "inputMap" and "playerProfile" as children of the configuration's root.
    static void WriteConfiguration(DataObject& root);
    // Reads the two settings from the configuration's root; a missing one keeps its values.
    // False when a setting is present but refused (wrong type name, wrong size).
    static bool ReadConfiguration(const DataObject& root);

    // [SECTION] State
    static Input* instance;
    static KeyState inputMap[KeyTableSize];
    // Not used by the input code; the editor saves and restores it.
    static float controllerMap[14];
    static Gamepad gamepad;
    static bool& anyKey;
    static std::int16_t& mWheel;
    // Set by SetGamepadPolling; read by no input code.
    static bool activePolling;
    static bool cursorLock;
    static bool cursorVisibility;
    static bool inFocus;
    // Key changes received while out of focus, applied when it is regained.
    static std::map<int, KeyState> toSet;
    static RAWINPUTDEVICE deviceList[2];
    static KeyCode lastKey;
    static KeyCode lastGamepadKey;
    // Seconds since lastKey and lastGamepadKey were set.
    static float lastKeyTime;
    static float lastGamepadKeyTime;
    // In client pixels.
    static Vec2D mousePosition;
    static Vec2D prevMousePosition;
    // Kept for the plug-in; the input code does not write it.
    static Vec2D rawMousePosition;
    static Vec2D mouseDelta;
    static Vec2D mouseLockPosition;
    static InputProfile playerProfile;

    VESPER_TYPE_NAME_IN_CLASS(Input, "class Input");
    // Making one takes over Input::instance and the key table, so the registry never does.
    using MadeOnlyByTheEngine = Input;

private:
    friend struct InputTypeRegistration;
    friend class Gamepad;
    friend class InputProfile;

    static KeyState getKeyState(KeyCode code);
    static void setKeyState(KeyCode code, KeyState state);
    static std::vector<KeyState> getAllKeyStates();
    static void setAllKeyStates(const std::vector<KeyState>& states);
    // Focus regained: the key changes queued meanwhile are applied.
    static void onEnabled();
    // Focus lost, without the Escape press of OnFocusLost.
    static void onDisabled();
    static void DispatchEvent(const Event& event);
    // Warps the cursor to the window's centre, in the client coordinates the window takes.
    static void PinCursor();

    // Down and not let go since: a key whose release is due reads Pressed but is up.
    static bool IsHeldNow(int code);
    // Marks a key going down for anyKey, also for the frame whose EarlyUpdate is still to come.
    static void NoteKeyDown();
    static void NoteChange(int code, bool down);
    // Each character of a text record joins the changes, so typing keeps its place among the keys.
    static void NoteTyped(const char* utf8);

    static bool anyKey_;
    // The wheel of this frame's mouse records, 120 per notch, divided by 10.
    static std::int16_t mWheel_;
    static PlatformWindow* window;
    // A key let go in the frame it went down reads Pressed for that frame; its release is due at
    // LateUpdate, so no frame misses the press.
    static bool releaseDue[KeyTableSize];
    // A key went down since the last LateUpdate; the records of a frame arrive before its EarlyUpdate.
    static bool keyDownSinceLateUpdate;
    // The relative motion of this frame's records, without that of press and wheel records.
    static Vec2D frameMotion;
    static std::vector<KeyChange> keyChanges;

    // The last mouse record read.
    tagRAWMOUSE mouseData;
    Input* previousInstance = nullptr;
};

// A key-state table as one record: the states of the keyboard and mouse codes and the changes
// waiting for the next frame.
struct Dummy
{
    KeyState inputMap[KeyTableSize] = {};
    std::map<int, KeyState> toSet;
};

VESPER_STRUCT_NAME(Dummy);
