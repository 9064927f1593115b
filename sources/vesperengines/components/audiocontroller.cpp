/*
 * Forwards the audio controller's lifecycle, collision and ghost collision hooks to the plug-in's
 * slots. No state is kept or checked on this side: each method passes its arguments straight on
 * through the slot that its template argument names.
 */
#include "vesperengines/components/audiocontroller.h"

#include "systems/engines/dllstubs.h"

// [SECTION] AudioController: the plug-in's slots

void AudioController::Awake()
{
    // The slot is picked at compile time, so a new hook needs a slot type of its own.
    DLLStub<dllslot::AudioController_Awake>::Call(this);
}

void AudioController::OnEnabled()
{
    DLLStub<dllslot::AudioController_OnEnabled>::Call(this);
}

void AudioController::Start()
{
    DLLStub<dllslot::AudioController_Start>::Call(this);
}

void AudioController::Update()
{
    DLLStub<dllslot::AudioController_Update>::Call(this);
}

void AudioController::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::AudioController_OnCollisionEnter3D>::Call(this, collision);
}

void AudioController::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::AudioController_OnCollisionPersist3D>::Call(this, collision);
}

void AudioController::OnCollisionExit3D(Collider3D& collider)
{
    // The exit slot takes a Collider3D where enter and persist take a Collision3D, so one handler
    // signature cannot serve all three.
    DLLStub<dllslot::AudioController_OnCollisionExit3D>::Call(this, collider);
}

void AudioController::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::AudioController_OnGhostCollisionEnter3D>::Call(this, collider);
}

void AudioController::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::AudioController_OnGhostCollisionPersist3D>::Call(this, collider);
}

void AudioController::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::AudioController_OnGhostCollisionExit3D>::Call(this, collider);
}

void AudioController::OnDestroy()
{
    DLLStub<dllslot::AudioController_OnDestroy>::Call(this);
}

void AudioController::SetAudioInstancedPaused(bool paused)
{
    // Only the flag is handed over, so the slot cannot tell which controller the call came from.
    DLLStub<dllslot::AudioController_SetAudioInstancedPaused>::Call(paused);
}
