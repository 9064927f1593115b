// The level event trigger: a volume that announces its event when the player enters or leaves it.

#include "dllbodies.h"

#include "systems/physics/collision3d.h"
#include "vesperengines/components/collider3d.h"
#include "vesperengines/components/leveleventtrigger.h"
#include "vesperengines/events/event.h"
#include "vesperengines/gameobject.h"

namespace
{
// Enter and exit share the once-only flag and the text; only the player, by its tag, counts.
void Announce(LevelEventTrigger* self, bool onThisSide, const Collider3D& other)
{
    if (!onThisSide || self->announced)
        return;
    const GameObject* object = other.GetGameObject();
    if (object == nullptr || object->GetTag() != "Player")
        return;
    self->GetGameObject()->dispatchEvent(MakeLevelEvent(self->eventName));
    if (self->announceOnlyOnce)
        self->announced = true;
}
} // namespace

void LevelEventTrigger_OnCollisionEnter3D(LevelEventTrigger* self, const Collision3D& collision)
{
    if (collision.collider != nullptr)
        Announce(self, self->announceOnEnter, *collision.collider);
}

void LevelEventTrigger_OnCollisionExit3D(LevelEventTrigger* self, Collider3D& other)
{
    Announce(self, self->announceOnExit, other);
}

void LevelEventTrigger_OnGhostCollisionEnter3D(LevelEventTrigger* self, Collider3D& other)
{
    Announce(self, self->announceOnEnter, other);
}

void LevelEventTrigger_OnGhostCollisionExit3D(LevelEventTrigger* self, Collider3D& other)
{
    LevelEventTrigger_OnCollisionExit3D(self, other);
}
