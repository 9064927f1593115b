#pragma once

// A player's mouse and keys as SDL events pushed into the queue the platform layer reads, and
// where a canvas widget lies in the window.

#include "systems/engines/vesperengine.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <SDL.h>

#include <cmath>

namespace programtest
{
// Where the widget of object lies in the window: the working area of the canvas above it, from
// its lower left, is drawn over the whole window, and a widget's position is taken from the
// area's centre.
inline SDL_Point WindowPoint(GameObject* object, float offsetX = 0.0f)
{
    const Canvas* canvas = nullptr;
    for (GameObject* above = object; canvas == nullptr && above != nullptr; above = above->GetParent())
    {
        canvas = above->GetComponent<Canvas>();
        if (above->GetParent() == above)
            break;
    }
    const Vec2D area = canvas != nullptr ? canvas->workingResolution : Canvas().workingResolution;
    const Vec3D& at = object->GetTransform()->GetWorldPosition();
    const float canvasX = area.x / 2.0f + at.x + offsetX, canvasY = area.y / 2.0f + at.y;
    const Vec2D window = VesperEngine::GetWindowSize();
    return {static_cast<int>(std::lround(canvasX * window.x / area.x)),
            static_cast<int>(std::lround(window.y - canvasY * window.y / area.y))};
}

inline void PushMotion(SDL_Point at)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = at.x;
    event.motion.y = at.y;
    // A motion that moved nowhere is no motion.
    event.motion.xrel = 1;
    event.motion.yrel = 1;
    SDL_PushEvent(&event);
}

inline void PushButton(Uint32 type, SDL_Point at)
{
    SDL_Event event{};
    event.type = type;
    event.button.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = at.x;
    event.button.y = at.y;
    SDL_PushEvent(&event);
}

inline void PushKey(Uint32 type, SDL_Scancode scancode)
{
    SDL_Event event{};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    SDL_PushEvent(&event);
}

// Another program's window on the same display may take the focus, and an unfocused window
// reads no input: a scripted user who never leaves the window filters its focus losses out
// (SDL_SetEventFilter) and pushes the focus in every scripted frame.
inline int DropFocusLoss(void*, SDL_Event* event)
{
    return event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_FOCUS_LOST ? 0 : 1;
}

// The window has the keyboard and mouse again, as after a click into it.
inline void PushFocus()
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
}
} // namespace programtest
