// The camera vibration: a fresh random offset of the camera object's local position every frame,
// decaying, for at most a second, and taken off again at the end.

#include "dllbodies.h"
#include "utilities.h"

#include "systems/engines/time.h"
#include "systems/graphics/camera.h"
#include "vesperengines/components/cameraeffects.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

namespace
{
// The transform the vibration moves; null without a Camera, and then nothing moves.
Transform* VibratedTransform(const CameraEffects& effects)
{
    return effects.camera != nullptr ? effects.camera->GetGameObject()->GetTransform() : nullptr;
}
} // namespace

void CameraEffects_Awake(CameraEffects* effects)
{
    effects->camera = effects->GetGameObject()->GetComponent<Camera>();
}

void CameraEffects_Update(CameraEffects* effects)
{
    if (!effects->vibrationActive)
        return;
    effects->vibrationMagnitude *= effects->magnitudeDecay;
    effects->vibrationDuration -= Time::GetTime().GetScaledDeltaTime();
    if (effects->vibrationMagnitude <= 0.01f || effects->vibrationDuration <= 0.0f)
    {
        effects->StopVibration(*effects);
        return;
    }
    Transform* transform = VibratedTransform(*effects);
    if (transform == nullptr)
        return;
    const Vec3D base = transform->GetLocalPosition() - effects->vibrationCurrDisplacement;
    const float m = effects->vibrationMagnitude;
    effects->vibrationCurrDisplacement = RandomVector(Vec3D(-m, -m * 0.5f, -m), Vec3D(m, m * 0.5f, m));
    transform->SetLocalPosition(base + effects->vibrationCurrDisplacement);
}

void CameraEffects_StopVibration(CameraEffects* effects)
{
    if (Transform* transform = VibratedTransform(*effects))
        transform->SetLocalPosition(transform->GetLocalPosition() - effects->vibrationCurrDisplacement);
    effects->magnitudeDecay = 1.0f;
    effects->vibrationDuration = 0.0f;
    effects->vibrationMagnitude = 0.0f;
    effects->vibrationActive = false;
    effects->vibrationCurrDisplacement = Vec3D(0.0f, 0.0f, 0.0f);
}

void CameraEffects_PlayVibration(CameraEffects* effects, float, float magnitude, float decay)
{
    effects->StopVibration(*effects);
    effects->vibrationMagnitude = magnitude;
    effects->magnitudeDecay = decay;
    effects->vibrationActive = true;
    effects->vibrationDuration = 1.0f;
}
