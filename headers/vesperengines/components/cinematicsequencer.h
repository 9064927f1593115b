#pragma once

#include "systems/core/reflection/typename.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/events/event.h"

#include <deque>

class GameObject;
class PlayerCamera;
class ThirdPersonController;

// One step of a cinematic. The plug-in derives, makes and deletes every action; the program
// shares this one declaration with it and never makes, runs or deletes one.
struct Action
{
    virtual void Start() {}
    virtual void Update() {}
    virtual void End() {}
    // After End, so the three operations keep their places; deleting through Action* is sound.
    virtual ~Action() = default;

    bool readyToDelete = false;
    bool readyToContinue = false;
};

VESPER_STRUCT_NAME(Action);

// Plays a queue of actions, the running one at the front; every method is the plug-in's, guarded.
// The queue holds the actions of this sequencer alone: a copy starts empty.
class CinematicSequencer : public Behaviour
{
public:
    CinematicSequencer() = default;
    CinematicSequencer(const CinematicSequencer& other);
    CinematicSequencer(CinematicSequencer&& other) noexcept;
    CinematicSequencer& operator=(const CinematicSequencer& other);
    CinematicSequencer& operator=(CinematicSequencer&& other) noexcept;
    ~CinematicSequencer() override = default;

    void AddActionToStart(Action* action);
    void AddActionToEnd(Action* action);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    std::deque<Action*> actions;

private:
    friend struct ::DLLForwardingTestAccess;
    friend struct LevelTypeRegistration;

    // The queue is saved, but its actions are the plug-in's run-time objects, which a read
    // restores as null: those entries go, so the plug-in never runs a null action.
    void DropUnrestoredActions();
    VESPER_ALLOCATION_FAMILY(CinematicSequencer, "class CinematicSequencer");
};

// The third level's script: it answers level events by filling the level's sequencer. Its three
// methods pass the plug-in's failures on.
class Level3Cinematics : public Behaviour
{
public:
    Level3Cinematics() = default;

    void HandleEvent(Event event);

protected:
    friend struct LevelTypeRegistration;

    void Awake() override;
    void Start() override;

public:
    // Not owned.
    ThirdPersonController* playerController = nullptr;
    PlayerCamera* playerCam = nullptr;
    GameObject* section1_parent = nullptr;
    GameObject* section2_parent = nullptr;
    GameObject* section3_parent = nullptr;
    int levelCode = 0;

    VESPER_GAMEPLAY_COMPONENT(Level3Cinematics, "class Level3Cinematics");
};
