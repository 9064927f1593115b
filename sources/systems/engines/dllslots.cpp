#include "systems/engines/dllslots.h"

#include "systems/engines/vesperengine.h"

#include <string>

const DLLNameMap* CurrentDLLNameMap()
{
    const DLLPtrs* block = VesperEngine::GetDLLPtrs();
    return block != nullptr ? &block->names : nullptr;
}

DLLSlot FindDLLSlotFunction(std::string_view name)
{
    const DLLNameMap* names = CurrentDLLNameMap();
    if (names == nullptr)
        return nullptr;
    const auto found = names->find(std::string(name));
    if (found == names->end() || found->second == nullptr)
        return nullptr;
    return *found->second;
}
