/*
 * Passes animation track requests and lifecycle hooks on to the plug-in's slots, with the
 * controller itself as first argument. Nothing is validated or stored here, so track numbers,
 * times and weights arrive exactly as the caller gave them.
 */
#include "vesperengines/components/avennaanimcontroller.h"

#include "systems/engines/dllstubs.h"

// [SECTION] Own methods, exported for the plug-in's calls

void AvennaAnimController::CreateAnimationTrack(float start, float end, bool loop)
{
    // Both times are plain floats: swapping them still compiles, and no check here would notice.
    DLLStub<dllslot::AvennaAnimController_CreateAnimationTrack>::Call(this, start, end, loop);
}

void AvennaAnimController::SetAnimationTrack(int track, bool flag, float speed, float transition)
{
    DLLStub<dllslot::AvennaAnimController_SetAnimationTrack>::Call(this, track, flag, speed, transition);
}

void AvennaAnimController::SetBlendedAnimation(int first, int second, bool flag, float weight, float transition)
{
    // Two ints and two floats stand side by side, so their order must match the slot's: the first
    // track before the second, the weight before the transition.
    DLLStub<dllslot::AvennaAnimController_SetBlendedAnimation>::Call(this, first, second, flag, weight, transition);
}

void AvennaAnimController::ChangeAnimationSpeed(float speed)
{
    DLLStub<dllslot::AvennaAnimController_ChangeAnimationSpeed>::Call(this, speed);
}

// [SECTION] Hooks

void AvennaAnimController::Awake()
{
    DLLStub<dllslot::AvennaAnimController_Awake>::Call(this);
}

void AvennaAnimController::OnEnabled()
{
    DLLStub<dllslot::AvennaAnimController_OnEnabled>::Call(this);
}

void AvennaAnimController::Start()
{
    DLLStub<dllslot::AvennaAnimController_Start>::Call(this);
}

void AvennaAnimController::Update()
{
    DLLStub<dllslot::AvennaAnimController_Update>::Call(this);
}

void AvennaAnimController::OnApplicationClose()
{
    DLLStub<dllslot::AvennaAnimController_OnApplicationClose>::Call(this);
}

void AvennaAnimController::OnDisabled()
{
    DLLStub<dllslot::AvennaAnimController_OnDisabled>::Call(this);
}

void AvennaAnimController::OnDestroy()
{
    DLLStub<dllslot::AvennaAnimController_OnDestroy>::Call(this);
}
