#pragma once

#include "systems/core/math/mtx33.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/physics/collision3d.h"
#include "vesperengines/component.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BoxCollider;
struct CastContact;
class CapsuleCollider;
class ContactSet3D;
class GameObject;
class MeshCollider;
class PhysicEngine3D;
class Rigidbody3D;
class SphereCollider;

// What a collider's DebugDraw hands to the debug-line batch: a wire capsule when height is set,
// else a wire sphere when radius is set, else line segments, in one colour, placed at the
// Transform (never at the body).
struct ColliderDebugShape
{
    Vec3D centre;
    float radius = 0.0f;
    // Tip to tip of a capsule along axes[1]; the drawing normalises the axes.
    float height = 0.0f;
    Vec3D axes[3];
    std::vector<std::pair<Vec3D, Vec3D>> lines;
    Vec4D colour;
};

// The base of every 3D collision shape: ghost flag, layer, centre offset, friction values, the
// partner lists the step derives enter, persist and exit from, and the virtual operations
// through which the step and the casts reach the concrete shape.
//
// The narrow-phase contract: the step calls DetectCollision(Collider3D*) on a pair's first
// collider, which calls other->DetectCollision(this) through the overload of its own shape, so
// in a concrete pair test the receiver is the pair's second collider and the argument the first.
// A test that finds overlap files one contact with FileContact (normal from the receiver toward
// the argument) and returns true; otherwise it changes nothing and returns false.
class Collider3D : public Component
{
public:
    Collider3D() = default;
    // Copies every field; the partner lists as lists of the same pointers.
    Collider3D(const Collider3D& other) = default;
    Collider3D& operator=(const Collider3D& other) = default;
    // Releases only the collider's own containers: leaving the world is VirtualOnDestroy's work.
    ~Collider3D() override = default;

    // The name of layer in the world's layer names; an index without a name yields "" (and
    // enters it with an empty name).
    std::string GetLayerName();
    void SetLayerIndex(unsigned int index);
    // Every index below layerCount whose name matches sets layer, so the last match wins; with
    // no match layer keeps its value.
    void SetLayerName(std::string name);

    // Pair restitution from the objects' rigid bodies, enabled or not: the smaller of two, the
    // one of one, 0 of none.
    static float DetermineRestitution(GameObject* a, GameObject* b);

    // [SECTION] Shape geometry shared by the pair tests
    // The position of the object's enabled, non-Static body, else the Transform's world
    // position, plus offset in world axes.
    Vec3D GetCentre() const;
    // The object has an enabled rigid body that is not Static.
    bool IsMovingBody() const;
    // Enabled and the object active in the hierarchy: the collider takes part in detection.
    bool IsRunning() const;
    // The colour of the debug lines: blue for a ghost, else green.
    Vec4D DebugColour() const;

    // [SECTION] Virtual slots in their fixed order
    virtual void ColliderAwake();
    // Full edge lengths of the shape's world axis-aligned box, centred on the shape centre.
    virtual Vec3D GetBoundingBoxSize();
    virtual Mtx33 CalculateInertiaTensor(Rigidbody3D* body);
    virtual bool DetectCollision(MeshCollider* other, ContactSet3D* set);
    virtual bool DetectCollision(CapsuleCollider* other, ContactSet3D* set);
    virtual bool DetectCollision(SphereCollider* other, ContactSet3D* set);
    virtual bool DetectCollision(BoxCollider* other, ContactSet3D* set);
    // The double-dispatch entry.
    virtual bool DetectCollision(Collider3D* other, ContactSet3D* set);
    // One query of a ray cast for this collider; creates no contact and raises no event.
    virtual bool RaycastDetection(Vec3D origin, Vec3D direction, float maxDistance, bool includeGhosts,
                                  bool includeIgnored, GameObject* ignoreObject, CastHit& hit);
    virtual bool SpherecastDetection(Vec3D origin, float radius, Vec3D direction, float distance,
                                     bool includeGhosts, bool includeIgnored, GameObject* ignoreObject,
                                     CastHit& hit);

    // Colliders this one touches as of the last step; not owned.
    std::vector<Collider3D*> touchingPartners;
    // Colliders that touched this one during the current step; emptied at the end of every step.
    std::vector<Collider3D*> stepPartners;
    // Raises ghost events and is never pushed apart by the solver.
    bool isGhost = false;
    // Stored, shown and saved; contacts are frictionless.
    float staticFriction = 0.6f;
    float dynamicFriction = 0.6f;
    // Index into the 3D collision layers.
    std::uint32_t layer = 0;
    // Shape centre relative to the object's position, in world axes (neither rotated nor scaled).
    Vec3D offset{0.0f, 0.0f, 0.0f};

protected:
    // The check all four shapes share: throws "Existing 2D component" when the object has a 2D
    // collider or a Rigidbody2D.
    void RefuseWith2DPhysics() const;
    // The one contact of a pair test that found overlap, this being the receiver: takes a record
    // (throwing when the set is full, before anything is touched), fills it, keeps the partner
    // lists and raises enter or persist with (this, other, normal, point). Returns true.
    bool FileContact(Collider3D* other, ContactSet3D* set, const Vec3D& normal, const Vec3D& point,
                     float penetration);
    // Adds a shape to the frame's debug lines.
    static void SubmitDebugShape(const ColliderDebugShape& shape);
    // The object's Transform world scale.
    Vec3D WorldScale() const;
    // The skip rule of every cast: the ignored object's colliders unless includeIgnored, ghosts
    // unless includeGhosts.
    bool SkipsCast(bool includeGhosts, bool includeIgnored, const GameObject* ignoreObject) const;
    // Fills a cast's hit with this collider, its object's rigid body pointer as stored and its
    // Transform, and what the shape found. Returns true.
    bool ReportCastHit(const CastContact& contact, CastHit& hit);

    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;
    void DebugDraw() override;

private:
    friend struct PhysicsTypeRegistration;

    VESPER_ALLOCATION_FAMILY(Collider3D, "class Collider3D");
};
