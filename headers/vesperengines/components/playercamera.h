#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/components/gameplayenums.h"
#include "vesperengines/components/guidetargetdata.h"
#include "vesperengines/components/headerstruct.h"
#include "vesperengines/events/event.h"

#include <list>

class Camera;
class GameObject;
class PlayerProfile;
class ThirdPersonController;
class Transform;

// The third-person camera rig: its tuning, its live state and its links to the player and the
// camera. Following, turning, guiding, shaking and the speed lines run in the plug-in; almost
// every method hands its call straight on, so what the plug-in throws reaches the caller.
class PlayerCamera : public Behaviour
{
public:
    PlayerCamera() = default;

    // [SECTION] The plug-in's methods, exported for its own calls
    void SetCameraMode(CameraFollowMode mode);
    void SetGuideTarget(GuideTargetData data);
    void SetGuideOverride(bool on, GuideTargetData data);
    void SetCinematicOverride(bool on, float fov, float idealArmLength, float minArmLength, float maxArmLength,
                              float idealArmHeight);
    void ResetCamera();
    void DetermineFOV();
    // The plug-in's answer, unchanged.
    bool DetermineGuideData();
    void ResolveGuide();
    void HandleCameraRotation();
    void HandleCameraDisplacement();
    void HandleCameraShake();
    void HandleSpeedlines();
    void CalculateXYRotation(Vec3D from, Vec3D to, float* horizontal, float* vertical, int* horizontalSign,
                             int* verticalSign, float horizontalLimit, float verticalLimit);
    void GuideByTarget();
    void GuideByVelocity();
    void GuideByWall();
    void GuideBySwinging();
    void GuideByPulling();
    void GuideByStanding();
    void PlayCamShake(Vec2D magnitude, float duration, bool persists, float decayRate);
    void StopCamShake();
    void PlaySpeedlinesBurst(int linesPerEmission, float fadeInTime, float displayTime, float fadeOutTime,
                             Vec3D direction);
    void PlaySpeedlinesContinuous(float emissionTime, float lifeTime, float totalTime);
    void StopSpeedlines();
    void UpdateCamera(Event event);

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
    // [SECTION] Tuning, shown in the editor
    float horiRotMultiplier = 1.0f;
    float vertRotMultiplier = 1.0f;
    // Degrees.
    float upperVerticalRotationLimit = 30.0f;
    float lowerVerticalRotationLimit = 30.0f;
    float horizontalGuidingLimit = 90.0f;
    // Field of view at rest and at top speed, degrees.
    float idealFOV = 90.0f;
    float maximumFOV = 120.0f;
    // The speed span over which the field of view widens, and the speed at which it starts to.
    float fovVelocityUpperLimit = 600.0f;
    float fovVelocityLowerLimit = 1000.0f;
    float idealArmLength = 0.0f;
    float minArmLength = 0.0f;
    float maxArmLength = 0.0f;
    float idealArmHeight = 0.0f;
    // Speed under which the player counts as standing.
    float stationaryThreshold = 1.0f;
    float followElasticityModifier = 1.0f;
    float followElasticMaxDispPerFrame = 20.0f;
    bool permitGuideBreak = true;
    bool permitGuideRenew = true;
    bool disableGuideRenewOnNewTarget = false;
    float guideBreakThreshold = 0.0f;
    float guideRenewTimeThreshold = 0.0f;
    HeaderStruct Settings;
    float lockonGuidingSpeed = 5.0f;
    float normalGuidingSpeed = 1.0f;
    float inAirGuidingSpeed = 3.0f;
    float velocityGuidingSpeed = 0.5f;
    float pullingHoriGuidingSpeed = 5.0f;
    float pullingVertGuidingSpeed = 2.5f;

    // [SECTION] Live state, hidden in the editor; links are not owned
    CameraMode cameraMode = DEFAULT;
    CameraFollowMode cameraFollowMode = FOLLOW;
    Transform* playerTransform = nullptr;
    ThirdPersonController* player = nullptr;
    Camera* cam = nullptr;
    Transform* camTransform = nullptr;
    Vec3D playerPrevPos;
    float elasticityTotal = 0.0f;
    float currArmLen = 0.0f;
    float currArmHeight = 0.0f;
    Vec2D cumulativeMouseRot;
    Vec2D frameGuidedRot;
    // Degrees.
    Vec3D eulerRotation;
    bool camMove = false;
    GuideTargetData guideData = DefaultGuide();
    GuideTargetData guideOverrideData = DefaultGuide();
    bool guideBroken = false;
    bool guideOverride = false;
    float guideBrokenTime = 0.0f;
    float totalMouseResistance = 0.0f;
    float vertMouseResistance = 0.0f;
    float horiMouseResistance = 0.0f;
    float totalMousePauseTime = 0.0f;
    float currentFOV = 90.0f;
    bool cinematicOverride = false;
    float cinematicFOV = 90.0f;
    float cinematicIdealArmLength = 0.0f;
    float cinematicMinArmLength = 0.0f;
    float cinematicMaxArmLength = 0.0f;
    float cinematicIdealArmHeight = 0.0f;
    bool shakeActive = false;
    bool shakePersists = false;
    float shakeDuration = 0.0f;
    Vec2D shakeMagnitude;
    float shakeDecayRate = 0.0f;
    bool speedlineActive = false;
    int numOfLinesPerEmission = 0;
    float emissionTime = 0.0f;
    float fadeInTime = 0.0f;
    float displayTime = 0.0f;
    float fadeOutTime = 0.0f;
    // The live speed-line objects; they belong to the scene, the list's nodes to the camera.
    std::list<GameObject*> speedlineList;
    // The direction given to PlaySpeedlinesBurst.
    Vec3D speedlineDir;
    float speedlineTimer = 0.0f;
    float totalTimer = 0.0f;
    float speedlineAlpha = 0.0f;
    float lifeTime = 0.0f;
    // Remaining life of each speed line.
    std::list<float> speedlineLife;
    // Seconds the player has stood still.
    float standingTimer = 0.0f;
    float cameraTurningSpeed = 0.0f;
    float cameraOffsetAmount = 0.0f;
    Vec2D currCamInput;
    bool camGuideOn = true;
    Vec2D currGuidingVal;
    // Sensitivity, inversion and guiding options; found again by the plug-in's wake.
    PlayerProfile* profile = nullptr;
    // Seconds.
    float maxWaitingOnGround = 10.0f;
    float maxWaitingInAir = 1.0f;
    float waitingTimer = 0.0f;
    bool onGround = false;

private:
    // Both guide records start with a one-second interpolation on easing curve 24.
    static GuideTargetData DefaultGuide();

    VESPER_GAMEPLAY_COMPONENT(PlayerCamera, "class PlayerCamera");
};
