#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/primoraclass.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Behaviour;
class DataObject;
struct ClassMemberFunctionData;
struct TypeData;

// A stored call: a reflected member function of a target behaviour, by name, with argument values
// that become text when the call runs. Widgets keep lists of them for their events.
class FunctionEvent : public PrimoraClass
{
public:
    // One argument value, an object of its type made by the type's create callback. Copies of an
    // event share the value, and the last one that holds it destroys it.
    struct Argument
    {
        TypeData* type = nullptr;
        std::shared_ptr<void> value;
    };

    FunctionEvent() = default;
    FunctionEvent(const FunctionEvent&) = default;
    FunctionEvent(FunctionEvent&&) noexcept = default;
    FunctionEvent& operator=(const FunctionEvent&) = default;
    FunctionEvent& operator=(FunctionEvent&&) noexcept = default;
    ~FunctionEvent() override = default;

    // Runs the call. A target whose class is not the function's (or derived from it) is refused,
    // and whatever the call throws is logged; neither reaches the caller.
    void operator()();

    Behaviour* GetTarget() const { return b; }
    void SetTarget(Behaviour* target) { b = target; }
    const ClassMemberFunctionData* GetFunction() const { return function; }
    void SetFunction(ClassMemberFunctionData* f) { function = f; }
    const std::vector<Argument>& GetArguments() const { return args; }
    // The fields themselves, which the property editors edit in place.
    Behaviour*& TargetField() { return b; }
    ClassMemberFunctionData*& FunctionField() { return function; }
    std::vector<Argument>& ArgumentList() { return args; }
    // A new value of type from its create callback (none when it has none), freed by its destroy callback.
    static Argument NewArgument(TypeData* type);
    // Appends a value of type read from text; false, with nothing appended, for a type that
    // cannot make or read a value.
    bool AddArgument(TypeData* type, const std::string& text);

private:
    friend struct SceneTypeRegistration;

    // Writes the function's class and name and the arguments onto the event's own element.
    void onSerialize(DataObject& element) override;
    // Reads them back; arguments already held stay in front.
    void onUnserialize(const DataObject& element) override;

    // The address of b's part of the function's class, or null (logged) when b is not of it.
    void* TargetOfFunctionClass() const;

    Behaviour* b = nullptr;
    // Not owned: the registry's descriptor.
    ClassMemberFunctionData* function = nullptr;
    std::vector<Argument> args;

    VESPER_ALLOCATION_FAMILY(FunctionEvent, "class FunctionEvent");
};

// Runs every event of a widget's list in order; one that fails is logged and the rest still run.
void FireFunctionEvents(std::vector<FunctionEvent>& events);
