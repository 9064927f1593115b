/*
 * Routes the component's hooks to slots in the plug-in, one stub call per hook, with the component
 * pointer ahead of any contact argument. The contact hooks here are all 3D ones, and nothing is
 * computed or stored on the way through.
 */
#include "vesperengines/components/butterflymovement.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Hooks and methods: the plug-in's slots

void ButterflyMovement::Awake()
{
    DLLStub<dllslot::ButterflyMovement_Awake>::Call(this);
}

void ButterflyMovement::OnEnabled()
{
    DLLStub<dllslot::ButterflyMovement_OnEnabled>::Call(this);
}

void ButterflyMovement::Start()
{
    DLLStub<dllslot::ButterflyMovement_Start>::Call(this);
}

void ButterflyMovement::Update()
{
    DLLStub<dllslot::ButterflyMovement_Update>::Call(this);
}

void ButterflyMovement::OnCollisionEnter3D(const Collision3D& collision)
{
    // The record is passed on by const reference as it came in, so the hook adds no filtering: a
    // contact that reaches it also reaches the slot.
    DLLStub<dllslot::ButterflyMovement_OnCollisionEnter3D>::Call(this, collision);
}

void ButterflyMovement::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::ButterflyMovement_OnCollisionPersist3D>::Call(this, collision);
}

void ButterflyMovement::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::ButterflyMovement_OnCollisionExit3D>::Call(this, collider);
}

void ButterflyMovement::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::ButterflyMovement_OnGhostCollisionEnter3D>::Call(this, collider);
}

void ButterflyMovement::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::ButterflyMovement_OnGhostCollisionPersist3D>::Call(this, collider);
}

void ButterflyMovement::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::ButterflyMovement_OnGhostCollisionExit3D>::Call(this, collider);
}

void ButterflyMovement::OnDestroy()
{
    DLLStub<dllslot::ButterflyMovement_OnDestroy>::Call(this);
}
