#pragma once

#include "systems/engines/time.h"

// Least declaration of the game engine: only the object and its Time, which Time::GetTime reaches.
// The game engine proper replaces this file.
class GameEngine
{
public:
    // The running game engine, or null.
    static inline GameEngine* gameEngine = nullptr;

    Time time;
};
