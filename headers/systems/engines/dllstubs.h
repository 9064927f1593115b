#pragma once

// The program half of a gameplay class forwards each behaviour method to its plug-in slot with
// one line, naming only the slot:
//
//     void PullNode::Awake() { DLLStub<dllslot::PullNode_Awake>::Call(this); }
//     void PullNode::ChangeState(NodeState state) { DLLStub<dllslot::PullNode_ChangeState>::Call(this, state); }
//     bool PlayerCamera::DetermineGuideData() { return DLLStub<dllslot::PlayerCamera_DetermineGuideData>::Call(this); }
//     void AudioController::SetAudioInstancedPaused(bool paused)
//     {
//         DLLStub<dllslot::AudioController_SetAudioInstancedPaused>::Call(paused);
//     }
//
// Call takes the slot's own parameters (for an enum by address, the enumeration by value) and does
// what the slot table's stub kind asks: the guarded kinds log what the plug-in throws at level 2
// with "<Class>::<Method>" and the file and line of the Call (a defaulted argument, never passed
// by hand) and return; the others let it through and hand back the slot's result. A program-work
// stub writes its class's own work around the Call. Calling a slot without a program stub, or
// with arguments of other types, does not compile.
//
// The block is fetched from the engine object at every call, so a plug-in reload takes effect at
// the next call; nothing is looked up by name and nothing is allocated. Without a plug-in, or with
// a null slot, a guarded stub logs the guard's catch-all message and calls nothing; the unguarded
// kinds return a value-initialised result. The guard catches C++ exceptions only: a processor
// fault inside the plug-in ends the program as any crash does.

#include "systems/engines/dllslots.h"
#include "systems/engines/vesperengine.h"

#include <cstddef>
#include <exception>
#include <source_location>
#include <type_traits>

namespace dllstub
{
// Log at level 2: "Unhandled Exception in DLL Code: " and what; never throws.
void LogException(const char* what, const char* functionName, const std::source_location& where) noexcept;
// Log at level 2: the guard's catch-all message; never throws.
void LogUnknownFailure(const char* functionName, const std::source_location& where) noexcept;

// Slot k of the engine's current block, or null without a plug-in.
template<std::size_t k>
typename DLLSlotTraits<k>::Function* CurrentSlot()
{
    const DLLPtrs* block = VesperEngine::GetDLLPtrs();
    return block != nullptr ? block->*DLLSlotTraits<k>::member : nullptr;
}

// Calls invoke with slot k inside the guard.
template<std::size_t k, typename Invoke>
void Guarded(const Invoke& invoke, const std::source_location& where) noexcept
{
    try
    {
        auto* slot = CurrentSlot<k>();
        if (slot == nullptr)
        {
            // The port's stand-in for the fault a missing plug-in would raise: the same message.
            LogUnknownFailure(DLLSlotTraits<k>::functionName, where);
            return;
        }
        invoke(slot);
    }
    catch (const std::exception& error)
    {
        LogException(error.what(), DLLSlotTraits<k>::functionName, where);
    }
    catch (...)
    {
        LogUnknownFailure(DLLSlotTraits<k>::functionName, where);
    }
}
} // namespace dllstub

// The stub of slot k, of the kind the slot table gives it.
template<std::size_t k, typename Function = typename DLLSlotTraits<k>::Function,
         DLLStubKind kind = DLLSlotTraits<k>::stub>
struct DLLStub
{
    static_assert(kind != DLLStubKind::None, "no program code calls this slot");
};

// Guarded call, guarded event or argument copy, program work: by-value parameters are the stub's
// own copies, and each is handed on by value.
template<std::size_t k, typename Result, typename... Parameters, DLLStubKind kind>
    requires(IsGuardedStub(kind) && kind != DLLStubKind::EnumByAddress)
struct DLLStub<k, Result(Parameters...), kind>
{
    static_assert(std::is_void_v<Result>, "a method that returns a value is never guarded");

    static void Call(Parameters... arguments, std::source_location where = std::source_location::current())
    {
        dllstub::Guarded<k>([&](auto* slot) { slot(static_cast<Parameters&&>(arguments)...); }, where);
    }
};

// Enum by address: the slot reads the new value through the address of the stub's own copy.
template<std::size_t k, typename Component, typename Enumeration>
    requires std::is_enum_v<Enumeration>
struct DLLStub<k, void(Component*, Enumeration&), DLLStubKind::EnumByAddress>
{
    static void Call(Component* component, Enumeration value,
                     std::source_location where = std::source_location::current())
    {
        dllstub::Guarded<k>([&](auto* slot) { slot(component, value); }, where);
    }
};

// Tail jump, unguarded event or argument copy: the slot's result and failures reach the caller.
template<std::size_t k, typename Result, typename... Parameters, DLLStubKind kind>
    requires(!IsGuardedStub(kind) && kind != DLLStubKind::None)
struct DLLStub<k, Result(Parameters...), kind>
{
    static Result Call(Parameters... arguments)
    {
        auto* slot = dllstub::CurrentSlot<k>();
        if (slot == nullptr)
            return Result();
        return slot(static_cast<Parameters&&>(arguments)...);
    }
};
