#include "vesperengines/components/meshcollider.h"

#include "systems/core/debug/debug.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/vertex.h"
#include "systems/physics/castgeometry.h"
#include "vesperengines/components/spherecollider.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace
{
constexpr float smallestNormal = 1.1754944e-38f;
constexpr float largestFloat = 3.4028235e38f;
constexpr float epsilon = 1.1920929e-7f;

Vec3D Linear(const Mtx44& w, const Vec3D& v)
{
    return Vec3D(w[0] * v.x + w[1] * v.y + w[2] * v.z, w[4] * v.x + w[5] * v.y + w[6] * v.z,
                 w[8] * v.x + w[9] * v.y + w[10] * v.z);
}

Vec3D Normalised(const Vec3D& v)
{
    Vec3D out;
    vec3Normalize(out, v);
    return out;
}

// Exact float equality as a hash key: -0 equals 0, and a key holding NaN is never built.
struct PointKey
{
    std::uint32_t bits[3];

    bool operator==(const PointKey& other) const { return std::memcmp(bits, other.bits, sizeof(bits)) == 0; }
};

bool MakeKey(const Vec3D& v, PointKey& key)
{
    for (int k = 0; k < 3; ++k)
    {
        if (std::isnan(v[k]))
            return false;
        const float value = v[k] == 0.0f ? 0.0f : v[k];
        std::memcpy(&key.bits[k], &value, sizeof(float));
    }
    return true;
}

struct PointHash
{
    std::size_t operator()(const PointKey& key) const
    {
        std::size_t h = 1469598103934665603ull;
        for (std::uint32_t b : key.bits)
            h = (h ^ b) * 1099511628211ull;
        return h;
    }
};

struct EdgeKey
{
    PointKey from;
    PointKey to;

    bool operator==(const EdgeKey& other) const { return from == other.from && to == other.to; }
};

struct EdgeHash
{
    std::size_t operator()(const EdgeKey& key) const
    {
        return PointHash()(key.from) * 31u + PointHash()(key.to);
    }
};

// The triangle's unit normal, turned to agree with its stored normal; negated at exactly 0 when
// negateAtZero.
Vec3D FaceNormal(const MeshColliderTriangle& triangle, bool negateAtZero)
{
    Vec3D n = vec3CrossProduct(triangle.edge01, triangle.edge02);
    const float agreement = vec3DotProduct(n, triangle.normal);
    if (negateAtZero ? !(agreement > 0.0f) : agreement < 0.0f)
        n = -n;
    return Normalised(n);
}

// The point lies strictly inside the triangle: a point on an edge is outside.
bool StrictlyInside(const MeshColliderTriangle& triangle, const Vec3D& n, const Vec3D& point)
{
    const Vec3D centroid = triangle.corner + triangle.edge01 * 0.33333334f + triangle.edge02 * 0.33333334f;
    const Vec3D sides[3][2] = {{triangle.edge01, triangle.corner},
                               {triangle.edge02, triangle.corner},
                               {triangle.edge12, triangle.corner + triangle.edge01}};
    for (const auto& [edge, base] : sides)
    {
        Vec3D a = Normalised(vec3CrossProduct(n, edge));
        if (!(vec3DotProduct(a, centroid - base) > 0.0f))
            a = -a;
        if (vec3DotProduct(a, point - base) <= 0.0f)
            return false;
    }
    return true;
}

bool AllSmall(const Vec3D& v)
{
    return std::fabs(v.x) <= 0.005f && std::fabs(v.y) <= 0.005f && std::fabs(v.z) <= 0.005f;
}

// The choice both sphere tests make: the vertex-or-face candidate unless an edge candidate is
// deeper.
bool Choose(const MeshCollider::SphereTouch& deep, const MeshCollider::SphereTouch& edge,
            MeshCollider::SphereTouch& chosen)
{
    if (!deep.found && !edge.found)
        return false;
    if (!deep.found)
    {
        chosen = edge;
        return true;
    }
    const float d = edge.found ? std::max(deep.depth, edge.depth) : deep.depth;
    chosen = d == deep.depth ? deep : edge;
    return true;
}
} // namespace

MeshCollider::MeshCollider(MeshCollider&& other) noexcept
    : Collider3D(other), cachedModel(other.cachedModel), halfExtents(other.halfExtents),
      vertices(std::move(other.vertices)), edges(std::move(other.edges)), triangles(std::move(other.triangles)),
      cachedWorldMatrix(other.cachedWorldMatrix), model(other.model), reportedModel(other.reportedModel)
{
    other.vertices.clear();
    other.edges.clear();
    other.triangles.clear();
}

MeshCollider& MeshCollider::operator=(MeshCollider&& other) noexcept
{
    if (this == &other)
        return *this;
    Collider3D::operator=(other);
    cachedModel = other.cachedModel;
    halfExtents = other.halfExtents;
    vertices = std::move(other.vertices);
    edges = std::move(other.edges);
    triangles = std::move(other.triangles);
    other.vertices.clear();
    other.edges.clear();
    other.triangles.clear();
    cachedWorldMatrix = other.cachedWorldMatrix;
    model = other.model;
    reportedModel = other.reportedModel;
    return *this;
}

// [SECTION] The cache

bool MeshCollider::RefreshCache()
{
    if (model == nullptr)
        return false;
    const Mtx44 world = GetGameObject()->GetTransform()->getTransformMatrix();
    bool current = model == cachedModel;
    for (int i = 0; i < 16 && current; ++i)
        current = cachedWorldMatrix[i] == world[i];
    if (!current)
        UpdateVertices();
    return true;
}

void MeshCollider::UpdateVertices()
{
    const Transform* transform = GetGameObject()->GetTransform();
    cachedModel = model;
    cachedWorldMatrix = transform->getTransformMatrix();
    const Mtx44& w = cachedWorldMatrix;
    const Vec3D t = transform->GetWorldPosition();
    vertices.clear();
    edges.clear();
    triangles.clear();

    bool malformed = false;
    std::unordered_set<PointKey, PointHash> seen;
    for (const Mesh* mesh : model->GetMeshes())
        for (const Vertex& vertex : mesh->m_vertices)
        {
            const Vec3D offset = Linear(w, vertex.position);
            PointKey key;
            // NaN never equals anything, so such an offset is always kept.
            if (MakeKey(offset, key) && !seen.insert(key).second)
                continue;
            vertices.push_back(offset);
            for (int k = 0; k < 3; ++k)
                if (std::fabs(offset[k]) > halfExtents[k])
                    halfExtents[k] = std::fabs(offset[k]);
        }

    std::unordered_set<EdgeKey, EdgeHash> meshEdges;
    for (const Mesh* mesh : model->GetMeshes())
    {
        const std::vector<Vertex>& points = mesh->m_vertices;
        std::vector<MeshColliderEdge>& list = edges.emplace_back();
        std::vector<MeshColliderTriangle>& faces = triangles.emplace_back();
        meshEdges.clear();
        auto known = [&](const Vec3D& a, const Vec3D& b) {
            EdgeKey forward, backward;
            if (!MakeKey(a, forward.from) || !MakeKey(b, forward.to))
                return false;
            backward = {forward.to, forward.from};
            return meshEdges.count(forward) != 0 || meshEdges.count(backward) != 0;
        };
        auto remember = [&](const Vec3D& a, const Vec3D& b) {
            EdgeKey key;
            if (MakeKey(a, key.from) && MakeKey(b, key.to))
                meshEdges.insert(key);
            list.push_back({a, b});
        };
        for (const Meshfaces& face : mesh->m_faceMesh)
        {
            // A face that addresses no vertex of its mesh would read out of bounds: it is left out.
            if (face.mInd[0] >= points.size() || face.mInd[1] >= points.size() || face.mInd[2] >= points.size())
            {
                malformed = true;
                continue;
            }
            const Vec3D v0 = points[face.mInd[0]].position;
            const Vec3D v1 = points[face.mInd[1]].position;
            const Vec3D v2 = points[face.mInd[2]].position;
            // All three are looked up before any is added, as a linear scan of the list would.
            const bool has01 = known(v0, v1);
            const bool has12 = known(v1, v2);
            const bool has20 = known(v2, v0);
            if (!has01)
                remember(v0, v1);
            if (!has12)
                remember(v1, v2);
            if (!has20)
                remember(v2, v0);
            faces.push_back({t + Linear(w, v0), Linear(w, v1 - v0), Linear(w, v2 - v0), Linear(w, v2 - v1),
                             Linear(w, Vec3D(face.mNormal.x, face.mNormal.y, face.mNormal.z))});
        }
        for (MeshColliderEdge& edge : list)
        {
            edge.start = t + Linear(w, edge.start);
            edge.end = t + Linear(w, edge.end);
        }
    }
    if (malformed && reportedModel != model)
    {
        reportedModel = model;
        const std::string message = "Faces of model " + model->GetFilePath() +
                                    " address no vertex of their mesh; the collider leaves them out";
        Debug::Log(Debug::Error, message.c_str(), "MeshCollider::UpdateVertices", __FILE__, __LINE__);
    }
}

// [SECTION] Shape

void MeshCollider::ColliderAwake()
{
    RefuseWith2DPhysics();
}

Vec3D MeshCollider::GetBoundingBoxSize()
{
    if (!RefreshCache())
        return Vec3D(0.0f, 0.0f, 0.0f);
    return halfExtents * 2.0f;
}

Mtx33 MeshCollider::CalculateInertiaTensor(Rigidbody3D*)
{
    return Mtx33();
}

void MeshCollider::DebugDraw()
{
    if (!IsRunning() || !RefreshCache())
        return;
    const Vec4D colour = DebugColour();
    for (const std::vector<MeshColliderEdge>& list : edges)
        for (const MeshColliderEdge& edge : list)
            LineData::DrawLine(edge.start, edge.end, colour);
}

// [SECTION] Level-file form

void MeshCollider::onSerialize(DataObject& data)
{
    DataObject& element = data.createChild();
    element.name = "Model";
    if (model != nullptr)
        element.set("ModelPath", model->GetFilePath());
}

void MeshCollider::onUnserialize(const DataObject& data)
{
    for (const DataObject* child : data.getChildren())
        if (child->name == "Model")
        {
            const std::string path = child->get("ModelPath", "");
            model = AssetEngine::Load<Model>(path);
        }
}

// [SECTION] Casts

bool MeshCollider::RaycastDetection(Vec3D origin, Vec3D direction, float maxDistance, bool includeGhosts,
                                    bool includeIgnored, GameObject* ignoreObject, CastHit& hit)
{
    if (model == nullptr || SkipsCast(includeGhosts, includeIgnored, ignoreObject))
        return false;
    RefreshCache();
    const Vec3D d = Normalised(direction);
    const Vec3D reach = d * maxDistance;
    bool found = false;
    Vec3D bestPoint;
    Vec3D bestNormal;
    for (const std::vector<MeshColliderTriangle>& list : triangles)
        for (const MeshColliderTriangle& triangle : list)
        {
            const Vec3D n = FaceNormal(triangle, true);
            const float den = vec3DotProduct(n, reach);
            if (std::fabs(den) < epsilon)
                continue;
            const float num = vec3DotProduct(n, origin - triangle.corner);
            // Faces are one-sided: a ray that starts behind one never hits it.
            if (num < 0.0f)
                continue;
            const float t = -num / den;
            if (t < 0.0f || t > 1.0f)
                continue;
            const Vec3D h = origin + reach * t;
            if (!StrictlyInside(triangle, n, h))
                continue;
            if (!found || vec3SquareLength(bestPoint - origin) > vec3SquareLength(reach * t))
            {
                found = true;
                bestPoint = h;
                bestNormal = n;
            }
        }
    if (!found)
        return false;
    return ReportCastHit({bestPoint, bestNormal, vec3Distance(origin, bestPoint)}, hit);
}

bool MeshCollider::SpherecastDetection(Vec3D origin, float radius, Vec3D direction, float distance,
                                       bool includeGhosts, bool includeIgnored, GameObject* ignoreObject, CastHit& hit)
{
    if (model == nullptr || SkipsCast(includeGhosts, includeIgnored, ignoreObject))
        return false;
    RefreshCache();
    const Vec3D c = GetCentre();
    const float r = radius;
    const Vec3D d = Normalised(direction);
    const Vec3D middle = origin + d * (distance * 0.5f);
    const Vec3D end = origin + d * distance;
    const Vec3D s = end - origin;
    const Vec3D u = Normalised(s);
    const float length = s.magnitude();

    SphereTouch deep;
    deep.depth = smallestNormal;
    SphereTouch edge;
    edge.depth = largestFloat;
    auto offerDeep = [&](const Vec3D& normal, const Vec3D& point, float depth) {
        if (depth > deep.depth)
            deep = {normal, point, depth, true};
    };
    auto offerEdge = [&](const Vec3D& normal, const Vec3D& point, float depth) {
        if (depth < edge.depth)
            edge = {normal, point, depth, true};
    };

    for (const Vec3D& v : vertices)
    {
        const Vec3D p = c + v;
        const float k = std::clamp(vec3DotProduct(p - origin, u) / length, 0.0f, 1.0f);
        const Vec3D q = p - (origin + s * k);
        // A zero sweep divides 0 by 0: the sphere then stays at its origin.
        const Vec3D qq = std::isnan(k) ? p - origin : q;
        if (r * r > vec3SquareLength(qq))
            offerDeep(Normalised(qq), p, r - std::sqrt(vec3SquareLength(qq)));
    }
    for (const std::vector<MeshColliderTriangle>& list : triangles)
        for (const MeshColliderTriangle& triangle : list)
            for (const Vec3D& centre : {origin, end})
            {
                const Vec3D n = FaceNormal(triangle, false);
                const float h = vec3DotProduct(n, centre - triangle.corner);
                const Vec3D x = centre - n * h;
                if (!StrictlyInside(triangle, n, x) || vec3SquareLength(centre - x) >= r * r)
                    continue;
                const float g = vec3DotProduct(n, centre - x);
                offerDeep(n, x, g < 0.0f ? std::fabs(g) + r : r - g);
            }
    for (const std::vector<MeshColliderEdge>& list : edges)
        for (const MeshColliderEdge& segment : list)
        {
            const Vec3D p = segment.start;
            const Vec3D a = segment.end - segment.start;
            Vec3D point;
            Vec3D q;
            if (distance != 0.0f)
            {
                const Vec3D x = vec3CrossProduct(a, s);
                if (AllSmall(x))
                    continue;
                const Vec3D e = Normalised(x);
                const Vec3D f = Normalised(vec3CrossProduct(e, a));
                const Vec3D g = Normalised(vec3CrossProduct(s, e));
                if (std::fabs(vec3DotProduct(g, a)) < epsilon || std::fabs(vec3DotProduct(f, s)) < epsilon)
                    continue;
                const float k1 = std::clamp(vec3DotProduct(origin - p, g) / vec3DotProduct(g, a), 0.0f, 1.0f);
                point = p + a * k1;
                const float k2 = std::clamp(vec3DotProduct(p - origin, f) / vec3DotProduct(f, s), 0.0f, 1.0f);
                q = point - (origin + s * k2);
            }
            else
            {
                const Vec3D v = middle - p;
                if (AllSmall(vec3CrossProduct(a, vec3CrossProduct(a, v))))
                    continue;
                point = p + a * std::clamp(vec3DotProduct(v, a) / vec3DotProduct(a, a), 0.0f, 1.0f);
                q = point - middle;
            }
            if (r * r > vec3SquareLength(q))
                offerEdge(Normalised(q), point, r - std::sqrt(vec3SquareLength(q)));
        }

    SphereTouch chosen;
    if (!Choose(deep, edge, chosen))
        return false;
    Vec3D normal = chosen.normal;
    if (vec3DotProduct(chosen.point - middle, normal) > 0.0f)
        normal = -normal;
    return ReportCastHit({chosen.point, normal, vec3Distance(origin, chosen.point)}, hit);
}

// [SECTION] Pair tests

bool MeshCollider::TouchSphere(const Vec3D& sphereCentre, float radius, SphereTouch& touch) const
{
    const Vec3D c = GetCentre();
    const float r2 = radius * radius;
    SphereTouch deep;
    deep.depth = smallestNormal;
    SphereTouch edge;
    edge.depth = largestFloat;
    for (const Vec3D& v : vertices)
    {
        const Vec3D p = c + v;
        const Vec3D q = p - sphereCentre;
        if (vec3SquareLength(q) < r2)
        {
            const float depth = radius - std::sqrt(vec3SquareLength(q));
            if (depth > deep.depth)
                deep = {Normalised(q), p, depth, true};
        }
    }
    for (const std::vector<MeshColliderTriangle>& list : triangles)
        for (const MeshColliderTriangle& triangle : list)
        {
            const Vec3D n = FaceNormal(triangle, false);
            const float h = vec3DotProduct(n, sphereCentre - triangle.corner);
            // Faces are one-sided: a centre behind one does not touch it.
            if (h < 0.0f)
                continue;
            const Vec3D x = sphereCentre - n * h;
            if (!StrictlyInside(triangle, n, x) || vec3SquareLength(sphereCentre - x) >= r2)
                continue;
            const float g = vec3DotProduct(n, sphereCentre - x);
            if (g < 0.0f)
                continue;
            const float depth = radius - g;
            if (depth > deep.depth)
                deep = {n, x, depth, true};
        }
    for (const std::vector<MeshColliderEdge>& list : edges)
        for (const MeshColliderEdge& segment : list)
        {
            const Vec3D a = segment.end - segment.start;
            const Vec3D v = sphereCentre - segment.start;
            if (AllSmall(vec3CrossProduct(a, vec3CrossProduct(a, v))))
                continue;
            const Vec3D e =
                segment.start + a * std::clamp(vec3DotProduct(v, a) / vec3DotProduct(a, a), 0.0f, 1.0f);
            const Vec3D q = e - sphereCentre;
            if (r2 > vec3SquareLength(q))
            {
                const float depth = radius - std::sqrt(vec3SquareLength(q));
                if (depth < edge.depth)
                    edge = {Normalised(q), e, depth, true};
            }
        }
    return Choose(deep, edge, touch);
}

bool MeshCollider::DetectCollision(Collider3D* other, ContactSet3D* set)
{
    return other->DetectCollision(this, set);
}

bool MeshCollider::DetectCollision(SphereCollider* other, ContactSet3D* set)
{
    if (!RefreshCache())
        return false;
    const Vec3D centre = other->GetCentre();
    SphereTouch touch;
    if (!TouchSphere(centre, other->WorldRadius(), touch))
        return false;
    // From the mesh toward the sphere's centre.
    Vec3D normal = touch.normal;
    if (vec3DotProduct(touch.point - centre, normal) > 0.0f)
        normal = -normal;
    return FileContact(other, set, normal, touch.point, touch.depth);
}
