#pragma once

#include "systems/core/reflection/typename.h"

#include <string>
#include <utility>

using PointerCast = void* (*)(void*);

// One inheritance relation of a class: in its bases, toOwner casts base to derived; in its
// derived list the two casts are reversed.
struct BaseClassInfo
{
    BaseClassInfo() = default;
    BaseClassInfo(int access, std::string typeName, PointerCast toOwner, PointerCast fromOwner)
        : access(access), typeName(std::move(typeName)), toOwner(toOwner), fromOwner(fromOwner)
    {
    }

    // The bases entry of Derived for its direct base Base, with the casts that shift by Base's position.
    template<typename Derived, typename Base>
    static BaseClassInfo Of(int access)
    {
        return BaseClassInfo(access, TypeNameOf<Base>(), &BaseToDerived<Derived, Base>, &DerivedToBase<Derived, Base>);
    }

    int access = 0;
    std::string typeName;
    PointerCast toOwner = nullptr;
    PointerCast fromOwner = nullptr;

private:
    // C-style casts: they are the only casts that also reach a private or protected base.
    template<typename Derived, typename Base>
    static void* BaseToDerived(void* base)
    {
        return (Derived*)(Base*)base;
    }

    template<typename Derived, typename Base>
    static void* DerivedToBase(void* derived)
    {
        return (Base*)(Derived*)derived;
    }
};
