#pragma once

class RTTISystem;

// The registration of the physics types: the rigid bodies' enumerations, then BoxCollider,
// CapsuleCollider, Collider2D, Collider3D, MeshCollider, PhysicsCast, Rigidbody2D, Rigidbody3D, SphereCollider
// and SpriteCollider with their members in their fixed order.
struct PhysicsTypeRegistration
{
    static void Register(RTTISystem& registry);
};
