#include "vesperengines/components/capsulecollider.h"

#include "systems/physics/castgeometry.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/spherecollider.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

WorldCapsule CapsuleCollider::GetWorldCapsule() const
{
    const Transform* transform = GetGameObject()->GetTransform();
    return MakeWorldCapsule(GetCentre(), radius, height, transform->GetWorldScale(), transform->GetAxes()[1]);
}

void CapsuleCollider::DebugDraw()
{
    if (!IsRunning())
        return;
    // [renderer] With r the world radius and h = height x world scale y raised to 2r:
    // LineData::DrawSphere(Transform world position + offset, r, colour) when h equals 2r, else
    // LineData::DrawCapsule(that centre, h, r, world axes X, Y and Z, colour); colour (0, 0, 1)
    // when isGhost, else (0, 1, 0). Once the debug-line batch exists.
}

void CapsuleCollider::ColliderAwake()
{
    RefuseWith2DPhysics();
}

Vec3D CapsuleCollider::GetBoundingBoxSize()
{
    const Transform* transform = GetGameObject()->GetTransform();
    return CapsuleBoundingCube(transform->getTransformMatrix(), radius, height, GetWorldCapsule().height);
}

Mtx33 CapsuleCollider::CalculateInertiaTensor(Rigidbody3D*)
{
    return CapsuleInertiaTensor(GetWorldCapsule().radius, height);
}

bool CapsuleCollider::DetectCollision(Collider3D* other, ContactSet3D* set)
{
    return other->DetectCollision(this, set);
}

bool CapsuleCollider::DetectCollision(CapsuleCollider* other, ContactSet3D* set)
{
    PairContact contact;
    if (!CapsuleCapsuleContact(GetWorldCapsule(), other->GetWorldCapsule(), contact))
        return false;
    return FileContact(other, set, contact.normal, contact.point, contact.penetration);
}

bool CapsuleCollider::DetectCollision(SphereCollider* other, ContactSet3D* set)
{
    PairContact contact;
    if (!SphereCapsuleContact(other->GetCentre(), other->WorldRadius(), GetWorldCapsule(), false, contact))
        return false;
    return FileContact(other, set, contact.normal, contact.point, contact.penetration);
}

bool CapsuleCollider::DetectCollision(BoxCollider* other, ContactSet3D* set)
{
    PairContact contact;
    if (!BoxCapsuleContact(other->WorldGeometry(), GetWorldCapsule(), false, contact))
        return false;
    return FileContact(other, set, contact.normal, contact.point, contact.penetration);
}

bool CapsuleCollider::RaycastDetection(Vec3D origin, Vec3D direction, float maxDistance, bool includeGhosts,
                                       bool includeIgnored, GameObject* ignoreObject, CastHit& hit)
{
    if (SkipsCast(includeGhosts, includeIgnored, ignoreObject))
        return false;
    CastContact contact;
    if (!RayCapsule(origin, direction, maxDistance, GetWorldCapsule(), contact))
        return false;
    return ReportCastHit(contact, hit);
}

bool CapsuleCollider::SpherecastDetection(Vec3D origin, float castRadius, Vec3D direction, float distance,
                                          bool includeGhosts, bool includeIgnored, GameObject* ignoreObject,
                                          CastHit& hit)
{
    if (SkipsCast(includeGhosts, includeIgnored, ignoreObject))
        return false;
    CastContact contact;
    if (!SweepCapsule(origin, castRadius, direction, distance, GetWorldCapsule(), contact))
        return false;
    return ReportCastHit(contact, hit);
}
