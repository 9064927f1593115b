/*
 * Checks the conversions from SDL controller values to the XInput form, the moment a running
 * rumble is renewed, and how NullGamepads answers. The single conversions run over small tables of
 * input and expected output, with the input streamed into the failure message to tell which row
 * failed. ToXInputGamepad is then given a whole reading, which shows the conversions working
 * together.
 */
#include "systems/platform/sdlgamepads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(GamepadConversion, StickYIsTurnedToPointUpWithoutOverflow)
{
    struct Case
    {
        std::int16_t sdl;
        std::int16_t xinput;
    };
    // Plain negation is expected except for -32768: its opposite, 32768, does not fit in 16 bits,
    // so it becomes 32767.
    const Case cases[] = {{0, 0}, {-32768, 32767}, {32767, -32767}, {1, -1}, {-8000, 8000}};
    for (const Case& c : cases)
        EXPECT_EQ(FlipStickAxis(c.sdl), c.xinput) << c.sdl;
}

TEST(GamepadConversion, TriggersAreScaledToAByte)
{
    struct Case
    {
        std::int16_t sdl;
        int byte;
    };
    // The result is rounded to nearest and negative input gives 0. 16384 * 255 / 32767 is 127.504
    // and gives 128; 64 comes to 0.498 and gives 0, while 65 comes to 0.506 and gives 1.
    const Case cases[] = {{0, 0}, {32767, 255}, {16384, 128}, {64, 0}, {65, 1}, {-5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TriggerToByte(c.sdl), c.byte) << c.sdl;
}

TEST(GamepadConversion, MotorSpeedsAreClampedAndTruncated)
{
    struct Case
    {
        float speed;
        int motor;
    };
    // 0.5 * 65535 is 32767.5 and loses its fraction. Infinity is clamped like any speed above 1,
    // and NaN, which no comparison can clamp, has to stop the motor.
    const Case cases[] = {{0.0f, 0},      {1.0f, 65535},      {0.5f, 32767},  {-0.5f, 0},
                          {2.0f, 65535},  {std::numeric_limits<float>::infinity(), 65535},
                          {std::nanf(""), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MotorSpeed(c.speed), c.motor) << c.speed;
}

TEST(GamepadConversion, ReadingBecomesXInputButtonBitsSticksAndTriggers)
{
    struct Case
    {
        SDL_GameControllerButton button;
        std::uint16_t bit;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, 0x1000},         {SDL_CONTROLLER_BUTTON_B, 0x2000},
        {SDL_CONTROLLER_BUTTON_X, 0x4000},         {SDL_CONTROLLER_BUTTON_Y, 0x8000},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x0004}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x0008},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x0001},   {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x0002},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0100}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0200},
        {SDL_CONTROLLER_BUTTON_BACK, 0x0020},      {SDL_CONTROLLER_BUTTON_START, 0x0010},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0040}, {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0080},
        {SDL_CONTROLLER_BUTTON_GUIDE, 0},          {SDL_CONTROLLER_BUTTON_MISC1, 0},
    };
    for (const Case& c : cases)
    {
        // A fresh reading for each row, so that one button alone accounts for the bits.
        ControllerReading reading;
        reading.buttons[c.button] = true;
        EXPECT_EQ(ToXInputGamepad(reading).wButtons, c.bit) << SDL_GameControllerGetStringForButton(c.button);
    }

    ControllerReading reading;
    reading.buttons[SDL_CONTROLLER_BUTTON_A] = true;
    reading.buttons[SDL_CONTROLLER_BUTTON_START] = true;
    reading.axes[SDL_CONTROLLER_AXIS_LEFTX] = 8000;
    reading.axes[SDL_CONTROLLER_AXIS_LEFTY] = -3000; // pushed up
    reading.axes[SDL_CONTROLLER_AXIS_RIGHTX] = -32768;
    reading.axes[SDL_CONTROLLER_AXIS_RIGHTY] = 32767; // pulled down
    reading.axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] = 32767;
    reading.axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] = 0;
    const XInputGamepad pad = ToXInputGamepad(reading);
    EXPECT_EQ(pad.wButtons, 0x1010);
    EXPECT_EQ(pad.sThumbLX, 8000);
    EXPECT_EQ(pad.sThumbLY, 3000);
    EXPECT_EQ(pad.sThumbRX, -32768);
    EXPECT_EQ(pad.sThumbRY, -32767);
    EXPECT_EQ(pad.bLeftTrigger, 255);
    EXPECT_EQ(pad.bRightTrigger, 0);
}

TEST(GamepadConversion, RunningMotorsAreRefreshedBeforeTheirRumbleEnds)
{
    static_assert(RumbleRefreshMs < RumbleDurationMs);
    // The arguments are the two motor speeds, the time of the last refresh and the present time.
    // One millisecond short is not due, the exact interval is, and one running motor is enough.
    EXPECT_FALSE(RumbleRefreshDue(100, 0, 1000, 1000 + RumbleRefreshMs - 1));
    EXPECT_TRUE(RumbleRefreshDue(100, 0, 1000, 1000 + RumbleRefreshMs));
    EXPECT_TRUE(RumbleRefreshDue(0, 1, 0, 5000));
    EXPECT_FALSE(RumbleRefreshDue(0, 0, 0, 5000)) << "stopped motors are left alone";
}

TEST(GamepadConversion, NullGamepadsReadAsDisconnected)
{
    NullGamepads gamepads;
    for (int slot = 0; slot < GamepadSlotCount; ++slot)
    {
        XInputState state;
        // Filled with junk first, to show that a failed read clears the state instead of leaving
        // it alone.
        state.dwPacketNumber = 99;
        state.Gamepad.wButtons = 0xFFFF;
        EXPECT_FALSE(gamepads.GetState(slot, state));
        EXPECT_EQ(state.dwPacketNumber, 0u);
        EXPECT_EQ(state.Gamepad, XInputGamepad{});
        EXPECT_FALSE(gamepads.SetVibration(slot, 1.0f, 1.0f));
    }
}
