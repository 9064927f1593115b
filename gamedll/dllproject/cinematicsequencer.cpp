// The runners of cinematic actions: the two composites and the sequencer component's queue.

#include "cinematicactions.h"
#include "dllbinding.h"
#include "dllbodies.h"

#include "systems/core/debug/debug.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace
{
constexpr const char* sourceFile = "gamedll\\dllproject\\cinematicsequencer.cpp";

// The sequencers' actions that have had their Start. An action put in front of a running one
// must still be started before its first Update, and the one it interrupted must not be started
// a second time when it comes back to the front.
std::unordered_set<const Action*>& StartedActions()
{
    static std::unordered_set<const Action*> started;
    return started;
}

void StartOnce(Action* action)
{
    if (StartedActions().insert(action).second)
        action->Start();
}

void Forget(Action* action)
{
    StartedActions().erase(action);
    delete action;
}

void DeleteAll(std::deque<Action*>& actions)
{
    for (Action* action : actions)
        Forget(action);
    actions.clear();
}

// Queued actions are made of this module's code: they go before it is unloaded, or the queue
// would call into code that is no longer there.
void DeleteQueuedActions(Component* component)
{
    auto* sequencer = static_cast<CinematicSequencer*>(component);
    if (sequencer->actions.empty())
        return;
    const std::string text = std::to_string(sequencer->actions.size()) +
                             " queued cinematic actions deleted before Game is reloaded";
    Debug::Log(Debug::Message, text.c_str(), "CinematicSequencer_BeforeReload", sourceFile, __LINE__);
    DeleteAll(sequencer->actions);
}

[[maybe_unused]] const bool reloadStepsRegistered =
    RegisterReloadSteps("class CinematicSequencer", &DeleteQueuedActions, nullptr);
} // namespace

// [SECTION] Composites

ActionSequence::~ActionSequence()
{
    for (Action* child : actions)
        delete child;
}

void ActionSequence::Start()
{
    if (!actions.empty())
        actions.front()->Start();
}

void ActionSequence::Update()
{
    if (readyToContinue)
        return;
    // A sequence built without children has nothing to wait for.
    if (actions.empty())
    {
        readyToDelete = readyToContinue = true;
        return;
    }
    Action* child = actions.front();
    child->Update();
    if (!child->readyToDelete && !child->readyToContinue)
        return;
    child->End();
    delete child;
    actions.pop_front();
    if (actions.empty())
        readyToDelete = readyToContinue = true;
    else
        actions.front()->Start();
}

ActionParallelSet::~ActionParallelSet()
{
    for (Action* child : actions)
        delete child;
}

void ActionParallelSet::Start()
{
    for (Action* child : actions)
        child->Start();
}

void ActionParallelSet::Update()
{
    bool allContinue = true;
    for (auto it = actions.begin(); it != actions.end();)
    {
        Action* child = *it;
        child->Update();
        allContinue = allContinue && child->readyToContinue;
        if (child->readyToDelete)
        {
            child->End();
            delete child;
            it = actions.erase(it);
        }
        else
        {
            ++it;
        }
    }
    if (allContinue)
        readyToDelete = readyToContinue = true;
}

// [SECTION] The sequencer's slots

void CinematicSequencer_AddActionToStart(CinematicSequencer* self, Action* action)
{
    self->actions.push_front(action);
}

void CinematicSequencer_AddActionToEnd(CinematicSequencer* self, Action* action)
{
    self->actions.push_back(action);
}

void CinematicSequencer_Start(CinematicSequencer* self)
{
    self->SetIsEnabled(true);
    if (!self->actions.empty())
        StartOnce(self->actions.front());
}

void CinematicSequencer_Update(CinematicSequencer* self)
{
    if (!self->actions.empty())
    {
        // Held by pointer: its Update may put another action in front of it.
        Action* running = self->actions.front();
        StartOnce(running);
        running->Update();
        if (running->readyToDelete)
        {
            const auto at = std::find(self->actions.begin(), self->actions.end(), running);
            if (at != self->actions.end())
                self->actions.erase(at);
            Forget(running);
            if (!self->actions.empty())
                StartOnce(self->actions.front());
        }
    }
    if (self->actions.empty())
    {
        Debug::Log(Debug::Message, "Actions emptied", "CinematicSequencer_Update", sourceFile, __LINE__);
        self->SetIsEnabled(false);
    }
}

void CinematicSequencer_OnDestroy(CinematicSequencer* self)
{
    DeleteAll(self->actions);
}
