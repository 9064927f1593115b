#pragma once

// The slot block shared by the program and the plug-in Game; the layout record each side states
// about it is in dlllayout.h. Both sides include this one header; the byte positions are what it
// gives under this compiler and standard library.

#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/dllslottypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

struct OpenGLFunctionTable;

// A slot's word seen without its type, for code that walks the slots by number. It is called
// only after a cast back to the slot's own type.
using DLLSlot = void (*)();
// Slot name ("dll_" + class + "_" + method) to the address of that slot in the plug-in's own table.
using DLLNameMap = std::map<std::string, DLLSlot*>;

inline constexpr std::size_t dllSlotCount = 569;

// What one slot holds: a pointer to a function of the slot's own type.
template<typename Function>
using DLLSlotPointer = Function*;

// The block the program allocates and the plug-in fills: the name map, then one function pointer
// of its own type per slot, in slot order, named by its slot name.
struct DLLPtrs
{
    DLLNameMap names;

#define VESPER_DLL_SLOT(number_, form_, group_, method_, body_, stub_, ...) \
    DLLSlotPointer<VESPER_DLL_SLOT_TYPE(form_, group_, __VA_ARGS__)> VESPER_DLL_SLOT_MEMBER(form_, group_, method_);
#include "systems/engines/dllslottable.h"
};

// Where slot 0 lies: right after the name map.
inline constexpr std::size_t dllFirstSlotOffset = sizeof(DLLNameMap);

#pragma GCC diagnostic push
// The block is not standard-layout (its map is not), but g++ places its fields at fixed offsets,
// which is all the plug-in relies on.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#define VESPER_DLL_SLOT(number_, form_, group_, method_, ...)                                              \
    static_assert(offsetof(DLLPtrs, VESPER_DLL_SLOT_MEMBER(form_, group_, method_)) ==                     \
                      dllFirstSlotOffset + (number_) * sizeof(DLLSlot),                                     \
                  "slot " #number_ " is the word " #number_ " after the name map");
#include "systems/engines/dllslottable.h"
#pragma GCC diagnostic pop

static_assert(sizeof(DLLSlot) == 8, "a slot is one 8-byte word");
static_assert(sizeof(DLLPtrs) == dllFirstSlotOffset + dllSlotCount * sizeof(DLLSlot),
              "the block is the name map and the slots, nothing else");

// Reads the word of a slot through its address as the name map holds it; the slot's own type is
// not known there, so the word is copied rather than read through a pointer of another type.
inline DLLSlot LoadDLLSlot(const DLLSlot* slot)
{
    DLLSlot word;
    std::memcpy(&word, slot, sizeof word);
    return word;
}

// The plug-in's export, looked up by this name.
using DLLInitializeFunction = EngineLinkTable* (RTTISystem*, DLLPtrs*, OpenGLFunctionTable*);
inline constexpr const char* dllInitializeName = "initialize";
