/*
 * Forwards the component's lifecycle and contact hooks to plug-in slots. Each hook makes one
 * DLLStub call whose template argument names the slot for this class and that hook. It passes this
 * first, so the slot knows which component it serves, and then the hook's own argument if it has
 * one. The bodies keep no state and return nothing, so what a hook does is decided behind its
 * slot.
 */
#include "vesperengines/components/butterflyflock.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Records

ButterflyFlock::Butterfly::Butterfly() = default;

// [SECTION] Hooks and methods: the plug-in's slots

void ButterflyFlock::Awake()
{
    DLLStub<dllslot::ButterflyFlock_Awake>::Call(this);
}

void ButterflyFlock::OnEnabled()
{
    DLLStub<dllslot::ButterflyFlock_OnEnabled>::Call(this);
}

void ButterflyFlock::Start()
{
    DLLStub<dllslot::ButterflyFlock_Start>::Call(this);
}

void ButterflyFlock::Update()
{
    DLLStub<dllslot::ButterflyFlock_Update>::Call(this);
}

void ButterflyFlock::OnCollisionEnter2D(const Collision2D& collision)
{
    // Enter and Persist take the same argument type, so the slot name alone tells the two calls
    // apart; a swapped name would send first contacts to the handler for lasting ones.
    DLLStub<dllslot::ButterflyFlock_OnCollisionEnter2D>::Call(this, collision);
}

void ButterflyFlock::OnCollisionPersist2D(const Collision2D& collision)
{
    DLLStub<dllslot::ButterflyFlock_OnCollisionPersist2D>::Call(this, collision);
}

void ButterflyFlock::OnCollisionExit2D(Collider2D& collider)
{
    // An exit hands over the other collider by non-const reference, while Enter and Persist hand
    // over a const collision record.
    DLLStub<dllslot::ButterflyFlock_OnCollisionExit2D>::Call(this, collider);
}

void ButterflyFlock::OnGhostCollisionEnter2D(Collider2D& collider)
{
    // Ghost hooks carry a collider in all three phases, so their slots never receive a collision
    // record.
    DLLStub<dllslot::ButterflyFlock_OnGhostCollisionEnter2D>::Call(this, collider);
}

void ButterflyFlock::OnGhostCollisionPersist2D(Collider2D& collider)
{
    DLLStub<dllslot::ButterflyFlock_OnGhostCollisionPersist2D>::Call(this, collider);
}

void ButterflyFlock::OnGhostCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::ButterflyFlock_OnGhostCollisionExit2D>::Call(this, collider);
}

void ButterflyFlock::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::ButterflyFlock_OnCollisionEnter3D>::Call(this, collision);
}

void ButterflyFlock::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::ButterflyFlock_OnCollisionPersist3D>::Call(this, collision);
}

void ButterflyFlock::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::ButterflyFlock_OnCollisionExit3D>::Call(this, collider);
}

void ButterflyFlock::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::ButterflyFlock_OnGhostCollisionEnter3D>::Call(this, collider);
}

void ButterflyFlock::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::ButterflyFlock_OnGhostCollisionPersist3D>::Call(this, collider);
}

void ButterflyFlock::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::ButterflyFlock_OnGhostCollisionExit3D>::Call(this, collider);
}

void ButterflyFlock::OnApplicationClose()
{
    DLLStub<dllslot::ButterflyFlock_OnApplicationClose>::Call(this);
}

void ButterflyFlock::OnDisabled()
{
    DLLStub<dllslot::ButterflyFlock_OnDisabled>::Call(this);
}

void ButterflyFlock::OnDestroy()
{
    DLLStub<dllslot::ButterflyFlock_OnDestroy>::Call(this);
}
