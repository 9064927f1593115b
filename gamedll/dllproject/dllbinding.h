#pragma once

// Game's side of the plug-in boundary: the static slot table, the engine link table it reads,
// the two exports the program calls, and the steps that carry live components across a reload.
//
// Loading Game runs registerDLLFunctions from a static initialiser, so the static table is
// complete before the program can call initialize, and its destructor runs when the module is
// unloaded. initialize binds a block the program allocated; uninitialize runs just before the
// program drops the callbacks made of Game's code and unloads the module.
//
// A reload replaces Game's code and statics while the components stay in the program, so a
// behaviour class that holds more than its component's fields registers two steps:
//   - a before-unload step, run by the old Game in uninitialize for each live component of its
//     class while the old module is still mapped: it lets go of what Game's code built (actions,
//     sprites, anything with Game's functions in it);
//   - an after-reload subscribe step, run by the new Game at the end of initialize for each live
//     component of its class when a level is running: it makes every subscription the old code
//     held again, once, since the loader dropped them with the old module.
// Subscriptions go through SubscribeFromGame (the plug-in form of Announcer::addObserver), whose
// callbacks the loader drops before the old code goes. Subscriptions by slot name
// (Announcer::addObserverDLL) survive a reload and are not made again.

#include "systems/core/reflection/linkpositions.h"
#include "systems/engines/dllptrs.h"
#include "vesperengines/events/announcer.h"

class Component;

// [SECTION] The binding

// Game's slot table: the source initialize copies into every block.
DLLPtrs& registerDLLFunctions();

// The program's engine link table, set by initialize from the registry; null before.
extern EngineLinkTable* engineLinkTable;

// The table every link access of a behaviour reads; only valid inside slot calls.
inline const EngineLinkTable& LinkTable()
{
    return *engineLinkTable;
}

extern "C" EngineLinkTable* initialize(RTTISystem* registry, DLLPtrs* block, OpenGLFunctionTable* glFunctions);
extern "C" void uninitialize();

// [SECTION] Across a reload

// A step applied to one live component of the class it was registered for.
using ReloadStep = void (*)(Component* component);

// Registers the two steps of the class whose live components are filed under typeName
// ("class ThirdPersonController"); either may be null. Called from a static initialiser of the
// class's source, so both lists are complete before initialize runs.
bool RegisterReloadSteps(const char* typeName, ReloadStep beforeUnload, ReloadStep afterReload);

// Runs one list over the live components of each registered class, in registration order.
void RunBeforeUnloadSteps();
void RunAfterReloadSteps();

// Subscribes a callback made of Game's code, in the form the loader drops before a reload.
void SubscribeFromGame(Announcer& announcer, EventType type, Observer* observer, const Announcer::Callback& callback);
