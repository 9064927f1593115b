/*
 * Tests rays and swept spheres against spheres, boxes and capsules. Each test works on its
 * arguments alone: it normalises the direction, limits it to the cast length and finds the point
 * that decides the outcome. A miss returns false and leaves the hit record untouched; a hit fills
 * point, normal and distance together at the end. Distance is the straight line from the cast's
 * origin to the reported point, so for a sweep it is not the length the sphere travelled.
 */
#include "systems/physics/castgeometry.h"

#include <cmath>
#include <limits>

#include "systems/physics/capsulegeometry.h"

namespace
{
// Stands for "no candidate yet" in SweepBox.
constexpr float Largest = std::numeric_limits<float>::max();
constexpr float DenominatorGuard = 1.1920929e-7f;

Vec3D Normalised(const Vec3D& v)
{
    Vec3D out;
    vec3Normalize(out, v);
    return out;
}

float Clamp01(float x)
{
    if (x < 0.0f)
        return 0.0f;
    if (x > 1.0f)
        return 1.0f;
    return x;
}

// NaN fails both comparisons and so counts as outside.
bool Inside01(float x)
{
    return x >= 0.0f && x <= 1.0f;
}

// One box side as a rectangle that starts at corner and runs extentU along u and extentV along v.
// The extents are full lengths, and the normal points out of the box.
struct Face
{
    Vec3D corner;
    Vec3D u;
    Vec3D v;
    Vec3D normal;
    float extentU;
    float extentV;
};
}

// Reports the point of the ray nearest the centre. From the origin along +x with maxDistance 10, a
// sphere at (5, 1, 0) of radius 2 gives u = 5 and point (5, 0, 0); the squared distance 1 is
// within 4, so it is a hit at distance 5 with normal (0, -1, 0).
bool RaySphere(const Vec3D& origin, const Vec3D& direction, float maxDistance, const Vec3D& centre, float radius,
               CastContact& hit)
{
    const Vec3D dn = Normalised(direction);
    const float u = vec3DotProduct(dn, centre - origin);
    // A centre behind the origin clamps to 0, so such a sphere is hit only if it contains the
    // origin.
    const float t = u <= maxDistance ? (u < 0.0f ? 0.0f : u) : maxDistance;
    const Vec3D p = origin + dn * t;
    if (vec3SquareDistance(p, centre) > radius * radius)
        return false;
    hit.point = p;
    hit.normal = Normalised(p - centre);
    hit.distance = vec3Length(p - origin);
    return true;
}

bool RayBox(const Vec3D& origin, const Vec3D& direction, float maxDistance, const BoxCollider::Geometry& box, CastContact& hit)
{
    // The segment carries the full cast length, which makes s below a fraction from 0 to 1.
    const Vec3D seg = Normalised(direction) * maxDistance;
    const Vec3D& c = box.centre;
    const Vec3D h0 = box.axes[0] * box.halfExtents[0];
    const Vec3D h1 = box.axes[1] * box.halfExtents[1];
    const Vec3D h2 = box.axes[2] * box.halfExtents[2];
    const Vec3D low = c - h0 - h1 - h2;
    const float w = 2.0f * box.halfExtents[0], hgt = 2.0f * box.halfExtents[1], dpt = 2.0f * box.halfExtents[2];
    // Each corner is the one from which the face extends along positive u and v, as the bounds
    // test in the loop expects.
    const Face faces[6] = {
        {c - h0 + h1 - h2, box.axes[0], box.axes[2], box.axes[1], w, dpt},
        {low, box.axes[0], box.axes[2], -box.axes[1], w, dpt},
        {low, box.axes[2], box.axes[1], -box.axes[0], dpt, hgt},
        {c + h0 - h1 - h2, box.axes[2], box.axes[1], box.axes[0], dpt, hgt},
        {low, box.axes[0], box.axes[1], -box.axes[2], w, hgt},
        {c - h0 - h1 + h2, box.axes[0], box.axes[1], box.axes[2], w, hgt},
    };
    bool found = false;
    Vec3D bestPoint, bestNormal;
    for (const Face& face : faces)
    {
        const float den = vec3DotProduct(seg, face.normal);
        if (std::fabs(den) < DenominatorGuard)
            continue;
        // Solves for the crossing with the face's plane. For a face at x = 4 with normal -x and a
        // segment of 10 along +x from the origin, den is -10 and s is -4 / -10 = 0.4.
        const float s = -vec3DotProduct(origin - face.corner, face.normal) / den;
        if (!Inside01(s))
            continue;
        const Vec3D a = origin + seg * s;
        const float alongU = vec3DotProduct(a - face.corner, face.u);
        const float alongV = vec3DotProduct(a - face.corner, face.v);
        if (!(alongU >= 0.0f && alongU <= face.extentU && alongV >= 0.0f && alongV <= face.extentV))
            continue;
        // Faces are not culled by direction, so a ray that starts inside reports the face it
        // leaves through. On a tie, as at a shared edge, the earlier face stays.
        if (!found || vec3SquareDistance(a, origin) < vec3SquareDistance(bestPoint, origin))
        {
            found = true;
            bestPoint = a;
            bestNormal = face.normal;
        }
    }
    if (!found)
        return false;
    hit.point = bestPoint;
    hit.normal = bestNormal;
    hit.distance = vec3Length(bestPoint - origin);
    return true;
}

// Takes the axis point nearest the ray's middle, then the ray point nearest to that, and compares
// the gap between the two with the radius.
bool RayCapsule(const Vec3D& origin, const Vec3D& direction, float maxDistance, const WorldCapsule& capsule,
                CastContact& hit)
{
    const Vec3D dn = Normalised(direction);
    const Vec3D middle = origin + dn * maxDistance / 2.0f;
    float t = 0.0f;
    // With zero length the division is skipped and the capsule is tested as a sphere around a0.
    if (capsule.length != 0.0f)
        t = Clamp01(vec3DotProduct(middle - capsule.a0, Normalised(capsule.dA)) / capsule.length);
    const Vec3D p = capsule.a0 + capsule.dA * t;
    const float along = vec3DotProduct(p - origin, dn);
    if (std::fabs(along) - capsule.radius > maxDistance)
        return false;
    const float s = along > maxDistance ? maxDistance : (along < 0.0f ? 0.0f : along);
    const Vec3D q = origin + dn * s;
    if (vec3SquareDistance(q, p) > capsule.radius * capsule.radius)
        return false;
    hit.point = q;
    hit.normal = Normalised(q - p);
    hit.distance = vec3Length(q - origin);
    return true;
}

bool SweepSphere(const Vec3D& origin, float radius, const Vec3D& direction, float distance, const Vec3D& centre,
                 float sphereRadius, CastContact& hit)
{
    const Vec3D sweep = Normalised(direction) * distance;
    const Vec3D middle = origin + sweep / 2.0f;
    const float t = Clamp01(vec3DotProduct(Normalised(sweep), centre - origin) / vec3Length(sweep));
    const Vec3D p = origin + sweep * t;
    if (vec3Length(p - centre) > sphereRadius + radius)
        return false;
    Vec3D n = Normalised(p - centre);
    // Turns the normal toward the side of the sphere on which the middle of the sweep lies.
    if (vec3DotProduct(centre - middle, n) > 0.0f)
        n = -n;
    hit.point = (p + centre) / 2.0f;
    hit.normal = n;
    hit.distance = vec3Length(origin - hit.point);
    return true;
}

// Gathers candidate points on the sweep, keeps the one with the smallest depth or edge separation,
// and only then tests that point against the box with its corners rounded by the radius.
bool SweepBox(const Vec3D& origin, float radius, const Vec3D& direction, float distance, const BoxCollider::Geometry& box,
              CastContact& hit)
{
    const Vec3D sweep = Normalised(direction) * distance;
    const Vec3D middle = origin + sweep / 2.0f;
    const Vec3D end = origin + sweep;
    const Vec3D localMiddle = box.Local(middle);
    float best = Largest;
    Vec3D candidate;

    // Ends of the sweep inside the grown box, by their depth toward the face on the middle's side.
    for (const Vec3D& point : {origin, end})
    {
        const Vec3D r = box.Local(point);
        float depth[3];
        bool inside = true;
        for (int k = 0; k < 3; ++k)
        {
            // Depth below the nearer face of the grown box on this axis; exactly 0 still counts as
            // inside.
            depth[k] = (box.halfExtents[k] + radius) - std::fabs(r[k]);
            inside = inside && !(depth[k] < 0.0f);
        }
        if (!inside)
            continue;
        for (int k = 0; k < 3; ++k)
        {
            const float m = localMiddle[k];
            // The middle lies inward of this end, so the opposite face is measured instead. With
            // half extent 1, radius 0.5 and r = 0.9, depth 0.6 becomes 3 - 0.6 = 2.4.
            if ((r[k] < 0.0f && m > r[k]) || (r[k] >= 0.0f && m < r[k]))
                depth[k] = 2.0f * (box.halfExtents[k] + radius) - depth[k];
            if (depth[k] < best)
            {
                best = depth[k];
                candidate = point;
            }
        }
    }

    // Box edges that the sweep passes, by their separation along the common normal.
    const std::array<Vec3D, 8> corners = box.Corners();
    for (const auto& edge : BoxCollider::edges)
    {
        const Vec3D start = corners[edge[0]];
        const Vec3D dE = corners[edge[1]] - start;
        const Vec3D across = vec3CrossProduct(dE, sweep);
        if (!(std::fabs(across.x) > CapsuleEpsilon || std::fabs(across.y) > CapsuleEpsilon ||
              std::fabs(across.z) > CapsuleEpsilon))
            continue;
        const Vec3D n = Normalised(across);
        const Vec3D pE = Normalised(vec3CrossProduct(n, dE));
        const Vec3D pS = Normalised(vec3CrossProduct(sweep, n));
        // Each helper vector is perpendicular to one of the two lines, which leaves one unknown in
        // each division below; near zero that division has no usable result.
        if (std::fabs(vec3DotProduct(pS, dE)) < DenominatorGuard || std::fabs(vec3DotProduct(pE, sweep)) < DenominatorGuard)
            continue;
        const float sE = vec3DotProduct(origin - start, pS) / vec3DotProduct(pS, dE);
        const float tS = vec3DotProduct(start - origin, pE) / vec3DotProduct(pE, sweep);
        if (!Inside01(sE) || !Inside01(tS))
            continue;
        const Vec3D onSweep = origin + sweep * tS;
        // The two points differ only along n, so this projection is their full distance.
        const float separation = std::fabs(vec3DotProduct((start + dE * sE) - onSweep, n));
        if (separation < best)
        {
            best = separation;
            candidate = onSweep;
        }
    }

    if (best == Largest)
        return false;
    const Vec3D local = box.Local(candidate);
    for (int k = 0; k < 3; ++k)
        if (std::fabs(local[k]) > box.halfExtents[k] + radius)
            return false;
    Vec3D clamped;
    for (int k = 0; k < 3; ++k)
        clamped[k] = std::fmax(-box.halfExtents[k], std::fmin(local[k], box.halfExtents[k]));
    const Vec3D q = box.World(clamped);
    // The grown box has square corners, the swept sphere does not. With half extents 1 and radius
    // 0.5, local (1.4, 1.4, 0) passes the axis test, but its squared distance to (1, 1, 0) is
    // 0.32, above 0.25, so it misses.
    if (vec3SquareDistance(candidate, q) > radius * radius)
        return false;
    hit.point = q;
    hit.normal = Normalised(candidate - q);
    hit.distance = vec3Length(origin - q);
    return true;
}

bool SweepCapsule(const Vec3D& origin, float radius, const Vec3D& direction, float distance,
                  const WorldCapsule& capsule, CastContact& hit)
{
    const Vec3D sweep = Normalised(direction) * distance;
    const SegmentClosestPoints closest =
        ClosestPointsOfSegments(capsule.a0, capsule.a1, origin, origin + sweep, SegmentPairing::Sweep);
    const float reach = capsule.radius + radius;
    if (vec3SquareDistance(closest.onA, closest.onB) > reach * reach)
        return false;
    Vec3D n = closest.normal;
    // Same orientation rule as in SweepSphere, with the capsule's centre as reference.
    if (vec3DotProduct(capsule.centre - (origin + sweep / 2.0f), n) > 0.0f)
        n = -n;
    hit.point = (closest.onA + closest.onB) / 2.0f;
    hit.normal = n;
    hit.distance = vec3Length(origin - hit.point);
    return true;
}
