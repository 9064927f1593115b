#pragma once

#include "systems/core/reflection/baseclassinfo.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/reflection/typedata.h"

#include <string>
#include <vector>

// Runs on an object read from a tree, taken as an object of its own class, once the read has
// fixed every pointer in the tree.
using AfterReadCallback = void (*)(void* object);

// The descriptor of a class, struct or std::pair: its bases, derived classes and members.
struct ClassData : TypeData
{
    ~ClassData() override;

    // Adds a base unless one of the same name is already listed.
    void AddBase(const BaseClassInfo& info);
    // Takes ownership; a variable goes to variables, a function to functions, anything else is ignored.
    void AddMember(ClassMemberData* member);

    // The own variables followed by the inherited ones.
    std::vector<ClassMemberVarData*> GetAllVariables() const;
    // The own functions, then those of the bases depth first; a virtual function hides a later one of its name.
    std::vector<ClassMemberFunctionData*> GetAllFunctions() const;
    // The first own variable of that name; inherited variables are not searched.
    ClassMemberVarData* FindVariable(const std::string& name) const;
    // True when other is a direct or indirect base of this class.
    bool IsDerivedFrom(const ClassData& other) const;
    // The first function of that name in GetAllFunctions order (own ones first), or null.
    ClassMemberFunctionData* FindFunction(const std::string& name) const;
    // The address of the base part of object for base (this class itself included); null when
    // base is neither this class nor one of its registered bases.
    void* ToBase(void* object, const ClassData& base) const;

    // The describe callback of every class: header with address and bases, then the member lines.
    static std::string DescribeCallback(const TypeData& self, const void* object);
    // Appends the member lines of object, taken as an object of this class, its bases' lines first.
    void DescribeObject(const void* object, std::string& text) const;

    std::vector<BaseClassInfo> bases;
    std::vector<BaseClassInfo> derived;
    std::vector<ClassMemberVarData*> variables;
    // Rebased copies of every base's variables, filled by RTTISystem::Initialize.
    std::vector<ClassMemberVarData*> inheritedVariables;
    std::vector<ClassMemberFunctionData*> functions;
    RTTISystem* registry = nullptr;
    // Null for nearly every class: the one place where a class may drop entries that a read
    // restored to nothing, which it cannot do while queued pointer slots still point into them.
    AfterReadCallback afterRead = nullptr;

private:
    void CollectFunctions(std::vector<ClassMemberFunctionData*>& out) const;
};

// Whether list already holds an entry named typeName.
bool HasBaseNamed(const std::vector<BaseClassInfo>& list, const std::string& typeName);
