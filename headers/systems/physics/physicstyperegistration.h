#pragma once

class RTTISystem;

// The registration of the 3D physics types: the rigid body's enumerations, then BoxCollider,
// CapsuleCollider, Collider3D, PhysicsCast, Rigidbody3D and SphereCollider with their members in
// their fixed order.
struct PhysicsTypeRegistration
{
    static void Register(RTTISystem& registry);
};
