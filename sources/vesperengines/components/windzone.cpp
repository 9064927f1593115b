/*
 * Hands the wind zone's hooks over to plug-in slots: each makes one DLLStub call with its own
 * slot, passing the zone and any argument, and holds no logic or state itself.
 */
#include "vesperengines/components/windzone.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Hooks and methods: the plug-in's slots

void Windzone::Awake()
{
    DLLStub<dllslot::Windzone_Awake>::Call(this);
}

void Windzone::OnEnabled()
{
    DLLStub<dllslot::Windzone_OnEnabled>::Call(this);
}

void Windzone::Start()
{
    DLLStub<dllslot::Windzone_Start>::Call(this);
}

void Windzone::Update()
{
    DLLStub<dllslot::Windzone_Update>::Call(this);
}

void Windzone::OnCollisionEnter3D(const Collision3D& collision)
{
    // Enter and persist receive the read-only collision, whereas exit gets just the other
    // collider, as a modifiable reference.
    DLLStub<dllslot::Windzone_OnCollisionEnter3D>::Call(this, collision);
}

void Windzone::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::Windzone_OnCollisionPersist3D>::Call(this, collision);
}

void Windzone::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::Windzone_OnCollisionExit3D>::Call(this, collider);
}

void Windzone::OnGhostCollisionEnter3D(Collider3D& collider)
{
    // The three ghost hooks take a collider alone, so contact details are not available to them.
    DLLStub<dllslot::Windzone_OnGhostCollisionEnter3D>::Call(this, collider);
}

void Windzone::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::Windzone_OnGhostCollisionPersist3D>::Call(this, collider);
}

void Windzone::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::Windzone_OnGhostCollisionExit3D>::Call(this, collider);
}

void Windzone::OnApplicationClose()
{
    DLLStub<dllslot::Windzone_OnApplicationClose>::Call(this);
}

void Windzone::OnDisabled()
{
    DLLStub<dllslot::Windzone_OnDisabled>::Call(this);
}

void Windzone::OnDestroy()
{
    // No clean-up happens here apart from the slot call.
    DLLStub<dllslot::Windzone_OnDestroy>::Call(this);
}
