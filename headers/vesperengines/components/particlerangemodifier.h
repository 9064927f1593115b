#pragma once

#include "systems/core/math/color.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplayenums.h"

class ParticleEmitter;
class Transform;

// Fades its object's particle emitter's alpha and colours with the player's height or with the
// player's distance; the plug-in measures and writes the emitter, the program holds the ranges.
class ParticleRangeModifier : public Behaviour
{
public:
    ParticleRangeModifier() = default;
    ParticleRangeModifier(const ParticleRangeModifier&) = default;
    ParticleRangeModifier(ParticleRangeModifier&&) = default;
    ParticleRangeModifier& operator=(const ParticleRangeModifier&) = default;
    ParticleRangeModifier& operator=(ParticleRangeModifier&&) = default;
    ~ParticleRangeModifier() override = default;

    // The object's emitter, found when the component starts; not owned.
    ParticleEmitter* pEmitter = nullptr;
    // What is measured; null means the transform of the level's player, found at start.
    Transform* refTransform = nullptr;
    PR_KEY_SETTING keyToUse = PR_YVAL;
    // The height range of PR_YVAL: factor 0 at minY, 1 at maxY.
    float minY = 0.0f;
    float maxY = 0.0f;
    // The distance range of PR_DIST.
    float minDist = 0.0f;
    float maxDist = 0.0f;
    bool affectAlphaModifier = false;
    float minAlpha = 0.0f;
    float maxAlpha = 0.0f;
    // Drives the emitter's start and end colours.
    bool affectColor = false;
    Color minColor;
    Color maxColor;

    VESPER_ALLOCATION_FAMILY(ParticleRangeModifier, "class ParticleRangeModifier");
};
