#include "systems/core/reflection/classdata.h"

#include "systems/core/reflection/rttisystem.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <stdexcept>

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

ClassMemberFunctionData* ClassData::FindFunction(const std::string& name) const
{
    for (ClassMemberFunctionData* function : GetAllFunctions())
        if (function->name == name)
            return function;
    return nullptr;
}

void* ClassData::ToBase(void* object, const ClassData& base) const
{
    if (&base == this)
        return object;
    for (const BaseClassInfo& entry : bases)
    {
        const TypeData* found = registry ? registry->FindType(entry.typeName) : nullptr;
        if (!found || found->kind != Class || !entry.fromOwner)
            continue;
        if (void* part = static_cast<const ClassData*>(found)->ToBase(entry.fromOwner(object), base))
            return part;
    }
    return nullptr;
}

// [SECTION] Object text

std::string ClassData::DescribeCallback(const TypeData& self, const void* object)
{
    // Sixteen upper-case digits without a prefix, as the object texts have always shown addresses.
    char address[32];
    std::snprintf(address, sizeof(address), "%016llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(object)));
    std::string text = self.name + " at " + address + " : ";
    const auto* cls = dynamic_cast<const ClassData*>(&self);
    if (cls)
        for (const BaseClassInfo& base : cls->bases)
            text += AccessToString(base.access) + " " + base.typeName + ", ";
    text += "\n{\n";
    if (cls)
        cls->DescribeObject(object, text);
    text += "\n}\n";
    return text;
}

void ClassData::DescribeObject(const void* object, std::string& text) const
{
    for (const BaseClassInfo& base : bases)
    {
        const TypeData* found = registry ? registry->FindType(base.typeName) : nullptr;
        if (found && found->kind == Class && base.fromOwner)
            static_cast<const ClassData*>(found)->DescribeObject(base.fromOwner(const_cast<void*>(object)), text);
    }
    for (const ClassMemberVarData* variable : variables)
    {
        if (!variable->type || variable->type->kind == Class)
            continue;
        text += AccessToString(variable->access) + " ";
        if (variable->isConst)
            text += "const ";
        text += variable->type->name + " " + variable->name + " = \"";
        text += variable->type->ToString(static_cast<const char*>(object) + variable->offset);
        text += "\"\n";
    }
    for (const ClassMemberFunctionData* function : functions)
    {
        text += AccessToString(function->access) + " ";
        if (function->isConst)
            text += "const ";
        text += (function->type ? function->type->name : std::string()) + " " + function->name + "\n";
    }
}

// [SECTION] Class value text

namespace
{
bool HoldsAddresses(const TypeData& type, int depth);

// Walks the bases by name rather than the inherited copies, which exist only after start-up linking.
bool ClassHoldsAddresses(const ClassData& cls, int depth)
{
    for (const ClassMemberVarData* variable : cls.variables)
        if (variable->type && HoldsAddresses(*variable->type, depth + 1))
            return true;
    for (const BaseClassInfo& base : cls.bases)
    {
        const TypeData* found = cls.registry ? cls.registry->FindType(base.typeName) : nullptr;
        if (found && found->kind == Class && HoldsAddresses(*found, depth + 1))
            return true;
    }
    return false;
}

bool HoldsAddresses(const TypeData& type, int depth)
{
    // Registered layouts are shallow; a cycle through a class's own members cannot hold a value anyway.
    if (depth > 32)
        return false;
    switch (type.kind)
    {
    case Pointer:
        return true;
    case Class:
        return ClassHoldsAddresses(static_cast<const ClassData&>(type), depth);
    case FixedArray:
    case Array:
        if (const auto* element = ElementTypeOf(type))
            return HoldsAddresses(*element, depth + 1);
        return false;
    default:
        return false;
    }
}
} // namespace

void CheckClassImage(const std::string& text, const TypeData& self)
{
    if (text.size() != self.size)
        throw std::invalid_argument("The text of " + self.name + " holds " + std::to_string(text.size()) +
                                    " bytes, not the " + std::to_string(self.size) + " of a value");
    if (HoldsAddresses(self, 0))
        throw std::invalid_argument("The text of " + self.name + " is refused: a value of it holds addresses");
}

void RefuseClassText(const TypeData& self)
{
    throw std::invalid_argument("The text of " + self.name +
                                " cannot be read: its values are not plain bytes and it has no text form of its own");
}
