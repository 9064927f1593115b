#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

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

// A template argument as it is spelled inside a name: a const type ends in " const " ("int const ").
template<class T>
std::string TemplateArgumentName()
{
    if constexpr (std::is_const_v<T>)
        return TypeNameOf<T>() + " const ";
    else
        return TypeNameOf<T>();
}

// A parameter or result type inside a member-function type name ("class Shader const & __ptr64").
template<class T>
std::string ParameterTypeName()
{
    using Value = std::remove_reference_t<T>;
    std::string name = TypeNameOf<Value>();
    if constexpr (std::is_const_v<Value>)
        name += " const";
    if constexpr (std::is_lvalue_reference_v<T>)
        name += " & __ptr64";
    else if constexpr (std::is_rvalue_reference_v<T>)
        name += " && __ptr64";
    return name;
}

// "R (__cdecl X::*)(P1,P2)const __ptr64"; "(void)" when there are no parameters.
template<bool isConst, bool isNoexcept, class R, class X, class... Ps>
std::string MemberFunctionTypeName()
{
    std::string name = ParameterTypeName<R>() + " (__cdecl " + StripTypeKeyword(TypeNameOf<X>()) + "::*)(";
    if constexpr (sizeof...(Ps) == 0)
        name += "void";
    else
    {
        bool first = true;
        ((name += first ? "" : ",", name += ParameterTypeName<Ps>(), first = false), ...);
    }
    name += isConst ? ")const __ptr64" : ") __ptr64";
    // A noexcept function type is a type of its own, so its name must differ too.
    if constexpr (isNoexcept)
        name += " noexcept";
    return name;
}

template<class R, class X, class... Ps, bool NE>
struct TypeName<R (X::*)(Ps...) noexcept(NE)>
{
    static std::string Get() { return MemberFunctionTypeName<false, NE, R, X, Ps...>(); }
};

template<class R, class X, class... Ps, bool NE>
struct TypeName<R (X::*)(Ps...) const noexcept(NE)>
{
    static std::string Get() { return MemberFunctionTypeName<true, NE, R, X, Ps...>(); }
};

// "[2][3]" for int[2][3].
template<class T>
std::string ArrayExtentsText()
{
    if constexpr (std::is_array_v<T>)
        return "[" + std::to_string(std::extent_v<T>) + "]" + ArrayExtentsText<std::remove_extent_t<T>>();
    else
        return "";
}

// "union Color [2]", "int [2][3]".
template<class T, std::size_t N>
struct TypeName<T[N]>
{
    static std::string Get() { return TypeNameOf<std::remove_all_extents_t<T>>() + " " + ArrayExtentsText<T[N]>(); }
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
VESPER_TYPE_NAME(void, "void");

// [SECTION] Standard types
VESPER_TYPE_NAME(std::string, "class std::basic_string<char,struct std::char_traits<char>,class std::allocator<char> >");
VESPER_TYPE_NAME(std::type_index, "class std::type_index");

template<class T>
struct TypeName<std::allocator<T>>
{
    static std::string Get() { return TemplateTypeName("class std::allocator", {TemplateArgumentName<T>()}); }
};

template<class T>
struct TypeName<std::less<T>>
{
    static std::string Get() { return TemplateTypeName("struct std::less", {TemplateArgumentName<T>()}); }
};

template<class K, class V>
struct TypeName<std::pair<K, V>>
{
    static std::string Get()
    {
        return TemplateTypeName("struct std::pair", {TemplateArgumentName<K>(), TemplateArgumentName<V>()});
    }
};

template<class T, class A>
struct TypeName<std::vector<T, A>>
{
    static std::string Get() { return TemplateTypeName("class std::vector", {TemplateArgumentName<T>(), TypeNameOf<A>()}); }
};

template<class T, class A>
struct TypeName<std::list<T, A>>
{
    static std::string Get() { return TemplateTypeName("class std::list", {TemplateArgumentName<T>(), TypeNameOf<A>()}); }
};

template<class T, class A>
struct TypeName<std::deque<T, A>>
{
    static std::string Get() { return TemplateTypeName("class std::deque", {TemplateArgumentName<T>(), TypeNameOf<A>()}); }
};

template<class K, class V, class C, class A>
struct TypeName<std::map<K, V, C, A>>
{
    static std::string Get()
    {
        return TemplateTypeName("class std::map",
                                {TemplateArgumentName<K>(), TemplateArgumentName<V>(), TypeNameOf<C>(), TypeNameOf<A>()});
    }
};
