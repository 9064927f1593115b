/*
 * Fills a type registry by hand and measures heap use. The member helpers take the same path: get
 * a type descriptor from the registry, let CreateMember build the member descriptor from it, and
 * append that to the class with AddMember. RegisterHierarchy combines them into a small class tree
 * but leaves the linking to the caller, who has to call Initialize.
 */
#pragma once

// Registration helpers for the reflection tests, in the shape the registration table uses.

#include "testtypes.h"

#include "systems/core/memory/heapcounter.h"

#include <cstdint>
#include <memory>

namespace refltest
{
// How far the global heap counter moves while action runs.
template<typename Action>
std::int64_t HeapDelta(Action action)
{
    // The counter is global, so whatever action builds must also be destroyed inside it for the
    // result to be 0, and memory taken by another thread meanwhile would count too.
    const std::int64_t before = totalHeapBytes.load();
    action();
    return totalHeapBytes.load() - before;
}

// The standard offsetof needs a member's name and cannot take a member pointer, so the distance is
// measured on a real object. X must therefore be default constructible.
template<typename X, typename M>
std::uint64_t OffsetOf(M X::*member)
{
    const auto object = std::make_unique<X>();
    return static_cast<std::uint64_t>(reinterpret_cast<const char*>(&(object.get()->*member)) -
                                      reinterpret_cast<const char*>(object.get()));
}

template<typename X, typename M>
ClassMemberVarData* AddVariable(RTTISystem& registry, ClassData* cls, M X::*member, const char* name,
                                int access = AccessPublic)
{
    // The member pointer type resolves to the descriptor of the member's own type M, and the
    // pointer type becomes a further index key for it.
    TypeData* type = registry.GetType<M X::*>();
    auto* variable = static_cast<ClassMemberVarData*>(registry.CreateMember(
        type, cls, name, access, OffsetOf(member), RTTISystem::IsConstMember<M X::*>(), true, true, false, false));
    cls->AddMember(variable);
    return variable;
}

// A stand-in for a member-function descriptor: any descriptor of kind Function makes a function member.
inline TypeData* FunctionType(RTTISystem& registry)
{
    using Signature = void (Primora::*)();
    // One descriptor serves all calls on the same registry; a second one under the same keys would
    // be refused.
    if (TypeData* found = registry.LookupType<Signature>())
        return found;
    auto* type = new TypeData();
    type->name = "void (__cdecl refltest::Primora::*)(void) __ptr64";
    type->kind = Function;
    type->hashCode = typeid(Signature).hash_code();
    type->typeInfo = &typeid(Signature);
    // Once filed, the descriptor belongs to the registry and is deleted with it, which is why it
    // is made with a plain new.
    registry.RegisterType(typeid(Signature), type);
    return type;
}

// Files no invoker for the name, so these functions serve for checks of names and virtual flags
// and not for InvokeFunction.
inline ClassMemberFunctionData* AddFunction(RTTISystem& registry, ClassData* cls, const char* name, bool isVirtual)
{
    auto* function = static_cast<ClassMemberFunctionData*>(
        registry.CreateMember(FunctionType(registry), cls, name, AccessPublic, 0, false, true, true, false, isVirtual));
    cls->AddMember(function);
    return function;
}

// Files the member function F as the registration table does: its descriptor with its invoker,
// then the member descriptor appended to cls.
template<auto F>
ClassMemberFunctionData* AddMemberFunction(RTTISystem& registry, ClassData* cls, const char* name, bool isVirtual = false,
                                           int access = AccessPublic)
{
    // Must receive the same name as the member below, because InvokeFunction finds the invoker by
    // the member's name.
    FunctionData* type = registry.GetFunction<F>(name);
    auto* function = static_cast<ClassMemberFunctionData*>(
        registry.CreateMember(type, cls, name, access, 0, false, true, true, false, isVirtual));
    cls->AddMember(function);
    return function;
}

// The small hierarchy Announcer, Observer -> Primora -> Component -> BoxCollider, with variables.
inline void RegisterHierarchy(RTTISystem& registry)
{
    ClassData* announcer = registry.MakeClassData<Announcer>();
    AddVariable(registry, announcer, &Announcer::announcerCount, "announcerCount");
    AddVariable(registry, announcer, &Announcer::announcerId, "announcerId");

    ClassData* observer = registry.MakeClassData<Observer>();
    AddVariable(registry, observer, &Observer::observerWeight, "observerWeight");
    AddVariable(registry, observer, &Observer::observerCount, "observerCount");

    ClassData* primora = registry.MakeClassData<Primora>();
    // The order of these two calls matters: tests read Announcer as bases[0] and Observer as
    // bases[1], and inherited variables follow the same order.
    primora->AddBase(BaseClassInfo::Of<Primora, Announcer>(AccessPublic));
    primora->AddBase(BaseClassInfo::Of<Primora, Observer>(AccessPublic));
    AddVariable(registry, primora, &Primora::primoraValue, "primoraValue");

    ClassData* component = registry.MakeClassData<Component>();
    component->AddBase(BaseClassInfo::Of<Component, Primora>(AccessPublic));
    AddVariable(registry, component, &Component::enabled, "enabled");

    ClassData* box = registry.MakeClassData<BoxCollider>();
    box->AddBase(BaseClassInfo::Of<BoxCollider, Component>(AccessPublic));
    AddVariable(registry, box, &BoxCollider::width, "width");
}
} // namespace refltest
