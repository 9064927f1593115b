/*
 * Hands the camera's hooks and its own operations to plug-in code, each through the DLLStub slot
 * of the same name. Following, guiding, shake and speedlines are therefore all decided behind the
 * slots, and no method here calls another. The one piece of work done in place is building the
 * default guide data.
 */
#include "vesperengines/components/playercamera.h"

#include "systems/engines/dllstubs.h"

// Starts from a default GuideTargetData and sets two fields: an interpolation time of one second's
// worth as 1.0 and an easing chosen by number. Other fields keep their initial values, and no
// camera member is touched.
GuideTargetData PlayerCamera::DefaultGuide()
{
    GuideTargetData guide;
    guide.guideInterpTime = 1.0f;
    // The cast ties this to the numeric order of FunctionType, so inserting an enumerator before
    // this value would silently change the easing.
    guide.easeType = Math::Easing::FunctionType(24);
    return guide;
}

// [SECTION] Own methods: the plug-in's slots, without a guard

void PlayerCamera::SetCameraMode(CameraFollowMode mode)
{
    DLLStub<dllslot::PlayerCamera_SetCameraMode>::Call(this, mode);
}

// The data is taken by value, so nothing done with it can alter the caller's copy.
void PlayerCamera::SetGuideTarget(GuideTargetData data)
{
    DLLStub<dllslot::PlayerCamera_SetGuideTarget>::Call(this, data);
}

// The guide data is passed on whether the override is being switched on or off, so a caller must
// supply some in both cases.
void PlayerCamera::SetGuideOverride(bool on, GuideTargetData data)
{
    DLLStub<dllslot::PlayerCamera_SetGuideOverride>::Call(this, on, data);
}

// Five floats in a row convert freely into one another, so a swapped pair would compile without
// complaint; keep the order of field of view, ideal, minimum and maximum arm length, then height.
void PlayerCamera::SetCinematicOverride(bool on, float fov, float idealArmLength_, float minArmLength_,
                                        float maxArmLength_, float idealArmHeight_)
{
    DLLStub<dllslot::PlayerCamera_SetCinematicOverride>::Call(this, on, fov, idealArmLength_, minArmLength_,
                                                               maxArmLength_, idealArmHeight_);
}

void PlayerCamera::ResetCamera()
{
    DLLStub<dllslot::PlayerCamera_ResetCamera>::Call(this);
}

void PlayerCamera::DetermineFOV()
{
    DLLStub<dllslot::PlayerCamera_DetermineFOV>::Call(this);
}

// The only slot in this class whose result is returned to the caller; the others report nothing
// back directly.
bool PlayerCamera::DetermineGuideData()
{
    return DLLStub<dllslot::PlayerCamera_DetermineGuideData>::Call(this);
}

void PlayerCamera::ResolveGuide()
{
    DLLStub<dllslot::PlayerCamera_ResolveGuide>::Call(this);
}

void PlayerCamera::HandleCameraRotation()
{
    DLLStub<dllslot::PlayerCamera_HandleCameraRotation>::Call(this);
}

void PlayerCamera::HandleCameraDisplacement()
{
    DLLStub<dllslot::PlayerCamera_HandleCameraDisplacement>::Call(this);
}

void PlayerCamera::HandleCameraShake()
{
    DLLStub<dllslot::PlayerCamera_HandleCameraShake>::Call(this);
}

void PlayerCamera::HandleSpeedlines()
{
    DLLStub<dllslot::PlayerCamera_HandleSpeedlines>::Call(this);
}

// Results can come back only through the four pointers, which are passed on as given, so they must
// stay valid for the length of the call. The two points are copies, and the limits come last,
// horizontal before vertical.
void PlayerCamera::CalculateXYRotation(Vec3D from, Vec3D to, float* horizontal, float* vertical, int* horizontalSign,
                                       int* verticalSign, float horizontalLimit, float verticalLimit)
{
    DLLStub<dllslot::PlayerCamera_CalculateXYRotation>::Call(this, from, to, horizontal, vertical, horizontalSign,
                                                              verticalSign, horizontalLimit, verticalLimit);
}

void PlayerCamera::GuideByTarget()
{
    DLLStub<dllslot::PlayerCamera_GuideByTarget>::Call(this);
}

void PlayerCamera::GuideByVelocity()
{
    DLLStub<dllslot::PlayerCamera_GuideByVelocity>::Call(this);
}

void PlayerCamera::GuideByWall()
{
    DLLStub<dllslot::PlayerCamera_GuideByWall>::Call(this);
}

void PlayerCamera::GuideBySwinging()
{
    DLLStub<dllslot::PlayerCamera_GuideBySwinging>::Call(this);
}

void PlayerCamera::GuideByPulling()
{
    DLLStub<dllslot::PlayerCamera_GuideByPulling>::Call(this);
}

void PlayerCamera::GuideByStanding()
{
    DLLStub<dllslot::PlayerCamera_GuideByStanding>::Call(this);
}

void PlayerCamera::PlayCamShake(Vec2D magnitude, float duration, bool persists, float decayRate)
{
    DLLStub<dllslot::PlayerCamera_PlayCamShake>::Call(this, magnitude, duration, persists, decayRate);
}

// Takes no argument to say which shake is meant, so a caller cannot single one out here.
void PlayerCamera::StopCamShake()
{
    DLLStub<dllslot::PlayerCamera_StopCamShake>::Call(this);
}

// The three floats go on in the order fade in, display, fade out, and the compiler would not
// notice a mix-up.
void PlayerCamera::PlaySpeedlinesBurst(int linesPerEmission, float fadeIn, float display, float fadeOut, Vec3D direction)
{
    DLLStub<dllslot::PlayerCamera_PlaySpeedlinesBurst>::Call(this, linesPerEmission, fadeIn, display, fadeOut,
                                                              direction);
}

void PlayerCamera::PlaySpeedlinesContinuous(float emission, float life, float total)
{
    DLLStub<dllslot::PlayerCamera_PlaySpeedlinesContinuous>::Call(this, emission, life, total);
}

void PlayerCamera::StopSpeedlines()
{
    DLLStub<dllslot::PlayerCamera_StopSpeedlines>::Call(this);
}

// Has a slot apart from the Update hook: running one does not run the other from here, and only
// this one receives an event.
void PlayerCamera::UpdateCamera(Event event)
{
    DLLStub<dllslot::PlayerCamera_UpdateCamera>::Call(this, event);
}

// [SECTION] Hooks

void PlayerCamera::Awake()
{
    DLLStub<dllslot::PlayerCamera_Awake>::Call(this);
}

void PlayerCamera::OnEnabled()
{
    DLLStub<dllslot::PlayerCamera_OnEnabled>::Call(this);
}

void PlayerCamera::Start()
{
    DLLStub<dllslot::PlayerCamera_Start>::Call(this);
}

void PlayerCamera::Update()
{
    DLLStub<dllslot::PlayerCamera_Update>::Call(this);
}

void PlayerCamera::OnApplicationClose()
{
    DLLStub<dllslot::PlayerCamera_OnApplicationClose>::Call(this);
}

void PlayerCamera::OnDisabled()
{
    DLLStub<dllslot::PlayerCamera_OnDisabled>::Call(this);
}

void PlayerCamera::OnDestroy()
{
    DLLStub<dllslot::PlayerCamera_OnDestroy>::Call(this);
}
