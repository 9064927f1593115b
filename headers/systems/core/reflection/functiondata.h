#pragma once

#include "systems/core/reflection/typedata.h"

#include <map>
#include <string>
#include <vector>

struct ClassData;
struct ClassMemberFunctionData;

// The string invoker of one reflected member function: converts the argument texts with the
// parameter descriptors, calls the function on object and gives its result as text ("" for void).
// A plain function pointer, so what a descriptor keeps is callable as it is, whatever the size or
// form of the member-function pointer it was made from.
using FunctionInvoker = std::string (*)(void* object, TypeData* returnType, const std::vector<std::string>& args,
                                        const std::vector<TypeData*>& parameters);
static_assert(sizeof(FunctionInvoker) == sizeof(void*));

// The descriptor of a member-function pointer type, shared by every reflected function of that
// class with that signature; the function's name selects its invoker.
struct FunctionData : TypeData
{
    // Files invoker under name; a second one of that name replaces the first.
    void AddInvoker(const std::string& name, FunctionInvoker invoker);
    // The invoker filed under name; std::out_of_range "invalid map<K, T> key" when there is none.
    FunctionInvoker GetInvoker(const std::string& name) const;

    static std::string EmptyText(const void* value, const TypeData& self);
    static void ReadNothing(void* value, const std::string& text, const TypeData& self);
    static std::string DescribeName(const TypeData& self, const void* value);
    static int CopyNothing(void* destination, const void* source, std::size_t length, const TypeData& self);
    static std::vector<char> NoBytes(const void* value);

    std::vector<TypeData*> parameters;
    // Null when the result is void.
    TypeData* returnType = nullptr;
    ClassData* classType = nullptr;
    std::map<std::string, FunctionInvoker> invokers;
};

// Calls the function that member describes on object (an object of the member's own class, at
// the address a pointer to that class holds), by the invoker filed under the member's name.
// Raises std::out_of_range "invalid map<K, T> key" when no invoker has that name, and whatever the
// invoker raises.
std::string InvokeFunction(void* object, const ClassMemberFunctionData& member, const std::vector<std::string>& args);
