#pragma once

#include "systems/core/reflection/typename.h"
#include "systems/physics/contact2d.h"
#include "systems/physics/physicsstepclock.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Behaviour;
class Collider2D;
class GameObject;
class Rigidbody2D;

// The 2D physics world in the scene's x-y plane: its registered bodies and colliders, the
// contacts of the current step and the 2D collision layers. Step runs one fixed step: integrate,
// sweep along y and test pairs, resolve penetrations then velocities, write back, raise the exits
// and draw every collider's outline.
class PhysicEngine2D : public PhysicsStepClock
{
public:
    PhysicEngine2D();
    PhysicEngine2D(const PhysicEngine2D&) = delete;
    PhysicEngine2D& operator=(const PhysicEngine2D&) = delete;

    // The world of the running game engine, or null.
    static PhysicEngine2D* Current();

    // One fixed step; the game engine always passes 1/240 s.
    void Step(float dt);
    // The sweep along y, then the pair tests.
    void DetectCollisions();
    // Moves bodies out of overlap, the deepest contact first, at most 10 times the contacts.
    void SolvePenetrations();
    // (velocity of A - velocity of B) · normal over the solved sides; stored in the contact.
    float SeparatingVelocity(Contact2D& contact) const;
    void ResolveVelocity(Contact2D& contact, float dt);
    // Write-back of the bodies, the exits of pairs that stopped touching, every collider's outline.
    void FinishStep();
    // The forces of every registered body become zero: the frame's 2D steps are over.
    void ClearForces();

    // Raise the events in the behaviours of both objects: a's see (b, n, p), b's see (a, -n, p).
    void DispatchCollisionEnter(Collider2D* a, Collider2D* b, const Vec3D& normal, const Vec3D& point);
    void DispatchCollisionPersist(Collider2D* a, Collider2D* b, const Vec3D& normal, const Vec3D& point);
    void DispatchCollisionExit(Collider2D* a, Collider2D* b);

    // [SECTION] Registration (the components call these when they wake and when they are destroyed)
    void AddCollider(Collider2D* collider);
    // Every occurrence leaves, and the step under way no longer reaches the collider.
    void RemoveCollider(Collider2D* collider);
    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);

    // [SECTION] Collision layers
    bool LayersCollide(std::uint32_t i, std::uint32_t j) const;
    // A layer at or above layerCount, which tests as layer 0.
    bool IsLayerOutOfRange(std::uint32_t layer) const;

    float gravity = -9.81f;
    // The penetration pass resolves only contacts deeper than this.
    float penetrationEpsilon = 0.005f;
    // Factor on every move of the penetration pass.
    float positionScale = 0.995f;
    ContactSet2D contacts;
    // Registered, in registration order; not owned.
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::int32_t layerCount = 4;
    // Row r holds layerCount - r bits, a set bit letting the two layers collide.
    std::vector<std::vector<bool>> layerMatrix;
    std::map<unsigned int, std::string> layerNames;

    // Steps whose contact set could not grow for a contact (memory ran out); the contacts found
    // until then were solved.
    std::uint32_t limitedSteps = 0;

private:
    friend struct PhysicsWorldSteps;

    struct Candidate
    {
        Collider2D* collider;
        GameObject* object;
        float minimum[2];
        float maximum[2];
        float centreX;
        float z;
    };
    struct Pair
    {
        Collider2D* first;
        Collider2D* second;
    };

    // The solved bodies of a contact's two sides (null for a side not solved) and the sum of
    // their inverse masses; false when the contact cannot be solved.
    bool SolvedSides(const Contact2D& contact, Rigidbody2D* sides[2], float& inverseMassSum) const;
    template<class Handler>
    void Dispatch(Collider2D* a, Collider2D* b, bool ghost, Handler handler);

    std::vector<Candidate> candidates;
    std::vector<std::uint32_t> active;
    std::vector<Pair> pairs;
    // The colliders FinishStep still has to visit.
    std::vector<Collider2D*> finishing;
    // Contacts a pass has given up on: both sides together cannot move.
    std::vector<bool> excluded;
    std::uint64_t removals = 0;
};

VESPER_CLASS_NAME(PhysicEngine2D);

static_assert(BeginsWithStepClock<PhysicEngine2D>());
