/*
 * Connects the component to its plug-in slots, both for engine hooks and for two operations of its
 * own, Spawn and FlyOff. Every hook and operation is a single stub call that names its slot at
 * compile time and passes the component pointer, then the contact argument where there is one. No
 * order between the calls is enforced here, so code behind the slots cannot count on these bodies
 * to check that one ran before another.
 */
#include "vesperengines/components/butterflyspawn.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Records

ButterflySpawn::Bfly::Bfly() = default;

// [SECTION] Hooks and methods: the plug-in's slots

void ButterflySpawn::Awake()
{
    DLLStub<dllslot::ButterflySpawn_Awake>::Call(this);
}

void ButterflySpawn::OnEnabled()
{
    DLLStub<dllslot::ButterflySpawn_OnEnabled>::Call(this);
}

void ButterflySpawn::Start()
{
    DLLStub<dllslot::ButterflySpawn_Start>::Call(this);
}

void ButterflySpawn::Update()
{
    DLLStub<dllslot::ButterflySpawn_Update>::Call(this);
}

void ButterflySpawn::Spawn()
{
    // Spawn takes no argument and returns nothing, so a caller learns of its outcome only through
    // whatever state the slot changes.
    DLLStub<dllslot::ButterflySpawn_Spawn>::Call(this);
}

void ButterflySpawn::FlyOff()
{
    // This forwards even if Spawn was never called; no check for that is made on this side.
    DLLStub<dllslot::ButterflySpawn_FlyOff>::Call(this);
}

void ButterflySpawn::OnCollisionEnter2D(const Collision2D& collision)
{
    DLLStub<dllslot::ButterflySpawn_OnCollisionEnter2D>::Call(this, collision);
}

void ButterflySpawn::OnCollisionPersist2D(const Collision2D& collision)
{
    DLLStub<dllslot::ButterflySpawn_OnCollisionPersist2D>::Call(this, collision);
}

void ButterflySpawn::OnCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::ButterflySpawn_OnCollisionExit2D>::Call(this, collider);
}

void ButterflySpawn::OnGhostCollisionEnter2D(Collider2D& collider)
{
    // The 2D and 3D ghost hooks differ in collider type and have separate slots, so a change to
    // one family leaves the other as it was.
    DLLStub<dllslot::ButterflySpawn_OnGhostCollisionEnter2D>::Call(this, collider);
}

void ButterflySpawn::OnGhostCollisionPersist2D(Collider2D& collider)
{
    DLLStub<dllslot::ButterflySpawn_OnGhostCollisionPersist2D>::Call(this, collider);
}

void ButterflySpawn::OnGhostCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::ButterflySpawn_OnGhostCollisionExit2D>::Call(this, collider);
}

void ButterflySpawn::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::ButterflySpawn_OnCollisionEnter3D>::Call(this, collision);
}

void ButterflySpawn::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::ButterflySpawn_OnCollisionPersist3D>::Call(this, collision);
}

void ButterflySpawn::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::ButterflySpawn_OnCollisionExit3D>::Call(this, collider);
}

void ButterflySpawn::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::ButterflySpawn_OnGhostCollisionEnter3D>::Call(this, collider);
}

void ButterflySpawn::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::ButterflySpawn_OnGhostCollisionPersist3D>::Call(this, collider);
}

void ButterflySpawn::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::ButterflySpawn_OnGhostCollisionExit3D>::Call(this, collider);
}

void ButterflySpawn::OnApplicationClose()
{
    DLLStub<dllslot::ButterflySpawn_OnApplicationClose>::Call(this);
}

void ButterflySpawn::OnDisabled()
{
    DLLStub<dllslot::ButterflySpawn_OnDisabled>::Call(this);
}

void ButterflySpawn::OnDestroy()
{
    DLLStub<dllslot::ButterflySpawn_OnDestroy>::Call(this);
}
