/*
 * Declares a scene behaviour that holds the tuning of a wind volume and reacts to bodies through
 * the lifecycle and collision hooks it overrides. Public fields carry the forces, the references
 * to other components and the minimum and maximum bounds for trails, while trailPaths keeps the
 * state of each trail between frames.
 */
#pragma once

#include "systems/core/math/color.h"
#include "systems/core/reflection/typename.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"

#include <vector>

class ParticleEmitter;
class ThirdPersonController;
class TrailRenderer;

// A volume of wind that carries the floating character; the plug-in draws its trails and leaves.
class Windzone : public Behaviour
{
public:
    // The path of one trail through the zone, in fractions of the zone's depth and size.
    struct TrailMovement
    {
        Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
        Color endColor{1.0f, 1.0f, 1.0f, 1.0f};
        // The ratios are not confined to 0 to 1: the defaults run from -1 to 2, a path three zone
        // depths long.
        float spawnRatio = -1.0f;
        float killRatio = 2.0f;
        float maxLifetime = 0.0f;
        float maxSize = 0.0f;
        float pathTime = 0.0f;
        float currUp = 0.0f;
        float goalUp = 0.0f;
        float currRight = 0.0f;
        float goalRight = 0.0f;
    };

    Windzone() = default;

protected:
    // The data members are public already; friendship opens the protected hooks too.
    friend struct WorldTypeRegistration;

    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter3D(const Collision3D& collision) override;
    void OnCollisionPersist3D(const Collision3D& collision) override;
    // Exit receives just the collider, without a Collision3D, so contact details must be taken
    // during enter or persist.
    void OnCollisionExit3D(Collider3D& collider) override;
    void OnGhostCollisionEnter3D(Collider3D& collider) override;
    void OnGhostCollisionPersist3D(Collider3D& collider) override;
    void OnGhostCollisionExit3D(Collider3D& collider) override;
    void OnApplicationClose() override;
    void OnDisabled() override;
    void OnDestroy() override;

public:
    // One record per trail, appended by the behaviour at start.
    std::vector<TrailMovement> trailPaths;
    TrailRenderer* trails = nullptr;
    ParticleEmitter* leafParticles = nullptr;
    ThirdPersonController* player = nullptr;
    float pushStrength = 0.0f;
    // Zero means no speed limit inside the zone.
    float pushTargetMaxVelocity = 0.0f;
    float suctionForce = 0.0f;
    bool applySuction = true;
    bool useColorRange = true;
    bool lerpColorOverLifetime = false;
    // With all four bounds white, a colour picked between them stays white until they are changed.
    Color startColorMin{1.0f, 1.0f, 1.0f, 1.0f};
    Color startColorMax{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColorMin{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColorMax{1.0f, 1.0f, 1.0f, 1.0f};
    float respawnDelay = 1.0f;
    float lerpStrengthMin = 0.0001f;
    float lerpStrengthMax = 0.1f;
    // The default spawn and kill ranges do not overlap, so spawn stays below kill: the shortest
    // path is 1.5 - (-0.5) = 2 depths, the longest 2.5 - (-1) = 3.5.
    float spawnRangeMin = -1.0f;
    float spawnRangeMax = -0.5f;
    float killRangeMin = 1.5f;
    float killRangeMax = 2.5f;
    float maxSizeRangeMin = 2.0f;
    float maxSizeRangeMax = 2.0f;
    float maxLifetimeRangeMin = 0.1f;
    float maxLifetimeRangeMax = 1.0f;
    float speedFactor = 1.0f;
    float windVariationFactorUp = 0.1f;
    float windVariationFactorRight = 0.1f;
    float outOfBoundsVariationAllowance = 0.0f;

    VESPER_GAMEPLAY_COMPONENT(Windzone, "class Windzone");
};
VESPER_TYPE_NAME(Windzone::TrailMovement, "struct Windzone::TrailMovement");
