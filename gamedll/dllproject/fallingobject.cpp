// Falling platforms: a touch by the player reddens the platform, which then drops faster and
// faster and goes.

#include "dllbodies.h"

#include "systems/engines/time.h"
#include "systems/physics/collision3d.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/fallingobject.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

void FallingObject_OnCollisionEnter3D(FallingObject* self, const Collision3D& collision)
{
    const GameObject* other = collision.collider != nullptr ? collision.collider->GetGameObject() : nullptr;
    // Also while falling: the tint comes back for a frame and the fall goes on.
    if (other != nullptr && other->GetTag() == "Player")
        self->state = FallingObject::TRIGGERED;
}

void FallingObject_Update(FallingObject* self)
{
    GameObject* owner = self->GetGameObject();
    const float dt = Time::GetTime().GetScaledDeltaTime();
    switch (self->state)
    {
    case FallingObject::DEFAULT:
        break;
    case FallingObject::TRIGGERED:
    {
        // A platform given no time to redden is red at once and falls from the next frame.
        const bool instant = self->timeToFall <= 0.0f;
        if (instant || self->timerSinceCollision > self->timeToFall)
            self->state = FallingObject::FALLING;
        const float k = instant ? 0.0f : 1.0f - self->timerSinceCollision / self->timeToFall;
        if (auto* mesh = owner->GetComponent<MeshRenderer>())
            mesh->colorModulation = Color(1.0f, k, k, 1.0f);
        self->timerSinceCollision += dt;
        break;
    }
    case FallingObject::FALLING:
    {
        if (self->timerSinceFalling > self->timeToDisappear)
            owner->SetActive(false);
        self->timerSinceFalling += dt;
        Transform* transform = owner->GetTransform();
        Vec3D position = transform->GetWorldPosition();
        position.y -= dt * self->fallSpeed * self->timerSinceFalling;
        transform->SetWorldPosition(position);
        break;
    }
    }
}
