// The hovering butterfly: its object circles the point where it started.

#include "dllbodies.h"

#include "systems/engines/time.h"
#include "vesperengines/components/butterflymovement.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

// Swings the object about its starting point by turning it. Start keeps that point as the centre
// and steps out by radius along the left vector; each Update turns the object and places it afresh
// from the centre, so position errors don't add up.
void ButterflyMovement_Start(ButterflyMovement* self)
{
    Transform* transform = self->GetGameObject()->GetTransform();
    self->originalPos = transform->GetWorldPosition();
    transform->SetWorldPosition(self->originalPos + self->radius * transform->GetLeftVector());
}

void ButterflyMovement_Update(ButterflyMovement* self)
{
    Transform* transform = self->GetGameObject()->GetTransform();
    const float turn = self->speed * Time::GetTime().GetScaledDeltaTime();
    Vec3D rotation = transform->GetWorldRotation();
    rotation.y += turn;
    rotation.z += turn;
    // Has to come before the position is set, which reads the left vector of the turned object.
    transform->SetWorldRotation(rotation);
    transform->SetWorldPosition(self->originalPos + self->radius * transform->GetLeftVector());
}
