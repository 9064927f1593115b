// The player controller: input, the movement state machine, running, jumping and landing, and
// the rumble, trail, wind and tunnel feedback of each frame.

#include "dllbinding.h"
#include "dllbodies.h"
#include "grapplesteps.h"
#include "linkaccess.h"
#include "thirdpersonsteps.h"
#include "utilities.h"

#include "systems/audio/audiosource.h"
#include "systems/core/debug/debug.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec4d.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/time.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/model.h"
#include "systems/input/input.h"
#include "systems/input/inputprofile.h"
#include "systems/physics/collision3d.h"
#include "vesperengines/components/collider3d.h"
#include "systems/physics/physicscast.h"
#include "vesperengines/components/animationblendcontroller.h"
#include "vesperengines/components/avennaanimcontroller.h"
#include "vesperengines/components/checkpoint.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/obstacle.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/pullnode.h"
#include "vesperengines/components/resetzone.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/roperenderer.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/textrenderer.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/components/windzone.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>
#include <list>
#include <string>
#include <vector>

namespace
{
// Update is the hub: it steps the rumble, then handles pause, death and the respawn lock, reads
// input, guides the camera, searches for grapple nodes and runs the handler of the current
// movement state, and feeds wind, camera, trails and tunnel last. Handlers move the body by forces
// or directly and switch states through ChangeState, which does the exit work of the old state and
// then the entry work of the new. Level events and collisions reach the same machine from outside
// Update. Jump, landing, lock and wind zone state lives in file statics next to the controller's
// own fields.
constexpr const char* sourceFile = "gamedll\\dllproject\\thirdpersoncontroller.cpp";

// [SECTION] The controller's statics, shared by every player controller; a reload starts them afresh

TextRenderer* debugTxt1 = nullptr;
TextRenderer* debugTxt2 = nullptr;
TextRenderer* debugTxt3 = nullptr;
bool isDead = false;
// Set by the Respawn event for three seconds. While it holds, UpdateIdle takes neither movement
// nor jump, and the idle and heavy landing tracks are held back so the respawn track plays on.
bool respawnLock = false;
float respawnLockTimer = 0.0f;
// Set by Respawn and used up by the first step or jump after it, which sends the guides away.
bool guidesWaiting = false;
GuideManager* levelGuideManager = nullptr;
TrailRenderer* trail1 = nullptr;
TrailRenderer* trail2 = nullptr;
ParticleEmitter* landingEmitter = nullptr;
// True from the press of a jump until PerformJump. The take-off waits for the animation, so the
// press has to be remembered over several frames.
bool jumpPending = false;
// The speed at the press, not at the take-off; PerformJump turns part of it into forward push.
float jumpTakeoffSpeed = 0.0f;
bool standingJump = false;
bool leftFootJump = false;
// Set by a swing's release and while a pull is under way, and read and cleared on landing: a hard
// fall counts as a heavy landing just when a grapple led to it.
bool grappleLaunch = false;
// Seconds left of the pause after a heavy landing. The full length is kept beside it so UpdateIdle
// can tell which fraction is left.
float heavyLandingTimer = 0.0f;
float heavyLandingDuration = 0.0f;
// Not plain seconds: it grows by time multiplied by the run animation's speed, and a step sounds
// at 0.33. Starting at 0.23 brings the first step sooner than the later ones.
float footstepTimer = 0.23f;
Windzone* currentWindzone = nullptr;
std::vector<GameObject*> windzoneObjects;
float trailLifetime = 0.0f;

// [SECTION] Small helpers

void SetUpSwing(ThirdPersonController* self);

void Log(const char* text, const char* label, unsigned long long line)
{
    Debug::Log(Debug::Message, text, label, sourceFile, line);
}

void ShowState(const char* text)
{
    if (debugTxt3 != nullptr)
        debugTxt3->setText(text);
}

// Without an animation controller the request is dropped, so callers need no check of their own
// and the movement runs on without a figure.
void SetTrack(ThirdPersonController* self, int track, bool flag, float value, float transit)
{
    if (self->animController != nullptr)
        self->animController->SetAnimationTrack(track, flag, value, transit);
}

// Node index of layer, or null when the character has no such layer.
BlendNode* AnimationNode(ThirdPersonController* self, int layer, int index)
{
    if (self->animController == nullptr || self->animController->blendCtrl == nullptr)
        return nullptr;
    BlendLayers* found = self->animController->blendCtrl->GetLayers(layer);
    return found != nullptr ? found->GetNode(index) : nullptr;
}

// Whether a pending jump may take off: its animation reached the frame. A character without the
// layer, or whose figure has no clip to play (its model did not load), has nothing to wait for:
// the frame would never come and the jump would hang.
bool ReachedFrame(const ThirdPersonController* self, BlendNode* node, float frame)
{
    Model* figure = self->characterRenderer != nullptr ? self->characterRenderer->GetModel() : nullptr;
    if (node == nullptr || figure == nullptr || figure->GetAnimations().empty())
        return true;
    return static_cast<float>(node->GetAnimationFrame()) >= frame;
}

// The push of the frame a jump takes off in: the ground's for its first sixtieth of a second, as
// at sixty frames a second, and the air's for the rest of a longer frame, which she spends in the
// air; the ground's push over a whole long frame would throw her far.
float TakeOffPush(const ThirdPersonController* self, float dt)
{
    // At thirty frames a second dt is two sixtieths, so the result is the plain average of
    // moveAcceleration and moveSpeed. The caller multiplies by dt again, which is why the weighted
    // sum is divided by it here.
    constexpr float groundStep = 1.0f / 60.0f;
    if (dt <= groundStep)
        return self->moveAcceleration;
    return (self->moveAcceleration * groundStep + self->moveSpeed * (dt - groundStep)) / dt;
}

// Whether a running jump pressed in a frame of dt takes off in that same frame. Its moment comes a
// sixtieth of a second after the press, which at sixty frames a second is the next frame's start;
// a frame well over that long holds the moment inside it, so she leaves in it (its first sixtieth
// on the ground, TakeOffPush) instead of running the whole long frame on toward an edge first.
bool TakesOffInPressFrame(float dt)
{
    // The limit is 25 milliseconds. A frame of 16.7 waits for the next one, and one of 33.3 takes
    // off at once; the margin keeps a slightly late frame at sixty a second on the waiting path.
    return dt > 1.5f / 60.0f;
}

float Speed(const Rigidbody3D* body)
{
    return body != nullptr ? body->velocity.magnitude() : 0.0f;
}

// Left squared to save the root: the ground handler compares it with a squared limit, and the
// landing takes the root itself.
float HorizontalSqr(const Vec3D& velocity)
{
    return velocity.x * velocity.x + velocity.z * velocity.z;
}

// ReadInput has snapped the axes to -1, 0 or 1 by then, so a stick pushed halfway or less counts
// as standing still.
bool Moving(const ThirdPersonController* self)
{
    Vec2D input = self->movementInput;
    return input.sqrMagnitude() > 0.0f;
}

Vec3D WorldPosition(const ThirdPersonController* self)
{
    return self->transform != nullptr ? self->transform->GetWorldPosition() : Vec3D(0.0f, 0.0f, 0.0f);
}

// The camera's rotation, from the angles of its local rotation.
Mtx44 CameraFrame(const ThirdPersonController* self)
{
    // Without a camera the angles are zero, so movement follows the world axes.
    Mtx44 m;
    const Vec3D r = self->cameraTransform != nullptr ? self->cameraTransform->GetLocalRotation() : Vec3D(0.0f, 0.0f, 0.0f);
    mtx44RotDeg(m, r.x, r.y, r.z);
    return m;
}

void AddForce(ThirdPersonController* self, const Vec3D& force, Rigidbody3D::ForceMode mode)
{
    if (self->rigidbody != nullptr)
        linkaccess::Rigidbody3DAddForce(LinkTable(), self->rigidbody, force, mode);
}

void FlyGuidesOff()
{
    if (!guidesWaiting)
        return;
    // Cleared before the guides are touched, so the fly-off happens once for each respawn, even in
    // a level without guides.
    guidesWaiting = false;
    if (levelGuideManager != nullptr)
    {
        levelGuideManager->FlyOff();
        levelGuideManager->Fade(100.0f, 5.0f);
    }
}

// The level events that reach the player from the level script's object.
void SubscribeToLevelEvents(ThirdPersonController* self)
{
    LevelScript* script = LevelScript::GetCurrentLevelScript();
    if (script == nullptr || script->GetGameObject() == nullptr)
    {
        Log("ThirdPersonController: no current level script; level events will not reach the player",
            "ThirdPersonController_Start", __LINE__);
        return;
    }
    // The subscription is made on the level script's object with the player's object as observer.
    // The callback holds self as a plain pointer, so it is valid as long as the controller lives.
    SubscribeFromGame(*script->GetGameObject(), EventType::levelEvent, self->GetGameObject(),
                      [self](Observer*, Event event) { self->HandleLevelEvent(event); });
}

// The player's children that the feedback of each frame drives: the landing dust and the trails.
void FindFeedbackParts(GameObject* owner)
{
    // Names must match exactly, and of two children with the same name the later one wins. A part
    // that is not there keeps its old value, which is null after Awake.
    for (GameObject* child : owner->GetChildrens())
    {
        const std::string& name = child->GetName();
        if (name == "LandingEmitter")
            landingEmitter = child->GetComponent<ParticleEmitter>();
        else if (name == "Trail1")
            trail1 = child->GetComponent<TrailRenderer>();
        else if (name == "Trail2")
            trail2 = child->GetComponent<TrailRenderer>();
    }
}

// What the controller uses of the level: the wind zones (each told who its player is), the
// level's guides and the debug texts. At Start, the guides fade in and the texts say so.
void FindLevelParts(ThirdPersonController* self, bool atStart)
{
    windzoneObjects = FindComponentsOfType<Windzone>();
    for (GameObject* zone : windzoneObjects)
        zone->GetComponent<Windzone>()->player = self;

    // With several guide managers in a level the first one found is used; the others are left
    // alone.
    const std::vector<GameObject*> guides = FindComponentsOfType<GuideManager>();
    levelGuideManager = guides.empty() ? nullptr : guides.front()->GetComponent<GuideManager>();
    if (atStart && levelGuideManager != nullptr)
        levelGuideManager->Fade(100.0f, 5.0f);
    else if (atStart)
        Log("TPC could not find GuideManager in level", "ThirdPersonController_Start", __LINE__);

    for (GameObject* text : FindComponentsOfType<TextRenderer>())
    {
        TextRenderer* renderer = text->GetComponent<TextRenderer>();
        const std::string& name = text->GetName();
        // Pointing at the static to fill lets one assignment serve the three texts. Text renderers
        // with other names are skipped and keep their content.
        TextRenderer** slot = name == "DebugTxt"    ? &debugTxt1
                              : name == "DebugTxt2" ? &debugTxt2
                              : name == "DebugTxt3" ? &debugTxt3
                                                    : nullptr;
        if (slot == nullptr)
            continue;
        *slot = renderer;
        if (atStart)
            renderer->setText("Found DebugTxt");
    }
    if (atStart && debugTxt1 != nullptr)
        Log("DebugTxt found", "ThirdPersonController_Start", __LINE__);
}

// The zone a floating player is in: the first live one whose box overlaps her colliders.
Windzone* ZoneAround(ThirdPersonController* self)
{
    GameEngine* game = GameEngine::gameEngine;
    if (game == nullptr)
        return nullptr;
    for (GameObject* object : windzoneObjects)
        for (Collider3D* zone : object->GetColliders3D())
            for (Collider3D* body : self->GetGameObject()->GetColliders3D())
                if (zone != nullptr && body != nullptr && game->physic3d.AabbOverlap(zone, body))
                    return object->GetComponent<Windzone>();
    return nullptr;
}

// A reload starts the statics afresh while the player goes on in the level: the new code finds
// again what the level holds (her feedback parts, the zones, the guides, the zone she floats in),
// takes the trail's length from the trail, and makes the subscriptions the loader dropped. What
// lasts a moment only (a jump waiting for its frame, a landing's pause, the lock after a respawn)
// starts afresh.
void FindAgainAfterReload(Component* component)
{
    auto* self = static_cast<ThirdPersonController*>(component);
    FindFeedbackParts(self->GetGameObject());
    FindLevelParts(self, false);
    if (trail1 != nullptr && !trail1->trailObjs.empty())
        trailLifetime = trail1->trailObjs.front().lifeTime;
    // If no zone overlaps her, currentWindzone stays null and the next UpdateFloat ends the float
    // in the ordinary way.
    if (self->movementState == FLOATING)
        currentWindzone = ZoneAround(self);
    SubscribeToLevelEvents(self);
}

// The variable exists for its initialiser, which registers the step when the library loads. There
// is nothing to do before an unload, and the null step is skipped by the loop that runs the steps.
[[maybe_unused]] const bool reloadStepsRegistered =
    RegisterReloadSteps("class ThirdPersonController", nullptr, &FindAgainAfterReload);

// The ground handler picks from these with RandomChoice(6), so a change in the number of clips
// must be made there too.
constexpr const char* footstepClips[] = {
    "data/sounds/SFX/Footsteps/Footsteps1/footsteps_wood_1.wav",
    "data/sounds/SFX/Footsteps/Footsteps1/footsteps_wood_2.wav",
    "data/sounds/SFX/Footsteps/Footsteps1/footsteps_wood_3.wav",
    "data/sounds/SFX/Footsteps/Footsteps1/footsteps_wood_4.wav",
    "data/sounds/SFX/Footsteps/Footsteps1/footsteps_wood_5.wav",
    "data/sounds/SFX/Footsteps/Footsteps1/footsteps_wood_6.wav",
};

void ReadInput(ThirdPersonController* self)
{
    InputProfile* profile = Input::GetProfile();
    if (profile == nullptr)
        return;
    // The names are crossed on purpose to mind: x holds the Vertical axis, forward being positive,
    // and y the Horizontal one, right being positive. The rest of the controller reads
    // movementInput this way round.
    self->movementInput = Vec2D(0.0f, 0.0f);
    self->movementInput.x = profile->GetAxis("Vertical");
    self->movementInput.y = profile->GetAxis("Horizontal");
    self->controllerCameraInput = Vec2D(profile->GetAxis("Horizontal_R"), profile->GetAxis("Vertical_R"));
    self->mouseCameraInput = linkaccess::InputGetMouseDelta(LinkTable());

    // The smoothed copy is fed with the raw stick values, so it must be updated before the two
    // snaps below overwrite them. Movement uses the snapped values, the steering of a swing the
    // smoothed ones.
    for (int i = 0; i < 2; ++i)
        self->interpMovementInput[i] = SmoothAxis(self->interpMovementInput[i], self->movementInput[i]);
    self->movementInput.y = SnapAxis(self->movementInput.y);
    self->movementInput.x = SnapAxis(self->movementInput.x);

    const int wasDown = self->mouseDown;
    self->mouseDown = (profile->GetKey("RightShoulder") || profile->GetKey("RightTrigger")) ? 1 : 0;
    // A fresh press makes the button usable again. CheckGrapplingInput marks it used on a grab, so
    // holding it on after a swing does not catch the next node by itself.
    if (self->mouseDown != wasDown && self->mouseDown == 1)
        self->mD_used = false;
    self->jumpInput = profile->GetKeyDown("ActionDown") ? 1 : 0;
}

// [SECTION] Feedback

void RumbleStep(ThirdPersonController* self)
{
    InputProfile* profile = Input::GetProfile();
    Vec2D motors;
    // Real frame time is used, and Update calls this before its pause check, so a rumble also
    // fades and ends while the game stands still.
    if (StepVibration(self->vibController, Time::GetTime().GetDeltaTime(), motors) && profile != nullptr)
        profile->vibrate(motors.x, motors.y);
}

void WindStep(ThirdPersonController* self)
{
    const float s = Speed(self->rigidbody);
    // A reading of 5000 or more is left out, and the wind keeps the speed it was last given.
    if (s < 5000.0f)
        SetWindSpeed(s);
}

void TrailStep(ThirdPersonController* self)
{
    // The lifetime is stepped even without a trail, and the result carries over to the next frame
    // through the static.
    trailLifetime = NextTrailLifetime(trailLifetime, Speed(self->rigidbody), Time::GetTime().GetScaledDeltaTime());
    MeshRenderer* model = self->characterRenderer;
    if (trail1 != nullptr)
    {
        trail1->SetTrailLifeTime(0, trailLifetime);
        if (model != nullptr)
            trail1->GetGameObject()->GetTransform()->SetWorldPosition(model->GetWorldPositionOfNode(68));
    }
    if (trail2 != nullptr)
    {
        // The second trail follows its own node of the figure but is held at a lifetime of 0.
        trail2->SetTrailLifeTime(0, 0.0f);
        if (model != nullptr)
            trail2->GetGameObject()->GetTransform()->SetWorldPosition(model->GetWorldPositionOfNode(30));
    }
}

void TunnelStep(ThirdPersonController* self)
{
    // A zone destroyed since Start is dropped: only the owners of live zones are reached.
    KeepLiveOwners<Windzone>(windzoneObjects);
    const Vec3D position = WorldPosition(self);
    // With no active zone this stays at the largest float, which TunnelVolume turns into silence.
    float nearest = std::numeric_limits<float>::max();
    for (GameObject* zone : windzoneObjects)
        if (zone->GetActiveInHierachy())
            nearest = std::min(nearest, (zone->GetTransform()->GetWorldPosition() - position).magnitude());
    SetTunnelVolume(TunnelVolume(nearest));
}
} // namespace

// [SECTION] Steps shared with the tests

float SmoothAxis(float smoothed, float raw)
{
    // With the stick at rest the value drops to a tenth per call: 0.5 becomes 0.05, and the next
    // call's 0.005 is under the threshold and returns 0.
    if (raw == 0.0f)
    {
        smoothed *= 0.1f;
        // A negative value is below the threshold too, so it stops at once.
        return smoothed < 0.01f ? 0.0f : smoothed;
    }
    const auto sign = [](float v) { return (v > 0.0f) - (v < 0.0f); };
    // Starting from zero or turning round takes the larger step of 0.1, and going on in the same
    // direction 0.075. A stick held at 1 gives 0.1, 0.175, 0.25 and so on, clamped at 1.
    smoothed += raw * (sign(raw) == sign(smoothed) ? 0.075f : 0.1f);
    if (std::fabs(smoothed) > 1.0f)
        smoothed = static_cast<float>(sign(smoothed));
    return smoothed;
}

// The limits themselves count as rest: exactly 0.5 gives 0, and 0.51 gives 1. Diagonals and
// straight runs thus come from the same three values for each axis.
float SnapAxis(float raw)
{
    if (raw > 0.5f)
        return 1.0f;
    if (raw < -0.5f)
        return -1.0f;
    return 0.0f;
}

// Returns whether motors holds speeds to send. Before fadeStart it returns false and leaves motors
// untouched. Inside the fade it blends: with a duration of 1, a fadeStart of 0.5 and 0.75 elapsed,
// t is 0.5 and the speeds lie halfway between start and end.
bool StepVibration(VibrationParameters& rumble, float unscaledDelta, Vec2D& motors)
{
    if (rumble.stopped || rumble.duration == 0.0f)
        return false;
    bool send = false;
    const float e = rumble.elapsed;
    if (e > rumble.duration)
    {
        // Past its duration the rumble sends its end speeds one last time. The duration of 0 then
        // marks it as finished, so the check at the top returns early from the next call on.
        motors = rumble.endMotors;
        rumble.duration = 0.0f;
        send = true;
    }
    else if (e >= rumble.fadeStart)
    {
        const float span = rumble.duration - rumble.fadeStart;
        // A rumble whose fade starts at its end has nothing to fade through: its end speeds hold.
        if (span <= 0.0f)
            motors = rumble.endMotors;
        else
        {
            const float t = (e - rumble.fadeStart) / span;
            motors = rumble.startMotors + (rumble.endMotors - rumble.startMotors) * t;
        }
        send = true;
    }
    rumble.elapsed += unscaledDelta;
    return send;
}

float NextTrailLifetime(float lifetime, float speed, float scaledDelta)
{
    // The speed range 400 to 1300 maps to 0 to 1, and the curve rises steeply at first: at 850, c
    // is 0.5 and the target already 0.145 of at most 0.15.
    const float c = std::clamp((speed - 400.0f) / 900.0f, 0.0f, 1.0f);
    const float target = 0.15f * (std::pow(c - 1.0f, 5.0f) + 1.0f);
    // The trail grows to its target at once but shrinks by 0.75 per second, so a full trail of
    // 0.15 takes about 0.2 seconds to vanish after a sudden stop.
    if (target >= lifetime)
        return target;
    return lifetime - scaledDelta * 0.75f;
}

float TunnelVolume(float nearestZoneDistance)
{
    // The volume falls in a straight line from 0.9 inside the nearest zone to 0 at a distance of
    // 6000; at 3000 it is 0.45.
    float a = nearestZoneDistance / 6000.0f;
    if (nearestZoneDistance <= 0.0f)
        a = 0.0f;
    else if (nearestZoneDistance >= 6000.0f)
        a = 1.0f;
    return 0.9f - 0.9f * a;
}

// [SECTION] Lifecycle

void ThirdPersonController_Awake(ThirdPersonController* self)
{
    // The statics outlive a level, so they are cleared here before anything is looked up.
    // Otherwise a part the new level lacks would still point into the old one.
    debugTxt1 = debugTxt2 = debugTxt3 = nullptr;
    isDead = false;
    landingEmitter = nullptr;
    jumpPending = false;
    jumpTakeoffSpeed = 0.0f;
    respawnLock = false;
    guidesWaiting = false;
    respawnLockTimer = 0.0f;
    levelGuideManager = nullptr;
    trail2 = trail1 = nullptr;

    Input::setCursorVisibility(false);
    self->lockonInput = false;

    GameObject* owner = self->GetGameObject();
    self->transform = linkaccess::GameObjectTransform(LinkTable(), owner);
    self->rigidbody = owner->GetComponent<Rigidbody3D>();
    self->audioSource = owner->GetComponent<AudioSource>();
    self->oldCheckpoint = nullptr;

    // Until a checkpoint is saved, the respawn point is the starting place raised by 100.
    self->respawnPos = self->transform->GetWorldPosition() + Vec3D(0.0f, 100.0f, 0.0f);
    self->respawnRot = self->transform->GetWorldRotation();
    const float y = self->transform->GetWorldRotation().y;
    // The look angle turns the other way from the transform's yaw and is kept within half a turn
    // of zero: a yaw of 90 becomes -90, and 270 becomes 90.
    self->currentLookAngle = self->targetLookAngle = y >= 180.0f ? 360.0f - y : -y;

    for (GameObject* child : owner->GetChildrens())
    {
        const std::string& name = child->GetName();
        if (name == "PlayerCamera")
        {
            self->cameraComponent = child->GetComponent<Camera>();
            // The PlayerCamera and the camera's transform are taken just when the child has a
            // Camera, so without one the controller keeps none of the three.
            if (self->cameraComponent != nullptr)
            {
                self->playerCamera = child->GetComponent<PlayerCamera>();
                self->cameraTransform = child->GetComponent<Transform>();
            }
        }
        else if (name == "CharacterModel")
        {
            self->characterRenderer = child->GetComponent<MeshRenderer>();
            self->animController = child->GetComponent<AvennaAnimController>();
        }
        else if (name == "Rope")
            self->ropeRenderer = child->GetComponent<RopeRenderer>();
        else if (name == "HookPosition")
            self->hookPositionTransform = child->GetTransform();
    }
    FindFeedbackParts(owner);

    // What is missing is named once; the work that needs it is skipped from then on.
    const std::pair<bool, const char*> needed[] = {
        {self->rigidbody != nullptr, "ThirdPersonController: the player has no Rigidbody3D; it does not move"},
        {self->audioSource != nullptr, "ThirdPersonController: the player has no AudioSource; it makes no sound"},
        {self->cameraComponent != nullptr,
         "ThirdPersonController: no \"PlayerCamera\" child with a Camera; movement follows the world axes"},
        {self->animController != nullptr,
         "ThirdPersonController: no \"CharacterModel\" child with an AvennaAnimController; the character is not animated"},
    };
    for (const auto& [found, text] : needed)
        if (!found)
            Log(text, "ThirdPersonController_Awake", __LINE__);
}

void ThirdPersonController_Start(ThirdPersonController* self)
{
    FindLevelParts(self, true);

    // This file fills the node lists here, once. Later steps remove destroyed nodes from them but
    // do not add new ones.
    for (GameObject* node : FindComponentsOfType<SwingNode>())
        self->swingNodes.push_back(node);
    for (GameObject* node : FindComponentsOfType<PullNode>())
        self->pullNodes.push_back(node);

    SubscribeToLevelEvents(self);
}

void ThirdPersonController_Update(ThirdPersonController* self)
{
    // Comes before the pause and death checks, so the motors are served in both cases.
    RumbleStep(self);
    if (debugTxt2 != nullptr && self->rigidbody != nullptr)
        debugTxt2->setText("DRAG: " + std::to_string(self->rigidbody->drag) +
                           " | GRAV: " + std::to_string(self->rigidbody->gravityScale));
    if (Time::GetTime().timeScale == 0.0f)
        return;
    // While she is dead nothing below runs: no input, no node search, no wind, trail or tunnel
    // update.
    if (isDead)
    {
        self->UpdateDead();
        return;
    }
    const float dt = PhysicsFrameTime();
    if (respawnLock)
    {
        respawnLockTimer -= dt;
        if (respawnLockTimer <= 0.0f)
        {
            respawnLockTimer = 0.0f;
            respawnLock = false;
            // ChangeState left out the idle track while the lock held, so it is started here when
            // the lock ends.
            SetTrack(self, 1, false, 5.0f, 5.0f);
        }
    }
    // Cleared each frame because ReadInput fills them in the active mode alone; in another mode
    // the camera would otherwise keep turning by the last values.
    self->controllerCameraInput = Vec2D(0.0f, 0.0f);
    self->mouseCameraInput = Vec2D(0.0f, 0.0f);

    // In CTRL_OVERRIDE the states run but the input is not read, so she moves by whatever
    // movementInput was set to. In any other mode the machine stands still while the feedback
    // below goes on.
    const bool runStates = self->controllerMode == CTRL_ACTIVE || self->controllerMode == CTRL_OVERRIDE;
    if (runStates)
    {
        if (self->controllerMode == CTRL_ACTIVE)
            ReadInput(self);
        if (self->lastPullNode != nullptr && self->timeInCurrentState > self->pullCooldownTimer)
            self->lastPullNode = nullptr;
        // The guide works with the node found in the previous frame, and the search after it finds
        // this frame's node. The search must come before the state handlers, since their grapple
        // check reads its result.
        self->DetermineCameraGuide();
        self->FindNearestNodes();
        self->timeInCurrentState += dt;
        switch (self->movementState)
        {
        case IN_AIR: self->UpdateInAir(); break;
        case IDLE: self->UpdateIdle(); break;
        case ON_GROUND: self->UpdateDefault(); break;
        case SWINGING: self->UpdateSwing(); break;
        case PULLING: self->UpdatePull(); break;
        case FLOATING: self->UpdateFloat(); break;
        default: break;
        }
        // A rope not in use is parked a hundred million units up, out of view. The check comes
        // after the handlers, so a grapple that ended this frame is put away in the same frame.
        if (self->movementState != SWINGING && self->movementState != PULLING && self->ropeRenderer != nullptr)
            self->ropeRenderer->UpdateRope(Vec3D(0.0f, 1e8f, 0.0f), Vec3D(1.0f, 1e8f + 1.0f, 0.0f));
    }
    WindStep(self);
    // Sent after the state handler has moved her, so listeners on the player's object see this
    // frame's position.
    linkaccess::AnnouncerDispatchEvent(LinkTable(), self->GetGameObject(), Event(EventType::cameraEvent));
    TrailStep(self);
    TunnelStep(self);
}

void ThirdPersonController_OnDestroy(ThirdPersonController* self)
{
    Input::setCursorVisibility(true);
    VibrationParameters& rumble = self->vibController;
    // A rumble under way is dropped and the motors get an explicit zero, because once the
    // controller is gone RumbleStep no longer sends the end speeds.
    rumble.duration = 0.0f;
    rumble.elapsed = 0.0f;
    rumble.stopped = false;
    rumble.startMotors = Vec2D(0.0f, 0.0f);
    rumble.endMotors = Vec2D(0.0f, 0.0f);
    if (InputProfile* profile = Input::GetProfile())
        profile->vibrate(0.0f, 0.0f);
}

// [SECTION] The state machine

void ThirdPersonController_ChangeState(ThirdPersonController* self, MovementState next)
{
    const MovementState old = self->movementState;
    // Asking for the current state does nothing at all: the timers run on and no entry work is
    // repeated.
    if (next == old)
        return;
    constexpr const char* label = "ThirdPersonController_ChangeState";
    Rigidbody3D* body = self->rigidbody;
    if (old != PULLING)
        self->lastPullNode = nullptr;

    // Exit work runs before entry work, and movementState is assigned last, so code called from
    // either switch still sees the old state. An exit that clears a pointer, such as the swing
    // node's, must not run after the entry that relies on it.
    switch (old)
    {
    case IN_AIR:
    case ON_GROUND: self->currRunModifier = 1.0f; break;
    case SWINGING:
        if (self->currSwingNode != nullptr)
            if (SwingNode* node = self->currSwingNode->GetComponent<SwingNode>())
                node->ChangeState(DORMANT);
        // The search skips the node she is attached to, so it has to be forgotten here before it
        // can be found and caught again.
        self->currSwingNode = nullptr;
        if (self->playerCamera != nullptr)
            self->playerCamera->StopCamShake();
        ResetVibration(self->vibController);
        self->canDblJump = true;
        break;
    case PULLING:
        if (self->currPullNode != nullptr)
            if (PullNode* node = self->currPullNode->GetComponent<PullNode>())
                node->ChangeState(DORMANT);
        self->lastPullNode = self->currPullNode;
        self->currPullNode = nullptr;
        if (body != nullptr)
        {
            body->useGravity = true;
            // Left mid-pull (a respawn while landing or hanging), the body would stay kinematic
            // and hang in the air for good.
            body->bodyType = Rigidbody3D::BodyType3D::Dynamic;
        }
        self->canDblJump = true;
        break;
    case FLOATING:
        Log("Exited FLOATING", label, __LINE__);
        currentWindzone = nullptr;
        break;
    default: break;
    }

    bool grappleEntry = false;
    switch (next)
    {
    case IN_AIR:
        Log("Entered IN_AIR", label, __LINE__);
        ShowState("STATE: IN AIR");
        if (body != nullptr)
            body->drag = self->dragInAir;
        self->canDblJump = true;
        break;
    case IDLE:
        ShowState("STATE: IDLE");
        // During the respawn lock the track started by the Respawn event keeps playing; Update
        // starts the idle track once the lock ends.
        if (!respawnLock)
            SetTrack(self, 1, true, 1.0f, 4.0f);
        break;
    case ON_GROUND:
        ShowState("STATE: GROUNDED");
        if (body != nullptr)
        {
            body->drag = self->dragOnGround;
            // The fall may have left gravity at the heavier value set by the air handler, so it is
            // put back on touching the ground.
            body->gravityScale = self->idealGravityScale;
        }
        self->canDblJump = false;
        self->landingRecoveryActive = true;
        self->landingRecoveryTimer = 0.0f;
        break;
    case SWINGING:
        std::cout << "---------- START SWING STATE ----------" << std::endl;
        ShowState("STATE: SWINGING");
        if (body != nullptr)
        {
            body->drag = self->dragWhileSwinging;
            body->gravityScale = 100.0f;
        }
        // Needs currSwingNode, so whoever enters SWINGING sets it first, as CheckGrapplingInput
        // does. Without a node the setup is skipped and UpdateSwing falls back to IN_AIR.
        SetUpSwing(self);
        grappleEntry = true;
        break;
    case PULLING:
        ShowState("STATE: PULLING");
        self->currPullState = PULL_SHOOTING;
        grappleEntry = true;
        break;
    case FLOATING:
        Log("Entered FLOATING", label, __LINE__);
        ShowState("STATE: FLOATING");
        if (body != nullptr)
        {
            body->drag = self->dragWhileFloating;
            body->gravityScale = self->floatGravity;
        }
        self->canDblJump = false;
        break;
    default: break;
    }
    if (grappleEntry)
    {
        SetTrack(self, 5, false, 5.0f, 5.0f);
        // From the ground a grapple starts with one upward impulse. It is a single kick, not a
        // push over time, so it is not scaled by the frame time.
        if (old == ON_GROUND)
            AddForce(self, Vec3D(0.0f, 10000.0f, 0.0f), Rigidbody3D::ForceMode::Impulse);
    }

    // The timers restart after both switches. A caller that wants another start value, as the
    // landing does for stateSubTimer, must set it after this call.
    self->timeInCurrentState = 0.0f;
    self->stateSubTimer = 0.0f;
    self->movementState = next;
}

void ThirdPersonController_HandleLevelEvent(ThirdPersonController* self, Event event)
{
    const char* message = event.levelEvent.message;
    // Messages are told apart by their text; one that matches none of the three is ignored.
    if (std::strcmp(message, "Save") == 0)
    {
        // Before any checkpoint was touched, or once it was destroyed, there is nothing to save to.
        if (!IsLiveComponent(self->oldCheckpoint))
            self->oldCheckpoint = nullptr;
        if (self->oldCheckpoint == nullptr || self->oldCheckpoint->referenceRotation == nullptr)
        {
            Log("ThirdPersonController: \"Save\" without a checkpoint; the respawn point stays", 
                "ThirdPersonController_HandleLevelEvent", __LINE__);
            return;
        }
        // She comes back at the place and heading of the checkpoint's reference transform, not
        // where she stood when she touched it.
        self->respawnPos = self->oldCheckpoint->referenceRotation->GetWorldPosition();
        self->respawnRot = self->oldCheckpoint->referenceRotation->GetWorldRotation();
    }
    else if (std::strcmp(message, "Death") == 0)
    {
        Log("PlayerDeathEvent", "ThirdPersonController_HandleLevelEvent", __LINE__);
        isDead = true;
        playRandomDeath(self->audioSource);
        if (levelGuideManager != nullptr)
            levelGuideManager->Fade(0.0f, 0.001f);
    }
    else if (std::strcmp(message, "Respawn") == 0)
    {
        isDead = false;
        // Must be set before ChangeState below, which reads it to hold back the idle track.
        respawnLock = true;
        guidesWaiting = true;
        respawnLockTimer = 3.0f;
        self->transform->SetWorldPosition(self->respawnPos);
        self->transform->SetWorldRotation(self->respawnRot);
        self->ChangeState(IDLE);
        if (self->playerCamera != nullptr)
            self->playerCamera->ResetCamera();
        // Follows ChangeState, so that the respawn track is the last one asked for.
        SetTrack(self, 25, false, 1.0f, 99.0f);
        if (levelGuideManager != nullptr)
            levelGuideManager->Reset();
    }
}

void ThirdPersonController_UpdateDead(ThirdPersonController* self)
{
    self->stateSubTimer += PhysicsFrameTime();
    if (self->stateSubTimer > 0.5f)
    {
        // An obstacle hit switches gravity off, so this brings the fall back. It is repeated on
        // each frame past the limit, until a respawn.
        if (self->rigidbody != nullptr)
            self->rigidbody->gravityScale = self->idealGravityScale;
        SetTrack(self, 24, true, 1.0f, 5.0f);
    }
}

// [SECTION] Wind zones, hazards and checkpoints

void ThirdPersonController_UpdateFloat(ThirdPersonController* self)
{
    self->HandlePlayerAirMovement();
    self->CheckGrapplingInput();
    // The grapple check may have started a swing or a pull. The exit from FLOATING has then
    // cleared currentWindzone, and the timer below belongs to the new state.
    if (self->movementState != FLOATING)
        return;
    self->stateSubTimer += PhysicsFrameTime();
    // A zone destroyed while the player floats in it ends the float.
    if (!IsLiveComponent(currentWindzone))
    {
        currentWindzone = nullptr;
        std::cout << "Couldn't find WZ, change state" << std::endl;
        self->ChangeState(IN_AIR);
        return;
    }
    Transform* zone = currentWindzone->GetGameObject()->GetTransform();
    const Vec3D origin = zone->GetWorldPosition();
    const Vec3D forward = zone->GetForwardVector();
    const Vec3D position = WorldPosition(self);
    // Her distance along the zone's forward axis. The origin plus forward times this is the point
    // of the axis nearest to her, so the suction computed from it points straight sideways to the
    // middle of the stream.
    const float along = vec3DotProduct(position - origin, forward);
    Vec3D push = forward * currentWindzone->pushStrength;

    Vec3D suction = origin + forward * along - position;
    // The weight grows with the square of the distance from the axis: about 0.02 at 6 units and 1
    // from 60 on. The small base of 0.01 keeps a slight pull near the middle.
    suction = suction * (std::min(1.0f, suction.sqrMagnitude() / 3600.0f) * 0.99f + 0.01f) * currentWindzone->suctionForce;
    suction = currentWindzone->applySuction ? suction * 0.5f : Vec3D(0.0f, 0.0f, 0.0f);

    // The push and the sideways pull grow over the first second; the upward one is whole at once.
    if (self->stateSubTimer < 1.0f)
    {
        push = push * self->stateSubTimer;
        suction.x *= self->stateSubTimer;
        suction.z *= self->stateSubTimer;
    }
    // The factor is 1 at sixty frames a second and 2 at thirty, so the pushes added up over a
    // second stay the same.
    AddForce(self, (push + suction) * (PhysicsFrameTime() * 60.0f), Rigidbody3D::ForceMode::Force);

    // A cap of 0 means no cap. Above it the speed is cut back and the direction kept.
    const float cap = currentWindzone->pushTargetMaxVelocity;
    if (self->rigidbody != nullptr && cap != 0.0f && Speed(self->rigidbody) > cap)
        self->rigidbody->velocity = self->rigidbody->velocity.normalized() * cap;
}

void ThirdPersonController_OnGhostCollisionEnter3D(ThirdPersonController* self, Collider3D& other)
{
    GameObject* object = other.GetGameObject();
    if (object == nullptr)
        return;
    if (auto* zone = object->GetComponent<Windzone>())
    {
        // A pull passes through zones: entering one would end it halfway.
        if (self->movementState == PULLING)
            return;
        Log(("Collision with Windzone: " + object->GetName()).c_str(), "ThirdPersonController_OnGhostCollisionEnter3D",
            __LINE__);
        // Set before ChangeState, and also when she is floating already: the state change then
        // does nothing, and the newly entered zone simply takes over.
        currentWindzone = zone;
        self->ChangeState(FLOATING);
        return;
    }

    // These names steer the sound and do not end the function, so an object with such a name can
    // be a hazard or a checkpoint as well.
    const std::string& name = object->GetName();
    if (name == "Area1")
        SetFMODArea1();
    if (name == "Area2")
        SetFMODArea2();
    if (name == "Area3")
        SetFMODArea3();
    if (name == "Area4")
        SetFMODArea4();
    if (name == "Low")
        SetFMODIntensityLow();
    if (name == "Mid")
        SetFMODIntensityMed();
    if (name == "High")
        SetFMODIntensityHigh();

    GameObject* player = self->GetGameObject();
    if (object->GetComponent<ResetZone>() != nullptr && !isDead)
    {
        // Death is announced on the player's object, while isDead is set in HandleLevelEvent,
        // which listens to the level script's object. The flag checked above is thus not set by
        // this function itself.
        linkaccess::AnnouncerDispatchEvent(LinkTable(), player, MakeLevelEvent("Death"));
        SetTrack(self, 24, false, 1.0f, 5.0f);
        return;
    }
    if (object->GetComponent<Obstacle>() != nullptr && !isDead)
    {
        linkaccess::AnnouncerDispatchEvent(LinkTable(), player, MakeLevelEvent("Death"));
        SetTrack(self, 26, false, 1.0f, 99.0f);
        if (self->rigidbody != nullptr)
        {
            // She hangs in the hit: a fall of -400 becomes -100 and gravity stops, until
            // UpdateDead turns it on again.
            self->rigidbody->velocity.y *= 0.25f;
            self->rigidbody->gravityScale = 0.0f;
        }
        return;
    }
    // A checkpoint destroyed since it was touched is forgotten, so a new one at its place counts.
    if (!IsLiveComponent(self->oldCheckpoint))
        self->oldCheckpoint = nullptr;
    if (auto* checkpoint = object->GetComponent<Checkpoint>(); checkpoint != nullptr && checkpoint != self->oldCheckpoint)
    {
        // The Save handler reads oldCheckpoint, so it must be set before the event goes out. It
        // also keeps a second touch of the same checkpoint from saving again.
        self->oldCheckpoint = checkpoint;
        linkaccess::AnnouncerDispatchEvent(LinkTable(), player, MakeLevelEvent("Save"));
    }
}

void ThirdPersonController_OnGhostCollisionExit3D(ThirdPersonController* self, Collider3D& other)
{
    GameObject* object = other.GetGameObject();
    if (object == nullptr)
        return;
    auto* zone = object->GetComponent<Windzone>();
    // With overlapping zones the last one entered counts: after entering A and then B, leaving A
    // changes nothing, and leaving B ends the float.
    if (zone == nullptr || zone != currentWindzone || self->movementState != FLOATING)
        return;
    Log(("Exit Collision with Windzone: " + object->GetName()).c_str(), "ThirdPersonController_OnGhostCollisionExit3D",
        __LINE__);
    self->ChangeState(IN_AIR);
}

// [SECTION] Small slots

void ThirdPersonController_SetMovementState(ThirdPersonController* self, MovementState state)
{
    self->ChangeState(state);
}

void ThirdPersonController_SetControllerMode(ThirdPersonController* self, PlayerControllerMode mode)
{
    self->controllerMode = mode;
    // Without this she would run on with the last input, since nothing reads a new one outside
    // CTRL_ACTIVE.
    if (mode != CTRL_ACTIVE)
        self->ResetInput();
}

void ThirdPersonController_ToggleController(ThirdPersonController* self, bool overrideOn, bool reset)
{
    self->overrideInput = overrideOn;
    if (reset)
        self->ResetInput();
}

void ThirdPersonController_SetWalkOnly(ThirdPersonController* self, bool on)
{
    self->walkOnly = on;
}

void ThirdPersonController_ApplyLeash(ThirdPersonController* self, Transform* anchor, float distance)
{
    self->leashDistance = distance;
    self->leashTransform = anchor;
}

void ThirdPersonController_ResetInput(ThirdPersonController* self)
{
    self->movementInput = Vec2D(0.0f, 0.0f);
    self->mouseDown = 0;
    // With the button taken as up and unused, one still held counts as a new press when input is
    // read again.
    self->mD_used = false;
    self->jumpInput = 0;
    self->interpMovementInput = Vec2D(0.0f, 0.0f);
}

// [SECTION] Ground and air movement

void ThirdPersonController_CalcMovementAndRotation(ThirdPersonController* self, const Mtx44* m, Vec4D* dir,
                                                   float* angle)
{
    // The result is added to dir, not assigned. The callers start it at (0, 0, 1), so that
    // Normalize has a length to work with when there is no input. The angle is the heading
    // relative to the camera: forward 0, right 90, back 180, left 270, forward left 315, back left
    // 180 + 45 = 225, back right 180 - 45 = 135.
    const float v = self->movementInput.x;
    const float h = self->movementInput.y;
    const float speed = self->moveSpeed;
    if (v > 0.0f)
        *dir += *m * Vec4D(0.0f, 0.0f, -speed, 0.0f);
    else if (v < 0.0f)
    {
        *dir += *m * Vec4D(0.0f, 0.0f, speed, 0.0f);
        *angle += 180.0f;
    }
    if (h < 0.0f)
    {
        *dir += *m * Vec4D(-speed, 0.0f, 0.0f, 0.0f);
        *angle += v == 0.0f ? 270.0f : (v > 0.0f ? 315.0f : 45.0f);
    }
    else if (h > 0.0f)
    {
        *dir += *m * Vec4D(speed, 0.0f, 0.0f, 0.0f);
        *angle += v == 0.0f ? 90.0f : (v > 0.0f ? 45.0f : -45.0f);
    }
    // A camera looking down would otherwise turn part of the push into the ground.
    dir->y = 0.0f;
    dir->Normalize();
}

void ThirdPersonController_RotatePlayerModel(ThirdPersonController* self, const float& offset)
{
    self->transform->SetWorldRotation(Vec3D(0.0f, 0.0f, 0.0f));
    float c = self->currentLookAngle;
    const float cameraYaw = self->playerCamera != nullptr ? self->playerCamera->eulerRotation.y : 0.0f;
    float t = cameraYaw + offset;
    self->targetLookAngle = t;
    if (c > 360.0f)
    {
        c -= 360.0f;
        self->currentLookAngle = c;
    }
    while (t > 360.0f)
        t -= 360.0f;
    self->targetLookAngle = t;
    // Turns the short way round. From 350 to 10 the target becomes 370, so she turns on by 20 and
    // not back by 340; from 10 to 350 the current angle becomes 370 instead.
    if (std::fabs(t - c) > 180.0f)
    {
        if (t > c)
            c += 360.0f;
        else
        {
            t += 360.0f;
            self->targetLookAngle = t;
        }
    }
    // Covers a tenth of the remaining angle per call, so the turn starts fast and eases out.
    self->currentLookAngle = c + (t - c) * 0.1f;
    // The rotation is zeroed first, so that the turn by currentLookAngle sets an absolute heading
    // and does not add to the last frame's.
    self->transform->SetWorldRotation(Vec3D(0.0f, 0.0f, 0.0f));
    linkaccess::GameObjectRotate(LinkTable(), self->GetGameObject(), self->currentLookAngle, Vec3D::Y, true);
}

// The state changes first, so the drag of the air is in place before the force is added. The
// forward part follows the camera's view, not her velocity, and is flattened so looking up or down
// does not change the height of the jump. Without a camera she jumps straight up.
void PerformJump(ThirdPersonController* self)
{
    self->ChangeState(IN_AIR);
    Vec3D forward(0.0f, 0.0f, 0.0f);
    if (self->cameraComponent != nullptr)
        forward = -Vec3D(self->cameraComponent->GetBack());
    Vec3D carried = forward * self->horiVeloPercAddedToJump * jumpTakeoffSpeed;
    carried.y = 0.0f;
    AddForce(self, (Vec3D(0.0f, self->jumpStrength, 0.0f) + carried) * 100000.0f, Rigidbody3D::ForceMode::Force);
    if (Speed(self->rigidbody) > 370.0f)
        playRandomJump(self->audioSource);
    jumpPending = false;
}

void ThirdPersonController_HandlePlayerGroundMovement(ThirdPersonController* self)
{
    Rigidbody3D* body = self->rigidbody;
    if (body == nullptr)
        return;
    const std::list<CastHit> hits = PhysicsCast::RayCast(WorldPosition(self), Vec3D(0.0f, -1.0f, 0.0f), 50.0f, false,
                                                         false, self->GetGameObject(), nullptr);
    // Nothing within 50 units below her means she has walked off an edge, so the air handler takes
    // over from the next frame.
    if (hits.empty())
    {
        self->ChangeState(IN_AIR);
        return;
    }
    const float dt = PhysicsFrameTime();
    const Mtx44 m = CameraFrame(self);
    Vec4D dir(0.0f, 0.0f, 1.0f, 0.0f);
    float angle = 0.0f;
    const float max = self->walkOnly ? self->maxWalkSpeed : self->maxRunSpeed;
    // Taken before a press below can set the flag, so the frame of the press is told apart from
    // the frames that wait for the take-off.
    const bool pending = jumpPending;
    self->stateSubTimer += dt;
    const bool moving = Moving(self);
    self->CalcMovementAndRotation(&m, &dir, &angle);
    const bool pressed = !pending && !self->walkOnly && self->jumpInput != 0;
    const bool takingOff = (pending || (pressed && TakesOffInPressFrame(dt))) &&
                           ReachedFrame(self, AnimationNode(self, 2, 0), 8.0f);

    if (moving)
    {
        dir.y = 0.0f;
        dir.Normalize();
        const float push = takingOff ? TakeOffPush(self, dt) : self->moveAcceleration;
        AddForce(self, Vec3D(dir) * (10000.0f * dt * 60.0f * push), Rigidbody3D::ForceMode::Force);
        self->RotatePlayerModel(angle);
    }
    else
    {
        // The decay per sixtieth of a second, so it slows her as much at every frame rate.
        const float keep = 1.0f - PerFrameShare(1.0f - self->moveDeceleration, dt);
        // Just the sideways speed decays; the vertical speed is left to gravity.
        body->velocity.x *= keep;
        body->velocity.z *= keep;
    }
    if (Speed(body) > max)
        body->velocity = body->velocity.normalized() * max;

    if (pending)
    {
        if (takingOff)
        {
            PerformJump(self);
            return;
        }
    }
    else if (pressed)
    {
        jumpPending = true;
        jumpTakeoffSpeed = Speed(body);
        standingJump = false;
        BlendNode* run = AnimationNode(self, 2, 1);
        const float f = run != nullptr ? static_cast<float>(run->GetAnimationFrame()) : 0.0f;
        // The running clip's frame decides the foot she leaves with. The choice is kept in
        // leftFootJump, because the air handler picks its rising and falling tracks by it.
        if (f >= 2.0f && f <= 22.0f)
        {
            leftFootJump = false;
            SetTrack(self, 12, false, 15.0f, 5.0f);
        }
        else
        {
            leftFootJump = true;
            SetTrack(self, 8, false, 15.0f, 5.0f);
        }
        if (takingOff)
            PerformJump(self);
        return;
    }

    // She stops when she is nearly still in every direction. The quarter of a second keeps a run
    // that has just begun, still at almost no speed, from falling back to IDLE at once.
    if (Speed(body) < 10.0f && HorizontalSqr(body->velocity) <= 0.5f && self->stateSubTimer > 0.25f)
    {
        // A jump still waiting for its frame is made now; going to IDLE would leave this handler
        // with the jump not made.
        if (pending)
            PerformJump(self);
        else
            self->ChangeState(IDLE);
        return;
    }

    // Measured against the running speed even when she may just walk, so a walk stays in the lower
    // part of the blend.
    const float t = std::clamp(Speed(body) / self->maxRunSpeed, 0.0f, 1.0f);
    SetTrack(self, 2, true, 1.0f, 5.0f);
    if (BlendNode* walk = AnimationNode(self, 2, 0))
        walk->animSpeed = self->walkAnimMinSpeed + (self->walkAnimMaxSpeed - self->walkAnimMinSpeed) * t;
    if (BlendNode* run = AnimationNode(self, 2, 1))
        run->animSpeed = self->runAnimMinSpeed + (self->runAnimMaxSpeed - self->runAnimMinSpeed) * t;
    // The blend rises steeply: at half of the running speed it is already about 0.97.
    if (self->animController != nullptr && self->animController->blendCtrl != nullptr)
        if (BlendLayers* layer = self->animController->blendCtrl->GetLayers(2))
            layer->blendValue = std::pow(t - 1.0f, 5.0f) + 1.0f;

    if (self->movementState == ON_GROUND && moving)
    {
        if (footstepTimer >= 0.33f && self->audioSource != nullptr)
        {
            self->audioSource->setClip(footstepClips[RandomChoice(6)]);
            self->audioSource->setVolume(0.12f);
            self->audioSource->play();
            footstepTimer = 0.0f;
        }
        // Counting in animation time ties the steps to the legs: at an animation speed of 1 one
        // sounds about every 0.33 seconds, at 2 twice as often.
        footstepTimer += (self->runAnimMinSpeed + (self->runAnimMaxSpeed - self->runAnimMinSpeed) * t) * dt;
    }
}

void ThirdPersonController_HandlePlayerAirMovement(ThirdPersonController* self)
{
    Rigidbody3D* body = self->rigidbody;
    if (body == nullptr)
        return;
    const Mtx44 m = CameraFrame(self);
    Vec4D dir(0.0f, 0.0f, 1.0f, 0.0f);
    float angle = 0.0f;
    const bool moving = Moving(self);
    self->CalcMovementAndRotation(&m, &dir, &angle);
    if (moving)
    {
        const float s = self->movementState == FLOATING ? self->airSpeedWhileFloating : self->moveSpeed;
        dir.y = 0.0f;
        dir.Normalize();
        AddForce(self, Vec3D(dir) * (10000.0f * PhysicsFrameTime() * 60.0f * s), Rigidbody3D::ForceMode::Force);
        self->RotatePlayerModel(angle);
    }
    // Floating has its own looping track and keeps the gravity of the zone, so the jump tracks and
    // the fall gravity below are for IN_AIR alone.
    if (self->movementState != IN_AIR)
    {
        SetTrack(self, 17, true, 1.0f, 1.0f);
        return;
    }
    const float vy = body->velocity.y;
    // After a grapple the track started at the launch plays on while she rises; the falling loop
    // starts once she sinks.
    if (self->launchedOffSwing || self->launchedOffReel)
    {
        if (vy < 0.0f)
            SetTrack(self, 17, true, 1.0f, 1.0f);
    }
    else if (standingJump)
    {
        if (vy <= 10.0f)
            SetTrack(self, 21, false, 1.0f, 3.0f);
    }
    else
    {
        // Upward speed above 10 shows the rising track, anything less the falling one, in the pair
        // for the foot she left with.
        const int track = leftFootJump ? (vy <= 10.0f ? 10 : 9) : (vy <= 10.0f ? 14 : 13);
        SetTrack(self, track, false, 1.0f, 3.0f);
    }
    // Makes falls heavier than rises. UpdateInAir eases gravity toward the ideal before it calls
    // this handler, so while she sinks this value wins in each frame.
    if (vy <= 0.0f)
        body->gravityScale = 200.0f;
}

void ThirdPersonController_ReturnToIdealGravity(ThirdPersonController* self)
{
    Rigidbody3D* body = self->rigidbody;
    // While she still rises after a swing's release, the light gravity set there is kept, which
    // lengthens the arc.
    if (body == nullptr || body->gravityScale == self->idealGravityScale || self->movementState == SWINGING ||
        (self->launchedOffSwing && body->velocity.y > 10.0f))
        return;
    // The share taken per sixtieth of a second grows with the time in the state, from nothing at
    // the start to the whole difference after 1.5 seconds, so the change has no visible jolt.
    // PerFrameShare fits it to the length of the frame.
    body->gravityScale += PerFrameShare(std::min(1.0f, self->timeInCurrentState / 1.5f), PhysicsFrameTime()) *
                          (self->idealGravityScale - body->gravityScale);
}

void ThirdPersonController_ReturnToDefaultAirDrag(ThirdPersonController* self)
{
    Rigidbody3D* body = self->rigidbody;
    if (body == nullptr || body->drag == self->dragInAir)
        return;
    // Same easing as for gravity; it takes the drag set by a swing's release back to the usual
    // value.
    body->drag += PerFrameShare(std::min(1.0f, self->timeInCurrentState / 1.5f), PhysicsFrameTime()) *
                  (self->dragInAir - body->drag);
}

void ThirdPersonController_UpdateDefault(ThirdPersonController* self)
{
    self->ReturnToIdealGravity();
    self->HandlePlayerGroundMovement();
    if (!self->walkOnly)
        self->CheckGrapplingInput();
}

void ThirdPersonController_UpdateInAir(ThirdPersonController* self)
{
    // The speed lines start at about 707 units per second (500000 is squared), provided they are
    // not running already and she faces within 60 degrees of the camera's view.
    Rigidbody3D* body = self->rigidbody;
    if (body != nullptr && self->playerCamera != nullptr && self->cameraTransform != nullptr &&
        body->velocity.sqrMagnitude() >= 500000.0f && !self->playerCamera->speedlineActive &&
        vec3DotProduct(self->transform->GetForwardVector(), self->cameraTransform->GetForwardVector()) > 0.5f)
        self->playerCamera->PlaySpeedlinesContinuous(0.35f, 0.5f, 0.85f);
    self->ReturnToIdealGravity();
    self->ReturnToDefaultAirDrag();
    self->HandlePlayerAirMovement();
    self->CheckGrapplingInput();
}

void ThirdPersonController_UpdateIdle(ThirdPersonController* self)
{
    const float dt = PhysicsFrameTime();
    self->stateSubTimer += dt;
    const bool moving = Moving(self);
    if (heavyLandingTimer > 0.0f)
    {
        heavyLandingTimer -= dt;
        if (respawnLock)
            return;
        if (heavyLandingTimer <= 0.0f)
        {
            SetTrack(self, 1, false, 5.0f, 5.0f);
            return;
        }
        // Movement input can cut the pause short in its last 15 percent: of a pause of 0.9
        // seconds, the final 0.135.
        if (moving && heavyLandingTimer / heavyLandingDuration < 0.15f)
            self->ChangeState(ON_GROUND);
        return;
    }
    if (respawnLock)
        return;
    if (jumpPending)
    {
        // The number of the playing animation serves as the layer to look in, because the standing
        // jump waits on its own clip and not on the running layer.
        const int playing = self->animController != nullptr ? self->animController->currAnim : 0;
        if (ReachedFrame(self, AnimationNode(self, playing, 0), 10.0f))
        {
            PerformJump(self);
            return;
        }
    }
    else if (!self->walkOnly && self->jumpInput != 0)
    {
        jumpPending = true;
        jumpTakeoffSpeed = Speed(self->rigidbody);
        standingJump = true;
        SetTrack(self, 20, false, 99.0f, 5.0f);
        FlyGuidesOff();
        return;
    }
    if (moving)
    {
        FlyGuidesOff();
        self->ChangeState(ON_GROUND);
    }
}

void ThirdPersonController_OnCollisionEnter3D(ThirdPersonController* self, const Collision3D& collision)
{
    // The normal has to point downward within 60 degrees, so touching a wall or a ceiling is no
    // landing. Contacts while running, swinging or pulling are ignored as well.
    if (vec3DotProduct(collision.normal, Vec3D(0.0f, -1.0f, 0.0f)) <= 0.5f ||
        (self->movementState != IN_AIR && self->movementState != WALLRUNNING))
        return;
    Rigidbody3D* body = self->rigidbody;
    if (body == nullptr)
        return;
    self->launchedOffSwing = false;
    self->launchedOffReel = false;
    const float h = std::sqrt(HorizontalSqr(body->velocity));
    self->landingRecoverySpeed = h;
    // The sideways speed decides: below 5 she stands, otherwise she runs on.
    self->ChangeState(h < 5.0f ? IDLE : ON_GROUND);

    const float vy = body->velocity.y;
    if (grappleLaunch && std::fabs(vy) > 550.0f)
    {
        self->ChangeState(IDLE);
        if (!respawnLock)
            SetTrack(self, 18, false, 99.0f, 5.0f);
        // Falls of 550 to 850 map to 0 to 1. At 700, a is 0.5 and c 1.4: the landing clip plays at
        // about 0.71 of its speed and the pause lasts 0.63 seconds. The pause ranges from 0.36 to
        // 0.9 seconds.
        const float a = std::clamp((std::fabs(vy) - 550.0f) / 300.0f, 0.0f, 1.0f);
        const float c = a * 1.2f + 0.8f;
        if (self->animController != nullptr)
            self->animController->ChangeAnimationSpeed(1.0f / c);
        heavyLandingTimer = heavyLandingDuration = c * 0.45f;
        if (landingEmitter != nullptr)
        {
            landingEmitter->StartSize = Vec4D(10.0f, 10.0f, 25.0f, 25.0f);
            landingEmitter->BurstOnce();
        }
        playRandomLanding(self->audioSource);
    }
    else if (BlendNode* run = AnimationNode(self, 3, 0))
        run->Jump(0.350007);
    grappleLaunch = false;

    const float d = body->velocity.normalized().y;
    // How steep the fall was: 1 straight down, 0.5 when the vertical part of the direction is
    // -0.85, and 0 from -0.7 upward. A steep fall starts the timer at 0, a flat one at the full
    // secondsToReachMaxSpeed. It comes after the ChangeState calls, which reset the timer.
    const float k = std::max(0.0f, -d - 0.7f) / 0.3f;
    self->stateSubTimer = self->secondsToReachMaxSpeed * (1.0f - k);
}

// [SECTION] Grapple targeting

namespace
{
// Fixed when the flight ends and followed while landing. The aim depends on the direction of
// flight, which is lost once the velocity is set to zero.
Vec3D pullLandingTarget;

Vec3D PositionOf(const GameObject* object)
{
    return object->GetTransform()->GetWorldPosition();
}

// The camera's forward; the world's -z without a camera.
Vec3D CameraForward(const ThirdPersonController* self)
{
    return self->cameraComponent != nullptr ? -Vec3D(self->cameraComponent->GetBack()) : Vec3D(0.0f, 0.0f, -1.0f);
}

template<class Node>
void SetNodeState(GameObject* object, NodeState state)
{
    if (Node* node = object->GetComponent<Node>())
        node->ChangeState(state);
}

// Node objects destroyed since Start leave the lists, and the controller forgets them, so no
// step follows a pointer to a destroyed object.
void ForgetDestroyedNodes(ThirdPersonController* self)
{
    // The lists are pruned first. After that the remembered pointers are just compared with the
    // entries, not followed, which is what allows them to point to a destroyed object.
    KeepLiveOwners<SwingNode>(self->swingNodes);
    KeepLiveOwners<PullNode>(self->pullNodes);
    const auto listed = [](const std::vector<GameObject*>& nodes, GameObject* object) {
        return std::find(nodes.begin(), nodes.end(), object) != nodes.end();
    };
    GameObject*& candidate = self->nodeSearchData.node;
    if (candidate != nullptr && !listed(self->swingNodes, candidate) && !listed(self->pullNodes, candidate))
        self->nodeSearchData.Refresh();
    if (self->currSwingNode != nullptr && !listed(self->swingNodes, self->currSwingNode))
        self->currSwingNode = nullptr;
    if (self->currPullNode != nullptr && !listed(self->pullNodes, self->currPullNode))
        self->currPullNode = nullptr;
    if (self->lastPullNode != nullptr && !listed(self->pullNodes, self->lastPullNode))
        self->lastPullNode = nullptr;
}

// limit starts as the reach of the search and shrinks to the distance of the best node so far. One
// search is passed through both kinds of node, so the nearest of the two kinds wins.
struct NodeSearch
{
    GameObject* best = nullptr;
    bool bestIsSwing = false;
    float limit = 0.0f;
};

// One kind of node through the search: each one in front, in reach and in sight that is no
// farther than the best so far becomes the best; the others go to rest.
template<class Node>
void SearchNodes(ThirdPersonController* self, const std::vector<GameObject*>& nodes, GameObject* current,
                 bool isSwing, NodeSearch& search)
{
    const Vec3D p = WorldPosition(self);
    const Vec3D forward = CameraForward(self);
    for (GameObject* object : nodes)
    {
        // The node she hangs on is passed over, so the search does not put it to rest while it is
        // in use.
        if (object == current)
            continue;
        const Vec3D d = PositionOf(object) - p;
        const float distance = d.magnitude();
        // The ray comes last because && stops at the first failure, so it is cast just for active
        // nodes within 60 degrees of the view and within the limit. A hit between her and the node
        // rules it out.
        const bool candidate =
            object->GetActiveInHierachy() && vec3DotProduct(d.normalized(), forward) >= 0.5f &&
            distance <= search.limit &&
            PhysicsCast::RayCast(p, d.normalized(), distance, false, false, self->GetGameObject(), nullptr).empty();
        if (!candidate)
        {
            SetNodeState<Node>(object, DORMANT);
            continue;
        }
        // The former best was a candidate too and was not put to rest in its turn, so that happens
        // now, by its own kind, which may differ from the kind being searched.
        if (search.best != nullptr)
        {
            if (search.bestIsSwing)
                SetNodeState<SwingNode>(search.best, DORMANT);
            else
                SetNodeState<PullNode>(search.best, DORMANT);
        }
        search = NodeSearch{object, isSwing, distance};
    }
}

void SetCameraMode(ThirdPersonController* self, CameraFollowMode mode)
{
    if (self->playerCamera != nullptr)
        self->playerCamera->SetCameraMode(mode);
}

void UpdateRope(ThirdPersonController* self, const Vec3D& from, const Vec3D& to)
{
    if (self->ropeRenderer != nullptr)
        self->ropeRenderer->UpdateRope(from, to);
}

// The swing's vectors and flags for a swing on the node just attached to.
void SetUpSwing(ThirdPersonController* self)
{
    if (self->currSwingNode == nullptr)
        return;
    const Vec3D r = PositionOf(self->currSwingNode) - WorldPosition(self);
    // The direction to the node, flattened. swingFwdVector and swingFlipVector start out equal;
    // TrackHalfSwing and the steering change the second later on.
    self->swingFwdVector = self->swingFlipVector = Vec3D(r.x, 0.0f, r.z).normalized();
    self->withinLenRange = false;
    self->swingDir = 1.0f;
    self->prevFrameAngle = std::numeric_limits<float>::max();
    Vec3D velocity = self->rigidbody != nullptr ? self->rigidbody->velocity : Vec3D(0.0f, 0.0f, 0.0f);
    const float k = vec3DotProduct(self->swingFwdVector, Vec3D(velocity.x, 0.0f, velocity.z).normalized());
    // k can be negative only with a velocity, so the rigidbody is not null in this branch.
    if (k < 0.0f)
    {
        // Running away from the node: the swing starts from a hanging pendulum.
        self->rigidbody->velocity.x = self->rigidbody->velocity.z = 0.0f;
        self->swingingInwards = true;
        self->hitBottom = false;
    }
    else if (k > 0.0f)
    {
        self->swingingInwards = true;
        self->hitBottom = false;
    }
    else
    {
        self->swingingInwards = false;
        self->hitBottom = true;
    }
}
} // namespace

void ThirdPersonController_DetermineCameraGuide(ThirdPersonController* self)
{
    ForgetDestroyedNodes(self);
    GuideTargetData data;
    data.guideActive = true;
    data.guideWhenStill = false;
    data.guideTime = 0.0f;
    data.guideInterpTime = 1.0f;
    data.easeType = Math::Easing::FunctionType(24);
    data.lookAtPosition = Vec3D(0.0f, 0.0f, 0.0f);
    const Vec3D p = WorldPosition(self);
    const float speedSqr = self->rigidbody != nullptr ? self->rigidbody->velocity.sqrMagnitude() : 0.0f;
    GameObject* candidate = self->nodeSearchData.node;
    // The node comes from the last search and she has moved since, so its direction is checked
    // again. The order of the cases is their rank: a node in view, then the rope being shot, then
    // speed, then standing.
    if (candidate != nullptr && vec3DotProduct((PositionOf(candidate) - p).normalized(), CameraForward(self)) > 0.5f)
    {
        data.guideType = GuideTargetData::TARGET;
        data.objReference = candidate;
    }
    else if (self->movementState == PULLING && self->currPullState == PULL_SHOOTING)
    {
        data.guideType = GuideTargetData::PULLING;
        data.objReference = self->currPullNode;
    }
    else if (self->movementState != SWINGING && self->playerCamera != nullptr &&
             self->playerCamera->currCamInput.sqrMagnitude() < 0.1f &&
             ((speedSqr >= 80000.0f && self->movementState == ON_GROUND) || speedSqr >= 500000.0f))
        data.guideType = GuideTargetData::VELOCITY;
    else
        data.guideType = GuideTargetData::STANDING;
    if (self->playerCamera != nullptr)
        self->playerCamera->SetGuideTarget(data);
}

void ThirdPersonController_FindNearestNodes(ThirdPersonController* self)
{
    ForgetDestroyedNodes(self);
    self->nodeSearchData.Refresh();
    NodeSearch search;
    // Twice the attach range, so the camera can be guided to a node before it can be caught. With
    // a range of 1000, a node at 1500 is found but stays DORMANT, and a press does not catch it.
    search.limit = 2.0f * self->swingAttachRange;
    SearchNodes<SwingNode>(self, self->swingNodes, self->currSwingNode, true, search);
    SearchNodes<PullNode>(self, self->pullNodes, self->currPullNode, false, search);
    if (search.best == nullptr)
        return;
    NodeSearchData& found = self->nodeSearchData;
    found.node = search.best;
    found.nodeDist = search.limit;
    if (search.bestIsSwing)
    {
        found.nodeType = NodeSearchData::SWING;
        SetNodeState<SwingNode>(search.best, search.limit < self->swingAttachRange ? IN_RANGE : DORMANT);
    }
    else
    {
        found.nodeType = NodeSearchData::PULL;
        SetNodeState<PullNode>(search.best, search.limit < self->pullAttachRange ? IN_RANGE : DORMANT);
    }
}

void ThirdPersonController_CheckGrapplingInput(ThirdPersonController* self)
{
    const NodeSearchData& found = self->nodeSearchData;
    if (found.node == nullptr || self->mouseDown == 0 || self->mD_used)
        return;
    if (found.nodeType == NodeSearchData::SWING && found.nodeDist <= self->swingAttachRange)
    {
        self->mD_used = true;
        // The node is stored before ChangeState, whose entry into SWINGING measures the swing from
        // it.
        self->currSwingNode = found.node;
        const Vec3D p = WorldPosition(self);
        const Vec3D n = PositionOf(found.node);
        // The target is taken at her own height, so she turns toward the node without tilting.
        self->transform->SetWorldRotation(LookAt(p, Vec3D(n.x, p.y, n.z), Vec3D(0.0f, 1.0f, 0.0f)));
        SetNodeState<SwingNode>(found.node, ACTIVE);
        self->ChangeState(SWINGING);
    }
    else if (found.nodeType == NodeSearchData::PULL && found.nodeDist <= self->pullAttachRange)
    {
        self->mD_used = true;
        self->currPullNode = found.node;
        SetNodeState<PullNode>(found.node, ACTIVE);
        self->ChangeState(PULLING);
    }
}

// [SECTION] The rope swing

void ThirdPersonController_UpdateSwing(ThirdPersonController* self)
{
    Rigidbody3D* body = self->rigidbody;
    if (self->mouseDown == 0 || self->currSwingNode == nullptr || body == nullptr)
    {
        self->ChangeState(IN_AIR);
        if (body != nullptr)
        {
            // Set after ChangeState, which has just put the usual air drag on the body. The two
            // easing steps of the air state bring both values back over time.
            body->gravityScale = 50.0f;
            body->drag = 0.75f;
        }
        SetTrack(self, 16, false, 1.0f, 2.5f);
        self->launchedOffSwing = true;
        grappleLaunch = true;
        playReelLaunch(self->audioSource);
        return;
    }
    const float dt = PhysicsFrameTime();
    self->stateSubTimer += dt;
    const Vec3D p = WorldPosition(self);
    const Vec3D n = PositionOf(self->currSwingNode);
    const float ropeLength = (n - p).magnitude();
    // Points from her up to the node. The clamp below keeps a rounding error past 1 from making
    // acos return NaN.
    const Vec3D u = (n - p).normalized();
    self->swingRopeVector = u;
    // Degrees away from hanging straight down: 0 below the node, 90 level with it, up to 180 above
    // it.
    const float angle = std::acos(std::clamp(vec3DotProduct(-u, Vec3D(0.0f, -1.0f, 0.0f)), -1.0f, 1.0f)) * 180.0f /
                        3.1415927f;
    const float v = vec3DotProduct(Vec3D(u.x, 0.0f, u.z), self->swingFlipVector);

    HalfSwing half{self->swingDir, self->swingingInwards, self->hitBottom, self->swingFlipVector};
    // The tracker works on a copy, so its four values are written back below before anything else
    // in this function reads them.
    const bool reversed = TrackHalfSwing(half, u, angle, self->maximumSwingAngle);
    self->swingDir = half.swingDir;
    self->swingingInwards = half.swingingInwards;
    self->hitBottom = half.hitBottom;
    self->swingFlipVector = half.swingFlipVector;
    if (reversed)
    {
        self->stateSubTimer = 0.0f;
        SetTrack(self, self->swingDir > 0.0f ? 5 : 6, true, 1.0f, 5.0f);
    }

    const Vec3D f = Vec3D(u.x, 0.0f, u.z).normalized();
    const bool low = angle <= 90.0f;
    // The order of the cross product sets the sign of the tangent, so that it points along the arc
    // of the current half. With the node 45 degrees up ahead and swinging inwards, it points
    // forward and down; past the bottom it points forward and up.
    const Vec3D side = low == !self->swingingInwards ? vec3CrossProduct(u, f) : vec3CrossProduct(f, u);
    const Vec3D tangent = vec3CrossProduct(u, side).normalized();
    const Vec3D travel = body->velocity.normalized();

    self->transform->SetWorldPosition(CorrectRopeLength(p, n, self->swingIdealLength,
                                                        PerFrameShare(self->resistIfRopeTooShort, dt),
                                                        PerFrameShare(self->resistIfRopeTooLong, dt)));
    body->velocity = HeldByRope(body->velocity, u, ropeLength, self->swingIdealLength);

    Vec3D target;
    // Near the bottom, within about 14 degrees, the facing follows the actual velocity; farther
    // out it follows the arc. The sign of swingDir keeps her facing the same way while she swings
    // backwards.
    if (std::fabs(v) > 0.25f)
    {
        const float s = low ? self->swingDir : -self->swingDir;
        target = p + Vec3D(tangent.x, 0.0f, tangent.z) * s;
    }
    else
        target = p + Vec3D(body->velocity.x, 0.0f, body->velocity.z) * self->swingDir;
    self->transform->SetWorldRotation(LookAt(p, target, Vec3D(0.0f, 1.0f, 0.0f)));

    // The swing tracks are posed by the angle, not played.
    const float g = std::clamp(angle / 80.0f, 0.0f, 1.0f) * 0.5f;
    // One clip covers the whole half swing: the pose runs from 1 at the outer end of the way in,
    // over 0.5 at the bottom, to 0 at the end of the way out. At 40 degrees inwards g is 0.25 and
    // the pose 0.75, a quarter into the clip.
    const float pose = self->swingingInwards ? 0.5f + g : 0.5f - g;
    const bool forward = self->swingDir >= 0.0f;
    if (BlendNode* track = AnimationNode(self, forward ? 5 : 6, 0))
    {
        track->Jump((1.0f - pose) * (forward ? 0.9333352f : 1.0500021f));
        track->animSpeed = 0.0;
    }

    Vec3D right = self->transform->GetRightVector();
    right.y = 0.0f;
    right.Normalize();
    float q = 0.0f;
    Vec3D steer(0.0f, 0.0f, 0.0f);
    // Sideways input wins over forward input, and pulling back alone does not steer. The snapped
    // value gives the side, the smoothed one the strength.
    if (self->movementInput.y != 0.0f)
    {
        q = self->interpMovementInput.y;
        if (self->cameraComponent != nullptr)
            steer = Vec3D(self->cameraComponent->GetRight());
        if (self->movementInput.y < 0.0f)
            steer = -steer;
    }
    else if (self->movementInput.x > 0.0f)
    {
        q = self->interpMovementInput.x;
        if (self->cameraTransform != nullptr)
            steer = self->cameraTransform->GetForwardVector();
    }
    steer.y = 0.0f;
    steer.Normalize();
    const float j = vec3DotProduct(steer, right);
    const float sgn = j > 0.0f ? -1.0f : 1.0f;
    // Steering works on the forward half alone, at speeds above 350 and when it lies clearly
    // across the swing. The strength reaches its full value at a projection of 0.5.
    if (self->swingDir > 0.0f && std::fabs(j) > 0.2f && Speed(body) > 350.0f)
    {
        const float l = std::min(1.0f, 2.0f * std::fabs(j));
        float a = 0.0f;
        if (self->swingingInwards)
        {
            // On the way in the turn rate goes from its minimum far out to its maximum at the
            // bottom; on the way out it starts at the minimum and grows outward. The two halves
            // have opposite signs.
            const float t = std::clamp(std::fabs(v) / self->inwardArcLerpRange, 0.0f, 1.0f);
            a = -(self->inwardArcMaxValue + (self->inwardArcMinValue - self->inwardArcMaxValue) * t);
        }
        else
        {
            const float t = std::clamp(std::fabs(v) / self->outwardArcLerpRange, 0.0f, 1.0f);
            a = self->outwardArcMinValue + (self->outwardArcMaxValue - self->outwardArcMinValue) * t;
        }
        const float turn = dt * std::fabs(q) * a * l * 60.0f * sgn;
        const Vec3D up(0.0f, 1.0f, 0.0f);
        const Vec3D h = RotateAroundAxis(up, turn, Vec3D(body->velocity.x, 0.0f, body->velocity.z));
        body->velocity.x = h.x;
        body->velocity.z = h.z;
        // The reference direction turns by the same angle as the velocity; otherwise the half
        // swing would be measured against a plane she has left.
        self->swingFlipVector = RotateAroundAxis(up, turn, self->swingFlipVector);
    }

    const float speed = Speed(body);
    AddForce(self,
             SwingDrive(tangent, travel, angle, self->maximumSwingAngle, self->swingingInwards, self->swingDir, speed) *
                 dt,
             Rigidbody3D::ForceMode::Force);
    const float e = angle <= self->maximumSwingAngle ? angle / self->maximumSwingAngle : 1.0f;
    float k2 = 1.0f;
    // A rope within one unit of its ideal length pulls normally. At half of the maximum angle e is
    // 0.5, so a short rope pulls at 0.875 and a long one at 1.125.
    if (std::fabs(ropeLength - self->swingIdealLength) >= 1.0f)
        k2 = ropeLength < self->swingIdealLength ? 1.0f - e * 0.25f : 1.0f + e * 0.25f;
    // Grows with the square of the speed, as the force that holds a body on a circle does.
    AddForce(self, u * (39.0f * k2 * speed * speed * dt), Rigidbody3D::ForceMode::Force);
    if (Speed(body) > 1300.0f)
        body->velocity = body->velocity.normalized() * 1300.0f;
    self->prevFrameAngle = angle;

    UpdateRope(self, self->characterRenderer != nullptr ? self->characterRenderer->GetWorldPositionOfNode(31) : p, n);

    if (debugTxt1 != nullptr)
        debugTxt1->setText(std::string(self->swingDir > 0.0f ? "SWINGING FORWARDS: " : "SWINGING BACKWARDS: ") +
                           std::to_string(Speed(body)) + " | INW: " + (self->swingingInwards ? "1" : "0"));
    if (debugTxt2 != nullptr)
        debugTxt2->setText("Rope length: " + std::to_string(ropeLength));
    if (debugTxt3 != nullptr)
        debugTxt3->setText("Steer Projection: " + std::to_string(j));
}

// [SECTION] The reel pull

void ThirdPersonController_UpdatePull(ThirdPersonController* self)
{
    Rigidbody3D* body = self->rigidbody;
    const float dt = PhysicsFrameTime();
    self->stateSubTimer += dt;
    const Vec3D p = WorldPosition(self);
    const Vec3D h = self->hookPositionTransform != nullptr ? self->hookPositionTransform->GetWorldPosition() : p;
    // Without a node or a body there is nothing to reel in: the player drops.
    const bool dropped = self->mouseDown == 0 && self->currPullState == PULL_FLYING;
    if (dropped || self->currPullNode == nullptr || body == nullptr)
    {
        self->ChangeState(IN_AIR);
        SetCameraMode(self, FOLLOW);
        SetTrack(self, 17, true, 1.0f, 10.0f);
        return;
    }
    const Vec3D n = PositionOf(self->currPullNode);
    if (self->currPullState != PULL_LAUNCHING)
    {
        Vec3D r = LookAt(Vec3D(p.x, 0.0f, p.z), Vec3D(n.x, 0.0f, n.z), Vec3D(0.0f, 1.0f, 0.0f));
        // The same heading can come back as three angles, where (180, 30, 180) equals a yaw of
        // 150. It is rewritten as yaw alone, so she stays upright.
        if (r.x != 0.0f)
            r = Vec3D(0.0f, 180.0f - r.y, 0.0f);
        self->transform->SetWorldRotation(r);
        grappleLaunch = true;
    }
    switch (self->currPullState)
    {
    case PULL_SHOOTING:
    {
        body->useGravity = false;
        SetCameraMode(self, ELASTIC);
        // The rope reaches the node in 0.2 seconds and is drawn half way after 0.1. The timer is
        // not restarted for the flight, so the force ramp there begins from about 0.2.
        const float t = std::min(1.0f, self->stateSubTimer / 0.2f);
        UpdateRope(self, h, h + (n - h) * t);
        if (self->stateSubTimer > 0.2f)
            self->currPullState = PULL_FLYING;
        break;
    }
    case PULL_FLYING:
    {
        const Vec3D hv = Vec3D(body->velocity.x, 0.0f, body->velocity.z).normalized();
        SetCameraMode(self, PARALLEL);
        const Vec3D aim = PullAimPoint(n, hv);
        const Vec3D toAim = aim - p;
        // A push of every sixtieth of a second, as the other per-frame forces are scaled.
        AddForce(self, toAim.normalized() * (100000.0f * PullForceRamp(self->stateSubTimer) * dt * 60.0f),
                 Rigidbody3D::ForceMode::Force);
        const float speed = Speed(body);
        const Vec3D travel = body->velocity.normalized();
        // Bends the course toward the aim and keeps the speed. toAim has its full length, so from
        // far off it outweighs the unit vector travel and the course points almost straight at the
        // aim.
        body->velocity = (travel + (toAim - travel) * PerFrameShare(0.1f, dt)).normalized() * speed;
        if (toAim.magnitude() < 200.0f)
        {
            self->currPullState = PULL_LANDING;
            self->stateSubTimer = 0.0f;
            SetTrack(self, 7, false, 1.0f, 5.0f);
            if (self->animController != nullptr)
                self->animController->ChangeAnimationSpeed(1.75f);
            body->velocity = Vec3D(0.0f, 0.0f, 0.0f);
            // From here the code moves her by position, so the body is made kinematic. The exit
            // from PULLING and the launch both make it dynamic again.
            body->bodyType = Rigidbody3D::BodyType3D::Kinematic;
            pullLandingTarget = aim;
        }
        UpdateRope(self, h, n);
        break;
    }
    case PULL_LANDING:
        self->transform->SetWorldPosition(p + (pullLandingTarget - p) * PerFrameShare(0.2f, dt));
        body->velocity = Vec3D(0.0f, 0.0f, 0.0f);
        SetCameraMode(self, ELASTIC);
        // True after 0.64 seconds in this phase.
        if (self->stateSubTimer / 0.8f >= 0.8f)
        {
            self->currPullState = PULL_LAUNCHING;
            self->stateSubTimer = 0.0f;
        }
        // The rope collapses.
        UpdateRope(self, Vec3D(0.0f, 0.0f, 0.0f), Vec3D(1.0f, 1.0f, 1.0f));
        break;
    case PULL_LAUNCHING:
    {
        // Holds her 30.5 units below the node's height until she launches, after half a second or
        // as soon as the button is released.
        self->transform->SetWorldPosition(Vec3D(p.x, n.y - 30.5f, p.z));
        if (self->stateSubTimer < 0.5f && self->mouseDown != 0)
            break;
        SetCameraMode(self, FOLLOW);
        // The body is made dynamic before it is given the launch velocity, which replaces the old
        // one and is not added to it.
        body->bodyType = Rigidbody3D::BodyType3D::Dynamic;
        body->velocity = (CameraForward(self) + Vec3D(0.0f, self->pullVerticalLaunchBoost, 0.0f)) *
                         self->pullMaximumLaunchingForce;
        body->gravityScale = self->postPullGravityScale;
        self->launchedOffReel = true;
        playReelLaunch(self->audioSource);
        self->ChangeState(IN_AIR);
        // Asked for after ChangeState, and kept by the air handler while she rises, because
        // launchedOffReel is set.
        SetTrack(self, 8, false, 1.0f, 10.0f);
        if (self->playerCamera != nullptr && self->cameraTransform != nullptr)
            self->playerCamera->PlaySpeedlinesBurst(20, 0.25f, 0.0f, 0.25f, self->cameraTransform->GetForwardVector());
        break;
    }
    }
}
