// Emissive triggers: a material of the object's first mesh that lights up once a level event
// arrives through the "TriggerBox" child, ramps to its low glow and pulses from then on.

#include "dllbinding.h"
#include "dllbodies.h"

#include "systems/engines/time.h"
#include "systems/graphics/materials.h"
#include "vesperengines/components/emissivetrigger.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/gameobject.h"

#include <cmath>
#include <list>

namespace
{
// A renderer without the material entry shows nothing driven; the state goes on regardless.
void Drive(EmissiveTrigger* self, float emission)
{
    TexShader* shader = self->mesh != nullptr ? self->mesh->GetTextureShader(0) : nullptr;
    if (shader == nullptr || self->emissiveTexIndex < 0 ||
        static_cast<std::size_t>(self->emissiveTexIndex) >= shader->texVec.size())
        return;
    shader->texVec[static_cast<std::size_t>(self->emissiveTexIndex)].emission = emission;
}

void SubscribeToTriggerBox(EmissiveTrigger* self)
{
    // A copy: the callback may be made while the list changes.
    const std::list<GameObject*> children = self->GetGameObject()->GetChildrens();
    for (GameObject* child : children)
        if (child->GetName() == "TriggerBox")
        {
            SubscribeFromGame(*child, EventType::levelEvent, self->GetGameObject(),
                              [self](Observer*, Event event) { self->ReceiveCollisionEvent(event); });
            return;
        }
}

// The old Game's subscription went with it; the new one listens again.
[[maybe_unused]] const bool reloadStepsRegistered = RegisterReloadSteps(
    "class EmissiveTrigger", nullptr, [](Component* component) {
        SubscribeToTriggerBox(static_cast<EmissiveTrigger*>(component));
    });

// The emission of the ramp from the resting value up to the low glow.
float Ramp(EmissiveTrigger* self, float dt)
{
    self->timer += dt;
    const float duration = self->minEmissive / (self->maxEmissive - self->minEmissive) * self->fadePeriod;
    // A ramp of no length ends at once rather than dividing by it.
    float d = duration > 0.0f ? self->timer / duration : 2.0f;
    if (d > 1.0f)
    {
        self->timer = 0.0f;
        d = 1.0f;
    }
    return self->defaultEmissive + (self->minEmissive - self->defaultEmissive) * d;
}

// A triangle wave between the low and high glow, fadePeriod each way.
float Pulse(EmissiveTrigger* self, float dt)
{
    self->timer += dt;
    if (self->timer >= self->fadePeriod)
        self->timer = -self->fadePeriod;
    return std::abs(self->timer) / self->fadePeriod * (self->maxEmissive - self->minEmissive) + self->minEmissive;
}
} // namespace

void EmissiveTrigger_ReceiveCollisionEvent(EmissiveTrigger* self, Event)
{
    self->activated = true;
}

void EmissiveTrigger_Awake(EmissiveTrigger* self)
{
    self->currentEmissive = self->defaultEmissive;
    self->activated = false;
    self->timer = 0.0f;
    self->mesh = self->GetGameObject()->GetComponent<MeshRenderer>();
    Drive(self, self->defaultEmissive);
}

void EmissiveTrigger_Start(EmissiveTrigger* self)
{
    SubscribeToTriggerBox(self);
}

void EmissiveTrigger_Update(EmissiveTrigger* self)
{
    if (!self->activated)
        return;
    const float dt = Time::GetTime().GetScaledDeltaTime();
    if (self->maxEmissive == self->minEmissive || self->fadePeriod <= 0.0f)
        // No pulse to run: the glow holds its low end.
        self->currentEmissive = self->minEmissive;
    else if (self->minEmissive > self->currentEmissive)
        self->currentEmissive = Ramp(self, dt);
    else
        self->currentEmissive = Pulse(self, dt);
    Drive(self, self->currentEmissive);
}
