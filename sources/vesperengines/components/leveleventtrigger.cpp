/*
 * Forwards each LevelEventTrigger callback to its own plug-in slot, passing the trigger itself
 * first and then any collision argument, so the trigger's behaviour is decided by the plug-in.
 */
#include "vesperengines/components/leveleventtrigger.h"

#include "systems/engines/dllstubs.h"

// [SECTION] LevelEventTrigger: the plug-in's slots

void LevelEventTrigger::Start()
{
    DLLStub<dllslot::LevelEventTrigger_Start>::Call(this);
}

void LevelEventTrigger::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::LevelEventTrigger_OnCollisionEnter3D>::Call(this, collision);
}

// Exit and ghost callbacks pass on just the other collider; only the solid enter carries a full
// Collision3D.
void LevelEventTrigger::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::LevelEventTrigger_OnCollisionExit3D>::Call(this, collider);
}

void LevelEventTrigger::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::LevelEventTrigger_OnGhostCollisionEnter3D>::Call(this, collider);
}

void LevelEventTrigger::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::LevelEventTrigger_OnGhostCollisionExit3D>::Call(this, collider);
}

// [SECTION] LevelEventAnnouncer

void LevelEventAnnouncer::Announce(Event)
{
}
