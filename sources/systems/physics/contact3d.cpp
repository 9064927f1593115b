/*
 * Separates touching bodies and makes them bounce by correcting the worst contact first, again and
 * again. Prepare fixes a contact's normal, lever arms and target velocity, which both passes of
 * the set rely on. SolvePenetrations moves and turns bodies, SolveVelocities changes their
 * velocities, and after each correction the contacts that share a body are updated and ranked
 * anew. Both passes share the per-contact tables and a tournament tree whose root names the next
 * contact. Throughout, the normal pushes the first body along it and the second against it.
 */
#include "systems/physics/contact3d.h"

#include "systems/core/math/mathfunctions.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/gameobject.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The reciprocal of the fast inverse square root, as the penetration pass measures lengths.
float FastLength(const Vec3D& v)
{
    return 1.0f / fastInvSqrt(vec3SquareLength(v));
}

// Contact coordinates of a world vector: the basis makes all but the normal's part zero.
float AlongNormal(const Mtx33& basis, const Vec3D& v)
{
    return basis.m[0] * v.x + basis.m[3] * v.y + basis.m[6] * v.z;
}

GameObject* ObjectOf(const Contact3D& contact, int side)
{
    return side == 0 ? contact.firstObject : contact.secondObject;
}
} // namespace

// [SECTION] One contact

Rigidbody3D* Contact3D::SolvedBody(int side) const
{
    // A null result covers a missing object, a missing body and a body that is not solved. The
    // solver treats that side as immovable.
    const GameObject* object = ObjectOf(*this, side);
    Rigidbody3D* body = object != nullptr ? object->GetRigidbody3D() : nullptr;
    return body != nullptr && body->IsSolved() ? body : nullptr;
}

void Contact3D::Prepare(float dt)
{
    // A contact whose collider left the world during the step is never solved.
    if (firstCollider == nullptr || secondCollider == nullptr)
        return;
    Rigidbody3D* bodies[2] = {SolvedBody(0), SolvedBody(1)};
    // A side without a body contributes 1, which a unit normal's y cannot exceed, so only solved
    // bodies can trigger the snap below.
    const float slopeA = bodies[0] != nullptr ? bodies[0]->slopeThreshold : 1.0f;
    const float slopeB = bodies[1] != nullptr ? bodies[1]->slopeThreshold : 1.0f;
    // A nearly vertical normal becomes exactly vertical, so the contact no longer pushes sideways.
    // With threshold 0.9, (0.31, 0.95, 0) turns into (0, 1, 0). This has to precede the basis, the
    // velocity and the target, which all use the normal.
    if (std::fabs(normal.y) > std::min(slopeA, slopeB))
        normal = Vec3D(0.0f, normal.y > 0.0f ? 1.0f : -1.0f, 0.0f);

    contactBasis.Zero();
    contactBasis.m[0] = normal.x;
    contactBasis.m[3] = normal.y;
    contactBasis.m[6] = normal.z;

    const Collider3D* colliders[2] = {firstCollider, secondCollider};
    // A side without a body keeps its old lever arm, which is harmless because lever arms are read
    // only for sides that have one.
    for (int side = 0; side < 2; ++side)
        if (bodies[side] != nullptr)
            relativePoint[side] = point - (bodies[side]->position + colliders[side]->offset);

    // The target is computed from localVelocity.x, so the velocity has to be stored first.
    localVelocity = ContactVelocity(bodies);
    ComputeTargetVelocityChangeFrom(AccelerationChange(bodies, dt));
}

Vec3D Contact3D::ComputeContactVelocity(float) const
{
    const Rigidbody3D* bodies[2] = {SolvedBody(0), SolvedBody(1)};
    return ContactVelocity(bodies);
}

// Velocity of the first body at the contact point minus that of the second, spin included. A
// negative x means the bodies approach, a positive one that they part.
Vec3D Contact3D::ContactVelocity(const Rigidbody3D* const bodies[2]) const
{
    Vec3D velocity;
    if (const Rigidbody3D* a = bodies[0])
        velocity += a->velocity + vec3CrossProduct(a->angularVelocity, relativePoint[0]);
    if (const Rigidbody3D* b = bodies[1])
        velocity -= b->velocity + vec3CrossProduct(b->angularVelocity, relativePoint[1]);
    return Vec3D(AlongNormal(contactBasis, velocity), 0.0f, 0.0f);
}

float Contact3D::AccelerationChange(float dt) const
{
    const Rigidbody3D* bodies[2] = {SolvedBody(0), SolvedBody(1)};
    return AccelerationChange(bodies, dt);
}

// The part of the relative normal speed that this step's acceleration accounts for, with the same
// sign convention as ContactVelocity.
float Contact3D::AccelerationChange(const Rigidbody3D* const bodies[2], float dt) const
{
    float accelerationChange = 0.0f;
    if (const Rigidbody3D* a = bodies[0])
        accelerationChange += dt * vec3DotProduct(a->acceleration, normal);
    if (const Rigidbody3D* b = bodies[1])
        accelerationChange -= dt * vec3DotProduct(b->acceleration, normal);
    return accelerationChange;
}

void Contact3D::ComputeTargetVelocityChange(float dt)
{
    ComputeTargetVelocityChangeFrom(AccelerationChange(dt));
}

void Contact3D::ComputeTargetVelocityChangeFrom(float accelerationChange)
{
    const float closing = localVelocity.x;
    // Slow contacts do not bounce, so resting bodies settle instead of hopping.
    const float bounce = std::fabs(closing) < 0.25f ? 0.0f : restitution;
    // Cancels the closing speed and adds the bounce, leaving out what acceleration contributed in
    // this step. With closing -2, acceleration change -0.2 and restitution 0.5 the target is 2 +
    // 0.5 * 1.8 = 2.9, so the bodies part at 0.9.
    targetVelocityChange = -closing - bounce * (closing - accelerationChange);
}

// Finds how much relative normal speed one unit of impulse yields, per side and in total. It
// depends on the normal, lever arms, masses and inertia but not on velocity, so one result serves
// a whole pass.
Contact3D::Resistance Contact3D::ComputeResistance() const
{
    Resistance resistance;
    for (int side = 0; side < 2; ++side)
    {
        Rigidbody3D* body = SolvedBody(side);
        resistance.bodies[side] = body;
        if (body == nullptr)
            continue;
        const Vec3D& r = relativePoint[side];
        resistance.inverseMass[side] = body->inverseMass;
        const Vec3D turn = body->inverseInertiaWorld * vec3CrossProduct(r, normal);
        // A lever arm parallel to the normal gives 0 here: a push through the centre causes no
        // spin.
        resistance.angular[side] = vec3DotProduct(vec3CrossProduct(turn, r), normal);
    }
    resistance.total =
        resistance.inverseMass[0] + resistance.angular[0] + resistance.inverseMass[1] + resistance.angular[1];
    // A body of mass 0 or a lever through the centre against an immovable object: nothing can move.
    resistance.movable = resistance.total > 0.0f && std::isfinite(resistance.total);
    return resistance;
}

bool Contact3D::ApplyImpulse()
{
    return ApplyImpulse(ComputeResistance());
}

bool Contact3D::ApplyImpulse(const Resistance& resistance)
{
    // On failure the stored changes keep their earlier values, so a caller must not pass them on
    // to other contacts.
    if (!resistance.movable)
        return false;
    // With a total of 0.5 and a target of 3, the impulse is 6.
    const float j = targetVelocityChange / resistance.total;
    impulse = Vec3D(j, 0.0f, 0.0f);
    const Vec3D J = j * normal;
    for (int side = 0; side < 2; ++side)
    {
        linearVelocityChange[side] = Vec3D();
        angularVelocityChange[side] = Vec3D();
        Rigidbody3D* body = resistance.bodies[side];
        if (body == nullptr)
            continue;
        const Vec3D& r = relativePoint[side];
        if (side == 0)
        {
            // Kept: the linear change includes the angular term, not the inverse mass alone.
            linearVelocityChange[0] = J * (resistance.inverseMass[0] + resistance.angular[0]);
            angularVelocityChange[0] = body->inverseInertiaWorld * vec3CrossProduct(r, J);
        }
        else
        {
            linearVelocityChange[1] = -J * (resistance.inverseMass[1] + resistance.angular[1]);
            // The swapped operands flip the sign, since the second body receives the opposite
            // impulse.
            angularVelocityChange[1] = body->inverseInertiaWorld * vec3CrossProduct(J, r);
        }
        // The body changes at once, and the stored changes let SolveVelocities update neighbouring
        // contacts without recomputing them from the bodies.
        body->velocity += linearVelocityChange[side];
        body->angularVelocity += angularVelocityChange[side];
    }
    return true;
}

bool Contact3D::ApplyPenetrationCorrection(float positionScale)
{
    return ApplyPenetrationCorrection(positionScale, ComputeResistance());
}

// Divides the penetration between both bodies according to their share of the total resistance, as
// a shift along the normal and a turn.
bool Contact3D::ApplyPenetrationCorrection(float positionScale, const Resistance& resistance)
{
    if (!resistance.movable)
        return false;
    const float total = resistance.total;
    for (int side = 0; side < 2; ++side)
    {
        positionChange[side] = Vec3D();
        orientationChange[side] = Vec3D();
        Rigidbody3D* body = resistance.bodies[side];
        if (body == nullptr)
            continue;
        const float sign = side == 0 ? 1.0f : -1.0f;
        const Vec3D& r = relativePoint[side];
        const float angular = resistance.angular[side];
        float turn = sign * penetration * angular / total;
        float move = sign * penetration * (angular + resistance.inverseMass[side]) / total;
        // Caps the turn at 0.2 times the lever arm's length across the normal, and hands the
        // excess to the shift. With penetration 0.1, angular 1, inverse mass 1 and total 2, turn
        // is 0.05 and move 0.1; a limit of 0.02 makes them 0.02 and 0.13.
        const float limit = 0.2f * FastLength(r - vec3DotProduct(r, normal) * normal);
        if (turn < -limit)
        {
            move = move + turn + limit;
            turn = -limit;
        }
        else if (turn > limit)
        {
            move = move + turn - limit;
            turn = limit;
        }
        // A body that cannot turn is only moved: a turn counted here would tell the contacts it
        // shares that they moved further than they did, and the pass would push them apart.
        if (turn != 0.0f && body->CanTurn())
            orientationChange[side] = (body->inverseInertiaWorld * vec3CrossProduct(r, normal)) * (turn / angular);
        // The scale applies to the shift alone; the turn is used in full.
        positionChange[side] = normal * move * positionScale;
        body->position += positionChange[side];
        body->rotation = body->Turned(body->rotation, orientationChange[side]);
    }
    return true;
}

// [SECTION] The set

ContactSet3D::ContactSet3D() : contacts(ContactRecords::initialCount) {}

Contact3D* ContactSet3D::AddContact()
{
    // The tables do not know the new contact, so the next pass has to gather them again.
    tablesFresh = false;
    return ContactRecords::Next(contacts, count);
}

void ContactSet3D::ForgetCollider(const Collider3D* collider)
{
    tablesFresh = false;
    for (std::uint32_t i = 0; i < count; ++i)
        if (contacts[i].firstCollider == collider || contacts[i].secondCollider == collider)
        {
            // Both pointers are cleared even if one collider remains, and the slot stays so that
            // indices hold. GatherTables then treats the contact as dead.
            contacts[i].firstCollider = nullptr;
            contacts[i].secondCollider = nullptr;
        }
}

// Lets the velocity pass reuse the tables of the penetration pass before it, which alters neither
// normals nor lever arms. The reuse works once, and only if no contact was added or forgotten in
// between.
void ContactSet3D::BeginPass(bool afterPenetrations)
{
    if (!(afterPenetrations && tablesFresh))
        GatherTables();
    tablesFresh = !afterPenetrations;
    // A pass strikes contacts that cannot move from choosable, so it works on a copy and eligible
    // stays intact for the next pass.
    std::copy(eligible.begin(), eligible.begin() + count, choosable.begin());
}

void ContactSet3D::GatherTables()
{
    // The arrays never shrink and may be longer than count, so loops have to stop at count. Those
    // for sides hold two entries per contact.
    if (resistance.size() < count)
    {
        resistance.resize(count);
        eligible.resize(count);
        choosable.resize(count);
        sides.resize(2 * std::size_t{count});
        sideBegin.resize(2 * std::size_t{count});
        sideEnd.resize(2 * std::size_t{count});
        visitStamp.resize(count, 0);
    }
    std::uint32_t used = 0;
    for (std::uint32_t k = 0; k < count; ++k)
    {
        const Contact3D& contact = contacts[k];
        const bool live = contact.firstCollider != nullptr && contact.secondCollider != nullptr;
        // A contact whose collider left is neither chosen nor told of the others' corrections.
        resistance[k] = live ? contact.ComputeResistance() : Contact3D::Resistance();
        // Ghost contacts are never chosen, but they keep their resistance entries and so still
        // receive the effects of other corrections.
        eligible[k] = live && !contact.firstCollider->isGhost && !contact.secondCollider->isGhost;
        for (std::uint32_t side = 0; side < 2; ++side)
        {
            sideBegin[2 * k + side] = sideEnd[2 * k + side] = 0;
            if (resistance[k].bodies[side] != nullptr)
                sides[used++] = {ObjectOf(contact, static_cast<int>(side)), k, side};
        }
    }
    // Sorting brings all entries of one object together, which the loop below turns into index
    // ranges. std::less is used because it orders unrelated pointers consistently.
    std::sort(sides.begin(), sides.begin() + used, [](const SideEntry& a, const SideEntry& b) {
        return std::less<const GameObject*>()(a.object, b.object) || (a.object == b.object && a.contact < b.contact);
    });
    for (std::uint32_t begin = 0; begin < used;)
    {
        std::uint32_t end = begin;
        while (end < used && sides[end].object == sides[begin].object)
            ++end;
        for (std::uint32_t i = begin; i < end; ++i)
        {
            // Each side stores the range of its object's run, so finding the contacts of a body
            // needs no search.
            sideBegin[2 * sides[i].contact + sides[i].side] = begin;
            sideEnd[2 * sides[i].contact + sides[i].side] = end;
        }
        begin = end;
    }
}

// Visits once every contact that shares a solved body with c, including c itself. That is how a
// corrected contact's own penetration or velocity gets updated.
template<class Visit>
void ContactSet3D::ForEachSharing(std::uint32_t c, Visit visit)
{
    // Raising the stamp marks all contacts as unvisited without clearing the array. When it wraps
    // to 0, old marks could match again, so they are wiped.
    if (++stamp == 0)
    {
        std::fill(visitStamp.begin(), visitStamp.end(), 0u);
        stamp = 1;
    }
    for (std::uint32_t side = 0; side < 2; ++side)
    {
        if (resistance[c].bodies[side] == nullptr)
            continue;
        for (std::uint32_t i = sideBegin[2 * c + side]; i < sideEnd[2 * c + side]; ++i)
        {
            const std::uint32_t k = sides[i].contact;
            // Two contacts between the same pair of bodies appear in both ranges; without this
            // test the correction would count twice.
            if (visitStamp[k] == stamp)
                continue;
            visitStamp[k] = stamp;
            visit(k);
        }
    }
}

namespace
{
// The node whose contact wins: the larger value, the left one (all of whose contacts come
// before the right one's) on ties; a node without a contact never wins.
template<class Node>
const Node& Better(const Node& left, const Node& right)
{
    if (right.contact >= 0 && (left.contact < 0 || right.value > left.value))
        return right;
    return left;
}
} // namespace

// Builds a tree stored in an array: the root is node 1, the children of node i are 2i and 2i + 1,
// and contact k sits at treeBase + k. Five contacts give treeBase 8, so contact 3 is node 11 with
// ancestors 5, 2 and 1.
template<class Value>
void ContactSet3D::BuildTree(Value value)
{
    treeBase = 1;
    while (treeBase < count)
        treeBase *= 2;
    if (tree.size() < 2 * std::size_t{treeBase})
        tree.resize(2 * std::size_t{treeBase});
    for (std::uint32_t i = 0; i < treeBase; ++i)
    {
        float v = 0.0f;
        const bool chosen = i < count && value(i, v);
        // Unused leaves and contacts that value refuses get contact -1, which loses to any real
        // contact.
        tree[treeBase + i] = chosen ? TreeNode{v, static_cast<std::int32_t>(i)} : TreeNode{0.0f, -1};
    }
    for (std::uint32_t node = treeBase - 1; node >= 1; --node)
        tree[node] = Better(tree[2 * node], tree[2 * node + 1]);
}

// Ranks one contact again by replaying only the nodes on its path to the root. It has to run after
// every change to the contact's value or to its choosable flag.
template<class Value>
void ContactSet3D::UpdateLeaf(std::uint32_t contact, Value value)
{
    std::uint32_t node = treeBase + contact;
    float v = 0.0f;
    tree[node] = value(contact, v) ? TreeNode{v, static_cast<std::int32_t>(contact)} : TreeNode{0.0f, -1};
    for (node /= 2; node >= 1; node /= 2)
    {
        const TreeNode winner = Better(tree[2 * node], tree[2 * node + 1]);
        // The same contact with the same value: nothing above this node changes.
        if (winner.contact == tree[node].contact && winner.value == tree[node].value)
            break;
        tree[node] = winner;
    }
}

// Corrects the deepest contact until none exceeds the epsilon, with at most 50 corrections per
// contact on average, so that contacts working against each other cannot loop forever.
void ContactSet3D::SolvePenetrations(float penetrationEpsilon, float positionScale)
{
    const std::uint32_t n = count;
    if (n == 0)
        return;
    BeginPass(false);
    auto value = [&](std::uint32_t k, float& v) {
        v = contacts[k].penetration;
        // An infinite depth would win every round, so values that are not finite are left out.
        return choosable[k] != 0 && std::isfinite(v) && v > penetrationEpsilon;
    };
    BuildTree(value);
    for (std::uint64_t iteration = 0; iteration < 50ull * n; ++iteration)
    {
        const std::int32_t chosen = tree[1].contact;
        if (chosen < 0)
            break;
        const auto c = static_cast<std::uint32_t>(chosen);
        Contact3D& corrected = contacts[c];
        if (!corrected.ApplyPenetrationCorrection(positionScale, resistance[c]))
        {
            // Without this the same immovable contact would stay at the root and use up the
            // remaining iterations.
            choosable[c] = 0;
            UpdateLeaf(c, value);
            continue;
        }
        ForEachSharing(c, [&](std::uint32_t k) {
            Contact3D& other = contacts[k];
            for (int side = 0; side < 2; ++side)
            {
                if (resistance[k].bodies[side] == nullptr)
                    continue;
                // Matching is by object, because a shared body may be the first in one contact and
                // the second in the other.
                const GameObject* object = ObjectOf(other, side);
                int index;
                if (object == corrected.firstObject)
                    index = 0;
                else if (object == corrected.secondObject)
                    index = 1;
                else
                    continue;
                // How far the body moved at the other contact's point: the shift plus the turn
                // acting on that contact's own lever arm.
                const Vec3D delta = corrected.positionChange[index] +
                                    vec3CrossProduct(corrected.orientationChange[index], other.relativePoint[side]);
                // A first body moved 0.1 along the normal reduces a penetration of 0.3 to 0.2; a
                // second body moved the same way deepens it.
                if (side == 0)
                    other.penetration -= vec3DotProduct(delta, other.normal);
                else
                    other.penetration += vec3DotProduct(delta, other.normal);
            }
            UpdateLeaf(k, value);
        });
    }
}

// Works like SolvePenetrations, but picks the contact with the largest target velocity change and
// applies an impulse to it.
void ContactSet3D::SolveVelocities(float dt)
{
    const std::uint32_t n = count;
    if (n == 0)
        return;
    BeginPass(true);
    if (accelerationChange.size() < n)
        accelerationChange.resize(n);
    // A contact whose collider left has no bodies here, but it is never chosen nor told of others.
    for (std::uint32_t k = 0; k < n; ++k)
        accelerationChange[k] = contacts[k].AccelerationChange(resistance[k].bodies, dt);
    auto value = [&](std::uint32_t k, float& v) {
        v = contacts[k].targetVelocityChange;
        // Only positive targets qualify, so an impulse pushes bodies apart and never pulls them
        // together.
        return choosable[k] != 0 && std::isfinite(v) && v > 0.005f;
    };
    BuildTree(value);
    for (std::uint64_t iteration = 0; iteration < 50ull * n; ++iteration)
    {
        const std::int32_t chosen = tree[1].contact;
        if (chosen < 0)
            break;
        const auto c = static_cast<std::uint32_t>(chosen);
        Contact3D& pushed = contacts[c];
        if (!pushed.ApplyImpulse(resistance[c]))
        {
            choosable[c] = 0;
            UpdateLeaf(c, value);
            continue;
        }
        ForEachSharing(c, [&](std::uint32_t k) {
            Contact3D& other = contacts[k];
            for (int side = 0; side < 2; ++side)
            {
                if (resistance[k].bodies[side] == nullptr)
                    continue;
                const GameObject* object = ObjectOf(other, side);
                int index;
                if (object == pushed.firstObject)
                    index = 0;
                else if (object == pushed.secondObject)
                    index = 1;
                else
                    continue;
                // The angular change is added unchanged, without a lever arm.
                const Vec3D delta = pushed.linearVelocityChange[index] + pushed.angularVelocityChange[index];
                if (side == 0)
                    other.localVelocity.x += AlongNormal(other.contactBasis, delta);
                else
                    other.localVelocity.x -= AlongNormal(other.contactBasis, delta);
            }
            // The target follows from the velocity just adjusted, and the leaf is ranked by that
            // target, so this order matters.
            other.ComputeTargetVelocityChangeFrom(accelerationChange[k]);
            UpdateLeaf(k, value);
        });
    }
}
