#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/reflection/typename.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/components/gameplayenums.h"
#include "vesperengines/components/headerstruct.h"
#include "vesperengines/events/event.h"

#include <vector>

class AudioSource;
class AvennaAnimController;
class Camera;
class Checkpoint;
class GameObject;
class MeshRenderer;
class PlayerCamera;
class Rigidbody3D;
class RopeRenderer;
class Transform;
union Mtx44;
union Vec4D;

// The grapple node the player would attach to next.
struct NodeSearchData
{
    enum NodeType
    {
        NONE = 0,
        PULL = 1,
        SWING = 2
    };

    // Forgets the candidate: no node, no type, and a distance every real candidate is nearer than.
    void Refresh();

    GameObject* node = nullptr;
    NodeType nodeType = NONE;
    float nodeDist = 0.0f;
};
VESPER_STRUCT_NAME(NodeSearchData);
VESPER_ENUM_NAME(NodeSearchData::NodeType);

// A gamepad rumble in progress; registered without members, so the editor shows nothing of it.
struct VibrationParameters
{
    // Seconds; 0 means no rumble.
    float duration = 0.0f;
    // Seconds from the start at which the motor speeds begin to move from start to end.
    float fadeStart = 0.0f;
    float elapsed = 0.0f;
    // Low- and high-frequency motor speeds.
    Vec2D startMotors;
    Vec2D endMotors;
    bool stopped = false;
};
VESPER_STRUCT_NAME(VibrationParameters);

// The player: input state, the movement state machine, the grappling hook's state, the respawn
// point and every tuning value of running, jumping, floating, swinging and pulling. All of its
// behaviour is the plug-in's; each method is a guarded call of its slot.
class ThirdPersonController : public Behaviour
{
public:
    ThirdPersonController() = default;

    // [SECTION] The plug-in's methods, exported for its own calls
    // Takes its own copy of the event: what the plug-in changes stays with it.
    void HandleLevelEvent(Event event);
    void ChangeState(MovementState state);
    void ToggleController(bool overrideOn, bool resetInput);
    void SetControllerMode(PlayerControllerMode mode);
    void SetMovementState(MovementState state);
    void SetWalkOnly(bool on);
    void ApplyLeash(Transform* anchor, float distance);
    void ResetInput();
    void DetermineCameraGuide();
    void HandlePlayerGroundMovement();
    void HandlePlayerAirMovement();
    void CalcMovementAndRotation(const Mtx44* cameraMatrix, Vec4D* movement, float* angle);
    void RotatePlayerModel(const float& angle);
    void ReturnToIdealGravity();
    void ReturnToDefaultAirDrag();
    void FindNearestNodes();
    void CheckGrapplingInput();
    void MagnetiseTowardsNearestNode();
    void UpdateDefault();
    void UpdateIdle();
    void UpdateWalkOnly();
    void UpdateInAir();
    void UpdateSwing();
    void UpdatePull();
    void UpdateFloat();
    void UpdateDead();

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
    // [SECTION] Input and links, hidden in the editor (but cameraTransform); links are not owned
    PlayerControllerMode controllerMode = CTRL_ACTIVE;
    VibrationParameters vibController;
    // Input comes from an override (set by ToggleController).
    bool overrideInput = false;
    int mouseDown = 0;
    // The grapple press has been consumed.
    bool mD_used = false;
    int shiftDown = 0;
    int jumpInput = 0;
    Vec2D movementInput;
    Vec2D mouseCameraInput;
    Vec2D controllerCameraInput;
    Vec2D interpMovementInput;
    bool lockCamera = false;
    bool lockonInput = false;
    Transform* transform = nullptr;
    // Where the rope leaves the character.
    Transform* hookPositionTransform = nullptr;
    Rigidbody3D* rigidbody = nullptr;
    AudioSource* audioSource = nullptr;
    RopeRenderer* ropeRenderer = nullptr;
    AvennaAnimController* animController = nullptr;
    MeshRenderer* characterRenderer = nullptr;
    PlayerCamera* playerCamera = nullptr;
    Camera* cameraComponent = nullptr;
    Transform* cameraTransform = nullptr;
    Checkpoint* oldCheckpoint = nullptr;

    // [SECTION] State
    Vec3D respawnPos;
    // Euler degrees.
    Vec3D respawnRot;
    MovementState movementState = ON_GROUND;
    bool walkOnly = false;
    float timeInCurrentState = 0.0f;
    float stateSubTimer = 0.0f;
    // Degrees.
    float currentLookAngle = 0.0f;
    float targetLookAngle = 0.0f;
    bool landingRecoveryActive = false;
    float landingRecoveryTimer = 0.0f;
    float landingRecoverySpeed = 0.0f;
    // Set by ApplyLeash.
    Transform* leashTransform = nullptr;
    float leashDistance = 0.0f;
    // All zero until its Refresh: the distance is 0, not the largest float.
    NodeSearchData nodeSearchData;
    GameObject* currSwingNode = nullptr;
    GameObject* currPullNode = nullptr;
    GameObject* closestNode = nullptr;
    GameObject* closestNodeInRange = nullptr;
    bool isClosestNodeSwing = false;
    // The level's grapple nodes; the vectors' storage is the controller's, the nodes the scene's.
    std::vector<GameObject*> swingNodes;
    std::vector<GameObject*> pullNodes;
    Vec3D swingRopeVector;
    float swingRopeDist = 0.0f;
    Vec3D swingTangentVector;
    Vec3D swingFwdVector;
    float swingDir = 1.0f;
    Vec3D swingFlipVector;
    bool swingingInwards = false;
    bool hitBottom = false;
    bool withinLenRange = false;
    bool launchedOffSwing = false;
    float prevFrameAngle = 0.0f;
    bool canDblJump = false;
    PullState currPullState = PULL_LANDING;
    GameObject* lastPullNode = nullptr;
    float pullCooldownTimer = 0.0f;
    bool launchedOffReel = false;
    float moveSpeedDampener = 1.0f;
    float currRunModifier = 1.0f;

    // [SECTION] Tuning, shown in the editor under the headings
    HeaderStruct GeneralMovementVariables;
    float jumpStrength = 6.0f;
    // Share of the horizontal speed added to a jump.
    float horiVeloPercAddedToJump = 0.5f;
    float moveSpeed = 2.0f;
    float secondsToReachMaxSpeed = 2.0f;
    float runAnimMinSpeed = 0.5f;
    float runAnimMaxSpeed = 1.25f;
    float runModifier = 1.2f;
    // The rigid body's gravity scale that ReturnToIdealGravity moves back to.
    float idealGravityScale = 200.0f;
    float stateGravityScale = 0.0f;
    float dragOnGround = 0.99f;
    // The rigid body's drag that ReturnToDefaultAirDrag moves back to.
    float dragInAir = 0.9f;
    float dragWhileSwinging = 0.95f;
    float dragWhileFloating = 0.999f;
    float dampenerLerpMin = 1000.0f;
    float dampenerLerpMax = 1800.0f;
    float dampenerRecoveryTime = 1.0f;
    float dampenerLowerLimit = 0.2f;
    float landingRecoveryWindow = 0.2f;
    float heavyLandingThreshold = 1000.0f;
    HeaderStruct IdleParameters;
    // Seconds of idling before the relaxed idle.
    float timeToRelax = 2.0f;
    HeaderStruct WalkingParameters;
    float moveAcceleration = 1.0f;
    float moveDeceleration = 0.25f;
    float maxWalkSpeed = 250.0f;
    float maxRunSpeed = 450.0f;
    float walkingMoveSpeed = 0.5f;
    float walkAnimMinSpeed = 0.5f;
    float walkAnimMaxSpeed = 1.0f;
    float walkAnimMaxThreshold = 250.0f;
    HeaderStruct DoubleJumpParameters;
    float dblJumpStrength = 6.0f;
    float dblJumpHoriDampPerc = 0.5f;
    float dblJumpStoreTime = 2.0f;
    bool getDblJumpOnJump = false;
    bool getDblJumpOnSwingRelease = false;
    bool getDblJumpOnPullRelease = false;
    HeaderStruct FloatParameters;
    float floatGravity = 50.0f;
    float floatStaminaDuration = 9999999.0f;
    float airSpeedWhileFloating = 2.0f;
    HeaderStruct GeneralHookMechanics;
    // Largest candidate distances at which the hook attaches.
    float swingAttachRange = 500.0f;
    float swingIdealLength = 300.0f;
    float pullAttachRange = 500.0f;
    float magnetForceRangeMax = 500.0f;
    float magnetForceMultiplierMin = 500.0f;
    float magnetForceMultiplierMax = 1000.0f;
    HeaderStruct SwingRelated;
    // Degrees.
    float maximumSwingAngle = 55.0f;
    float swingOptimalLaunchMaxAngle = 50.0f;
    float swingOptimalLaunchMinAngle = 40.0f;
    float resistIfRopeTooLong = 0.01f;
    float resistIfRopeTooShort = 0.01f;
    float inwardArcLerpRange = 0.6f;
    float inwardArcMinValue = 0.02f;
    float inwardArcMaxValue = 0.02f;
    float outwardArcLerpRange = 0.6f;
    float outwardArcMinValue = 0.05f;
    float outwardArcMaxValue = 0.55f;
    float swingDesiredHorizontalDist = 500.0f;
    bool useSwingDesiredVerticalPeak = true;
    float swingDesiredVerticalPeak = 100.0f;
    HeaderStruct PullRelated;
    float pullAdjustmentTime = 0.25f;
    float pullVerticalLaunchBoost = 0.0f;
    float pullRecoilForce = 50000.0f;
    float pullSlowDownRatio = 0.1f;
    float pullTimeTakenToSlowDown = 1.0f;
    float pullFreezeTime = 0.3f;
    float pullMaximumLaunchingForce = 1000.0f;
    float postPullGravityScale = 50.0f;

    VESPER_GAMEPLAY_COMPONENT(ThirdPersonController, "class ThirdPersonController");
};
