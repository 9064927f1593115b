#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/core/reflection/arraydata.h"
#include "systems/core/reflection/basicvaluetypes.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/reflection/containercallbacks.h"
#include "systems/core/reflection/dataobjecttext.h"
#include "systems/core/reflection/enumdata.h"
#include "systems/core/reflection/functiondata.h"
#include "systems/core/reflection/linktablewriter.h"
#include "systems/core/reflection/ptrdata.h"
#include "systems/core/reflection/stringinvoker.h"
#include "systems/core/reflection/typecallbacks.h"
#include "systems/core/reflection/typedata.h"
#include "systems/core/reflection/typename.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

template<typename T>
struct MemberPointerTraits;

template<typename M, typename X>
struct MemberPointerTraits<M X::*>
{
    using Member = M;
    using Owner = X;
};

template<typename T>
inline constexpr bool dependentFalse = false;

// The descriptor class that describes values of T (T without reference and cv).
template<typename T>
using DescriptorFor = std::conditional_t<
    isBasicType<T>, TypeData,
    std::conditional_t<std::is_enum_v<T>, EnumData,
                       std::conditional_t<std::is_pointer_v<T>, PtrData,
                                          std::conditional_t<isContainerType<T>, ArrayData, ClassData>>>>;

// The one registry of type descriptors: finds them by hash code, name and type index, and links
// the registered classes to one another at start-up.
class RTTISystem
{
public:
    RTTISystem() = default;
    RTTISystem(const RTTISystem&) = delete;
    RTTISystem& operator=(const RTTISystem&) = delete;
    ~RTTISystem();

    // Enters the descriptor under its hash code, indexName and index. When any of these keys
    // already holds another descriptor, the registration is refused and logged, nothing changes
    // and false is returned: the caller keeps the refused descriptor.
    bool RegisterType(const std::type_index& index, const std::string& indexName, TypeData* descriptor);
    // As above, with the descriptor's own name as the name key.
    bool RegisterType(const std::type_index& index, TypeData* descriptor);

    TypeData* FindType(const std::string& name) const;
    TypeData* FindTypeByIndex(const std::type_index& index) const;
    TypeData* FindTypeByHash(std::size_t hashCode) const;

    // A new member descriptor: a function member when type is of kind Function, else a variable at offset.
    ClassMemberData* CreateMember(TypeData* type, ClassData* ownerClass, std::string name, int access, std::uint64_t offset,
                                  bool isConst, bool showInEditor, bool serialize, bool ownsPointee, bool isVirtual);

    // Runs the registration, then links bases to derived classes, inherited variables and virtual flags.
    void Initialize();
    // Registers every reflected type in the order of the registration list and fills the link
    // table for the plug-in; called once, by Initialize.
    void RegisterAllTypes();
    // Appends to out rebased copies of the variables of every base of cls, depth first; probe is
    // the address an object of cls is imagined at.
    void InheritVariables(std::uintptr_t probe, ClassData& cls, std::vector<ClassMemberVarData*>& out);
    // True when cls or one of its ancestors has a virtual function named like function.
    bool IsVirtualInBases(const ClassMemberFunctionData& function, const ClassData& cls) const;

    // The descriptor of T, made and registered on first use; for a member pointer M X::*, the
    // descriptor of M, registered once more under the member pointer.
    template<typename T>
    auto* GetType();
    // The registered descriptor of T, or null; nothing is made.
    template<typename T>
    TypeData* LookupType() const;

    // The registered descriptor of T's name, else a new one that the calling getter registers.
    template<typename T>
    TypeData* MakeBasicTypeData();
    template<typename T>
    EnumData* MakeEnumData();
    template<typename T>
    PtrData* MakePtrData();
    // The class descriptor without bases or members; they are added by the registration.
    template<typename T>
    ClassData* MakeClassData();
    // The descriptor of a class that is only declared here, known by its name alone: the one
    // registered under that name, else a new one without size, members or callbacks.
    template<typename T>
    TypeData* MakeDeclaredClassData();
    // The descriptor of a standard container or built-in array, with its element descriptor.
    template<typename T>
    ArrayData* MakeArrayData();

    // The descriptor of the type of the member function F, with F's invoker filed under name.
    template<auto F>
    FunctionData* GetFunction(const std::string& name);
    // A new descriptor of the member-function pointer type F; called by GetFunction only.
    template<typename F>
    FunctionData* MakeFunctionData();
    // The descriptors of the parameter types, in declaration order.
    template<typename... Ps>
    std::vector<TypeData*> GetParameterTypes();

    template<typename MemberPointer>
    static constexpr bool IsConstMember()
    {
        return std::is_const_v<typename MemberPointerTraits<MemberPointer>::Member>;
    }
    static std::int64_t MemberOffset(std::int32_t offset) { return offset; }

    // Field order is shared with the plug-in, which reads linkTable after the three maps.
    std::map<std::size_t, TypeData*> typesByHash;
    std::map<std::string, TypeData*> typesByName;
    std::map<std::type_index, TypeData*> typesByIndex;
    EngineLinkTable* linkTable = nullptr;
    // What the registration wrote into the table, class by class.
    LinkTableLayout linkLayout;

private:
    void LinkDerivedClasses();
    void InheritAllVariables();
    void MarkVirtualFunctions();
    ClassMemberVarData* NewVariable(TypeData* type, ClassData* ownerClass, std::string name, int access,
                                    std::uint64_t offset, bool isConst, bool showInEditor, bool serialize,
                                    bool ownsPointee);

    template<typename MemberPointer>
    auto* GetMemberType();
    // Registers a descriptor under T; a new one that is refused is deleted, and the one registered under T answers.
    template<typename T, typename Descriptor>
    Descriptor* Adopt(Descriptor* descriptor);
    template<typename T, typename Descriptor>
    void FillTypeData(Descriptor& descriptor, TypeKind kind, std::uint64_t size);
};

// [SECTION] Type getters

template<typename T>
auto* RTTISystem::GetType()
{
    using Declared = std::remove_reference_t<T>;
    using Plain = std::remove_cv_t<Declared>;
    if constexpr (std::is_member_object_pointer_v<Plain>)
        return GetMemberType<Plain>();
    else
    {
        using Descriptor = DescriptorFor<Plain>;
        if (TypeData* found = FindTypeByIndex(typeid(Plain)))
            return static_cast<Descriptor*>(found);

        Descriptor* made = nullptr;
        if constexpr (isBasicType<Plain>)
            made = MakeBasicTypeData<Declared>();
        else if constexpr (std::is_enum_v<Plain>)
            made = MakeEnumData<Declared>();
        else if constexpr (std::is_pointer_v<Plain>)
            made = MakePtrData<Declared>();
        else if constexpr (isContainerType<Plain>)
            made = MakeArrayData<Declared>();
        else if constexpr (std::is_class_v<Plain> || std::is_union_v<Plain>)
            made = MakeClassData<Declared>();
        else
            static_assert(dependentFalse<T>, "no descriptor maker for this kind of type");
        return Adopt<Plain>(made);
    }
}

template<typename MemberPointer>
auto* RTTISystem::GetMemberType()
{
    using Member = typename MemberPointerTraits<MemberPointer>::Member;
    using PlainMember = std::remove_cv_t<Member>;
    static_assert(!std::is_same_v<PlainMember, long> && !std::is_same_v<PlainMember, unsigned long> &&
                      !std::is_same_v<PlainMember, long double>,
                  "long, unsigned long and long double differ in width from the stored layouts: reflect int, "
                  "long long or double instead");
    using Descriptor = DescriptorFor<PlainMember>;
    if (TypeData* found = FindTypeByIndex(typeid(MemberPointer)))
        return static_cast<Descriptor*>(found);
    Descriptor* descriptor = GetType<Member>();
    RegisterType(typeid(MemberPointer), TypeNameOf<MemberPointer>(), descriptor);
    return descriptor;
}

template<typename T>
TypeData* RTTISystem::LookupType() const
{
    return FindTypeByIndex(typeid(T));
}

template<typename T, typename Descriptor>
Descriptor* RTTISystem::Adopt(Descriptor* descriptor)
{
    const bool isNew = descriptor->owner == nullptr;
    if (RegisterType(typeid(T), TypeNameOf<T>(), descriptor) || !isNew)
        return descriptor;
    const TypeKind kind = descriptor->kind;
    delete descriptor;
    TypeData* registered = FindTypeByIndex(typeid(T));
    if (registered == nullptr || registered->kind != kind)
        throw std::runtime_error("The descriptor of " + TypeNameOf<T>() + " clashes with a registered type");
    return static_cast<Descriptor*>(registered);
}

template<typename T, typename Descriptor>
void RTTISystem::FillTypeData(Descriptor& descriptor, TypeKind kind, std::uint64_t size)
{
    descriptor.name = TypeNameOf<T>();
    descriptor.size = size;
    descriptor.hashCode = typeid(T).hash_code();
    descriptor.kind = kind;
    descriptor.typeInfo = &typeid(T);
    descriptor.traits = MakeTypeTraits<T>();
    descriptor.copy = &BoundedCopyCallback;
}

// [SECTION] Makers

template<typename T>
TypeData* RTTISystem::MakeBasicTypeData()
{
    using Plain = std::remove_cv_t<T>;
    using Callbacks = TypeCallbacks<Plain>;
    if (TypeData* registered = FindType(TypeNameOf<Plain>()))
        return registered;
    auto descriptor = std::make_unique<TypeData>();
    FillTypeData<T>(*descriptor, Basic, Callbacks::storageSize);
    descriptor->create = &Callbacks::Create;
    descriptor->destroy = &Callbacks::Destroy;
    descriptor->toString = &Callbacks::ToString;
    descriptor->fromString = &Callbacks::FromString;
    descriptor->describe = &Callbacks::Describe;
    descriptor->toBytes = &Callbacks::ToBytes;
    return descriptor.release();
}

template<typename T>
EnumData* RTTISystem::MakeEnumData()
{
    using Plain = std::remove_cv_t<T>;
    using Callbacks = TypeCallbacks<Plain>;
    static_assert(sizeof(Plain) == 4 || sizeof(Plain) == 1, "reflected enumerations are stored in 4 bytes or in 1");
    if (TypeData* registered = FindTypeByIndex(typeid(Plain)))
        return static_cast<EnumData*>(registered);
    auto descriptor = std::make_unique<EnumData>();
    FillTypeData<T>(*descriptor, Enum, sizeof(Plain));
    descriptor->create = &Callbacks::Create;
    descriptor->destroy = &Callbacks::Destroy;
    descriptor->toString = &EnumData::ValueToString;
    descriptor->fromString = &EnumData::StringToValue;
    descriptor->describe = &Callbacks::Describe;
    descriptor->toBytes = &Callbacks::ToBytes;
    return Adopt<Plain>(descriptor.release());
}

template<typename T>
PtrData* RTTISystem::MakePtrData()
{
    using Plain = std::remove_cv_t<T>;
    using Callbacks = TypeCallbacks<Plain>;
    using Pointee = std::remove_cv_t<std::remove_pointer_t<Plain>>;
    if (TypeData* registered = FindTypeByIndex(typeid(Plain)))
        return static_cast<PtrData*>(registered);
    // Through the getter, so that a pointee made here is registered and owned like every other descriptor.
    TypeData* pointee = nullptr;
    if constexpr (std::is_class_v<Pointee> && !isCompleteType<Pointee>)
        pointee = MakeDeclaredClassData<Pointee>();
    else
        pointee = GetType<Pointee>();
    auto descriptor = std::make_unique<PtrData>();
    FillTypeData<Plain>(*descriptor, Pointer, sizeof(void*));
    descriptor->create = &Callbacks::Create;
    descriptor->destroy = &Callbacks::Destroy;
    descriptor->toString = &Callbacks::ToString;
    descriptor->fromString = &Callbacks::FromString;
    descriptor->describe = &Callbacks::Describe;
    descriptor->toBytes = &Callbacks::ToBytes;
    descriptor->pointeeType = pointee;
    descriptor->dynamicType = &Callbacks::DynamicType;
    return Adopt<Plain>(descriptor.release());
}

template<typename T>
ClassData* RTTISystem::MakeClassData()
{
    using Plain = std::remove_cv_t<T>;
    using Callbacks = TypeCallbacks<Plain>;
    if (TypeData* registered = FindTypeByIndex(typeid(Plain)))
        return static_cast<ClassData*>(registered);
    auto descriptor = std::make_unique<ClassData>();
    FillTypeData<T>(*descriptor, Class, sizeof(Plain));
    if constexpr (requires { typename Plain::MadeOnlyByTheEngine; })
    {
        // Making one takes over process-wide state (the one Input, the one game engine).
    }
    else if constexpr (HasOwnAllocationFamily<Plain>)
    {
        descriptor->create = &AllocationFamilyAccess::AllocateV<Plain>;
        descriptor->destroy = &AllocationFamilyAccess::DeallocateV<Plain>;
    }
    else if constexpr (std::is_abstract_v<Plain> || !std::is_default_constructible_v<Plain> ||
                       !std::is_destructible_v<Plain>)
    {
        // No value of its own can be made or ended: create and destroy stay null.
    }
    else if constexpr (InheritsAllocationFamily<Plain>)
    {
        // Its own type, in storage of its base's family: the base's AllocateV would make a smaller object.
        descriptor->create = &AllocationFamilyAccess::AllocateInherited<Plain>;
        descriptor->destroy = &AllocationFamilyAccess::DeallocateInherited<Plain>;
    }
    else
    {
        descriptor->create = &Callbacks::Create;
        descriptor->destroy = &Callbacks::Destroy;
    }
    descriptor->toString = &Callbacks::ToString;
    descriptor->fromString = &Callbacks::FromString;
    descriptor->describe = &ClassData::DescribeCallback;
    descriptor->toBytes = &Callbacks::ToBytes;
    descriptor->registry = this;
    return Adopt<Plain>(descriptor.release());
}

template<typename T>
TypeData* RTTISystem::MakeDeclaredClassData()
{
    const std::string name(TypeName<T>::Get());
    if (TypeData* registered = FindType(name))
        return registered;
    if (TypeData* registered = FindTypeByIndex(typeid(DeclaredClass<T>)))
        return registered;
    auto descriptor = std::make_unique<ClassData>();
    descriptor->name = name;
    descriptor->hashCode = typeid(DeclaredClass<T>).hash_code();
    descriptor->kind = Class;
    descriptor->typeInfo = &typeid(DeclaredClass<T>);
    descriptor->copy = &BoundedCopyCallback;
    descriptor->describe = &ClassData::DescribeCallback;
    descriptor->registry = this;
    if (!RegisterType(typeid(DeclaredClass<T>), name, descriptor.get()))
        throw std::runtime_error("The descriptor of " + name + " clashes with a registered type");
    return descriptor.release();
}

template<typename T>
ArrayData* RTTISystem::MakeArrayData()
{
    using Plain = std::remove_cv_t<T>;
    using Callbacks = ContainerCallbacks<Plain>;
    if (TypeData* registered = FindTypeByIndex(typeid(Plain)))
        return static_cast<ArrayData*>(registered);
    // Through the getter, so that an element descriptor made here is registered and owned like every other.
    TypeData* element = GetType<typename Callbacks::Element>();
    auto descriptor = std::make_unique<ArrayData>();
    FillTypeData<T>(*descriptor, Callbacks::kind, sizeof(Plain));
    descriptor->create = &Callbacks::Create;
    descriptor->destroy = &Callbacks::Destroy;
    descriptor->toString = &Callbacks::ToString;
    descriptor->fromString = &Callbacks::FromString;
    descriptor->describe = &Callbacks::Describe;
    descriptor->copy = &Callbacks::Copy;
    descriptor->toBytes = &Callbacks::ToBytes;
    descriptor->at = &Callbacks::At;
    descriptor->resize = &Callbacks::Resize;
    descriptor->erase = &Callbacks::Erase;
    descriptor->isResizable = Callbacks::isResizable ? 1 : 0;
    descriptor->elementType = element;
    descriptor->count = &Callbacks::Count;
    return Adopt<Plain>(descriptor.release());
}

// [SECTION] Member functions

template<auto F>
FunctionData* RTTISystem::GetFunction(const std::string& name)
{
    using Signature = decltype(F);
    static_assert(std::is_member_function_pointer_v<Signature>, "GetFunction files member functions only");
    TypeData* found = LookupType<Signature>();
    if (found != nullptr && found->kind != Function)
        throw std::runtime_error("The descriptor of " + TypeNameOf<Signature>() + " is not a function descriptor");
    FunctionData* function = found ? static_cast<FunctionData*>(found) : MakeFunctionData<Signature>();
    function->AddInvoker(name, &StringInvoker<F>);
    return function;
}

template<typename F>
FunctionData* RTTISystem::MakeFunctionData()
{
    using Traits = MemberFunctionTraits<F>;
    using R = typename Traits::Result;
    TypeData* returnType = nullptr;
    if constexpr (!std::is_void_v<R>)
        returnType = GetType<R>();
    ClassData* classType = GetType<typename Traits::Class>();
    std::vector<TypeData*> parameters = [this]<typename... Ps>(std::tuple<Ps...>*) {
        return GetParameterTypes<Ps...>();
    }(static_cast<typename Traits::Parameters*>(nullptr));

    auto descriptor = std::make_unique<FunctionData>();
    FillTypeData<F>(*descriptor, Function, 0);
    descriptor->toString = &FunctionData::EmptyText;
    descriptor->fromString = &FunctionData::ReadNothing;
    descriptor->describe = &FunctionData::DescribeName;
    descriptor->copy = &FunctionData::CopyNothing;
    descriptor->toBytes = &FunctionData::NoBytes;
    descriptor->parameters = std::move(parameters);
    descriptor->returnType = returnType;
    descriptor->classType = classType;
    return Adopt<F>(descriptor.release());
}

template<typename... Ps>
std::vector<TypeData*> RTTISystem::GetParameterTypes()
{
    // A braced list is evaluated left to right, so the parameters are resolved in declaration order.
    return std::vector<TypeData*>{static_cast<TypeData*>(GetType<Ps>())...};
}
