#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

// A member-less controller whose program half does nothing: its update is empty and calls no slot.
class FirstPersonController : public Behaviour
{
public:
    FirstPersonController() = default;

private:
    friend struct PlayerTypeRegistration;

    void Update() override;

    VESPER_GAMEPLAY_COMPONENT(FirstPersonController, "class FirstPersonController");
};
