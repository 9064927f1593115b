#pragma once

#include "systems/core/math/vec3d.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/components/gameplayenums.h"
#include "vesperengines/components/headerstruct.h"

class Camera;

// Shakes the camera object it sits on; the vibration runs in the plug-in, the program holds its
// state and tuning. Every method is the plug-in's, guarded.
class CameraEffects : public Behaviour
{
public:
    CameraEffects() = default;

    // The first parameter is not handed on: the plug-in works on the component called, whatever
    // reference is given (kept: the plug-in's slots take the component and the numbers only).
    void StopVibration(CameraEffects& ignored);
    void PlayVibration(CameraEffects& ignored, float duration, float magnitude, float decay);
    // Field-of-view interpolation; the plug-in's bodies do nothing.
    void SetFOVLerp(CameraEffects& ignored, float from, float to);
    void CallFOVLerp(CameraEffects& ignored, float time);

protected:
    friend struct PlayerTypeRegistration;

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

public:
    // [SECTION] The vibration in progress, hidden in the editor
    // Found among the object's components by the plug-in's wake; not owned.
    Camera* camera = nullptr;
    bool vibrationActive = false;
    // Seconds left.
    float vibrationDuration = 0.0f;
    float vibrationMagnitude = 0.0f;
    // Applied to the magnitude each frame.
    float magnitudeDecay = 0.0f;
    // Offset now added to the camera object's local position.
    Vec3D vibrationCurrDisplacement;

    // [SECTION] Tuning
    HeaderStruct VibrationParameters;
    float vibrationWindMinSpdThreshold = 0.0f;
    float vibrationWindMaxSpdThreshold = 0.0f;
    float vibrationWindMaxMagnitude = 0.0f;
    float vibrationLandingBaseMagnitude = 0.0f;
    float vibrationLandingMaxMagnitude = 0.0f;
    float vibrationLandingBaseDuration = 0.0f;
    float vibrationLandingMaxDuration = 0.0f;
    float vibrationLandingMinSpdThreshold = 0.0f;
    float vibrationLandingMaxSpdThreshold = 0.0f;

    VESPER_GAMEPLAY_COMPONENT(CameraEffects, "class CameraEffects");
};
