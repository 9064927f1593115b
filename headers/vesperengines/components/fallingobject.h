#pragma once

#include "systems/core/reflection/typename.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

// A platform that gives way under the player: it reddens for timeToFall seconds, falls and goes.
class FallingObject : public Behaviour
{
public:
    enum FallingState
    {
        DEFAULT = 0,
        TRIGGERED = 1,
        FALLING = 2
    };

    FallingObject() = default;

    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter3D(const Collision3D& collision) override;
    void OnCollisionPersist3D(const Collision3D& collision) override;
    void OnCollisionExit3D(Collider3D& collider) override;
    void OnGhostCollisionEnter3D(Collider3D& collider) override;
    void OnGhostCollisionPersist3D(Collider3D& collider) override;
    void OnGhostCollisionExit3D(Collider3D& collider) override;
    void OnApplicationClose() override;
    void OnDisabled() override;
    void OnDestroy() override;

    // A level gives the three settings; all start at zero.
    float timeToFall = 0.0f;
    float fallSpeed = 0.0f;
    float timeToDisappear = 0.0f;
    FallingState state = DEFAULT;
    float timerSinceCollision = 0.0f;
    float timerSinceFalling = 0.0f;

    VESPER_GAMEPLAY_COMPONENT(FallingObject, "class FallingObject");
};
VESPER_ENUM_NAME(FallingObject::FallingState);
