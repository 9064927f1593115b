#pragma once

#include "systems/core/math/easing.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/reflection/typename.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/events/event.h"

#include <deque>
#include <vector>

class AudioSource;
class ChaseLevel;
class ParticleEmitter;
class ThirdPersonController;
class Transform;

// The flyer of the chase level: it flies its path of nodes ahead of the player.
class ChaseFlyerAI : public Behaviour
{
public:
    // The flyer at the last checkpoint save, to return to on respawn.
    struct FlyerSaveState
    {
        GameObject* nextnode = nullptr;
        float initLeashDist = 0.0f;
        float currLeashDist = 0.0f;
        float speedModifier = 0.0f;
        Vec3D position;
        Vec3D rotation;
    };

    ChaseFlyerAI() = default;

    void HandleLevelEvent(Event event);
    void CheckLeash();
    void SaveState();

protected:
    friend struct WorldTypeRegistration;

    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;

public:
    ChaseLevel* chaseLvlRef = nullptr;
    // The path ahead and behind; run-time only, so neither the registry nor the files see them.
    std::deque<GameObject*> remainingNodes;
    std::deque<GameObject*> passedNodes;
    // Whether saveState holds a "Save"; a "Respawn" before any restores nothing. Run-time only.
    bool saveTaken = false;
    FlyerSaveState saveState;
    AudioSource* audioSrc = nullptr;
    std::vector<ParticleEmitter*> exploEmitters;
    ThirdPersonController* player = nullptr;
    Transform* playerTransform = nullptr;
    int nodesHit = 0;
    float initLeashDist = 0.0f;
    float currLeashDist = 0.0f;
    float baseFlightSpeed = 20.0f;
    float speedModifier = 1.0f;
    Math::Easing::FunctionType interpType = static_cast<Math::Easing::FunctionType>(24);
    float leashTension = 0.0f;

    VESPER_GAMEPLAY_COMPONENT(ChaseFlyerAI, "class ChaseFlyerAI");
};
VESPER_TYPE_NAME(ChaseFlyerAI::FlyerSaveState, "struct ChaseFlyerAI::FlyerSaveState");
