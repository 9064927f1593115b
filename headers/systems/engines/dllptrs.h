#pragma once

// The slot block shared by the program and the plug-in Game; the layout record each side states
// about it is in dlllayout.h. Both sides include this one header; the byte positions are what it
// gives under this compiler and standard library.

#include "systems/core/reflection/rttisystem.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

struct OpenGLFunctionTable;

// What a slot holds: the address of a plug-in function, called through a cast to its own signature.
using DLLSlot = void (*)();
// Slot name ("dll_" + class + "_" + method) to the address of that slot in the plug-in's own table.
using DLLNameMap = std::map<std::string, DLLSlot*>;

inline constexpr std::size_t dllSlotCount = 569;

// The block the program allocates and the plug-in fills: the name map, then the slots.
struct DLLPtrs
{
    DLLNameMap names;
    DLLSlot slots[dllSlotCount];
};


// The plug-in's export, looked up by this name.
using DLLInitializeFunction = EngineLinkTable* (RTTISystem*, DLLPtrs*, OpenGLFunctionTable*);
inline constexpr const char* dllInitializeName = "initialize";
