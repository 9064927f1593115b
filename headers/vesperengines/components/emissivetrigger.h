#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/events/event.h"

#include <string>

class MeshRenderer;

// Makes one material of the object's model glow once a level event from its "TriggerBox" child
// has arrived: the emission ramps up, then pulses. The glow is the plug-in's.
class EmissiveTrigger : public Behaviour
{
public:
    EmissiveTrigger() = default;

    // Passes the plug-in's failures on, as does OnEnabled; the other hooks are guarded.
    void ReceiveCollisionEvent(Event event);

protected:
    friend struct LevelTypeRegistration;

    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void OnGhostCollisionEnter3D(Collider3D& collider) override;
    void OnGhostCollisionPersist3D(Collider3D& collider) override;
    void OnGhostCollisionExit3D(Collider3D& collider) override;
    void OnApplicationClose() override;
    void OnDisabled() override;
    void OnDestroy() override;

public:
    // Editor settings the behaviour does not read; levels keep them.
    std::string triggerTag = "Player";
    bool activeOnCollision = true;
    bool disableOnExit = false;
    // The entry of the first TexShader's texVec whose emission is driven.
    int emissiveTexIndex = 0;
    float defaultEmissive = 0.0f;
    float minEmissive = 1.0f;
    float maxEmissive = 3.0f;
    // One half of the pulse, in seconds; also scales the ramp.
    float fadePeriod = 2.0f;
    // [SECTION] Run-time state, hidden in the editor
    bool activated = false;
    float timer = 0.0f;
    float currentEmissive = 0.0f;
    // Found on waking; not owned.
    MeshRenderer* mesh = nullptr;

    VESPER_GAMEPLAY_COMPONENT(EmissiveTrigger, "class EmissiveTrigger");
};
