#include "systems/engines/dllslots.h"

namespace
{
DLLSlotMap* currentSlots = nullptr;
}

DLLSlotMap* CurrentDLLSlotMap()
{
    return currentSlots;
}

void SetCurrentDLLSlotMap(DLLSlotMap* slots)
{
    currentSlots = slots;
}

void* FindDLLSlotFunction(std::string_view name)
{
    if (currentSlots == nullptr)
        return nullptr;
    const auto found = currentSlots->find(name);
    if (found == currentSlots->end() || found->second == nullptr)
        return nullptr;
    return *found->second;
}
