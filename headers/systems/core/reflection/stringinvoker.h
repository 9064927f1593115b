#pragma once

#include "systems/core/reflection/functiondata.h"
#include "systems/core/reflection/typecallbacks.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// The parts of a member-function pointer type.
template<typename F>
struct MemberFunctionTraits;

template<typename R, typename X, typename... Ps, bool NE>
struct MemberFunctionTraits<R (X::*)(Ps...) noexcept(NE)>
{
    using Result = R;
    using Class = X;
    using Parameters = std::tuple<Ps...>;
    static constexpr bool isConst = false;
};

template<typename R, typename X, typename... Ps, bool NE>
struct MemberFunctionTraits<R (X::*)(Ps...) const noexcept(NE)>
{
    using Result = R;
    using Class = X;
    using Parameters = std::tuple<Ps...>;
    static constexpr bool isConst = true;
};

namespace StringInvocation
{
// The value an argument is read into and copied from: the parameter type without reference and const.
template<typename P>
using Value = std::remove_cvref_t<P>;

// Sets value from its argument text. Data files carry calls by name, so a text never becomes an
// arbitrary address: a pointer argument takes only the null text, and a const char* argument
// points to the characters of its text, which outlive the call.
template<typename P>
void Read(Value<P>& value, const std::string& text, const TypeData& type)
{
    using V = Value<P>;
    if constexpr (std::is_same_v<V, const char*>)
        value = text.c_str();
    else if constexpr (std::is_pointer_v<V>)
    {
        void* address = nullptr;
        type.fromString(&address, text, type);
        if (address != nullptr)
            throw std::invalid_argument("A pointer argument takes only the null address (0x0), not " + text);
        value = nullptr;
    }
    else if constexpr (std::is_arithmetic_v<V> && !std::is_same_v<typename ReflectedStorage<V>::type, V>)
    {
        // long and long double values cross the reflection in their stored widths.
        typename ReflectedStorage<V>::type stored{};
        type.fromString(&stored, text, type);
        value = static_cast<V>(stored);
    }
    else
        type.fromString(&value, text, type);
}

template<typename R>
std::string ResultText(R&& result, const TypeData* returnType)
{
    using V = std::remove_cvref_t<R>;
    if (returnType == nullptr)
        throw std::invalid_argument("A function with a result was called without its result descriptor");
    if constexpr (std::is_arithmetic_v<V>)
    {
        const typename ReflectedStorage<V>::type stored = static_cast<typename ReflectedStorage<V>::type>(result);
        return returnType->ToString(&stored);
    }
    else if constexpr (std::is_pointer_v<V>)
    {
        const void* address = result;
        return returnType->ToString(&address);
    }
    else
        return returnType->ToString(&result);
}

template<auto F, std::size_t... Is>
std::string Call(void* object, TypeData* returnType, const std::vector<std::string>& args,
                 const std::vector<TypeData*>& parameters, std::index_sequence<Is...>)
{
    using Traits = MemberFunctionTraits<decltype(F)>;
    using X = typename Traits::Class;
    using R = typename Traits::Result;
    using Parameters = typename Traits::Parameters;
    constexpr std::size_t count = sizeof...(Is);

    if constexpr (count > 0)
    {
        // Exactly one text and one descriptor per parameter are read; further ones are ignored.
        if (args.size() < count || parameters.size() < count)
            throw std::invalid_argument("The function takes " + std::to_string(count) + " arguments; " +
                                        std::to_string(args.size()) + " texts were given");
        for (std::size_t i = 0; i < count; ++i)
            if (parameters[i] == nullptr || parameters[i]->fromString == nullptr)
                throw std::invalid_argument("A parameter of the function has no descriptor");
    }
    else
    {
        (void)args;
        (void)parameters;
    }

    // Value-initialised, so a parameter that its text leaves unset holds zero.
    std::tuple<Value<std::tuple_element_t<Is, Parameters>>...> values{};
    (Read<std::tuple_element_t<Is, Parameters>>(std::get<Is>(values), args[Is], *parameters[Is]), ...);
    // The function works on copies, so nothing it changes through a reference reaches the texts' owner.
    std::tuple<Value<std::tuple_element_t<Is, Parameters>>...> copies(std::get<Is>(values)...);

    X* self = static_cast<X*>(object);
    if constexpr (std::is_void_v<R>)
    {
        (void)returnType;
        std::invoke(F, self, static_cast<std::tuple_element_t<Is, Parameters>&&>(std::get<Is>(copies))...);
        return "";
    }
    else
    {
        std::remove_cvref_t<R> result =
            std::invoke(F, self, static_cast<std::tuple_element_t<Is, Parameters>&&>(std::get<Is>(copies))...);
        return ResultText(result, returnType);
    }
}
} // namespace StringInvocation

// The invoker of the member function F (a compile-time member-function pointer): FunctionInvoker
// of that function. A virtual F runs the override of the object's own class. It catches nothing:
// a refused text, or whatever F raises, reaches the caller after the values made so far are
// destroyed, and F is not called when a text is refused.
template<auto F>
std::string StringInvoker(void* object, TypeData* returnType, const std::vector<std::string>& args,
                          const std::vector<TypeData*>& parameters)
{
    using Parameters = typename MemberFunctionTraits<decltype(F)>::Parameters;
    return StringInvocation::Call<F>(object, returnType, args, parameters,
                                     std::make_index_sequence<std::tuple_size_v<Parameters>>());
}
