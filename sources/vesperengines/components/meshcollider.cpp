/*
 * Keeps a world-space copy of a model's vertices, edges and triangles and tests it against rays,
 * swept spheres, boxes, capsules and spheres. RefreshCache compares the model and the world matrix
 * with those of the last build and has UpdateVertices rebuild the lists when they differ, so it
 * must run before the lists are read. The mesh against mesh test reads both models directly
 * instead. The sphere, box and capsule tests gather a deepest vertex or face candidate and a
 * shallowest edge candidate, then pick one of the two. Pair tests end in FileContact with a normal
 * that leads away from this mesh, casts in ReportCastHit.
 */
#include "vesperengines/components/meshcollider.h"

#include "systems/core/debug/debug.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/vertex.h"
#include "systems/physics/castgeometry.h"
#include "systems/physics/contact3d.h"
#include "vesperengines/components/capsulecollider.h"
#include "vesperengines/components/spherecollider.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace
{
// Starting depth of the deepest-candidate searches: a candidate must exceed it, so a touch of
// depth 0 is not counted. largestFloat does the same job for the searches that keep the smallest
// depth, and epsilon is the bound below which a divisor is treated as zero.
constexpr float smallestNormal = 1.1754944e-38f;
constexpr float largestFloat = 3.4028235e38f;
constexpr float epsilon = 1.1920929e-7f;

// Applies the 3 x 3 part of the matrix and leaves elements 3, 7 and 11 out, so the result is an
// offset or a direction. A caller that needs a world point adds the position itself.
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
    // Compared as raw bytes, so two keys are equal just when all three floats have the same bits.
    // That is why MakeKey has to settle the sign of zero first.
    std::uint32_t bits[3];

    bool operator==(const PointKey& other) const { return std::memcmp(bits, other.bits, sizeof(bits)) == 0; }
};

// Returns false at the first NaN coordinate. The key may then be partly written and must not be
// used.
bool MakeKey(const Vec3D& v, PointKey& key)
{
    for (int k = 0; k < 3; ++k)
    {
        if (std::isnan(v[k]))
            return false;
        // Since -0 == 0 holds, both zeros are stored as +0. Without this, the points (0, 1, 2) and
        // (-0, 1, 2) would count as different.
        const float value = v[k] == 0.0f ? 0.0f : v[k];
        std::memcpy(&key.bits[k], &value, sizeof(float));
    }
    return true;
}

// Mixes the three words one after the other, so the order of the coordinates matters: (1, 2, 3)
// and (3, 2, 1) are hashed along different paths.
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

// A directed edge: a to b and b to a are different keys, so a search for an undirected edge has to
// ask for both.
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
        // The factor on one end makes the hash depend on direction, in line with the equality
        // above.
        return PointHash()(key.from) * 31u + PointHash()(key.to);
    }
};

// The triangle's unit normal, turned to agree with its stored normal; negated at exactly 0 when
// negateAtZero.
Vec3D FaceNormal(const MeshColliderTriangle& triangle, bool negateAtZero)
{
    // The cross product gives the face's line but its sign depends on the winding and on mirroring
    // in the world matrix. The stored normal is used just for its sign, so it need not have unit
    // length.
    Vec3D n = vec3CrossProduct(triangle.edge01, triangle.edge02);
    const float agreement = vec3DotProduct(n, triangle.normal);
    // Written as "not greater" so that a NaN agreement also negates in the first form; in the
    // second form it leaves n as it is.
    if (negateAtZero ? !(agreement > 0.0f) : agreement < 0.0f)
        n = -n;
    return Normalised(n);
}

// The point lies strictly inside the triangle: a point on an edge is outside.
bool StrictlyInside(const MeshColliderTriangle& triangle, const Vec3D& n, const Vec3D& point)
{
    // A third of both edges from the corner is the centroid, which lies inside any triangle with
    // an area. It serves below as the reference for which side of an edge is the inner one.
    const Vec3D centroid = triangle.corner + triangle.edge01 * 0.33333334f + triangle.edge02 * 0.33333334f;
    // Each side is a direction and a point on it. edge12 starts at the second vertex, which is
    // corner + edge01.
    const Vec3D sides[3][2] = {{triangle.edge01, triangle.corner},
                               {triangle.edge02, triangle.corner},
                               {triangle.edge12, triangle.corner + triangle.edge01}};
    for (const auto& [edge, base] : sides)
    {
        // Lies in the triangle's plane at right angles to the side, and is turned toward the
        // centroid so that the winding does not matter.
        Vec3D a = Normalised(vec3CrossProduct(n, edge));
        if (!(vec3DotProduct(a, centroid - base) > 0.0f))
            a = -a;
        // With corner (0, 0, 0), edge01 (3, 0, 0), edge02 (0, 3, 0) and n (0, 0, 1), the inner
        // direction for edge01 is (0, 1, 0). The point (1, -1, 0) gives -1 and is outside, (1, 0,
        // 0) gives 0 and is outside too, and (1, 1, 0) passes all three sides.
        if (vec3DotProduct(a, point - base) <= 0.0f)
            return false;
    }
    return true;
}

// How far a point lies above a face it was dropped onto along n (offset = point - foot), signed
// as n runs. The length is the one the touch tests compare with the radius: n is unit only to the
// fast length's error, and a depth taken along it would stay above the solver's epsilon where
// the touch test already finds no contact, so a body at rest would part and touch again.
float GapAbove(const Vec3D& n, const Vec3D& offset)
{
    // For n (0, 1, 0) and offset (0, -0.3, 0) the length is 0.3 and the dot product is negative,
    // so the gap is -0.3.
    const float gap = std::sqrt(vec3SquareLength(offset));
    return vec3DotProduct(n, offset) < 0.0f ? -gap : gap;
}

// Filters cross products before they are normalised, because the direction of a nearly zero vector
// is mostly rounding error. The vectors that go in are not of unit length, so the result reflects
// their lengths as well as the angle between them.
bool AllSmall(const Vec3D& v)
{
    return std::fabs(v.x) <= 0.005f && std::fabs(v.y) <= 0.005f && std::fabs(v.z) <= 0.005f;
}

// The choice both sphere tests make: the vertex-or-face candidate unless an edge candidate is
// deeper.
bool Choose(const MeshCollider::SphereTouch& deep, const MeshCollider::SphereTouch& edge,
            MeshCollider::SphereTouch& chosen)
{
    // Leaves chosen untouched when neither candidate was found, so callers must check the result
    // first.
    if (!deep.found && !edge.found)
        return false;
    if (!deep.found)
    {
        chosen = edge;
        return true;
    }
    // Depths 0.2 for deep and 0.3 for edge give d = 0.3 and the edge. On equal depths the
    // comparison with deep.depth comes first, so deep wins.
    const float d = edge.found ? std::max(deep.depth, edge.depth) : deep.depth;
    chosen = d == deep.depth ? deep : edge;
    return true;
}
} // namespace

// The base part is copied, since other is an lvalue here, and just the three lists change hands.
// Both objects point to the same model afterwards.
MeshCollider::MeshCollider(MeshCollider&& other) noexcept
    : Collider3D(other), cachedModel(other.cachedModel), halfExtents(other.halfExtents),
      vertices(std::move(other.vertices)), edges(std::move(other.edges)), triangles(std::move(other.triangles)),
      cachedWorldMatrix(other.cachedWorldMatrix), model(other.model)
{
    other.vertices.clear();
    other.edges.clear();
    other.triangles.clear();
}

MeshCollider& MeshCollider::operator=(MeshCollider&& other) noexcept
{
    // Without this test a self-move would reach the clear calls below and empty the object's own
    // lists.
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
    return *this;
}

// [SECTION] The cache

bool MeshCollider::RefreshCache()
{
    // False tells the caller that there is no shape to test and that the lists must not be used.
    if (model == nullptr)
        return false;
    const Mtx44 world = GetGameObject()->GetTransform()->getTransformMatrix();
    // The model is compared by address and the matrix by exact float equality, so the smallest
    // movement causes a rebuild. A change inside the same model object is not noticed. A NaN in
    // the matrix never equals itself, so it forces a rebuild on each call.
    bool current = model == cachedModel;
    for (int i = 0; i < 16 && current; ++i)
        current = cachedWorldMatrix[i] == world[i];
    if (!current)
        UpdateVertices();
    return true;
}

// Needs a model that is not null, which RefreshCache has checked. It fills the lists in two forms:
// vertices hold offsets without a position, to which the tests add GetCentre(), while edges and
// triangles hold finished world positions. Code that reads them must not mix the two.
void MeshCollider::UpdateVertices()
{
    const Transform* transform = GetGameObject()->GetTransform();
    // The model and matrix are recorded together with the build, because RefreshCache judges the
    // lists by them.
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
            // Points are compared after the transform, and one set serves all meshes, so a
            // position shared by two meshes is kept once. A cube stored with 24 vertices, four per
            // side, leaves 8.
            const Vec3D offset = Linear(w, vertex.position);
            PointKey key;
            // NaN never equals anything, so such an offset is always kept.
            if (MakeKey(offset, key) && !seen.insert(key).second)
                continue;
            vertices.push_back(offset);
            // The extent is measured from the object's origin and not from the middle of the
            // points, so it is symmetrical: offsets of -3 and 1 on x raise a smaller half extent
            // to 3.
            for (int k = 0; k < 3; ++k)
                if (std::fabs(offset[k]) > halfExtents[k])
                    halfExtents[k] = std::fabs(offset[k]);
        }

    // Cleared for each mesh below, so an edge that two meshes share is listed under both.
    std::unordered_set<EdgeKey, EdgeHash> meshEdges;
    for (const Mesh* mesh : model->GetMeshes())
    {
        const std::vector<Vertex>& points = mesh->m_vertices;
        // Both outer lists get one entry per mesh, even for a mesh without faces, so the same
        // index means the same mesh in each. The references last until the next emplace_back on
        // the outer lists, hence they are taken anew in each round.
        std::vector<MeshColliderEdge>& list = edges.emplace_back();
        std::vector<MeshColliderTriangle>& faces = triangles.emplace_back();
        meshEdges.clear();
        // Looks for both directions, because neighbouring triangles with the same winding run
        // along their shared edge in opposite ways. An edge with a NaN end counts as unknown and
        // is therefore added each time it is met.
        auto known = [&](const Vec3D& a, const Vec3D& b) {
            EdgeKey forward, backward;
            if (!MakeKey(a, forward.from) || !MakeKey(b, forward.to))
                return false;
            backward = {forward.to, forward.from};
            return meshEdges.count(forward) != 0 || meshEdges.count(backward) != 0;
        };
        // Stores the ends in model space. They become world positions in the loop after the faces.
        auto remember = [&](const Vec3D& a, const Vec3D& b) {
            EdgeKey key;
            if (MakeKey(a, key.from) && MakeKey(b, key.to))
                meshEdges.insert(key);
            list.push_back({a, b});
        };
        // Two triangles 0, 1, 2 and 0, 2, 3 give five edges: the first adds 0-1, 1-2 and 2-0, the
        // second finds 0-2 as the reverse of 2-0 and adds 2-3 and 3-0.
        for (const Meshfaces& face : mesh->m_faceMesh)
        {
            // A face that addresses no vertex of its mesh would read out of bounds: it is left out.
            if (face.mInd[0] >= points.size() || face.mInd[1] >= points.size() || face.mInd[2] >= points.size())
            {
                // Just noted here and reported once after the loops, so one bad model does not
                // cause a message per face.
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
            // Only the corner gets the position; the three edges and the normal are directions.
            // The order is corner, edge01, edge02, edge12, stored normal, and StrictlyInside
            // relies on edge12 running from the second vertex to the third.
            faces.push_back({t + Linear(w, v0), Linear(w, v1 - v0), Linear(w, v2 - v0), Linear(w, v2 - v1),
                             Linear(w, Vec3D(face.mNormal.x, face.mNormal.y, face.mNormal.z))});
        }
        for (MeshColliderEdge& edge : list)
        {
            edge.start = t + Linear(w, edge.start);
            edge.end = t + Linear(w, edge.end);
        }
    }
    if (malformed)
        ReportMalformedFaces();
}

void MeshCollider::ReportMalformedFaces()
{
    // Once per model for the process, however many colliders take their triangles from it.
    static std::set<std::string> reported;
    // The insertion fails when the path is already in the set, which ends the call. The path is
    // the key, so two Model objects loaded from one file share a single message.
    if (!reported.insert(model->GetFilePath()).second)
        return;
    const std::string message =
        "Faces of model " + model->GetFilePath() + " address no vertex of their mesh; the collider leaves them out";
    Debug::Log(Debug::Error, message.c_str(), "MeshCollider", __FILE__, __LINE__);
}

// [SECTION] Shape

void MeshCollider::ColliderAwake()
{
    RefuseWith2DPhysics();
}

Vec3D MeshCollider::GetBoundingBoxSize()
{
    // Without a model the size is zero; otherwise the stored half extents are doubled into full
    // lengths.
    if (!RefreshCache())
        return Vec3D(0.0f, 0.0f, 0.0f);
    return halfExtents * 2.0f;
}

Mtx33 MeshCollider::CalculateInertiaTensor(Rigidbody3D*)
{
    // The body is not consulted: the result is a default-built matrix whatever the model's shape.
    return Mtx33();
}

void MeshCollider::DebugDraw()
{
    // The running test comes first, so a collider that is not running does not rebuild its cache
    // just to be drawn.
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
    // The child is written even without a model, in which case just the path attribute is missing.
    // Its name must match the one onUnserialize looks for.
    DataObject& element = data.createChild();
    element.name = "Model";
    if (model != nullptr)
        element.set("ModelPath", model->GetFilePath());
}

void MeshCollider::onUnserialize(const DataObject& data)
{
    // The loop does not stop at a match, so with several "Model" children the last one decides.
    // The cache is not touched here: the next RefreshCache sees the new pointer and rebuilds.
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
    // The result can be ignored because the model was checked above.
    RefreshCache();
    const Vec3D d = Normalised(direction);
    // The whole ray as one vector, so t below is a fraction of maxDistance and the range 0 to 1 is
    // exactly the allowed reach.
    const Vec3D reach = d * maxDistance;
    bool found = false;
    Vec3D bestPoint;
    Vec3D bestNormal;
    for (const std::vector<MeshColliderTriangle>& list : triangles)
        for (const MeshColliderTriangle& triangle : list)
        {
            const Vec3D n = FaceNormal(triangle, true);
            const float den = vec3DotProduct(n, reach);
            // The ray runs along the face's plane, or has no length, and the division below would
            // have no usable result.
            if (std::fabs(den) < epsilon)
                continue;
            const float num = vec3DotProduct(n, origin - triangle.corner);
            // Faces are one-sided: a ray that starts behind one never hits it.
            if (num < 0.0f)
                continue;
            // For a face in the plane y = 0 with n (0, 1, 0), a ray from (0, 2, 0) straight down
            // with maxDistance 10 has num = 2 and den = -10, so t = 0.2 and the hit is 2 units
            // away. When the ray leads away from the face, den is positive and t turns negative.
            const float t = -num / den;
            if (t < 0.0f || t > 1.0f)
                continue;
            const Vec3D h = origin + reach * t;
            if (!StrictlyInside(triangle, n, h))
                continue;
            // Squared lengths are enough to find the nearest hit. The comparison is strict, so of
            // two faces at the same distance the first one stays.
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
    // Vertices and edges are tested against the whole line of the sweep, faces against the sphere
    // at its start and at its end. The result is chosen by depth, not by the earliest touch along
    // the way.
    if (model == nullptr || SkipsCast(includeGhosts, includeIgnored, ignoreObject))
        return false;
    RefreshCache();
    const Vec3D c = GetCentre();
    const float r = radius;
    const Vec3D d = Normalised(direction);
    // Serves as the sphere's centre for edges when the sweep has no length, and as the reference
    // that decides which way the reported normal points.
    const Vec3D middle = origin + d * (distance * 0.5f);
    const Vec3D end = origin + d * distance;
    const Vec3D s = end - origin;
    const Vec3D u = Normalised(s);
    const float length = s.magnitude();

    SphereTouch deep;
    deep.depth = smallestNormal;
    SphereTouch edge;
    edge.depth = largestFloat;
    // Keeps the deepest vertex or face, and the first one on equal depths.
    auto offerDeep = [&](const Vec3D& normal, const Vec3D& point, float depth) {
        if (depth > deep.depth)
            deep = {normal, point, depth, true};
    };
    // Keeps the shallowest edge, the opposite of offerDeep. Choose later weighs this one edge
    // against the deepest vertex or face.
    auto offerEdge = [&](const Vec3D& normal, const Vec3D& point, float depth) {
        if (depth < edge.depth)
            edge = {normal, point, depth, true};
    };

    for (const Vec3D& v : vertices)
    {
        const Vec3D p = c + v;
        // Fraction of the sweep nearest to the vertex, held to 0..1 so that a vertex past an end
        // is measured from that end. For a sweep from x = 0 to x = 10 and a vertex at (4, 0.5, 0),
        // k is 0.4 and the distance 0.5, so r = 1 gives depth 0.5. A NaN passes through clamp
        // unchanged, which the test below depends on.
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
                // The foot of the perpendicular from the centre to the face's plane. It is a
                // contact only if it falls inside the triangle and within the radius.
                const Vec3D x = centre - n * h;
                if (!StrictlyInside(triangle, n, x) || vec3SquareLength(centre - x) >= r * r)
                    continue;
                const float g = vec3DotProduct(n, centre - x);
                // Both sides of the face count here. With r = 1, a centre 0.25 in front gives
                // depth 0.75 and one 0.25 behind gives 1.25, as the sphere then has to come back
                // through the face.
                offerDeep(n, x, g < 0.0f ? std::fabs(g) + r : r - g);
            }
    for (const std::vector<MeshColliderEdge>& list : edges)
        for (const MeshColliderEdge& segment : list)
        {
            const Vec3D p = segment.start;
            const Vec3D a = segment.end - segment.start;
            Vec3D point;
            Vec3D q;
            // A moving sphere needs the nearest points of two lines, the edge and the sweep. A
            // resting one needs just the nearest point of the edge to its centre.
            if (distance != 0.0f)
            {
                // At right angles to both lines. Nearly parallel lines have no single nearest pair
                // and are skipped.
                const Vec3D x = vec3CrossProduct(a, s);
                if (AllSmall(x))
                    continue;
                const Vec3D e = Normalised(x);
                // f is perpendicular to the edge and g to the sweep, so a dot product with one of
                // them drops that line's own share and leaves one unknown to solve for.
                const Vec3D f = Normalised(vec3CrossProduct(e, a));
                const Vec3D g = Normalised(vec3CrossProduct(s, e));
                if (std::fabs(vec3DotProduct(g, a)) < epsilon || std::fabs(vec3DotProduct(f, s)) < epsilon)
                    continue;
                // With origin (0, 1, 0), s (10, 0, 0), p (5, 0, -1) and a (0, 0, 4), g is (0, 0,
                // 1) and f is (1, 0, 0). Then k1 = 1 / 4 puts the point at (5, 0, 0), k2 = 5 / 10
                // puts the sphere at (5, 1, 0), and they are 1 apart. The clamps keep both inside
                // their segments.
                const float k1 = std::clamp(vec3DotProduct(origin - p, g) / vec3DotProduct(g, a), 0.0f, 1.0f);
                point = p + a * k1;
                const float k2 = std::clamp(vec3DotProduct(p - origin, f) / vec3DotProduct(f, s), 0.0f, 1.0f);
                q = point - (origin + s * k2);
            }
            else
            {
                const Vec3D v = middle - p;
                // The double cross product is nearly zero when the centre is on the edge's line or
                // the edge has hardly any length. Skipping these also keeps the division by a·a
                // away from zero.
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
    // Vertex and edge normals run from the sphere toward the contact, face normals follow the
    // face. Here they are all brought to one direction, from the contact back toward the middle of
    // the sweep.
    if (vec3DotProduct(chosen.point - middle, normal) > 0.0f)
        normal = -normal;
    // The distance reported is from the origin to the contact point, not how far the sphere's
    // centre has travelled.
    return ReportCastHit({chosen.point, normal, vec3Distance(origin, chosen.point)}, hit);
}

// [SECTION] Pair tests

bool MeshCollider::TouchSphere(const Vec3D& sphereCentre, float radius, SphereTouch& touch) const
{
    // Reads the cached lists without refreshing them, so the caller must have run RefreshCache.
    // The normal in touch has no agreed direction yet; the caller turns it.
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
        // Compares squares, so the root is taken just for vertices that are within reach.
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
            // With radius 1 and a centre 0.6 above the face, the gap is 0.6 and the depth below
            // 0.4.
            const float g = GapAbove(n, sphereCentre - x);
            // The foot was rounded, so for a centre almost in the plane the sign can differ from
            // that of h and is tested again.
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
            // The nearest point on the edge. The test above has already dropped edges without
            // length, for which a·a would be 0.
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

bool MeshCollider::TouchBox(const BoxCollider::Geometry& box, SphereTouch& touch) const
{
    // Three searches: mesh vertices inside the box, box corners that have passed through a face,
    // and mesh edges that cross box edges. The first two compete for the greatest depth in deep,
    // the third fills edge. As in TouchSphere, the cache must be current.
    const Vec3D c = GetCentre();
    SphereTouch deep;
    deep.depth = smallestNormal;
    SphereTouch edge;
    edge.depth = largestFloat;

    for (const Vec3D& v : vertices)
    {
        const Vec3D point = c + v;
        // In the box's own frame the test is one comparison per axis, whatever the rotation of the
        // box.
        const Vec3D local = box.Local(point);
        float depth = 0.0f;
        int axis = -1;
        for (int k = 0; k < 3; ++k)
        {
            const float inside = box.halfExtents[k] - std::fabs(local[k]);
            if (inside < 0.0f)
            {
                // Beyond one pair of sides means outside the box, so the axis found so far is
                // dropped, and -1 marks the vertex as no contact.
                axis = -1;
                break;
            }
            // The side nearest to the vertex is the shortest way out. With half extents (1, 2, 3)
            // and local (-0.9, 0, 0) the distances are 0.1, 2 and 3, so axis 0 wins with depth 0.1
            // and the normal is -axes[0].
            if (axis < 0 || inside < depth)
            {
                depth = inside;
                axis = k;
            }
        }
        if (axis < 0)
            continue;
        const Vec3D normal = box.axes[axis] * (local[axis] < 0.0f ? -1.0f : 1.0f);
        if (depth > deep.depth)
            deep = {normal, point, depth, true};
    }

    const std::array<Vec3D, 8> corners = box.Corners();
    for (const std::vector<MeshColliderTriangle>& list : triangles)
        for (const MeshColliderTriangle& triangle : list)
        {
            const Vec3D n = FaceNormal(triangle, false);
            for (const Vec3D& corner : corners)
            {
                const float o = vec3DotProduct(corner - triangle.corner, n);
                // The corner must be on or behind the face while the box's centre is on or in
                // front of it, so that the face's plane cuts the box between the two. A box whose
                // centre is behind the face gets no contact from it.
                if (!(o <= 0.0f && vec3DotProduct(box.centre - triangle.corner, n) >= 0.0f))
                    continue;
                const Vec3D f = corner - n * o;
                if (!StrictlyInside(triangle, n, f))
                    continue;
                // The distance of the corner behind the plane: o = -0.2 gives a depth of about
                // 0.2.
                const float depth = std::fabs(vec3DotProduct(corner - f, n));
                if (depth > deep.depth)
                    deep = {n, f, depth, true};
            }
        }

    for (const std::vector<MeshColliderEdge>& list : edges)
        for (const MeshColliderEdge& meshEdge : list)
        {
            const Vec3D sm = meshEdge.start;
            const Vec3D dm = meshEdge.end - meshEdge.start;
            // The shallowest crossing of this mesh edge with the box's edges. After the inner loop
            // it competes with those of the other mesh edges, again for the smallest depth.
            SphereTouch nearest;
            nearest.depth = largestFloat;
            for (const auto& boxEdge : BoxCollider::edges)
            {
                const Vec3D se = corners[boxEdge[0]];
                const Vec3D de = corners[boxEdge[1]] - se;
                const Vec3D cross = vec3CrossProduct(dm, de);
                if (AllSmall(cross))
                    continue;
                const Vec3D n = Normalised(cross);
                const Vec3D pm = Normalised(vec3CrossProduct(n, dm));
                const Vec3D pe = Normalised(vec3CrossProduct(de, n));
                if (std::fabs(vec3DotProduct(pe, dm)) < epsilon || std::fabs(vec3DotProduct(pm, de)) < epsilon)
                    continue;
                // Position of the crossing along the mesh edge, and tParam that along the box
                // edge. Here they are not clamped as in the sphere and capsule tests: a value
                // outside 0..1 means the edges pass each other and the pair is dropped.
                const float sParam = vec3DotProduct(se - sm, pe) / vec3DotProduct(pe, dm);
                const float tParam = vec3DotProduct(sm - se, pm) / vec3DotProduct(pm, de);
                // Written as a negated range so that a NaN parameter also drops the pair.
                if (!(sParam >= 0.0f && sParam <= 1.0f && tParam >= 0.0f && tParam <= 1.0f))
                    continue;
                const Vec3D qm = sm + dm * sParam;
                const Vec3D qe = se + de * tParam;
                // The mesh edge has to reach further in toward the box centre than the box edge.
                if (!(vec3SquareLength(qe - box.centre) > vec3SquareLength(qm - box.centre)))
                    continue;
                // The common perpendicular turned away from the box's centre on the mesh edge's
                // side. The box edge must lie on that side as well, otherwise the two are on
                // opposite sides of the centre.
                const Vec3D outward = vec3DotProduct(n, qm - box.centre) > 0.0f ? n : -n;
                if (!(vec3DotProduct(outward, qe - box.centre) > 0.0f))
                    continue;
                const float depth = std::fabs(vec3DotProduct(qm - qe, n));
                // The contact point is put halfway between the two edges, as neither of them owns
                // it.
                if (depth < nearest.depth)
                    nearest = {n, (qm + qe) * 0.5f, depth, true};
            }
            if (nearest.found && nearest.depth < edge.depth)
                edge = nearest;
        }

    // Both found: the deeper one, the vertex-and-corner result on ties.
    if (!deep.found && !edge.found)
        return false;
    if (!edge.found || (deep.found && deep.depth >= edge.depth))
        touch = deep;
    else
        touch = edge;
    return true;
}

bool MeshCollider::DetectCollision(BoxCollider* other, ContactSet3D* set)
{
    if (!RefreshCache())
        return false;
    // Taken once in world space, so the test and the turning of the normal below use the same
    // centre.
    const BoxCollider::Geometry box = other->WorldGeometry();
    SphereTouch touch;
    if (!TouchBox(box, touch))
        return false;
    // From the mesh toward the box.
    Vec3D normal = touch.normal;
    if (vec3DotProduct(normal, touch.point - box.centre) > 0.0f)
        normal = -normal;
    return FileContact(other, set, normal, touch.point, touch.depth);
}

bool MeshCollider::TouchCapsule(const WorldCapsule& capsule, const Vec3D unitAxes[3], SphereTouch& touch) const
{
    // Reads the cached vertices, edges and triangles, so RefreshCache must have run. unitAxes must
    // have unit length, because it is scaled by the radius and the height below.
    const Vec3D m = GetCentre();
    const Vec3D c = capsule.centre;
    const float r = capsule.radius;
    const Vec3D a0 = capsule.a0;
    const Vec3D dA = capsule.dA;

    // Separation along the one axis between the centres.
    const Vec3D a = Normalised(m - c);
    float cMin = largestFloat, cMax = -largestFloat;
    // The three bits of corner pick the sign on each axis: corner 5 is binary 101 and gives +r on
    // axis 0, minus half the height on axis 1 and +r on axis 2.
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vec3D p = c + unitAxes[0] * ((corner & 1) ? r : -r) +
                        unitAxes[1] * ((corner & 2) ? capsule.height * 0.5f : -capsule.height * 0.5f) +
                        unitAxes[2] * ((corner & 4) ? r : -r);
        const float along = vec3DotProduct(p, a);
        cMin = std::min(cMin, along);
        cMax = std::max(cMax, along);
    }
    // With no vertices the range stays inverted, from the largest float to its negative, so the
    // comparison below reports a gap and the result is false.
    float mMin = largestFloat, mMax = -largestFloat;
    for (const Vec3D& v : vertices)
    {
        const float along = vec3DotProduct(m + v, a);
        mMin = std::min(mMin, along);
        mMax = std::max(mMax, along);
    }
    // A gap on one axis proves that the shapes are apart and saves the loops below. An overlap on
    // it proves nothing, so the full tests follow.
    if (cMax < mMin || mMax < cMin)
        return false;

    SphereTouch deep;
    deep.depth = smallestNormal;
    SphereTouch edge;
    edge.depth = largestFloat;
    // A core segment without length has no direction and would divide by 0 below. The nearest
    // point is then fixed at a0, as for a sphere.
    const bool pointLike = dA.x == 0.0f && dA.y == 0.0f && dA.z == 0.0f;
    const Vec3D axisUnit = Normalised(dA);
    const float axisLength = pointLike ? 0.0f : vec3Length(dA);
    for (const Vec3D& v : vertices)
    {
        const Vec3D p = m + v;
        // The nearest point on the core segment as a fraction: with a length of 4, a vertex 1
        // along it gives 0.25, and one 6 along it is held at 1.
        const float t = pointLike ? 0.0f : std::clamp(vec3DotProduct(p - a0, axisUnit) / axisLength, 0.0f, 1.0f);
        const Vec3D q = p - (a0 + dA * t);
        if (vec3SquareLength(q) < r * r)
        {
            const float depth = r - std::sqrt(vec3SquareLength(q));
            if (depth > deep.depth)
                deep = {Normalised(q), p, depth, true};
        }
    }
    for (const std::vector<MeshColliderTriangle>& list : triangles)
        for (const MeshColliderTriangle& triangle : list)
            for (const Vec3D& end : {capsule.a0, capsule.a1})
            {
                const Vec3D n = FaceNormal(triangle, false);
                // Faces are tested against the spheres at the two ends of the core segment. This
                // is the foot of the perpendicular from that end to the face's plane.
                const Vec3D x = end - n * vec3DotProduct(n, end - triangle.corner);
                if (!StrictlyInside(triangle, n, x) || vec3SquareLength(end - x) >= r * r)
                    continue;
                const float g = GapAbove(n, end - x);
                // An end behind the face still touches here, unlike a sphere's centre in
                // TouchSphere. With r = 0.5, an end 0.1 in front gives 0.4 and an end 0.1 behind
                // gives 0.6.
                const float depth = g >= 0.0f ? r - g : r + std::fabs(g);
                if (depth > deep.depth)
                    deep = {n, x, depth, true};
            }
    for (const std::vector<MeshColliderEdge>& list : edges)
        for (const MeshColliderEdge& segment : list)
        {
            const Vec3D p = segment.start;
            const Vec3D e = segment.end - segment.start;
            const Vec3D x = vec3CrossProduct(dA, e);
            if (AllSmall(x))
                continue;
            const Vec3D n = Normalised(x);
            // The same solution for two lines as in the moving sphere cast: pA is perpendicular to
            // the core segment and gives the position on the edge, pE is perpendicular to the edge
            // and gives the position on the core segment.
            const Vec3D pA = Normalised(vec3CrossProduct(n, dA));
            const Vec3D pE = Normalised(vec3CrossProduct(e, n));
            if (std::fabs(vec3DotProduct(dA, pE)) < epsilon || std::fabs(vec3DotProduct(e, pA)) < epsilon)
                continue;
            // Clamped, so when the lines come closest beyond an end, that end is used instead.
            const float tE = std::clamp(vec3DotProduct(a0 - p, pA) / vec3DotProduct(e, pA), 0.0f, 1.0f);
            const float tA = std::clamp(vec3DotProduct(p - a0, pE) / vec3DotProduct(dA, pE), 0.0f, 1.0f);
            const Vec3D onEdge = p + e * tE;
            const Vec3D q = onEdge - (a0 + dA * tA);
            if (vec3SquareLength(q) < r * r)
            {
                const float depth = r - std::sqrt(vec3SquareLength(q));
                if (depth < edge.depth)
                    edge = {Normalised(q), onEdge, depth, true};
            }
        }

    if (!deep.found && !edge.found)
        return false;
    // Equal depths go to the vertex or face candidate, as in Choose.
    touch = edge.found && (!deep.found || edge.depth > deep.depth) ? edge : deep;
    return true;
}

bool MeshCollider::DetectCollision(CapsuleCollider* other, ContactSet3D* set)
{
    if (!RefreshCache())
        return false;
    const WorldCapsule capsule = other->GetWorldCapsule();
    const Vec3D* axes = other->GetGameObject()->GetTransform()->GetAxes();
    // The transform's axes are brought to unit length because TouchCapsule multiplies them by
    // world lengths; any scale left in them would count twice.
    const Vec3D unitAxes[3] = {Normalised(axes[0]), Normalised(axes[1]), Normalised(axes[2])};
    SphereTouch touch;
    if (!TouchCapsule(capsule, unitAxes, touch))
        return false;
    // From the mesh toward the capsule.
    Vec3D normal = touch.normal;
    if (vec3DotProduct(touch.point - capsule.centre, normal) > 0.0f)
        normal = -normal;
    return FileContact(other, set, normal, touch.point, touch.depth);
}

namespace
{
// One side of the mesh-mesh test: a model placed by its collider's centre and linear part.
struct PlacedModel
{
    const Model* model;
    // World points are centre + Linear(world, position), so the matrix supplies rotation and scale
    // and the centre supplies the position.
    Vec3D centre;
    Mtx44 world;
};

bool FaceIsValid(const Mesh& mesh, const Meshfaces& face)
{
    // A mesh without vertices makes each of its faces invalid, since no index is below 0.
    const std::size_t count = mesh.m_vertices.size();
    return face.mInd[0] < count && face.mInd[1] < count && face.mInd[2] < count;
}

Vec3D StoredNormal(const Meshfaces& face)
{
    return Vec3D(face.mNormal.x, face.mNormal.y, face.mNormal.z);
}

// The shallowest of the deepest crossings of other's triangle edges through each face of outer;
// false when no face of outer is crossed. malformed is set when a face addresses no vertex.
bool CrossFaces(const PlacedModel& outer, const PlacedModel& inner, MeshCollider::SphereTouch& result,
                bool& malformed)
{
    // Works in two levels: for one outer face the deepest crossing is its candidate, and among the
    // faces the shallowest candidate wins. Faces with depths of 0.5 and 0.2 give the one with 0.2,
    // the shorter way apart.
    result.depth = largestFloat;
    result.found = false;
    for (const Mesh* meshF : outer.model->GetMeshes())
        for (const Meshfaces& f : meshF->m_faceMesh)
        {
            if (!FaceIsValid(*meshF, f))
            {
                malformed = true;
                continue;
            }
            const Vec3D nF = Linear(outer.world, StoredNormal(f));
            const Vec3D v0 = meshF->m_vertices[f.mInd[0]].position;
            const Vec3D v1 = meshF->m_vertices[f.mInd[1]].position;
            const Vec3D v2 = meshF->m_vertices[f.mInd[2]].position;
            // Built in the same form as the cached triangles but straight from the model, so this
            // test does not depend on either collider's cache.
            MeshColliderTriangle face{outer.centre + Linear(outer.world, v0), Linear(outer.world, v1 - v0),
                                      Linear(outer.world, v2 - v0), Linear(outer.world, v2 - v1), nF};
            const Vec3D n = FaceNormal(face, false);
            MeshCollider::SphereTouch candidate;
            for (const Mesh* meshG : inner.model->GetMeshes())
                for (const Meshfaces& g : meshG->m_faceMesh)
                {
                    if (!FaceIsValid(*meshG, g))
                    {
                        malformed = true;
                        continue;
                    }
                    // Faces that point the same way do not collide.
                    if (vec3DotProduct(Linear(inner.world, StoredNormal(g)), nF) > 0.0f)
                        continue;
                    Vec3D t[3];
                    float d[3];
                    for (int k = 0; k < 3; ++k)
                    {
                        t[k] = inner.centre + Linear(inner.world, meshG->m_vertices[g.mInd[k]].position);
                        d[k] = vec3DotProduct(n, t[k] - face.corner);
                    }
                    // All three corners strictly on one side means that no edge can cross the
                    // plane. A corner exactly in the plane, with distance 0, keeps the triangle in
                    // the test.
                    if ((d[0] < 0.0f && d[1] < 0.0f && d[2] < 0.0f) || (d[0] > 0.0f && d[1] > 0.0f && d[2] > 0.0f))
                        continue;
                    for (int k = 0; k < 3; ++k)
                    {
                        const Vec3D w = t[k];
                        // The remainder closes the loop: the edges run 0 to 1, 1 to 2 and 2 to 0.
                        const Vec3D direction = t[(k + 1) % 3] - w;
                        const float a = vec3DotProduct(direction, n);
                        if (std::fabs(a) < epsilon)
                            continue;
                        // The height of w over the face with its sign reversed, so it is positive
                        // when w is behind. For a face at y = 0 with n (0, 1, 0) and an edge from
                        // y = -0.5 to y = 1.5, it is 0.5, a is 2 and param is 0.25.
                        const float sDistance = -vec3DotProduct(w - face.corner, n);
                        const float param = sDistance / a;
                        if (param < 0.0f || param > 1.0f)
                            continue;
                        const Vec3D crossing = w + direction * param;
                        if (!StrictlyInside(face, n, crossing))
                            continue;
                        // The end of the edge that is behind the face. Its distance from the plane
                        // is the depth: in the example above that end is w and the depth 0.5.
                        const Vec3D behind = sDistance >= 0.0f ? w : w + direction;
                        const float depth = std::fabs(vec3DotProduct(n, behind - crossing));
                        if (!candidate.found || depth > candidate.depth)
                            candidate = {n, crossing, depth, true};
                    }
                }
            // Strict, so of two faces with the same depth the first one stays.
            if (candidate.found && candidate.depth < result.depth)
                result = candidate;
        }
    return result.found;
}
} // namespace

bool MeshCollider::DetectCollision(MeshCollider* other, ContactSet3D* set)
{
    // RefreshCache is not needed here, as CrossFaces reads both models with the matrices taken
    // below.
    if (model == nullptr || other->model == nullptr)
        return false;
    const PlacedModel a{model, GetCentre(), GetGameObject()->GetTransform()->getTransformMatrix()};
    const PlacedModel b{other->model, other->GetCentre(), other->GetGameObject()->GetTransform()->getTransformMatrix()};
    bool malformedA = false;
    bool malformedB = false;
    SphereTouch passA;
    SphereTouch passB;
    // Both orders are needed, because edges of one model can pierce a face of the other without
    // the reverse being true.
    CrossFaces(a, b, passA, malformedA);
    CrossFaces(b, a, passB, malformedB);
    // Each pass walks both models, so either flag names both.
    if (malformedA || malformedB)
    {
        // Each side is checked again to find which model has the bad faces, and
        // ReportMalformedFaces drops repeats.
        for (MeshCollider* side : {this, other})
        {
            bool bad = false;
            for (const Mesh* mesh : side->model->GetMeshes())
                for (const Meshfaces& face : mesh->m_faceMesh)
                    bad = bad || !FaceIsValid(*mesh, face);
            if (bad)
                side->ReportMalformedFaces();
        }
    }
    // Pass B's normals point from B toward A: turned to point from A toward B.
    passB.normal = -passB.normal;
    SphereTouch chosen;
    // The shallower pass gives the contact, and this mesh's own faces win on a tie: depths of 0.1
    // and 0.3 pick pass A.
    if (passA.found && (!passB.found || passA.depth <= passB.depth))
        chosen = passA;
    else if (passB.found)
        chosen = passB;
    else
        return false;

    // Draws the contact normal as a red line, 100 units long, for each pair that touches.
    LineData::DrawLine(chosen.point, chosen.point + chosen.normal * 100.0f, Vec4D(1.0f, 0.0f, 0.0f, 1.0f));
    return FileContact(other, set, chosen.normal, chosen.point, chosen.depth);
}

bool MeshCollider::DetectCollision(Collider3D* other, ContactSet3D* set)
{
    // The type of other is not known here. this is a MeshCollider, so the call selects the
    // overload for meshes on other's class, and the two colliders swap roles in it.
    return other->DetectCollision(this, set);
}

bool MeshCollider::DetectCollision(SphereCollider* other, ContactSet3D* set)
{
    // Must come before TouchSphere, which reads the lists as they are.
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
