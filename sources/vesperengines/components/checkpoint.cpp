/*
 * Routes the life-cycle and collision hooks of Checkpoint to plug-in slots, one slot per hook,
 * passing this and the hook's argument by way of DLLStub. Nothing is filtered or remembered
 * between calls, so an enter, persist or exit reaches its slot just as it arrived here. Any
 * pairing of enters with exits is therefore up to the slots.
 */
#include "vesperengines/components/checkpoint.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Checkpoint: the plug-in's slots

void Checkpoint::Awake()
{
    DLLStub<dllslot::Checkpoint_Awake>::Call(this);
}

void Checkpoint::OnEnabled()
{
    DLLStub<dllslot::Checkpoint_OnEnabled>::Call(this);
}

void Checkpoint::Start()
{
    DLLStub<dllslot::Checkpoint_Start>::Call(this);
}

void Checkpoint::Update()
{
    DLLStub<dllslot::Checkpoint_Update>::Call(this);
}

void Checkpoint::OnCollisionEnter2D(const Collision2D& collision)
{
    DLLStub<dllslot::Checkpoint_OnCollisionEnter2D>::Call(this, collision);
}

void Checkpoint::OnCollisionPersist2D(const Collision2D& collision)
{
    DLLStub<dllslot::Checkpoint_OnCollisionPersist2D>::Call(this, collision);
}

// Takes the collider alone, where enter and persist take a Collision2D, so a slot bound here needs
// a different signature from those two.
void Checkpoint::OnCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::Checkpoint_OnCollisionExit2D>::Call(this, collider);
}

// All three ghost hooks receive just the collider, so their slots have no Collision2D to read.
void Checkpoint::OnGhostCollisionEnter2D(Collider2D& collider)
{
    DLLStub<dllslot::Checkpoint_OnGhostCollisionEnter2D>::Call(this, collider);
}

void Checkpoint::OnGhostCollisionPersist2D(Collider2D& collider)
{
    DLLStub<dllslot::Checkpoint_OnGhostCollisionPersist2D>::Call(this, collider);
}

void Checkpoint::OnGhostCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::Checkpoint_OnGhostCollisionExit2D>::Call(this, collider);
}

// The 3D hooks have slots of their own: behaviour wanted in both dimensions has to be bound to
// both sets.
void Checkpoint::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::Checkpoint_OnCollisionEnter3D>::Call(this, collision);
}

void Checkpoint::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::Checkpoint_OnCollisionPersist3D>::Call(this, collision);
}

void Checkpoint::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::Checkpoint_OnCollisionExit3D>::Call(this, collider);
}

void Checkpoint::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::Checkpoint_OnGhostCollisionEnter3D>::Call(this, collider);
}

void Checkpoint::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::Checkpoint_OnGhostCollisionPersist3D>::Call(this, collider);
}

void Checkpoint::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::Checkpoint_OnGhostCollisionExit3D>::Call(this, collider);
}

void Checkpoint::OnApplicationClose()
{
    DLLStub<dllslot::Checkpoint_OnApplicationClose>::Call(this);
}

void Checkpoint::OnDisabled()
{
    DLLStub<dllslot::Checkpoint_OnDisabled>::Call(this);
}

void Checkpoint::OnDestroy()
{
    DLLStub<dllslot::Checkpoint_OnDestroy>::Call(this);
}
