#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/reflection/typename.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/butterflyrecord.h"
#include "vesperengines/components/gameplaycomponent.h"

#include <list>

class Transform;

// A flock of butterflies kept around a target object; the plug-in makes and steers them.
class ButterflyFlock : public Behaviour
{
public:
    struct Butterfly
    {
        // Zero and null throughout; the plug-in makes each record of the flock with it.
        Butterfly();

        VESPER_BUTTERFLY_RECORD_MEMBERS;
    };

    ButterflyFlock() = default;

    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionPersist2D(const Collision2D& collision) override;
    void OnCollisionExit2D(Collider2D& collider) override;
    void OnGhostCollisionEnter2D(Collider2D& collider) override;
    void OnGhostCollisionPersist2D(Collider2D& collider) override;
    void OnGhostCollisionExit2D(Collider2D& collider) override;
    void OnCollisionEnter3D(const Collision3D& collision) override;
    void OnCollisionPersist3D(const Collision3D& collision) override;
    void OnCollisionExit3D(Collider3D& collider) override;
    void OnGhostCollisionEnter3D(Collider3D& collider) override;
    void OnGhostCollisionPersist3D(Collider3D& collider) override;
    void OnGhostCollisionExit3D(Collider3D& collider) override;
    void OnApplicationClose() override;
    void OnDisabled() override;
    void OnDestroy() override;

    // One record per butterfly, appended when the flock starts.
    std::list<Butterfly> guideTrail;
    Transform* targetTransform = nullptr;
    // x is every butterfly's speed; x over y scales the wings' animation.
    Vec2D speedRange{1600.0f, 2000.0f};
    GameObject* target = nullptr;
    int num = 0;
    float originalDirStrength = 0.8f;
    float goalDirStrength = 0.15f;
    float randDirStrength = 0.05f;

    VESPER_GAMEPLAY_COMPONENT(ButterflyFlock, "class ButterflyFlock");
};
VESPER_TYPE_NAME(ButterflyFlock::Butterfly, "struct ButterflyFlock::Butterfly");
