#include "vesperengines/functionevent.h"

#include "systems/core/debug/debug.h"
#include "systems/core/debug/exceptionmessage.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/functiondata.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/behaviour.h"

#include <typeindex>

namespace
{
void LogError(const std::string& message)
{
    Debug::Log(Debug::Error, message.c_str(), "FunctionEvent::operator()", __FILE__, __LINE__);
}

std::shared_ptr<void> MakeValue(TypeData& type, const std::string& text)
{
    std::shared_ptr<void> owned = FunctionEvent::NewArgument(&type).value;
    type.fromString(owned.get(), text, type);
    return owned;
}
} // namespace

// [SECTION] The call

void* FunctionEvent::TargetOfFunctionClass() const
{
    const ClassData* owner = function->ownerClass;
    if (VesperEngine::engineInstance == nullptr || owner == nullptr)
    {
        LogError("Function event refused: " + function->name + " has no class");
        return nullptr;
    }
    const TypeData* found = VesperEngine::RTTISys().FindTypeByIndex(std::type_index(typeid(*b)));
    const auto* actual = found != nullptr && found->kind == Class ? static_cast<const ClassData*>(found) : nullptr;
    void* part = nullptr;
    if (actual != nullptr && (actual == owner || actual->IsDerivedFrom(*owner)))
        part = actual->ToBase(dynamic_cast<void*>(b), *owner);
    if (part == nullptr)
        LogError("Function event refused: " + owner->name + "::" + function->name + " called on an object of " +
                 (actual != nullptr ? actual->name : std::string("an unregistered class")));
    return part;
}

void FunctionEvent::operator()()
{
    if (b == nullptr || function == nullptr)
        return;
    try
    {
        void* object = TargetOfFunctionClass();
        if (object == nullptr)
            return;
        std::vector<std::string> texts;
        texts.reserve(args.size());
        for (const Argument& argument : args)
            texts.push_back(argument.type != nullptr && argument.value ? argument.type->ToString(argument.value.get())
                                                                       : std::string());
        InvokeFunction(object, *function, texts);
    }
    catch (const std::exception& error)
    {
        LogError(ExceptionMessage(error));
    }
    catch (...)
    {
        LogError("Unknown exception");
    }
}

FunctionEvent::Argument FunctionEvent::NewArgument(TypeData* type)
{
    Argument argument;
    argument.type = type;
    if (type == nullptr || type->create == nullptr)
        return argument;
    DestroyCallback destroy = type->destroy;
    argument.value = std::shared_ptr<void>(type->create(), [destroy](void* v) {
        if (destroy != nullptr)
            destroy(v);
    });
    return argument;
}

bool FunctionEvent::AddArgument(TypeData* type, const std::string& text)
{
    if (type == nullptr || type->create == nullptr || type->fromString == nullptr)
        return false;
    args.push_back({type, MakeValue(*type, text)});
    return true;
}

void FireFunctionEvents(std::vector<FunctionEvent>& events)
{
    // By index: a call may append to the list it belongs to.
    for (std::size_t i = 0; i < events.size(); ++i)
        events[i]();
}

// [SECTION] Element form

void FunctionEvent::onSerialize(DataObject& element)
{
    const bool known = function != nullptr && function->ownerClass != nullptr;
    element.set("ClassData", known ? function->ownerClass->name : std::string());
    element.set("FunctionName", function != nullptr ? function->name : std::string());
    DataObject& list = element.createChild();
    list.name = "ArgsPtrList";
    for (const Argument& argument : args)
    {
        DataObject& pair = list.createChild();
        pair.name = "Pair";
        if (argument.type == nullptr)
        {
            pair.set("TypeData", "");
            continue;
        }
        pair.set("TypeData", argument.type->name);
        pair.set("Value", argument.value ? argument.type->ToString(argument.value.get()) : std::string());
    }
}

void FunctionEvent::onUnserialize(const DataObject& element)
{
    if (VesperEngine::engineInstance == nullptr)
        return;
    RTTISystem& registry = VesperEngine::RTTISys();
    const TypeData* found = registry.FindType(element.get("ClassData", ""));
    if (found != nullptr && found->kind == Class)
    {
        const std::string functionName = element.get("FunctionName", "");
        function = nullptr;
        for (ClassMemberFunctionData* candidate : static_cast<const ClassData*>(found)->functions)
            if (candidate->name == functionName)
            {
                function = candidate;
                break;
            }
    }
    for (const DataObject* child : element.getChildren())
    {
        if (child->name != "ArgsPtrList")
            continue;
        for (const DataObject* pair : child->getChildren())
        {
            // A pair whose type is unknown cannot be read or passed: it is skipped.
            TypeData* type = registry.FindType(pair->get("TypeData", ""));
            if (type == nullptr || type->create == nullptr || type->fromString == nullptr)
                continue;
            args.push_back({type, MakeValue(*type, pair->get("Value", ""))});
        }
    }
}
