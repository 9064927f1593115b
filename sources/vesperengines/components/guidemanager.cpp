/*
 * Hands the hooks and the manager's own operations on to plug-in slots, one slot for each method,
 * with this component first and the method's arguments after it. Nothing is computed or stored
 * here, and no method calls another, so any order or dependence between fading, hiding, resetting
 * and flying off is a matter for the slots. The one definition that is not forwarded is the Boid
 * constructor, which is defaulted out of line.
 */
#include "vesperengines/components/guidemanager.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Records

GuideManager::Boid::Boid() = default;

// [SECTION] Hooks and methods: the plug-in's slots

void GuideManager::Awake()
{
    DLLStub<dllslot::GuideManager_Awake>::Call(this);
}

void GuideManager::OnEnabled()
{
    DLLStub<dllslot::GuideManager_OnEnabled>::Call(this);
}

void GuideManager::Start()
{
    DLLStub<dllslot::GuideManager_Start>::Call(this);
}

void GuideManager::Update()
{
    DLLStub<dllslot::GuideManager_Update>::Call(this);
}

// Target and duration go on in this order and exactly as given; no range is applied to either
// here.
void GuideManager::Fade(float target, float duration)
{
    DLLStub<dllslot::GuideManager_Fade>::Call(this, target, duration);
}

void GuideManager::Hide()
{
    DLLStub<dllslot::GuideManager_Hide>::Call(this);
}

void GuideManager::Reset()
{
    DLLStub<dllslot::GuideManager_Reset>::Call(this);
}

void GuideManager::FlyOff()
{
    DLLStub<dllslot::GuideManager_FlyOff>::Call(this);
}

// The event is passed by value, so the slot cannot change the sender's copy.
void GuideManager::HandleLevelEvent(Event event)
{
    DLLStub<dllslot::GuideManager_HandleLevelEvent>::Call(this, event);
}

void GuideManager::RecheckNodes()
{
    DLLStub<dllslot::GuideManager_RecheckNodes>::Call(this);
}

// Solid 2D contacts hand on a read-only collision record while they begin and last, and the bare
// collider when they end.
void GuideManager::OnCollisionEnter2D(const Collision2D& collision)
{
    DLLStub<dllslot::GuideManager_OnCollisionEnter2D>::Call(this, collision);
}

void GuideManager::OnCollisionPersist2D(const Collision2D& collision)
{
    DLLStub<dllslot::GuideManager_OnCollisionPersist2D>::Call(this, collision);
}

void GuideManager::OnCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::GuideManager_OnCollisionExit2D>::Call(this, collider);
}

// Ghost contacts hand on the collider in all three phases, through slots separate from the solid
// ones.
void GuideManager::OnGhostCollisionEnter2D(Collider2D& collider)
{
    DLLStub<dllslot::GuideManager_OnGhostCollisionEnter2D>::Call(this, collider);
}

void GuideManager::OnGhostCollisionPersist2D(Collider2D& collider)
{
    DLLStub<dllslot::GuideManager_OnGhostCollisionPersist2D>::Call(this, collider);
}

void GuideManager::OnGhostCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::GuideManager_OnGhostCollisionExit2D>::Call(this, collider);
}

// The 3D hooks follow the same pattern as the 2D ones but have their own slots, so neither
// dimension falls back on the other.
void GuideManager::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::GuideManager_OnCollisionEnter3D>::Call(this, collision);
}

void GuideManager::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::GuideManager_OnCollisionPersist3D>::Call(this, collision);
}

void GuideManager::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::GuideManager_OnCollisionExit3D>::Call(this, collider);
}

void GuideManager::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::GuideManager_OnGhostCollisionEnter3D>::Call(this, collider);
}

void GuideManager::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::GuideManager_OnGhostCollisionPersist3D>::Call(this, collider);
}

void GuideManager::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::GuideManager_OnGhostCollisionExit3D>::Call(this, collider);
}

void GuideManager::OnApplicationClose()
{
    DLLStub<dllslot::GuideManager_OnApplicationClose>::Call(this);
}

void GuideManager::OnDisabled()
{
    DLLStub<dllslot::GuideManager_OnDisabled>::Call(this);
}

void GuideManager::OnDestroy()
{
    DLLStub<dllslot::GuideManager_OnDestroy>::Call(this);
}
