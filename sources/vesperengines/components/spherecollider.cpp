/*
 * Gives a sphere its world-space size, inertia, debug shape, pair tests and cast tests, all sized
 * by WorldRadius. A pair test can arrive through the Collider3D overload, which calls back on the
 * other collider so that the overload for the concrete pair runs. The mesh, sphere and box
 * overloads hand FileContact a normal that points from this sphere toward the other shape. Casts
 * filter first, then test the geometry, then report the hit.
 */
#include "vesperengines/components/spherecollider.h"

#include "systems/physics/castgeometry.h"
#include "systems/physics/contact3d.h"
#include "vesperengines/components/capsulecollider.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/meshcollider.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/spheretests.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>

// The largest scale axis wins, so uneven scale still leaves a sphere: radius 0.5 with scale (1, 3,
// 2) gives 1.5.
float SphereCollider::WorldRadius() const
{
    const Vec3D scale = WorldScale();
    return radius * std::max({scale.x, scale.y, scale.z});
}

void SphereCollider::ColliderAwake()
{
    RefuseWith2DPhysics();
}

Vec3D SphereCollider::GetBoundingBoxSize()
{
    const float diameter = 2.0f * WorldRadius();
    return Vec3D(diameter, diameter, diameter);
}

// Solid sphere about its own centre, 2/5 of mass times radius squared: mass 10 and radius 0.5 give
// 1.0 on the diagonal. The offset does not enter, and body must not be null.
Mtx33 SphereCollider::CalculateInertiaTensor(Rigidbody3D* body)
{
    const float r = WorldRadius();
    const float moment = 0.4f * body->mass * r * r;
    return Mtx33(moment, 0.0f, 0.0f, 0.0f, moment, 0.0f, 0.0f, 0.0f, moment);
}

ColliderDebugShape SphereCollider::DebugShape() const
{
    ColliderDebugShape shape;
    shape.centre = GetGameObject()->GetTransform()->GetWorldPosition() + offset;
    shape.radius = WorldRadius();
    shape.colour = DebugColour();
    return shape;
}

void SphereCollider::DebugDraw()
{
    if (IsRunning())
        SubmitDebugShape(DebugShape());
}

bool SphereCollider::DetectCollision(Collider3D* other, ContactSet3D* set)
{
    // Here this has the static type SphereCollider*, which selects the other collider's sphere
    // overload.
    return other->DetectCollision(this, set);
}

bool SphereCollider::DetectCollision(MeshCollider* other, ContactSet3D* set)
{
    // The cache has to be refreshed before the touch test; a failed refresh counts as no contact.
    if (!other->RefreshCache())
        return false;
    const Vec3D centre = GetCentre();
    MeshCollider::SphereTouch touch;
    if (!other->TouchSphere(centre, WorldRadius(), touch))
        return false;
    // From the sphere's centre toward the mesh: the exact negation of the other order's normal.
    Vec3D normal = touch.normal;
    if (!(vec3DotProduct(touch.point - centre, normal) > 0.0f))
        normal = -normal;
    return FileContact(other, set, normal, touch.point, touch.depth);
}

bool SphereCollider::DetectCollision(SphereCollider* other, ContactSet3D* set)
{
    const Vec3D centreA = GetCentre();
    const Vec3D centreB = other->GetCentre();
    const float radiusA = WorldRadius();
    const float radiusB = other->WorldRadius();
    const Vec3D between = centreA - centreB;
    const float reach = radiusA + radiusB;
    // Comparing squares spares a square root for pairs that miss. Spheres that just touch pass and
    // file a depth of 0.
    if (vec3SquareLength(between) > reach * reach)
        return false;
    const float distance = vec3Length(between);
    Vec3D n;
    vec3Normalize(n, between);
    // Midway between the two surfaces on the line of centres. With radii 1 and centres at x = 0
    // and x = 1.5, n is (-1, 0, 0), the surface points are at 1 and 0.5, the contact is at 0.75,
    // the filed normal is (1, 0, 0) and the depth 0.5.
    const Vec3D point = ((centreA - n * radiusA) + (centreB + n * radiusB)) / 2.0f;
    return FileContact(other, set, -n, point, reach - distance);
}

bool SphereCollider::DetectCollision(BoxCollider* other, ContactSet3D* set)
{
    const SphereBoxTouch touch = TouchSphereBox(GetCentre(), WorldRadius(), other->WorldGeometry());
    if (!touch.touching)
        return false;
    Vec3D normal;
    vec3Normalize(normal, touch.closest - touch.sphereCentre);
    return FileContact(other, set, normal, touch.closest, touch.penetration);
}

bool SphereCollider::DetectCollision(CapsuleCollider* other, ContactSet3D* set)
{
    PairContact contact;
    if (!SphereCapsuleContact(GetCentre(), WorldRadius(), other->GetWorldCapsule(), true, contact))
        return false;
    return FileContact(other, set, contact.normal, contact.point, contact.penetration);
}

// [SECTION] Casts

bool SphereCollider::RaycastDetection(Vec3D origin, Vec3D direction, float maxDistance, bool includeGhosts,
                                      bool includeIgnored, GameObject* ignoreObject, CastHit& hit)
{
    // Filtered colliders return before any geometry is computed, and hit is not written here.
    if (SkipsCast(includeGhosts, includeIgnored, ignoreObject))
        return false;
    CastContact contact;
    if (!RaySphere(origin, direction, maxDistance, GetCentre(), WorldRadius(), contact))
        return false;
    return ReportCastHit(contact, hit);
}

bool SphereCollider::SpherecastDetection(Vec3D origin, float castRadius, Vec3D direction, float distance,
                                         bool includeGhosts, bool includeIgnored, GameObject* ignoreObject,
                                         CastHit& hit)
{
    if (SkipsCast(includeGhosts, includeIgnored, ignoreObject))
        return false;
    CastContact contact;
    if (!SweepSphere(origin, castRadius, direction, distance, GetCentre(), WorldRadius(), contact))
        return false;
    return ReportCastHit(contact, hit);
}
