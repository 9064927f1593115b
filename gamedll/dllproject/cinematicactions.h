#pragma once

// The steps cinematics, the death sequence and level changes are made of: the two composites
// that run their children one after another or together, and the concrete actions. Scripts build
// them on the heap and hand them to a composite or to a CinematicSequencer, which owns them.

#include "systems/core/math/color.h"
#include "systems/core/math/vec3d.h"
#include "vesperengines/components/cinematicsequencer.h"
#include "vesperengines/components/gameplayenums.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/events/event.h"

#include <deque>
#include <string>

class Announcer;
class GameObject;
class LevelScript;
class SpriteRenderer2D;
class ThirdPersonController;

// [SECTION] Composites

// Runs its children one after another; each is started when it comes to the front.
struct ActionSequence : Action
{
    ActionSequence() = default;
    ActionSequence(const ActionSequence&) = delete;
    ActionSequence& operator=(const ActionSequence&) = delete;
    // Children still queued go with it, so a sequence cut short leaks nothing.
    ~ActionSequence() override;

    void Start() override;
    void Update() override;

    std::deque<Action*> actions;
};

// Runs its children together; done in the first frame in which every child it updated may go on.
struct ActionParallelSet : Action
{
    ActionParallelSet() = default;
    ActionParallelSet(const ActionParallelSet&) = delete;
    ActionParallelSet& operator=(const ActionParallelSet&) = delete;
    ~ActionParallelSet() override;

    void Start() override;
    void Update() override;

    std::deque<Action*> actions;
};

// [SECTION] Actions

// Waits duration seconds of unscaled time.
struct TimerAction : Action
{
    explicit TimerAction(float duration) : duration(duration) {}
    void Update() override;

    float duration = 0.0f;
    float elapsed = 0.0f;
};

struct ControllerToggleAction : Action
{
    ControllerToggleAction(ThirdPersonController* player, PlayerControllerMode mode) : player(player), mode(mode) {}
    void Start() override;

    ThirdPersonController* player = nullptr;
    PlayerControllerMode mode = CTRL_ACTIVE;
};

// Dispatches a copy of event on announcer.
struct IndirectEventAnnounceAction : Action
{
    IndirectEventAnnounceAction(Announcer* announcer, const Event& event) : announcer(announcer), event(event) {}
    void Start() override;

    Announcer* announcer = nullptr;
    Event event;
};

// Drives the sprite's colour linearly from startColor to endColor.
struct ImageColorLerpAction : Action
{
    ImageColorLerpAction(SpriteRenderer2D* sprite, const Color& startColor, const Color& endColor, float duration,
                         bool unscaledTime)
        : sprite(sprite), startColor(startColor), endColor(endColor), duration(duration), unscaledTime(unscaledTime)
    {
    }
    void Update() override;

    SpriteRenderer2D* sprite = nullptr;
    Color startColor;
    Color endColor;
    float duration = 0.0f;
    bool unscaledTime = true;
    float elapsed = 0.0f;
};

struct ToggleGameObjectActiveAction : Action
{
    ToggleGameObjectActiveAction(GameObject* gameObject, bool active) : gameObject(gameObject), active(active) {}
    void Start() override;

    GameObject* gameObject = nullptr;
    bool active = false;
};

// Changes level through the script's transition or straight through the level manager.
struct ChangeLevelAction : Action
{
    ChangeLevelAction(std::string levelName, bool useTransition, LevelScript* levelScript = nullptr)
        : levelName(std::move(levelName)), useTransition(useTransition), levelScript(levelScript)
    {
    }
    void Start() override;

    std::string levelName;
    bool useTransition = false;
    LevelScript* levelScript = nullptr;
};

// Eases the time scale from from to to, fast at first.
struct TimeScaleLerpAction : Action
{
    TimeScaleLerpAction(float from, float to, float duration) : from(from), to(to), duration(duration) {}
    void Update() override;

    float from = 1.0f;
    float to = 1.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
};

struct GroundFogSetterAction : Action
{
    void Start() override;

    bool setAltitude = false;
    bool setScale = false;
    bool setColor = false;
    float altitude = 0.0f;
    float scale = 0.0f;
    Color color;
    GameObject* objectToDeactivate = nullptr;
    GameObject* objectToActivate = nullptr;
};

// Moves the renderer's fog to its targets: the colour linearly, density and clamp late (t to the
// fifth power).
struct FogLerpAction : Action
{
    FogLerpAction(bool lerpColor, float duration) : lerpColor(lerpColor), duration(duration) {}
    void Start() override;
    void Update() override;

    bool captureOnStart = true;
    bool lerpColor = false;
    bool lerpDensity = true;
    bool lerpMinClamp = true;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    float startDensity = 0.0f;
    // Captured by Start; the sequencer starts every action before its first Update.
    float startMinClamp = 0.0f;
    Color targetColor{1.0f, 1.0f, 1.0f, 1.0f};
    float targetDensity = 0.0f;
    float targetMinClamp = 0.0f;
    float elapsed = 0.0f;
    float duration = 0.0f;
};

// Places the player, at rest and in the air, and puts the camera behind it.
struct SpawnPlayer : Action
{
    SpawnPlayer(ThirdPersonController* player, const Vec3D& position, const Vec3D& rotation)
        : player(player), position(position), rotation(rotation)
    {
    }
    void Start() override;

    ThirdPersonController* player = nullptr;
    Vec3D position;
    Vec3D rotation;
};

struct ToggleGuideManager : Action
{
    ToggleGuideManager(GuideManager* guideManager, GuideManager::GuideState guideState)
        : guideManager(guideManager), guideState(guideState)
    {
    }
    void Start() override;

    GuideManager* guideManager = nullptr;
    GuideManager::GuideState guideState = GuideManager::LANTERN;
};
