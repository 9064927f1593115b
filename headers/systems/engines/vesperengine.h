#pragma once

#include "systems/core/memory/memorytracker.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/dllptrs.h"
#include "systems/engines/openglfunctiontable.h"
#include "systems/input/input.h"

#include <string>

// The one engine object: it holds the reflection registry, the memory tracker, the loaded
// plug-in with its slot block and the input object, and every other part reaches it through
// engineInstance.
class VesperEngine
{
public:
    // Throws "Engine Object already exists!" when another engine object is alive.
    VesperEngine();
    // Frees a plug-in that is still loaded, so its block and module do not outlive the engine.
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

    // The plug-in's slot block; null while no plug-in is bound.
    DLLPtrs* getDLLPtrs() const { return dllPtrs; }
    // The live engine object's slot block; null without an engine object or a bound plug-in.
    static DLLPtrs* GetDLLPtrs() { return engineInstance ? engineInstance->dllPtrs : nullptr; }

    Input& getInput() { return input; }
    // The live engine object's input object; requires an engine object.
    static Input& GetInput() { return engineInstance->input; }

    // [SECTION] Plug-in files, relative to the working folder
    static constexpr const char* reloadMarkerFile = "reload.arc";
    static constexpr const char* pluginFile = "Game.dll";
    static constexpr const char* pluginCopyFile = "game_temp.dll";
    // How often one reload tries to delete a marker that keeps existing before it gives up.
    static constexpr int markerDeleteTries = 100;

private:
    friend struct VesperEngineTestAccess;

    // Loads the plug-in when forced or when the marker file exists, provided "Game.dll" exists.
    void loadDLL(bool force);
    // Frees the module and the slot block.
    void unloadDLL();
    // The plug-in's part of shut-down: unloads it and deletes the loaded copy.
    void shutDownDLL();
    // Deletes the marker, retrying while it still exists; false when it outlived every try.
    bool deleteReloadMarker();
    // Checks the plug-in's stated layout against the program's and calls initialize on a new block.
    void bindDLL();

    RTTISystem rttiSystem;
    MemoryTracker memoryTracker;
    // The dlopen handle of the loaded copy, or null.
    void* gameModule = nullptr;
    DLLPtrs* dllPtrs = nullptr;
    OpenGLFunctionTable glFunctions;
    // Its constructor makes it Input::instance.
    Input input;
};
