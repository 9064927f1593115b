/*
 * Holds the behaviour shared by components: the enabled switch, the type name, the running checks
 * and the lifecycle entry points that lead into the virtual hooks. Waking runs the hooks and then
 * files the component in the engine's componentsByType under its decorated name. Destruction runs
 * its hooks first and then takes the component out of that registry and out of the level's and
 * game object's lists.
 */
#include "vesperengines/component.h"

#include "systems/engines/gameengine.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

#include <algorithm>
#include <stdexcept>

void Component::SetIsEnabled(bool flag)
{
    // Setting the value already held fires no hook, so the hooks run only on a real change.
    if (flag == isEnabled)
        return;
    // Stored before the hook runs, so a hook that reads isEnabled sees the new value.
    isEnabled = flag;
    if (flag)
        VirtualOnEnabled();
    else
        VirtualOnDisabled();
}

std::string Component::GetName() const
{
    const std::string decorated = GetDecoratedName();
    const std::size_t blank = decorated.find(' ');
    // Cuts at the first blank: "class Door" gives "Door", and a name without a blank is returned
    // whole.
    return blank == std::string::npos ? decorated : decorated.substr(blank + 1);
}

std::string Component::GetDecoratedName() const
{
    return RuntimeTypeName(*this);
}

bool Component::IsObjectAnArchetype() const
{
    return gameObject == nullptr || gameObject->currentLevel == nullptr;
}

bool Component::IsGameRunning() const
{
    return GameEngine::loadState == 1 || GameEngine::loadState == 3;
}

bool Component::IsComponentRunning() const
{
    if (!isEnabled || gameObject == nullptr)
        return false;
    // An object that is its own parent has no ancestor to ask, so its own isActive decides alone.
    if (gameObject->parent != gameObject)
        return gameObject->isActive && gameObject->parent->GetActiveInHierachy();
    return gameObject->isActive;
}

// [SECTION] Lifecycle entry points

void Component::ComponentOnAwake()
{
    // The default hook throws, so a component type that does not override it never reaches the
    // enabling and registration below.
    VirtualOnAwake();
    VirtualOnEnabled();
    if (gameObject != nullptr && gameObject->currentLevel != nullptr && gameObject != &gameObject->currentLevel->root &&
        GameEngine::gameEngine != nullptr)
        GameEngine::gameEngine->componentsByType[GetDecoratedName()].insert(this);
}

void Component::ComponentOnEnabled()
{
    VirtualOnEnabled();
}

void Component::ComponentOnDisabled()
{
    VirtualOnDisabled();
}

void Component::ComponentOnDestroy()
{
    VirtualOnDisabled();
    VirtualOnDestroy();
    ForgetRegistrations();
}

void Component::ForgetRegistrations()
{
    if (GameEngine* engine = GameEngine::gameEngine)
    {
        const auto entry = engine->componentsByType.find(GetDecoratedName());
        if (entry != engine->componentsByType.end())
            entry->second.erase(this);
    }
    if (gameObject != nullptr)
    {
        if (Level* level = gameObject->currentLevel)
            level->pendingStart.remove(this);
        // Only a Behaviour can stand in this list; for other components the cast gives null and
        // the list is left alone.
        if (auto* behaviour = dynamic_cast<Behaviour*>(this))
            gameObject->behaviours.remove(behaviour);
    }
    // Announcers do not outlive their subscriptions' observers safely: leave every live one,
    // including those subscribed to by plug-in slot name, which listOfAnnouncer does not record.
    Announcer::RemoveObserverEverywhere(static_cast<Observer*>(this));
}

// [SECTION] Default hooks

void Component::VirtualOnAwake()
{
    throw std::runtime_error(GetDecoratedName() + " Component::VirtualOnAwake Not Configured");
}

void Component::VirtualOnStart()
{
}

void Component::VirtualOnEnabled()
{
}

void Component::VirtualOnDisabled()
{
}

void Component::VirtualOnDestroy()
{
}

void Component::DebugDraw()
{
}
