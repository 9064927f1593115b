#pragma once

#include "systems/core/math/mtx33.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "vesperengines/component.h"

#include <cstdint>

class PhysicEngine3D;

// Makes an object move under the 3D physics: integrates gravity, forces, impulses and torques at
// the fixed step, and is moved, turned and pushed by the contact solver. The plug-in is built
// against this declaration and reaches the fields directly, so their order is fixed.
class Rigidbody3D : public Component
{
public:
    enum class BodyType3D : std::int32_t
    {
        Static = 0,
        Dynamic = 1,
        Kinematic = 2,
    };
    enum class ForceMode : std::int32_t
    {
        Force = 0,
        Impulse = 1,
        VelocityChange = 2,
        Acceleration = 3,
    };

    Rigidbody3D() = default;
    // Copies every field, the run-time state included.
    Rigidbody3D(const Rigidbody3D&) = default;
    Rigidbody3D& operator=(const Rigidbody3D&) = default;
    ~Rigidbody3D() override = default;

    // Adds v to the accumulator of the mode, applied at the next integration; any other mode
    // value does nothing.
    void AddForce(const Vec3D& v, ForceMode mode);
    void AddTorque(const Vec3D& t);
    // The step's working position; the next integration starts again from the Transform.
    void SetPosition(const Vec3D& p);
    // The step's working rotation in Euler degrees.
    void SetRotation(const Vec3D& r);

    // Integrates: registered, enabled, non-Static, of non-zero mass, on an active object.
    bool IsIntegrating() const;
    // Enabled and Dynamic with a non-zero, finite mass: the solver moves it.
    bool IsSolved() const;
    // False when every rotation axis is frozen: nothing turns the body then.
    bool CanTurn() const;
    // start (Euler degrees) turned by a rotation vector through the quaternion, each frozen axis
    // keeping its angle of start.
    Vec3D Turned(const Vec3D& start, const Vec3D& rotationVector) const;

    // Linear acceleration of the current step; also read by the solver.
    Vec3D acceleration{0.0f, 0.0f, 0.0f};
    Vec3D angularAcceleration{0.0f, 0.0f, 0.0f};
    // World position during the step.
    Vec3D position{0.0f, 0.0f, 0.0f};
    // World rotation in Euler degrees during the step.
    Vec3D rotation{0.0f, 0.0f, 0.0f};
    Vec3D stepStartPosition{0.0f, 0.0f, 0.0f};
    Vec3D stepStartRotation{0.0f, 0.0f, 0.0f};
    Vec3D forceAccumulator{0.0f, 0.0f, 0.0f};
    Vec3D impulseAccumulator{0.0f, 0.0f, 0.0f};
    Vec3D velocityChangeAccumulator{0.0f, 0.0f, 0.0f};
    Vec3D accelerationAccumulator{0.0f, 0.0f, 0.0f};
    Vec3D torqueAccumulator{0.0f, 0.0f, 0.0f};
    // 1 / mass, set by the integration.
    float inverseMass = 0.0f;
    // Inverse inertia tensor in world orientation, set by the integration; read by the solver.
    Mtx33 inverseInertiaWorld;
    BodyType3D bodyType = BodyType3D::Dynamic;
    // 0 switches integration off.
    float mass = 1.0f;
    // Identity plus the inertia tensors of the object's colliders, rebuilt by every integration.
    Mtx33 inertiaTensor;
    // Velocity is multiplied by (1 - drag) to the power dt each step.
    float drag = 0.0f;
    // Angular velocity is multiplied by (1 - angularDrag) each step.
    float angularDrag = 0.05f;
    // Units per second.
    Vec3D velocity{0.0f, 0.0f, 0.0f};
    // Radians per second.
    Vec3D angularVelocity{0.0f, 0.0f, 0.0f};
    bool useGravity = true;
    float gravityScale = 1.0f;
    // The pair value is the smaller of the two bodies'.
    float restitution = 0.0f;
    // A contact normal whose |y| exceeds the pair's smaller threshold is treated as flat ground.
    float slopeThreshold = 1.0f;
    bool freezeRotX = true;
    bool freezeRotY = true;
    bool freezeRotZ = true;

private:
    friend class PhysicEngine3D;
    friend struct PhysicsTypeRegistration;

    // One step of dt; the world calls it on every registered body.
    void Integrate(float dt, float gravity);
    // The Transform's world position and rotation become the body's.
    void PublishResults();

    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;

    // The inverse inertia the last integration wrote and what it was made from. A body whose
    // tensor and local rotation stay as they were takes it again: the inverse and the product
    // would give the same bits.
    struct InverseInertiaMade
    {
        Mtx33 tensor;
        Mtx44 rotation;
        Mtx33 result;
        bool valid = false;
    };
    InverseInertiaMade inverseInertiaMade;

    VESPER_ALLOCATION_FAMILY(Rigidbody3D, "class Rigidbody3D");
};

VESPER_ENUM_NAME(Rigidbody3D::BodyType3D);
VESPER_ENUM_NAME(Rigidbody3D::ForceMode);
