#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/baseclassinfo.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/rttisystem.h"

#include <memory>

// Registers one class: its bases and variables, offsets measured on a default-made object.
template<typename X>
class ClassRegistrar
{
public:
    explicit ClassRegistrar(RTTISystem& registry) : registry(registry), cls(registry.MakeClassData<X>())
    {
        // Objects of a class with the allocation family are made and freed by the class itself.
        if constexpr (requires(const X& object) { object.cloneV(); })
        {
            cls->create = &AllocationFamilyAccess::AllocateV<X>;
            cls->destroy = &AllocationFamilyAccess::DeallocateV<X>;
        }
    }

    template<typename B>
    ClassRegistrar& Base(int access = AccessPublic)
    {
        cls->AddBase(BaseClassInfo::Of<X, B>(access));
        return *this;
    }

    struct Flags
    {
        int access = AccessPublic;
        bool showInEditor = true;
        bool serialize = true;
        bool ownsPointee = false;
    };

    // Measures offsets on object instead of a default-made one, for a class whose construction
    // has effects beyond the object.
    ClassRegistrar& MeasuredOn(const X& object)
    {
        measured = &object;
        return *this;
    }

    template<typename M>
    ClassRegistrar& Variable(M X::*member, const char* name, Flags flags = {})
    {
        const X* object = measured;
        if constexpr (!std::is_abstract_v<X>)
        {
            if (!object)
            {
                if (!probe)
                    probe = std::make_unique<X>();
                object = probe.get();
            }
        }
        const auto offset = static_cast<unsigned long long>(reinterpret_cast<const char*>(&(object->*member)) -
                                                       reinterpret_cast<const char*>(object));
        TypeData* type = registry.GetType<M X::*>();
        cls->AddMember(registry.CreateMember(type, cls, name, flags.access, RTTISystem::MemberOffset(static_cast<int>(offset)),
                                             RTTISystem::IsConstMember<M X::*>(), flags.showInEditor, flags.serialize,
                                             flags.ownsPointee, false));
        return *this;
    }

    // The member function F, with its invoker filed under name.
    template<auto F>
    ClassRegistrar& Function(const char* name, int access = AccessPublic, bool isVirtual = false)
    {
        FunctionData* type = registry.template GetFunction<F>(name);
        cls->AddMember(registry.CreateMember(type, cls, name, access, 0, false, true, true, false, isVirtual));
        return *this;
    }

    ClassData* Class() const { return cls; }

private:
    RTTISystem& registry;
    ClassData* cls;
    // An abstract class is always measured on an object of a kind (MeasuredOn).
    std::unique_ptr<X> probe;
    const X* measured = nullptr;
};

template<typename X>
ClassRegistrar<X> RegisterClass(RTTISystem& registry)
{
    return ClassRegistrar<X>(registry);
}
