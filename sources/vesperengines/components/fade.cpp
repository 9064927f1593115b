/*
 * Hands the lifecycle hooks and the 2D and 3D collision hooks on to plug-in slots, one slot for
 * each hook. The slot gets this component first and then the hook's own argument, and no hook does
 * work of its own. The 2D and 3D hooks have separate slots, so a behaviour meant for both has to
 * be present in both.
 */
#include "vesperengines/components/fade.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Hooks: the plug-in's slots

void Fade::Awake()
{
    DLLStub<dllslot::Fade_Awake>::Call(this);
}

void Fade::OnEnabled()
{
    DLLStub<dllslot::Fade_OnEnabled>::Call(this);
}

void Fade::Start()
{
    DLLStub<dllslot::Fade_Start>::Call(this);
}

void Fade::Update()
{
    DLLStub<dllslot::Fade_Update>::Call(this);
}

// Enter and persist hand on the whole collision record, read-only and by reference; it is not
// copied here.
void Fade::OnCollisionEnter2D(const Collision2D& collision)
{
    DLLStub<dllslot::Fade_OnCollisionEnter2D>::Call(this, collision);
}

void Fade::OnCollisionPersist2D(const Collision2D& collision)
{
    DLLStub<dllslot::Fade_OnCollisionPersist2D>::Call(this, collision);
}

// An exit has only the collider to hand on, where enter and persist have a collision record.
void Fade::OnCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::Fade_OnCollisionExit2D>::Call(this, collider);
}

// Ghost hooks pass a collider in all three phases, so their slots never receive a collision
// record.
void Fade::OnGhostCollisionEnter2D(Collider2D& collider)
{
    DLLStub<dllslot::Fade_OnGhostCollisionEnter2D>::Call(this, collider);
}

void Fade::OnGhostCollisionPersist2D(Collider2D& collider)
{
    DLLStub<dllslot::Fade_OnGhostCollisionPersist2D>::Call(this, collider);
}

void Fade::OnGhostCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::Fade_OnGhostCollisionExit2D>::Call(this, collider);
}

void Fade::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::Fade_OnCollisionEnter3D>::Call(this, collision);
}

void Fade::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::Fade_OnCollisionPersist3D>::Call(this, collision);
}

void Fade::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::Fade_OnCollisionExit3D>::Call(this, collider);
}

void Fade::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::Fade_OnGhostCollisionEnter3D>::Call(this, collider);
}

void Fade::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::Fade_OnGhostCollisionPersist3D>::Call(this, collider);
}

void Fade::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::Fade_OnGhostCollisionExit3D>::Call(this, collider);
}

void Fade::OnApplicationClose()
{
    DLLStub<dllslot::Fade_OnApplicationClose>::Call(this);
}

void Fade::OnDisabled()
{
    DLLStub<dllslot::Fade_OnDisabled>::Call(this);
}

void Fade::OnDestroy()
{
    DLLStub<dllslot::Fade_OnDestroy>::Call(this);
}
