#pragma once

// What the program knows of each slot, made from the slot table: the slot numbers by class and
// method, a traits record per number for the stubs, and a record list and index view for code
// that walks the slots by number.

#include "systems/engines/dllptrs.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

// [SECTION] Slot numbers: dllslot::<Class>_<Method>, or dllslot::<function>

namespace dllslot
{
#define VESPER_DLL_SLOT(number_, form_, group_, method_, ...) \
    inline constexpr std::size_t VESPER_DLL_SLOT_BODY(form_, group_, method_) = number_;
#include "systems/engines/dllslottable.h"
} // namespace dllslot

// [SECTION] One slot by number

// Everything the table says about slot k: its function type, its member in DLLPtrs, its name, the
// function name its guard logs, and its row's columns.
template<std::size_t k>
struct DLLSlotTraits;

#define VESPER_DLL_SLOT(number_, form_, group_, method_, body_, stub_, ...)                             \
    template<>                                                                                           \
    struct DLLSlotTraits<number_>                                                                        \
    {                                                                                                    \
        using Function = VESPER_DLL_SLOT_TYPE(form_, group_, __VA_ARGS__);                               \
        static constexpr Function* DLLPtrs::*member = &DLLPtrs::VESPER_DLL_SLOT_MEMBER(form_, group_, method_); \
        static constexpr const char* name = VESPER_DLL_SLOT_NAME(form_, group_, method_);                \
        static constexpr const char* functionName = VESPER_DLL_SLOT_FUNCTION_NAME(form_, group_, method_); \
        static constexpr DLLSlotForm form = DLLSlotForm::form_;                                          \
        static constexpr DLLSlotBody body = DLLSlotBody::body_;                                          \
        static constexpr DLLStubKind stub = DLLStubKind::stub_;                                          \
    };
#include "systems/engines/dllslottable.h"

// [SECTION] All slots by number

struct DLLSlotRecord
{
    std::size_t number;
    // "dll_" + group + "_" + method, or "dll_" + function.
    std::string_view name;
    // The class, or FreeAudio, FreeTest or FreeFade.
    std::string_view group;
    std::string_view method;
    // What the stub's guard logs: "<Class>::<Method>".
    std::string_view functionName;
    DLLSlotForm form;
    DLLSlotBody body;
    DLLStubKind stub;
};

inline constexpr std::array<DLLSlotRecord, dllSlotCount> dllSlotRecords{{
#define VESPER_DLL_SLOT(number_, form_, group_, method_, body_, stub_, ...)                                \
    {number_, VESPER_DLL_SLOT_NAME(form_, group_, method_), #group_, #method_,                             \
     VESPER_DLL_SLOT_FUNCTION_NAME(form_, group_, method_), DLLSlotForm::form_, DLLSlotBody::body_,         \
     DLLStubKind::stub_},
#include "systems/engines/dllslottable.h"
}};

// The address of slot k in block, as the name map holds slot addresses.
inline DLLSlot* DLLSlotAddress(DLLPtrs& block, std::size_t k)
{
    return reinterpret_cast<DLLSlot*>(reinterpret_cast<unsigned char*>(&block) + dllFirstSlotOffset +
                                      k * sizeof(DLLSlot));
}

inline const DLLSlot* DLLSlotAddress(const DLLPtrs& block, std::size_t k)
{
    return DLLSlotAddress(const_cast<DLLPtrs&>(block), k);
}

// The word slot k holds, without its type.
inline DLLSlot DLLSlotWord(const DLLPtrs& block, std::size_t k)
{
    return LoadDLLSlot(DLLSlotAddress(block, k));
}

// [SECTION] The engine's current block

// The name map of the engine's current slot block, or null when no plug-in is bound. Read at
// every use, so a reload takes effect at the next call.
const DLLNameMap* CurrentDLLNameMap();
