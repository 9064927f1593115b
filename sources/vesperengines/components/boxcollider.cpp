#include "vesperengines/components/boxcollider.h"

#include "systems/physics/castgeometry.h"
#include "systems/physics/contact3d.h"
#include "vesperengines/components/capsulecollider.h"
#include "vesperengines/components/meshcollider.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/spherecollider.h"
#include "vesperengines/components/spheretests.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>

namespace
{
// The starting values of the two stages: nothing found yet.
constexpr float noCorner = 1.1754944e-38f;
constexpr float noEdge = 3.4028235e38f;
constexpr float parallelLimit = 0.005f;
constexpr float degenerateLimit = 1.1920929e-7f;

struct CornerFind
{
    float depth = noCorner;
    Vec3D point;
    Vec3D normal;
};

// The corners of x tested against y, in corner order; the deepest is kept in best, the earlier
// one winning a tie.
void TestCorners(const BoxCollider::Geometry& x, const std::array<Vec3D, 8>& corners, const BoxCollider::Geometry& y,
                 CornerFind& best)
{
    float reference[3];
    for (int k = 0; k < 3; ++k)
        reference[k] = vec3DotProduct(y.axes[k], x.centre - y.centre);
    for (const Vec3D& corner : corners)
    {
        float r[3], depth[3];
        bool inside = true;
        for (int k = 0; k < 3 && inside; ++k)
        {
            r[k] = vec3DotProduct(y.axes[k], corner - y.centre);
            depth[k] = y.halfExtents[k] - std::fabs(r[k]);
            inside = depth[k] >= 0.0f;
        }
        if (!inside)
            continue;
        // The depth is measured to the face of y on the side of x's centre.
        for (int k = 0; k < 3; ++k)
            if ((r[k] < 0.0f && reference[k] > r[k]) || (r[k] >= 0.0f && reference[k] < r[k]))
                depth[k] = 2.0f * y.halfExtents[k] - depth[k];
        int axis = 0;
        for (int k = 1; k < 3; ++k)
            if (depth[k] < depth[axis])
                axis = k;
        if (depth[axis] > best.depth)
        {
            best.depth = depth[axis];
            best.point = corner;
            best.normal = (r[axis] < 0.0f ? -1.0f : 1.0f) * y.axes[axis];
        }
    }
}

struct EdgeFind
{
    float depth = noEdge;
    Vec3D point;
    Vec3D normal;
};

// A cheap look at where the closest points of the two edge lines lie, before the normalised
// construction below: a pair whose points lie well beyond either edge is skipped. The margin is
// far wider than the rounding of the two constructions, so it skips only pairs the construction
// would skip as well.
bool ClosestPointsClearlyOutside(const Vec3D& startA, const Vec3D& dA, const Vec3D& startB, const Vec3D& dB)
{
    const Vec3D w = startA - startB;
    const float a = vec3DotProduct(dA, dA);
    const float b = vec3DotProduct(dA, dB);
    const float c = vec3DotProduct(dB, dB);
    const float d = vec3DotProduct(dA, w);
    const float e = vec3DotProduct(dB, w);
    const float denominator = a * c - b * b;
    if (!(denominator > 1e-4f * a * c))
        return false;
    const float s = (b * e - c * d) / denominator;
    const float t = (a * e - b * d) / denominator;
    const auto outside = [](float x) {
        const float margin = 0.1f + 0.01f * std::fabs(x);
        return x < -margin || x > 1.0f + margin;
    };
    return outside(s) || outside(t);
}

// The largest squared distance of a corner from the box's centre: no point of the box lies
// further out.
float SquareCornerReach(const BoxCollider::Geometry& box, const std::array<Vec3D, 8>& corners)
{
    float reach = 0.0f;
    for (const Vec3D& corner : corners)
        reach = std::max(reach, vec3SquareLength(corner - box.centre));
    return reach;
}

// Whether the edge from start along d comes within the reach around centre. An edge pair counts
// only when the closest points cross into each other, each nearer the other box's centre than
// the other box's own point, which lies within that box's reach: an edge that stays outside the
// other box's reach, by far more than any rounding, has no pair that counts.
bool EdgeComesNear(const Vec3D& start, const Vec3D& d, const Vec3D& centre, float squareReach)
{
    const Vec3D w = centre - start;
    const float along = vec3DotProduct(d, d);
    float u = along > 0.0f ? vec3DotProduct(w, d) / along : 0.0f;
    u = u > 1.0f ? 1.0f : (u > 0.0f ? u : 0.0f);
    const float gap = vec3SquareLength(w - u * d);
    const float room = 0.01f * squareReach + 1e-5f * (vec3SquareLength(centre) + vec3SquareLength(start)) + 1e-6f;
    // A NaN anywhere keeps the edge.
    return !(gap > squareReach + room);
}

// The edge stage, in (A edge, B edge) order. The edge contact is taken only when it is deeper
// than the corner contact, so once a counting pair is no deeper than cornerDepth (when a corner was
// found) the corner wins whatever the other pairs give: the stage stops there.
void TestEdges(const BoxCollider::Geometry& a, const std::array<Vec3D, 8>& cornersA, const BoxCollider::Geometry& b,
               const std::array<Vec3D, 8>& cornersB, const CornerFind& corner, EdgeFind& best)
{
    const bool cornerFound = corner.depth != noCorner;
    const float reachA = SquareCornerReach(a, cornersA);
    const float reachB = SquareCornerReach(b, cornersB);
    // B's edges are the same for every edge of A: their vectors are made once.
    Vec3D vectorsB[12], unitsB[12];
    bool nearA[12];
    bool anyNearA = false;
    for (int j = 0; j < 12; ++j)
    {
        vectorsB[j] = cornersB[BoxCollider::edges[j][1]] - cornersB[BoxCollider::edges[j][0]];
        nearA[j] = EdgeComesNear(cornersB[BoxCollider::edges[j][0]], vectorsB[j], a.centre, reachA);
        anyNearA = anyNearA || nearA[j];
        if (nearA[j])
            vec3Normalize(unitsB[j], vectorsB[j]);
    }
    if (!anyNearA)
        return;
    for (const auto& edgeA : BoxCollider::edges)
    {
        const Vec3D& startA = cornersA[edgeA[0]];
        const Vec3D dA = cornersA[edgeA[1]] - startA;
        if (!EdgeComesNear(startA, dA, b.centre, reachB))
            continue;
        Vec3D unitA;
        vec3Normalize(unitA, dA);
        for (int j = 0; j < 12; ++j)
        {
            if (!nearA[j])
                continue;
            const Vec3D& startB = cornersB[BoxCollider::edges[j][0]];
            const Vec3D& dB = vectorsB[j];
            const Vec3D& unitB = unitsB[j];
            const Vec3D c = vec3CrossProduct(unitA, unitB);
            if (std::fabs(c.x) <= parallelLimit && std::fabs(c.y) <= parallelLimit && std::fabs(c.z) <= parallelLimit)
                continue;
            if (ClosestPointsClearlyOutside(startA, dA, startB, dB))
                continue;
            Vec3D n;
            vec3Normalize(n, c);
            Vec3D pA, pB;
            vec3Normalize(pA, vec3CrossProduct(n, dA));
            vec3Normalize(pB, vec3CrossProduct(dB, n));
            const float denominatorS = vec3DotProduct(pB, dA);
            const float denominatorT = vec3DotProduct(pA, dB);
            if (std::fabs(denominatorS) < degenerateLimit || std::fabs(denominatorT) < degenerateLimit)
                continue;
            const float s = vec3DotProduct(startB - startA, pB) / denominatorS;
            const float t = vec3DotProduct(startA - startB, pA) / denominatorT;
            if (!(s >= 0.0f && s <= 1.0f && t >= 0.0f && t <= 1.0f))
                continue;
            const Vec3D qA = startA + s * dA;
            const Vec3D qB = startB + t * dB;
            // Only edges that cross into each other count.
            if (!(vec3SquareLength(qA - a.centre) > vec3SquareLength(qB - a.centre) &&
                  vec3SquareLength(qB - b.centre) > vec3SquareLength(qA - b.centre)))
                continue;
            const float depth = std::fabs(vec3DotProduct(qA - qB, n));
            if (depth < best.depth)
            {
                best.depth = depth;
                best.point = (qA + qB) / 2.0f;
                best.normal = n;
            }
            if (cornerFound && best.depth <= corner.depth)
                return;
        }
    }
}
} // namespace

std::array<Vec3D, 8> BoxCollider::Geometry::Corners() const
{
    std::array<Vec3D, 8> corners;
    for (int k = 0; k < 8; ++k)
    {
        const float s0 = k < 4 ? 1.0f : -1.0f;
        const float s1 = (k % 4) < 2 ? 1.0f : -1.0f;
        const float s2 = k % 2 == 0 ? 1.0f : -1.0f;
        corners[k] = centre + s0 * halfExtents[0] * axes[0] + s1 * halfExtents[1] * axes[1] +
                     s2 * halfExtents[2] * axes[2];
    }
    return corners;
}

Vec3D BoxCollider::Geometry::Local(const Vec3D& point) const
{
    const Vec3D d = point - centre;
    return Vec3D(vec3DotProduct(d, axes[0]), vec3DotProduct(d, axes[1]), vec3DotProduct(d, axes[2]));
}

Vec3D BoxCollider::Geometry::World(const Vec3D& local) const
{
    return centre + axes[0] * local.x + axes[1] * local.y + axes[2] * local.z;
}

BoxCollider::Geometry BoxCollider::WorldGeometry() const
{
    Geometry geometry;
    geometry.centre = GetCentre();
    const Transform* transform = GetGameObject()->GetTransform();
    const Vec3D* axes = transform->GetAxes();
    const Vec3D& scale = transform->GetWorldScale();
    for (int k = 0; k < 3; ++k)
    {
        vec3Normalize(geometry.axes[k], axes[k]);
        geometry.halfExtents[k] = scale[k] * size[k] * 0.5f;
    }
    return geometry;
}

void BoxCollider::ColliderAwake()
{
    RefuseWith2DPhysics();
}

Vec3D BoxCollider::GetBoundingBoxSize()
{
    const Transform* transform = GetGameObject()->GetTransform();
    const Vec3D* axes = transform->GetAxes();
    if (vec3SquareLength(transform->GetWorldRotation()) == 0.0f)
        return Vec3D(std::fabs(size.x * axes[0].x), std::fabs(size.y * axes[1].y), std::fabs(size.z * axes[2].z));
    Vec3D extent;
    for (int j = 0; j < 3; ++j)
        extent[j] = std::fabs(size.x * axes[0][j]) + std::fabs(size.y * axes[1][j]) + std::fabs(size.z * axes[2][j]);
    return extent;
}

Mtx33 BoxCollider::CalculateInertiaTensor(Rigidbody3D* body)
{
    const Geometry geometry = WorldGeometry();
    const float hx = geometry.halfExtents[0];
    const float hy = geometry.halfExtents[1];
    const float hz = geometry.halfExtents[2];
    const float twelfth = body->mass * 0.083333336f;
    return Mtx33(twelfth * (hy * hy + hz * hz), 0.0f, 0.0f, 0.0f, twelfth * (hx * hx + hz * hz), 0.0f, 0.0f, 0.0f,
                 twelfth * (hx * hx + hy * hy));
}

ColliderDebugShape BoxCollider::DebugShape() const
{
    const Transform* transform = GetGameObject()->GetTransform();
    Geometry drawn;
    drawn.centre = transform->GetWorldPosition() + offset;
    for (int k = 0; k < 3; ++k)
    {
        // The scaled axes already carry the scale: the half extents are the size's alone.
        drawn.axes[k] = transform->GetAxes()[k];
        drawn.halfExtents[k] = size[k] * 0.5f;
    }
    const std::array<Vec3D, 8> corners = drawn.Corners();
    ColliderDebugShape shape;
    shape.colour = DebugColour();
    for (const auto& edge : edges)
        shape.lines.emplace_back(corners[edge[0]], corners[edge[1]]);
    return shape;
}

void BoxCollider::DebugDraw()
{
    if (IsRunning())
        SubmitDebugShape(DebugShape());
}

bool BoxCollider::DetectCollision(MeshCollider* other, ContactSet3D* set)
{
    if (!other->RefreshCache())
        return false;
    const Geometry box = WorldGeometry();
    MeshCollider::SphereTouch touch;
    if (!other->TouchBox(box, touch))
        return false;
    // From the box toward the mesh: the exact negation of the other order's normal.
    Vec3D normal = touch.normal;
    if (!(vec3DotProduct(normal, touch.point - box.centre) > 0.0f))
        normal = -normal;
    return FileContact(other, set, normal, touch.point, touch.depth);
}

bool BoxCollider::DetectCollision(Collider3D* other, ContactSet3D* set)
{
    return other->DetectCollision(this, set);
}

bool BoxCollider::DetectCollision(SphereCollider* other, ContactSet3D* set)
{
    const SphereBoxTouch touch = TouchSphereBox(other->GetCentre(), other->WorldRadius(), WorldGeometry());
    if (!touch.touching)
        return false;
    Vec3D normal;
    vec3Normalize(normal, touch.sphereCentre - touch.closest);
    return FileContact(other, set, normal, touch.closest, touch.penetration);
}

bool BoxCollider::DetectCollision(BoxCollider* other, ContactSet3D* set)
{
    const Geometry a = WorldGeometry();
    const Geometry b = other->WorldGeometry();
    const std::array<Vec3D, 8> cornersA = a.Corners();
    const std::array<Vec3D, 8> cornersB = b.Corners();

    CornerFind corner;
    TestCorners(a, cornersA, b, corner);
    TestCorners(b, cornersB, a, corner);
    EdgeFind edge;
    TestEdges(a, cornersA, b, cornersB, corner, edge);

    const bool cornerFound = corner.depth != noCorner;
    const bool edgeFound = edge.depth != noEdge;
    if (!cornerFound && !edgeFound)
        return false;
    const bool useCorner = cornerFound && (!edgeFound || corner.depth >= edge.depth);
    Vec3D normal = useCorner ? corner.normal : edge.normal;
    const Vec3D point = useCorner ? corner.point : edge.point;
    const float penetration = useCorner ? corner.depth : edge.depth;
    if (vec3DotProduct(normal, a.centre - b.centre) > 0.0f)
        normal = -normal;
    return FileContact(other, set, normal, point, penetration);
}

bool BoxCollider::DetectCollision(CapsuleCollider* other, ContactSet3D* set)
{
    PairContact contact;
    if (!BoxCapsuleContact(WorldGeometry(), other->GetWorldCapsule(), true, contact))
        return false;
    return FileContact(other, set, contact.normal, contact.point, contact.penetration);
}

// [SECTION] Casts

bool BoxCollider::RaycastDetection(Vec3D origin, Vec3D direction, float maxDistance, bool includeGhosts,
                                   bool includeIgnored, GameObject* ignoreObject, CastHit& hit)
{
    if (SkipsCast(includeGhosts, includeIgnored, ignoreObject))
        return false;
    CastContact contact;
    if (!RayBox(origin, direction, maxDistance, WorldGeometry(), contact))
        return false;
    return ReportCastHit(contact, hit);
}

bool BoxCollider::SpherecastDetection(Vec3D origin, float castRadius, Vec3D direction, float distance,
                                      bool includeGhosts, bool includeIgnored, GameObject* ignoreObject, CastHit& hit)
{
    if (SkipsCast(includeGhosts, includeIgnored, ignoreObject))
        return false;
    CastContact contact;
    if (!SweepBox(origin, castRadius, direction, distance, WorldGeometry(), contact))
        return false;
    return ReportCastHit(contact, hit);
}
