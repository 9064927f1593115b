#include "systems/physics/capsulegeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "systems/core/math/mathfunctions.h"

namespace
{
constexpr float Largest = std::numeric_limits<float>::max();
constexpr float DenominatorGuard = 1.1920929e-7f;

Vec3D Normalised(const Vec3D& v)
{
    Vec3D out;
    vec3Normalize(out, v);
    return out;
}

bool AnyComponentAbove(const Vec3D& v, float limit)
{
    return std::fabs(v.x) > limit || std::fabs(v.y) > limit || std::fabs(v.z) > limit;
}

// Written out rather than std::clamp, so a NaN falls through instead of being undefined.
float Clamp01(float x)
{
    if (x < 0.0f)
        return 0.0f;
    if (x > 1.0f)
        return 1.0f;
    return x;
}

// The parameter on segment s0 + t * ds of the point nearest x, clamped, by the squared approximate length.
float ProjectOnSegment(const Vec3D& x, const Vec3D& s0, const Vec3D& ds)
{
    const float length = vec3Length(ds);
    return Clamp01(vec3DotProduct(x - s0, ds) / (length * length));
}

struct EndpointPair
{
    Vec3D onA;
    Vec3D onB;
    float distance = Largest;
    bool found = false;
};

// Projects x onto the segment and keeps the pair when it is the first below the largest float or
// strictly closer than the pair already held.
void TryEndpoint(const Vec3D& x, const Vec3D& s0, const Vec3D& ds, bool xOnB, EndpointPair& best)
{
    const float t = Clamp01(vec3DotProduct(x - s0, Normalised(ds)) / vec3Length(ds));
    const Vec3D y = s0 + ds * t;
    const float distance = vec3Length(x - y);
    if (best.found ? distance < best.distance : distance < Largest)
    {
        best.found = true;
        best.distance = distance;
        best.onA = xOnB ? y : x;
        best.onB = xOnB ? x : y;
    }
}

// The separation of an edge and the axis is the distance of their two lines, measured along a
// normal normalised by the fast length, from points that lie on them to rounding: true when the
// lines' distance is so far above limit that the separation cannot come below it. The margins
// cover the fast length's error many times over and the rounding at the coordinates' magnitude.
bool LinesClearlyApart(const Vec3D& across, const Vec3D& between, const Vec3D& start, const Vec3D& e, const Vec3D& a0,
                       const Vec3D& dA, float limit)
{
    const auto magnitude = [](const Vec3D& v) { return std::fabs(v.x) + std::fabs(v.y) + std::fabs(v.z); };
    const float rounding = 1e-5f * (magnitude(start) + magnitude(e) + magnitude(a0) + magnitude(dA));
    const float bound = (limit + rounding) / 0.997f;
    const float along = vec3DotProduct(across, between);
    // A NaN compares false and keeps the edge.
    return along * along > bound * bound * vec3SquareLength(across);
}

bool Outside01(float t)
{
    return t < 0.0f || t > 1.0f;
}

float NearerEnd(float t)
{
    return t > 1.0f ? 1.0f : 0.0f;
}

// The clamped line parameters of the general case, turned into points.
void ClampedLinePoints(const Vec3D& a0, const Vec3D& dA, const Vec3D& b0, const Vec3D& dB, float tA, float tB,
                       SegmentPairing pairing, Vec3D& onA, Vec3D& onB)
{
    const auto projectOnB = [&](const Vec3D& x) { return ProjectOnSegment(x, b0, dB); };
    const auto projectOnA = [&](const Vec3D& x) { return ProjectOnSegment(x, a0, dA); };
    if (pairing == SegmentPairing::Capsules && Outside01(tA) && Outside01(tB))
    {
        if (std::fabs(tB) < std::fabs(tA))
        {
            tA = NearerEnd(tA);
            tB = projectOnB(a0 + dA * tA);
        }
        else
        {
            tB = NearerEnd(tB);
            tA = projectOnA(b0 + dB * tB);
        }
    }
    else if (tA > 1.0f)
    {
        tA = 1.0f;
        tB = projectOnB(a0 + dA);
    }
    else if (tA < 0.0f)
    {
        tA = 0.0f;
        tB = projectOnB(a0);
    }
    else if (tB > 1.0f)
    {
        tB = 1.0f;
        tA = projectOnA(b0 + dB);
    }
    else if (tB < 0.0f)
    {
        tB = 0.0f;
        tA = projectOnA(b0);
    }
    onA = a0 + dA * tA;
    onB = b0 + dB * tB;
}
}

WorldCapsule MakeWorldCapsule(const Vec3D& centre, float radius, float height, const Vec3D& worldScale,
                              const Vec3D& worldAxisY)
{
    WorldCapsule capsule;
    capsule.centre = centre;
    capsule.radius = radius * std::max(worldScale.x, worldScale.z);
    capsule.height = std::max(height * worldScale.y, 2.0f * capsule.radius);
    capsule.length = capsule.height - 2.0f * capsule.radius;
    capsule.axis = Normalised(worldAxisY);
    const Vec3D halfAxis = capsule.axis * capsule.length / 2.0f;
    capsule.a0 = centre - halfAxis;
    capsule.a1 = centre + halfAxis;
    capsule.dA = capsule.a1 - capsule.a0;
    return capsule;
}

Vec3D CapsuleBoundingCube(const Mtx44& worldMatrix, float radius, float height, float worldHeight)
{
    const float size[3] = {2.0f * radius, height, 2.0f * radius};
    float side = 0.0f;
    for (int row = 0; row < 3; ++row)
    {
        float v = 0.0f;
        for (int column = 0; column < 3; ++column)
            v += worldMatrix.m[4 * row + column] * size[column];
        side = std::max(side, std::fabs(v));
    }
    // The signed sum can shrink below the capsule at some rotations; the capsule lies within half
    // its world height of its centre, so a cube of that side always holds it.
    side = std::max(side, worldHeight);
    return Vec3D(side, side, side);
}

Mtx33 CapsuleInertiaTensor(float worldRadius, float height)
{
    const float r = worldRadius;
    const float hc = std::max(height, 2.0f * r) - 2.0f * r;
    const float caps = 2.0f * (2.0f * Math::PI * r * r * r / 3.0f);
    const float cylinder = Math::PI * r * r * hc;
    const float across = (hc * hc / 2.0f + 0.4f * r * r + 0.375f * hc * r) * caps + (r * r / 4.0f + hc * hc / 12.0f) * cylinder;
    const float along = 0.5f * r * r * cylinder + 0.4f * r * r * caps;
    Mtx33 tensor = mtx33Zero();
    tensor.m[0] = across;
    tensor.m[4] = along;
    tensor.m[8] = across;
    return tensor;
}

SegmentClosestPoints ClosestPointsOfSegments(const Vec3D& a0, const Vec3D& a1, const Vec3D& b0, const Vec3D& b1,
                                             SegmentPairing pairing)
{
    const float eps = CapsuleEpsilon;
    const Vec3D dA = a1 - a0;
    const Vec3D dB = b1 - b0;

    // The reference direction: across both segments, or within their common plane when parallel.
    Vec3D n = vec3CrossProduct(dA, dB);
    if (!AnyComponentAbove(n, eps))
    {
        const Vec3D w = b0 - a0;
        if (AnyComponentAbove(dA, eps))
        {
            const Vec3D m = vec3CrossProduct(w, dA);
            n = AnyComponentAbove(m, eps) ? vec3CrossProduct(m, dA) : dA;
        }
        else if (AnyComponentAbove(dB, eps))
        {
            const Vec3D m = vec3CrossProduct(w, dB);
            n = AnyComponentAbove(m, eps) ? vec3CrossProduct(m, dB) : dB;
        }
        else
            n = w;
    }
    n = Normalised(n);

    const Vec3D pA = Normalised(vec3CrossProduct(n, dA));
    const Vec3D pB = Normalised(vec3CrossProduct(dB, n));
    const float kA = vec3DotProduct(dA, pB);
    const float kB = vec3DotProduct(dB, pA);

    SegmentClosestPoints result;
    result.onA = a0;
    result.onB = b0;
    bool normalFromPoints = true;

    if (std::fabs(kA) < eps || std::fabs(kB) < eps)
    {
        // Near parallel: project both ends of one segment on the other and compare the ranges.
        const Vec3D uA = Normalised(dA);
        const Vec3D uB = Normalised(dB);
        enum class Onto { A, B, None } onto = Onto::None;
        float s0 = 0.0f, s1 = 0.0f;
        if (std::fabs(vec3DotProduct(uA, dA)) >= eps)
        {
            onto = Onto::A;
            s0 = vec3DotProduct(b0 - a0, uA) / vec3DotProduct(uA, dA);
            s1 = vec3DotProduct(b1 - a0, uA) / vec3DotProduct(uA, dA);
        }
        else if (std::fabs(vec3DotProduct(uB, dB)) >= eps)
        {
            onto = Onto::B;
            s0 = vec3DotProduct(a0 - b0, uB) / vec3DotProduct(uB, dB);
            s1 = vec3DotProduct(a1 - b0, uB) / vec3DotProduct(uB, dB);
        }
        const auto footOnB = [&](const Vec3D& q) { return b0 + uB * vec3DotProduct(q - b0, uB); };
        const auto footOnA = [&](const Vec3D& q) { return a0 + uA * vec3DotProduct(q - a0, uA); };
        if ((s0 > 1.0f && s1 > 1.0f) || (s0 < 0.0f && s1 < 0.0f))
        {
            const bool beyond = s0 > 1.0f;
            // The nearer of the two projected ends; s1 on a tie.
            const float s = beyond ? (s0 < s1 ? s0 : s1) : (s0 > s1 ? s0 : s1);
            if (onto == Onto::A)
            {
                result.onA = beyond ? a1 : a0;
                result.onB = footOnB(a0 + dA * s);
            }
            else
            {
                result.onB = beyond ? b1 : b0;
                result.onA = footOnA(b0 + dB * s);
            }
        }
        else
        {
            const float s = (Clamp01(s0) + Clamp01(s1)) / 2.0f;
            if (onto == Onto::A)
            {
                result.onA = a0 + dA * s;
                result.onB = footOnB(result.onA);
            }
            else if (onto == Onto::B)
            {
                result.onB = b0 + dB * s;
                result.onA = footOnA(result.onB);
            }
            result.normal = n;
            normalFromPoints = false;
        }
    }
    else
    {
        const bool linesMeet = pairing == SegmentPairing::Sweep
                                   ? std::fabs(vec3DotProduct(a1 - b0, n)) < eps
                                   : std::fabs(vec3DotProduct(a1 - b0, n)) < eps &&
                                         std::fabs(vec3DotProduct(a0 - b1, n)) < eps;
        const float tA = vec3DotProduct(b0 - a0, pB) / kA;
        const float tB = vec3DotProduct(a0 - b0, pA) / kB;
        ClampedLinePoints(a0, dA, b0, dB, tA, tB, pairing, result.onA, result.onB);
        if (linesMeet)
        {
            EndpointPair best;
            TryEndpoint(b0, a0, dA, true, best);
            TryEndpoint(b1, a0, dA, true, best);
            TryEndpoint(a0, b0, dB, false, best);
            TryEndpoint(a1, b0, dB, false, best);
            // Lines that pass near each other may also cross between the ends: of the endpoint pair
            // and the clamped line points the closer wins, the endpoint pair on a tie.
            if (best.found && vec3SquareDistance(best.onA, best.onB) <= vec3SquareDistance(result.onA, result.onB))
            {
                result.onA = best.onA;
                result.onB = best.onB;
            }
        }
    }

    if (normalFromPoints)
        result.normal = Normalised(result.onA - result.onB);
    return result;
}

bool CapsuleCapsuleContact(const WorldCapsule& self, const WorldCapsule& other, PairContact& contact)
{
    const SegmentClosestPoints closest =
        ClosestPointsOfSegments(self.a0, self.a1, other.a0, other.a1, SegmentPairing::Capsules);
    const float reach = self.radius + other.radius;
    const float squareDistance = vec3SquareDistance(closest.onA, closest.onB);
    if (squareDistance > reach * reach)
        return false;
    Vec3D normal = closest.normal;
    if (vec3DotProduct(self.centre - other.centre, normal) > 0.0f)
        normal = -normal;
    contact.normal = normal;
    contact.point = (closest.onA + closest.onB) / 2.0f;
    contact.penetration = reach - 1.0f / fastInvSqrt(squareDistance);
    return true;
}

bool SphereCapsuleContact(const Vec3D& sphereCentre, float sphereRadius, const WorldCapsule& capsule,
                          bool sphereReceives, PairContact& contact)
{
    const Vec3D d = capsule.a1 - capsule.a0;
    const float t = Clamp01(vec3DotProduct(Normalised(d), sphereCentre - capsule.a0) / vec3Length(d));
    const Vec3D p = capsule.a0 + d * t;
    const float distance = vec3Length(p - sphereCentre);
    const float reach = sphereRadius + capsule.radius;
    if (distance > reach)
        return false;
    Vec3D normal = Normalised(p - sphereCentre);
    const Vec3D toward = sphereReceives ? sphereCentre - capsule.centre : capsule.centre - sphereCentre;
    if (vec3DotProduct(toward, normal) > 0.0f)
        normal = -normal;
    contact.normal = normal;
    contact.point = (sphereCentre + p) / 2.0f;
    contact.penetration = reach - distance;
    return true;
}

bool BoxCapsuleContact(const BoxCollider::Geometry& given, const WorldCapsule& capsule, bool boxReceives, PairContact& contact)
{
    // The box's axes come normalised by the fast length, which scales every coordinate taken
    // along them; through Local and back through World the closest point then drifts from the
    // true one in proportion to its distance from the centre, and a capsule resting far from a
    // floor's centre got a tilted normal that slid it away. The pair test uses exact axes.
    BoxCollider::Geometry box = given;
    for (Vec3D& axis : box.axes)
    {
        const float length = std::sqrt(axis.sqrMagnitude());
        if (length > 0.0f)
            axis /= length;
    }
    const float r = capsule.radius;
    const float inflated[3] = {box.halfExtents[0] + r, box.halfExtents[1] + r, box.halfExtents[2] + r};
    const Vec3D d = box.Local(capsule.centre);
    float best = Largest;
    Vec3D q;

    // Ends of the axis inside the inflated box, by their depth toward the face on the centre's side.
    for (const Vec3D& end : {capsule.a0, capsule.a1})
    {
        const Vec3D p = box.Local(end);
        float slack[3];
        bool inside = true;
        for (int k = 0; k < 3; ++k)
        {
            slack[k] = inflated[k] - std::fabs(p[k]);
            inside = inside && !(slack[k] < 0.0f);
        }
        if (!inside)
            continue;
        for (int k = 0; k < 3; ++k)
        {
            if ((p[k] < 0.0f && d[k] > p[k]) || (p[k] >= 0.0f && d[k] < p[k]))
                slack[k] = 2.0f * inflated[k] - slack[k];
            if (slack[k] < best)
            {
                best = slack[k];
                q = end;
            }
        }
    }

    // Box edges against the axis, by their separation along the common normal.
    const Vec3D& dA = capsule.dA;
    const std::array<Vec3D, 8> corners = box.Corners();
    for (const auto& edge : BoxCollider::edges)
    {
        const Vec3D start = corners[edge[0]];
        const Vec3D e = corners[edge[1]] - start;
        const Vec3D across = vec3CrossProduct(e, dA);
        if (!AnyComponentAbove(across, CapsuleEpsilon))
            continue;
        if (best < Largest && LinesClearlyApart(across, start - capsule.a0, start, e, capsule.a0, dA, best))
            continue;
        const Vec3D n = Normalised(across);
        const Vec3D pE = Normalised(vec3CrossProduct(n, e));
        const Vec3D pA = Normalised(vec3CrossProduct(dA, n));
        if (std::fabs(vec3DotProduct(pA, e)) < DenominatorGuard || std::fabs(vec3DotProduct(pE, dA)) < DenominatorGuard)
            continue;
        const float tE = Clamp01(vec3DotProduct(capsule.a0 - start, pA) / vec3DotProduct(e, pA));
        const float tA = Clamp01(vec3DotProduct(start - capsule.a0, pE) / vec3DotProduct(dA, pE));
        const Vec3D onAxis = capsule.a0 + dA * tA;
        const Vec3D onEdge = start + e * tE;
        const float separation = std::fabs(vec3DotProduct(n, onEdge - onAxis));
        if (separation < best)
        {
            best = separation;
            q = onAxis;
        }
    }

    if (best == Largest)
        return false;
    const Vec3D local = box.Local(q);
    for (int k = 0; k < 3; ++k)
        if (std::fabs(local[k]) > inflated[k])
            return false;
    Vec3D g;
    for (int k = 0; k < 3; ++k)
        g[k] = std::max(-box.halfExtents[k], std::min(local[k], box.halfExtents[k]));
    const float squareDistance = vec3SquareDistance(g, local);
    if (squareDistance > r * r)
        return false;
    const Vec3D k = box.World(g);
    contact.normal = Normalised(boxReceives ? q - k : k - q);
    contact.point = k;
    contact.penetration = r - std::sqrt(squareDistance);
    return true;
}
