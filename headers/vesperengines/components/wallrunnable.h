#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

// Marks a wall the player may run along; nothing tests for it yet, levels keep it.
class WallRunnable : public Behaviour
{
public:
    WallRunnable() = default;

    VESPER_GAMEPLAY_COMPONENT(WallRunnable, "class WallRunnable");
};
