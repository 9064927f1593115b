// The two step lists that carry live components across a reload of Game.

#include "dllbinding.h"

#include "systems/engines/gameengine.h"
#include "vesperengines/component.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace
{
struct ClassSteps
{
    const char* typeName;
    ReloadStep beforeUnload;
    ReloadStep afterReload;
};

// Filled by static initialisers of the behaviour sources; a function-local static, so it exists
// before the first of them runs.
std::vector<ClassSteps>& Registered()
{
    static std::vector<ClassSteps> steps;
    return steps;
}

// Applies the chosen step of every class to its live components. The set is copied first: a
// step may wake or destroy components, which changes the registry it walks.
void RunSteps(ReloadStep ClassSteps::*which)
{
    GameEngine* game = GameEngine::gameEngine;
    if (game == nullptr)
        return;
    for (const ClassSteps& steps : Registered())
    {
        const ReloadStep step = steps.*which;
        const auto live = game->componentsByType.find(steps.typeName);
        if (step == nullptr || live == game->componentsByType.end())
            continue;
        const std::vector<Component*> components(live->second.begin(), live->second.end());
        for (Component* component : components)
            step(component);
    }
}

// A level is running: its components have started and hold subscriptions. While a level is being
// changed, its components start afresh and subscribe by themselves.
bool LevelRunning()
{
    return GameEngine::gameEngine != nullptr && GameEngine::loadState == 1;
}
} // namespace

bool RegisterReloadSteps(const char* typeName, ReloadStep beforeUnload, ReloadStep afterReload)
{
    Registered().push_back(ClassSteps{typeName, beforeUnload, afterReload});
    return true;
}

void RunBeforeUnloadSteps()
{
    RunSteps(&ClassSteps::beforeUnload);
}

void RunAfterReloadSteps()
{
    if (LevelRunning())
        RunSteps(&ClassSteps::afterReload);
}

void SubscribeFromGame(Announcer& announcer, EventType type, Observer* observer, const Announcer::Callback& callback)
{
    announcer.addPluginObserver(type, observer, callback);
}
