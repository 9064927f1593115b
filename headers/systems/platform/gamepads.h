#pragma once

#include <cstddef>
#include <cstdint>

// Buttons, triggers and sticks of one controller, laid out as XInput lays them out.
struct XInputGamepad
{
    std::uint16_t wButtons = 0;
    std::uint8_t bLeftTrigger = 0;
    std::uint8_t bRightTrigger = 0;
    std::int16_t sThumbLX = 0; ///< Sticks point right and up.
    std::int16_t sThumbLY = 0;
    std::int16_t sThumbRX = 0;
    std::int16_t sThumbRY = 0;

    bool operator==(const XInputGamepad&) const = default;
};

// One controller state; the packet number changes whenever the state does.
struct XInputState
{
    std::uint32_t dwPacketNumber = 0;
    XInputGamepad Gamepad;
};

static_assert(sizeof(XInputGamepad) == 12 && offsetof(XInputGamepad, sThumbLX) == 4);
static_assert(sizeof(XInputState) == 16 && offsetof(XInputState, Gamepad) == 4);

// Button bits of `XInputGamepad::wButtons`.
namespace GamepadButton
{
    constexpr std::uint16_t DPadUp = 0x0001;
    constexpr std::uint16_t DPadDown = 0x0002;
    constexpr std::uint16_t DPadLeft = 0x0004;
    constexpr std::uint16_t DPadRight = 0x0008;
    constexpr std::uint16_t Start = 0x0010;
    constexpr std::uint16_t Back = 0x0020;
    constexpr std::uint16_t LeftThumb = 0x0040;
    constexpr std::uint16_t RightThumb = 0x0080;
    constexpr std::uint16_t LeftShoulder = 0x0100;
    constexpr std::uint16_t RightShoulder = 0x0200;
    constexpr std::uint16_t A = 0x1000;
    constexpr std::uint16_t B = 0x2000;
    constexpr std::uint16_t X = 0x4000;
    constexpr std::uint16_t Y = 0x8000;
}

constexpr int GamepadSlotCount = 4;

// A stick axis value that points down (as SDL reports Y) turned to point up.
std::int16_t FlipStickAxis(std::int16_t value);

// An SDL trigger value (0 to 32767) as an XInput trigger byte (0 to 255), rounded.
std::uint8_t TriggerToByte(std::int16_t value);

// A motor speed of 0 to 1 (clamped; NaN counts as 0) as an XInput motor speed, truncated.
std::uint16_t MotorSpeed(float speed);

// The game controllers in their four slots, read as XInput reads them.
class Gamepads
{
public:
    virtual ~Gamepads() = default;

    // Fills `state` and returns true when a controller sits in the slot; else zeroes it and returns false.
    virtual bool GetState(int slot, XInputState& state) = 0;

    // Runs the two motors (left: low frequency, right: high frequency) until changed; false when the slot is empty.
    virtual bool SetVibration(int slot, float left, float right) = 0;
};

// No controllers at all.
class NullGamepads final : public Gamepads
{
public:
    bool GetState(int slot, XInputState& state) override;
    bool SetVibration(int slot, float left, float right) override;
};
