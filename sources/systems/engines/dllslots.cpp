/*
 * Gives the name map inside the engine's DLL pointer block, or null without a block.
 */
#include "systems/engines/dllslots.h"

#include "systems/engines/vesperengine.h"

const DLLNameMap* CurrentDLLNameMap()
{
    const DLLPtrs* block = VesperEngine::GetDLLPtrs();
    return block != nullptr ? &block->names : nullptr;
}
