#pragma once

// The physics fixture with capsules, and helpers for reading cast results.

#include "physicsfixture.h"
#include "systems/physics/physicscast.h"
#include "vesperengines/components/capsulecollider.h"

#include <list>
#include <string>
#include <vector>

namespace physicstest
{
class CastTest : public PhysicsTest
{
protected:
    CapsuleCollider* Capsule(GameObject* object, float radius = 0.5f, float height = 2.0f, bool ghost = false)
    {
        CapsuleCollider prototype;
        prototype.radius = radius;
        prototype.height = height;
        prototype.isGhost = ghost;
        return static_cast<CapsuleCollider*>(object->AddComponent(prototype));
    }
};

// The names of the hit objects, in the order of the result.
inline std::vector<std::string> Names(const std::list<CastHit>& hits)
{
    std::vector<std::string> names;
    for (const CastHit& hit : hits)
        names.push_back(hit.collider != nullptr ? hit.collider->GetGameObject()->GetName() : "(null)");
    return names;
}
} // namespace physicstest
