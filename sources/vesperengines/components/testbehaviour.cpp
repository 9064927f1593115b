/*
 * Forwards lifecycle, collision and ghost-collision hooks to the plug-in through DLLStub, one slot
 * per hook. Each call passes this object first and then the hook's argument, if it has one.
 * Nothing is decided or stored on the way, so a change of behaviour belongs in the plug-in, and a
 * new hook needs a slot of its own.
 */
#include "vesperengines/components/testbehaviour.h"

#include "systems/engines/dllstubs.h"

// [SECTION] TestBehaviour: the plug-in's slots

void TestBehaviour::Awake()
{
    DLLStub<dllslot::TestBehaviour_Awake>::Call(this);
}

void TestBehaviour::OnEnabled()
{
    DLLStub<dllslot::TestBehaviour_OnEnabled>::Call(this);
}

void TestBehaviour::Start()
{
    DLLStub<dllslot::TestBehaviour_Start>::Call(this);
}

void TestBehaviour::Update()
{
    DLLStub<dllslot::TestBehaviour_Update>::Call(this);
}

// Enter and persist hand on the whole Collision2D by const reference, without copying it in this
// method.
void TestBehaviour::OnCollisionEnter2D(const Collision2D& collision)
{
    DLLStub<dllslot::TestBehaviour_OnCollisionEnter2D>::Call(this, collision);
}

void TestBehaviour::OnCollisionPersist2D(const Collision2D& collision)
{
    DLLStub<dllslot::TestBehaviour_OnCollisionPersist2D>::Call(this, collision);
}

// Exit takes a bare Collider2D, so its slot has a different argument type from enter and persist.
void TestBehaviour::OnCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::TestBehaviour_OnCollisionExit2D>::Call(this, collider);
}

// The three ghost hooks all take a Collider2D and no Collision2D.
void TestBehaviour::OnGhostCollisionEnter2D(Collider2D& collider)
{
    DLLStub<dllslot::TestBehaviour_OnGhostCollisionEnter2D>::Call(this, collider);
}

void TestBehaviour::OnGhostCollisionPersist2D(Collider2D& collider)
{
    DLLStub<dllslot::TestBehaviour_OnGhostCollisionPersist2D>::Call(this, collider);
}

void TestBehaviour::OnGhostCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::TestBehaviour_OnGhostCollisionExit2D>::Call(this, collider);
}

// The 3D hooks repeat the 2D pattern with their own types and slots; the two sets never share a
// slot.
void TestBehaviour::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::TestBehaviour_OnCollisionEnter3D>::Call(this, collision);
}

void TestBehaviour::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::TestBehaviour_OnCollisionPersist3D>::Call(this, collision);
}

void TestBehaviour::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::TestBehaviour_OnCollisionExit3D>::Call(this, collider);
}

void TestBehaviour::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::TestBehaviour_OnGhostCollisionEnter3D>::Call(this, collider);
}

void TestBehaviour::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::TestBehaviour_OnGhostCollisionPersist3D>::Call(this, collider);
}

void TestBehaviour::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::TestBehaviour_OnGhostCollisionExit3D>::Call(this, collider);
}

void TestBehaviour::OnApplicationClose()
{
    DLLStub<dllslot::TestBehaviour_OnApplicationClose>::Call(this);
}

void TestBehaviour::OnDisabled()
{
    DLLStub<dllslot::TestBehaviour_OnDisabled>::Call(this);
}

void TestBehaviour::OnDestroy()
{
    DLLStub<dllslot::TestBehaviour_OnDestroy>::Call(this);
}
