#pragma once

#include <cstddef>
#include <cstdint>

// Flag bits of a keyboard record, with the values of Windows raw input so input code reads them unchanged.
namespace KeyboardFlags
{
    constexpr std::uint16_t Make = 0x0000;
    constexpr std::uint16_t Break = 0x0001;
    constexpr std::uint16_t Extended = 0x0002;
}

// One key going down (or repeating) or up.
struct KeyboardRecord
{
    std::uint16_t virtualKey = 0; ///< Windows virtual-key value; both sides of Shift, Ctrl and Alt give the generic 16, 17, 18.
    std::uint16_t sideKey = 0;    ///< The side-specific value (160 to 165) for Shift, Ctrl and Alt, else the virtual key.
    std::uint16_t flags = KeyboardFlags::Make;

    bool IsBreak() const { return (flags & KeyboardFlags::Break) != 0; }
    bool IsExtended() const { return (flags & KeyboardFlags::Extended) != 0; }
};

// Button transition bits of a mouse record, with the values of Windows raw input.
namespace MouseButtonFlags
{
    constexpr std::uint16_t LeftDown = 0x0001;
    constexpr std::uint16_t LeftUp = 0x0002;
    constexpr std::uint16_t RightDown = 0x0004;
    constexpr std::uint16_t RightUp = 0x0008;
    constexpr std::uint16_t MiddleDown = 0x0010;
    constexpr std::uint16_t MiddleUp = 0x0020;
    constexpr std::uint16_t Button4Down = 0x0040;
    constexpr std::uint16_t Button4Up = 0x0080;
    constexpr std::uint16_t Button5Down = 0x0100;
    constexpr std::uint16_t Button5Up = 0x0200;
    constexpr std::uint16_t Wheel = 0x0400;
}

// One mouse motion, button transition or wheel turn.
struct MouseRecord
{
    std::uint16_t buttonFlags = 0;
    std::int16_t buttonData = 0; ///< Wheel turn, 120 per notch, positive away from the user.
    std::int32_t lastX = 0;      ///< Relative motion in pixels.
    std::int32_t lastY = 0;
    std::int32_t x = 0;          ///< Cursor position in client pixels when the record was made.
    std::int32_t y = 0;
};

enum class PlatformEventType : std::uint8_t
{
    Keyboard,
    Mouse,
    FocusGained,
    FocusLost,
    Resized,
    Close, ///< The user asked to close the window.
    Quit,  ///< The application is asked to end.
    Text   ///< Characters typed, as UTF-8.
};

// One record of the event pump; only the part named by `type` is meaningful.
struct PlatformEvent
{
    PlatformEventType type = PlatformEventType::Quit;
    KeyboardRecord keyboard;
    MouseRecord mouse;
    std::int32_t width = 0; ///< New client size of a Resized record.
    std::int32_t height = 0;
    char text[32] = {}; ///< Zero-terminated UTF-8 of a Text record.

    static PlatformEvent Of(PlatformEventType type)
    {
        PlatformEvent event;
        event.type = type;
        return event;
    }
    static PlatformEvent Key(const KeyboardRecord& record)
    {
        PlatformEvent event = Of(PlatformEventType::Keyboard);
        event.keyboard = record;
        return event;
    }
    static PlatformEvent Mouse(const MouseRecord& record)
    {
        PlatformEvent event = Of(PlatformEventType::Mouse);
        event.mouse = record;
        return event;
    }
    // A longer text is cut at a character boundary to fit.
    static PlatformEvent Text(const char* utf8)
    {
        PlatformEvent event = Of(PlatformEventType::Text);
        std::size_t length = 0;
        while (utf8[length] != '\0' && length < sizeof(event.text) - 1)
            ++length;
        while (length > 0 && utf8[length] != '\0' && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80)
            --length;
        for (std::size_t i = 0; i < length; ++i)
            event.text[i] = utf8[i];
        return event;
    }
    static PlatformEvent Resize(std::int32_t width, std::int32_t height)
    {
        PlatformEvent event = Of(PlatformEventType::Resized);
        event.width = width;
        event.height = height;
        return event;
    }
};
