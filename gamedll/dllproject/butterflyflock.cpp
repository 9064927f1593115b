// The butterfly flock: butterflies spawned round a target object that swarm about it by the
// boids rule.

#include "dllbodies.h"
#include "guidesteps.h"
#include "utilities.h"

#include "systems/core/debug/debug.h"
#include "systems/engines/time.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/butterflyflock.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <list>
#include <vector>

namespace
{
// Start fills guideTrail and Update flies whatever it holds. Each Update copies the positions and
// headings, then turns each butterfly by a blend of its old heading, a steer drawn from the flock
// and the target, and a random heading. The two share targetTransform: while it is null, Update
// returns at once, so nothing moves until Start has found a target.
constexpr const char* sourceFile = "gamedll\\dllproject\\butterflyflock";

// Normalizes a random point of the cube from -1 to 1, so headings lean a little towards the cube's
// corners.
Vec3D RandomHeading()
{
    return Vec3D(RandomFloat(-1.0f, 1.0f), RandomFloat(-1.0f, 1.0f), RandomFloat(-1.0f, 1.0f)).normalized();
}
} // namespace

void ButterflyFlock_Start(ButterflyFlock* self)
{
    if (self->target == nullptr)
    {
        self->targetTransform = nullptr;
        Debug::Log(Debug::Message, "ButterflyFlock: no target set; no butterflies are spawned", "ButterflyFlock_Start",
                   sourceFile, __LINE__);
        return;
    }
    self->targetTransform = self->target->GetTransform();
    // A failed spawn is skipped, not retried, so the flock can end up smaller than num; zero or
    // less spawns none.
    for (int i = 0; i < self->num; ++i)
    {
        ButterflyFlock::Butterfly butterfly;
        butterfly.go = Archetype::Instantiate("data/Archetypes/ButterflyTrail.vpa");
        // The archetype logged why it made nothing.
        if (butterfly.go == nullptr)
            continue;
        const std::list<GameObject*>& children = butterfly.go->GetChildrens();
        // Only the first child is searched for the mesh; without one the butterfly still flies,
        // and just its wing speed is left alone.
        butterfly.mesh = children.empty() ? nullptr : children.front()->GetComponent<MeshRenderer>();
        butterfly.go->GetTransform()->SetWorldPosition(
            self->targetTransform->GetWorldPosition() +
            Vec3D(RandomFloat(-25.0f, 25.0f), RandomFloat(-25.0f, 25.0f), RandomFloat(-25.0f, 25.0f)));
        butterfly.speed = self->speedRange.x;
        // A zero reference speed leaves the wings still rather than dividing by it.
        const float wings = self->speedRange.y != 0.0f ? self->speedRange.x / self->speedRange.y * 0.25f : 0.0f;
        if (butterfly.mesh != nullptr)
            butterfly.mesh->ChangeAnimationSpeed(wings);
        butterfly.dir = RandomHeading();
        butterfly.currSpeed = 0.0f;
        self->guideTrail.push_back(butterfly);
    }
}

void ButterflyFlock_Update(ButterflyFlock* self)
{
    if (self->targetTransform == nullptr || self->guideTrail.empty())
        return;
    std::vector<SwarmMember> members;
    members.reserve(self->guideTrail.size());
    // Filled in guideTrail's order, so that index below pairs each butterfly with its own entry.
    for (const ButterflyFlock::Butterfly& butterfly : self->guideTrail)
        members.push_back({butterfly.go->GetTransform()->GetWorldPosition(), butterfly.dir});
    const Vec3D target = self->targetTransform->GetWorldPosition();
    std::size_t index = 0;
    for (ButterflyFlock::Butterfly& butterfly : self->guideTrail)
    {
        const std::size_t selfIndex = index++;
        const Vec3D q = members[selfIndex].position;
        const Vec3D toTarget = (target - q).normalized();
        const Vec3D steer = SteerDirection(NeighbourTerms(members, selfIndex, 10000.0f, 40000.0f), toTarget, 200.0f);
        const Vec3D jitter = RandomHeading();
        // The sum is normalized, so only the ratio of the three strengths counts: doubling them
        // all changes nothing.
        butterfly.dir = (self->originalDirStrength * butterfly.dir + self->goalDirStrength * steer +
                         self->randDirStrength * jitter)
                            .normalized();
        // Closes a twentieth of the gap per call: from rest towards a speed of 100 it gives 5,
        // then 9.75.
        butterfly.currSpeed += (butterfly.speed - butterfly.currSpeed) * 0.05f;
        const Vec3D moved = q + butterfly.dir * butterfly.currSpeed * Time::GetTime().GetScaledDeltaTime();
        Transform* transform = butterfly.go->GetTransform();
        transform->SetWorldPosition(moved);
        transform->SetWorldRotation(LookAt(moved, moved - butterfly.dir, Vec3D(0.0f, 1.0f, 0.0f)));
        // Butterflies later in this pass steer by the new position and heading, while earlier ones
        // saw the old.
        members[selfIndex] = {moved, butterfly.dir};
    }
}
