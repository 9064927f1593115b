/*
 * Turns keyboard, mouse, text and focus events into per-frame key states, mouse motion and wheel
 * totals that are read by polling. HandleEvent routes each platform event to a handler;
 * transitions pass through SetKeystateDown and SetKeystateUp into inputMap and keyChanges. The
 * frame order matters: events are pumped first, EarlyUpdate then publishes anyKey and updates the
 * gamepad, callers read the states, and LateUpdate ages them and clears the frame's totals.
 * Without focus, transitions wait in toSet until onEnabled replays them. Most of this state is
 * static, so it is shared by all Input objects, while observers belong to the current instance.
 */
#include "systems/input/input.h"

#include "systems/engines/gameengine.h"
#include "systems/platform/platformevent.h"
#include "systems/platform/platformwindow.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// One modifier key under its three codes. A press of either side also sets the generic code, so
// left Shift puts both 16 and 160 down and a query for either one succeeds.
struct Modifier
{
    int generic;
    int left;
    int right;
};

constexpr Modifier shift{16, 160, 161};
constexpr Modifier control{17, 162, 163};
constexpr Modifier alt{18, 164, 165};
constexpr Modifier modifiers[] = {shift, control, alt};

constexpr int wheelNotch = 120;

// Limits the sum before narrowing it, because a bare cast of an out-of-range total could turn a
// large upward turn into a downward one.
std::int16_t ClampedWheel(int value)
{
    return static_cast<std::int16_t>(std::clamp(value, static_cast<int>(INT16_MIN), static_cast<int>(INT16_MAX)));
}

// Gives zero while no engine exists, so the key timers stand still instead of reading through a
// null pointer.
float FrameTime()
{
    return GameEngine::gameEngine ? GameEngine::gameEngine->time.deltaTime : 0.0f;
}
} // namespace

// [SECTION] State

Input* Input::instance = nullptr;
KeyState Input::inputMap[KeyTableSize];
float Input::controllerMap[14] = {};
bool Input::anyKey_ = false;
// An alias of anyKey_, not a copy: every change to the backing flag shows here at once. mWheel
// works the same way.
bool& Input::anyKey = Input::anyKey_;
std::int16_t Input::mWheel_ = 0;
std::int16_t& Input::mWheel = Input::mWheel_;
bool Input::activePolling = true;
bool Input::cursorLock = false;
bool Input::cursorVisibility = true;
// While this is false, new transitions go to toSet and LateUpdate stops ageing the key states.
bool Input::inFocus = true;
RAWINPUTDEVICE Input::deviceList[2];
KeyCode Input::lastKey = KeyCode::NO_CODE;
KeyCode Input::lastGamepadKey = KeyCode::NO_CODE;
// Time since the last keyboard record, not the time of that record: a smaller value means a more
// recent key. GetLastKey relies on this when it compares the two timers.
float Input::lastKeyTime = 0.0f;
float Input::lastGamepadKeyTime = 0.0f;
Vec2D Input::mousePosition;
Vec2D Input::prevMousePosition;
Vec2D Input::rawMousePosition;
Vec2D Input::mouseDelta;
Vec2D Input::mouseLockPosition;
PlatformWindow* Input::window = nullptr;
// Marks a key that was pressed and let go within one frame. The state stays Pressed so that
// readers see the tap, and LateUpdate then turns it into Released.
bool Input::releaseDue[KeyTableSize] = {};
bool Input::keyDownSinceLateUpdate = false;
Vec2D Input::frameMotion;
// The frame's transitions and typed characters in order of arrival. It keeps what a single state
// per key can't show, such as down, up and down again within one frame.
std::vector<Input::KeyChange> Input::keyChanges;

// Saves the current instance before replacing it, so the destructor can restore it. Nested objects
// must therefore be destroyed in reverse order of creation. The key table is shared, so initialize
// also clears the states that the earlier object was using.
Input::Input() : previousInstance(instance)
{
    instance = this;
    cursorLock = false;
    initialize();
}

Input::~Input()
{
    // An Input made while another lived (a second engine object that is refused) hands the role back.
    if (instance == this)
        instance = previousInstance;
}

void Input::initialize()
{
    for (KeyState& state : inputMap)
        state = KeyState::Up;
    std::fill(std::begin(releaseDue), std::end(releaseDue), false);
    keyDownSinceLateUpdate = false;
    frameMotion = Vec2D();
    keyChanges.clear();
}

// Keeps a plain pointer to the window, which must stay alive until UnregisterDevices clears it.
// This only fills in the device entries and makes no system call, so there is no failure to
// report.
bool Input::RegisterDevices(PlatformWindow& target)
{
    window = &target;
    deviceList[0] = {1, 2, RIDEV_INPUTSINK, &target};
    deviceList[1] = {1, 6, RIDEV_INPUTSINK, &target};
    return true;
}

void Input::UnregisterDevices()
{
    window = nullptr;
    deviceList[0] = {};
    deviceList[1] = {};
}

// [SECTION] Frame

void Input::EarlyUpdate()
{
    if (inFocus)
    {
        // The records of this frame came in the pump before this update: their keys count.
        anyKey_ = keyDownSinceLateUpdate;
        const float elapsed = FrameTime();
        lastKeyTime += elapsed;
        lastGamepadKeyTime += elapsed;
    }
    // An unassigned gamepad is polled for a connection and updated here. A gamepad bound to the
    // profile is updated by the profile's own EarlyUpdate just below.
    if (!gamepad.assigned)
    {
        gamepad.PollConnection();
        gamepad.Update(true);
    }
    playerProfile.EarlyUpdate();
}

// Must run after the frame's readers, since it ends the one-frame states Pressed and Released.
// Without focus the key states stay frozen, but wheel, motion and the change list are still
// cleared.
void Input::LateUpdate()
{
    if (inFocus)
    {
        for (int code = 0; code < KeyTableSize; ++code)
        {
            KeyState& state = inputMap[code];
            // The else matters: each key moves one step per frame. A tap reads Pressed in its
            // first frame, Released in the second and Up in the third; two separate tests would
            // take it from Pressed to Up in one pass.
            if (state == KeyState::Pressed)
                state = releaseDue[code] ? KeyState::Released : KeyState::Held;
            else if (state == KeyState::Released)
                state = KeyState::Up;
            releaseDue[code] = false;
        }
        anyKey_ = anyKey_ || gamepad.something;
        lastKey = KeyCode::NO_CODE;
        lastGamepadKey = KeyCode::NO_CODE;
    }
    // The flag tells of this frame's polls only; kept, it would force anyKey in every later frame.
    gamepad.something = false;
    keyDownSinceLateUpdate = false;
    mWheel_ = 0;
    // The position at the end of this frame becomes the base from which UpdateMouse measures the
    // next frame's movement.
    prevMousePosition = mousePosition;
    mouseDelta = Vec2D();
    frameMotion = Vec2D();
    keyChanges.clear();
}

// [SECTION] Records of the platform layer

void Input::HandleEvent(const PlatformEvent& event)
{
    switch (event.type)
    {
    case PlatformEventType::Keyboard:
        UpdateKeyboard(event.keyboard);
        break;
    case PlatformEventType::Mouse:
        UpdateMouse(event.mouse);
        break;
    case PlatformEventType::FocusGained:
        onEnabled();
        break;
    case PlatformEventType::FocusLost:
        OnFocusLost();
        break;
    case PlatformEventType::Text:
        NoteTyped(event.text);
        break;
    default:
        break;
    }
}

// Keeps the side code and the generic code of a modifier in step. A virtual key beyond the table,
// or a flag combination matched below, changes no key state but still becomes lastKey.
void Input::UpdateKeyboard(const KeyboardRecord& record)
{
    const int virtualKey = record.virtualKey;
    const int flags = record.flags;
    int code = virtualKey;
    if (virtualKey < KeyTableSize)
    {
        const Modifier* modifier = nullptr;
        if (virtualKey == shift.generic)
        {
            modifier = &shift;
            // The layer tells the sides of Shift by their scancodes, as MapVirtualKey does on Windows.
            code = record.sideKey == shift.right ? shift.right : shift.left;
        }
        else if (virtualKey == control.generic || virtualKey == alt.generic)
        {
            modifier = virtualKey == control.generic ? &control : &alt;
            code = (flags & KeyboardFlags::Extended) ? modifier->right : modifier->left;
        }

        if (flags == KeyboardFlags::Make || flags == KeyboardFlags::Extended)
        {
            // Called for every make record, key repeats included, so a repeating key keeps anyKey
            // set even though SetKeystateDown leaves its state alone.
            NoteKeyDown();
            if (modifier && !IsHeldNow(modifier->generic))
                SetKeystateDown(modifier->generic);
            SetKeystateDown(code);
        }
        else if (flags == KeyboardFlags::Break || flags == (KeyboardFlags::Break | KeyboardFlags::Extended))
        {
            // The generic key stays down while the other side still holds it.
            if (modifier && IsHeldNow(modifier->left) != IsHeldNow(modifier->right))
                SetKeystateUp(modifier->generic);
            SetKeystateUp(code);
        }
    }
    // Set by releases as well as presses, and holds until LateUpdate resets it. The timer restarts
    // here and runs on across frames.
    lastKey = static_cast<KeyCode>(code);
    lastKeyTime = 0.0f;
}

// Updates position, buttons, wheel and motion from one record. The order counts: the position is
// stored before the button changes, because NoteChange stamps each change with it, and the cursor
// is pinned last, after the movement has been measured.
void Input::UpdateMouse(const MouseRecord& record)
{
    if (instance)
    {
        // Starts from an empty structure so that fields not filled in here hold zero rather than
        // values from the previous record.
        instance->mouseData = tagRAWMOUSE{};
        instance->mouseData.usButtonFlags = record.buttonFlags;
        instance->mouseData.usButtonData = static_cast<std::uint16_t>(record.buttonData);
        instance->mouseData.lLastX = record.lastX;
        instance->mouseData.lLastY = record.lastY;
    }
    mousePosition = Vec2D(static_cast<float>(record.x), static_cast<float>(record.y));

    // Flags are compared whole: a record with two transitions at once matches none of them.
    bool pressRecord = false;
    switch (record.buttonFlags)
    {
    case MouseButtonFlags::LeftDown:
        SetKeystateDown(KeyCode::Mouse0);
        pressRecord = true;
        break;
    case MouseButtonFlags::LeftUp:
        SetKeystateUp(KeyCode::Mouse0);
        break;
    case MouseButtonFlags::RightDown:
        SetKeystateDown(KeyCode::Mouse1);
        pressRecord = true;
        break;
    case MouseButtonFlags::RightUp:
        SetKeystateUp(KeyCode::Mouse1);
        break;
    case MouseButtonFlags::MiddleDown:
        SetKeystateDown(KeyCode::Mouse2);
        pressRecord = true;
        break;
    case MouseButtonFlags::MiddleUp:
        SetKeystateUp(KeyCode::Mouse2);
        break;
    case MouseButtonFlags::Button4Down:
        SetKeystateDown(KeyCode::MouseX1);
        pressRecord = true;
        break;
    case MouseButtonFlags::Button4Up:
        SetKeystateUp(KeyCode::MouseX1);
        break;
    case MouseButtonFlags::Button5Down:
        SetKeystateDown(KeyCode::MouseX2);
        pressRecord = true;
        break;
    case MouseButtonFlags::Button5Up:
        SetKeystateUp(KeyCode::MouseX2);
        break;
    default:
        break;
    }

    // A mouse sends many records a frame: the frame's motion and wheel are their sums.
    if (!inFocus)
    {
        mouseDelta = Vec2D();
        frameMotion = Vec2D();
    }
    else
    {
        // Integer division scales the turn: one notch of 120 adds 12, two notches in a frame give
        // 24, and a turn smaller than 10 adds nothing.
        mWheel_ = ClampedWheel(mWheel_ + record.buttonData / 10);
        // Tested on the turn itself: one notch (120, either way) is a wheel step. Wheel and press
        // records bring no motion of their own.
        const bool wheelStep = std::abs(static_cast<int>(record.buttonData)) >= wheelNotch;
        if (!wheelStep && !pressRecord)
            frameMotion += Vec2D(static_cast<float>(record.lastX), static_cast<float>(record.lastY));
        // The movement is worked out anew from the frame's start with each record, so several
        // records don't count twice. A locked cursor is pinned back to the centre, which makes its
        // position useless as a measure, so the summed raw motion is used. The same holds when the
        // position has not changed, as with a cursor stopped at a screen edge.
        if (cursorLock || mousePosition == prevMousePosition)
            mouseDelta = frameMotion;
        else
            mouseDelta = mousePosition - prevMousePosition;
    }
    if (cursorLock)
        PinCursor();
}

void Input::OnFocusLost()
{
    // Remembers the last free position. Under a lock the cursor sits where PinCursor put it, so
    // the stored value is left alone.
    if (!cursorLock)
        mouseLockPosition = mousePosition;
    // A tap of Escape: it reads Pressed until the focus is back, then Released, so the player's
    // next Escape is a press again rather than a key already held.
    const int escape = static_cast<int>(KeyCode::Escape);
    inputMap[escape] = KeyState::Pressed;
    releaseDue[escape] = true;
    inFocus = false;
    cursorLock = false;
    if (window)
        window->LockCursor(false);
}

// Drops focus and the cursor lock as OnFocusLost does, but without the tap of Escape.
void Input::onDisabled()
{
    if (!cursorLock)
        mouseLockPosition = mousePosition;
    inFocus = false;
    cursorLock = false;
    if (window)
        window->LockCursor(false);
}

void Input::onEnabled()
{
    // Must come before the replay: while inFocus is false the two setters would only write back
    // into toSet. That container keeps the last transition for each key, so a key pressed and
    // released without focus is replayed as a release alone.
    inFocus = true;
    if (toSet.empty())
        return;
    for (const auto& [code, state] : toSet)
    {
        if (state == KeyState::Pressed)
            SetKeystateDown(code);
        else if (state == KeyState::Released)
            SetKeystateUp(code);
    }
    for (const Modifier& modifier : modifiers)
        if (!(IsHeldNow(modifier.left) && IsHeldNow(modifier.right)))
            SetKeystateUp(modifier.generic);
    toSet.clear();
}

// [SECTION] Key states

void Input::SetKeystateDown(int code)
{
    if (code < 0 || code >= KeyTableSize)
        return;
    if (!inFocus)
    {
        toSet[code] = KeyState::Pressed;
        return;
    }
    // A key already down is left alone, so key repeat changes nothing; a key let go and pressed
    // again in one frame stays down.
    if (!KeyStateIsDown(inputMap[code]))
    {
        inputMap[code] = KeyState::Pressed;
        NoteKeyDown();
        NoteChange(code, true);
    }
    else if (releaseDue[code])
    {
        releaseDue[code] = false;
        NoteChange(code, true);
    }
}

// A release of a key that is already Up, Released or due for release does nothing, so duplicate
// releases add no entry to keyChanges.
void Input::SetKeystateUp(int code)
{
    if (code < 0 || code >= KeyTableSize)
        return;
    if (!inFocus)
    {
        toSet[code] = KeyState::Released;
        return;
    }
    // A key that went down in this frame stays Pressed for it: its release comes at LateUpdate.
    if (inputMap[code] == KeyState::Pressed && !releaseDue[code])
    {
        releaseDue[code] = true;
        NoteChange(code, false);
    }
    else if (inputMap[code] == KeyState::Held)
    {
        inputMap[code] = KeyState::Released;
        NoteChange(code, false);
    }
}

// Tells whether the key is physically down by the latest record: a tapped key still reads Pressed
// in inputMap but is not held. The index is not checked, so the code must lie within the table.
bool Input::IsHeldNow(int code)
{
    return KeyStateIsDown(inputMap[code]) && !releaseDue[code];
}

// Two flags are needed: anyKey_ shows the press at once, while the second carries it over to
// EarlyUpdate, which overwrites anyKey_ after the event pump.
void Input::NoteKeyDown()
{
    anyKey_ = true;
    keyDownSinceLateUpdate = true;
}

void Input::NoteChange(int code, bool down)
{
    keyChanges.push_back({code, down, mousePosition});
}

// Splits the text into one entry per UTF-8 character, in the same list as the key changes so that
// their relative order is kept. The bytes C3 A9, for instance, make a single entry of length two.
// The pointer must not be null.
void Input::NoteTyped(const char* utf8)
{
    constexpr int longestCharacter = 4;
    for (std::size_t i = 0; utf8[i] != '\0';)
    {
        KeyChange change;
        change.mousePosition = mousePosition;
        // A lead byte and the continuation bytes after it.
        int length = 0;
        // The first byte is taken untested, so the loop advances even on a stray continuation
        // byte. The terminating zero fails the mask test, which stops the copy at the end of the
        // text.
        do
            change.typed[length++] = utf8[i++];
        while (length < longestCharacter && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80);
        keyChanges.push_back(change);
    }
}

void Input::ReceiveEvent(KeyCode code, KeyState state)
{
    if (state == KeyState::Pressed)
        SetKeystateDown(code);
    else if (state == KeyState::Released)
        SetKeystateUp(code);
}

// A code outside the table reads as Up, so GetKey, GetKeyDown and GetKeyUp need no range check of
// their own.
KeyState Input::getKeyState(KeyCode code)
{
    const int index = static_cast<int>(code);
    return index >= 0 && index < KeyTableSize ? inputMap[index] : KeyState::Up;
}

// Writes the state directly, past the focus test and the transition rules: no entry goes into
// keyChanges and anyKey is not touched.
void Input::setKeyState(KeyCode code, KeyState state)
{
    const int index = static_cast<int>(code);
    if (index >= 0 && index < KeyTableSize)
    {
        inputMap[index] = state;
        // A state set outright holds as set.
        releaseDue[index] = false;
    }
}

std::vector<KeyState> Input::getAllKeyStates()
{
    return std::vector<KeyState>(std::begin(inputMap), std::end(inputMap));
}

// A shorter list changes only the first keys and a longer one is cut at the table's end.
void Input::setAllKeyStates(const std::vector<KeyState>& states)
{
    for (std::size_t i = 0; i < states.size() && i < static_cast<std::size_t>(KeyTableSize); ++i)
    {
        inputMap[i] = states[i];
        releaseDue[i] = false;
    }
}

bool Input::GetKey(KeyCode code)
{
    return KeyStateIsDown(getKeyState(code));
}

bool Input::GetKeyDown(KeyCode code)
{
    return getKeyState(code) == KeyState::Pressed;
}

bool Input::GetKeyUp(KeyCode code)
{
    return getKeyState(code) == KeyState::Released;
}

// The smaller timer wins. With 0.5 for the keyboard and 0.1 for the gamepad the gamepad key is
// returned; on a tie it is the keyboard key.
KeyCode Input::GetLastKey(bool gamepadToo)
{
    return gamepadToo && lastKeyTime > lastGamepadKeyTime ? lastGamepadKey : lastKey;
}

// [SECTION] Key names

std::string Input::KeycodeToString(const KeyCode& code)
{
    switch (code)
    {
    case KeyCode::KeypadEnter:
        return "KeyCode::Return";
    case KeyCode::GP_A:
        return "KeyCode::GAMEPAD_A";
    case KeyCode::GP_B:
        return "KeyCode::GAMEPAD_B";
    case KeyCode::GP_X:
        return "KeyCode::GAMEPAD_X";
    case KeyCode::GP_Y:
        return "KeyCode::GAMEPAD_Y";
    case KeyCode::LeftAlt:
    case KeyCode::RightAlt:
    case KeyCode::GP_L_THUMBSTICK:
    case KeyCode::GP_R_THUMBSTICK:
        return "No key";
    default:
        break;
    }
    const int value = static_cast<int>(code);
    if (value >= static_cast<int>(KeyCode::Keypad0) && value <= static_cast<int>(KeyCode::Keypad9))
        return "KeyCode::Numpad" + std::to_string(value - static_cast<int>(KeyCode::Keypad0));
    switch (code)
    {
#define VESPER_KEY_CODE_NAME(name, value) \
    case KeyCode::name:                   \
        return "KeyCode::" #name;
        // Expands to one case per listed key, so a new key in the list gets its name here without
        // further work. Two entries with the same value would not compile.
        VESPER_KEY_CODES(VESPER_KEY_CODE_NAME)
#undef VESPER_KEY_CODE_NAME
    }
    return "No key";
}

// Cuts the prefix at the last colon: "KeyCode::Space" becomes "Space", while "No key" has no colon
// and is returned whole.
std::string Input::GetKeyString(const std::string& action)
{
    const std::string text = KeycodeToString(playerProfile.GetBinding(action));
    const std::size_t colon = text.rfind(':');
    return colon == std::string::npos ? text : text.substr(colon + 1);
}

// Expects a single button bit. A mask with several buttons set matches no case and gives NO_CODE.
KeyCode Input::XInputToKeyCode(const int& bit)
{
    switch (bit)
    {
    case GamepadButton::A:
        return KeyCode::GP_A;
    case GamepadButton::B:
        return KeyCode::GP_B;
    case GamepadButton::X:
        return KeyCode::GP_X;
    case GamepadButton::Y:
        return KeyCode::GP_Y;
    case GamepadButton::DPadLeft:
        return KeyCode::GP_DPAD_L;
    case GamepadButton::DPadRight:
        return KeyCode::GP_DPAD_R;
    case GamepadButton::DPadUp:
        return KeyCode::GP_DPAD_UP;
    case GamepadButton::DPadDown:
        return KeyCode::GP_DPAD_DOWN;
    case GamepadButton::LeftShoulder:
        return KeyCode::GP_L_SHOULDER;
    case GamepadButton::RightShoulder:
        return KeyCode::GP_R_SHOULDER;
    case GamepadButton::Back:
        return KeyCode::GP_BACK;
    case GamepadButton::Start:
        return KeyCode::GP_START;
    case GamepadButton::LeftThumb:
        return KeyCode::GP_L_THUMB;
    case GamepadButton::RightThumb:
        return KeyCode::GP_R_THUMB;
    default:
        return KeyCode::NO_CODE;
    }
}

// [SECTION] Cursor

void Input::PinCursor()
{
    if (!window)
        return;
    const WindowExtent size = window->GetClientSize();
    window->SetCursorPosition(size.width / 2, size.height / 2);
}

void Input::toggleCursorLock()
{
    setCursorLock(!cursorLock);
}

// The free position is saved before the flag changes, since the test needs the old lock state.
// Unlocking leaves the cursor where it is.
void Input::setCursorLock(bool lock)
{
    if (!cursorLock)
        mouseLockPosition = mousePosition;
    cursorLock = lock;
    if (window)
        window->LockCursor(lock);
    if (lock)
        PinCursor();
}

// Ties the lock to visibility: hiding the cursor locks and centres it, and showing it also ends a
// lock made through setCursorLock.
void Input::setCursorVisibility(bool visible)
{
    if (visible != cursorVisibility && window)
        window->ShowCursor(visible);
    if (!cursorLock)
        mouseLockPosition = mousePosition;
    cursorVisibility = visible;
    cursorLock = !visible;
    if (window)
        window->LockCursor(cursorLock);
    if (!visible)
        PinCursor();
}

// Fractions are cut off, so 10.9 becomes 10. mousePosition is not changed here; it follows with
// the next mouse record.
void Input::setCursorPosition(const Vec2D& position)
{
    if (window)
        window->SetCursorPosition(static_cast<int>(position.x), static_cast<int>(position.y));
}

// [SECTION] Gamepads and profiles

InputProfile* Input::GetProfile()
{
    playerProfile.allocated_ = true;
    playerProfile.gamepad = &gamepad;
    return &playerProfile;
}

// Clears only the allocation mark; the bindings and the gamepad link stay as they are.
void Input::ReturnProfile(const InputProfile* profile)
{
    if (profile)
        playerProfile.allocated_ = false;
}

// Refreshes the connection first, then counts the single gamepad as 1 only when it is connected
// and not yet assigned.
int Input::CheckConnectedGamepads()
{
    gamepad.PollConnection();
    return gamepad.connected && !gamepad.assigned ? 1 : 0;
}

// [SECTION] Key events

void Input::AddObserver(EventType type, Observer* observer, const Announcer::Callback& callback)
{
    if (type == EventType::keyEvent && instance)
        instance->addObserver(type, observer, callback);
}

bool Input::RemoveObserver(EventType type, Observer* observer)
{
    return instance && instance->removeObserver(type, observer);
}

void Input::DispatchEvent(const Event& event)
{
    if (instance)
        instance->dispatchEvent(event);
}
