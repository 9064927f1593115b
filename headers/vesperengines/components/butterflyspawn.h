/*
 * Keeps a list of butterfly records, links to a player and its transform, and a timer with a
 * flying flag, for a flock driven by Spawn and FlyOff as well as by the usual hooks.
 */
#pragma once

#include "systems/core/reflection/typename.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/butterflyrecord.h"
#include "vesperengines/components/gameplaycomponent.h"

#include <list>

class ThirdPersonController;
class Transform;

// A flock that is spawned and flies off on request; the plug-in gives it no behaviour yet.
class ButterflySpawn : public Behaviour
{
public:
    struct Bfly
    {
        // Zero and null throughout; exported like the flock's record.
        Bfly();

        // The macro leaves its last member without a semicolon, so the one here ends it. A member
        // added to the macro also lands in ButterflyFlock's record.
        VESPER_BUTTERFLY_RECORD_MEMBERS;
    };

    ButterflySpawn() = default;

    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void Spawn();
    void FlyOff();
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

    // Being a list, it keeps a record at its address while others are added or removed.
    std::list<Bfly> guideTrail;
    // Raw links: the implicit destructor deletes neither this object nor player's.
    Transform* playerTransform = nullptr;
    ThirdPersonController* player = nullptr;
    float timer = 20.0f;
    bool flying = false;

    VESPER_GAMEPLAY_COMPONENT(ButterflySpawn, "class ButterflySpawn");
};
// Stands after the class because the nested record can be named from outside only once
// ButterflySpawn is defined.
VESPER_TYPE_NAME(ButterflySpawn::Bfly, "struct ButterflySpawn::Bfly");
