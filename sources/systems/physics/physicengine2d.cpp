/*
 * Advances the 2D world by one step: bodies integrate, a sweep along y collects collider pairs,
 * the pair tests yield contacts, and these are solved first for penetration and then for velocity.
 * The contact list and the excluded flags run in parallel by index and are shared by both solvers,
 * so the list must not change between them. Results are published last, before exit events are
 * raised. Colliders and bodies are held as raw pointers, so their owners must remove them before
 * they die.
 */
#include "systems/physics/physicengine2d.h"

#include "systems/core/debug/debug.h"
#include "systems/engines/gameengine.h"
#include "systems/physics/behaviourreach.h"
#include "systems/physics/collisionlayers.h"
#include "systems/physics/contactrecords.h"
#include "systems/physics/physicsworldsteps.h"
#include "vesperengines/components/collider2d.h"
#include "vesperengines/components/rigidbody2d.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace
{
// A null object, a missing body and an unsolved body all give null, which the solver treats as a
// side with zero inverse mass that never moves.
Rigidbody2D* SolvedBody(const GameObject* object)
{
    Rigidbody2D* body = object != nullptr ? object->GetRigidbody2D() : nullptr;
    return body != nullptr && body->IsSolved() ? body : nullptr;
}

bool HasMovingBody(const GameObject* object)
{
    const Rigidbody2D* body = object != nullptr ? object->GetRigidbody2D() : nullptr;
    return body != nullptr && body->IsMoving();
}

bool HasDynamicBody(const GameObject* object)
{
    const Rigidbody2D* body = object != nullptr ? object->GetRigidbody2D() : nullptr;
    return body != nullptr && body->IsEnabled() && body->bodyType == Rigidbody2D::BodyType2D::Dynamic;
}

void LogFailure(const char* message, const char* function)
{
    Debug::Log(Debug::Error, message, function, __FILE__, __LINE__);
}
} // namespace

PhysicEngine2D::PhysicEngine2D()
{
    layerMatrix = CollisionLayers::DefaultMatrix(layerCount);
    layerNames = CollisionLayers::DefaultNames();
}

PhysicEngine2D* PhysicEngine2D::Current()
{
    // Null while there is no GameEngine, so callers must check the result.
    return GameEngine::gameEngine != nullptr ? &GameEngine::gameEngine->physic2d : nullptr;
}

// [SECTION] The step

void PhysicEngine2D::Step(float dt)
{
    // Integration calls no handler, so the list cannot change under it.
    for (Rigidbody2D* body : bodies)
        body->Integrate(dt, gravity);
    // Only the count is reset, so entries past it may be left from earlier steps and loops must
    // stop at the count.
    contacts.count = 0;
    DetectCollisions();
    excluded.assign(contacts.count, false);
    SolvePenetrations();

    const std::uint32_t n = contacts.count;
    // The penetration pass used the same flags, so they are cleared for the velocity pass to keep
    // its own.
    std::fill(excluded.begin(), excluded.end(), false);
    // Fixing one contact can disturb another, so the work is capped at ten rounds per contact:
    // three contacts allow 30. The 64-bit product cannot wrap for a 32-bit count.
    for (std::uint64_t iteration = 0; iteration < 10ull * n; ++iteration)
    {
        std::int64_t worst = -1;
        // Starting at zero picks only approaching contacts, and the strict comparison gives ties
        // to the lowest index.
        float worstVelocity = 0.0f;
        for (std::uint32_t i = 0; i < n; ++i)
        {
            Contact2D& contact = contacts.contacts[i];
            if (excluded[i] || contact.firstCollider == nullptr || contact.firstCollider->isGhost ||
                contact.secondCollider->isGhost)
                continue;
            // Measured afresh each round, because the last impulse may have changed a body this
            // contact shares.
            const float velocity = SeparatingVelocity(contact);
            if (velocity < worstVelocity)
            {
                worstVelocity = velocity;
                worst = i;
            }
        }
        if (worst < 0)
            break;
        ResolveVelocity(contacts.contacts[static_cast<std::size_t>(worst)], dt);
        // A contact no side of which can take the impulse would be picked again and again.
        Rigidbody2D* sides[2];
        float sum = 0.0f;
        if (!SolvedSides(contacts.contacts[static_cast<std::size_t>(worst)], sides, sum))
            excluded[static_cast<std::size_t>(worst)] = true;
    }
    FinishStep();
}

bool PhysicEngine2D::SolvedSides(const Contact2D& contact, Rigidbody2D* sides[2], float& inverseMassSum) const
{
    // Both sides are filled in even when the result is false. Inverse masses 0.5 and 0.25 give
    // 0.75; a sum of zero or one that is not finite is refused, since callers divide by it.
    sides[0] = SolvedBody(contact.firstObject);
    sides[1] = SolvedBody(contact.secondObject);
    inverseMassSum = (sides[0] != nullptr ? sides[0]->inverseMass : 0.0f) +
                     (sides[1] != nullptr ? sides[1]->inverseMass : 0.0f);
    return inverseMassSum > 0.0f && std::isfinite(inverseMassSum);
}

void PhysicEngine2D::DetectCollisions()
{
    candidates.clear();
    for (Collider2D* collider : colliders)
    {
        if (!collider->IsRunning())
            continue;
        GameObject* object = collider->GetGameObject();
        const Vec3D centre = collider->GetPosition() + collider->offset;
        const Vec3D size = collider->GetBoundingBoxSize();
        Candidate candidate{collider, object, {}, {}, centre.x, object->GetTransform()->GetWorldPosition().z};
        bool finite = std::isfinite(candidate.z);
        for (int k = 0; k < 2; ++k)
        {
            candidate.minimum[k] = centre[k] - size[k] * 0.5f;
            candidate.maximum[k] = centre[k] + size[k] * 0.5f;
            finite = finite && std::isfinite(candidate.minimum[k]) && std::isfinite(candidate.maximum[k]);
        }
        // A box that is not finite would break the sort and pass every overlap test: it sits out.
        if (finite)
            candidates.push_back(candidate);
    }
    // The sweep relies on ascending minimum y. Stability keeps registration order among equal
    // values, so pairs come out in the same order each step.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.minimum[1] < b.minimum[1]; });

    active.clear();
    pairs.clear();
    for (std::uint32_t g = 0; g < candidates.size(); ++g)
    {
        const Candidate& first = candidates[g];
        std::size_t kept = 0;
        for (const std::uint32_t e : active)
        {
            const Candidate& earlier = candidates[e];
            // Later candidates start no lower than this one, so a box that ends below it can meet
            // none of them and is dropped from the active list for good.
            if (first.minimum[1] > earlier.maximum[1])
                continue;
            // Compacts the list in place while it is being read; this works because kept never
            // passes the read position.
            active[kept++] = e;
            if (earlier.object == first.object)
                continue;
            if (!LayersCollide(first.collider->layer, earlier.collider->layer))
                continue;
            // Depth acts as a filter, not as a box side: z values 1.0 and 1.004 may pair, 1.0 and
            // 1.01 may not.
            if (std::fabs(first.z - earlier.z) > 0.005f)
                continue;
            const bool firstLeft = first.centreX < earlier.centreX;
            const Candidate& left = firstLeft ? first : earlier;
            const Candidate& right = firstLeft ? earlier : first;
            // Boxes that only touch in x form no pair.
            if (left.maximum[0] > right.minimum[0])
                pairs.push_back({first.collider, earlier.collider});
        }
        // The current candidate joins only after the loop, so it is never compared with itself.
        active.resize(kept);
        active.push_back(g);
    }

    bool limitLogged = false;
    PhysicsWorldSteps::TestPairs(*this, limitLogged, "PhysicEngine2D::DetectCollisions", LogFailure);
}

void PhysicEngine2D::SolvePenetrations()
{
    const std::uint32_t n = contacts.count;
    excluded.resize(n, false);
    for (std::uint64_t iteration = 0; iteration < 10ull * n; ++iteration)
    {
        std::int64_t deepest = -1;
        // Overlaps at or below the epsilon are left alone, and the pass ends once none is deeper.
        float depth = penetrationEpsilon;
        for (std::uint32_t i = 0; i < n; ++i)
        {
            const Contact2D& contact = contacts.contacts[i];
            if (excluded[i] || contact.firstCollider == nullptr || contact.firstCollider->isGhost ||
                contact.secondCollider->isGhost)
                continue;
            if (contact.penetration > depth)
            {
                depth = contact.penetration;
                deepest = i;
            }
        }
        if (deepest < 0)
            return;
        Contact2D& c = contacts.contacts[static_cast<std::size_t>(deepest)];
        Rigidbody2D* sides[2];
        float sum = 0.0f;
        if (!SolvedSides(c, sides, sum))
        {
            // Neither side can move: the contact is left as it is.
            excluded[static_cast<std::size_t>(deepest)] = true;
            continue;
        }
        // Splits the correction by inverse mass, so the lighter body moves further. A penetration
        // of 0.3 with inverse masses 1 and 0.5 gives 0.3 / 1.5 = 0.2, moving the sides 0.2 and 0.1
        // apart before positionScale is applied. Zeroing z keeps bodies in their depth plane.
        const Vec3D d = Vec3D(c.normal.x, c.normal.y, 0.0f) * (c.penetration / sum) * positionScale;
        c.positionChange[0] = sides[0] != nullptr ? d * sides[0]->inverseMass : Vec3D();
        c.positionChange[1] = sides[1] != nullptr ? -d * sides[1]->inverseMass : Vec3D();
        if (sides[0] != nullptr)
            sides[0]->position += c.positionChange[0];
        if (sides[1] != nullptr)
            sides[1]->position += c.positionChange[1];

        // Adjusts the stored depths instead of detecting again. Moving a first object along the
        // normal lowers the depth and moving a second object along it raises it. The loop includes
        // the solved contact itself: with positionScale 1 the example above goes 0.3 - 0.2 - 0.1 =
        // 0. Skipping this would have the same contact picked again.
        for (std::uint32_t k = 0; k < n; ++k)
        {
            Contact2D& other = contacts.contacts[k];
            if (other.firstObject == c.firstObject)
                other.penetration -= vec3DotProduct(c.positionChange[0], other.normal);
            else if (other.firstObject == c.secondObject)
                other.penetration -= vec3DotProduct(c.positionChange[1], other.normal);
            if (other.secondObject == c.firstObject)
                other.penetration += vec3DotProduct(c.positionChange[0], other.normal);
            else if (other.secondObject == c.secondObject)
                other.penetration += vec3DotProduct(c.positionChange[1], other.normal);
        }
    }
}

float PhysicEngine2D::SeparatingVelocity(Contact2D& contact) const
{
    // Negative means the sides approach. A first body moving at -3 along the normal and a second
    // at +1 give -4; a side without a solved body counts as still. The value is also stored in the
    // contact.
    Vec3D relative;
    if (const Rigidbody2D* a = SolvedBody(contact.firstObject))
        relative += a->velocity;
    if (const Rigidbody2D* b = SolvedBody(contact.secondObject))
        relative -= b->velocity;
    contact.separatingVelocity = vec3DotProduct(relative, contact.normal);
    return contact.separatingVelocity;
}

void PhysicEngine2D::ResolveVelocity(Contact2D& contact, float dt)
{
    const float separating = SeparatingVelocity(contact);
    // Sides already parting need no impulse, and pushing here would pull them back together.
    if (separating > 0.0f)
    {
        contact.impulse = 0.0f;
        return;
    }
    Rigidbody2D* sides[2];
    float sum = 0.0f;
    if (!SolvedSides(contact, sides, sum))
        return;
    const float e = contact.restitution;
    float target = -separating * e;
    Vec3D relativeAcceleration;
    if (sides[0] != nullptr)
        relativeAcceleration += sides[0]->acceleration;
    if (sides[1] != nullptr)
        relativeAcceleration -= sides[1]->acceleration;
    // The part of the approach speed that this step's acceleration alone built up. Taking it out
    // of the bounce keeps resting bodies from jittering. With separating -0.2, restitution 0.5 and
    // built -0.16, the target falls from 0.1 to 0.02. The clamp stops it from turning into an
    // approach.
    const float built = vec3DotProduct(relativeAcceleration, contact.normal) * dt;
    if (built < 0.0f)
        target = std::max(target + e * built, 0.0f);
    // The impulse turns the current separating velocity into the target: with the values above and
    // a sum of 1, j is 0.22. Each side then takes its share by inverse mass, in opposite
    // directions.
    const float j = (target - separating) / sum;
    contact.impulse = j;
    if (sides[0] != nullptr)
        sides[0]->velocity += contact.normal * (j * sides[0]->inverseMass);
    if (sides[1] != nullptr)
        sides[1]->velocity -= contact.normal * (j * sides[1]->inverseMass);
}

void PhysicEngine2D::FinishStep()
{
    // Publishing calls no handler, so the list cannot change under it.
    for (Rigidbody2D* body : bodies)
        if (body->IsComponentRunning() && body->bodyType != Rigidbody2D::BodyType2D::Static && body->mass != 0.0f)
            body->PublishResults();

    // Exit handlers may remove colliders: those removed are scrubbed from finishing.
    finishing = colliders;
    std::vector<Collider2D*> partners;
    for (std::size_t i = 0; i < finishing.size(); ++i)
    {
        // Null marks a collider that an earlier exit handler removed.
        Collider2D* collider = finishing[i];
        if (collider == nullptr)
            continue;
        // On false the collider is not touched again in this pass.
        if (!PhysicsWorldSteps::RaiseExits(*this, i, partners, &GameObject::GetColliders2D))
            continue;
        // Cleared only after the exits are raised, so the next step gathers partners from empty.
        collider->stepPartners.clear();
        try
        {
            // A failure here is logged and swallowed, so one collider cannot keep the rest from
            // finishing.
            collider->DebugDraw();
        }
        catch (const std::exception& error)
        {
            LogFailure(error.what(), "PhysicEngine2D::FinishStep");
        }
    }
    // Leaves no collider pointers behind between steps.
    finishing.clear();
}

void PhysicEngine2D::ClearForces()
{
    // Step does not call this itself.
    for (Rigidbody2D* body : bodies)
        body->forceAccumulator = Vec3D();
}

// [SECTION] Events

// Gates the pair's events before PhysicsWorldSteps reaches the behaviours.
template<class Handler>
void PhysicEngine2D::Dispatch(Collider2D* a, Collider2D* b, bool ghost, Handler handler)
{
    // One qualifying side is enough: an enabled Dynamic body against a collider with no body
    // passes either gate, while two colliders without bodies raise nothing.
    const GameObject* objectA = a->GetGameObject();
    const GameObject* objectB = b->GetGameObject();
    // A Kinematic body raises ghost events but no plain ones.
    if (ghost ? !HasMovingBody(objectA) && !HasMovingBody(objectB)
              : !HasDynamicBody(objectA) && !HasDynamicBody(objectB))
        return;
    PhysicsWorldSteps::ReachBehaviours(*this, a, b, handler, LogFailure, "PhysicEngine2D::Dispatch");
}

void PhysicEngine2D::DispatchCollisionEnter(Collider2D* a, Collider2D* b, const Vec3D& normal, const Vec3D& point)
{
    // The ghost handler is passed first and the plain one second, here and in the two functions
    // below.
    PhysicsWorldSteps::DispatchContact<Collision2D>(*this, a, b, normal, point, &Behaviour::OnGhostCollisionEnter2D,
                                                    &Behaviour::OnCollisionEnter2D);
}

void PhysicEngine2D::DispatchCollisionPersist(Collider2D* a, Collider2D* b, const Vec3D& normal, const Vec3D& point)
{
    PhysicsWorldSteps::DispatchContact<Collision2D>(*this, a, b, normal, point, &Behaviour::OnGhostCollisionPersist2D,
                                                    &Behaviour::OnCollisionPersist2D);
}

void PhysicEngine2D::DispatchCollisionExit(Collider2D* a, Collider2D* b)
{
    PhysicsWorldSteps::DispatchExit(*this, a, b, &Behaviour::OnGhostCollisionExit2D, &Behaviour::OnCollisionExit2D);
}

// [SECTION] Registration

void PhysicEngine2D::AddCollider(Collider2D* collider)
{
    // Add each collider once and never null: the sweep dereferences every entry and nothing
    // filters repeats.
    colliders.push_back(collider);
}

void PhysicEngine2D::RemoveCollider(Collider2D* collider)
{
    PhysicsWorldSteps::RemoveCollider(*this, collider);
}

void PhysicEngine2D::AddBody(Rigidbody2D* body)
{
    // The same holds for bodies, since a repeated entry would be integrated twice per step.
    bodies.push_back(body);
}

void PhysicEngine2D::RemoveBody(Rigidbody2D* body)
{
    PhysicsWorldSteps::RemoveBody(bodies, body);
}

// [SECTION] Collision layers

bool PhysicEngine2D::IsLayerOutOfRange(std::uint32_t layer) const
{
    return CollisionLayers::IsOutOfRange(layerCount, layer);
}

bool PhysicEngine2D::LayersCollide(std::uint32_t i, std::uint32_t j) const
{
    // The matrix was built for layerCount in the constructor, so the two must stay in step.
    return CollisionLayers::Collide(layerMatrix, layerCount, i, j);
}
