#pragma once

#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/events/event.h"

#include <string>

// A volume that announces the level event eventName when the player enters or leaves it; the
// announcing is the plug-in's, every hook guarded.
class LevelEventTrigger : public Behaviour
{
public:
    LevelEventTrigger() = default;

protected:
    friend struct LevelTypeRegistration;

    void Start() override;
    void OnCollisionEnter3D(const Collision3D& collision) override;
    void OnCollisionExit3D(Collider3D& collider) override;
    void OnGhostCollisionEnter3D(Collider3D& collider) override;
    void OnGhostCollisionExit3D(Collider3D& collider) override;

public:
    // Set once the trigger has announced under announceOnlyOnce; a copy of a fired trigger stays silent.
    bool announced = false;
    // Kept whole; the level event made from it carries its first 49 characters.
    std::string eventName;
    bool announceOnlyOnce = true;
    bool announceOnEnter = true;
    bool announceOnExit = false;
    // Stored and saved; no behaviour reads it (kept for the levels that carry it).
    bool announceOnAwake = false;

    VESPER_GAMEPLAY_COMPONENT(LevelEventTrigger, "class LevelEventTrigger");
};

// A marker component; subscribing its Announce to an event costs nothing.
class LevelEventAnnouncer : public Behaviour
{
public:
    LevelEventAnnouncer() = default;

    // Does nothing; the plug-in's slot for it has no caller here.
    void Announce(Event event);

    VESPER_GAMEPLAY_COMPONENT(LevelEventAnnouncer, "class LevelEventAnnouncer");
};
