#pragma once

// How a plug-in builds its slot table from the slot table: every slot first takes the empty
// function of its own type, then the plug-in's bodies (dllslotbodies.h) and, last, the names.
//
//     FillDLLSlotsEmpty(table);
//     FillDLLSlotBodies(table);   // Game only, where its bodies are declared
//     FillDLLSlotNames(table);
//
// A slot is never null and never holds a function of another type: calling through a pointer of
// another function type is undefined, so there is no one untyped empty function.

#include "systems/engines/dllslots.h"

#include <string>

// The empty function of one slot type: ignores its arguments and returns a value-initialised
// result. The two slots that return a value hold bodies; until those are built they answer false.
template<typename Function>
struct EmptySlot;

template<typename Result, typename... Parameters>
struct EmptySlot<Result(Parameters...)>
{
    static Result Call(Parameters...) { return Result(); }
};

// Every slot of table holds the empty function of its own type.
inline void FillDLLSlotsEmpty(DLLPtrs& table)
{
#define VESPER_DLL_SLOT(number_, ...) \
    table.*DLLSlotTraits<number_>::member = &EmptySlot<DLLSlotTraits<number_>::Function>::Call;
#include "systems/engines/dllslottable.h"
}

// The name map of table holds the 569 names, each leading to its own slot of table, inserted in
// slot order.
inline void FillDLLSlotNames(DLLPtrs& table)
{
    for (const DLLSlotRecord& record : dllSlotRecords)
        table.names[std::string(record.name)] = DLLSlotAddress(table, record.number);
}
