// Particle range modifiers: an emitter's alpha and colours faded with the player's height or
// with the player's distance from the emitter.

#include "dllbodies.h"
#include "utilities.h"

#include "systems/core/debug/debug.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particlerangemodifier.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

namespace
{
constexpr const char* sourceFile = "gamedll\\dllproject\\particlerangemodifier.cpp";

// Linear in each channel, alpha included, with t not clamped here: 0.2 to 0.6 at t = 0.25 gives
// 0.3.
Color Mix(const Color& from, const Color& to, float t)
{
    return Color(from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                 from.a + (to.a - from.a) * t);
}
} // namespace

void ParticleRangeModifier_Start(ParticleRangeModifier* self)
{
    self->pEmitter = self->GetGameObject()->GetComponent<ParticleEmitter>();
    // A reference that is already set wins over the search; the emitter is fetched before this
    // return because Update needs it either way.
    if (self->refTransform != nullptr)
        return;
    const std::vector<GameObject*> players = FindComponentsOfType<ThirdPersonController>();
    if (!players.empty())
    {
        // With several controllers, the first one found is followed.
        self->refTransform = players.front()->GetTransform();
        return;
    }
    Debug::Log(Debug::Message, "ParticleRangeModifier could not find reference ThirdPersonController!",
               "ParticleRangeModifier_Start", sourceFile, __LINE__);
    // A missing emitter does not disable the component; Update then returns early each time.
    self->SetIsEnabled(false);
}

void ParticleRangeModifier_Update(ParticleRangeModifier* self)
{
    // Nothing to measure from, or nothing to fade: the work is skipped.
    if (self->refTransform == nullptr || self->pEmitter == nullptr)
        return;
    const Vec3D& player = self->refTransform->GetWorldPosition();
    float factor = 0.0f;
    // PR_YVAL uses the player's height alone; any other key uses the straight-line distance,
    // height difference included.
    if (self->keyToUse == PR_YVAL)
        factor = RangeFactor(player.y, self->minY, self->maxY);
    else
        factor = RangeFactor((self->GetGameObject()->GetTransform()->GetWorldPosition() - player).magnitude(),
                             self->minDist, self->maxDist);

    ParticleEmitter& emitter = *self->pEmitter;
    // minAlpha may exceed maxAlpha, which reverses the fade: from 1 to 0, a factor of 0.25 gives
    // 0.75.
    if (self->affectAlphaModifier)
        emitter.AlphaModifier = self->minAlpha + (self->maxAlpha - self->minAlpha) * factor;
    if (self->affectColor)
    {
        const Color colour = Mix(self->minColor, self->maxColor, factor);
        // All four entries take the same colour, so start and end colours set elsewhere are
        // overwritten at each update while affectColor is on.
        emitter.particleEndColor[1] = colour;
        emitter.particleEndColor[0] = colour;
        emitter.particleStartColor[1] = colour;
        emitter.particleStartColor[0] = colour;
    }
}
