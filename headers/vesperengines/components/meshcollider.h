#pragma once

#include "systems/core/math/mtx44.h"
#include "vesperengines/components/boxcollider.h"
#include "systems/physics/capsulegeometry.h"
#include "vesperengines/components/collider3d.h"

#include <vector>

class Model;

// One unique edge of a mesh, in world space.
struct MeshColliderEdge
{
    Vec3D start;
    Vec3D end;
};

// One face of a mesh, in world space.
struct MeshColliderTriangle
{
    Vec3D corner;
    Vec3D edge01;
    Vec3D edge02;
    Vec3D edge12;
    // The model's face normal carried by the world matrix's linear part; not normalised.
    Vec3D normal;
};

// The 3D collider whose shape is the rest pose of every mesh of a model, placed by the owner's
// Transform. The tests work on a cache of world-space vertices, edges and triangles, rebuilt by
// the first query after the model or any element of the world matrix changed.
class MeshCollider : public Collider3D
{
public:
    MeshCollider() = default;
    // A copy starts with its source's cache.
    MeshCollider(const MeshCollider&) = default;
    MeshCollider& operator=(const MeshCollider&) = default;
    // Takes the three lists over, leaving the source's empty; the other fields are copied.
    MeshCollider(MeshCollider&& other) noexcept;
    MeshCollider& operator=(MeshCollider&& other) noexcept;
    ~MeshCollider() override = default;

    // Writes one "Model" element, with "ModelPath" when a model is set.
    void onSerialize(DataObject& data) override;
    // The last "Model" element names the model; without one the model stays.
    void onUnserialize(const DataObject& data) override;
    // Queues the cached edges, blue for a ghost, else green.
    void DebugDraw() override;
    void ColliderAwake() override;
    // 2 · halfExtents; (0, 0, 0) without a model.
    Vec3D GetBoundingBoxSize() override;
    // Always the identity.
    Mtx33 CalculateInertiaTensor(Rigidbody3D* body) override;
    using Collider3D::DetectCollision;
    bool DetectCollision(SphereCollider* other, ContactSet3D* set) override;
    bool DetectCollision(BoxCollider* other, ContactSet3D* set) override;
    bool DetectCollision(CapsuleCollider* other, ContactSet3D* set) override;
    // From the two models, not the caches; queues a red line 100 long along the normal.
    bool DetectCollision(MeshCollider* other, ContactSet3D* set) override;
    bool DetectCollision(Collider3D* other, ContactSet3D* set) override;
    // The nearest hit on the one-sided cached faces; the earlier triangle on ties.
    bool RaycastDetection(Vec3D origin, Vec3D direction, float maxDistance, bool includeGhosts, bool includeIgnored,
                          GameObject* ignoreObject, CastHit& hit) override;
    // The deepest touch of the swept sphere on a vertex or face, else the shallowest on an edge.
    bool SpherecastDetection(Vec3D origin, float radius, Vec3D direction, float distance, bool includeGhosts,
                             bool includeIgnored, GameObject* ignoreObject, CastHit& hit) override;

    // The cache check every query runs: rebuilds unless the model and all sixteen elements of
    // the world matrix are those of the last rebuild. False without a model.
    bool RefreshCache();

    // One candidate of the sphere tests: a vertex or face one (deepest wins) and an edge one
    // (shallowest wins), as the mesh-sphere test and the sphere cast keep them.
    struct SphereTouch
    {
        Vec3D normal;
        Vec3D point;
        float depth = 0.0f;
        bool found = false;
    };
    // The mesh-sphere touch of the sphere at centre with radius, from the current cache.
    bool TouchSphere(const Vec3D& centre, float radius, SphereTouch& touch) const;
    // The mesh-box touch: mesh vertices in the box, box corners under the faces, mesh edges
    // against box edges; the normal is not yet turned for either order.
    bool TouchBox(const BoxCollider::Geometry& box, SphereTouch& touch) const;
    // The capsule-mesh touch of the capsule whose Transform has the unit axes given; the normal
    // is not yet turned for either order.
    bool TouchCapsule(const WorldCapsule& capsule, const Vec3D unitAxes[3], SphereTouch& touch) const;

    Model* cachedModel = nullptr;
    // Per world axis the largest |component| over every vertex offset ever cached; only grows.
    Vec3D halfExtents{0.0f, 0.0f, 0.0f};
    // The distinct vertex offsets L · position, across all meshes.
    std::vector<Vec3D> vertices;
    // Per mesh, its unique edges.
    std::vector<std::vector<MeshColliderEdge>> edges;
    // Per mesh, one record per face.
    std::vector<std::vector<MeshColliderTriangle>> triangles;
    Mtx44 cachedWorldMatrix;
    // Owned by the asset registry.
    Model* model = nullptr;

private:
    friend struct PhysicsTypeRegistration;

    void UpdateVertices();
    // Logs once per model file for the process that faces of it address no vertex of their mesh.
    void ReportMalformedFaces();

    VESPER_ALLOCATION_FAMILY(MeshCollider, "class MeshCollider");
};
