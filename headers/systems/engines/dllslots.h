#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The name map at the start of the plug-in's slot block: slot name ("dll_Behaviour_OnDestroy")
// to the address of the slot, which holds the address of a plug-in function.
using DLLSlotMap = std::map<std::string, void**, std::less<>>;

// The name map of the block the plug-in filled at its last load, or null when no plug-in is
// bound. Read at every use, so a reload takes effect at the next call.
DLLSlotMap* CurrentDLLSlotMap();
// Called by the plug-in loader after each load (and with null before the old module is freed).
void SetCurrentDLLSlotMap(DLLSlotMap* slots);

// The function the named slot holds now, or null when there is no plug-in, no such slot or an empty slot.
void* FindDLLSlotFunction(std::string_view name);

// Calls the function of a named slot with args; false, calling nothing, when there is none.
template<typename... Args>
bool CallDLLSlot(std::string_view name, Args... args)
{
    void* function = FindDLLSlotFunction(name);
    if (function == nullptr)
        return false;
    reinterpret_cast<void (*)(Args...)>(function)(args...);
    return true;
}
