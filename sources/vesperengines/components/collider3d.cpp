/*
 * Gives 3D colliders their shared part: layers, the centre used for tests, cast filtering and
 * reporting, debug shapes, contact filing and registration. A concrete shape overrides the
 * throwing defaults, calls SkipsCast and ReportCastHit around its own cast test, and calls
 * FileContact for an overlap. FileContact links the partners and sends enter or persist to the
 * physics world. Awake and destroy keep the object's collider list and the world in step.
 */
#include "vesperengines/components/collider3d.h"

#include "systems/core/debug/debug.h"
#include "systems/engines/gameengine.h"
#include "systems/graphics/linedata.h"
#include "systems/physics/castgeometry.h"
#include "systems/physics/colliderlayers.h"
#include "systems/physics/partnerlists.h"
#include "systems/physics/physicengine3d.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <stdexcept>

// [SECTION] Layers

std::string Collider3D::GetLayerName()
{
    return ColliderLayers::NameOf<PhysicEngine3D>(layer);
}

void Collider3D::SetLayerIndex(unsigned int index)
{
    layer = index;
}

void Collider3D::SetLayerName(std::string name)
{
    ColliderLayers::SetByName<PhysicEngine3D>(layer, name);
}

float Collider3D::DetermineRestitution(GameObject* a, GameObject* b)
{
    return ColliderLayers::Restitution(a != nullptr ? a->GetRigidbody3D() : nullptr,
                                       b != nullptr ? b->GetRigidbody3D() : nullptr);
}

// [SECTION] Shape geometry

bool Collider3D::IsMovingBody() const
{
    const GameObject* object = GetGameObject();
    const Rigidbody3D* body = object != nullptr ? object->GetRigidbody3D() : nullptr;
    // A disabled or static body counts as not moving, so the collider then takes its place from
    // the transform.
    return body != nullptr && body->IsEnabled() && body->bodyType != Rigidbody3D::BodyType3D::Static;
}

Vec3D Collider3D::GetCentre() const
{
    const GameObject* object = GetGameObject();
    // A moving body's own position takes precedence over the transform. The offset is added as it
    // is in both cases, neither turned nor scaled with the object.
    if (IsMovingBody())
        return object->GetRigidbody3D()->position + offset;
    return object->GetTransform()->GetWorldPosition() + offset;
}

Vec3D Collider3D::WorldScale() const
{
    return GetGameObject()->GetTransform()->GetWorldScale();
}

bool Collider3D::IsRunning() const
{
    return IsComponentRunning();
}

Vec4D Collider3D::DebugColour() const
{
    return isGhost ? Vec4D(0.0f, 0.0f, 1.0f, 1.0f) : Vec4D(0.0f, 1.0f, 0.0f, 1.0f);
}

void Collider3D::SubmitDebugShape(const ColliderDebugShape& shape)
{
    const Vec3D colour(shape.colour);
    // The order of the tests matters, because a capsule has a radius too. Height 2 with radius 0.5
    // draws a capsule, height 0 with radius 0.5 a sphere, and 0 for both draws the list of lines.
    if (shape.height != 0.0f)
        LineData::DrawCapsule(shape.centre, shape.height, shape.radius, shape.axes[0], shape.axes[1], shape.axes[2],
                              colour);
    else if (shape.radius != 0.0f)
        LineData::DrawSphere(shape.centre, shape.radius, colour);
    else
        for (const auto& [from, to] : shape.lines)
            LineData::DrawLine(from, to, shape.colour);
}

// [SECTION] Default slots

void Collider3D::ColliderAwake()
{
    // An override is required: VirtualOnAwake calls this for each collider, and the message names
    // the type that lacks one.
    throw std::runtime_error(RuntimeTypeName(*this) + " Collider3D::ColliderAwake" + " Not Configured");
}

Vec3D Collider3D::GetBoundingBoxSize()
{
    throw std::runtime_error("Error");
}

Mtx33 Collider3D::CalculateInertiaTensor(Rigidbody3D*)
{
    throw std::runtime_error("Error");
}

// The overloads choose the test by the partner's shape. A pairing that a concrete collider doesn't
// override throws rather than passing as no contact.
bool Collider3D::DetectCollision(MeshCollider*, ContactSet3D*)
{
    throw std::runtime_error("Error");
}

bool Collider3D::DetectCollision(CapsuleCollider*, ContactSet3D*)
{
    throw std::runtime_error("Error");
}

bool Collider3D::DetectCollision(SphereCollider*, ContactSet3D*)
{
    throw std::runtime_error("Error");
}

bool Collider3D::DetectCollision(BoxCollider*, ContactSet3D*)
{
    throw std::runtime_error("Error");
}

bool Collider3D::DetectCollision(Collider3D*, ContactSet3D*)
{
    throw std::runtime_error("Error");
}

bool Collider3D::RaycastDetection(Vec3D, Vec3D, float, bool, bool, GameObject*, CastHit&)
{
    throw std::runtime_error("Error");
}

bool Collider3D::SpherecastDetection(Vec3D, float, Vec3D, float, bool, bool, GameObject*, CastHit&)
{
    throw std::runtime_error("Error");
}

void Collider3D::DebugDraw()
{
    throw std::runtime_error("Error");
}

void Collider3D::RefuseWith2DPhysics() const
{
    const GameObject* object = GetGameObject();
    if (object != nullptr && object->HasPhysics2D())
        throw std::runtime_error("Existing 2D component");
}

// [SECTION] Casts

bool Collider3D::SkipsCast(bool includeGhosts, bool includeIgnored, const GameObject* ignoreObject) const
{
    // includeIgnored switches off just the ignored-object test. A ghost on that object is still
    // skipped unless includeGhosts is set as well.
    if (!includeIgnored && GetGameObject() == ignoreObject)
        return true;
    return !includeGhosts && isGhost;
}

bool Collider3D::ReportCastHit(const CastContact& contact, CastHit& hit)
{
    // The collider must have an owner, since its body and transform are read from it. The body may
    // be null in the hit.
    GameObject* object = GetGameObject();
    hit.collider = this;
    // Overwrites the hit without comparing distances, so keeping the nearest of several is up to
    // the caller.
    hit.distance = contact.distance;
    hit.normal = contact.normal;
    hit.point = contact.point;
    hit.rigidbody = object->GetRigidbody3D();
    hit.transform = object->GetTransform();
    return true;
}

// [SECTION] Contacts

bool Collider3D::FileContact(Collider3D* other, ContactSet3D* set, const Vec3D& normal, const Vec3D& point,
                             float penetration)
{
    // As in 2D, the other collider is first and this one second, and the normal and point are
    // stored as given.
    Contact3D* contact = set->AddContact();
    contact->firstObject = other->GetGameObject();
    contact->firstCollider = other;
    contact->secondObject = GetGameObject();
    contact->secondCollider = this;
    contact->normal = normal;
    contact->point = point;
    contact->penetration = penetration;
    contact->restitution = DetermineRestitution(contact->firstObject, contact->secondObject);

    // The partners are linked before the dispatch, so handlers already find the pair recorded. The
    // result is true for a pair that was touching before, which selects persist over enter.
    const bool persists = PartnerLists::Link(this, other);

    // The contact's own copies: a handler may move or remove either collider.
    const Vec3D n = contact->normal;
    const Vec3D p = contact->point;
    if (PhysicEngine3D* world = PhysicEngine3D::Current())
    {
        if (persists)
            world->DispatchCollisionPersist(this, other, n, p);
        else
            world->DispatchCollisionEnter(this, other, n, p);
    }
    // Constant, so a shape's test can return this call directly as its finding of a contact.
    return true;
}

// [SECTION] Lifecycle

void Collider3D::VirtualOnAwake()
{
    // The shape prepares itself first; an exception here leaves the collider unregistered.
    ColliderAwake();
    GameObject* object = GetGameObject();
    if (object == nullptr)
        return;
    object->colliders3d.push_back(this);
    // Being in a level is enough to join the world; unlike Collider2D, there is no test for a
    // running game.
    if (object->GetCurrentLevel() == nullptr)
        return;
    if (PhysicEngine3D* world = PhysicEngine3D::Current())
        ColliderLayers::Join(*world, this, object->GetName(), "layer count", "Collider3D::VirtualOnAwake", __FILE__,
                             __LINE__);
}

void Collider3D::VirtualOnDestroy()
{
    // Comes first so that no partner keeps a link to this collider, whether or not it has an
    // owner.
    PartnerLists::Unlink(this);
    GameObject* object = GetGameObject();
    if (object == nullptr)
        return;
    object->colliders3d.remove(this);
    if (object->GetCurrentLevel() != nullptr)
        if (PhysicEngine3D* world = PhysicEngine3D::Current())
            world->RemoveCollider(this);
}
