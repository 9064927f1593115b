/*
 * Presents SDL game controllers as numbered slots read in the XInput manner. The constructor and
 * device events fill slots through Open, and Close empties them. GetState polls a slot's
 * controller, converts the reading and steps the packet number when the result changed. Vibration
 * speeds are kept in the slot, because SDL's rumble runs for a limited time and RefreshVibration
 * has to be called regularly to send them again.
 */
#include "systems/platform/sdlgamepads.h"

#include "systems/platform/platformlog.h"

#include <SDL.h>

#include <string>

namespace
{
struct ButtonBit
{
    SDL_GameControllerButton button;
    std::uint16_t bit;
};

// SDL names buttons by their position on an Xbox pad, as XInput does.
constexpr ButtonBit buttonBits[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
    {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
    {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftThumb},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightThumb},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
    {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
    {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
};

// Guards the array index: GetState and SetVibration take slot numbers from their callers and
// answer false for one out of range.
bool ValidSlot(int slot)
{
    return slot >= 0 && slot < GamepadSlotCount;
}
}

// Buttons absent from the table, such as the guide button, leave no bit. SDL's stick Y axes grow
// downwards and XInput's upwards, so the two Y values are flipped while the X values pass
// unchanged.
XInputGamepad ToXInputGamepad(const ControllerReading& reading)
{
    XInputGamepad pad;
    for (const ButtonBit& entry : buttonBits)
        if (reading.buttons[entry.button])
            pad.wButtons = static_cast<std::uint16_t>(pad.wButtons | entry.bit);
    pad.bLeftTrigger = TriggerToByte(reading.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT]);
    pad.bRightTrigger = TriggerToByte(reading.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT]);
    pad.sThumbLX = reading.axes[SDL_CONTROLLER_AXIS_LEFTX];
    pad.sThumbLY = FlipStickAxis(reading.axes[SDL_CONTROLLER_AXIS_LEFTY]);
    pad.sThumbRX = reading.axes[SDL_CONTROLLER_AXIS_RIGHTX];
    pad.sThumbRY = FlipStickAxis(reading.axes[SDL_CONTROLLER_AXIS_RIGHTY]);
    return pad;
}

// Motors at rest are never due. nowMs must not lie before lastSentMs: the unsigned difference
// would wrap to a huge value and count as due.
bool RumbleRefreshDue(std::uint16_t left, std::uint16_t right, std::uint64_t lastSentMs, std::uint64_t nowMs)
{
    return (left != 0 || right != 0) && nowMs - lastSentMs >= RumbleRefreshMs;
}

SdlGamepads::SdlGamepads()
{
    // Controllers present at start-up also arrive as added events; Open ignores the repeats.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        Open(i);
}

SdlGamepads::~SdlGamepads()
{
    for (Slot& slot : slots)
        if (slot.controller)
            SDL_GameControllerClose(slot.controller);
}

// The field "which" changes meaning with the event: a device index when a controller is added, an
// instance id when one is removed. Open and Close each expect their own kind, and the two must not
// be swapped.
void SdlGamepads::HandleDeviceEvent(const SDL_Event& event)
{
    if (event.type == SDL_CONTROLLERDEVICEADDED)
        Open(event.cdevice.which);
    else if (event.type == SDL_CONTROLLERDEVICEREMOVED)
        Close(event.cdevice.which);
}

void SdlGamepads::Open(int deviceIndex)
{
    // Joysticks for which SDL has no controller mapping are passed over.
    if (!SDL_IsGameController(deviceIndex))
        return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    Slot* free = nullptr;
    // The loop looks at every slot before anything is opened, as a known controller may sit behind
    // a free slot. With slot 0 free and slot 1 holding id 7, another arrival of id 7 returns
    // instead of taking slot 0 too.
    for (Slot& slot : slots)
    {
        if (slot.controller && slot.instanceId == id)
            return;
        if (!slot.controller && !free)
            free = &slot;
    }
    // When all slots are taken, a further controller is ignored.
    if (!free)
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller)
    {
        PlatformLog(std::string("Cannot open game controller: ") + SDL_GetError());
        return;
    }
    *free = Slot{};
    free->controller = controller;
    free->instanceId = id;
    // The distance from the start of the array is the slot number, so SDL's player index matches
    // the slot.
    SDL_GameControllerSetPlayerIndex(controller, static_cast<int>(free - slots.data()));
}

// The id is taken by value on purpose of the loop: GetState passes the slot's own id, which the
// reset overwrites while the loop still compares.
void SdlGamepads::Close(SDL_JoystickID instanceId)
{
    for (Slot& slot : slots)
        if (slot.controller && slot.instanceId == instanceId)
        {
            SDL_GameControllerClose(slot.controller);
            slot = Slot{};
        }
}

bool SdlGamepads::GetState(int slot, XInputState& state)
{
    // Cleared first, so a false return leaves no input from an earlier poll in the caller's state.
    state = XInputState{};
    if (!ValidSlot(slot) || !slots[slot].controller)
        return false;
    Slot& entry = slots[slot];
    // A controller can be gone before its removal event is pumped. Closing it here frees the slot
    // at once; the later event then finds no slot with that id and does nothing.
    if (!SDL_GameControllerGetAttached(entry.controller))
    {
        Close(entry.instanceId);
        return false;
    }
    // Buttons as they stand at this poll, once a frame, as the gamepad code reads a controller:
    // a button pressed and let go between two polls is not seen. SDL's button events would carry
    // it, but the pump leaves them for this poll.
    ControllerReading reading;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        reading.buttons[b] = SDL_GameControllerGetButton(entry.controller, static_cast<SDL_GameControllerButton>(b)) != 0;
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
        reading.axes[a] = SDL_GameControllerGetAxis(entry.controller, static_cast<SDL_GameControllerAxis>(a));
    const XInputGamepad pad = ToXInputGamepad(reading);
    // A number of 0 means the slot has not been polled, and it steps even if the pad is at rest.
    // So the first poll gives 1, an unchanged second poll still 1, and a button press then 2.
    if (pad != entry.last || entry.packetNumber == 0)
    {
        ++entry.packetNumber;
        entry.last = pad;
    }
    state.dwPacketNumber = entry.packetNumber;
    state.Gamepad = pad;
    return true;
}

bool SdlGamepads::SetVibration(int slot, float left, float right)
{
    if (!ValidSlot(slot) || !slots[slot].controller)
        return false;
    Slot& entry = slots[slot];
    // Stored before sending, since SendRumble and later refreshes read the speeds from the slot.
    entry.leftMotor = MotorSpeed(left);
    entry.rightMotor = MotorSpeed(right);
    SendRumble(entry, SDL_GetTicks64());
    return true;
}

void SdlGamepads::RefreshVibration(std::uint64_t nowMs)
{
    for (Slot& slot : slots)
        if (slot.controller && RumbleRefreshDue(slot.leftMotor, slot.rightMotor, slot.lastRumbleMs, nowMs))
            SendRumble(slot, nowMs);
}

void SdlGamepads::SendRumble(Slot& slot, std::uint64_t nowMs)
{
    // Two zero speeds go out with duration 0, which stops the motors at once.
    const bool running = slot.leftMotor != 0 || slot.rightMotor != 0;
    // A controller without motors refuses; XInput reports success for those as well.
    SDL_GameControllerRumble(slot.controller, slot.leftMotor, slot.rightMotor, running ? RumbleDurationMs : 0);
    // Set even when the controller refuses, so a refused rumble also waits a full interval before
    // the next try.
    slot.lastRumbleMs = nowMs;
}
