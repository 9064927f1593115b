#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/physics/contactrecords.h"

#include <cstdint>
#include <vector>

class Collider2D;
class GameObject;

// One 2D contact. Side A (index 0) is the first object's body, side B (index 1) the second's.
class Contact2D
{
public:
    GameObject* firstObject = nullptr;
    GameObject* secondObject = nullptr;
    // The argument of the pair test.
    Collider2D* firstCollider = nullptr;
    // The receiver of the pair test.
    Collider2D* secondCollider = nullptr;
    // Moves given to the two bodies by the last correction of this contact.
    Vec3D positionChange[2];
    // Unit normal from the second collider toward the first.
    Vec3D normal;
    // Overlap depth, positive.
    float penetration = 0.0f;
    float restitution = 0.0f;
    // The last separating velocity computed.
    float separatingVelocity = 0.0f;
    // The last impulse applied; 0 when the contact was separating.
    float impulse = 0.0f;
};

// The contacts of one 2D step. The records grow when a step needs more and stay grown, so a step
// allocates nothing for them once the set has grown to the scene.
class ContactSet2D
{
public:
    ContactSet2D() : contacts(ContactRecords::initialCount) {}

    // The next record, cleared and counted (see ContactRecords::Next).
    Contact2D* AddContact();
    // Takes a collider that leaves the world out of every contact, which is then never solved.
    void ForgetCollider(const Collider2D* collider);

    std::uint32_t count = 0;
    std::vector<Contact2D> contacts;
};
