#include "systems/physics/physicengine3d.h"

#include "systems/core/debug/debug.h"
#include "systems/engines/gameengine.h"
#include "systems/physics/behaviourreach.h"
#include "systems/physics/collisionlayers.h"
#include "systems/physics/physicsworldsteps.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/gameobject.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace
{
bool HasMovingBody(const GameObject* object)
{
    const Rigidbody3D* body = object != nullptr ? object->GetRigidbody3D() : nullptr;
    return body != nullptr && body->IsEnabled() && body->bodyType != Rigidbody3D::BodyType3D::Static;
}

bool HasEnabledBody(const GameObject* object)
{
    const Rigidbody3D* body = object->GetRigidbody3D();
    return body != nullptr && body->IsEnabled();
}

void LogFailure(const char* message, const char* function)
{
    Debug::Log(Debug::Error, message, function, __FILE__, __LINE__);
}
} // namespace

PhysicEngine3D::PhysicEngine3D()
{
    layerMatrix = CollisionLayers::DefaultMatrix(layerCount);
    layerNames = CollisionLayers::DefaultNames();
}

PhysicEngine3D* PhysicEngine3D::Current()
{
    return GameEngine::gameEngine != nullptr ? &GameEngine::gameEngine->physic3d : nullptr;
}

// [SECTION] The step

void PhysicEngine3D::Step(float dt)
{
    // Integration calls no handler, so the list cannot change under it.
    for (Rigidbody3D* body : bodies)
        body->Integrate(dt, gravity);
    contacts.count = 0;
    DetectCollisions();
    for (std::uint32_t i = 0; i < contacts.count; ++i)
        contacts.contacts[i].Prepare(dt);
    contacts.SolvePenetrations(penetrationEpsilon, positionScale);
    contacts.SolveVelocities(dt);
    FinishStep();
}

bool PhysicEngine3D::BoxOf(Collider3D* collider, float minimum[3], float maximum[3]) const
{
    const Vec3D centre = collider->GetCentre();
    const Vec3D size = collider->GetBoundingBoxSize();
    // The pair tests measure along unit vectors of the fast length, which run short by up to its
    // error, so they find a pair touching across a gap of up to that share of the two shapes'
    // reach; and the solver leaves resting pairs up to the penetration epsilon apart. Each box
    // grows by its half of that, so a pair at rest is never dropped before its test has run.
    const float reach = 0.5f * std::sqrt(vec3SquareLength(size));
    const float margin = fastLengthError * reach + 0.5f * penetrationEpsilon;
    bool finite = true;
    for (int k = 0; k < 3; ++k)
    {
        minimum[k] = centre[k] - size[k] * 0.5f - margin;
        maximum[k] = centre[k] + size[k] * 0.5f + margin;
        finite = finite && std::isfinite(minimum[k]) && std::isfinite(maximum[k]);
    }
    return finite;
}

bool PhysicEngine3D::AabbOverlap(Collider3D* a, Collider3D* b)
{
    float minA[3], maxA[3], minB[3], maxB[3];
    BoxOf(a, minA, maxA);
    BoxOf(b, minB, maxB);
    for (int k = 0; k < 3; ++k)
        if (!(minA[k] <= maxB[k] && minB[k] <= maxA[k]))
            return false;
    return true;
}

void PhysicEngine3D::DetectCollisions()
{
    candidates.clear();
    for (std::uint32_t i = 0; i < colliders.size(); ++i)
    {
        Collider3D* collider = colliders[i];
        if (!collider->IsRunning())
            continue;
        Candidate candidate{collider, collider->GetGameObject(), {}, {}, i, false};
        // A box that is not finite would break the sort and pass every overlap test: it sits out.
        if (!BoxOf(collider, candidate.minimum, candidate.maximum))
            continue;
        candidate.moving = HasEnabledBody(candidate.object);
        candidates.push_back(candidate);
    }
    // Keyed on the list position as well, this is the stable sort by minimum z.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.minimum[2] < b.minimum[2] || (a.minimum[2] == b.minimum[2] && a.listIndex < b.listIndex);
    });

    active.clear();
    pairs.clear();
    for (std::uint32_t f = 0; f < candidates.size(); ++f)
    {
        const Candidate& first = candidates[f];
        std::size_t kept = 0;
        for (const std::uint32_t e : active)
        {
            const Candidate& earlier = candidates[e];
            if (first.minimum[2] > earlier.maximum[2])
                continue;
            active[kept++] = e;
            // The filters only decide whether the pair is kept, so the cheapest go first.
            bool overlap = true;
            for (int k = 0; k < 3 && overlap; ++k)
                overlap = first.minimum[k] <= earlier.maximum[k] && earlier.minimum[k] <= first.maximum[k];
            if (!overlap || (!first.moving && !earlier.moving) || earlier.object == first.object)
                continue;
            if (LayersCollide(first.collider->layer, earlier.collider->layer))
                pairs.push_back({first.collider, earlier.collider});
        }
        active.resize(kept);
        active.push_back(f);
    }

    limitLogged = false;
    PhysicsWorldSteps::TestPairs(*this, limitLogged, "PhysicEngine3D::DetectCollisions", LogFailure);
}

void PhysicEngine3D::FinishStep()
{
    // Publishing calls no handler, so the list cannot change under it.
    for (Rigidbody3D* body : bodies)
        if (body->IsIntegrating())
            body->PublishResults();

    // Exit handlers may remove colliders: those removed are scrubbed from finishing.
    finishing = colliders;
    std::vector<Collider3D*> partners;
    for (std::size_t i = 0; i < finishing.size(); ++i)
    {
        Collider3D* collider = finishing[i];
        if (collider == nullptr)
            continue;
        if (PhysicsWorldSteps::RaiseExits(*this, i, partners, &GameObject::GetColliders3D))
            collider->stepPartners.clear();
    }
    finishing.clear();
}

// [SECTION] Events

// Moving bodies raise both kinds of event, so ghost does not change the gate here.
template<class Handler>
void PhysicEngine3D::Dispatch(Collider3D* a, Collider3D* b, bool /*ghost*/, Handler handler)
{
    if (!HasMovingBody(a->GetGameObject()) && !HasMovingBody(b->GetGameObject()))
        return;
    PhysicsWorldSteps::ReachBehaviours(*this, a, b, handler, LogFailure, "PhysicEngine3D::Dispatch");
}

void PhysicEngine3D::DispatchCollisionEnter(Collider3D* a, Collider3D* b, const Vec3D& normal, const Vec3D& point)
{
    PhysicsWorldSteps::DispatchContact<Collision3D>(*this, a, b, normal, point, &Behaviour::OnGhostCollisionEnter3D,
                                                    &Behaviour::OnCollisionEnter3D);
}

void PhysicEngine3D::DispatchCollisionPersist(Collider3D* a, Collider3D* b, const Vec3D& normal, const Vec3D& point)
{
    PhysicsWorldSteps::DispatchContact<Collision3D>(*this, a, b, normal, point, &Behaviour::OnGhostCollisionPersist3D,
                                                    &Behaviour::OnCollisionPersist3D);
}

void PhysicEngine3D::DispatchCollisionExit(Collider3D* a, Collider3D* b)
{
    PhysicsWorldSteps::DispatchExit(*this, a, b, &Behaviour::OnGhostCollisionExit3D, &Behaviour::OnCollisionExit3D);
}

// [SECTION] Registration

void PhysicEngine3D::AddCollider(Collider3D* collider)
{
    colliders.push_back(collider);
}

void PhysicEngine3D::RemoveCollider(Collider3D* collider)
{
    PhysicsWorldSteps::RemoveCollider(*this, collider);
}

void PhysicEngine3D::AddBody(Rigidbody3D* body)
{
    bodies.push_back(body);
}

void PhysicEngine3D::RemoveBody(Rigidbody3D* body)
{
    PhysicsWorldSteps::RemoveBody(bodies, body);
}

// [SECTION] Collision layers

bool PhysicEngine3D::IsLayerOutOfRange(std::uint32_t layer) const
{
    return CollisionLayers::IsOutOfRange(layerCount, layer);
}

bool PhysicEngine3D::LayersCollide(std::uint32_t i, std::uint32_t j) const
{
    return CollisionLayers::Collide(layerMatrix, layerCount, i, j);
}
