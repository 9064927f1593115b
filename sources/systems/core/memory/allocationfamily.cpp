/*
 * Returns the engine's memory tracker, or null while no engine instance exists.
 */
#include "systems/core/memory/allocationfamily.h"

#include "systems/engines/vesperengine.h"

MemoryTracker* EngineMemoryTracker()
{
    return VesperEngine::engineInstance ? &VesperEngine::GetMemoryTracker() : nullptr;
}
