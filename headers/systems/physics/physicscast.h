#pragma once

#include <list>
#include <vector>

#include "systems/core/math/vec3d.h"
#include "systems/core/reflection/typename.h"
#include "systems/physics/collision3d.h"

class GameObject;

// Ray and sphere casts against the 3D world's colliders, outside the physics step: no contacts,
// no events. Each returns one hit per collider touched, in the world's registration order, not
// by distance. Disabled colliders, colliders of inactive objects and those whose layer is listed
// in ignoreLayers (null or empty lists nothing) are never reported.
struct PhysicsCast
{
    // Every collider whose world box meets the ray's box.
    static std::list<CastHit> RayCast(Vec3D origin, Vec3D direction, float maxDistance, bool includeGhosts,
                                      bool includeIgnored, GameObject* ignoreObject,
                                      const std::vector<unsigned>* ignoreLayers);
    // Every collider whose world box meets the sweep's box grown by the radius.
    static std::list<CastHit> SphereCast(Vec3D origin, float radius, Vec3D direction, float distance,
                                         bool includeGhosts, bool includeIgnored, GameObject* ignoreObject,
                                         const std::vector<unsigned>* ignoreLayers);
    // Re-tests the colliders of an earlier cast's hits, in their order, without the box pre-test.
    static std::list<CastHit> PartialRayCast(std::list<CastHit>& candidates, Vec3D origin, Vec3D direction,
                                             float maxDistance, bool includeGhosts, bool includeIgnored,
                                             GameObject* ignoreObject, const std::vector<unsigned>* ignoreLayers);
    static std::list<CastHit> PartialSphereCast(std::list<CastHit>& candidates, Vec3D origin, float radius,
                                                Vec3D direction, float distance, bool includeGhosts,
                                                bool includeIgnored, GameObject* ignoreObject,
                                                const std::vector<unsigned>* ignoreLayers);

    VESPER_TYPE_NAME_IN_CLASS(PhysicsCast, "struct PhysicsCast");
};
