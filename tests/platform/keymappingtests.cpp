/*
 * Checks the table that turns SDL scancodes into Windows virtual-key codes, and the keyboard
 * records made from it. The two arrays hold expected values written out by hand; the first tests
 * look those up through FindKeyMapping, the next ones walk the whole of KeyMappings() for rules
 * that hold across it. The last tests go through MakeKeyboardRecord, which adds the direction of
 * the key to what the table gives, and through scancodes that have no mapping.
 */
#include "systems/platform/keymapping.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <set>

namespace
{
// One keyCode stands for both the virtual key and the side key, since these keys do not tell left
// from right by a second code. The name serves the failure messages.
struct ExpectedKey
{
    SDL_Scancode scancode;
    int keyCode;
    const char* name;
};

// The keyboard key codes of the engine (Windows virtual-key values) and the key that gives each.
const ExpectedKey engineKeys[] = {
    {SDL_SCANCODE_BACKSPACE, 8, "Backspace"}, {SDL_SCANCODE_TAB, 9, "Tab"},
    {SDL_SCANCODE_KP_ENTER, 13, "KeypadEnter"}, {SDL_SCANCODE_RETURN, 13, "Return"},
    {SDL_SCANCODE_PAUSE, 19, "Pause"}, {SDL_SCANCODE_CAPSLOCK, 20, "CapsLock"},
    {SDL_SCANCODE_ESCAPE, 27, "Escape"}, {SDL_SCANCODE_SPACE, 32, "Space"},
    {SDL_SCANCODE_PAGEUP, 33, "PageUp"}, {SDL_SCANCODE_PAGEDOWN, 34, "PageDown"},
    {SDL_SCANCODE_END, 35, "End"}, {SDL_SCANCODE_HOME, 36, "Home"},
    {SDL_SCANCODE_LEFT, 37, "LeftArrow"}, {SDL_SCANCODE_UP, 38, "UpArrow"},
    {SDL_SCANCODE_RIGHT, 39, "RightArrow"}, {SDL_SCANCODE_DOWN, 40, "DownArrow"},
    {SDL_SCANCODE_PRINTSCREEN, 44, "PrintScreen"}, {SDL_SCANCODE_INSERT, 45, "Insert"},
    {SDL_SCANCODE_DELETE, 46, "Delete"},
    {SDL_SCANCODE_0, 48, "Alpha0"}, {SDL_SCANCODE_1, 49, "Alpha1"}, {SDL_SCANCODE_5, 53, "Alpha5"},
    {SDL_SCANCODE_9, 57, "Alpha9"},
    {SDL_SCANCODE_A, 65, "A"}, {SDL_SCANCODE_D, 68, "D"}, {SDL_SCANCODE_S, 83, "S"},
    {SDL_SCANCODE_W, 87, "W"}, {SDL_SCANCODE_Z, 90, "Z"},
    {SDL_SCANCODE_LGUI, 91, "LeftWindows"}, {SDL_SCANCODE_RGUI, 92, "RightWindows"},
    {SDL_SCANCODE_APPLICATION, 93, "Applications"}, {SDL_SCANCODE_SLEEP, 95, "Sleep"},
    {SDL_SCANCODE_KP_0, 96, "Keypad0"}, {SDL_SCANCODE_KP_1, 97, "Keypad1"},
    {SDL_SCANCODE_KP_9, 105, "Keypad9"},
    {SDL_SCANCODE_KP_MULTIPLY, 106, "KeypadMultiply"}, {SDL_SCANCODE_KP_PLUS, 107, "KeypadPlus"},
    {SDL_SCANCODE_KP_COMMA, 108, "KeypadSlash"}, {SDL_SCANCODE_KP_MINUS, 109, "KeypadMinus"},
    {SDL_SCANCODE_KP_PERIOD, 110, "KeypadPeriod"}, {SDL_SCANCODE_KP_DIVIDE, 111, "KeypadDivide"},
    {SDL_SCANCODE_F1, 112, "F1"}, {SDL_SCANCODE_F8, 119, "F8"}, {SDL_SCANCODE_F9, 120, "F9"},
    {SDL_SCANCODE_F10, 121, "F10"}, {SDL_SCANCODE_F12, 123, "F12"},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144, "NumLock"}, {SDL_SCANCODE_SCROLLLOCK, 145, "ScrollLock"},
    {SDL_SCANCODE_SEMICOLON, 186, "Colon"}, {SDL_SCANCODE_EQUALS, 187, "Equals"},
    {SDL_SCANCODE_COMMA, 188, "Comma"}, {SDL_SCANCODE_MINUS, 189, "Minus"},
    {SDL_SCANCODE_PERIOD, 190, "Period"}, {SDL_SCANCODE_SLASH, 191, "ForwardSlash"},
    {SDL_SCANCODE_GRAVE, 192, "BackQuote"}, {SDL_SCANCODE_LEFTBRACKET, 219, "LeftBracket"},
    {SDL_SCANCODE_BACKSLASH, 220, "BackSlash"}, {SDL_SCANCODE_RIGHTBRACKET, 221, "RightBracket"},
    {SDL_SCANCODE_APOSTROPHE, 222, "Quote"},
};

// For keys that come in pairs: generic is the code both sides share, side the one that tells them
// apart. Left and right Shift are both 16, with 160 and 161 as their sides.
struct ExpectedModifier
{
    SDL_Scancode scancode;
    int generic;
    int side;
    bool extended;
};

// Right Ctrl and right Alt are extended but right Shift is not, so the extended flag alone cannot
// tell the sides apart.
const ExpectedModifier modifiers[] = {
    {SDL_SCANCODE_LSHIFT, 16, 160, false}, {SDL_SCANCODE_RSHIFT, 16, 161, false},
    {SDL_SCANCODE_LCTRL, 17, 162, false},  {SDL_SCANCODE_RCTRL, 17, 163, true},
    {SDL_SCANCODE_LALT, 18, 164, false},   {SDL_SCANCODE_RALT, 18, 165, true},
};
}

TEST(KeyMapping, GivesTheEngineKeyCodeOfEveryKey)
{
    // Return and keypad Enter both give 13, so the mapping cannot be turned round to find the
    // scancode from the code.
    for (const ExpectedKey& key : engineKeys)
    {
        const KeyMapping* mapping = FindKeyMapping(key.scancode);
        // Fatal, because the lines below read through the pointer.
        ASSERT_NE(mapping, nullptr) << key.name;
        EXPECT_EQ(mapping->virtualKey, key.keyCode) << key.name;
        EXPECT_EQ(mapping->sideKey, key.keyCode) << key.name;
    }
}

TEST(KeyMapping, ModifiersGiveTheGenericCodeAndTheirSide)
{
    for (const ExpectedModifier& key : modifiers)
    {
        const KeyMapping* mapping = FindKeyMapping(key.scancode);
        ASSERT_NE(mapping, nullptr) << SDL_GetScancodeName(key.scancode);
        EXPECT_EQ(mapping->virtualKey, key.generic) << SDL_GetScancodeName(key.scancode);
        EXPECT_EQ(mapping->sideKey, key.side) << SDL_GetScancodeName(key.scancode);
        EXPECT_EQ(mapping->extended, key.extended) << SDL_GetScancodeName(key.scancode);
    }
}

TEST(KeyMapping, ExtendedFlagMarksTheKeysWindowsPrefixes)
{
    // The complete list: a table entry outside it must have the flag clear, so a new extended key
    // has to be added here too. A key listed here but absent from the table goes unnoticed by this
    // test. Of the keypad, only Divide and Enter are in it.
    const std::set<SDL_Scancode> extended = {
        SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_END, SDL_SCANCODE_HOME,
        SDL_SCANCODE_LEFT, SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN,
        SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_INSERT, SDL_SCANCODE_DELETE, SDL_SCANCODE_LGUI,
        SDL_SCANCODE_RGUI, SDL_SCANCODE_APPLICATION, SDL_SCANCODE_SLEEP, SDL_SCANCODE_KP_DIVIDE,
        SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_RCTRL, SDL_SCANCODE_RALT};
    for (const KeyMapping& mapping : KeyMappings())
        EXPECT_EQ(mapping.extended, extended.count(mapping.scancode) == 1)
            << SDL_GetScancodeName(mapping.scancode);
}

TEST(KeyMapping, TableHasOneEntryPerScancodeWithinTheKeyTable)
{
    std::set<SDL_Scancode> seen;
    for (const KeyMapping& mapping : KeyMappings())
    {
        // insert reports false in second when the scancode was already there, which is how a
        // duplicate entry shows.
        EXPECT_TRUE(seen.insert(mapping.scancode).second) << SDL_GetScancodeName(mapping.scancode);
        EXPECT_GT(mapping.virtualKey, 7); // 1 to 6 are the mouse buttons
        // Compares addresses, so the lookup has to return the table's own entry and not an equal
        // copy.
        EXPECT_EQ(FindKeyMapping(mapping.scancode), &mapping);
        // 16 to 18 are Shift, Ctrl and Alt. They must have a side code that differs from the
        // virtual key, and other keys must repeat theirs.
        const bool modifier = mapping.virtualKey >= 16 && mapping.virtualKey <= 18;
        EXPECT_EQ(mapping.sideKey != mapping.virtualKey, modifier) << SDL_GetScancodeName(mapping.scancode);
    }
    // Letters, digits, F1 to F24 and the keypad digits alone are 26 + 10 + 24 + 10 keys.
    EXPECT_GE(seen.size(), 70u);
}

TEST(KeyMapping, RecordsCarryMakeOrBreakAndTheExtendedFlag)
{
    const auto down = MakeKeyboardRecord(SDL_SCANCODE_RCTRL, true);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->virtualKey, 17);
    EXPECT_EQ(down->sideKey, 163);
    EXPECT_EQ(down->flags, KeyboardFlags::Extended); // 2: a key down with the E0 prefix
    EXPECT_FALSE(down->IsBreak());

    const auto up = MakeKeyboardRecord(SDL_SCANCODE_RCTRL, false);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->flags, KeyboardFlags::Break | KeyboardFlags::Extended); // 3

    // Space is not an extended key, so its release carries the break flag alone.
    const auto plainUp = MakeKeyboardRecord(SDL_SCANCODE_SPACE, false);
    ASSERT_TRUE(plainUp);
    EXPECT_EQ(plainUp->flags, KeyboardFlags::Break);
}

TEST(KeyMapping, UnmappedAndOutOfRangeScancodesGiveNoRecord)
{
    // The first two are real scancodes without a mapping. The next two lie just beyond either end
    // of the scancode range, where a lookup indexing by scancode would leave its table.
    EXPECT_EQ(FindKeyMapping(SDL_SCANCODE_UNKNOWN), nullptr);
    EXPECT_EQ(FindKeyMapping(SDL_SCANCODE_AUDIONEXT), nullptr);
    EXPECT_EQ(FindKeyMapping(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)), nullptr);
    EXPECT_EQ(FindKeyMapping(static_cast<SDL_Scancode>(-1)), nullptr);
    EXPECT_FALSE(MakeKeyboardRecord(SDL_SCANCODE_AUDIOPLAY, true));
}
