#pragma once

// Included by the plug-in's table source after the declarations of all its behaviour bodies:
// FillDLLSlotBodies puts each body into its slot. A row marked Body names its body
// ("<Class>_<Method>", or a free function's own name); a misspelt name or a body of another
// signature than its slot's does not compile. Pending and Empty rows keep the empty function.

#include "systems/engines/dllslotfill.h"

#define VESPER_DLL_FILL_Body(table_, form_, group_, method_) \
    (table_).VESPER_DLL_SLOT_MEMBER(form_, group_, method_) = &VESPER_DLL_SLOT_BODY(form_, group_, method_);
#define VESPER_DLL_FILL_Pending(table_, form_, group_, method_)
#define VESPER_DLL_FILL_Empty(table_, form_, group_, method_)

inline void FillDLLSlotBodies([[maybe_unused]] DLLPtrs& table)
{
#define VESPER_DLL_SLOT(number_, form_, group_, method_, body_, ...) \
    VESPER_DLL_FILL_##body_(table, form_, group_, method_)
#include "systems/engines/dllslottable.h"
}

#undef VESPER_DLL_FILL_Body
#undef VESPER_DLL_FILL_Pending
#undef VESPER_DLL_FILL_Empty
