#pragma once

#include <initializer_list>
#include <string>
#include <type_traits>

// The spelled run-time name of a type, as the engine's data files store it ("class Level",
// "unsigned __int64", "class GameObject * __ptr64"). It comes from this trait, never from
// typeid(T).name(), whose g++ form is mangled: every reflected type is given its name here or
// with one of the naming macros below.
template<typename T>
struct TypeName
{
    static_assert(!sizeof(T*), "this type has no reflected name: give it one with VESPER_CLASS_NAME and its kin");
};

// The name of T; references are dropped and top-level const is ignored, as typeid does.
template<typename T>
std::string TypeNameOf()
{
    return TypeName<std::remove_cvref_t<T>>::Get();
}

// "templ<a,b>", closed with " >" when the last argument itself ends in '>'.
std::string TemplateTypeName(const std::string& templ, std::initializer_list<std::string> arguments);

// The name without its leading "class ", "struct ", "union " or "enum " keyword.
std::string StripTypeKeyword(const std::string& name);

#define VESPER_TYPE_NAME(Type, Text)                         \
    template<>                                               \
    struct TypeName<Type>                                    \
    {                                                        \
        static std::string Get() { return Text; }            \
    };

// Use at global scope; a qualified type keeps its qualification ("enum Vec3D::Direction").
#define VESPER_CLASS_NAME(Type) VESPER_TYPE_NAME(Type, "class " #Type)
#define VESPER_STRUCT_NAME(Type) VESPER_TYPE_NAME(Type, "struct " #Type)
#define VESPER_UNION_NAME(Type) VESPER_TYPE_NAME(Type, "union " #Type)
#define VESPER_ENUM_NAME(Type) VESPER_TYPE_NAME(Type, "enum " #Type)

template<typename T>
struct TypeName<const T>
{
    static std::string Get() { return TypeName<T>::Get(); }
};

template<typename T>
struct TypeName<T*>
{
    static std::string Get()
    {
        if constexpr (std::is_const_v<T>)
            return TypeName<std::remove_const_t<T>>::Get() + " const * __ptr64";
        else
            return TypeName<T>::Get() + " * __ptr64";
    }
};

template<typename M, typename X>
struct TypeName<M X::*>
{
    static std::string Get()
    {
        std::string member = TypeName<std::remove_const_t<M>>::Get();
        if constexpr (std::is_const_v<M>)
            member += " const";
        return member + " " + StripTypeKeyword(TypeName<X>::Get()) + "::* __ptr64";
    }
};

// [SECTION] Arithmetic types
// Kept as the stored files spell them: the 64-bit integers are "__int64" and "unsigned __int64",
// carried by long long alone; long and unsigned long keep their own names.
VESPER_TYPE_NAME(bool, "bool")
VESPER_TYPE_NAME(char, "char")
VESPER_TYPE_NAME(signed char, "signed char")
VESPER_TYPE_NAME(unsigned char, "unsigned char")
VESPER_TYPE_NAME(short, "short")
VESPER_TYPE_NAME(unsigned short, "unsigned short")
VESPER_TYPE_NAME(int, "int")
VESPER_TYPE_NAME(unsigned int, "unsigned int")
VESPER_TYPE_NAME(long, "long")
VESPER_TYPE_NAME(unsigned long, "unsigned long")
VESPER_TYPE_NAME(long long, "__int64")
VESPER_TYPE_NAME(unsigned long long, "unsigned __int64")
VESPER_TYPE_NAME(float, "float")
VESPER_TYPE_NAME(double, "double")
VESPER_TYPE_NAME(long double, "long double")

// [SECTION] Standard types
VESPER_TYPE_NAME(std::string, "class std::basic_string<char,struct std::char_traits<char>,class std::allocator<char> >")
