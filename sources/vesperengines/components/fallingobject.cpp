/*
 * Hands the lifecycle hooks and the 3D collision hooks on to plug-in slots, one slot for each
 * hook, with this component first and the hook's own argument after it. No hook filters or changes
 * what it was given, so any test of which object was hit has to happen in the slot.
 */
#include "vesperengines/components/fallingobject.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Hooks and methods: the plug-in's slots

void FallingObject::Awake()
{
    DLLStub<dllslot::FallingObject_Awake>::Call(this);
}

void FallingObject::OnEnabled()
{
    DLLStub<dllslot::FallingObject_OnEnabled>::Call(this);
}

void FallingObject::Start()
{
    DLLStub<dllslot::FallingObject_Start>::Call(this);
}

void FallingObject::Update()
{
    DLLStub<dllslot::FallingObject_Update>::Call(this);
}

// Enter and persist pass a read-only collision record; the exit below has just the collider.
void FallingObject::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::FallingObject_OnCollisionEnter3D>::Call(this, collision);
}

void FallingObject::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::FallingObject_OnCollisionPersist3D>::Call(this, collision);
}

void FallingObject::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::FallingObject_OnCollisionExit3D>::Call(this, collider);
}

// The ghost hooks have slots apart from the solid ones, so a reaction wanted for both kinds of
// contact must be in both.
void FallingObject::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::FallingObject_OnGhostCollisionEnter3D>::Call(this, collider);
}

void FallingObject::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::FallingObject_OnGhostCollisionPersist3D>::Call(this, collider);
}

void FallingObject::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::FallingObject_OnGhostCollisionExit3D>::Call(this, collider);
}

void FallingObject::OnApplicationClose()
{
    DLLStub<dllslot::FallingObject_OnApplicationClose>::Call(this);
}

void FallingObject::OnDisabled()
{
    DLLStub<dllslot::FallingObject_OnDisabled>::Call(this);
}

void FallingObject::OnDestroy()
{
    DLLStub<dllslot::FallingObject_OnDestroy>::Call(this);
}
