#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/primoraclass.h"

#include <string>

class GameObject;
class GameEngine;
class Level;

// The base of everything attached to a GameObject: its owner, an enabled flag and the lifecycle
// hooks the owner calls when it wakes, enables, disables or destroys its components.
class Component : public PrimoraClass
{
public:
    Component() = default;
    Component(const Component&) = default;
    Component(Component&&) = default;
    Component& operator=(const Component&) = default;
    Component& operator=(Component&&) = default;
    ~Component() override = default;

    GameObject* GetGameObject() const { return gameObject; }
    bool IsEnabled() const { return isEnabled; }
    // Calls VirtualOnEnabled or VirtualOnDisabled when the flag changes; the owner is not consulted.
    void SetIsEnabled(bool flag);
    // The class name without its kind word ("Transform").
    std::string GetName() const;

protected:
    // The owner has no level: it belongs to an archetype.
    bool IsObjectAnArchetype() const;
    // Load state 1 (running) or 3 (loading).
    bool IsGameRunning() const;
    // Enabled, with the owner active in the hierarchy.
    bool IsComponentRunning() const;

private:
    friend class GameObject;
    friend class GameEngine;
    friend struct EditorObjectAccess;
    friend class Level;
    friend struct SceneTypeRegistration;

    // [SECTION] Lifecycle entry points
    void ComponentOnAwake();
    void ComponentOnEnabled();
    void ComponentOnDisabled();
    void ComponentOnDestroy();
    // Removes every trace the component may have left while waking: its entry among the live
    // components, the level's start queue, its owner's behaviours and its event subscriptions.
    void ForgetRegistrations();

    // The registered name of the run-time class ("class Transform").
    std::string GetDecoratedName() const;

    // Throws: every component class supplies its own wake.
    virtual void VirtualOnAwake();
    virtual void VirtualOnStart();
    virtual void VirtualOnEnabled();
    virtual void VirtualOnDisabled();
    virtual void VirtualOnDestroy();
    virtual void DebugDraw();

    GameObject* gameObject = nullptr;
    bool isEnabled = true;

    VESPER_ALLOCATION_FAMILY(Component, "class Component");
};
