/*
 * Gives a capsule collider its world shape, its contact tests against other shapes, and its ray
 * and sphere casts. Contact and cast tests build the capsule afresh through GetWorldCapsule, hand
 * it to a geometry helper, and go on only if the helper reports a touch. Contacts then end in
 * FileContact and casts in ReportCastHit, whose answer is the method's result. The GameObject and
 * its Transform must exist before any of these queries run.
 */
#include "vesperengines/components/capsulecollider.h"

#include "systems/physics/castgeometry.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/meshcollider.h"
#include "vesperengines/components/spherecollider.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

WorldCapsule CapsuleCollider::GetWorldCapsule() const
{
    const Transform* transform = GetGameObject()->GetTransform();
    // The capsule runs along the Transform's second axis, index 1; radius and height are local
    // values that go in together with the world scale.
    return MakeWorldCapsule(GetCentre(), radius, height, transform->GetWorldScale(), transform->GetAxes()[1]);
}

ColliderDebugShape CapsuleCollider::DebugShape() const
{
    const Transform* transform = GetGameObject()->GetTransform();
    const Vec3D* axes = transform->GetAxes();
    // The drawn capsule sits at the Transform, not at the body.
    const WorldCapsule drawn =
        MakeWorldCapsule(transform->GetWorldPosition() + offset, radius, height, transform->GetWorldScale(), axes[1]);
    ColliderDebugShape shape;
    shape.centre = drawn.centre;
    shape.radius = drawn.radius;
    shape.colour = DebugColour();
    // With zero length the capsule is just a sphere, so height and axes keep the values the shape
    // was created with.
    if (drawn.length != 0.0f)
    {
        shape.height = drawn.height;
        for (int k = 0; k < 3; ++k)
            shape.axes[k] = axes[k];
    }
    return shape;
}

void CapsuleCollider::DebugDraw()
{
    if (IsRunning())
        SubmitDebugShape(DebugShape());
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

bool CapsuleCollider::DetectCollision(MeshCollider* other, ContactSet3D* set)
{
    // Without a usable mesh cache there is nothing to test, and the pair counts as not touching.
    if (!other->RefreshCache())
        return false;
    const WorldCapsule capsule = GetWorldCapsule();
    const Vec3D* axes = GetGameObject()->GetTransform()->GetAxes();
    Vec3D unitAxes[3];
    // The Transform's axes are copied and normalized, so the touch test gets directions of length
    // one and the originals stay unchanged.
    for (int k = 0; k < 3; ++k)
        vec3Normalize(unitAxes[k], axes[k]);
    MeshCollider::SphereTouch touch;
    if (!other->TouchCapsule(capsule, unitAxes, touch))
        return false;
    // From the capsule toward the mesh.
    Vec3D normal = touch.normal;
    // A positive dot product means the normal points from the mesh to the capsule. With the
    // capsule centre at (0,2,0), the touch at (0,1,0) and normal (0,1,0), the product is 1, so the
    // normal becomes (0,-1,0).
    if (vec3DotProduct(capsule.centre - touch.point, normal) > 0.0f)
        normal = -normal;
    return FileContact(other, set, normal, touch.point, touch.depth);
}

bool CapsuleCollider::DetectCollision(Collider3D* other, ContactSet3D* set)
{
    // Double dispatch: this is a CapsuleCollider here, so the other collider's own override for
    // capsules is chosen, and neither side needs a type test.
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
    // The helper takes the sphere first and the capsule second, although the capsule is the one
    // being asked.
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
    // Excluded colliders are dropped before any geometry is computed, and hit is left untouched on
    // this path and on a miss.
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
    // Differs from the ray test by castRadius, the size of the sphere moved along the direction.
    if (!SweepCapsule(origin, castRadius, direction, distance, GetWorldCapsule(), contact))
        return false;
    return ReportCastHit(contact, hit);
}
