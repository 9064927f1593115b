#pragma once

#include <string_view>
#include <type_traits>

// The name a type is known by in data files and registries ("class Level", "int"). Each type
// spells its own; typeid names are compiler-specific and never used.
template<class T>
struct TypeName
{
    static_assert(sizeof(T*) == 0, "declare the type's name with VESPER_TYPE_NAME or VESPER_TYPE_NAME_IN_CLASS");
};

// Classes that spell their name inside their own declaration. A derived class that does not
// spell its own is refused rather than given its base's name.
template<class T>
    requires std::is_same_v<typename T::TypeNameOwner, T>
struct TypeName<T>
{
    static constexpr std::string_view Get() { return T::typeNameText; }
};

// At namespace scope, after the type's declaration.
#define VESPER_TYPE_NAME(Type, Spelled)                                   \
    template<>                                                            \
    struct TypeName<Type>                                                 \
    {                                                                     \
        static constexpr std::string_view Get() { return Spelled; }      \
    }

// Inside the class's declaration; leaves the access public.
#define VESPER_TYPE_NAME_IN_CLASS(Type, Spelled)                          \
public:                                                                   \
    using TypeNameOwner = Type;                                           \
    static constexpr std::string_view typeNameText = Spelled
