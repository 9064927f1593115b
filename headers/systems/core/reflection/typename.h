#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

// The name a type is known by in data files and registries ("class Level", "int",
// "class GameObject * __ptr64"). Each type spells its own; typeid names are compiler-specific
// and never used.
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

// The usual spellings, at global scope; a qualified type keeps its qualification
// (VESPER_ENUM_NAME(Vec3D::Direction) spells "enum Vec3D::Direction").
#define VESPER_CLASS_NAME(Type) VESPER_TYPE_NAME(Type, "class " #Type)
#define VESPER_STRUCT_NAME(Type) VESPER_TYPE_NAME(Type, "struct " #Type)
#define VESPER_UNION_NAME(Type) VESPER_TYPE_NAME(Type, "union " #Type)
#define VESPER_ENUM_NAME(Type) VESPER_TYPE_NAME(Type, "enum " #Type)

// The name of T; references are dropped and top-level const is ignored, as typeid does.
template<class T>
std::string TypeNameOf()
{
    return std::string(TypeName<std::remove_cvref_t<T>>::Get());
}

// "templ<a,b>", closed with " >" when the last argument itself ends in '>'.
std::string TemplateTypeName(const std::string& templ, std::initializer_list<std::string> arguments);

// The name without its leading "class ", "struct ", "union " or "enum " keyword.
std::string StripTypeKeyword(const std::string& name);

template<class T>
struct TypeName<const T>
{
    static std::string Get() { return std::string(TypeName<T>::Get()); }
};

template<class T>
struct TypeName<T*>
{
    static std::string Get()
    {
        if constexpr (std::is_const_v<T>)
            return std::string(TypeName<std::remove_const_t<T>>::Get()) + " const * __ptr64";
        else
            return std::string(TypeName<T>::Get()) + " * __ptr64";
    }
};

template<class M, class X>
struct TypeName<M X::*>
{
    static std::string Get()
    {
        std::string member(TypeName<std::remove_const_t<M>>::Get());
        if constexpr (std::is_const_v<M>)
            member += " const";
        return member + " " + StripTypeKeyword(std::string(TypeName<X>::Get())) + "::* __ptr64";
    }
};

// [SECTION] Arithmetic types
// As the stored files spell them: the 64-bit integers are "__int64" and "unsigned __int64",
// carried by long long alone; long and unsigned long keep their own names.
VESPER_TYPE_NAME(bool, "bool");
VESPER_TYPE_NAME(char, "char");
VESPER_TYPE_NAME(signed char, "signed char");
VESPER_TYPE_NAME(unsigned char, "unsigned char");
VESPER_TYPE_NAME(short, "short");
VESPER_TYPE_NAME(unsigned short, "unsigned short");
VESPER_TYPE_NAME(int, "int");
VESPER_TYPE_NAME(unsigned int, "unsigned int");
VESPER_TYPE_NAME(long, "long");
VESPER_TYPE_NAME(unsigned long, "unsigned long");
VESPER_TYPE_NAME(long long, "__int64");
VESPER_TYPE_NAME(unsigned long long, "unsigned __int64");
VESPER_TYPE_NAME(float, "float");
VESPER_TYPE_NAME(double, "double");
VESPER_TYPE_NAME(long double, "long double");

// [SECTION] Standard types
VESPER_TYPE_NAME(std::string, "class std::basic_string<char,struct std::char_traits<char>,class std::allocator<char> >");
