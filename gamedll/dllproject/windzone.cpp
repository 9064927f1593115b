// Wind zones: the leaf emitter sized to the zone and the trails that stream through it, each on a
// random path that drifts sideways, grows and shrinks, and starts again once it has left.

#include "dllbodies.h"
#include "utilities.h"
#include "windzonepaths.h"

#include "systems/engines/time.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/components/windzone.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>

namespace
{
// Beyond this horizontal distance from the player a zone's trails stand still.
constexpr float frozenBeyond = 10000.0f;

// The zone's scale and unit axes, taken afresh by each call.
struct ZoneFrame
{
    Vec3D scale;
    Vec3D forward;
    Vec3D up;
    Vec3D right;
};

ZoneFrame FrameOf(const Windzone* zone)
{
    const Transform* transform = zone->GetGameObject()->GetTransform();
    return {transform->GetWorldScale(), transform->GetForwardVector(), transform->GetUpVector(),
            transform->GetRightVector()};
}

// A point of the zone from its length ratio and its up and right offsets.
Vec3D ZonePoint(const ZoneFrame& frame, float lengthRatio, float up, float right)
{
    return frame.forward * (lengthRatio * frame.scale.z) + frame.up * (up * frame.scale.y) +
           frame.right * (right * frame.scale.x);
}

// A leaf at the middle speed crosses the zone in the middle life time. A zone without length or
// push has no such speed or time, and its emitter keeps what it had.
void SizeLeafEmitter(ParticleEmitter& leaves, const ZoneFrame& frame, float pushTargetMaxVelocity)
{
    const float speed = 2.0f * pushTargetMaxVelocity;
    if (frame.scale.z == 0.0f || speed == 0.0f)
        return;
    leaves.PlaneWidth = frame.scale.x;
    leaves.PlaneHeight = frame.scale.y;
    leaves.StartSpeed = Vec2D(0.75f * speed, 1.25f * speed);
    leaves.LifeTimeRange = Vec2D(0.75f * frame.scale.z / speed, 1.25f * frame.scale.z / speed);
}

bool IsFarFromPlayer(const Windzone* zone)
{
    // A zone nobody has claimed yet has no player to measure from, so it runs.
    if (zone->player == nullptr || zone->player->transform == nullptr)
        return false;
    Vec3D away = zone->GetGameObject()->GetTransform()->GetWorldPosition() - zone->player->transform->GetWorldPosition();
    away.y = 0.0f;
    return away.magnitude() > frozenBeyond;
}

// Colours mix as four-component vectors.
Color Blend(const Color& from, const Color& to, float t)
{
    return Color(Vec4D(from) + (Vec4D(to) - Vec4D(from)) * t);
}

void ShapeTrail(Trails& trail, const Windzone::TrailMovement& path, float progress)
{
    const float k = 2.0f * std::abs(0.5f - progress);
    trail.TrailScale.x = trail.TrailScale.y = path.maxSize * (1.0f - k);
    trail.lifeTime = path.maxLifetime * (1.0f - k);
}
} // namespace

namespace windzone
{
float ClampToBand(const Windzone& zone, float offset)
{
    const float edge = 0.5f + zone.outOfBoundsVariationAllowance;
    return std::clamp(offset, -edge, edge);
}

Offsets NewPath(const Windzone& zone, Windzone::TrailMovement& path)
{
    const float t1 = RandomFloat(0.0f, 1.0f);
    const float t2 = RandomFloat(0.0f, 1.0f);
    Offsets start;
    start.right = RandomFloat(-0.5f, 0.5f);
    start.up = RandomFloat(-0.5f, 0.5f);

    if (zone.lerpColorOverLifetime)
    {
        path.startColor = zone.useColorRange ? Blend(zone.startColorMin, zone.startColorMax, t1) : zone.startColorMin;
        path.endColor = zone.useColorRange ? Blend(zone.endColorMin, zone.endColorMax, t2) : zone.endColorMax;
    }
    else
    {
        path.startColor = path.endColor =
            zone.useColorRange ? Blend(zone.startColorMin, zone.startColorMax, t1) : zone.startColorMin;
    }

    path.maxLifetime = RandomFloat(zone.maxLifetimeRangeMin, zone.maxLifetimeRangeMax);
    path.maxSize = RandomFloat(zone.maxSizeRangeMin, zone.maxSizeRangeMax);
    path.spawnRatio = RandomFloat(zone.spawnRangeMin, zone.spawnRangeMax);
    path.killRatio = RandomFloat(zone.killRangeMin, zone.killRangeMax);
    return start;
}

void StartOffsets(const Windzone& zone, Windzone::TrailMovement& path, const Offsets& start)
{
    path.currUp = start.up;
    path.goalUp = ClampToBand(zone, start.up + RandomFloat(-zone.windVariationFactorUp, zone.windVariationFactorUp));
    path.currRight = start.right;
    path.goalRight =
        ClampToBand(zone, start.right + RandomFloat(-zone.windVariationFactorRight, zone.windVariationFactorRight));
}

float Progress(const Windzone::TrailMovement& path, float lengthRatio)
{
    return RangeFactor(lengthRatio, path.spawnRatio, path.killRatio);
}
} // namespace windzone

void Windzone_Start(Windzone* self)
{
    const ZoneFrame frame = FrameOf(self);
    GameObject* owner = self->GetGameObject();
    for (GameObject* child : owner->GetChildrens())
        if (auto* leaves = child->GetComponent<ParticleEmitter>())
        {
            self->leafParticles = leaves;
            break;
        }
    if (self->leafParticles != nullptr)
        SizeLeafEmitter(*self->leafParticles, frame, self->pushTargetMaxVelocity);

    self->trails = owner->GetComponent<TrailRenderer>();
    if (self->trails == nullptr)
        return;
    for (Trails& trail : self->trails->trailObjs)
    {
        Windzone::TrailMovement& path = self->trailPaths.emplace_back();
        const windzone::Offsets start = windzone::NewPath(*self, path);
        // Each trail starts somewhere along its way, already at the size it has there.
        const float along = RandomFloat(path.spawnRatio, path.killRatio);
        const float progress = windzone::Progress(path, along);
        trail.position = ZonePoint(frame, along, start.up, start.right);
        trail.AlphaTrailing = true;
        trail.EaseOutScale = true;
        windzone::StartOffsets(*self, path, start);
        trail.spawnDuration = 0.0f;
        trail.TrailScale.x = trail.TrailScale.y = path.maxSize * progress;
        trail.lifeTime = path.maxLifetime * progress;
    }
}

void Windzone_Update(Windzone* self)
{
    if (self->trails == nullptr || IsFarFromPlayer(self))
        return;
    const ZoneFrame frame = FrameOf(self);
    const float dt = Time::GetTime().GetScaledDeltaTime();
    std::vector<Trails>& trails = self->trails->trailObjs;
    const std::size_t count = std::min(trails.size(), self->trailPaths.size());
    for (std::size_t i = 0; i < count; ++i)
    {
        Trails& trail = trails[i];
        Windzone::TrailMovement& path = self->trailPaths[i];
        trail.position += frame.forward * (self->pushTargetMaxVelocity * dt) * self->speedFactor;
        // A zone without length has every trail at its origin.
        const float ratio =
            frame.scale.z != 0.0f ? vec3DotProduct(trail.position, frame.forward) / frame.scale.z : 0.0f;
        const float progress = windzone::Progress(path, ratio);

        if (ratio > path.killRatio + self->respawnDelay)
        {
            const windzone::Offsets start = windzone::NewPath(*self, path);
            windzone::StartOffsets(*self, path, start);
            path.pathTime = 0.0f;
            trail.position = ZonePoint(frame, path.spawnRatio, start.up, start.right);
            trail.TrailScale.x = trail.TrailScale.y = 0.0f;
            trail.lifeTime = 0.0f;
            trail.TrailColor = path.startColor;
            continue;
        }

        path.pathTime = std::clamp(path.pathTime + dt, 0.0f, 1.0f);
        // A fixed share of the way left per frame, whatever the frame time.
        const float share = self->lerpStrengthMin + (self->lerpStrengthMax - self->lerpStrengthMin) * path.pathTime;
        const float up = path.currUp + (path.goalUp - path.currUp) * share;
        const float right = path.currRight + (path.goalRight - path.currRight) * share;
        trail.position += frame.up * (up - path.currUp) * frame.scale.y;
        trail.position += frame.right * (right - path.currRight) * frame.scale.x;
        path.currUp = up;
        path.currRight = right;
        if (std::abs(path.goalUp - path.currUp) < 0.01f)
            path.goalUp = windzone::ClampToBand(
                *self, path.goalUp + RandomFloat(-self->windVariationFactorUp, self->windVariationFactorUp));
        if (std::abs(path.goalRight - path.currRight) < 0.01f)
            path.goalRight = windzone::ClampToBand(
                *self, path.goalRight + RandomFloat(-self->windVariationFactorRight, self->windVariationFactorRight));

        ShapeTrail(trail, path, progress);
        trail.TrailColor = Blend(path.startColor, path.endColor, progress);
    }
}
