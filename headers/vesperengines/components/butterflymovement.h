/*
 * Holds the settings and positions of an object that circles, beside the hooks that act on them.
 * The fields are public, so outside code can set them directly, while the collision hooks and
 * OnDestroy are protected and reached through the base class or the befriended struct.
 */
#pragma once

#include "systems/core/math/vec3d.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

// Moves its object on a circle of radius round where it started; the plug-in turns it.
class ButterflyMovement : public Behaviour
{
public:
    ButterflyMovement() = default;

    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;

protected:
    friend struct WorldTypeRegistration;

    void OnCollisionEnter3D(const Collision3D& collision) override;
    void OnCollisionPersist3D(const Collision3D& collision) override;
    void OnCollisionExit3D(Collider3D& collider) override;
    void OnGhostCollisionEnter3D(Collider3D& collider) override;
    void OnGhostCollisionPersist3D(Collider3D& collider) override;
    void OnGhostCollisionExit3D(Collider3D& collider) override;
    void OnDestroy() override;

public:
    // Zero here and in speed, so a new component has a circle of no size until both are set.
    float radius = 0.0f;
    // Degrees per second.
    float speed = 0.0f;
    Vec3D originalPos;
    Vec3D currentPos;

    VESPER_GAMEPLAY_COMPONENT(ButterflyMovement, "class ButterflyMovement");
};
