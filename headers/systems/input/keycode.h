#pragma once

#include "systems/core/reflection/typename.h"

#include <cstdint>

// Every key code with its value, in registration order: Windows virtual-key values for the
// keyboard and mouse, 4096 and up for gamepad buttons. The parameter is not named X, which is
// also the name of a key.
#define VESPER_KEY_CODES(KEY)                                                                                     \
    KEY(NO_CODE, 0) KEY(Mouse0, 1) KEY(Mouse1, 2) KEY(Mouse2, 4) KEY(MouseX1, 5) KEY(MouseX2, 6)                  \
    KEY(Backspace, 8) KEY(Tab, 9) KEY(KeypadEnter, 13) KEY(Shift, 16) KEY(Ctrl, 17) KEY(Alt, 18) KEY(Pause, 19)   \
    KEY(CapsLock, 20) KEY(Escape, 27) KEY(Space, 32) KEY(PageUp, 33) KEY(PageDown, 34) KEY(End, 35)               \
    KEY(Home, 36) KEY(LeftArrow, 37) KEY(UpArrow, 38) KEY(RightArrow, 39) KEY(DownArrow, 40)                      \
    KEY(PrintScreen, 44) KEY(Insert, 45) KEY(Delete, 46)                                                          \
    KEY(Alpha0, 48) KEY(Alpha1, 49) KEY(Alpha2, 50) KEY(Alpha3, 51) KEY(Alpha4, 52) KEY(Alpha5, 53)               \
    KEY(Alpha6, 54) KEY(Alpha7, 55) KEY(Alpha8, 56) KEY(Alpha9, 57)                                               \
    KEY(A, 65) KEY(B, 66) KEY(C, 67) KEY(D, 68) KEY(E, 69) KEY(F, 70) KEY(G, 71) KEY(H, 72) KEY(I, 73) KEY(J, 74) \
    KEY(K, 75) KEY(L, 76) KEY(M, 77) KEY(N, 78) KEY(O, 79) KEY(P, 80) KEY(Q, 81) KEY(R, 82) KEY(S, 83) KEY(T, 84) \
    KEY(U, 85) KEY(V, 86) KEY(W, 87) KEY(X, 88) KEY(Y, 89) KEY(Z, 90)                                             \
    KEY(LeftWindows, 91) KEY(RightWindows, 92) KEY(Applications, 93) KEY(Sleep, 95)                               \
    KEY(Keypad0, 96) KEY(Keypad1, 97) KEY(Keypad2, 98) KEY(Keypad3, 99) KEY(Keypad4, 100) KEY(Keypad5, 101)       \
    KEY(Keypad6, 102) KEY(Keypad7, 103) KEY(Keypad8, 104) KEY(Keypad9, 105)                                       \
    KEY(KeypadMultiply, 106) KEY(KeypadPlus, 107) KEY(KeypadSlash, 108) KEY(KeypadMinus, 109)                     \
    KEY(KeypadPeriod, 110) KEY(KeypadDivide, 111)                                                                 \
    KEY(F1, 112) KEY(F2, 113) KEY(F3, 114) KEY(F4, 115) KEY(F5, 116) KEY(F6, 117) KEY(F7, 118) KEY(F8, 119)       \
    KEY(F9, 120) KEY(F10, 121) KEY(F11, 122) KEY(F12, 123) KEY(NumLock, 144) KEY(ScrollLock, 145)                 \
    KEY(LeftShift, 160) KEY(RightShift, 161) KEY(LeftControl, 162) KEY(RightControl, 163) KEY(LeftAlt, 164)       \
    KEY(RightAlt, 165) KEY(Colon, 186) KEY(Equals, 187) KEY(Comma, 188) KEY(Minus, 189) KEY(Period, 190)          \
    KEY(ForwardSlash, 191) KEY(BackQuote, 192) KEY(LeftBracket, 219) KEY(BackSlash, 220)                          \
    KEY(RightBracket, 221) KEY(Quote, 222)                                                                        \
    KEY(GP_A, 4096) KEY(GP_B, 4097) KEY(GP_X, 4098) KEY(GP_Y, 4099) KEY(GP_DPAD_L, 4100) KEY(GP_DPAD_R, 4101)     \
    KEY(GP_DPAD_UP, 4102) KEY(GP_DPAD_DOWN, 4103) KEY(GP_L_SHOULDER, 4104) KEY(GP_R_SHOULDER, 4105)               \
    KEY(GP_BACK, 4106) KEY(GP_START, 4107) KEY(GP_L_THUMB, 4108) KEY(GP_R_THUMB, 4109)                            \
    KEY(GP_L_THUMBSTICK, 4110) KEY(GP_R_THUMBSTICK, 4111) KEY(GP_L_TRIGGER, 4112) KEY(GP_R_TRIGGER, 4113)

#define VESPER_KEY_CODE_ENUMERATOR(name, value) name = value,
enum class KeyCode : std::int32_t
{
    VESPER_KEY_CODES(VESPER_KEY_CODE_ENUMERATOR)
};
#undef VESPER_KEY_CODE_ENUMERATOR

// A key is down when its state is Held or Pressed (bit 1 masked off gives 0).
enum class KeyState : std::uint8_t
{
    Held = 0,
    Up = 1,
    Pressed = 2,
    Released = 3,
};

// Held or Pressed: the state with bit 1 masked off is 0.
constexpr bool KeyStateIsDown(KeyState state)
{
    return (static_cast<std::uint8_t>(state) & ~std::uint8_t{2}) == 0;
}

// Keyboard and mouse codes index a table of this many key states; gamepad codes lie above it.
inline constexpr int KeyTableSize = 256;
inline constexpr int FirstGamepadCode = 4096;

VESPER_ENUM_NAME(KeyCode);
VESPER_ENUM_NAME(KeyState);
