#pragma once

// A component test that writes a level and reads it back: it moves registered members away from
// their defaults and reads every member's text by its path, for comparing before and after.

#include "componentfixture.h"

#include "support/scratchfolder.h"
#include "systems/core/reflection/arraydata.h"
#include "systems/core/reflection/classmemberdata.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace componenttest
{
class SavedLevelTest : public ComponentTest
{
protected:
    // Moves every number, flag, vector and enumeration of object away from what it holds, each to
    // a value of its own, recursing into registered records; pointers and containers are left to
    // the test. Returns how many members were changed.
    static int Perturb(void* object, const ClassData& cls, int& seed)
    {
        int changed = 0;
        for (const ClassMemberVarData* variable : cls.variables)
        {
            void* at = static_cast<char*>(object) + variable->offset;
            const TypeData& type = *variable->type;
            ++seed;
            if (type.kind == Enum)
            {
                const std::int32_t value = 1 + seed % 2;
                std::memcpy(at, &value, sizeof(value));
                ++changed;
            }
            else if (type.kind == Basic)
            {
                const std::string number = std::to_string(seed) + ".5";
                if (type.name == "bool")
                    type.fromString(at, type.ToString(at) == "true" ? "false" : "true", type);
                else if (type.name == "int")
                    type.fromString(at, std::to_string(seed), type);
                else if (type.name == "float")
                    type.fromString(at, number, type);
                else if (type.name == "union Vec2D")
                    type.fromString(at, number + ", -" + number, type);
                else if (type.name == "union Vec3D")
                    type.fromString(at, number + ", -" + number + ", 0.25", type);
                else
                    continue;
                ++changed;
            }
            else if (type.kind == Class)
                changed += Perturb(at, static_cast<const ClassData&>(type), seed);
        }
        return changed;
    }

    // The text of every member that Perturb changes, by its path in the record.
    static void Texts(const void* object, const ClassData& cls, const std::string& prefix,
                      std::map<std::string, std::string>& out)
    {
        for (const ClassMemberVarData* variable : cls.variables)
        {
            const void* at = static_cast<const char*>(object) + variable->offset;
            const TypeData& type = *variable->type;
            if (type.kind == Class)
                Texts(at, static_cast<const ClassData&>(type), prefix + variable->name + ".", out);
            else if (type.kind != Array && type.kind != FixedArray)
                out[prefix + variable->name] = type.ToString(at);
        }
    }

    template<class T>
    std::map<std::string, std::string> Texts(const T& component)
    {
        std::map<std::string, std::string> out;
        Texts(&component, ClassOf(typeid(T)), "", out);
        return out;
    }

    template<class T>
    T* Perturbed(GameObject* object, int& seed)
    {
        T* component = object->AddComponent<T>();
        EXPECT_GT(Perturb(component, ClassOf(typeid(T)), seed), 0) << typeid(T).name();
        return component;
    }

    ScratchFolder folder;
};
} // namespace componenttest
