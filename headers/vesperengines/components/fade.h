#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

// Fades a full-screen sprite in or out; when a fade armed by the plug-in ends, it loads a level
// or quits. The timer, the action and the level name live in the plug-in.
class Fade : public Behaviour
{
public:
    Fade() = default;

    // Every hook is the plug-in's; OnEnabled passes its failures on, the others are guarded.
    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionPersist2D(const Collision2D& collision) override;
    void OnCollisionExit2D(Collider2D& collider) override;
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

    // Runs a fade as soon as the component starts.
    bool onAwake = false;
    // The sprite goes from opaque to clear (the scene fades in); otherwise from clear to opaque.
    bool fadeIn = false;
    // Seconds.
    float fadeTime = 0.5f;

    VESPER_GAMEPLAY_COMPONENT(Fade, "class Fade");
};
