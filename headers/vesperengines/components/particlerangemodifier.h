#pragma once

#include "systems/core/math/color.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/components/gameplayenums.h"

class ParticleEmitter;
class Transform;

// Fades its object's particle emitter's alpha and colours with the player's height or with the
// player's distance; the plug-in measures and writes the emitter, the program holds the ranges.
class ParticleRangeModifier : public Behaviour
{
public:
    ParticleRangeModifier() = default;

protected:
    friend struct EnvironmentTypeRegistration;

    // The plug-in's; OnEnabled passes its failures on, the others are guarded.
    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void OnApplicationClose() override;
    void OnDisabled() override;
    void OnDestroy() override;

public:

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

    VESPER_GAMEPLAY_COMPONENT(ParticleRangeModifier, "class ParticleRangeModifier");
};
