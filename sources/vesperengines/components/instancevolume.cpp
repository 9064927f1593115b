/*
 * Scatters mesh instances at random around the owning object, either freely inside a sphere or on
 * the surfaces that rays from its centre hit, and registers the volume with an instanced renderer.
 * allocateInstances fills two parallel lists: instances holds the matrices and colours,
 * instanceTransforms the parts each matrix was composed from, so an editor change can redraw one
 * part and recompose without disturbing the others. Both lists must keep the same length and
 * order. Attempts that find no usable surface become parked entries at the tail, so the lists
 * still reach the requested size.
 */
#include "vesperengines/components/instancevolume.h"

#include "systems/core/debug/debug.h"
#include "systems/core/math/mathfunctions.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/linedata.h"
#include "systems/physics/physicscast.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/instancedrenderer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <string>

namespace
{
using Draw = std::uniform_real_distribution<float>;

float Lerp(float a, float b, float u)
{
    return a + (b - a) * u;
}

// Each axis has its own draw, so the result can lie anywhere in the box between low and high. The
// named locals matter: draws written as constructor arguments could be evaluated in any order.
Vec3D PerAxis(const Vec3D& low, const Vec3D& high, std::mt19937& generator, Draw& draw)
{
    // Three draws, x first: the order is part of every scatter's sequence.
    const float x = Lerp(low.x, high.x, draw(generator));
    const float y = Lerp(low.y, high.y, draw(generator));
    const float z = Lerp(low.z, high.z, draw(generator));
    return Vec3D(x, y, z);
}

// One u serves all four channels, which keeps the colour on the straight blend between the ends:
// from black to white, u = 0.25 gives an even 0.25 grey and never a tint.
Color OnLine(const Color& low, const Color& high, float u)
{
    return Color(Lerp(low.r, high.r, u), Lerp(low.g, high.g, u), Lerp(low.b, high.b, u), Lerp(low.a, high.a, u));
}

// Rounding can carry a normalised component a hair past 1, where asin would give NaN and the
// instance would vanish.
float AsinDegrees(float value)
{
    return std::asin(std::clamp(value, -1.0f, 1.0f)) * 180.0f / Math::PI;
}

MeshInstance Parked()
{
    MeshInstance parked;
    mtx44Translate(parked.transform, InstanceVolume::parkedDistance, InstanceVolume::parkedDistance,
                   InstanceVolume::parkedDistance);
    return parked;
}

bool Lists(const std::vector<std::uint32_t>& layers, std::uint32_t layer)
{
    return std::find(layers.begin(), layers.end(), layer) != layers.end();
}
} // namespace

// [SECTION] Composition

Mtx44 InstanceVolume::Compose(const InstanceTransform& parts)
{
    Mtx44 translation;
    mtx44Translate(translation, parts.translation + parts.offset);
    // The angles are summed per axis in degrees, not composed as two rotations: 30 about x from
    // the surface plus an offset of 15 gives 45.
    const Vec3D degrees = parts.rotation + parts.rotationOffset;
    Mtx44 rotation;
    mtx44RotRad(rotation, degrees.x * Math::PI / 180.0f, degrees.y * Math::PI / 180.0f, degrees.z * Math::PI / 180.0f);
    Mtx44 scale;
    mtx44Scale(scale, parts.scale);
    // Scale acts first, then rotation, then translation, so parts.offset moves the instance in
    // world units, neither scaled nor turned.
    return translation * rotation * scale;
}

bool InstanceVolume::IsParked(std::size_t index) const
{
    if (index >= instances.size())
        return false;
    const Mtx44& m = instances[index].transform;
    // Exact comparison works because Parked writes this same constant and redraw never recomposes
    // a parked entry.
    return m.m[3] == parkedDistance && m.m[7] == parkedDistance && m.m[11] == parkedDistance;
}

// [SECTION] Draws

Vec3D InstanceVolume::genInstanceScale(std::mt19937& generator, Draw& draw) const
{
    return PerAxis(minScale, maxScale, generator, draw);
}

Vec3D InstanceVolume::genInstanceRot(std::mt19937& generator, Draw& draw) const
{
    return PerAxis(minRotation, maxRotation, generator, draw);
}

Color InstanceVolume::genInstanceColor(std::mt19937& generator, Draw& draw) const
{
    return OnLine(minColor, maxColor, draw(generator));
}

Color InstanceVolume::genInstanceEmissiveColor(std::mt19937& generator, Draw& draw) const
{
    return OnLine(minEmissiveColor, maxEmissiveColor, draw(generator));
}

// Returns Euler degrees with y left at zero: x comes from the ray direction, z from the normal. A
// normal of (1, 0, 0) gives right = (0, -1, 0) and z = 90; a normal of (0, 1, 0) gives right = (1,
// 0, 0) and z = 0.
Vec3D InstanceVolume::genRotFromNorm(std::mt19937& generator, Draw& draw, const Vec3D& normal,
                                     const Vec3D& direction) const
{
    Vec3D n = normal;
    if (overrideNormalVector)
    {
        // Maps the draw from 0..1 to -1..1, so 0.75 becomes 0.5. The hit's own normal is ignored
        // in this branch.
        const float v = 2.0f * draw(generator) - 1.0f;
        n = overrideNormal + overrideNormalVariance * v;
    }
    Vec3D right;
    vec3Normalize(right, Vec3D(n.y, -n.x, 0.0f));
    return Vec3D(-AsinDegrees(direction.z), 0.0f, AsinDegrees(-right.y));
}

// [SECTION] Scatter

Vec3D InstanceVolume::Centre() const
{
    const GameObject* owner = GetGameObject();
    if (owner == nullptr || owner->GetTransform() == nullptr)
        return Vec3D(0.0f, 0.0f, 0.0f);
    return owner->GetTransform()->GetWorldPosition();
}

float InstanceVolume::Radius() const
{
    const GameObject* owner = GetGameObject();
    if (owner == nullptr || owner->GetTransform() == nullptr)
        return 1.0f;
    const Vec3D& scale = owner->GetTransform()->GetWorldScale();
    // The largest axis sets the sphere: a world scale of (2, 5, 3) gives radius 5.
    return std::max({scale.x, scale.y, scale.z});
}

void InstanceVolume::allocateInstances()
{
    // The clamped value is written back, so the count field shows what is really used.
    count = static_cast<int>(ClampInstanceCount(count, "InstanceVolume::allocateInstances"));
    // A negative count must become 0 before the casts to size_t, which would turn it into a huge
    // size.
    const int wanted = std::max(count, 0);
    instances.clear();
    instanceTransforms.clear();
    instances.reserve(static_cast<std::size_t>(wanted));
    instanceTransforms.reserve(static_cast<std::size_t>(wanted));
    // A fresh seed on each call means every rescatter gives a new layout, not the old one
    // adjusted.
    std::mt19937 generator{std::random_device{}()};
    Draw draw(0.0f, 1.0f);

    const Vec3D centre = Centre();
    const float radius = Radius();
    std::list<CastHit> candidates;
    bool surfaces = false;
    if (snapToGeometry)
    {
        // One cast gathers the colliders in reach; each ray then tests only those.
        candidates = PhysicsCast::SphereCast(centre, radius, Vec3D(0.0f, 0.0f, 0.0f), 0.0f, false, false, nullptr,
                                             &ignoreCollisionLayers);
        // With no collider in reach the volume falls back to the free scatter instead of parking
        // everything.
        surfaces = !candidates.empty();
    }

    for (int i = 0; i < wanted; ++i)
    {
        const float dx = 2.0f * draw(generator) - 1.0f;
        const float dy = 2.0f * draw(generator) - 1.0f;
        const float dz = 2.0f * draw(generator) - 1.0f;
        Vec3D direction;
        vec3Normalize(direction, Vec3D(dx, dy, dz));
        // Even along the radius, not by volume, so free instances crowd towards the centre.
        // Snapped ones take their position from the hit instead.
        const float distance = draw(generator) * radius;

        InstanceTransform parts;
        parts.scale = genInstanceScale(generator, draw);
        if (snapToGeometry && surfaces)
        {
            const std::list<CastHit> hits = PhysicsCast::PartialRayCast(candidates, centre, direction, radius, false,
                                                                        false, nullptr, &ignoreCollisionLayers);
            // A miss adds nothing here; the loop after this one makes up the number.
            if (hits.empty())
                continue;
            // One hit on a discarded layer anywhere along the ray rejects the attempt, even if the
            // first hit is on another layer.
            const bool discarded =
                !discardCollisionLayers.empty() &&
                std::any_of(hits.begin(), hits.end(), [this](const CastHit& hit) {
                    return hit.collider != nullptr && Lists(discardCollisionLayers, hit.collider->layer);
                });
            if (discarded)
                continue;
            // Kept: the first hit in the cast's order, which need not be the nearest.
            const CastHit& first = hits.front();
            parts.translation = first.point;
            parts.rotation = genRotFromNorm(generator, draw, first.normal, direction);
        }
        else
        {
            parts.translation = centre + direction * distance;
        }

        MeshInstance instance;
        instance.color = genInstanceColor(generator, draw);
        instance.emissiveColor = genInstanceEmissiveColor(generator, draw);
        parts.offset = PerAxis(minOffset, maxOffset, generator, draw);
        parts.rotationOffset = genInstanceRot(generator, draw);
        // Compose reads all five parts, so it has to come after the offset and rotationOffset
        // draws.
        instance.transform = Compose(parts);
        instances.push_back(instance);
        instanceTransforms.push_back(parts);
    }
    // With a count of 100 and 30 failed attempts, indices 70 to 99 end up parked.
    while (instances.size() < static_cast<std::size_t>(wanted))
    {
        instances.push_back(Parked());
        // Default parts keep the indices of both lists aligned.
        instanceTransforms.emplace_back();
    }
}

// [SECTION] Lifecycle

void InstanceVolume::VirtualOnAwake()
{
    if (!snapToGeometry)
    {
        allocateInstances();
        allocated = true;
    }
    // A snapping volume is scattered by its renderer's first frame, when the level's colliders are awake.
    if (renderer != nullptr)
        renderer->assignVolume(this);
    // Remembers which renderer was given this volume, since the renderer field can change later.
    assignedRenderer = renderer;
}

void InstanceVolume::VirtualOnDestroy()
{
    if (renderer != nullptr)
        renderer->removeVolume(*this);
    // A renderer changed behind the editor's back still lists this volume: it must not keep it.
    if (assignedRenderer != nullptr && assignedRenderer != renderer)
        assignedRenderer->removeVolume(*this);
    assignedRenderer = nullptr;
}

void InstanceVolume::DebugDraw()
{
    if (!IsComponentRunning())
        return;
    LineData::DrawSphere(Centre(), Radius(), Vec3D(1.0f, 0.0f, 1.0f));
}

// [SECTION] Editing

void InstanceVolume::Update()
{
    if (renderer != nullptr)
        renderer->updateVolume(this);
}

// Runs after the field has its new value. Colour edits touch only colours, range edits redraw one
// part in place, and edits to count or to the placement rules scatter everything again.
void InstanceVolume::editorVarCallback(const ClassMemberVarData& member)
{
    const std::string& name = member.name;
    if (name == "renderer")
    {
        // renderer already names the new one here, so the old one can only be reached through
        // assignedRenderer.
        if (assignedRenderer != nullptr)
            assignedRenderer->removeVolume(*this);
        if (renderer != nullptr)
            renderer->assignVolume(this);
        assignedRenderer = renderer;
        return;
    }
    std::mt19937 generator{std::random_device{}()};
    Draw draw(0.0f, 1.0f);
    if (name == "minColor" || name == "maxColor")
    {
        for (MeshInstance& instance : instances)
            instance.color = genInstanceColor(generator, draw);
        Update();
        return;
    }
    if (name == "minEmissiveColor" || name == "maxEmissiveColor")
    {
        for (MeshInstance& instance : instances)
            instance.emissiveColor = genInstanceEmissiveColor(generator, draw);
        Update();
        return;
    }
    // Re-draws one part of every instance that found a surface; parked ones stay out of sight.
    auto redraw = [&](auto part) {
        for (std::size_t i = 0; i < instances.size(); ++i)
        {
            if (IsParked(i))
                continue;
            // The other parts keep their stored values: a new scale range resizes instances where
            // they stand.
            part(instanceTransforms[i]);
            instances[i].transform = Compose(instanceTransforms[i]);
        }
        Update();
    };
    if (name == "minScale" || name == "maxScale")
        return redraw([&](InstanceTransform& parts) { parts.scale = genInstanceScale(generator, draw); });
    if (name == "minRotation" || name == "maxRotation")
        return redraw([&](InstanceTransform& parts) { parts.rotationOffset = genInstanceRot(generator, draw); });
    if (name == "minOffset" || name == "maxOffset")
        return redraw(
            [&](InstanceTransform& parts) { parts.offset = PerAxis(minOffset, maxOffset, generator, draw); });
    if (name == "count")
    {
        allocateInstances();
        // A changed count alters the list's length, and this is the one case that calls reload
        // instead of updateVolume.
        if (renderer != nullptr)
            renderer->reload();
        return;
    }
    // Our choice: the discarded layers change where instances may stand, as the ignored ones do.
    if (name == "snapToGeometry" || name == "ignoreCollisionLayers" || name == "discardCollisionLayers" ||
        name == "overrideNormalVector" || name == "overrideNormal" || name == "overrideNormalVariance")
    {
        allocateInstances();
        Update();
    }
}

void InstanceVolume::editorNeighbourVarCallback(const ClassMemberVarData& member, PrimoraClass&)
{
    if (VesperEngine::engineInstance == nullptr || member.ownerClass == nullptr)
        return;
    // Centre and Radius are read from the Transform, so an edit to it outdates every position;
    // edits to other components are ignored.
    if (member.ownerClass != VesperEngine::RTTISys().FindTypeByIndex(typeid(Transform)))
        return;
    allocateInstances();
    Update();
}
