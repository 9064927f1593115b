/*
 * Sends camera vibration and field-of-view requests, along with the engine hooks, to plug-in
 * slots. The four effect methods take a CameraEffects reference that they leave unnamed and
 * unused: the component acted on is the one the method is called on. Numbers go through in the
 * order given, with no clamping.
 */
#include "vesperengines/components/cameraeffects.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Own methods: the reference argument stays here

void CameraEffects::StopVibration(CameraEffects&)
{
    // For a call such as a.StopVibration(b), the slot receives a, not b.
    DLLStub<dllslot::CameraEffects_StopVibration>::Call(this);
}

void CameraEffects::PlayVibration(CameraEffects&, float duration, float magnitude, float decay)
{
    // All three values are floats, so swapping two of them would still compile; keep duration,
    // magnitude, decay in that order.
    DLLStub<dllslot::CameraEffects_PlayVibration>::Call(this, duration, magnitude, decay);
}

void CameraEffects::SetFOVLerp(CameraEffects&, float from, float to)
{
    // The end points and the time travel in separate calls: this one carries from and to, and
    // CallFOVLerp carries the time. Nothing here ties the two together.
    DLLStub<dllslot::CameraEffects_SetFOVLerp>::Call(this, from, to);
}

void CameraEffects::CallFOVLerp(CameraEffects&, float time)
{
    DLLStub<dllslot::CameraEffects_CallFOVLerp>::Call(this, time);
}

// [SECTION] Hooks

void CameraEffects::Awake()
{
    DLLStub<dllslot::CameraEffects_Awake>::Call(this);
}

void CameraEffects::OnEnabled()
{
    DLLStub<dllslot::CameraEffects_OnEnabled>::Call(this);
}

void CameraEffects::Start()
{
    DLLStub<dllslot::CameraEffects_Start>::Call(this);
}

void CameraEffects::Update()
{
    DLLStub<dllslot::CameraEffects_Update>::Call(this);
}

void CameraEffects::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::CameraEffects_OnCollisionEnter3D>::Call(this, collision);
}

void CameraEffects::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::CameraEffects_OnCollisionPersist3D>::Call(this, collision);
}

void CameraEffects::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::CameraEffects_OnCollisionExit3D>::Call(this, collider);
}

void CameraEffects::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::CameraEffects_OnGhostCollisionEnter3D>::Call(this, collider);
}

void CameraEffects::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::CameraEffects_OnGhostCollisionPersist3D>::Call(this, collider);
}

void CameraEffects::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::CameraEffects_OnGhostCollisionExit3D>::Call(this, collider);
}

void CameraEffects::OnApplicationClose()
{
    DLLStub<dllslot::CameraEffects_OnApplicationClose>::Call(this);
}

void CameraEffects::OnDisabled()
{
    DLLStub<dllslot::CameraEffects_OnDisabled>::Call(this);
}

void CameraEffects::OnDestroy()
{
    DLLStub<dllslot::CameraEffects_OnDestroy>::Call(this);
}
