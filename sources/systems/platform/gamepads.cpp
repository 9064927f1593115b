/*
 * Converts stick, trigger and motor values to the ranges their users expect, and supplies a
 * gamepad source that reports no pad and no vibration.
 */
#include "systems/platform/gamepads.h"

#include <cmath>

std::int16_t FlipStickAxis(std::int16_t value)
{
    // -32768 has no positive counterpart in 16 bits; full deflection stays full deflection.
    return value == INT16_MIN ? INT16_MAX : static_cast<std::int16_t>(-value);
}

std::uint8_t TriggerToByte(std::int16_t value)
{
    if (value <= 0)
        return 0;
    return static_cast<std::uint8_t>((static_cast<int>(value) * 255 + INT16_MAX / 2) / INT16_MAX);
}

std::uint16_t MotorSpeed(float speed)
{
    // Written as a negated test so that NaN also gives 0 instead of reaching the integer cast.
    if (!(speed > 0.0f))
        return 0;
    if (speed >= 1.0f)
        return 65535;
    return static_cast<std::uint16_t>(speed * 65535.0f);
}

bool NullGamepads::GetState(int, XInputState& state)
{
    state = XInputState{};
    return false;
}

bool NullGamepads::SetVibration(int, float, float)
{
    return false;
}
