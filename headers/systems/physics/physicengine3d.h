#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/core/reflection/typename.h"
#include "systems/physics/contact3d.h"
#include "systems/physics/physicsstepclock.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Behaviour;
class Collider3D;
class GameObject;
class Rigidbody3D;

// The 3D physics world: its registered bodies and colliders, the contacts of the current step
// and the collision layers. Step runs one fixed step: integrate, sweep along z and test pairs,
// solve, write back and raise the exits.
class PhysicEngine3D : public PhysicsStepClock
{
public:
    PhysicEngine3D();
    PhysicEngine3D(const PhysicEngine3D&) = delete;
    PhysicEngine3D& operator=(const PhysicEngine3D&) = delete;

    // The world of the running game engine, or null.
    static PhysicEngine3D* Current();

    // One fixed step; the game engine always passes 1/240 s.
    void Step(float dt);
    // The broad phase, then the pair tests.
    void DetectCollisions();
    // The world boxes of the two colliders overlap, touching included; each box is widened by
    // as far as the pair tests reach past it (see fastLengthError).
    bool AabbOverlap(Collider3D* a, Collider3D* b);
    // Write-back of the bodies, then the exits of pairs that stopped touching.
    void FinishStep();

    // Raise the events in the behaviours of both objects: a's see (b, n, p), b's see (a, -n, p).
    void DispatchCollisionEnter(Collider3D* a, Collider3D* b, const Vec3D& normal, const Vec3D& point);
    void DispatchCollisionPersist(Collider3D* a, Collider3D* b, const Vec3D& normal, const Vec3D& point);
    void DispatchCollisionExit(Collider3D* a, Collider3D* b);

    // [SECTION] Registration (the components call these when they wake and when they are destroyed)
    void AddCollider(Collider3D* collider);
    // Every occurrence leaves, and the step under way no longer reaches the collider.
    void RemoveCollider(Collider3D* collider);
    void AddBody(Rigidbody3D* body);
    void RemoveBody(Rigidbody3D* body);

    // [SECTION] Collision layers
    // The pair may collide: the bit of row min(i, j) at index layerCount - max(i, j) - 1. A
    // layer at or above layerCount tests as layer 0.
    bool LayersCollide(std::uint32_t i, std::uint32_t j) const;
    // A layer at or above layerCount, which tests as layer 0.
    bool IsLayerOutOfRange(std::uint32_t layer) const;

    // The largest relative error of the fast length (0x5F3759DF and one Newton step), rounded up.
    static constexpr float fastLengthError = 0.00176f;

    float gravity = -9.81f;
    // The penetration pass resolves only contacts deeper than this.
    float penetrationEpsilon = 0.0005f;
    // Factor on every linear move of the penetration pass.
    float positionScale = 0.9975f;
    ContactSet3D contacts;
    // Registered, in registration order; not owned.
    std::vector<Rigidbody3D*> bodies;
    std::vector<Collider3D*> colliders;
    std::int32_t layerCount = 4;
    // Row r holds layerCount - r bits, a set bit letting the two layers collide.
    std::vector<std::vector<bool>> layerMatrix;
    std::map<unsigned int, std::string> layerNames;

    // Steps whose contact set could not grow for a contact (memory ran out); the contacts found
    // until then were solved.
    std::uint32_t limitedSteps = 0;

private:
    friend struct PhysicsWorldSteps;

    // One collider of the broad phase with its world box.
    struct Candidate
    {
        Collider3D* collider;
        GameObject* object;
        float minimum[3];
        float maximum[3];
        std::uint32_t listIndex;
        bool moving;
    };
    struct Pair
    {
        Collider3D* first;
        Collider3D* second;
    };

    template<class Handler>
    void Dispatch(Collider3D* a, Collider3D* b, bool ghost, Handler handler);
    // The collider's world box as the broad phase sees it; false when it is not finite.
    bool BoxOf(Collider3D* collider, float minimum[3], float maximum[3]) const;

    std::vector<Candidate> candidates;
    std::vector<std::uint32_t> active;
    std::vector<Pair> pairs;
    // The colliders FinishStep still has to visit.
    std::vector<Collider3D*> finishing;
    // Counts removals, so that a dispatch sees cheaply whether its colliders are still there.
    std::uint64_t removals = 0;
    bool limitLogged = false;
};

VESPER_CLASS_NAME(PhysicEngine3D);

static_assert(BeginsWithStepClock<PhysicEngine3D>());
