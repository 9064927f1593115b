#include "systems/core/reflection/classdata.h"

#include "systems/core/reflection/rttisystem.h"

#include <algorithm>

ClassData::~ClassData()
{
    for (ClassMemberVarData* variable : variables)
        delete variable;
    for (ClassMemberVarData* variable : inheritedVariables)
        delete variable;
    for (ClassMemberFunctionData* function : functions)
        delete function;
}

bool HasBaseNamed(const std::vector<BaseClassInfo>& list, const std::string& typeName)
{
    return std::any_of(list.begin(), list.end(), [&](const BaseClassInfo& info) { return info.typeName == typeName; });
}

void ClassData::AddBase(const BaseClassInfo& info)
{
    if (!HasBaseNamed(bases, info.typeName))
        bases.push_back(info);
}

void ClassData::AddMember(ClassMemberData* member)
{
    if (auto* variable = dynamic_cast<ClassMemberVarData*>(member))
    {
        if (std::find(variables.begin(), variables.end(), variable) == variables.end())
            variables.push_back(variable);
    }
    else if (auto* function = dynamic_cast<ClassMemberFunctionData*>(member))
    {
        if (std::find(functions.begin(), functions.end(), function) == functions.end())
            functions.push_back(function);
    }
}

std::vector<ClassMemberVarData*> ClassData::GetAllVariables() const
{
    std::vector<ClassMemberVarData*> all = variables;
    all.insert(all.end(), inheritedVariables.begin(), inheritedVariables.end());
    return all;
}

std::vector<ClassMemberFunctionData*> ClassData::GetAllFunctions() const
{
    std::vector<ClassMemberFunctionData*> all;
    CollectFunctions(all);
    return all;
}

void ClassData::CollectFunctions(std::vector<ClassMemberFunctionData*>& out) const
{
    for (ClassMemberFunctionData* function : functions)
    {
        const bool overridden = function->isVirtual &&
            std::any_of(out.begin(), out.end(), [&](const ClassMemberFunctionData* f) { return f->name == function->name; });
        if (!overridden)
            out.push_back(function);
    }
    for (const BaseClassInfo& base : bases)
    {
        const TypeData* found = registry ? registry->FindType(base.typeName) : nullptr;
        if (found && found->kind == Class)
            static_cast<const ClassData*>(found)->CollectFunctions(out);
    }
}

ClassMemberVarData* ClassData::FindVariable(const std::string& name) const
{
    for (ClassMemberVarData* variable : variables)
        if (variable->name == name)
            return variable;
    return nullptr;
}

bool ClassData::IsDerivedFrom(const ClassData& other) const
{
    for (const BaseClassInfo& base : bases)
    {
        const TypeData* found = registry ? registry->FindType(base.typeName) : nullptr;
        if (!found || found->kind != Class)
            continue;
        if (found->hashCode == other.hashCode || static_cast<const ClassData*>(found)->IsDerivedFrom(other))
            return true;
    }
    return false;
}
