#pragma once

#include "systems/core/math/mtx33.h"
#include "systems/core/math/vec3d.h"

#include <array>
#include <cstdint>
#include <stdexcept>

class Collider3D;
class GameObject;
class Rigidbody3D;

// The refusal of a full contact set, told apart from other failures of a pair test so that the
// step can stop adding contacts and still finish.
class ContactLimitError : public std::runtime_error
{
public:
    ContactLimitError() : std::runtime_error("Max contacts. Too many colliding objects.") {}
};

// One contact of a step. Side A (index 0) is the first object's body, side B (index 1) the
// second's; a side is solved only when its object has an enabled Dynamic body of non-zero mass,
// and every quantity of a side that is not solved counts as zero.
class Contact3D
{
public:
    GameObject* firstObject = nullptr;
    GameObject* secondObject = nullptr;
    // The argument of the pair test.
    Collider3D* firstCollider = nullptr;
    // The receiver of the pair test.
    Collider3D* secondCollider = nullptr;
    // Linear moves of the two bodies by the last correction, already scaled by positionScale.
    Vec3D positionChange[2];
    // Rotation vectors of the two bodies by the last correction.
    Vec3D orientationChange[2];
    // Contact point minus each solved body's shape centre.
    Vec3D relativePoint[2];
    // Unit normal from the second collider toward the first.
    Vec3D normal;
    Vec3D point;
    // Overlap depth along normal, positive when the shapes overlap.
    float penetration = 0.0f;
    float restitution = 0.0f;
    // The last impulse in contact coordinates: x along the normal.
    Vec3D impulse;
    // Relative velocity at the contact in contact coordinates (x along the normal).
    Vec3D localVelocity;
    // The change of normal velocity the velocity pass has to produce.
    float targetVelocityChange = 0.0f;
    Vec3D linearVelocityChange[2];
    Vec3D angularVelocityChange[2];
    // Contact to world: first column the normal, the other two zero.
    Mtx33 contactBasis;

    // Flattens a slope normal, builds the basis, the lever arms, the contact velocity and the
    // velocity change to produce.
    void Prepare(float dt);
    Vec3D ComputeContactVelocity(float dt) const;
    void ComputeTargetVelocityChange(float dt);
    // False, changing nothing, when both sides together cannot take an impulse.
    bool ApplyImpulse();
    // False, changing nothing, when both sides together cannot be moved.
    bool ApplyPenetrationCorrection(float positionScale);

    // The body of a side when that side is solved, else null.
    Rigidbody3D* SolvedBody(int side) const;

private:
    // Inverse mass and angular term of each side along the normal; false when their sum is not
    // above 0 or not finite.
    bool Resistance(float inverseMass[2], float angular[2], Rigidbody3D* bodies[2]) const;
};

// The contacts of one step in a fixed array, so a step allocates nothing for them.
class ContactSet3D
{
public:
    static constexpr std::uint32_t capacity = 1024;

    ContactSet3D();

    // The next free record, counted; throws ContactLimitError and changes nothing when full.
    Contact3D* AddContact();

    // Moves and turns bodies out of overlap, the deepest contact first.
    void SolvePenetrations(float penetrationEpsilon, float positionScale);
    // Pushes bodies apart against closing velocities, the largest wanted change first.
    void SolveVelocities(float dt);
    // Takes a collider that leaves the world out of every contact, which is then never solved.
    void ForgetCollider(const Collider3D* collider);

    std::uint32_t count = 0;
    std::array<Contact3D, capacity> contacts;

private:
    // Lists, for every solved side, the contacts that share its object (a step's adjacency).
    void IndexSharedObjects();
    // Picks the contact with the largest value above threshold, the lowest index on ties, with
    // a tournament tree over the contacts.
    template<class Value>
    void BuildTree(Value value);
    template<class Value>
    void UpdateLeaf(std::uint32_t contact, Value value);
    // Calls visit for every contact that has a solved side on one of c's objects, once each.
    template<class Visit>
    void ForEachSharing(std::uint32_t c, Visit visit);

    // One entry per solved side: its object, contact and side, sorted by object.
    struct SideEntry
    {
        const GameObject* object;
        std::uint32_t contact;
        std::uint32_t side;
    };
    // The solved bodies of each contact as the passes begin; the passes call no handler, so
    // they stay as they are meanwhile.
    std::array<std::array<Rigidbody3D*, 2>, capacity> solved;
    std::array<SideEntry, 2 * capacity> sides;
    // For each contact and side, the range of sides holding the same object.
    std::array<std::array<std::uint32_t, 2>, capacity> sideBegin;
    std::array<std::array<std::uint32_t, 2>, capacity> sideEnd;
    std::array<std::uint32_t, capacity> visitStamp{};
    std::uint32_t stamp = 0;
    // Leaves from treeBase on; each node holds the winning contact of its subtree or none.
    std::array<std::int32_t, 2 * capacity> tree;
    std::array<float, capacity> treeValue;
    std::uint32_t treeBase = 1;
    // Contacts a pass has given up on: both sides together cannot move.
    std::array<bool, capacity> excluded;
};
