#pragma once

#include "vesperengines/components/collider3d.h"

#include <array>

// The oriented-box 3D collider: follows the Transform's position, rotation and scale and its own
// size and offset; owns the box-box pair test.
class BoxCollider : public Collider3D
{
public:
    // The world geometry of a box, recomputed on every call.
    struct Geometry
    {
        Vec3D centre;
        // Unit axes.
        Vec3D axes[3];
        float halfExtents[3];

        // Corner k: centre + s0 h0 u0 + s1 h1 u1 + s2 h2 u2, s0 + for k < 4, s1 + for k in
        // {0, 1, 4, 5}, s2 + for even k.
        std::array<Vec3D, 8> Corners() const;
        // The coordinates of a world point along the three axes, relative to the centre.
        Vec3D Local(const Vec3D& point) const;
        // The world point of local coordinates.
        Vec3D World(const Vec3D& local) const;
    };
    // The twelve edges as (start corner, end corner), in their fixed order.
    static constexpr int edges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {0, 4}, {4, 6},
                                         {6, 2}, {3, 7}, {7, 5}, {5, 1}, {7, 6}, {5, 4}};

    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;
    BoxCollider& operator=(const BoxCollider&) = default;
    ~BoxCollider() override = default;

    // Draws the twelve edges from the Transform's world position plus offset.
    void DebugDraw() override;
    void ColliderAwake() override;
    Vec3D GetBoundingBoxSize() override;
    // m/12 (hy² + hz², hx² + hz², hx² + hy²) on the diagonal, from the half extents.
    Mtx33 CalculateInertiaTensor(Rigidbody3D* body) override;
    using Collider3D::DetectCollision;
    bool DetectCollision(SphereCollider* other, ContactSet3D* set) override;
    bool DetectCollision(BoxCollider* other, ContactSet3D* set) override;
    bool DetectCollision(CapsuleCollider* other, ContactSet3D* set) override;
    bool DetectCollision(MeshCollider* other, ContactSet3D* set) override;
    bool DetectCollision(Collider3D* other, ContactSet3D* set) override;
    // The nearest face the ray segment crosses; from inside, the face it leaves by.
    bool RaycastDetection(Vec3D origin, Vec3D direction, float maxDistance, bool includeGhosts, bool includeIgnored,
                          GameObject* ignoreObject, CastHit& hit) override;
    bool SpherecastDetection(Vec3D origin, float radius, Vec3D direction, float distance, bool includeGhosts,
                             bool includeIgnored, GameObject* ignoreObject, CastHit& hit) override;

    Geometry WorldGeometry() const;
    // The twelve edges DebugDraw submits, from the Transform's world position + offset plus or
    // minus its scaled axes times half the size.
    ColliderDebugShape DebugShape() const;

    // Full edge lengths in object units.
    Vec3D size{1.0f, 1.0f, 1.0f};

    VESPER_ALLOCATION_FAMILY(BoxCollider, "class BoxCollider");
};
