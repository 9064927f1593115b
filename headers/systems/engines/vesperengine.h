#pragma once

#include "systems/core/memory/memorytracker.h"
#include "systems/core/reflection/rttisystem.h"

// The one engine object: it holds the reflection registry and the memory tracker, and every
// other part reaches it through engineInstance.
class VesperEngine
{
public:
    // Throws "Engine Object already exists!" when another engine object is alive.
    VesperEngine();
    ~VesperEngine();
    VesperEngine(const VesperEngine&) = delete;
    VesperEngine& operator=(const VesperEngine&) = delete;

    // The live engine object; null before it is built and after it is destroyed.
    static VesperEngine* engineInstance;

    RTTISystem& rttiSys() { return rttiSystem; }
    const RTTISystem& rttiSys() const { return rttiSystem; }
    // The live engine object's registry; requires an engine object.
    static RTTISystem& RTTISys() { return engineInstance->rttiSystem; }

    MemoryTracker& getMemoryTracker() { return memoryTracker; }
    const MemoryTracker& getMemoryTracker() const { return memoryTracker; }
    // The live engine object's tracker; requires an engine object.
    static MemoryTracker& GetMemoryTracker() { return engineInstance->memoryTracker; }

private:
    RTTISystem rttiSystem;
    MemoryTracker memoryTracker;
};
