/*
 * Describes the physics components and the cast functions to the reflection system, one class per
 * method. Each method opens a registration on the shared run and chains calls that name the base
 * class, the fields and the functions. Fields and functions shared by several colliders are listed
 * once, with Collider2D or Collider3D, and the concrete shapes add only their own. The names are
 * plain strings, so renaming a C++ member leaves its registered name as it was until the string is
 * changed too.
 */
#include "systems/physics/physicstyperegistration.h"

#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/graphics/model.h"
#include "systems/physics/physicscast.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/capsulecollider.h"
#include "vesperengines/components/collider2d.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/meshcollider.h"
#include "vesperengines/components/rigidbody2d.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/spherecollider.h"
#include "vesperengines/components/spritecollider.h"

using namespace RegistrationMarks;

// The box adds only its size; ghost flag, layer, offset and friction are listed with Collider3D,
// which it names as its base.
void PhysicsTypeRegistration::RegisterBoxCollider(RegistrationRun& run)
{
    RegisterClass<BoxCollider>(run)
        .Base<Collider3D>()
        .Function<&BoxCollider::DebugDraw>("DebugDraw")
        .Variable(&BoxCollider::size, "size");
}

// Radius and height are registered as two separate values, where the box has a single size.
void PhysicsTypeRegistration::RegisterCapsuleCollider(RegistrationRun& run)
{
    RegisterClass<CapsuleCollider>(run)
        .Base<Collider3D>()
        .Function<&CapsuleCollider::DebugDraw>("DebugDraw")
        .Variable(&CapsuleCollider::radius, "radius")
        .Variable(&CapsuleCollider::height, "height");
}

// DebugDraw is not listed here but with the concrete shape, SpriteCollider. Unlike Collider3D,
// this class lists no friction values.
void PhysicsTypeRegistration::RegisterCollider2D(RegistrationRun& run)
{
    RegisterClass<Collider2D>(run)
        .Base<Component>()
        .Variable(&Collider2D::isGhost, "isGhost")
        .Variable(&Collider2D::layer, "layer")
        .Variable(&Collider2D::offset, "offset")
        .Function<&Collider2D::GetLayerName>("GetLayerName")
        .Function<&Collider2D::SetLayerIndex>("SetLayerIndex")
        .Function<&Collider2D::SetLayerName>("SetLayerName");
}

// Friction is registered on the collider, while restitution is registered on the rigid body, so
// the surface settings of one object are spread over two components.
void PhysicsTypeRegistration::RegisterCollider3D(RegistrationRun& run)
{
    RegisterClass<Collider3D>(run)
        .Base<Component>()
        .Variable(&Collider3D::isGhost, "isGhost")
        .Variable(&Collider3D::staticFriction, "staticFriction")
        .Variable(&Collider3D::dynamicFriction, "dynamicFriction")
        .Variable(&Collider3D::layer, "layer")
        .Variable(&Collider3D::offset, "offset")
        .Function<&Collider3D::GetLayerName>("GetLayerName")
        .Function<&Collider3D::SetLayerIndex>("SetLayerIndex")
        .Function<&Collider3D::SetLayerName>("SetLayerName");
}

// The model is the one collider field here marked NotSaved. The class registers its own
// onSerialize and onUnserialize beside it, both marked Virtual, so a change to how the model is
// stored concerns the mark and both functions together.
void PhysicsTypeRegistration::RegisterMeshCollider(RegistrationRun& run)
{
    RegisterClass<MeshCollider>(run)
        .Base<Collider3D>()
        .Function<&MeshCollider::DebugDraw>("DebugDraw")
        .Variable(&MeshCollider::model, "model", NotSaved)
        .Function<&MeshCollider::onSerialize>("onSerialize", Virtual)
        .Function<&MeshCollider::onUnserialize>("onUnserialize", Virtual);
}

// No base and no fields: the class is registered for its static functions alone. A function
// pointer carries no default arguments, so a call made through one has to supply each parameter,
// down to the ignored layers. A second overload of one of these names would need a cast here to
// pick one.
void PhysicsTypeRegistration::RegisterPhysicsCast(RegistrationRun& run)
{
    RegisterClass<PhysicsCast>(run)
        .StaticFunction(&PhysicsCast::RayCast, "RayCast")
        .StaticFunction(&PhysicsCast::SphereCast, "SphereCast")
        .StaticFunction(&PhysicsCast::PartialRayCast, "PartialRayCast")
        .StaticFunction(&PhysicsCast::PartialSphereCast, "PartialSphereCast");
}

// Velocity goes through LinkVariable while the other fields use Variable; keep that difference
// when adding or moving a field.
void PhysicsTypeRegistration::RegisterRigidbody2D(RegistrationRun& run)
{
    RegisterClass<Rigidbody2D>(run)
        .Base<Component>()
        .Variable(&Rigidbody2D::bodyType, "bodyType")
        .Variable(&Rigidbody2D::mass, "mass")
        .Variable(&Rigidbody2D::drag, "drag")
        .Variable(&Rigidbody2D::useGravity, "useGravity")
        .Variable(&Rigidbody2D::gravityScale, "gravityScale")
        .LinkVariable(&Rigidbody2D::velocity, "velocity")
        .Variable(&Rigidbody2D::restitution, "restitution")
        .Function<&Rigidbody2D::AddForce>("AddForce")
        .Function<&Rigidbody2D::SetPosition>("SetPosition");
}

// Beyond the 2D body this one registers rotation: inertia tensor, angular drag and velocity, the
// three freeze flags, AddTorque and SetRotation. The inertia tensor and both velocities use
// LinkVariable, the remaining fields Variable.
void PhysicsTypeRegistration::RegisterRigidbody3D(RegistrationRun& run)
{
    RegisterClass<Rigidbody3D>(run)
        .Base<Component>()
        .Variable(&Rigidbody3D::bodyType, "bodyType")
        .Variable(&Rigidbody3D::mass, "mass")
        .LinkVariable(&Rigidbody3D::inertiaTensor, "inertiaTensor")
        .Variable(&Rigidbody3D::drag, "drag")
        .Variable(&Rigidbody3D::angularDrag, "angularDrag")
        .LinkVariable(&Rigidbody3D::velocity, "velocity")
        .LinkVariable(&Rigidbody3D::angularVelocity, "angularVelocity")
        .Variable(&Rigidbody3D::useGravity, "useGravity")
        .Variable(&Rigidbody3D::gravityScale, "gravityScale")
        .Variable(&Rigidbody3D::restitution, "restitution")
        .Variable(&Rigidbody3D::slopeThreshold, "slopeThreshold")
        .Variable(&Rigidbody3D::freezeRotX, "freezeRotX")
        .Variable(&Rigidbody3D::freezeRotY, "freezeRotY")
        .Variable(&Rigidbody3D::freezeRotZ, "freezeRotZ")
        .Function<&Rigidbody3D::AddForce>("AddForce")
        .Function<&Rigidbody3D::SetPosition>("SetPosition")
        .Function<&Rigidbody3D::AddTorque>("AddTorque")
        .Function<&Rigidbody3D::SetRotation>("SetRotation");
}

// The radius is a registered field of this class itself; the sphere and the capsule share no
// common entry for it.
void PhysicsTypeRegistration::RegisterSphereCollider(RegistrationRun& run)
{
    RegisterClass<SphereCollider>(run)
        .Base<Collider3D>()
        .Function<&SphereCollider::DebugDraw>("DebugDraw")
        .Variable(&SphereCollider::radius, "radius");
}

// The base is Collider2D, so the sprite shape gets no friction entries, unlike the box, capsule,
// mesh and sphere.
void PhysicsTypeRegistration::RegisterSpriteCollider(RegistrationRun& run)
{
    RegisterClass<SpriteCollider>(run)
        .Base<Collider2D>()
        .Function<&SpriteCollider::DebugDraw>("DebugDraw")
        .Variable(&SpriteCollider::size, "size");
}
