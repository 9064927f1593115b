#pragma once

#include "vesperengines/component.h"

#include <list>

class Collision2D;
class Collider2D;
class Collision3D;
class Collider3D;
class GameEngine;
class GameObject;

// The component with script hooks. Its hooks run only while its object belongs to a running
// level; the ones that Behaviour itself implements call the plug-in's slots.
class Behaviour : public Component
{
public:
    Behaviour() = default;
    // A copy has not started, whatever its prototype did.
    Behaviour(const Behaviour& other);
    Behaviour& operator=(const Behaviour& other);
    ~Behaviour() override = default;

protected:
    // [SECTION] Script hooks
    virtual void Awake();
    virtual void OnEnabled();
    virtual void Start();
    virtual void Update();

public:
    // Collision hooks, called by the physics engines.
    virtual void OnCollisionEnter2D(const Collision2D& collision);
    virtual void OnCollisionPersist2D(const Collision2D& collision);
    virtual void OnCollisionExit2D(Collider2D& collider);
    virtual void OnGhostCollisionEnter2D(Collider2D& collider);
    virtual void OnGhostCollisionPersist2D(Collider2D& collider);
    virtual void OnGhostCollisionExit2D(Collider2D& collider);
    virtual void OnCollisionEnter3D(const Collision3D& collision);
    virtual void OnCollisionPersist3D(const Collision3D& collision);
    virtual void OnCollisionExit3D(Collider3D& collider);
    virtual void OnGhostCollisionEnter3D(Collider3D& collider);
    virtual void OnGhostCollisionPersist3D(Collider3D& collider);
    virtual void OnGhostCollisionExit3D(Collider3D& collider);

protected:
    virtual void OnApplicationClose();
    virtual void OnDisabled();
    virtual void OnDestroy();

    // Waits for the end of the frame, then calls the plug-in's slot. On the game-loop thread the
    // frame cannot end while it waits, so there it does not wait.
    void WaitForEndOfFrame();
    // The top-level objects of the owner's level (an empty list when it has none).
    std::list<GameObject*>& GetRootChildrens();
    bool IsFullScreen() const;
    void ToggleFullScreen(bool fullScreen) const;
    bool IsRestarted() const;

private:
    friend class GameEngine;
    friend class GameObject;
    friend struct SceneTypeRegistration;

    // Load state other than 0.
    bool IsInGameMode() const;
    // The owner belongs to a level.
    bool IsInLevel() const;
    // Start once: the wake and the waker's start call both ask for it while the game runs.
    void StartOnce();

    void VirtualOnAwake() override;
    void VirtualOnStart() override;
    void VirtualOnEnabled() override;
    void VirtualOnDisabled() override;
    void VirtualOnDestroy() override;

    bool started = false;

    VESPER_ALLOCATION_FAMILY(Behaviour, "class Behaviour");
};
