/*
 * Finds the 3D colliders that a ray or a moving sphere hits and returns one record per hit.
 * RayCast and SphereCast search the colliders of the current physics world, first dropping those
 * whose box misses a box drawn around the path; the two Partial casts test only the colliders in a
 * list the caller passes. Both ways skip colliders that are not running or lie on an ignored
 * layer, and leave the exact test to the collider's own detection method. Hits keep the order in
 * which the colliders were visited and are not sorted by distance.
 */
#include "systems/physics/physicscast.h"

#include <algorithm>

#include "systems/physics/physicengine3d.h"
#include "vesperengines/components/collider3d.h"

namespace
{
// Enabled, on an object active in the hierarchy, and on a layer the caller does not ignore.
bool Castable(const Collider3D* collider, const std::vector<unsigned>* ignoreLayers)
{
    if (!collider->IsRunning())
        return false;
    // A null list ignores no layer, and neither does an empty one.
    return ignoreLayers == nullptr ||
           std::find(ignoreLayers->begin(), ignoreLayers->end(), collider->layer) == ignoreLayers->end();
}

// The collider's world box meets [low, high]; touching boxes meet.
bool BoxMeets(Collider3D* collider, const Vec3D& low, const Vec3D& high)
{
    const Vec3D centre = collider->GetCentre();
    // The size is the full extent, so half lies on each side of the centre: centre 5 and size 2
    // span 4 to 6. A path box ending at 4 still meets that, one ending at 3.9 does not.
    const Vec3D size = collider->GetBoundingBoxSize();
    for (int k = 0; k < 3; ++k)
        if (high[k] < centre[k] - size[k] / 2.0f || low[k] > centre[k] + size[k] / 2.0f)
            return false;
    return true;
}

// The box test is only a coarse filter: a diagonal path passes through a small part of its box, so
// detect has the final word on each collider.
template<class Detect>
std::list<CastHit> CastWorld(const Vec3D& origin, const Vec3D& direction, float length, float grow,
                             const std::vector<unsigned>* ignoreLayers, Detect detect)
{
    std::list<CastHit> hits;
    PhysicEngine3D* world = PhysicEngine3D::Current();
    if (world == nullptr)
        return hits;
    Vec3D unit;
    vec3Normalize(unit, direction);
    const Vec3D end = origin + unit * length;
    Vec3D low, high;
    for (int k = 0; k < 3; ++k)
    {
        // min and max order the corners when the path runs towards negative coordinates. From x =
        // 5 to x = -5 with grow 0.5 the box spans -5.5 to 5.5.
        low[k] = std::min(origin[k], end[k]) - grow;
        high[k] = std::max(origin[k], end[k]) + grow;
    }
    for (Collider3D* collider : world->colliders)
    {
        if (!Castable(collider, ignoreLayers) || !BoxMeets(collider, low, high))
            continue;
        // A fresh record per collider keeps values written by a failed detection out of the next
        // hit.
        CastHit hit{};
        if (detect(collider, hit))
            hits.push_back(hit);
    }
    return hits;
}

// Works without a current world and without the box test. Only the collider pointer of a candidate
// is read, so it must still point to a live collider; a collider listed twice is tested twice.
template<class Detect>
std::list<CastHit> CastCandidates(const std::list<CastHit>& candidates, const std::vector<unsigned>* ignoreLayers,
                                  Detect detect)
{
    std::list<CastHit> hits;
    for (const CastHit& candidate : candidates)
    {
        // A caller's own list may hold an entry without a collider.
        Collider3D* collider = candidate.collider;
        if (collider == nullptr || !Castable(collider, ignoreLayers))
            continue;
        CastHit hit{};
        if (detect(collider, hit))
            hits.push_back(hit);
    }
    return hits;
}
}

std::list<CastHit> PhysicsCast::RayCast(Vec3D origin, Vec3D direction, float maxDistance, bool includeGhosts,
                                        bool includeIgnored, GameObject* ignoreObject,
                                        const std::vector<unsigned>* ignoreLayers)
{
    return CastWorld(origin, direction, maxDistance, 0.0f, ignoreLayers, [&](Collider3D* collider, CastHit& hit) {
        return collider->RaycastDetection(origin, direction, maxDistance, includeGhosts, includeIgnored,
                                          ignoreObject, hit);
    });
}

std::list<CastHit> PhysicsCast::SphereCast(Vec3D origin, float radius, Vec3D direction, float distance,
                                           bool includeGhosts, bool includeIgnored, GameObject* ignoreObject,
                                           const std::vector<unsigned>* ignoreLayers)
{
    // Growing the box by the radius keeps colliders that the sphere reaches although the line of
    // its centre passes them by.
    return CastWorld(origin, direction, distance, radius, ignoreLayers, [&](Collider3D* collider, CastHit& hit) {
        return collider->SpherecastDetection(origin, radius, direction, distance, includeGhosts, includeIgnored,
                                             ignoreObject, hit);
    });
}

// The candidates are only read, and the hits go into a new list, so one list can serve several
// casts.
std::list<CastHit> PhysicsCast::PartialRayCast(std::list<CastHit>& candidates, Vec3D origin, Vec3D direction,
                                               float maxDistance, bool includeGhosts, bool includeIgnored,
                                               GameObject* ignoreObject, const std::vector<unsigned>* ignoreLayers)
{
    return CastCandidates(candidates, ignoreLayers, [&](Collider3D* collider, CastHit& hit) {
        return collider->RaycastDetection(origin, direction, maxDistance, includeGhosts, includeIgnored,
                                          ignoreObject, hit);
    });
}

std::list<CastHit> PhysicsCast::PartialSphereCast(std::list<CastHit>& candidates, Vec3D origin, float radius,
                                                  Vec3D direction, float distance, bool includeGhosts,
                                                  bool includeIgnored, GameObject* ignoreObject,
                                                  const std::vector<unsigned>* ignoreLayers)
{
    return CastCandidates(candidates, ignoreLayers, [&](Collider3D* collider, CastHit& hit) {
        return collider->SpherecastDetection(origin, radius, direction, distance, includeGhosts, includeIgnored,
                                             ignoreObject, hit);
    });
}
