#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

// Marks an object whose ghost contact kills the player; the player's behaviour looks for it.
class ResetZone : public Behaviour
{
public:
    ResetZone() = default;

    VESPER_GAMEPLAY_COMPONENT(ResetZone, "class ResetZone");
};
