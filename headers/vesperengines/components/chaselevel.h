/*
 * Links a player controller, a camera and a flyer object to a level code for a script that takes
 * events through HandleEvent.
 */
#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/events/event.h"

class PlayerCamera;
class ThirdPersonController;

// The chase level's script.
class ChaseLevel : public Behaviour
{
public:
    ChaseLevel() = default;

    void HandleEvent(Event event);

protected:
    friend struct WorldTypeRegistration;

    // Update is not overridden, so this class adds no per-frame work of its own.
    void Awake() override;
    void Start() override;

public:
    ThirdPersonController* playerController = nullptr;
    PlayerCamera* playerCam = nullptr;
    GameObject* chaseFlyerRef = nullptr;
    int levelCode = 0;

    VESPER_GAMEPLAY_COMPONENT(ChaseLevel, "class ChaseLevel");
};
