#pragma once

// A slot block for tests that takes the plug-in's place: every slot holds a recorder of its own
// type that notes its number, the component and copies of the arguments, and can instead throw a
// std::exception, throw something else, or return a value. The names lead to its own slots, as a
// plug-in's lead to its table. Bound, it is the engine object's block.

#include "systems/engines/dllslotfill.h"
#include "systems/engines/vesperengine.h"

#include <algorithm>
#include <any>
#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

// Sets the engine object's block, as the plug-in loader does after initialize.
struct DLLBlockTestAccess
{
    static void Bind(DLLPtrs* block) { VesperEngine::GetEngine().dllPtrs = block; }
};

namespace recording
{
// One call of a slot, as the slot function saw it.
struct SlotCall
{
    std::size_t slot = 0;
    // The component of a method slot; null for static and free slots.
    const void* component = nullptr;
    // The arguments after the component: a copy of each one taken by value, and for each one taken
    // by reference the address of what it refers to (as const void*).
    std::vector<std::any> arguments;
    // Where each argument lived inside the slot function: its own copy, or the referred object.
    std::vector<void*> addresses;

    template<typename T>
    T Argument(std::size_t index) const
    {
        return std::any_cast<T>(arguments.at(index));
    }
};

template<std::size_t k, typename Function = typename DLLSlotTraits<k>::Function>
struct Recorder;

class RecordingBlock
{
public:
    inline RecordingBlock();
    ~RecordingBlock()
    {
        if (VesperEngine::engineInstance != nullptr && VesperEngine::GetDLLPtrs() == &block)
            Unbind();
        std::erase(Live(), this);
    }
    RecordingBlock(const RecordingBlock&) = delete;
    RecordingBlock& operator=(const RecordingBlock&) = delete;

    // Makes this the engine object's block; requires an engine object.
    void Bind() { DLLBlockTestAccess::Bind(&block); }
    // Leaves the engine without a block, as before the plug-in is loaded.
    static void Unbind() { DLLBlockTestAccess::Bind(nullptr); }

    // From now on slot k throws a std::runtime_error with message after recording the call.
    void Throw(std::size_t k, std::string message) { reactions[k] = {Reaction::Standard, std::move(message), {}}; }
    // From now on slot k throws an int, which is no std::exception, after recording the call.
    void ThrowNonStandard(std::size_t k) { reactions[k] = {Reaction::NonStandard, {}, {}}; }
    // From now on slot k returns value, which must be of the slot's result type.
    template<typename T>
    void Return(std::size_t k, T value)
    {
        reactions[k] = {Reaction::Value, {}, std::any(std::move(value))};
    }

    // The calls of slot k, in order.
    std::vector<SlotCall> CallsOf(std::size_t k) const
    {
        std::vector<SlotCall> found;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                     [k](const SlotCall& call) { return call.slot == k; });
        return found;
    }

    // The recording block the engine holds now, or null.
    static RecordingBlock* Bound()
    {
        for (RecordingBlock* live : Live())
            if (VesperEngine::engineInstance != nullptr && VesperEngine::GetDLLPtrs() == &live->block)
                return live;
        return nullptr;
    }

    // The function every recording block holds in slot k.
    static inline DLLSlot RecorderWord(std::size_t k);

    // Runs inside a slot, after its call is recorded; it may write to the slot's own copies
    // through the call's addresses.
    std::function<void(SlotCall&)> during;
    std::vector<SlotCall> calls;
    DLLPtrs block{};

private:
    template<std::size_t, typename>
    friend struct Recorder;

    struct Reaction
    {
        enum Kind
        {
            Standard,
            NonStandard,
            Value,
        } kind;
        std::string message;
        std::any value;
    };

    static std::vector<RecordingBlock*>& Live()
    {
        static std::vector<RecordingBlock*> live;
        return live;
    }

    std::map<std::size_t, Reaction> reactions;
};

// Notes one argument of a slot call.
template<typename Parameter>
void NoteArgument(SlotCall& call, Parameter& argument)
{
    using Plain = std::remove_reference_t<Parameter>;
    void* address = const_cast<void*>(static_cast<const void*>(std::addressof(argument)));
    if constexpr (std::is_reference_v<Parameter>)
        call.arguments.emplace_back(static_cast<const void*>(address));
    else
        call.arguments.emplace_back(static_cast<Plain>(argument));
    call.addresses.push_back(address);
}

// What a recording block holds in slot k: a function of the slot's own type.
template<std::size_t k, typename Result, typename... Parameters>
struct Recorder<k, Result(Parameters...)>
{
    static Result Call(Parameters... arguments)
    {
        RecordingBlock* owner = RecordingBlock::Bound();
        if (owner == nullptr)
            throw std::logic_error("a recorder was called while no recording block is bound");

        SlotCall call;
        call.slot = k;
        (NoteArgument<Parameters>(call, arguments), ...);
        if constexpr (DLLSlotTraits<k>::form == DLLSlotForm::Method)
        {
            using ComponentPointer = std::tuple_element_t<0, std::tuple<Parameters...>>;
            call.component = std::any_cast<ComponentPointer>(call.arguments.front());
            call.arguments.erase(call.arguments.begin());
            call.addresses.erase(call.addresses.begin());
        }
        owner->calls.push_back(std::move(call));
        if (owner->during)
            owner->during(owner->calls.back());

        const auto reaction = owner->reactions.find(k);
        if (reaction != owner->reactions.end())
        {
            switch (reaction->second.kind)
            {
            case RecordingBlock::Reaction::Standard:
                throw std::runtime_error(reaction->second.message);
            case RecordingBlock::Reaction::NonStandard:
                throw 17;
            case RecordingBlock::Reaction::Value:
                if constexpr (!std::is_void_v<Result>)
                    return std::any_cast<Result>(reaction->second.value);
                break;
            }
        }
        return Result();
    }
};

RecordingBlock::RecordingBlock()
{
#define VESPER_DLL_SLOT(number_, ...) block.*DLLSlotTraits<number_>::member = &Recorder<number_>::Call;
#include "systems/engines/dllslottable.h"
    FillDLLSlotNames(block);
    Live().push_back(this);
}

DLLSlot RecordingBlock::RecorderWord(std::size_t k)
{
    static const std::array<DLLSlot, dllSlotCount> words = [] {
        std::array<DLLSlot, dllSlotCount> made{};
#define VESPER_DLL_SLOT(number_, ...) made[number_] = reinterpret_cast<DLLSlot>(&Recorder<number_>::Call);
#include "systems/engines/dllslottable.h"
        return made;
    }();
    return words.at(k);
}
} // namespace recording
