/*
 * Moves a 2D body by one step: Integrate takes the start position from the Transform, turns
 * gravity and the gathered force into velocity and position, and PublishResults then writes the
 * position back. In between, the result exists only in the body. Waking links the body to its
 * object and, in a running level, registers it with the physics world; destruction undoes both.
 */
#include "vesperengines/components/rigidbody2d.h"

#include "systems/physics/physicengine2d.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

void Rigidbody2D::AddForce(const Vec3D& force)
{
    forceAccumulator += force;
}

void Rigidbody2D::SetPosition(const Vec3D& p)
{
    position = p;
}

bool Rigidbody2D::IsSolved() const
{
    return bodyType == BodyType2D::Dynamic && mass != 0.0f && std::isfinite(mass);
}

bool Rigidbody2D::IsMoving() const
{
    return IsEnabled() && bodyType != BodyType2D::Static;
}

// [SECTION] The step

void Rigidbody2D::Integrate(float dt, float gravity)
{
    // Leaving at mass 0 also guards the division further down.
    if (bodyType == BodyType2D::Static || mass == 0.0f)
        return;
    const Transform* transform = GetGameObject()->GetTransform();
    if (transform == nullptr)
        return;
    stepStartPosition = transform->GetWorldPosition();
    if (!IsComponentRunning())
        return;
    // A body that is neither Static nor Dynamic skips this block and coasts at the velocity it was
    // given.
    if (bodyType == BodyType2D::Dynamic)
    {
        inverseMass = 1.0f / mass;
        acceleration = Vec3D(0.0f, gravity * gravityScale * (useGravity ? 1.0f : 0.0f), 0.0f);
        acceleration += inverseMass * forceAccumulator;
        // Velocity changes before position, so the move uses the new speed: from rest with
        // acceleration -10, dt 0.02 and no drag, velocity becomes -0.2 and position drops by
        // 0.004.
        velocity += dt * acceleration;
        // A drag above 1 would raise a negative base to a fraction (NaN): it stops the body instead.
        velocity *= std::pow(std::max(1.0f - drag, 0.0f), dt);
    }
    position = stepStartPosition + dt * velocity;
}

void Rigidbody2D::PublishResults()
{
    Transform* transform = GetGameObject()->GetTransform();
    if (transform == nullptr)
        return;
    const Vec3D published = position;
    transform->SetWorldPosition(published);
}

// [SECTION] Lifecycle

void Rigidbody2D::VirtualOnAwake()
{
    GameObject* object = GetGameObject();
    if (object == nullptr)
        return;
    // The object's link to its body is saved, so a copy or a file read may hold this body already.
    if (object->rigidbody2d != nullptr && object->rigidbody2d != this)
        throw std::runtime_error("No Multiple Rigidbodies");
    if (object->GetRigidbody3D() != nullptr || !object->GetColliders3D().empty())
        throw std::runtime_error("Existing 3D component");
    // Linked only after both checks, so a refused body leaves the object's link untouched.
    object->rigidbody2d = this;
    if (object->GetCurrentLevel() == nullptr || !IsGameRunning())
        return;
    if (const Transform* transform = object->GetTransform())
        position = transform->GetWorldPosition();
    if (PhysicEngine2D* world = PhysicEngine2D::Current())
        world->AddBody(this);
}

void Rigidbody2D::VirtualOnDestroy()
{
    GameObject* object = GetGameObject();
    if (object == nullptr)
        return;
    // A refused second body must not clear the link of the first.
    if (object->rigidbody2d == this)
        object->rigidbody2d = nullptr;
    if (object->GetCurrentLevel() != nullptr)
        if (PhysicEngine2D* world = PhysicEngine2D::Current())
            world->RemoveBody(this);
}
