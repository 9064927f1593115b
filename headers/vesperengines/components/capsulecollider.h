#pragma once

#include "systems/physics/capsulegeometry.h"
#include "vesperengines/components/collider3d.h"

// The capsule-shaped 3D collider: a cylinder along the object's local y axis closed by two
// hemispheres; owns the capsule-capsule test and the capsule's sides of the sphere and box tests.
class CapsuleCollider : public Collider3D
{
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;
    CapsuleCollider& operator=(const CapsuleCollider&) = default;
    ~CapsuleCollider() override = default;

    // A wire sphere when the capsule is sphere-like, else a wire capsule, at the Transform's
    // world position plus offset.
    void DebugDraw() override;
    void ColliderAwake() override;
    // A cube that holds the capsule at every rotation.
    Vec3D GetBoundingBoxSize() override;
    // The unit-density solid capsule of the world radius and the stored height; the body is not read.
    Mtx33 CalculateInertiaTensor(Rigidbody3D* body) override;
    using Collider3D::DetectCollision;
    bool DetectCollision(CapsuleCollider* other, ContactSet3D* set) override;
    bool DetectCollision(SphereCollider* other, ContactSet3D* set) override;
    bool DetectCollision(BoxCollider* other, ContactSet3D* set) override;
    bool DetectCollision(MeshCollider* other, ContactSet3D* set) override;
    bool DetectCollision(Collider3D* other, ContactSet3D* set) override;
    // Reports the ray's point nearest the axis, not where it enters the surface.
    bool RaycastDetection(Vec3D origin, Vec3D direction, float maxDistance, bool includeGhosts, bool includeIgnored,
                          GameObject* ignoreObject, CastHit& hit) override;
    bool SpherecastDetection(Vec3D origin, float radius, Vec3D direction, float distance, bool includeGhosts,
                             bool includeIgnored, GameObject* ignoreObject, CastHit& hit) override;

    // The capsule in world space now, from the centre rule, the world scale and the world y axis.
    WorldCapsule GetWorldCapsule() const;
    // What DebugDraw submits: a wire sphere when the capsule is sphere-like, else a wire capsule.
    ColliderDebugShape DebugShape() const;

    // Of the cylinder and both caps, before scaling.
    float radius = 0.5f;
    // Tip to tip, before scaling.
    float height = 2.0f;

    VESPER_ALLOCATION_FAMILY(CapsuleCollider, "class CapsuleCollider");
};
