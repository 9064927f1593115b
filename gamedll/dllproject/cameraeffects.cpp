// The camera vibration: a fresh random offset of the camera object's local position every frame,
// decaying, for at most a second, and taken off again at the end.

#include "dllbodies.h"
#include "utilities.h"

#include "systems/engines/time.h"
#include "systems/graphics/camera.h"
#include "vesperengines/components/cameraeffects.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <unordered_map>

namespace
{
// The transform the vibration moves; null without a Camera, and then nothing moves.
Transform* VibratedTransform(const CameraEffects& effects)
{
    return effects.camera != nullptr ? effects.camera->GetGameObject()->GetTransform() : nullptr;
}

// Where a vibrating object rests, and the position the vibration last gave it. Adding and then
// taking off a float displacement does not always give the start back to the bit; while nothing
// else has moved the object, the rest is put back as it was.
struct Rest
{
    Vec3D base;
    Vec3D written;
};

std::unordered_map<const CameraEffects*, Rest>& Rests()
{
    static std::unordered_map<const CameraEffects*, Rest> rests;
    return rests;
}

bool Same(const Vec3D& a, const Vec3D& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The position without the last displacement: the remembered rest while the object stands where
// the vibration put it, else its position less the displacement (it was moved meanwhile).
Vec3D RestPosition(const CameraEffects& effects, const Transform& transform)
{
    const Vec3D& local = transform.GetLocalPosition();
    const auto rest = Rests().find(&effects);
    if (rest != Rests().end() && Same(rest->second.written, local))
        return rest->second.base;
    return local - effects.vibrationCurrDisplacement;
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
    const Vec3D base = RestPosition(*effects, *transform);
    const float m = effects->vibrationMagnitude;
    effects->vibrationCurrDisplacement = RandomVector(Vec3D(-m, -m * 0.5f, -m), Vec3D(m, m * 0.5f, m));
    transform->SetLocalPosition(base + effects->vibrationCurrDisplacement);
    Rests()[effects] = Rest{base, transform->GetLocalPosition()};
}

void CameraEffects_StopVibration(CameraEffects* effects)
{
    if (Transform* transform = VibratedTransform(*effects))
        transform->SetLocalPosition(RestPosition(*effects, *transform));
    Rests().erase(effects);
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
