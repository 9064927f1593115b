#pragma once

#include "systems/core/reflection/typename.h"

#include <cstdint>

// Every key code with its value, in registration order: Windows virtual-key values for the
// keyboard and mouse, 4096 and up for gamepad buttons.
#define VESPER_KEY_CODES(X)                                                                        \
    X(NO_CODE, 0) X(Mouse0, 1) X(Mouse1, 2) X(Mouse2, 4) X(MouseX1, 5) X(MouseX2, 6)               \
    X(Backspace, 8) X(Tab, 9) X(KeypadEnter, 13) X(Shift, 16) X(Ctrl, 17) X(Alt, 18) X(Pause, 19)  \
    X(CapsLock, 20) X(Escape, 27) X(Space, 32) X(PageUp, 33) X(PageDown, 34) X(End, 35)             \
    X(Home, 36) X(LeftArrow, 37) X(UpArrow, 38) X(RightArrow, 39) X(DownArrow, 40)                  \
    X(PrintScreen, 44) X(Insert, 45) X(Delete, 46)                                                  \
    X(Alpha0, 48) X(Alpha1, 49) X(Alpha2, 50) X(Alpha3, 51) X(Alpha4, 52) X(Alpha5, 53)             \
    X(Alpha6, 54) X(Alpha7, 55) X(Alpha8, 56) X(Alpha9, 57)                                         \
    X(A, 65) X(B, 66) X(C, 67) X(D, 68) X(E, 69) X(F, 70) X(G, 71) X(H, 72) X(I, 73) X(J, 74)       \
    X(K, 75) X(L, 76) X(M, 77) X(N, 78) X(O, 79) X(P, 80) X(Q, 81) X(R, 82) X(S, 83) X(T, 84)       \
    X(U, 85) X(V, 86) X(W, 87) X(X, 88) X(Y, 89) X(Z, 90)                                           \
    X(LeftWindows, 91) X(RightWindows, 92) X(Applications, 93) X(Sleep, 95)                         \
    X(Keypad0, 96) X(Keypad1, 97) X(Keypad2, 98) X(Keypad3, 99) X(Keypad4, 100) X(Keypad5, 101)     \
    X(Keypad6, 102) X(Keypad7, 103) X(Keypad8, 104) X(Keypad9, 105)                                 \
    X(KeypadMultiply, 106) X(KeypadPlus, 107) X(KeypadSlash, 108) X(KeypadMinus, 109)               \
    X(KeypadPeriod, 110) X(KeypadDivide, 111)                                                       \
    X(F1, 112) X(F2, 113) X(F3, 114) X(F4, 115) X(F5, 116) X(F6, 117) X(F7, 118) X(F8, 119)         \
    X(F9, 120) X(F10, 121) X(F11, 122) X(F12, 123) X(NumLock, 144) X(ScrollLock, 145)               \
    X(LeftShift, 160) X(RightShift, 161) X(LeftControl, 162) X(RightControl, 163) X(LeftAlt, 164)   \
    X(RightAlt, 165) X(Colon, 186) X(Equals, 187) X(Comma, 188) X(Minus, 189) X(Period, 190)        \
    X(ForwardSlash, 191) X(BackQuote, 192) X(LeftBracket, 219) X(BackSlash, 220)                    \
    X(RightBracket, 221) X(Quote, 222)                                                              \
    X(GP_A, 4096) X(GP_B, 4097) X(GP_X, 4098) X(GP_Y, 4099) X(GP_DPAD_L, 4100) X(GP_DPAD_R, 4101)   \
    X(GP_DPAD_UP, 4102) X(GP_DPAD_DOWN, 4103) X(GP_L_SHOULDER, 4104) X(GP_R_SHOULDER, 4105)         \
    X(GP_BACK, 4106) X(GP_START, 4107) X(GP_L_THUMB, 4108) X(GP_R_THUMB, 4109)                      \
    X(GP_L_THUMBSTICK, 4110) X(GP_R_THUMBSTICK, 4111) X(GP_L_TRIGGER, 4112) X(GP_R_TRIGGER, 4113)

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

VESPER_ENUM_NAME(KeyCode);
VESPER_ENUM_NAME(KeyState);
