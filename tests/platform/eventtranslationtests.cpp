/*
 * Feeds hand-made SDL events to TranslateSdlEvent and checks the record that comes back, or that
 * none does. The function is called directly, so no window, event queue or SDL start-up is
 * involved. The helpers zero the whole event and fill in only the fields a test cares about. An
 * empty result means the event is dropped, which is expected for unknown input and for events that
 * would only repeat another.
 */
#include "systems/platform/sdleventpump.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
// SDL_Event is a union whose members all begin with the type, so both assignments write the same
// value to the same place.
SDL_Event Button(Uint32 type, Uint8 button, Sint32 x = 0, Sint32 y = 0)
{
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Wheel(Sint32 y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Sint32 x = 0)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.x = x;
    event.wheel.y = y;
    event.wheel.direction = direction;
    // A fixed pointer position, which the wheel test expects to find in the record.
    event.wheel.mouseX = 7;
    event.wheel.mouseY = 9;
    return event;
}

SDL_Event Motion(Sint32 x, Sint32 y, Sint32 xrel, Sint32 yrel)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    return event;
}

// For a size change, data1 is the new width and data2 the new height; the focus and close events
// leave both at 0.
SDL_Event WindowEvent(Uint8 which, Sint32 data1 = 0, Sint32 data2 = 0)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}
}

TEST(EventTranslation, MouseButtonsGiveTheirDownAndUpBits)
{
    struct Case
    {
        Uint8 button;
        std::uint16_t down;
        std::uint16_t up;
    };
    const Case cases[] = {
        {SDL_BUTTON_LEFT, MouseButtonFlags::LeftDown, MouseButtonFlags::LeftUp},
        {SDL_BUTTON_RIGHT, MouseButtonFlags::RightDown, MouseButtonFlags::RightUp},
        {SDL_BUTTON_MIDDLE, MouseButtonFlags::MiddleDown, MouseButtonFlags::MiddleUp},
        {SDL_BUTTON_X1, MouseButtonFlags::Button4Down, MouseButtonFlags::Button4Up},
        {SDL_BUTTON_X2, MouseButtonFlags::Button5Down, MouseButtonFlags::Button5Up},
    };
    for (const Case& c : cases)
    {
        const auto down = TranslateSdlEvent(Button(SDL_MOUSEBUTTONDOWN, c.button, 12, 34));
        ASSERT_TRUE(down);
        EXPECT_EQ(down->type, PlatformEventType::Mouse);
        EXPECT_EQ(down->mouse.buttonFlags, c.down);
        EXPECT_EQ(down->mouse.x, 12);
        EXPECT_EQ(down->mouse.y, 34);
        // A click carries the pointer's position but no relative movement.
        EXPECT_EQ(down->mouse.lastX, 0);
        const auto up = TranslateSdlEvent(Button(SDL_MOUSEBUTTONUP, c.button));
        ASSERT_TRUE(up);
        EXPECT_EQ(up->mouse.buttonFlags, c.up);
    }
    // A button beyond the five in the table gives no record, rather than one without flags.
    EXPECT_FALSE(TranslateSdlEvent(Button(SDL_MOUSEBUTTONDOWN, 9)));
}

TEST(EventTranslation, WheelDataIsNotchesTimes120AwayFromTheUser)
{
    struct Case
    {
        Sint32 y;
        Uint32 direction;
        int data;
    };
    // Flipped scrolling reports the opposite sign, so 1 becomes -120. For 1000 notches the product
    // is 120000, which would wrap in 16 bits and is held at 32767; the negative side stops at
    // -32768.
    const Case cases[] = {
        {1, SDL_MOUSEWHEEL_NORMAL, 120},
        {-2, SDL_MOUSEWHEEL_NORMAL, -240},
        {1, SDL_MOUSEWHEEL_FLIPPED, -120},
        {1000, SDL_MOUSEWHEEL_NORMAL, 32767},   // kept inside the record's 16 bits
        {-1000, SDL_MOUSEWHEEL_NORMAL, -32768},
    };
    for (const Case& c : cases)
    {
        const auto record = TranslateSdlEvent(Wheel(c.y, c.direction));
        ASSERT_TRUE(record);
        EXPECT_EQ(record->mouse.buttonFlags, MouseButtonFlags::Wheel);
        EXPECT_EQ(record->mouse.buttonData, c.data) << c.y;
        EXPECT_EQ(record->mouse.x, 7);
        EXPECT_EQ(record->mouse.y, 9);
    }
    // Only vertical turns are passed on: with y at 0 there is no record, although x is 3.
    EXPECT_FALSE(TranslateSdlEvent(Wheel(0, SDL_MOUSEWHEEL_NORMAL, 3))) << "a sideways turn alone";
}

TEST(EventTranslation, MotionCarriesRelativeMoveAndPositionButAWarpEchoIsDropped)
{
    const auto record = TranslateSdlEvent(Motion(40, 30, -3, 5));
    ASSERT_TRUE(record);
    // No button flags: this is how a plain move differs from a click or a turn of the wheel.
    EXPECT_EQ(record->mouse.buttonFlags, 0);
    EXPECT_EQ(record->mouse.lastX, -3);
    EXPECT_EQ(record->mouse.lastY, 5);
    EXPECT_EQ(record->mouse.x, 40);
    EXPECT_EQ(record->mouse.y, 30);
    // A move with no relative part is dropped even though it names a new position.
    EXPECT_FALSE(TranslateSdlEvent(Motion(10, 20, 0, 0)));
}

TEST(EventTranslation, WindowEventsGiveFocusResizeAndClose)
{
    EXPECT_EQ(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED))->type, PlatformEventType::FocusGained);
    EXPECT_EQ(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST))->type, PlatformEventType::FocusLost);
    EXPECT_EQ(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE))->type, PlatformEventType::Close);
    const auto resized = TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 450));
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->type, PlatformEventType::Resized);
    EXPECT_EQ(resized->width, 800);
    EXPECT_EQ(resized->height, 450);
    // SDL sends RESIZED beside SIZE_CHANGED for a user's resize; one record is enough.
    EXPECT_FALSE(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_RESIZED, 800, 450)));
    EXPECT_FALSE(TranslateSdlEvent(WindowEvent(SDL_WINDOWEVENT_EXPOSED)));

    // Quitting the program is a different record from closing the window, so the receiver can tell
    // the two apart.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(TranslateSdlEvent(quit)->type, PlatformEventType::Quit);
}

TEST(EventTranslation, KeysOutsideTheTableAndOtherEventsGiveNothing)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // A valid SDL key that the translation table leaves out: it is dropped, not passed on as some
    // default key.
    key.key.keysym.scancode = SDL_SCANCODE_AUDIOMUTE;
    EXPECT_FALSE(TranslateSdlEvent(key));

    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    EXPECT_FALSE(TranslateSdlEvent(touch));

    // Typed text is a record of its own, for the editor's text fields.
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Three bytes and the terminator, well within SDL's text field. Two of them lie outside ASCII
    // and must come through unchanged.
    std::strcpy(text.text.text, "a\xC3\xA9");
    const auto record = TranslateSdlEvent(text);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->type, PlatformEventType::Text);
    EXPECT_STREQ(record->text, "a\xC3\xA9");
}
