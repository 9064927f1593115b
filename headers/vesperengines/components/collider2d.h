#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/physics/collision2d.h"
#include "vesperengines/component.h"

#include <cstdint>
#include <string>
#include <vector>

class ContactSet2D;
class GameObject;
class SpriteCollider;

// The base of the 2D collision shapes, which work in the scene's x-y plane: ghost flag, layer,
// centre offset and the partner lists the 2D step derives enter, persist and exit from.
//
// The narrow-phase contract: the step calls DetectCollision(Collider2D*) on a pair's first
// collider, which calls other->DetectCollision(this) through the overload of its own shape, so
// in a concrete pair test the receiver is the pair's second collider and the argument the first.
class Collider2D : public Component
{
public:
    Collider2D() = default;
    // Copies every field; the partner lists as lists of the same pointers.
    Collider2D(const Collider2D& other) = default;
    Collider2D& operator=(const Collider2D& other) = default;
    ~Collider2D() override = default;

    // The name of layer in the 2D world's layer names; an index without a name yields "".
    std::string GetLayerName();
    void SetLayerIndex(unsigned int index);
    // Every index below the 2D layer count whose name matches sets layer, so the last match
    // wins; with no match layer keeps its value.
    void SetLayerName(std::string name);

    // Pair restitution from the objects' 2D bodies, enabled or not: the smaller of two, the one
    // of one, 0 of none.
    static float DetermineRestitution(GameObject* a, GameObject* b);

    // The position of the object's enabled, non-Static body, else the Transform's world
    // position (offset not included).
    Vec3D GetPosition() const;
    // The object has an enabled 2D body that is not Static.
    bool IsMovingBody() const;
    // Enabled and the object active in the hierarchy.
    bool IsRunning() const;

    // [SECTION] Virtual slots in their fixed order
    virtual void ColliderAwake();
    // Full width and height of the shape's world axis-aligned box; z is 0.
    virtual Vec3D GetBoundingBoxSize();
    virtual bool DetectCollision(SpriteCollider* other, ContactSet2D* set);
    // The double-dispatch entry.
    virtual bool DetectCollision(Collider2D* other, ContactSet2D* set);

    // Colliders this one touches as of the last step; not owned.
    std::vector<Collider2D*> touchingPartners;
    // Colliders that touched this one during the current step; emptied at the end of every step.
    std::vector<Collider2D*> stepPartners;
    // Raises ghost events and is never pushed apart.
    bool isGhost = false;
    // Index into the 2D collision layers.
    std::uint32_t layer = 0;
    // Centre offset added to the object's position, in world axes.
    Vec3D offset{0.0f, 0.0f, 0.0f};

protected:
    // Throws "Existing 3D component" when the object has a 3D collider or a Rigidbody3D.
    void RefuseWith3DPhysics() const;
    // The one contact of a pair test that found overlap, this being the receiver: takes a record
    // (throwing when the set is full, before anything is touched), fills it, keeps the partner
    // lists and raises enter or persist. Returns true.
    bool FileContact(Collider2D* other, ContactSet2D* set, const Vec3D& normal, float penetration);

    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;
    void DebugDraw() override;

private:
    friend struct PhysicsTypeRegistration;
    friend class PhysicEngine2D;

    VESPER_ALLOCATION_FAMILY(Collider2D, "class Collider2D");
};
