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

void PhysicsTypeRegistration::Register(RTTISystem& registry)
{
    EnumData* bodyType = registry.MakeEnumData<Rigidbody3D::BodyType3D>();
    bodyType->AddValue(0, "Static");
    bodyType->AddValue(1, "Dynamic");
    bodyType->AddValue(2, "Kinematic");
    EnumData* bodyType2D = registry.MakeEnumData<Rigidbody2D::BodyType2D>();
    bodyType2D->AddValue(0, "Static");
    bodyType2D->AddValue(1, "Dynamic");
    bodyType2D->AddValue(2, "Kinematic");
    EnumData* forceMode = registry.MakeEnumData<Rigidbody3D::ForceMode>();
    forceMode->AddValue(0, "Force");
    forceMode->AddValue(1, "Impulse");
    forceMode->AddValue(2, "VelocityChange");
    forceMode->AddValue(3, "Acceleration");

    RegisterClass<BoxCollider>(registry)
        .Base<Collider3D>()
        .Function<&BoxCollider::DebugDraw>("DebugDraw", AccessPublic, true)
        .Variable(&BoxCollider::size, "size");
    RegisterClass<CapsuleCollider>(registry)
        .Base<Collider3D>()
        .Function<&CapsuleCollider::DebugDraw>("DebugDraw", AccessPublic, true)
        .Variable(&CapsuleCollider::radius, "radius")
        .Variable(&CapsuleCollider::height, "height");
    RegisterClass<Collider2D>(registry)
        .Base<Component>()
        .Variable(&Collider2D::isGhost, "isGhost")
        .Variable(&Collider2D::layer, "layer")
        .Variable(&Collider2D::offset, "offset")
        .Function<&Collider2D::GetLayerName>("GetLayerName")
        .Function<&Collider2D::SetLayerIndex>("SetLayerIndex")
        .Function<&Collider2D::SetLayerName>("SetLayerName");
    RegisterClass<Collider3D>(registry)
        .Base<Component>()
        .Variable(&Collider3D::isGhost, "isGhost")
        .Variable(&Collider3D::staticFriction, "staticFriction")
        .Variable(&Collider3D::dynamicFriction, "dynamicFriction")
        .Variable(&Collider3D::layer, "layer")
        .Variable(&Collider3D::offset, "offset")
        .Function<&Collider3D::GetLayerName>("GetLayerName")
        .Function<&Collider3D::SetLayerIndex>("SetLayerIndex")
        .Function<&Collider3D::SetLayerName>("SetLayerName");
    RegisterClass<MeshCollider>(registry)
        .Base<Collider3D>()
        .Variable(&MeshCollider::model, "model", {AccessPublic, true, false})
        .Function<&MeshCollider::DebugDraw>("DebugDraw", AccessPublic, true)
        .Function<&MeshCollider::onSerialize>("onSerialize", AccessPublic, true)
        .Function<&MeshCollider::onUnserialize>("onUnserialize", AccessPublic, true);
    // The casts' class descriptor only: their static functions reach the plug-in through the link table.
    RegisterClass<PhysicsCast>(registry);
    RegisterClass<Rigidbody2D>(registry)
        .Base<Component>()
        .Variable(&Rigidbody2D::bodyType, "bodyType")
        .Variable(&Rigidbody2D::mass, "mass")
        .Variable(&Rigidbody2D::drag, "drag")
        .Variable(&Rigidbody2D::useGravity, "useGravity")
        .Variable(&Rigidbody2D::gravityScale, "gravityScale")
        .Variable(&Rigidbody2D::restitution, "restitution")
        .Function<&Rigidbody2D::AddForce>("AddForce")
        .Function<&Rigidbody2D::SetPosition>("SetPosition");
    RegisterClass<Rigidbody3D>(registry)
        .Base<Component>()
        .Variable(&Rigidbody3D::bodyType, "bodyType")
        .Variable(&Rigidbody3D::mass, "mass")
        .Variable(&Rigidbody3D::drag, "drag")
        .Variable(&Rigidbody3D::angularDrag, "angularDrag")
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
    RegisterClass<SphereCollider>(registry)
        .Base<Collider3D>()
        .Function<&SphereCollider::DebugDraw>("DebugDraw", AccessPublic, true)
        .Variable(&SphereCollider::radius, "radius");
    RegisterClass<SpriteCollider>(registry)
        .Base<Collider2D>()
        .Function<&SpriteCollider::DebugDraw>("DebugDraw", AccessPublic, true)
        .Variable(&SpriteCollider::size, "size");
}
