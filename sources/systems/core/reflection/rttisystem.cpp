#include "systems/core/reflection/rttisystem.h"

#include "systems/core/debug/debug.h"

#include <cstdlib>
#include <set>

RTTISystem::~RTTISystem()
{
    // Every descriptor stands once under its own hash code, whatever aliases it has.
    for (auto& [hashCode, descriptor] : typesByHash)
        delete descriptor;
    std::free(linkTable);
    linkTable = nullptr;
    typesByHash.clear();
    typesByName.clear();
    typesByIndex.clear();
}

bool RTTISystem::RegisterType(const std::type_index& index, const std::string& indexName, TypeData* descriptor)
{
    const auto heldByAnother = [descriptor](const auto& map, const auto& key) {
        const auto found = map.find(key);
        return found != map.end() && found->second != nullptr && found->second != descriptor;
    };
    if (heldByAnother(typesByHash, descriptor->hashCode) || heldByAnother(typesByName, indexName) ||
        heldByAnother(typesByIndex, index))
    {
        const std::string message =
            "The type " + indexName + " is already registered; a second descriptor (" + descriptor->name + ") is refused";
        Debug::Log(Debug::Error, message.c_str(), "RTTISystem::RegisterType", __FILE__, __LINE__);
        return false;
    }
    descriptor->owner = this;
    typesByHash[descriptor->hashCode] = descriptor;
    typesByName[indexName] = descriptor;
    typesByIndex[index] = descriptor;
    return true;
}

bool RTTISystem::RegisterType(const std::type_index& index, TypeData* descriptor)
{
    return RegisterType(index, descriptor->name, descriptor);
}

TypeData* RTTISystem::FindType(const std::string& name) const
{
    const auto found = typesByName.find(name);
    return found != typesByName.end() ? found->second : nullptr;
}

TypeData* RTTISystem::FindTypeByIndex(const std::type_index& index) const
{
    const auto found = typesByIndex.find(index);
    return found != typesByIndex.end() ? found->second : nullptr;
}

TypeData* RTTISystem::FindTypeByHash(std::size_t hashCode) const
{
    const auto found = typesByHash.find(hashCode);
    return found != typesByHash.end() ? found->second : nullptr;
}

namespace
{
// The fields every member descriptor carries, variable or function.
void FillMember(ClassMemberData& member, TypeData* type, ClassData* ownerClass, std::string name, int access,
                bool isConst, bool showInEditor, bool serialize, bool ownsPointee)
{
    member.name = std::move(name);
    member.type = type;
    member.ownerClass = ownerClass;
    member.access = access;
    member.isConst = isConst;
    member.serialize = serialize;
    member.showInEditor = showInEditor;
    member.ownsPointee = ownsPointee;
}
} // namespace

ClassMemberVarData* RTTISystem::NewVariable(TypeData* type, ClassData* ownerClass, std::string name, int access,
                                            std::uint64_t offset, bool isConst, bool showInEditor, bool serialize,
                                            bool ownsPointee)
{
    auto* variable = new ClassMemberVarData();
    FillMember(*variable, type, ownerClass, std::move(name), access, isConst, showInEditor, serialize, ownsPointee);
    variable->offset = offset;
    return variable;
}

ClassMemberData* RTTISystem::CreateMember(TypeData* type, ClassData* ownerClass, std::string name, int access,
                                          std::uint64_t offset, bool isConst, bool showInEditor, bool serialize,
                                          bool ownsPointee, bool isVirtual)
{
    if (type == nullptr || type->kind != Function)
        return NewVariable(type, ownerClass, std::move(name), access, offset, isConst, showInEditor, serialize,
                           ownsPointee);
    auto* function = new ClassMemberFunctionData();
    FillMember(*function, type, ownerClass, std::move(name), access, isConst, showInEditor, serialize, ownsPointee);
    function->isVirtual = isVirtual;
    return function;
}

// [SECTION] Start-up linking

void RTTISystem::Initialize()
{
    RegisterAllTypes();
    LinkDerivedClasses();
    InheritAllVariables();
    MarkVirtualFunctions();
}

void RTTISystem::LinkDerivedClasses()
{
    for (auto& [index, descriptor] : typesByIndex)
    {
        if (descriptor == nullptr || descriptor->kind != Class)
            continue;
        auto& cls = static_cast<ClassData&>(*descriptor);
        for (const BaseClassInfo& base : cls.bases)
        {
            TypeData* found = FindType(base.typeName);
            if (found == nullptr || found->kind != Class)
                continue;
            auto& baseClass = static_cast<ClassData&>(*found);
            if (!HasBaseNamed(baseClass.derived, cls.name))
                baseClass.derived.emplace_back(base.access, cls.name, base.fromOwner, base.toOwner);
        }
    }
}

void RTTISystem::InheritAllVariables()
{
    // An arbitrary non-null address, so that casts which keep null as null still show their shift.
    constexpr std::uintptr_t probe = 0xF0000000;
    std::set<const TypeData*> done;
    for (auto& [index, descriptor] : typesByIndex)
    {
        if (descriptor == nullptr || descriptor->kind != Class || !done.insert(descriptor).second)
            continue;
        auto& cls = static_cast<ClassData&>(*descriptor);
        InheritVariables(probe, cls, cls.inheritedVariables);
    }
}

void RTTISystem::InheritVariables(std::uintptr_t probe, ClassData& cls, std::vector<ClassMemberVarData*>& out)
{
    for (const BaseClassInfo& base : cls.bases)
    {
        TypeData* found = FindType(base.typeName);
        if (found == nullptr || found->kind != Class)
            continue;
        auto& baseClass = static_cast<ClassData&>(*found);
        const std::uintptr_t shifted =
            base.fromOwner ? reinterpret_cast<std::uintptr_t>(base.fromOwner(reinterpret_cast<void*>(probe))) : probe;
        const std::uint64_t shift = shifted - probe;
        for (const ClassMemberVarData* variable : baseClass.variables)
            out.push_back(NewVariable(variable->type, &baseClass, variable->name, variable->access,
                                      variable->offset + shift, variable->isConst, variable->showInEditor,
                                      variable->serialize, variable->ownsPointee));
        InheritVariables(shifted, baseClass, out);
    }
}

void RTTISystem::MarkVirtualFunctions()
{
    for (auto& [index, descriptor] : typesByIndex)
    {
        if (descriptor == nullptr || descriptor->kind != Class)
            continue;
        auto& cls = static_cast<ClassData&>(*descriptor);
        for (ClassMemberFunctionData* function : cls.functions)
            if (!function->isVirtual)
                function->isVirtual = IsVirtualInBases(*function, cls);
    }
}

bool RTTISystem::IsVirtualInBases(const ClassMemberFunctionData& function, const ClassData& cls) const
{
    for (const ClassMemberFunctionData* candidate : cls.functions)
        if (candidate->isVirtual && candidate->name == function.name)
            return true;
    for (const BaseClassInfo& base : cls.bases)
    {
        const TypeData* found = FindType(base.typeName);
        if (found != nullptr && found->kind == Class && IsVirtualInBases(function, static_cast<const ClassData&>(*found)))
            return true;
    }
    return false;
}
