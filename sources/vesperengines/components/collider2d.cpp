/*
 * Gives 2D colliders their shared part: layers, the position used for tests, contact filing and
 * registration. Awake puts a collider on its object's list and, in a running level, into the
 * physics world; destruction undoes both. When a shape finds an overlap, FileContact records it,
 * links the two partners and dispatches an enter or a persist event. The shape-specific methods
 * throw here, so a concrete collider has to override those it uses.
 */
#include "vesperengines/components/collider2d.h"

#include "systems/core/debug/debug.h"
#include "systems/physics/contact2d.h"
#include "systems/physics/colliderlayers.h"
#include "systems/physics/partnerlists.h"
#include "systems/physics/physicengine2d.h"
#include "vesperengines/components/rigidbody2d.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <stdexcept>

// [SECTION] Layers

std::string Collider2D::GetLayerName()
{
    return ColliderLayers::NameOf<PhysicEngine2D>(layer);
}

void Collider2D::SetLayerIndex(unsigned int index)
{
    layer = index;
}

void Collider2D::SetLayerName(std::string name)
{
    ColliderLayers::SetByName<PhysicEngine2D>(layer, name);
}

float Collider2D::DetermineRestitution(GameObject* a, GameObject* b)
{
    return ColliderLayers::Restitution(a != nullptr ? a->GetRigidbody2D() : nullptr,
                                       b != nullptr ? b->GetRigidbody2D() : nullptr);
}

// [SECTION] Shape geometry

bool Collider2D::IsMovingBody() const
{
    const GameObject* object = GetGameObject();
    const Rigidbody2D* body = object != nullptr ? object->GetRigidbody2D() : nullptr;
    return body != nullptr && body->IsMoving();
}

Vec3D Collider2D::GetPosition() const
{
    // IsMovingBody returns true only with an owner and a body, so the first branch needs no null
    // test. The fallback does require an owner.
    const GameObject* object = GetGameObject();
    if (IsMovingBody())
        return object->GetRigidbody2D()->position;
    return object->GetTransform()->GetWorldPosition();
}

bool Collider2D::IsRunning() const
{
    return IsComponentRunning();
}

// [SECTION] Default slots

void Collider2D::ColliderAwake()
{
    // Names the runtime type, so the message shows which collider lacks the override.
    throw std::runtime_error(RuntimeTypeName(*this) + " Collider2D::ColliderAwake" + " Not Configured");
}

Vec3D Collider2D::GetBoundingBoxSize()
{
    throw std::runtime_error("Error");
}

bool Collider2D::DetectCollision(SpriteCollider*, ContactSet2D*)
{
    throw std::runtime_error("Error");
}

bool Collider2D::DetectCollision(Collider2D*, ContactSet2D*)
{
    throw std::runtime_error("Error");
}

void Collider2D::DebugDraw()
{
    throw std::runtime_error(RuntimeTypeName(*this) + " Collider2D::DebugDraw" + " Not Configured");
}

void Collider2D::RefuseWith3DPhysics() const
{
    const GameObject* object = GetGameObject();
    if (object != nullptr && (object->GetRigidbody3D() != nullptr || !object->GetColliders3D().empty()))
        throw std::runtime_error("Existing 3D component");
}

// [SECTION] Contacts

bool Collider2D::FileContact(Collider2D* other, ContactSet2D* set, const Vec3D& normal, float penetration)
{
    // The other collider is filed as first and this one as second; the normal is stored as given,
    // so callers must compute it for that order.
    Contact2D* contact = set->AddContact();
    contact->firstObject = other->GetGameObject();
    contact->firstCollider = other;
    contact->secondObject = GetGameObject();
    contact->secondCollider = this;
    contact->normal = normal;
    contact->penetration = penetration;
    contact->restitution = DetermineRestitution(contact->firstObject, contact->secondObject);

    // Link's result tells a lasting contact from a new one, and the link is made before any
    // handler runs.
    const bool persists = PartnerLists::Link(this, other);

    // The contact's own copy: a handler may move or remove either collider.
    const Vec3D n = contact->normal;
    if (PhysicEngine2D* world = PhysicEngine2D::Current())
    {
        if (persists)
            world->DispatchCollisionPersist(this, other, n, Vec3D());
        else
            world->DispatchCollisionEnter(this, other, n, Vec3D());
    }
    return true;
}

// [SECTION] Lifecycle

void Collider2D::VirtualOnAwake()
{
    // Runs before registration: if it throws, the collider is on no list yet.
    ColliderAwake();
    GameObject* object = GetGameObject();
    if (object == nullptr)
        return;
    object->colliders2d.push_back(this);
    // Outside a running level the collider stays on its object's list without joining the world.
    if (object->GetCurrentLevel() == nullptr || !IsGameRunning())
        return;
    if (PhysicEngine2D* world = PhysicEngine2D::Current())
        ColliderLayers::Join(*world, this, object->GetName(), "2D layer count", "Collider2D::VirtualOnAwake", __FILE__,
                             __LINE__);
}

void Collider2D::VirtualOnDestroy()
{
    // Done before the owner test, so partners are unlinked even when there is no owner.
    PartnerLists::Unlink(this);
    GameObject* object = GetGameObject();
    if (object == nullptr)
        return;
    object->colliders2d.remove(this);
    if (object->GetCurrentLevel() != nullptr)
        if (PhysicEngine2D* world = PhysicEngine2D::Current())
            world->RemoveCollider(this);
}
