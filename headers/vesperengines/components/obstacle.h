/*
 * Declares a component that lists no settings of its own, so other code can act only on its
 * presence on an object, while its event handlers stay out of callers' reach.
 */
#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

// Marks an object whose touch kills the character; the player controller looks for it.
class Obstacle : public Behaviour
{
public:
    Obstacle() = default;

private:
    // The handlers below are private, so code outside the class that names them directly needs
    // this friendship.
    friend struct WorldTypeRegistration;

    // Private access does not stop virtual dispatch: a call made through the base class still
    // lands in these overrides.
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

    VESPER_GAMEPLAY_COMPONENT(Obstacle, "class Obstacle");
};
