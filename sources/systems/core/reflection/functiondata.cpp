#include "systems/core/reflection/functiondata.h"

#include "systems/core/reflection/classmemberdata.h"

#include <stdexcept>

void FunctionData::AddInvoker(const std::string& name, FunctionInvoker invoker)
{
    invokers[name] = invoker;
}

FunctionInvoker FunctionData::GetInvoker(const std::string& name) const
{
    const auto found = invokers.find(name);
    // The Windows library's text, which callers log.
    if (found == invokers.end())
        throw std::out_of_range("invalid map<K, T> key");
    return found->second;
}

std::string FunctionData::EmptyText(const void*, const TypeData&)
{
    return "";
}

void FunctionData::ReadNothing(void*, const std::string&, const TypeData&)
{
}

std::string FunctionData::DescribeName(const TypeData& self, const void*)
{
    return self.name;
}

int FunctionData::CopyNothing(void*, const void*, std::size_t, const TypeData&)
{
    return 0;
}

std::vector<char> FunctionData::NoBytes(const void*)
{
    return {};
}

std::string InvokeFunction(void* object, const ClassMemberFunctionData& member, const std::vector<std::string>& args)
{
    if (!member.type || member.type->kind != Function)
        throw std::invalid_argument("The member " + member.name + " is not a reflected function");
    const auto& function = static_cast<const FunctionData&>(*member.type);
    const FunctionInvoker invoker = function.GetInvoker(member.name);
    return invoker(object, function.returnType, args, function.parameters);
}
