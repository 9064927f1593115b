/*
 * Moves a 3D body by one step: forces gather in separate accumulators, Integrate turns them into
 * linear and angular velocity and then into a new pose, and PublishResults writes that pose to the
 * Transform. Each step starts again from the Transform's pose, so a position or rotation set on
 * the body is overwritten by the next full step unless it is published first. Waking registers the
 * body with the physics world, and destruction removes it.
 */
#include "vesperengines/components/rigidbody3d.h"

#include "systems/core/math/mathfunctions.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/quaternion4d.h"
#include "systems/physics/physicengine3d.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

// The modes differ in whether mass and dt count. With mass 2 and dt 0.02, a value of 10 adds to
// the velocity 0.1 as Force, 5 as Impulse, 10 as VelocityChange and 0.2 as Acceleration, before
// drag.
void Rigidbody3D::AddForce(const Vec3D& v, ForceMode mode)
{
    switch (mode)
    {
    case ForceMode::Force:
        forceAccumulator += v;
        break;
    case ForceMode::Impulse:
        impulseAccumulator += v;
        break;
    case ForceMode::VelocityChange:
        velocityChangeAccumulator += v;
        break;
    case ForceMode::Acceleration:
        accelerationAccumulator += v;
        break;
    }
}

void Rigidbody3D::AddTorque(const Vec3D& t)
{
    torqueAccumulator += t;
}

void Rigidbody3D::SetPosition(const Vec3D& p)
{
    position = p;
}

void Rigidbody3D::SetRotation(const Vec3D& r)
{
    rotation = r;
}

bool Rigidbody3D::IsIntegrating() const
{
    // Matches the early returns of Integrate, except that a missing Transform is not tested; a
    // change to one belongs in the other.
    return bodyType != BodyType3D::Static && mass != 0.0f && IsComponentRunning();
}

bool Rigidbody3D::IsSolved() const
{
    // A Dynamic body of mass 0 never gets an inverse mass: it counts as immovable.
    return IsEnabled() && bodyType == BodyType3D::Dynamic && mass != 0.0f && std::isfinite(mass);
}

bool Rigidbody3D::CanTurn() const
{
    return !(freezeRotX && freezeRotY && freezeRotZ);
}

// Turns start, in degrees, by a small rotation vector in radians and returns degrees again.
Vec3D Rigidbody3D::Turned(const Vec3D& start, const Vec3D& rotationVector) const
{
    // Every axis frozen: the quaternion round trip would only restore start.
    if (!CanTurn())
        return start;
    Quaternion4D q = YPRToQuat(start.z * Math::DEG_TO_RAD, start.y * Math::DEG_TO_RAD, start.x * Math::DEG_TO_RAD);
    // First-order step: half of the product of vector and q is added to q. From no rotation, (0,
    // 0, 0.1) gives z 0.05 and w 1, about 5.72 degrees after normalizing instead of the exact
    // 5.73.
    const Quaternion4D w(rotationVector.x, rotationVector.y, rotationVector.z, 0.0f);
    const Quaternion4D spin = w * q;
    q.x += 0.5f * spin.x;
    q.y += 0.5f * spin.y;
    q.z += 0.5f * spin.z;
    q.w += 0.5f * spin.w;
    // The addition lengthens the quaternion, so it must be made unit length before angles are read
    // from it.
    NormalizeQuat(q, q);
    Vec3D turned = q.GetEulerAngles(Vec3D::ZYX);
    // A frozen axis takes its start angle exactly, free of rounding from the round trip.
    if (freezeRotX)
        turned.x = start.x;
    if (freezeRotY)
        turned.y = start.y;
    if (freezeRotZ)
        turned.z = start.z;
    return turned;
}

// [SECTION] The step

void Rigidbody3D::Integrate(float dt, float gravity)
{
    if (bodyType == BodyType3D::Static || mass == 0.0f)
        return;
    const Transform* transform = GetGameObject()->GetTransform();
    if (transform == nullptr)
        return;
    // The start pose is recorded even for a body that is not running, which then leaves before
    // anything moves.
    stepStartPosition = transform->GetWorldPosition();
    stepStartRotation = transform->GetWorldRotation();
    if (!IsComponentRunning())
        return;

    if (bodyType == BodyType3D::Dynamic)
    {
        inverseMass = 1.0f / mass;
        acceleration = Vec3D(0.0f, gravity * gravityScale * (useGravity ? 1.0f : 0.0f), 0.0f);
        acceleration += inverseMass * forceAccumulator;
        velocity += inverseMass * impulseAccumulator;
        velocity += velocityChangeAccumulator;
        acceleration += accelerationAccumulator;
        velocity += dt * acceleration;

        // Starting from the identity gives a body without an enabled, solid collider a tensor that
        // can still be inverted.
        inertiaTensor.Identity();
        for (Collider3D* collider : GetGameObject()->GetColliders3D())
            if (collider->IsEnabled() && !collider->isGhost)
                inertiaTensor += collider->CalculateInertiaTensor(this);
        const Mtx44& turn = transform->GetLocalRotationMatrix();
        // The inverse is reused while tensor and rotation are bit for bit those it was made from.
        // The result is compared too, so a change made to inverseInertiaWorld elsewhere forces a
        // new one.
        InverseInertiaMade& made = inverseInertiaMade;
        const auto same = [](const auto& a, const auto& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; };
        if (!(made.valid && same(made.tensor, inertiaTensor) && same(made.rotation, turn) &&
              same(made.result, inverseInertiaWorld)))
        {
            Mtx44 inverse;
            float determinant = 0.0f;
            mtx44Inverse(inverse, Mtx44(inertiaTensor), &determinant);
            // A singular tensor keeps the previous inverse (a NaN determinant fails the test too).
            made.valid = std::fabs(determinant) > 2.220446e-16f;
            if (made.valid)
            {
                inverseInertiaWorld = Mtx33(turn * inverse);
                made.tensor = inertiaTensor;
                made.rotation = turn;
                made.result = inverseInertiaWorld;
            }
        }

        angularAcceleration = inverseInertiaWorld * torqueAccumulator;
        angularVelocity += dt * angularAcceleration;
        // A drag above 1 would raise a negative base to a fraction (NaN): it stops the body instead.
        // Without drag the factor is 1 to the power dt, which is exactly 1.
        if (drag != 0.0f)
            velocity *= std::pow(std::max(1.0f - drag, 0.0f), dt);
        angularVelocity *= (1.0f - angularDrag);
    }
    position = stepStartPosition + dt * velocity;

    rotation = Turned(stepStartRotation, dt * angularVelocity);
    // Turned has already held these angles; clearing the speed keeps it from building up over the
    // steps.
    if (freezeRotX)
        angularVelocity.x = 0.0f;
    if (freezeRotY)
        angularVelocity.y = 0.0f;
    if (freezeRotZ)
        angularVelocity.z = 0.0f;

    // Forces count for one full step only. The early returns skip this, so those added while the
    // body is not running wait for its next full step.
    forceAccumulator = Vec3D();
    impulseAccumulator = Vec3D();
    velocityChangeAccumulator = Vec3D();
    accelerationAccumulator = Vec3D();
    torqueAccumulator = Vec3D();
}

void Rigidbody3D::PublishResults()
{
    Transform* transform = GetGameObject()->GetTransform();
    if (transform == nullptr)
        return;
    // The setters hand the values back to this body; copies keep them from being read meanwhile.
    const Vec3D publishedPosition = position;
    const Vec3D publishedRotation = rotation;
    transform->SetWorldPositionAndRotation(publishedPosition, publishedRotation);
}

// [SECTION] Lifecycle

void Rigidbody3D::VirtualOnAwake()
{
    GameObject* object = GetGameObject();
    if (object == nullptr)
        return;
    if (object->rigidbody3d != nullptr && object->rigidbody3d != this)
        throw std::runtime_error("No Multiple Rigidbodies");
    if (object->HasPhysics2D())
        throw std::runtime_error("Existing 2D component");
    object->rigidbody3d = this;
    if (object->GetCurrentLevel() == nullptr || !IsGameRunning())
        return;
    if (const Transform* transform = object->GetTransform())
    {
        position = transform->GetWorldPosition();
        rotation = transform->GetWorldRotation();
    }
    if (PhysicEngine3D* world = PhysicEngine3D::Current())
        world->AddBody(this);
}

void Rigidbody3D::VirtualOnDestroy()
{
    GameObject* object = GetGameObject();
    if (object == nullptr)
        return;
    if (object->rigidbody3d == this)
        object->rigidbody3d = nullptr;
    if (PhysicEngine3D* world = PhysicEngine3D::Current())
        world->RemoveBody(this);
}
