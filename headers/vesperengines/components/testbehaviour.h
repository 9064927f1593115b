/*
 * Declares a component that takes lifecycle calls and both 2D and 3D contact calls as virtual
 * overrides, adding no public operation beyond its constructor.
 */
#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

// A developer aid whose behaviour is the plug-in's (level shortcuts, a push on what enters its
// trigger). Every hook is guarded but OnEnabled.
class TestBehaviour : public Behaviour
{
public:
    TestBehaviour() = default;

private:
    // The hooks below are private, yet a virtual call through the base class still reaches them;
    // this friend can also name them directly.
    friend struct LevelTypeRegistration;

    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    // Enter and persist receive a Collision2D, while exit receives just a collider.
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionPersist2D(const Collision2D& collision) override;
    void OnCollisionExit2D(Collider2D& collider) override;
    // Ghost contacts pass a bare collider in each phase, by non-const reference, so a hook can
    // change it.
    void OnGhostCollisionEnter2D(Collider2D& collider) override;
    void OnGhostCollisionPersist2D(Collider2D& collider) override;
    void OnGhostCollisionExit2D(Collider2D& collider) override;
    void OnCollisionEnter3D(const Collision3D& collision) override;
    void OnCollisionPersist3D(const Collision3D& collision) override;
    void OnCollisionExit3D(Collider3D& collider) override;
    void OnGhostCollisionEnter3D(Collider3D& collider) override;
    void OnGhostCollisionPersist3D(Collider3D& collider) override;
    void OnGhostCollisionExit3D(Collider3D& collider) override;
    void OnApplicationClose() override;
    void OnDisabled() override;
    void OnDestroy() override;

    VESPER_GAMEPLAY_COMPONENT(TestBehaviour, "class TestBehaviour");
};
