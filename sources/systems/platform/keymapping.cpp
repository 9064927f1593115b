/*
 * Translates SDL scancodes into virtual-key codes and builds keyboard records from them. A single
 * constant table holds the mappings, and an index computed from it at compile time leads from a
 * scancode straight to its row, so a lookup needs no search. MakeKeyboardRecord goes through
 * FindKeyMapping and adds the press or release flag. The tables never change at run time, so
 * lookups need no locking or setup call.
 */
#include "systems/platform/keymapping.h"

#include <array>

namespace
{
// For keys without left and right versions, the generic and the side code are the same number.
// Letters and digits can be passed as characters because their virtual-key codes equal the ASCII
// values: 'A' is 65.
constexpr KeyMapping Key(SDL_Scancode scancode, std::uint8_t virtualKey, bool extended = false)
{
    return {scancode, virtualKey, virtualKey, extended};
}

// Both keys of a pair share the generic code and differ in the side code: the Shift keys are 16
// with 160 and 161. Neither Shift is extended, so only the side code tells them apart.
constexpr KeyMapping Modifier(SDL_Scancode scancode, std::uint8_t generic, std::uint8_t side, bool extended)
{
    return {scancode, generic, side, extended};
}

// Keys are mapped by position on a US layout, as SDL scancodes are, so bindings such as WASD
// stay on the same physical keys whatever the layout. "Extended" marks the keys that Windows
// reports with the E0 prefix; the right Ctrl and Alt are told from the left ones by it.
constexpr KeyMapping keyTable[] = {
    Key(SDL_SCANCODE_A, 'A'), Key(SDL_SCANCODE_B, 'B'), Key(SDL_SCANCODE_C, 'C'), Key(SDL_SCANCODE_D, 'D'),
    Key(SDL_SCANCODE_E, 'E'), Key(SDL_SCANCODE_F, 'F'), Key(SDL_SCANCODE_G, 'G'), Key(SDL_SCANCODE_H, 'H'),
    Key(SDL_SCANCODE_I, 'I'), Key(SDL_SCANCODE_J, 'J'), Key(SDL_SCANCODE_K, 'K'), Key(SDL_SCANCODE_L, 'L'),
    Key(SDL_SCANCODE_M, 'M'), Key(SDL_SCANCODE_N, 'N'), Key(SDL_SCANCODE_O, 'O'), Key(SDL_SCANCODE_P, 'P'),
    Key(SDL_SCANCODE_Q, 'Q'), Key(SDL_SCANCODE_R, 'R'), Key(SDL_SCANCODE_S, 'S'), Key(SDL_SCANCODE_T, 'T'),
    Key(SDL_SCANCODE_U, 'U'), Key(SDL_SCANCODE_V, 'V'), Key(SDL_SCANCODE_W, 'W'), Key(SDL_SCANCODE_X, 'X'),
    Key(SDL_SCANCODE_Y, 'Y'), Key(SDL_SCANCODE_Z, 'Z'),
    Key(SDL_SCANCODE_0, '0'), Key(SDL_SCANCODE_1, '1'), Key(SDL_SCANCODE_2, '2'), Key(SDL_SCANCODE_3, '3'),
    Key(SDL_SCANCODE_4, '4'), Key(SDL_SCANCODE_5, '5'), Key(SDL_SCANCODE_6, '6'), Key(SDL_SCANCODE_7, '7'),
    Key(SDL_SCANCODE_8, '8'), Key(SDL_SCANCODE_9, '9'),

    Key(SDL_SCANCODE_BACKSPACE, 8), Key(SDL_SCANCODE_TAB, 9), Key(SDL_SCANCODE_RETURN, 13),
    Key(SDL_SCANCODE_PAUSE, 19), Key(SDL_SCANCODE_CAPSLOCK, 20), Key(SDL_SCANCODE_ESCAPE, 27),
    Key(SDL_SCANCODE_SPACE, 32),
    Key(SDL_SCANCODE_PAGEUP, 33, true), Key(SDL_SCANCODE_PAGEDOWN, 34, true),
    Key(SDL_SCANCODE_END, 35, true), Key(SDL_SCANCODE_HOME, 36, true),
    Key(SDL_SCANCODE_LEFT, 37, true), Key(SDL_SCANCODE_UP, 38, true),
    Key(SDL_SCANCODE_RIGHT, 39, true), Key(SDL_SCANCODE_DOWN, 40, true),
    Key(SDL_SCANCODE_PRINTSCREEN, 44, true), Key(SDL_SCANCODE_INSERT, 45, true),
    Key(SDL_SCANCODE_DELETE, 46, true),
    Key(SDL_SCANCODE_LGUI, 91, true), Key(SDL_SCANCODE_RGUI, 92, true),
    Key(SDL_SCANCODE_APPLICATION, 93, true), Key(SDL_SCANCODE_SLEEP, 95, true),

    // The keypad keeps its own codes whatever the Num Lock state, as scancodes do.
    Key(SDL_SCANCODE_KP_0, 96), Key(SDL_SCANCODE_KP_1, 97), Key(SDL_SCANCODE_KP_2, 98),
    Key(SDL_SCANCODE_KP_3, 99), Key(SDL_SCANCODE_KP_4, 100), Key(SDL_SCANCODE_KP_5, 101),
    Key(SDL_SCANCODE_KP_6, 102), Key(SDL_SCANCODE_KP_7, 103), Key(SDL_SCANCODE_KP_8, 104),
    Key(SDL_SCANCODE_KP_9, 105),
    Key(SDL_SCANCODE_KP_MULTIPLY, 106), Key(SDL_SCANCODE_KP_PLUS, 107),
    Key(SDL_SCANCODE_KP_COMMA, 108), // the keypad separator of ABNT layouts
    Key(SDL_SCANCODE_KP_MINUS, 109), Key(SDL_SCANCODE_KP_PERIOD, 110),
    Key(SDL_SCANCODE_KP_DIVIDE, 111, true),
    Key(SDL_SCANCODE_KP_ENTER, 13, true),

    Key(SDL_SCANCODE_F1, 112), Key(SDL_SCANCODE_F2, 113), Key(SDL_SCANCODE_F3, 114),
    Key(SDL_SCANCODE_F4, 115), Key(SDL_SCANCODE_F5, 116), Key(SDL_SCANCODE_F6, 117),
    Key(SDL_SCANCODE_F7, 118), Key(SDL_SCANCODE_F8, 119), Key(SDL_SCANCODE_F9, 120),
    Key(SDL_SCANCODE_F10, 121), Key(SDL_SCANCODE_F11, 122), Key(SDL_SCANCODE_F12, 123),
    Key(SDL_SCANCODE_F13, 124), Key(SDL_SCANCODE_F14, 125), Key(SDL_SCANCODE_F15, 126),
    Key(SDL_SCANCODE_F16, 127), Key(SDL_SCANCODE_F17, 128), Key(SDL_SCANCODE_F18, 129),
    Key(SDL_SCANCODE_F19, 130), Key(SDL_SCANCODE_F20, 131), Key(SDL_SCANCODE_F21, 132),
    Key(SDL_SCANCODE_F22, 133), Key(SDL_SCANCODE_F23, 134), Key(SDL_SCANCODE_F24, 135),

    Key(SDL_SCANCODE_NUMLOCKCLEAR, 144), Key(SDL_SCANCODE_SCROLLLOCK, 145),

    Modifier(SDL_SCANCODE_LSHIFT, 16, 160, false), Modifier(SDL_SCANCODE_RSHIFT, 16, 161, false),
    Modifier(SDL_SCANCODE_LCTRL, 17, 162, false), Modifier(SDL_SCANCODE_RCTRL, 17, 163, true),
    Modifier(SDL_SCANCODE_LALT, 18, 164, false), Modifier(SDL_SCANCODE_RALT, 18, 165, true),

    // Punctuation takes the US-layout OEM values.
    Key(SDL_SCANCODE_SEMICOLON, 186), Key(SDL_SCANCODE_EQUALS, 187), Key(SDL_SCANCODE_COMMA, 188),
    Key(SDL_SCANCODE_MINUS, 189), Key(SDL_SCANCODE_PERIOD, 190), Key(SDL_SCANCODE_SLASH, 191),
    Key(SDL_SCANCODE_GRAVE, 192), Key(SDL_SCANCODE_LEFTBRACKET, 219), Key(SDL_SCANCODE_BACKSLASH, 220),
    Key(SDL_SCANCODE_RIGHTBRACKET, 221), Key(SDL_SCANCODE_APOSTROPHE, 222),
    Key(SDL_SCANCODE_NONUSHASH, 220), // ISO keyboards report the backslash position with this code
    Key(SDL_SCANCODE_NONUSBACKSLASH, 226),
};

// Inverts the table into an array from scancode to row. A new row in keyTable is picked up without
// a change here, but each scancode should appear once, as a later row would replace an earlier
// one. Virtual keys may repeat: Return and keypad Enter both give 13.
constexpr std::array<std::int16_t, SDL_NUM_SCANCODES> BuildIndex()
{
    std::array<std::int16_t, SDL_NUM_SCANCODES> index{};
    // Unmapped scancodes need a negative mark, since 0 is a real position, that of the A key.
    index.fill(-1);
    for (std::size_t i = 0; i < std::size(keyTable); ++i)
        index[keyTable[i].scancode] = static_cast<std::int16_t>(i);
    return index;
}

// Being constexpr, the index is built by the compiler, and a table row with a scancode outside the
// array would stop the build.
constexpr std::array<std::int16_t, SDL_NUM_SCANCODES> scancodeIndex = BuildIndex();
}

// The span views the static table, so it stays valid for the whole run. Rows come in table order,
// not sorted by scancode or virtual key.
std::span<const KeyMapping> KeyMappings()
{
    return keyTable;
}

const KeyMapping* FindKeyMapping(SDL_Scancode scancode)
{
    // The range tests must stay ahead of the array read, which they guard. For SDL_SCANCODE_B the
    // index holds 1, so the result is the table's second row.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES || scancodeIndex[scancode] < 0)
        return nullptr;
    return &keyTable[scancodeIndex[scancode]];
}

std::optional<KeyboardRecord> MakeKeyboardRecord(SDL_Scancode scancode, bool down)
{
    const KeyMapping* mapping = FindKeyMapping(scancode);
    // A key without a mapping yields no record at all, rather than one with a zero code.
    if (!mapping)
        return std::nullopt;
    KeyboardRecord record;
    record.virtualKey = mapping->virtualKey;
    record.sideKey = mapping->sideKey;
    // Releasing the right Ctrl gives virtualKey 17, sideKey 163 and the flags Break and Extended;
    // the left Ctrl gives 17, 162 and Break without Extended.
    record.flags = static_cast<std::uint16_t>((down ? KeyboardFlags::Make : KeyboardFlags::Break) |
                                              (mapping->extended ? KeyboardFlags::Extended : 0));
    return record;
}
