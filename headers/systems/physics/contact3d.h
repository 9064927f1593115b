#pragma once

#include "systems/core/math/mtx33.h"
#include "systems/core/math/vec3d.h"
#include "systems/physics/contactrecords.h"

#include <cstdint>
#include <vector>

class Collider3D;
class GameObject;
class Rigidbody3D;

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

    // What the impulses and corrections of this contact read of its two sides: the solved
    // bodies, their inverse masses and their angular terms along the normal. It holds while the
    // passes run, for they change no lever arm, normal, mass or inertia.
    struct Resistance
    {
        Rigidbody3D* bodies[2] = {nullptr, nullptr};
        float inverseMass[2] = {0.0f, 0.0f};
        float angular[2] = {0.0f, 0.0f};
        float total = 0.0f;
        // The total is above 0 and finite: the two sides together can move.
        bool movable = false;
    };

    // Flattens a slope normal, builds the basis, the lever arms, the contact velocity and the
    // velocity change to produce.
    void Prepare(float dt);
    Vec3D ComputeContactVelocity(float dt) const;
    void ComputeTargetVelocityChange(float dt);
    // The velocity change to produce from the closing speed, given AccelerationChange.
    void ComputeTargetVelocityChangeFrom(float accelerationChange);
    // dt times the solved sides' accelerations along the normal, A's less B's.
    float AccelerationChange(float dt) const;
    Resistance ComputeResistance() const;
    // False, changing nothing, when both sides together cannot take an impulse.
    bool ApplyImpulse();
    bool ApplyImpulse(const Resistance& resistance);
    // False, changing nothing, when both sides together cannot be moved.
    bool ApplyPenetrationCorrection(float positionScale);
    bool ApplyPenetrationCorrection(float positionScale, const Resistance& resistance);

    // The body of a side when that side is solved, else null.
    Rigidbody3D* SolvedBody(int side) const;

private:
    friend class ContactSet3D;

    // The same, given the solved bodies of the two sides.
    Vec3D ContactVelocity(const Rigidbody3D* const bodies[2]) const;
    float AccelerationChange(const Rigidbody3D* const bodies[2], float dt) const;
};

// The contacts of one step. The records grow when a step needs more and stay grown, so a step
// allocates nothing for them once the set has grown to the scene.
class ContactSet3D
{
public:
    ContactSet3D();

    // The next record, counted (see ContactRecords::Next).
    Contact3D* AddContact();

    // Moves and turns bodies out of overlap, the deepest contact first.
    void SolvePenetrations(float penetrationEpsilon, float positionScale);
    // Pushes bodies apart against closing velocities, the largest wanted change first.
    void SolveVelocities(float dt);
    // Takes a collider that leaves the world out of every contact, which is then never solved.
    void ForgetCollider(const Collider3D* collider);

    std::uint32_t count = 0;
    std::vector<Contact3D> contacts;

private:
    // One node of the tournament tree: the winning contact of its subtree and its value, or
    // contact -1 when no contact of the subtree may be chosen.
    struct TreeNode
    {
        float value;
        std::int32_t contact;
    };
    // One entry per solved side: its object, contact and side, sorted by object.
    struct SideEntry
    {
        const GameObject* object;
        std::uint32_t contact;
        std::uint32_t side;
    };

    // Sizes the tables of the passes to the contacts and gathers, for every contact, its
    // resistance and whether a pass may choose it at all; then lists, for every solved side, the
    // contacts that share its object (a step's adjacency). The velocity pass right after the
    // penetration pass takes the same tables: between them nothing changes a body's mass,
    // inertia or state, or a contact's normal or lever arms.
    void GatherTables();
    // The tables of the pass that begins, gathered anew unless they are the penetration pass's.
    void BeginPass(bool afterPenetrations);
    // Picks the contact with the largest value above threshold, the lowest index on ties, with
    // a tournament tree over the contacts.
    template<class Value>
    void BuildTree(Value value);
    template<class Value>
    void UpdateLeaf(std::uint32_t contact, Value value);
    // Calls visit for every contact that has a solved side on one of c's objects, once each.
    template<class Visit>
    void ForEachSharing(std::uint32_t c, Visit visit);

    // Per contact, as the pass begins; the passes call no handler, so they stay as they are
    // meanwhile.
    std::vector<Contact3D::Resistance> resistance;
    // Live, and neither collider a ghost.
    std::vector<std::uint8_t> eligible;
    // Eligible, less the contacts that cannot move: each is dropped the first time it wins.
    std::vector<std::uint8_t> choosable;
    // The penetration pass gathered the tables, and no contact came or went since.
    bool tablesFresh = false;
    // The velocity pass's AccelerationChange of every contact: the accelerations stay as they are.
    std::vector<float> accelerationChange;
    std::vector<SideEntry> sides;
    // For each contact and side, the range of sides holding the same object.
    std::vector<std::uint32_t> sideBegin;
    std::vector<std::uint32_t> sideEnd;
    std::vector<std::uint32_t> visitStamp;
    std::uint32_t stamp = 0;
    // Leaves from treeBase on.
    std::vector<TreeNode> tree;
    std::uint32_t treeBase = 1;
};
