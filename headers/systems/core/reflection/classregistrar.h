#pragma once

#include "systems/core/reflection/baseclassinfo.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/linktablewriter.h"
#include "systems/core/reflection/rttisystem.h"
#include "vesperengines/primoraclass.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The registry and the link table that one registration run fills.
struct RegistrationRun
{
    RTTISystem& registry;
    LinkTableWriter& writer;
};

// The marks of a registered member where it differs from the common values (public, shown in the
// editor, saved, owning nothing, not virtual), combined with |.
namespace RegistrationMarks
{
enum Mark : unsigned
{
    Private = 1u << 0,
    Protected = 1u << 1,
    Hidden = 1u << 2,
    NotSaved = 1u << 3,
    OwnsPointee = 1u << 4,
    Virtual = 1u << 5,
};
} // namespace RegistrationMarks

// One member function of an overload set, chosen by its signature ("void(const Vec3D&) const").
template<typename Signature, typename C>
constexpr Signature C::*Overload(Signature C::*function)
{
    return function;
}

// One static function of an overload set, chosen by its signature ("bool(KeyCode)").
template<typename Signature>
constexpr Signature* StaticOverload(Signature* function)
{
    return function;
}

// The byte offset a data-member pointer holds: under the Itanium C++ ABI that g++ follows, the
// pointer is that offset, so no object has to be made to measure it.
template<typename M, typename X>
std::int32_t MemberOffsetOf(M X::*member)
{
    static_assert(sizeof(member) == sizeof(std::ptrdiff_t), "a data-member pointer is one offset word");
    return static_cast<std::int32_t>(std::bit_cast<std::ptrdiff_t>(member));
}

template<typename P>
struct MemberPointerParts;

template<typename M, typename C>
struct MemberPointerParts<M C::*>
{
    using Member = M;
};

// The callable a function entry holds for the member function F of X, taken by an object of X:
// R (X*, Args...). The call goes through the member pointer, so a virtual F reaches the override
// of the object's own class.
template<typename X, auto F, typename Signature = decltype(F)>
struct LinkThunk;

template<typename X, auto F, typename R, typename C, typename... A, bool NE>
struct LinkThunk<X, F, R (C::*)(A...) noexcept(NE)>
{
    static R Call(X* self, A... args) { return (self->*F)(static_cast<A&&>(args)...); }
};

template<typename X, auto F, typename R, typename C, typename... A, bool NE>
struct LinkThunk<X, F, R (C::*)(A...) const noexcept(NE)>
{
    static R Call(X* self, A... args) { return (self->*F)(static_cast<A&&>(args)...); }
};

// Registers one class in list order: its descriptor, then its bases, then each item with its
// link-table entry first. A class derived from PrimoraClass takes 16-byte function entries,
// every other class 8-byte ones.
template<typename X>
class ClassRegistrar
{
public:
    explicit ClassRegistrar(RegistrationRun& run) : run(run), cls(run.registry.MakeClassData<X>()) {}

    // The base B with identity casts, or with the casts that shift by B's position where it is not first.
    template<typename B>
    ClassRegistrar& Base(unsigned marks = 0)
    {
        cls->AddBase(BaseClassInfo::Of<X, B>(AccessOf(marks)));
        return *this;
    }

    // A member variable: its offset entry, then its descriptor. Declared, when given, must be the member's type.
    template<typename Declared = void, typename P>
    ClassRegistrar& Variable(P member, const char* name, unsigned marks = 0)
    {
        using M = typename MemberPointerParts<P>::Member;
        static_assert(std::is_void_v<Declared> || std::is_same_v<Declared, M>, "the member is not of the listed type");
        M X::*own = member;
        const std::int32_t offset = MemberOffsetOf(own);
        run.writer.WriteOffset(name, LinkItemKind::Variable, offset);
        TypeData* type = run.registry.GetType<M X::*>();
        cls->AddMember(run.registry.CreateMember(type, cls, name, AccessOf(marks), RTTISystem::MemberOffset(offset),
                                                 RTTISystem::IsConstMember<M X::*>(), (marks & RegistrationMarks::Hidden) == 0,
                                                 (marks & RegistrationMarks::NotSaved) == 0,
                                                 (marks & RegistrationMarks::OwnsPointee) != 0, false));
        return *this;
    }

    // A member function: its entry, then its descriptor with the invoker filed under name.
    template<auto F>
    ClassRegistrar& Function(const char* name, unsigned marks = 0)
    {
        WriteFunction<F>(name, LinkItemKind::Function);
        FunctionData* type = run.registry.template GetFunction<F>(name);
        cls->AddMember(run.registry.CreateMember(type, cls, name, AccessOf(marks), 0, false,
                                                 (marks & RegistrationMarks::Hidden) == 0, true, false,
                                                 (marks & RegistrationMarks::Virtual) != 0));
        return *this;
    }

    // F runs on every object of the class that a read rebuilds, once the read has fixed its pointers.
    template<auto F>
    ClassRegistrar& AfterRead()
    {
        cls->afterRead = [](void* object) { (static_cast<X*>(object)->*F)(); };
        return *this;
    }

    // Sets the tag of the variable registered under name, looked up again as files look it up.
    ClassRegistrar& TagVariable(const char* name)
    {
        if (ClassMemberVarData* variable = cls->FindVariable(name))
            variable->SetTag(true);
        return *this;
    }

    // [SECTION] Link entries without descriptors

    template<typename Declared = void, typename P>
    ClassRegistrar& LinkVariable(P member, const char* name)
    {
        using M = typename MemberPointerParts<P>::Member;
        static_assert(std::is_void_v<Declared> || std::is_same_v<Declared, M>, "the member is not of the listed type");
        M X::*own = member;
        run.writer.WriteOffset(name, LinkItemKind::LinkVariable, MemberOffsetOf(own));
        return *this;
    }

    template<auto F>
    ClassRegistrar& LinkFunction(const char* name)
    {
        WriteFunction<F>(name, LinkItemKind::LinkFunction);
        return *this;
    }

    template<typename Declared = void, typename T>
        requires(!std::is_function_v<T>)
    ClassRegistrar& StaticData(T* address, const char* name)
    {
        static_assert(std::is_void_v<Declared> || std::is_same_v<Declared, std::remove_const_t<T>>,
                      "the static member is not of the listed type");
        run.writer.WriteAddress(name, LinkItemKind::StaticData, address);
        return *this;
    }

    template<typename F>
        requires std::is_function_v<F>
    ClassRegistrar& StaticFunction(F* function, const char* name)
    {
        run.writer.WriteAddress(name, LinkItemKind::StaticFunction, reinterpret_cast<const void*>(function));
        return *this;
    }

    ClassData* Class() const { return cls; }

private:
    static constexpr bool takesMemberFunctionEntries = std::is_base_of_v<PrimoraClass, X> || std::is_same_v<PrimoraClass, X>;

    static int AccessOf(unsigned marks)
    {
        if (marks & RegistrationMarks::Private)
            return AccessPrivate;
        if (marks & RegistrationMarks::Protected)
            return AccessProtected;
        return AccessPublic;
    }

    template<auto F>
    void WriteFunction(const char* name, LinkItemKind kind)
    {
        const void* code = reinterpret_cast<const void*>(&LinkThunk<X, F>::Call);
        if constexpr (takesMemberFunctionEntries)
            run.writer.WriteMemberFunction(name, kind, code);
        else
            run.writer.WriteAddress(name, kind, code);
    }

    RegistrationRun& run;
    ClassData* cls;
};

template<typename X>
ClassRegistrar<X> RegisterClass(RegistrationRun& run)
{
    return ClassRegistrar<X>(run);
}
