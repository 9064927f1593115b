#pragma once

#include "systems/engines/dllptrs.h"

#include <string_view>

// The name map of the engine's current slot block, or null when no plug-in is bound. Read at
// every use, so a reload takes effect at the next call.
const DLLNameMap* CurrentDLLNameMap();

// The function the named slot holds now, or null when there is no plug-in, no such slot or an empty slot.
DLLSlot FindDLLSlotFunction(std::string_view name);

// Calls the function of a named slot with args; false, calling nothing, when there is none.
template<typename... Args>
bool CallDLLSlot(std::string_view name, Args... args)
{
    const DLLSlot function = FindDLLSlotFunction(name);
    if (function == nullptr)
        return false;
    reinterpret_cast<void (*)(Args...)>(function)(args...);
    return true;
}
