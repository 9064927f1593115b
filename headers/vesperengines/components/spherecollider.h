#pragma once

#include "vesperengines/components/collider3d.h"

// The sphere-shaped 3D collider; owns the sphere-sphere and sphere-box pair tests.
class SphereCollider : public Collider3D
{
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;
    SphereCollider& operator=(const SphereCollider&) = default;
    ~SphereCollider() override = default;

    // Draws a wire sphere at the Transform's world position plus offset.
    void DebugDraw() override;
    void ColliderAwake() override;
    // (2r, 2r, 2r) for the world radius r.
    Vec3D GetBoundingBoxSize() override;
    // 0.4 m r² on the diagonal.
    Mtx33 CalculateInertiaTensor(Rigidbody3D* body) override;
    using Collider3D::DetectCollision;
    bool DetectCollision(SphereCollider* other, ContactSet3D* set) override;
    bool DetectCollision(BoxCollider* other, ContactSet3D* set) override;
    bool DetectCollision(CapsuleCollider* other, ContactSet3D* set) override;
    bool DetectCollision(MeshCollider* other, ContactSet3D* set) override;
    bool DetectCollision(Collider3D* other, ContactSet3D* set) override;
    // Reports the ray's point nearest the centre, not where it enters the surface.
    bool RaycastDetection(Vec3D origin, Vec3D direction, float maxDistance, bool includeGhosts, bool includeIgnored,
                          GameObject* ignoreObject, CastHit& hit) override;
    bool SpherecastDetection(Vec3D origin, float radius, Vec3D direction, float distance, bool includeGhosts,
                             bool includeIgnored, GameObject* ignoreObject, CastHit& hit) override;

    // radius times the largest world-scale component.
    float WorldRadius() const;
    // The wire sphere DebugDraw submits.
    ColliderDebugShape DebugShape() const;

    // In object units.
    float radius = 0.5f;

    VESPER_ALLOCATION_FAMILY(SphereCollider, "class SphereCollider");
};
