/*
 * Runs the lifecycle of a script component and offers services to its subclasses. The VirtualOn
 * methods check the level and the game state, then call the script hooks, which are empty or
 * forward to a plug-in slot. Waking enters the behaviour in its game object's list and destroying
 * takes it out. Start runs at most once, guarded by the started flag, and only while the load
 * state is 1.
 */
#include "vesperengines/behaviour.h"

#include "systems/engines/dllstubs.h"
#include "systems/engines/gameengine.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/sceneservices.h"

#include <chrono>
#include <thread>

// Only the Component part is copied. Fields of Behaviour itself, such as started, are not taken
// from the other object, here or in the assignment.
Behaviour::Behaviour(const Behaviour& other) : Component(other)
{
}

Behaviour& Behaviour::operator=(const Behaviour& other)
{
    Component::operator=(other);
    return *this;
}

// [SECTION] Script hooks: nothing, or a tail jump into the plug-in's slot

void Behaviour::Awake()
{
}

void Behaviour::OnEnabled()
{
}

void Behaviour::Start()
{
}

void Behaviour::Update()
{
}

// The slot is fixed at compile time by the template argument, so this hook and the forwarding ones
// below must each name their own.
void Behaviour::OnCollisionEnter2D(const Collision2D& collision)
{
    DLLStub<dllslot::Behaviour_OnCollisionEnter2D>::Call(this, collision);
}

void Behaviour::OnCollisionPersist2D(const Collision2D& collision)
{
    DLLStub<dllslot::Behaviour_OnCollisionPersist2D>::Call(this, collision);
}

void Behaviour::OnCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::Behaviour_OnCollisionExit2D>::Call(this, collider);
}

void Behaviour::OnGhostCollisionEnter2D(Collider2D& collider)
{
    DLLStub<dllslot::Behaviour_OnGhostCollisionEnter2D>::Call(this, collider);
}

void Behaviour::OnGhostCollisionPersist2D(Collider2D& collider)
{
    DLLStub<dllslot::Behaviour_OnGhostCollisionPersist2D>::Call(this, collider);
}

void Behaviour::OnGhostCollisionExit2D(Collider2D& collider)
{
    DLLStub<dllslot::Behaviour_OnGhostCollisionExit2D>::Call(this, collider);
}

void Behaviour::OnCollisionEnter3D(const Collision3D& collision)
{
    DLLStub<dllslot::Behaviour_OnCollisionEnter3D>::Call(this, collision);
}

void Behaviour::OnCollisionPersist3D(const Collision3D& collision)
{
    DLLStub<dllslot::Behaviour_OnCollisionPersist3D>::Call(this, collision);
}

void Behaviour::OnCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::Behaviour_OnCollisionExit3D>::Call(this, collider);
}

void Behaviour::OnGhostCollisionEnter3D(Collider3D& collider)
{
    DLLStub<dllslot::Behaviour_OnGhostCollisionEnter3D>::Call(this, collider);
}

void Behaviour::OnGhostCollisionPersist3D(Collider3D& collider)
{
    DLLStub<dllslot::Behaviour_OnGhostCollisionPersist3D>::Call(this, collider);
}

void Behaviour::OnGhostCollisionExit3D(Collider3D& collider)
{
    DLLStub<dllslot::Behaviour_OnGhostCollisionExit3D>::Call(this, collider);
}

void Behaviour::OnApplicationClose()
{
    DLLStub<dllslot::Behaviour_OnApplicationClose>::Call(this);
}

void Behaviour::OnDisabled()
{
}

void Behaviour::OnDestroy()
{
    DLLStub<dllslot::Behaviour_OnDestroy>::Call(this);
}

// [SECTION] Services for subclasses

void Behaviour::WaitForEndOfFrame()
{
    GameEngine* engine = GameEngine::gameEngine;
    // The loop thread skips the wait, as it would hold up the very loop it waits for.
    if (engine != nullptr && std::this_thread::get_id() != engine->loopThread)
    {
        // Any other value ends the wait: entered at frame 41, it leaves on seeing 42, or 43 if a
        // check came late.
        const std::int32_t frame = engine->frameCount.load();
        // Leaving load state 1 also ends the wait, so a script thread does not hang when frames
        // stop coming.
        while (GameEngine::loadState == 1)
        {
            // Spaces the checks at least 100 microseconds (0.0001 s) apart, sleeping again if a
            // sleep came back early.
            const auto since = std::chrono::steady_clock::now();
            do
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            while (std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count() < 0.0001);
            if (engine->frameCount.load() != frame)
                break;
        }
    }
    DLLStub<dllslot::Behaviour_WaitForEndOfFrame>::Call(this);
}

std::list<GameObject*>& Behaviour::GetRootChildrens()
{
    GameObject* owner = GetGameObject();
    if (owner != nullptr && owner->currentLevel != nullptr)
        return owner->currentLevel->GetRootGameObjectList();
    static std::list<GameObject*> none;
    none.clear();
    return none;
}

bool Behaviour::IsFullScreen() const
{
    // Reads the engine's setting, not the window's state, and is false while there is no engine.
    return GameEngine::gameEngine != nullptr && GameEngine::gameEngine->runInFullScreen;
}

void Behaviour::ToggleFullScreen(bool fullScreen) const
{
    SceneServices::Get().ToggleFullScreen(fullScreen);
}

bool Behaviour::IsRestarted() const
{
    return GameEngine::gameEngine != nullptr && GameEngine::gameEngine->isRestarted;
}

// [SECTION] Lifecycle, gated by the load state

bool Behaviour::IsInGameMode() const
{
    // True for every state but 0, so wider than the tests for state 1 that gate Start.
    return GameEngine::loadState != 0;
}

bool Behaviour::IsInLevel() const
{
    return GetGameObject() != nullptr && GetGameObject()->currentLevel != nullptr;
}

void Behaviour::StartOnce()
{
    if (started)
        return;
    // Set before the call, so a Start that leads back here does not run a second time.
    started = true;
    Start();
}

void Behaviour::VirtualOnAwake()
{
    if (!IsInLevel() || !IsGameRunning())
        return;
    // Entered before Awake, so the script already finds itself in the list.
    GetGameObject()->behaviours.push_back(this);
    Awake();
    // Woken in state 1, the behaviour starts at once. In another state only Awake runs, and Start
    // is left to VirtualOnStart.
    if (GameEngine::loadState == 1)
        StartOnce();
}

void Behaviour::VirtualOnStart()
{
    // A call in another state does not set started, so a later call in state 1 still starts the
    // script.
    if (IsInLevel() && GameEngine::loadState == 1)
        StartOnce();
}

void Behaviour::VirtualOnEnabled()
{
    if (IsInLevel() && IsGameRunning())
        OnEnabled();
}

void Behaviour::VirtualOnDisabled()
{
    if (IsInLevel() && IsGameRunning())
        OnDisabled();
}

void Behaviour::VirtualOnDestroy()
{
    // Tests IsInGameMode where the other gates ask IsGameRunning. Outside a level or in state 0,
    // neither the removal nor the hook takes place.
    if (!IsInLevel() || !IsInGameMode())
        return;
    // Taken out before the hook, so OnDestroy no longer finds the behaviour in the list.
    GetGameObject()->behaviours.remove(this);
    OnDestroy();
}
