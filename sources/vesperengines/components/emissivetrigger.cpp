/*
 * Hands each hook and the collision event on to the plug-in slot that carries its name, adding
 * nothing before or after the call. The slot gets this component first and then the hook's own
 * argument, if there is one.
 */
#include "vesperengines/components/emissivetrigger.h"

#include "systems/engines/dllstubs.h"

// [SECTION] EmissiveTrigger: the plug-in's slots

void EmissiveTrigger::ReceiveCollisionEvent(Event event)
{
    // The event is passed by value, so the slot works on it without touching the caller's copy.
    DLLStub<dllslot::EmissiveTrigger_ReceiveCollisionEvent>::Call(this, event);
}

void EmissiveTrigger::Awake()
{
    DLLStub<dllslot::EmissiveTrigger_Awake>::Call(this);
}

void EmissiveTrigger::OnEnabled()
{
    DLLStub<dllslot::EmissiveTrigger_OnEnabled>::Call(this);
}

void EmissiveTrigger::Start()
{
    DLLStub<dllslot::EmissiveTrigger_Start>::Call(this);
}

void EmissiveTrigger::Update()
{
    DLLStub<dllslot::EmissiveTrigger_Update>::Call(this);
}

// The three ghost hooks pass the collider as a mutable reference, so a slot acts on the caller's
// object itself.
void EmissiveTrigger::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::EmissiveTrigger_OnGhostCollisionEnter3D>::Call(this, collider);
}

void EmissiveTrigger::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::EmissiveTrigger_OnGhostCollisionPersist3D>::Call(this, collider);
}

void EmissiveTrigger::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::EmissiveTrigger_OnGhostCollisionExit3D>::Call(this, collider);
}

void EmissiveTrigger::OnApplicationClose()
{
    DLLStub<dllslot::EmissiveTrigger_OnApplicationClose>::Call(this);
}

void EmissiveTrigger::OnDisabled()
{
    DLLStub<dllslot::EmissiveTrigger_OnDisabled>::Call(this);
}

void EmissiveTrigger::OnDestroy()
{
    DLLStub<dllslot::EmissiveTrigger_OnDestroy>::Call(this);
}
