// Game's binding: the static slot table built at load, and the two exports the program calls.

#include "dllbinding.h"

#include "dllbodies.h"
#include "systems/core/debug/debug.h"
#include "systems/engines/dlllayout.h"
#include "systems/engines/dllslotbodies.h"

#include <new>
#include <string>

EngineLinkTable* engineLinkTable = nullptr;

// The layout this Game was built with, which the program checks before it hands over a block.
VESPER_PLUGIN_DLL_LAYOUT();

DLLPtrs& registerDLLFunctions()
{
    // Built in place on the first call; its destructor is registered at that moment and runs when
    // the module is unloaded, removing every entry of its name map.
    static DLLPtrs table;
    FillDLLSlotsEmpty(table);
    FillDLLSlotBodies(table);
    // Every function is in place before the first name goes in.
    FillDLLSlotNames(table);
    return table;
}

namespace
{
const DLLPtrs& gameSlotTable = registerDLLFunctions();
} // namespace

extern "C" EngineLinkTable* initialize(RTTISystem* registry, DLLPtrs* block, OpenGLFunctionTable*)
{
    // The block arrives as raw storage: its map is made before anything of it is read or written.
    ::new (&block->names) DLLNameMap();
    // The program refuses a Game built from other declarations before it calls here; this is the
    // same check from Game's side, for a program that skipped it.
    const std::string mismatch = DescribeDLLLayoutMismatch(vesperEngineDLLLayout, dllLayoutOfThisBuild);
    if (!mismatch.empty())
    {
        Debug::Log(Debug::Error, ("Game refuses to bind: " + mismatch).c_str(), "initialize", __FILE__, __LINE__);
        return nullptr;
    }
    *block = gameSlotTable;
    engineLinkTable = registry->linkTable;
    RunAfterReloadSteps();
    return engineLinkTable;
}

extern "C" void uninitialize()
{
    RunBeforeUnloadSteps();
}
