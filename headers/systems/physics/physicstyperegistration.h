#pragma once

struct RegistrationRun;

// The class blocks of the physics types: the colliders, the rigid bodies and PhysicsCast.
// Each registers one class in the order of its list (registrationlist.h).
struct PhysicsTypeRegistration
{
    static void RegisterBoxCollider(RegistrationRun& run);
    static void RegisterCapsuleCollider(RegistrationRun& run);
    static void RegisterCollider2D(RegistrationRun& run);
    static void RegisterCollider3D(RegistrationRun& run);
    static void RegisterMeshCollider(RegistrationRun& run);
    static void RegisterPhysicsCast(RegistrationRun& run);
    static void RegisterRigidbody2D(RegistrationRun& run);
    static void RegisterRigidbody3D(RegistrationRun& run);
    static void RegisterSphereCollider(RegistrationRun& run);
    static void RegisterSpriteCollider(RegistrationRun& run);
};
