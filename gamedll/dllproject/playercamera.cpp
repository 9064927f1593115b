// The third-person camera: turning with the mouse and the right stick, the arm behind the player,
// the field of view, guiding, shake and the speed lines. A step that calls another step goes
// through the program's PlayerCamera method of that name, so every call enters its slot.

#include "dllbinding.h"
#include "dllbodies.h"
#include "playercamera.h"
#include "utilities.h"

#include "systems/engines/gameengine.h"
#include "systems/engines/time.h"
#include "systems/graphics/camera.h"
#include "systems/input/input.h"
#include "systems/input/inputprofile.h"
#include "systems/physics/physicscast.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <list>

namespace
{
constexpr float degreesPerRadian = 180.0f / 3.1415927f;
// The asset paths' "\" to "/" rule finds it below data/Archetypes/.
constexpr const char* speedlineArchetype = "data\\Archetypes\\Speedline.vpa";

float FrameTime()
{
    return Time::GetTime().GetScaledDeltaTime();
}

float Ease(float value, float target, float rate)
{
    return value + (target - value) * rate;
}

// v scaled to length 1 by the exact square root; the zero vector stays zero. The engine's fast
// normalisation is off by up to 0.2 %, which acos turns into degrees near a straight-ahead aim:
// the guides would chase a target already in view.
Vec3D Unit(const Vec3D& v)
{
    const float length = std::sqrt(v.sqrMagnitude());
    return length > 0.0f ? v * (1.0f / length) : v;
}

float Length(const Vec3D& v)
{
    return std::sqrt(v.sqrMagnitude());
}

// The angle between two unit vectors in degrees; rounding can leave their dot product a hair
// beyond 1, which acos would turn into NaN.
float AngleBetween(const Vec3D& a, const Vec3D& b)
{
    return std::acos(std::clamp(vec3DotProduct(a, b), -1.0f, 1.0f)) * degreesPerRadian;
}

// The yaw as the camera counts it: the negated Euler yaw, kept in [0, 360).
float CameraYaw(float objectYaw)
{
    return objectYaw >= 180.0f ? 360.0f - objectYaw : -objectYaw;
}

bool GamepadConnected()
{
    InputProfile* input = Input::GetProfile();
    return input != nullptr && input->gamepadConnected();
}

Vec3D PlayerVelocity(const PlayerCamera& camera)
{
    const Rigidbody3D* body = camera.player != nullptr ? camera.player->rigidbody : nullptr;
    return body != nullptr ? body->velocity : Vec3D(0.0f, 0.0f, 0.0f);
}

bool Grounded(MovementState state)
{
    return state == IDLE || state == WALKONLY || state == ON_GROUND;
}

// The guiding multipliers of the device in use: (horizontal, vertical).
Vec2D GuidingMultipliers(const PlayerProfile& profile)
{
    if (GamepadConnected())
        return Vec2D(profile.crtlHoriMasterGuidingMul, profile.crtlVertMasterGuidingMul);
    return Vec2D(profile.mouseHoriMasterGuidingMul, profile.mouseVertMasterGuidingMul);
}

void SubscribeToPlayer(PlayerCamera* camera)
{
    GameObject* playerObject = camera->player->GetGameObject();
    SubscribeFromGame(*playerObject, EventType::cameraEvent, camera->GetGameObject(),
                      [camera](Observer*, Event event) { camera->UpdateCamera(event); });
}

// The loader drops the old Game's callbacks at a reload: a linked camera subscribes again.
const bool reloadStepsRegistered = RegisterReloadSteps("class PlayerCamera", nullptr, [](Component* component) {
    auto* camera = static_cast<PlayerCamera*>(component);
    if (camera->player != nullptr)
        SubscribeToPlayer(camera);
});
} // namespace

// [SECTION] Lifecycle

void PlayerCamera_Awake(PlayerCamera* camera)
{
    camera->currArmLen = camera->idealArmLength;
    camera->currArmHeight = camera->idealArmHeight;
    camera->cameraFollowMode = FOLLOW;
    camera->standingTimer = 0.0f;
}

void PlayerCamera_Start(PlayerCamera* camera)
{
    GameObject* object = camera->GetGameObject();
    camera->cam = object->GetComponent<Camera>();
    GameObject* parent = object->GetParent();
    ThirdPersonController* controller = parent != nullptr ? parent->GetComponent<ThirdPersonController>() : nullptr;
    if (controller == nullptr)
        return;
    camera->player = controller;
    camera->playerTransform = parent->GetTransform();
    camera->playerPrevPos = camera->playerTransform->GetWorldPosition();
    camera->camTransform = object->GetTransform();
    // From here the camera moves by itself, no longer carried by the player's transform.
    object->AddToCurrentLevel();
    SubscribeToPlayer(camera);
    const Vec3D rotation = camera->playerTransform->GetLocalRotation();
    camera->eulerRotation = Vec3D(rotation.x, CameraYaw(rotation.y), rotation.z);
    camera->camTransform->SetWorldRotation(rotation);
    camera->profile = &GameEngine::gameEngine->profile;
}

namespace
{
// Eases the projection distance: nearer (a wider view) while the player runs fast through the air
// along the view, back to 5 otherwise.
void EaseLensDistance(PlayerCamera& camera)
{
    if (camera.cam == nullptr)
        return;
    const ThirdPersonController& player = *camera.player;
    const bool fast = PlayerVelocity(camera).sqrMagnitude() > 500000.0f && player.movementState != ON_GROUND &&
                      (player.movementInput.x != 0.0f || player.movementInput.y != 0.0f) &&
                      vec3DotProduct(camera.camTransform->GetForwardVector(),
                                     camera.playerTransform->GetForwardVector()) > 0.25f;
    const float distance = camera.cam->GetDistance();
    camera.cam->ChangeDistance(Ease(distance, fast ? 4.0f : 5.0f, 0.025f));
}

void SetMouseSensitivity(PlayerProfile& profile, float mouse, float controller)
{
    profile.mseHoriSensitivity = mouse;
    profile.mseVertSensitivity = mouse;
    profile.crtlerHoriSensitivity = controller;
    profile.crtlerVertSensitivity = controller;
}

void SetGuiding(PlayerProfile& profile, float multiplier)
{
    profile.crtlHoriMasterGuidingMul = multiplier;
    profile.crtlVertMasterGuidingMul = multiplier;
    profile.mouseHoriMasterGuidingMul = multiplier;
    profile.mouseVertMasterGuidingMul = multiplier;
}

// The developer presets on Shift and a digit; they write the game engine's profile, which is
// saved with the rest of it (kept: the developers tune the feel this way while playing).
void ApplyPresets(PlayerProfile& profile)
{
    if (!Input::GetKey(KeyCode::Shift))
        return;
    if (Input::GetKeyDown(KeyCode::Alpha1))
    {
        std::cout << "Low Sensitivity" << std::endl;
        SetMouseSensitivity(profile, 0.5f, 2.0f);
    }
    else if (Input::GetKeyDown(KeyCode::Alpha2))
    {
        std::cout << "Default Sensitivity" << std::endl;
        SetMouseSensitivity(profile, 0.75f, 3.5f);
    }
    else if (Input::GetKeyDown(KeyCode::Alpha3))
    {
        std::cout << "High Sensitivity" << std::endl;
        SetMouseSensitivity(profile, 1.0f, 5.0f);
    }
    if (Input::GetKeyDown(KeyCode::Alpha4))
    {
        std::cout << "No Guiding" << std::endl;
        SetGuiding(profile, 0.0f);
    }
    else if (Input::GetKeyDown(KeyCode::Alpha5))
    {
        std::cout << "Default Guiding" << std::endl;
        SetGuiding(profile, 1.0f);
    }
    else if (Input::GetKeyDown(KeyCode::Alpha6))
    {
        std::cout << "High Guiding" << std::endl;
        SetGuiding(profile, 2.0f);
    }
    if (Input::GetKeyDown(KeyCode::Alpha0))
    {
        profile.crtlerHoriInverted = !profile.crtlerHoriInverted;
        profile.crtlerVertInverted = !profile.crtlerVertInverted;
        std::cout << "Inverted: " << (profile.crtlerHoriInverted ? 1 : 0) << std::endl;
    }
}
} // namespace

void PlayerCamera_Update(PlayerCamera* camera)
{
    if (camera->shakeActive)
        camera->HandleCameraShake();
    // A camera that found no player at Start has nothing to follow and no profile to write; the
    // shake is the only part that needs neither.
    if (camera->player == nullptr || camera->profile == nullptr)
        return;
    if (camera->speedlineActive)
        camera->HandleSpeedlines();
    else
        EaseLensDistance(*camera);
    ApplyPresets(*camera->profile);
}

// [SECTION] The camera step

void PlayerCamera_UpdateCamera(PlayerCamera* camera, Event)
{
    if (camera->player == nullptr || camera->profile == nullptr)
        return;
    ThirdPersonController& player = *camera->player;
    if (player.lockCamera)
        return;
    const PlayerProfile& profile = *camera->profile;

    Vec2D input = player.mouseCameraInput;
    input.x *= (profile.mseHoriInverted ? -1.0f : 1.0f) * profile.mseHoriSensitivity;
    input.y *= (profile.mseVertInverted ? -1.0f : 1.0f) * profile.mseVertSensitivity;
    input.x += profile.crtlerHoriSensitivity * player.controllerCameraInput.x * (profile.crtlerHoriInverted ? -1.0f : 1.0f);
    input.y += profile.crtlerVertSensitivity * player.controllerCameraInput.y * (profile.crtlerVertInverted ? 1.0f : -1.0f);
    camera->currCamInput = input;

    const Vec2D guiding = GuidingMultipliers(profile);
    const bool nodeNear = player.nodeSearchData.node != nullptr && (guiding.x > 0.0f || guiding.y > 0.0f);

    // Stepping sideways with the camera left alone turns it slowly into the walk.
    const float sideways = player.movementInput.y;
    const MovementState state = player.movementState;
    if (input.sqrMagnitude() < 0.005f && std::fabs(sideways) > 0.5f && state != SWINGING && state != PULLING)
        camera->cameraTurningSpeed = Ease(camera->cameraTurningSpeed, sideways * 0.5f, std::fabs(sideways) * 0.05f);
    else
        camera->cameraTurningSpeed = Ease(camera->cameraTurningSpeed, 0.0f, 0.25f);
    input.x += camera->cameraTurningSpeed;

    if (input.sqrMagnitude() != 0.0f)
        camera->standingTimer = 0.0f;

    if (camera->cameraFollowMode == ELASTIC)
        input *= 0.5f;
    else if (state == PULLING)
        input *= 0.9f;
    else if (nodeNear)
    {
        // Slower the nearer the view is to the node, so the player can settle on it.
        const Vec3D position = camera->camTransform->GetWorldPosition();
        const Vec3D toNode = Unit(player.nodeSearchData.node->GetTransform()->GetWorldPosition() - position);
        const float angle = AngleBetween(camera->camTransform->GetForwardVector(), toNode);
        if (angle < 45.0f)
            input *= angle / 45.0f * 0.65f + 0.35f;
    }

    camera->camMove = input.sqrMagnitude() > 0.005f;
    camera->cumulativeMouseRot.x += input.x * camera->horiRotMultiplier;
    camera->cumulativeMouseRot.y -= input.y * camera->vertRotMultiplier;

    const bool grounded = Grounded(state);
    if (camera->camMove || camera->onGround != grounded)
    {
        camera->waitingTimer = 0.0f;
        camera->frameGuidedRot = Vec2D(0.0f, 0.0f);
        camera->currGuidingVal = Vec2D(0.0f, 0.0f);
        camera->onGround = grounded;
    }
    camera->waitingTimer += FrameTime();
    if (camera->waitingTimer > (grounded ? camera->maxWaitingOnGround : camera->maxWaitingInAir))
        camera->ResolveGuide();

    camera->HandleCameraRotation();
    camera->HandleCameraDisplacement();
    camera->DetermineFOV();
}

void PlayerCamera_HandleCameraRotation(PlayerCamera* camera)
{
    if (camera->player == nullptr || camera->profile == nullptr)
        return;
    const ThirdPersonController& player = *camera->player;
    Vec2D& pending = camera->cumulativeMouseRot;
    Vec2D& guided = camera->frameGuidedRot;

    // 15% of the pending turn is spent every sixtieth of a second, so the turn settles in the
    // same time at every frame rate and a long frame takes a larger share.
    const float share = PerFrameShare(0.15f, FrameTime());
    float h = pending.x * share;
    float p = pending.y * share;
    pending.x -= h;
    pending.y -= p;
    if (std::fabs(pending.x) <= 0.01f)
        pending.x = 0.0f;
    if (std::fabs(pending.y) <= 0.01f)
        pending.y = 0.0f;

    // Input against a lock-on guide cancels it.
    if (player.lockonInput && player.nodeSearchData.node != nullptr && camera->camMove)
    {
        if (pending.y * guided.y < 0.0f)
            guided.y = 0.0f;
        if (pending.x * guided.x < 0.0f)
            guided.x = 0.0f;
    }

    const float upper = camera->upperVerticalRotationLimit;
    const float lower = camera->lowerVerticalRotationLimit;
    const float pitch = camera->eulerRotation.x;
    if (p > 0.0f && pitch < 0.0f)
        p *= pitch / upper + 1.0f;
    else if (p < 0.0f && pitch > 0.0f)
        p *= 1.0f - pitch / lower;

    Vec2D& smoothed = camera->currGuidingVal;
    if (!camera->camMove)
    {
        const float adaptive = (camera->profile->adaptiveGuiding ? 1.0f : 0.0f) * camera->profile->adaptiveMul;
        const Vec2D multipliers = GuidingMultipliers(*camera->profile);
        smoothed.x = Ease(smoothed.x, (adaptive + multipliers.y) * guided.y, 0.035f);
        smoothed.y = Ease(smoothed.y, (adaptive + multipliers.x) * guided.x, 0.035f);
    }
    else
    {
        smoothed.x = Ease(smoothed.x, 0.0f, 0.1f);
        smoothed.y = Ease(smoothed.y, 0.0f, 0.1f);
    }
    const float guideOn = camera->camGuideOn ? 1.0f : 0.0f;
    h += guideOn * smoothed.y;
    p += guideOn * smoothed.x;

    const float pitchAfter = pitch - p;
    const float sign = p < 0.0f ? -1.0f : 1.0f;
    if (pitchAfter < -upper)
        p = (upper - std::fabs(pitch)) * sign;
    else if (pitchAfter > lower)
        p = (lower - std::fabs(pitch)) * sign;

    GameObject* object = camera->GetGameObject();
    object->Rotate(h * camera->horiRotMultiplier, Vec3D::Y, true);
    object->Rotate(-p, Vec3D::X, true);
    camera->eulerRotation.x -= p;
    camera->eulerRotation.y += h * camera->horiRotMultiplier;
}

void PlayerCamera_SetCameraMode(PlayerCamera* camera, CameraFollowMode mode)
{
    if (camera->cameraFollowMode != mode)
        camera->elasticityTotal = 0.0f;
    camera->cameraFollowMode = mode;
}

namespace
{
// Where the arm of height and length (at most) from the player's position along back ends: short
// of whatever stands behind her, and 5 units shorter still (kept: the pull-in of every frame).
// The arm's length is stored.
Vec3D ArmEnd(PlayerCamera& camera, const Vec3D& back, float height, float length)
{
    const Vec3D pivot = camera.playerTransform->GetWorldPosition() + Vec3D(0.0f, height, 0.0f);
    const std::list<CastHit> hits =
        PhysicsCast::RayCast(pivot, back, length, false, false, camera.player->GetGameObject(), nullptr);
    for (const CastHit& hit : hits)
        length = std::min(length, hit.distance);
    camera.currArmLen = length - 5.0f;
    return pivot + back * camera.currArmLen;
}
} // namespace

void PlayerCamera_ResetCamera(PlayerCamera* camera)
{
    if (camera->playerTransform == nullptr || camera->camTransform == nullptr)
        return;
    const float yaw = camera->playerTransform->GetLocalRotation().y;
    camera->eulerRotation = Vec3D(0.0f, CameraYaw(yaw), 0.0f);
    camera->camTransform->SetWorldRotation(Vec3D(0.0f, yaw, 0.0f));
    // Behind her at once, as at the level's start: from wherever the camera was left (a fall
    // below the floor, the far end of a level) it would otherwise show what is there for the
    // frames it takes to follow her.
    if (camera->player != nullptr)
    {
        // At the arm's rest: where its easing toward the ideal length and the pull-in balance.
        camera->currArmHeight = camera->idealArmHeight;
        camera->camTransform->SetWorldPosition(ArmEnd(*camera, camera->camTransform->GetBackVector(),
                                                      camera->currArmHeight, camera->idealArmLength - 95.0f));
    }
    camera->cumulativeMouseRot = Vec2D(0.0f, 0.0f);
    camera->frameGuidedRot = Vec2D(0.0f, 0.0f);
    camera->currGuidingVal = Vec2D(0.0f, 0.0f);
    // Guiding stops until someone sets a new target.
    camera->guideData.guideType = GuideTargetData::NONE;
    camera->guideOverrideData.guideType = GuideTargetData::NONE;
    camera->cameraTurningSpeed = 0.0f;
    camera->cameraOffsetAmount = 0.0f;
}

// [SECTION] Arm and field of view

namespace
{
struct ArmTarget
{
    float height;
    float length;
};

ArmTarget NormalArmTarget(const PlayerCamera& camera)
{
    const float height = camera.idealArmHeight;
    const float length = camera.idealArmLength;
    switch (camera.player->movementState)
    {
    case PULLING:
        if (camera.player->currPullState == PULL_LANDING || camera.player->currPullState == PULL_LAUNCHING)
            return {height + 25.0f, length * 1.5f};
        return {height * 1.25f, length * 1.5f};
    case SWINGING:
        return {height + 15.0f, length * 1.25f};
    case IN_AIR:
        return {height, length * 1.25f};
    default:
        return {height, length};
    }
}
} // namespace

void PlayerCamera_SetCinematicOverride(PlayerCamera* camera, bool on, float fov, float idealArmLength,
                                       float minArmLength, float maxArmLength, float idealArmHeight)
{
    camera->cinematicOverride = on;
    // A 0 keeps the earlier value.
    const auto store = [](float& field, float value) {
        if (value != 0.0f)
            field = value;
    };
    store(camera->cinematicFOV, fov);
    store(camera->cinematicIdealArmLength, idealArmLength);
    store(camera->cinematicMinArmLength, minArmLength);
    store(camera->cinematicMaxArmLength, maxArmLength);
    store(camera->cinematicIdealArmHeight, idealArmHeight);
}

void PlayerCamera_HandleCameraDisplacement(PlayerCamera* camera)
{
    if (camera->player == nullptr || camera->cam == nullptr)
        return;
    const ThirdPersonController& player = *camera->player;
    const Vec3D back(camera->cam->GetBack());
    const Vec3D right(camera->cam->GetRight());
    // Each easing takes its share every sixtieth of a second, so the arm and the camera follow
    // her in the same time at every frame rate: eased by the frame, an arm pulled in short by a
    // wall behind her took four times as long to reach out again at 15 frames a second.
    const float dt = FrameTime();
    const auto ease = [dt](float value, float target, float share) {
        return Ease(value, target, PerFrameShare(share, dt));
    };

    float lengthTarget = 0.0f;
    if (camera->cinematicOverride)
    {
        if (player.movementState == ON_GROUND)
            camera->currArmHeight = ease(camera->currArmHeight, camera->cinematicIdealArmHeight, 0.05f);
        else if (player.movementState == PULLING)
            camera->currArmHeight = ease(camera->currArmHeight, camera->cinematicIdealArmHeight * 1.5f, 0.05f);
        lengthTarget = camera->cinematicIdealArmLength;
    }
    else
    {
        const ArmTarget target = NormalArmTarget(*camera);
        camera->currArmHeight = ease(camera->currArmHeight, target.height, 0.05f);
        lengthTarget = target.length;
    }
    // The arm stops short of whatever stands behind the player. Its easing and the pull-in of 5
    // a frame balance 100 short of the target at 60 frames a second; a longer frame, easing
    // further, is pulled in as much further, so the arm rests there at every frame rate.
    const float lengthShare = PerFrameShare(0.05f, dt);
    const float eased = ease(camera->currArmLen, lengthTarget, 0.05f) - (100.0f * lengthShare - 5.0f);
    Vec3D target = ArmEnd(*camera, back, camera->currArmHeight, eased);

    const float sideways = player.movementInput.y;
    if (sideways > 0.5f)
        camera->cameraOffsetAmount = ease(camera->cameraOffsetAmount, 25.0f, 0.05f);
    else if (sideways < -0.5f)
        camera->cameraOffsetAmount = ease(camera->cameraOffsetAmount, -25.0f, 0.05f);
    else
        camera->cameraOffsetAmount = ease(camera->cameraOffsetAmount, 0.0f, 0.15f);
    target += right * camera->cameraOffsetAmount;

    Transform& transform = *camera->camTransform;
    const Vec3D position = transform.GetWorldPosition();
    switch (camera->cameraFollowMode)
    {
    case FOLLOW:
        transform.SetWorldPosition(position + (target - position) * PerFrameShare(0.85f, dt));
        break;
    case ELASTIC:
        transform.SetWorldPosition(position + (target - position) * PerFrameShare(0.15f, dt));
        break;
    case PARALLEL:
        if (const Rigidbody3D* body = camera->playerTransform->GetGameObject()->GetComponent<Rigidbody3D>())
            // The player moves on the physics clock: the camera keeps pace with her.
            transform.SetWorldPosition(position + body->velocity * PhysicsFrameTime() * 0.7f);
        break;
    case FREE:
        break;
    }
    camera->playerPrevPos = camera->playerTransform->GetWorldPosition();
}

float FieldOfViewBlend(float speed, float lowerLimit, float upperLimit)
{
    // A zero span widens at once above the lower limit instead of dividing by it.
    if (upperLimit == 0.0f)
        return speed > lowerLimit ? 1.0f : 0.0f;
    const float t = (speed - lowerLimit) / upperLimit;
    if (!(t >= 0.0f))
        return 0.0f;
    const float u = std::min(t, 1.0f);
    return u <= 0.5f ? 2.0f * u * u : 1.0f - 2.0f * (u - 1.0f) * (u - 1.0f);
}

void PlayerCamera_DetermineFOV(PlayerCamera* camera)
{
    if (camera->player == nullptr || camera->cam == nullptr)
        return;
    if (camera->player->movementState == ON_GROUND)
        camera->currentFOV = Ease(camera->currentFOV, camera->idealFOV, 0.02f);
    else
    {
        const float blend =
            FieldOfViewBlend(PlayerVelocity(*camera).magnitude(), camera->fovVelocityLowerLimit, camera->fovVelocityUpperLimit);
        const float target = (camera->maximumFOV - camera->idealFOV) * blend + camera->idealFOV;
        camera->currentFOV = Ease(camera->currentFOV, target, 0.025f);
    }
    camera->cam->ChangeFov(camera->currentFOV, -1.0f);
}

// [SECTION] Guiding

void PlayerCamera_SetGuideTarget(PlayerCamera* camera, GuideTargetData data)
{
    camera->guideData = data;
}

void PlayerCamera_SetGuideOverride(PlayerCamera* camera, bool on, GuideTargetData data)
{
    camera->guideOverride = on;
    camera->guideOverrideData = data;
}

bool PlayerCamera_DetermineGuideData(PlayerCamera*)
{
    return true;
}

void PlayerCamera_ResolveGuide(PlayerCamera* camera)
{
    camera->frameGuidedRot = Vec2D(0.0f, 0.0f);
    if (camera->camMove || camera->player == nullptr)
        return;
    const GuideTargetData& request = camera->guideOverride ? camera->guideOverrideData : camera->guideData;
    if (!request.guideActive)
        return;
    const Vec2D movement = camera->player->movementInput;
    if (movement.x == 0.0f && movement.y == 0.0f)
        camera->standingTimer += FrameTime();
    else
        camera->standingTimer = 0.0f;
    switch (request.guideType)
    {
    case GuideTargetData::TARGET:
    case GuideTargetData::LANTERN:
        camera->GuideByTarget();
        camera->GuideByWall();
        break;
    case GuideTargetData::AWAY_FROM_WALL:
        camera->GuideByWall();
        break;
    case GuideTargetData::VELOCITY:
        camera->GuideByVelocity();
        break;
    case GuideTargetData::SWINGING:
        camera->GuideBySwinging();
        break;
    case GuideTargetData::PULLING:
        camera->GuideByPulling();
        break;
    case GuideTargetData::STANDING:
        if (camera->standingTimer > 2.0f)
            camera->GuideByStanding();
        break;
    default:
        break;
    }
}

void PlayerCamera_CalculateXYRotation(PlayerCamera* camera, Vec3D aim, Vec3D view, float* yaw, float* pitch,
                                      int* yawSign, int* pitchSign, float yawDeadZone, float pitchDeadZone)
{
    Vec3D aimFlat(aim.x, 0.0f, aim.z);
    Vec3D viewFlat(view.x, 0.0f, view.z);
    // The view swung about the vertical into the vertical plane of aim, keeping its own height
    // and horizontal length; onto the far side when the two look apart.
    const float side = vec3DotProduct(viewFlat, aimFlat) > 0.0f ? 1.0f : -1.0f;
    const float scale = side * Length(viewFlat) / Length(aimFlat);
    Vec3D swung(aimFlat.x * scale, view.y, aimFlat.z * scale);
    aimFlat = Unit(aimFlat);
    viewFlat = Unit(viewFlat);
    swung = Unit(swung);
    const Vec3D aimUnit = Unit(aim);

    const float yawAngle = AngleBetween(viewFlat, aimFlat);
    const Vec3D right = camera->cam != nullptr ? Vec3D(camera->cam->GetRight()) : Vec3D(0.0f, 0.0f, 0.0f);
    *yawSign = vec3DotProduct(aimFlat, right) > vec3DotProduct(viewFlat, right) ? 1 : -1;
    const float pitchAngle = AngleBetween(swung, aimUnit);
    *pitchSign = aimUnit.y > swung.y ? 1 : -1;

    *yaw = yawAngle > yawDeadZone ? static_cast<float>(*yawSign) * (yawAngle - yawDeadZone) : 0.0f;
    *pitch = pitchAngle > pitchDeadZone ? static_cast<float>(*pitchSign) * (pitchAngle - pitchDeadZone) : 0.0f;

    // The guided view keeps within the camera's pitch range.
    const float elevation = AngleBetween(viewFlat, Unit(view));
    const float signedElevation = swung.y > 0.0f ? elevation : -elevation;
    if (signedElevation + *pitch > camera->upperVerticalRotationLimit)
        *pitch = (camera->upperVerticalRotationLimit - elevation) * static_cast<float>(*pitchSign);
    else if (signedElevation + *pitch < -camera->lowerVerticalRotationLimit)
        *pitch = (camera->lowerVerticalRotationLimit - elevation) * static_cast<float>(*pitchSign);
}

namespace
{
// How one aiming step turns the camera.
struct AimPlan
{
    float yawDeadZone;
    float pitchDeadZone;
    bool horizontalCheck;
    // A rate of 0 means the step does not guide that way.
    float horizontalRate;
    float verticalRate;
};

Vec3D CameraPosition(const PlayerCamera& camera)
{
    return camera.GetGameObject()->GetTransform()->GetWorldPosition();
}

Vec3D ViewDirection(const PlayerCamera& camera)
{
    return -Vec3D(camera.cam->GetBack());
}

// The override's point while one is in force, else the step's own.
Vec3D GuidePoint(const PlayerCamera& camera, const Vec3D& ownPoint)
{
    if (!camera.guideOverride)
        return ownPoint;
    const GuideTargetData& data = camera.guideOverrideData;
    return data.objReference != nullptr ? data.objReference->GetTransform()->GetWorldPosition() : data.lookAtPosition;
}

Vec3D RequestPoint(const GuideTargetData& data)
{
    return data.objReference != nullptr ? data.objReference->GetTransform()->GetWorldPosition() : data.lookAtPosition;
}

struct Angles
{
    float yaw = 0.0f;
    float pitch = 0.0f;
};

Angles Calculate(PlayerCamera& camera, const Vec3D& aim, const AimPlan& plan)
{
    Angles angles;
    int yawSign = 0;
    int pitchSign = 0;
    camera.CalculateXYRotation(aim, ViewDirection(camera), &angles.yaw, &angles.pitch, &yawSign, &pitchSign,
                               plan.yawDeadZone, plan.pitchDeadZone);
    return angles;
}

bool BeyondHorizontalLimit(const PlayerCamera& camera, const AimPlan& plan, const Angles& angles)
{
    return plan.horizontalCheck && std::fabs(angles.yaw) > camera.horizontalGuidingLimit;
}

// Guiding aims at what is still missing once the pending turn is spent.
void AddGuiding(PlayerCamera& camera, const AimPlan& plan, const Angles& angles)
{
    const float dt = FrameTime();
    if (plan.horizontalRate != 0.0f)
        camera.frameGuidedRot.x += (angles.yaw - camera.cumulativeMouseRot.x) * dt * plan.horizontalRate;
    if (plan.verticalRate != 0.0f)
        camera.frameGuidedRot.y += (angles.pitch - camera.cumulativeMouseRot.y) * dt * plan.verticalRate;
}

// The common pattern of the aiming steps, for a step whose aim is the direction to its point.
void GuideTowards(PlayerCamera& camera, const Vec3D& ownPoint, const AimPlan& plan)
{
    const Vec3D aim = GuidePoint(camera, ownPoint) - CameraPosition(camera);
    const Angles angles = Calculate(camera, aim, plan);
    if (!BeyondHorizontalLimit(camera, plan, angles))
        AddGuiding(camera, plan, angles);
}

bool CanGuide(const PlayerCamera& camera)
{
    return camera.player != nullptr && camera.cam != nullptr;
}
} // namespace

void PlayerCamera_GuideByTarget(PlayerCamera* camera)
{
    if (!CanGuide(*camera))
        return;
    ThirdPersonController& player = *camera->player;
    const bool lockon = player.lockonInput;
    const float rate = lockon ? camera->lockonGuidingSpeed
                              : (player.movementState == IN_AIR ? camera->inAirGuidingSpeed : camera->normalGuidingSpeed);
    const AimPlan plan{lockon ? 2.0f : 5.0f, lockon ? 5.0f : 10.0f, true, rate, rate};
    const Vec3D aim = GuidePoint(*camera, RequestPoint(camera->guideData)) - CameraPosition(*camera);
    const Angles angles = Calculate(*camera, aim, plan);
    if (BeyondHorizontalLimit(*camera, plan, angles))
        return;
    // Turning hard against the lock-on ends it.
    const Vec2D pending = camera->cumulativeMouseRot;
    if (lockon && ((angles.pitch * pending.y < 0.0f && std::fabs(angles.pitch) > 15.0f) ||
                   (angles.yaw * pending.x < 0.0f && std::fabs(angles.yaw) > 15.0f)))
    {
        player.lockonInput = false;
        camera->frameGuidedRot = Vec2D(0.0f, 0.0f);
        return;
    }
    AddGuiding(*camera, plan, angles);
}

void PlayerCamera_GuideByVelocity(PlayerCamera* camera)
{
    if (!CanGuide(*camera))
        return;
    const AimPlan plan{0.0f, 5.0f, false, 0.0f, camera->velocityGuidingSpeed};
    const Vec3D position = CameraPosition(*camera);
    const Vec3D toPoint = GuidePoint(*camera, position + PlayerVelocity(*camera)) - position;
    // Along the axis of motion, whichever way it points.
    const Vec3D aim = vec3DotProduct(toPoint, ViewDirection(*camera)) > 0.0f ? toPoint : -toPoint;
    AddGuiding(*camera, plan, Calculate(*camera, aim, plan));
}

void PlayerCamera_GuideBySwinging(PlayerCamera* camera)
{
    if (!CanGuide(*camera))
        return;
    const Vec3D ownPoint = CameraPosition(*camera) + camera->playerTransform->GetForwardVector() * 100.0f;
    GuideTowards(*camera, ownPoint, AimPlan{5.0f, 15.0f, true, 5.0f, 0.0f});
}

void PlayerCamera_GuideByPulling(PlayerCamera* camera)
{
    if (!CanGuide(*camera))
        return;
    GuideTowards(*camera, RequestPoint(camera->guideData),
                 AimPlan{2.0f, 2.0f, true, camera->pullingHoriGuidingSpeed, camera->pullingVertGuidingSpeed});
}

void PlayerCamera_GuideByStanding(PlayerCamera* camera)
{
    if (!CanGuide(*camera))
        return;
    const Vec3D view = ViewDirection(*camera);
    const Vec3D position = CameraPosition(*camera);
    Vec3D facing = camera->playerTransform->GetForwardVector();
    if (vec3DotProduct(facing, view) <= 0.0f)
        facing = -facing;
    // A point behind the camera, or a facing straight across the view, has no angles to aim by.
    if (vec3DotProduct(GuidePoint(*camera, position + facing) - position, view) <= 0.0f)
        return;
    GuideTowards(*camera, position + facing, AimPlan{2.0f, 5.0f, true, 0.1f, 0.1f});
}

// [SECTION] Shake

void PlayerCamera_PlayCamShake(PlayerCamera* camera, Vec2D magnitude, float duration, bool persists, float decayRate)
{
    camera->StopCamShake();
    camera->shakeDuration = duration;
    camera->shakeMagnitude = magnitude;
    camera->shakeDecayRate = decayRate;
    camera->shakeActive = true;
    camera->shakePersists = persists;
}

void PlayerCamera_StopCamShake(PlayerCamera* camera)
{
    camera->shakeActive = false;
    camera->shakePersists = false;
    camera->shakeDuration = 0.0f;
    camera->shakeMagnitude = Vec2D(0.0f, 0.0f);
    camera->shakeDecayRate = 0.0f;
}

void PlayerCamera_HandleCameraShake(PlayerCamera* camera)
{
    camera->shakeMagnitude *= camera->shakeDecayRate;
    camera->shakeDuration -= FrameTime();
    if (camera->shakeMagnitude.sqrMagnitude() < 0.01f || (camera->shakeDuration < 0.0f && !camera->shakePersists))
    {
        camera->StopCamShake();
        return;
    }
    Transform& transform = *camera->GetGameObject()->GetTransform();
    const Vec3D position = transform.GetWorldPosition();
    const Vec3D up = transform.GetUpVector();
    const Vec3D right = transform.GetRightVector();
    const Vec2D magnitude = camera->shakeMagnitude;
    const float upward = RandomFloat(-magnitude.y, magnitude.y);
    const float sideways = RandomFloat(-magnitude.x, magnitude.x);
    transform.SetWorldPosition(position + up * upward + right * sideways);
}

// [SECTION] Speed lines

void PlayerCamera_PlaySpeedlinesBurst(PlayerCamera* camera, int count, float fadeIn, float display, float fadeOut,
                                      Vec3D direction)
{
    camera->StopSpeedlines();
    camera->fadeOutTime = fadeOut;
    camera->fadeInTime = fadeIn;
    camera->speedlineDir = direction;
    camera->displayTime = display;
    camera->numOfLinesPerEmission = count;
    camera->speedlineActive = true;
}

void PlayerCamera_PlaySpeedlinesContinuous(PlayerCamera* camera, float interval, float lineLife, float duration)
{
    camera->StopSpeedlines();
    camera->emissionTime = interval;
    camera->lifeTime = lineLife;
    camera->totalTimer = duration;
    camera->speedlineActive = true;
}

void PlayerCamera_StopSpeedlines(PlayerCamera* camera)
{
    camera->speedlineActive = false;
    camera->numOfLinesPerEmission = 0;
    camera->emissionTime = 0.0f;
    camera->fadeInTime = 0.0f;
    camera->displayTime = 0.0f;
    camera->fadeOutTime = 0.0f;
    camera->lifeTime = 0.0f;
    for (GameObject* line : camera->speedlineList)
        GameObject::Destroy(line);
    camera->speedlineList.clear();
    camera->speedlineLife.clear();
    camera->speedlineTimer = 0.0f;
    camera->totalTimer = 0.0f;
    camera->speedlineAlpha = 0.0f;
}

namespace
{
// Half-extents of the box in front of the camera that new lines are placed in.
struct LineField
{
    float nearest;
    float farthest;
    float halfWidth;
    float halfHeight;
};

// A new line somewhere in field in front of the camera, appended to the list; false, with
// nothing appended, when the archetype cannot be made (its loader has said why).
bool EmitLine(PlayerCamera& camera, const LineField& field)
{
    GameObject* line = Archetype::Instantiate(speedlineArchetype);
    if (line == nullptr)
        return false;
    const Transform& view = *camera.camTransform;
    // Drawn one by one: the order of the draws is part of the placement.
    const float ahead = RandomFloat(field.nearest, field.farthest);
    const float across = RandomFloat(-field.halfWidth, field.halfWidth);
    const float upward = RandomFloat(-field.halfHeight, field.halfHeight);
    line->GetTransform()->SetWorldPosition(view.GetWorldPosition() + view.GetForwardVector() * ahead +
                                           view.GetRightVector() * across + view.GetUpVector() * upward);
    camera.speedlineList.push_back(line);
    return true;
}

void DestroyOldestLine(PlayerCamera& camera)
{
    GameObject::Destroy(camera.speedlineList.front());
    camera.speedlineList.pop_front();
}

void StreamLines(PlayerCamera& camera, float distance)
{
    for (GameObject* line : camera.speedlineList)
    {
        Transform& transform = *line->GetTransform();
        transform.SetWorldPosition(transform.GetWorldPosition() - camera.speedlineDir * distance);
    }
}

// The strength of a burst at its time t: a fade-in, a hold and a fade-out; below 0 once over.
float BurstStrength(const PlayerCamera& camera, float t)
{
    if (t < camera.fadeInTime)
        return t / camera.fadeInTime;
    const float held = t - camera.fadeInTime;
    if (held < camera.displayTime)
        return 1.0f;
    const float fading = held - camera.displayTime;
    if (fading < camera.fadeOutTime)
        return 1.0f - fading / camera.fadeOutTime;
    return -1.0f;
}

void HandleBurst(PlayerCamera& camera)
{
    const float strength = BurstStrength(camera, camera.totalTimer);
    if (strength < 0.0f)
    {
        camera.StopSpeedlines();
        return;
    }
    camera.speedlineAlpha = strength;
    const int count = static_cast<int>(static_cast<float>(camera.numOfLinesPerEmission) * strength);
    while (static_cast<int>(camera.speedlineList.size()) > count)
        DestroyOldestLine(camera);
    // A line that cannot be made ends the filling for this frame rather than waiting on it.
    while (static_cast<int>(camera.speedlineList.size()) < count && EmitLine(camera, LineField{500.0f, 750.0f, 480.0f, 270.0f}))
    {
    }
    const float dt = FrameTime();
    camera.totalTimer += dt;
    StreamLines(camera, dt * 2000.0f);
    camera.cam->ChangeDistance(5.0f - camera.speedlineAlpha * 0.5f);
}

void HandleContinuous(PlayerCamera& camera)
{
    const float dt = FrameTime();
    camera.speedlineDir = camera.playerTransform->GetForwardVector();
    if (camera.totalTimer > 0.0f && camera.speedlineTimer > camera.emissionTime)
    {
        camera.speedlineTimer -= camera.emissionTime;
        if (EmitLine(camera, LineField{1200.0f, 1500.0f, 640.0f, 360.0f}))
            camera.speedlineLife.push_back(0.0f);
    }
    // The lines stream with the square of the player's speed: still while the player stands.
    StreamLines(camera, dt * 20000.0f * (PlayerVelocity(camera).sqrMagnitude() / 500000.0f));
    for (float& age : camera.speedlineLife)
        age += dt;
    if (!camera.speedlineLife.empty() && camera.speedlineLife.front() > camera.lifeTime)
    {
        camera.speedlineLife.pop_front();
        if (!camera.speedlineList.empty())
            DestroyOldestLine(camera);
    }
    const float distance = camera.cam->GetDistance();
    camera.cam->ChangeDistance(Ease(distance, 4.5f, 0.05f));
    camera.speedlineTimer += dt;
    camera.totalTimer -= dt;
    if (camera.totalTimer < 0.0f && camera.speedlineList.empty())
        camera.StopSpeedlines();
}
} // namespace

void PlayerCamera_HandleSpeedlines(PlayerCamera* camera)
{
    if (camera->player == nullptr || camera->cam == nullptr)
        return;
    if (camera->numOfLinesPerEmission != 0)
        HandleBurst(*camera);
    else
        HandleContinuous(*camera);
}
