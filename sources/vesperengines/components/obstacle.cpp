/*
 * Hands each engine hook of the component to plug-in code through the DLLStub slot that bears the
 * hook's own name. The calls pass this, plus the collision argument where there is one, and do
 * nothing before or after. No member is read or written here, so what an obstacle does is settled
 * behind the slots.
 */
#include "vesperengines/components/obstacle.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Hooks and methods: the plug-in's slots

void Obstacle::Awake()
{
    DLLStub<dllslot::Obstacle_Awake>::Call(this);
}

void Obstacle::OnEnabled()
{
    DLLStub<dllslot::Obstacle_OnEnabled>::Call(this);
}

void Obstacle::Start()
{
    DLLStub<dllslot::Obstacle_Start>::Call(this);
}

void Obstacle::Update()
{
    DLLStub<dllslot::Obstacle_Update>::Call(this);
}

void Obstacle::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::Obstacle_OnCollisionEnter3D>::Call(this, collision);
}

void Obstacle::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::Obstacle_OnCollisionPersist3D>::Call(this, collision);
}

// Receives only the other collider, where the enter and persist hooks receive a Collision3D;
// plug-in code for the exit cannot read contact data from its argument.
void Obstacle::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::Obstacle_OnCollisionExit3D>::Call(this, collider);
}

void Obstacle::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::Obstacle_OnGhostCollisionEnter3D>::Call(this, collider);
}

void Obstacle::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::Obstacle_OnGhostCollisionPersist3D>::Call(this, collider);
}

void Obstacle::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::Obstacle_OnGhostCollisionExit3D>::Call(this, collider);
}

void Obstacle::OnApplicationClose()
{
    DLLStub<dllslot::Obstacle_OnApplicationClose>::Call(this);
}

void Obstacle::OnDisabled()
{
    DLLStub<dllslot::Obstacle_OnDisabled>::Call(this);
}

void Obstacle::OnDestroy()
{
    DLLStub<dllslot::Obstacle_OnDestroy>::Call(this);
}
