#pragma once

#include "systems/core/math/vec3d.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

class Transform;

// Keeps its object at the offset from the player character it had when it started; the plug-in
// takes the offset and keeps it.
class ConstPlayerOffset : public Behaviour
{
public:
    ConstPlayerOffset() = default;

protected:
    friend struct PlayerTypeRegistration;

    // The plug-in's; OnEnabled passes its failures on, the others are guarded.
    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void OnApplicationClose() override;
    void OnDisabled() override;
    void OnDestroy() override;

public:
    // The proximity darkening; no behaviour reads these, levels keep them.
    bool darkenWithProximity = false;
    float spherecastRange = 0.0f;
    float minProximity = 0.0f;
    float maxProximity = 0.0f;
    float minBrightness = 0.0f;
    float maxBrightness = 0.0f;
    // This object's world position minus the player's, taken at start.
    Vec3D startOffset;
    // The player character's transform; not owned.
    Transform* playerTransform = nullptr;

    VESPER_GAMEPLAY_COMPONENT(ConstPlayerOffset, "class ConstPlayerOffset");
};
