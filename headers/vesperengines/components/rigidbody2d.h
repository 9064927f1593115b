#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/typename.h"
#include "vesperengines/component.h"

#include <cstdint>

// Makes an object move under the 2D physics, without rotation. The plug-in is built against this
// declaration and reaches the fields directly, so their order is fixed.
class Rigidbody2D : public Component
{
public:
    enum class BodyType2D : std::int32_t
    {
        Static = 0,
        Dynamic = 1,
        Kinematic = 2,
    };

    Rigidbody2D() = default;
    // Copies every field, the run-time state included.
    Rigidbody2D(const Rigidbody2D&) = default;
    Rigidbody2D& operator=(const Rigidbody2D&) = default;
    ~Rigidbody2D() override = default;

    // Adds to the force of the current frame, which acts on every 2D step of that frame.
    void AddForce(const Vec3D& force);
    // The step's working position; the next integration starts again from the Transform.
    void SetPosition(const Vec3D& p);

    // Dynamic with a non-zero, finite mass: the 2D passes move it (they do not test the enabled
    // flag); a Dynamic body of mass 0 never gets an inverse mass and counts as immovable.
    bool IsSolved() const;
    // Enabled and not Static.
    bool IsMoving() const;

    // Acceleration of the current step; read by the velocity pass.
    Vec3D acceleration{0.0f, 0.0f, 0.0f};
    // World position during the step.
    Vec3D position{0.0f, 0.0f, 0.0f};
    // The Transform's world position when the step began.
    Vec3D stepStartPosition{0.0f, 0.0f, 0.0f};
    // Sum of the AddForce requests of the current frame; the game engine clears it.
    Vec3D forceAccumulator{0.0f, 0.0f, 0.0f};
    // 1 / mass, set by the integration.
    float inverseMass = 0.0f;
    BodyType2D bodyType = BodyType2D::Dynamic;
    // 0 switches integration off.
    float mass = 1.0f;
    // Velocity is multiplied by (1 - drag) to the power dt each step, so 1 stops the body.
    float drag = 1.0f;
    bool useGravity = true;
    float gravityScale = 1.0f;
    // Units per second.
    Vec3D velocity{0.0f, 0.0f, 0.0f};
    float restitution = 0.0f;

private:
    friend class PhysicEngine2D;
    friend struct PhysicsTypeRegistration;

    // One step of dt under the 2D world's gravity.
    void Integrate(float dt, float gravity);
    // The Transform's world position becomes the body's.
    void PublishResults();

    void VirtualOnAwake() override;
    void VirtualOnDestroy() override;

    VESPER_ALLOCATION_FAMILY(Rigidbody2D, "class Rigidbody2D");
};

VESPER_ENUM_NAME(Rigidbody2D::BodyType2D);
