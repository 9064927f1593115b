/*
 * Drains SDL's event queue and appends the matching PlatformEvent records to the caller's vector.
 * Pump hands controller arrivals and removals to the gamepads and gives everything else to
 * TranslateSdlEvent, which picks a translation by event type. An empty optional means the event
 * has no record here, and it is dropped.
 */
#include "systems/platform/sdleventpump.h"

#include "systems/platform/keymapping.h"
#include "systems/platform/sdlgamepads.h"

#include <SDL.h>

#include <algorithm>

namespace
{
constexpr int WheelDeltaPerNotch = 120;

std::optional<PlatformEvent> TranslateButton(const SDL_MouseButtonEvent& button)
{
    // The event type tells press from release; each SDL button then maps to one of two flags.
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    std::uint16_t flag = 0;
    switch (button.button)
    {
    case SDL_BUTTON_LEFT:
        flag = down ? MouseButtonFlags::LeftDown : MouseButtonFlags::LeftUp;
        break;
    case SDL_BUTTON_RIGHT:
        flag = down ? MouseButtonFlags::RightDown : MouseButtonFlags::RightUp;
        break;
    case SDL_BUTTON_MIDDLE:
        flag = down ? MouseButtonFlags::MiddleDown : MouseButtonFlags::MiddleUp;
        break;
    case SDL_BUTTON_X1:
        flag = down ? MouseButtonFlags::Button4Down : MouseButtonFlags::Button4Up;
        break;
    case SDL_BUTTON_X2:
        flag = down ? MouseButtonFlags::Button5Down : MouseButtonFlags::Button5Up;
        break;
    default:
        // Buttons past the fifth have no flag, so they give no record.
        return std::nullopt;
    }
    MouseRecord record;
    record.buttonFlags = flag;
    record.x = button.x;
    record.y = button.y;
    return PlatformEvent::Mouse(record);
}

std::optional<PlatformEvent> TranslateWheel(const SDL_MouseWheelEvent& wheel)
{
    // Only the vertical wheel is read; a sideways turn alone gives no record.
    if (wheel.y == 0)
        return std::nullopt;
    // Widened to 64 bits so that neither the negation nor the multiplication can overflow. 2
    // notches give 240; 300 would give 36000, which the clamp holds at 32767 instead of letting
    // the 16-bit cast turn it negative.
    long long notches = wheel.y;
    // With a flipped ("natural") wheel SDL reports the opposite sign, so negating brings back the
    // usual direction.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
    MouseRecord record;
    record.buttonFlags = MouseButtonFlags::Wheel;
    record.buttonData = static_cast<std::int16_t>(
        std::clamp<long long>(notches * WheelDeltaPerNotch, INT16_MIN, INT16_MAX));
    record.x = wheel.mouseX;
    record.y = wheel.mouseY;
    return PlatformEvent::Mouse(record);
}

std::optional<PlatformEvent> TranslateWindowEvent(const SDL_WindowEvent& window)
{
    switch (window.event)
    {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return PlatformEvent::Of(PlatformEventType::FocusGained);
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return PlatformEvent::Of(PlatformEventType::FocusLost);
    case SDL_WINDOWEVENT_SIZE_CHANGED: // sent for every size change, by the user or the program
        return PlatformEvent::Resize(window.data1, window.data2);
    case SDL_WINDOWEVENT_CLOSE:
        return PlatformEvent::Of(PlatformEventType::Close);
    default:
        return std::nullopt;
    }
}
}

std::optional<PlatformEvent> TranslateSdlEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // The scancode names the physical key, whatever the keyboard layout. A key without a
        // record is dropped, on press and release alike.
        if (auto record = MakeKeyboardRecord(event.key.keysym.scancode, event.type == SDL_KEYDOWN))
            return PlatformEvent::Key(*record);
        return std::nullopt;
    case SDL_MOUSEMOTION:
    {
        // Relative movement decides: without it no record is made, even if the position differs.
        // Otherwise lastX and lastY carry the movement, x and y the position in the window.
        if (event.motion.xrel == 0 && event.motion.yrel == 0)
            return std::nullopt;
        MouseRecord record;
        record.lastX = event.motion.xrel;
        record.lastY = event.motion.yrel;
        record.x = event.motion.x;
        record.y = event.motion.y;
        return PlatformEvent::Mouse(record);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return TranslateButton(event.button);
    case SDL_MOUSEWHEEL:
        return TranslateWheel(event.wheel);
    case SDL_WINDOWEVENT:
        return TranslateWindowEvent(event.window);
    case SDL_QUIT:
        return PlatformEvent::Of(PlatformEventType::Quit);
    case SDL_TEXTINPUT:
        return PlatformEvent::Text(event.text.text);
    default:
        return std::nullopt;
    }
}

void SdlEventPump::Pump(std::vector<PlatformEvent>& out)
{
    SDL_Event event;
    // Runs until the queue is empty, so one call may append many records, in the order SDL
    // delivers them, after whatever out already holds.
    while (SDL_PollEvent(&event))
    {
        // Without gamepads these events go on to TranslateSdlEvent, which has no case for them and
        // drops them.
        if (gamepads && (event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED))
        {
            gamepads->HandleDeviceEvent(event);
            continue;
        }
        if (auto record = TranslateSdlEvent(event))
            out.push_back(*record);
    }
}
