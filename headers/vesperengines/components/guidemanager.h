/*
 * Keeps the whole state of a guiding swarm in one component: the entries, the path points, the
 * progress along them, and the timers and flags of a fade. The engine reaches it through the
 * overridden Behaviour hooks, while the remaining public methods are requests of its own, one of
 * which takes a level event. They all work on the same public fields, so a change from outside is
 * seen by whichever call comes next.
 */
#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/core/reflection/typename.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/components/gameplaycomponent.h"
#include "vesperengines/events/event.h"

#include <list>
#include <vector>

class MeshRenderer;
class ThirdPersonController;
class Transform;

// The guide butterflies' swarm and path; the plug-in spawns, steers, fades and hides them.
class GuideManager : public Behaviour
{
public:
    // Unscoped but nested in the class, so LANTERN is 0 here without clashing with
    // GuideTargetData's LANTERN, which is 5.
    enum GuideState
    {
        LANTERN = 0,
        AVENNA = 1
    };

    struct Boid
    {
        // Zero, false and null throughout; the plug-in makes each swarm entry with it.
        Boid();

        Vec3D dir;
        float speed = 0.0f;
        float currSpeed = 0.0f;
        GameObject* go = nullptr;
        MeshRenderer* mesh = nullptr;
        bool trailing = false;
    };

    GuideManager() = default;

    void Awake() override;
    void OnEnabled() override;
    void Start() override;
    void Update() override;
    void Fade(float target, float duration);
    void Hide();
    void Reset();
    void FlyOff();
    void HandleLevelEvent(Event event);
    void RecheckNodes();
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

    int trailMaxIndex = 0;
    int trailCurrIndex = 0;
    std::vector<Vec3D> nodePositions;
    // Copying the component copies each entry's go and mesh pointers, so both lists then name the
    // same objects.
    std::list<Boid> guideTrail;
    GuideState state = LANTERN;
    bool fading = false;
    float initEmission = 0.0f;
    float targetEmission = 0.0f;
    float timer = 0.0f;
    float currTimer = 0.0f;
    bool hiding = false;
    bool flying = false;
    float startEmission = 2.0f;
    // Separate from the list's size: a new manager holds 15 here while guideTrail is still empty.
    int numOfBflies = 15;
    // The defaulted destructor frees neither this, nor player, nor the objects the swarm entries
    // point to.
    Transform* playerTransform = nullptr;
    ThirdPersonController* player = nullptr;

    VESPER_GAMEPLAY_COMPONENT(GuideManager, "class GuideManager");
};
VESPER_ENUM_NAME(GuideManager::GuideState);
VESPER_TYPE_NAME(GuideManager::Boid, "struct GuideManager::Boid");
