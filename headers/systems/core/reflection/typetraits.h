/*
 * Describes a type as a block of 48 flags that is worked out entirely from the standard type
 * traits. MakeTypeTraits starts from an all-zero block and fills the flags one by one, so the
 * reserved bytes stay 0. The result depends only on the template argument, and because the
 * function is constexpr it can be built at compile time. T has to be a complete type wherever the
 * standard traits require one, for instance for a class tested for being empty or polymorphic.
 */
#pragma once

#include <type_traits>

// The compile-time properties of a described type, one byte (0 or 1) each, in a fixed order.
struct TypeTraits
{
    unsigned char isVoid;
    unsigned char isIntegral;
    unsigned char isFloatingPoint;
    unsigned char isArray;
    unsigned char isEnum;
    unsigned char isUnion;
    unsigned char isClass;
    unsigned char isPointer;
    // The number in a reserved name is its byte offset: eight flags come before this one, so it
    // sits at offset 8.
    unsigned char reserved8;   // no registered type is a function, a reference or a member object pointer
    unsigned char reserved9;
    unsigned char reserved10;
    unsigned char reserved11;
    unsigned char isMemberFunctionPointer;
    unsigned char isFundamental;
    unsigned char isArithmetic;
    unsigned char isObject;
    unsigned char isCompound;
    unsigned char isReference;
    unsigned char isMemberPointer;
    unsigned char isConst;
    unsigned char isVolatile;
    unsigned char isTrivial;
    unsigned char isTriviallyCopyable;
    unsigned char isPod;
    unsigned char isLiteralType;
    // Holds offset 25, so isEmpty lands at 26.
    unsigned char reserved25;
    unsigned char isEmpty;
    unsigned char isPolymorphic;
    unsigned char isAbstract;
    unsigned char isFinal;
    unsigned char isSigned;
    unsigned char isUnsigned;
    unsigned char isConstructible;
    unsigned char isTriviallyConstructible;
    unsigned char isNothrowConstructible;
    unsigned char isDefaultConstructible;
    unsigned char isTriviallyDefaultConstructible;
    unsigned char isNothrowDefaultConstructible;
    unsigned char isCopyConstructible;
    unsigned char isTriviallyCopyConstructible;
    unsigned char isNothrowCopyConstructible;
    unsigned char isMoveConstructible;
    unsigned char isTriviallyMoveConstructible;
    unsigned char isNothrowMoveConstructible;
    unsigned char isDestructible;
    unsigned char isTriviallyDestructible;
    unsigned char isNothrowDestructible;
    unsigned char hasVirtualDestructor;
};
// Single-byte fields need no padding, so the size equals the number of fields. Adding or removing
// one stops the build here, but swapping two does not.
static_assert(sizeof(TypeTraits) == 48);

// C++20 dropped std::is_literal_type; scalars and trivially destructible classes stand in for it.
template<typename T>
inline constexpr bool isLiteralTypeApprox =
    std::is_scalar_v<T> || (std::is_class_v<T> || std::is_union_v<T>) && std::is_trivially_destructible_v<T>;

template<typename T>
constexpr TypeTraits MakeTypeTraits()
{
    TypeTraits t{};
    t.isVoid = std::is_void_v<T>;
    t.isIntegral = std::is_integral_v<T>;
    t.isFloatingPoint = std::is_floating_point_v<T>;
    t.isArray = std::is_array_v<T>;
    t.isEnum = std::is_enum_v<T>;
    t.isUnion = std::is_union_v<T>;
    // False for a union, which sets isUnion instead.
    t.isClass = std::is_class_v<T>;
    t.isPointer = std::is_pointer_v<T>;
    t.isMemberFunctionPointer = std::is_member_function_pointer_v<T>;
    t.isFundamental = std::is_fundamental_v<T>;
    t.isArithmetic = std::is_arithmetic_v<T>;
    t.isObject = std::is_object_v<T>;
    t.isCompound = std::is_compound_v<T>;
    t.isReference = std::is_reference_v<T>;
    t.isMemberPointer = std::is_member_pointer_v<T>;
    // Looks at the outermost qualifier only: int* const gives 1, const int* gives 0.
    t.isConst = std::is_const_v<T>;
    t.isVolatile = std::is_volatile_v<T>;
    t.isTrivial = std::is_trivial_v<T>;
    t.isTriviallyCopyable = std::is_trivially_copyable_v<T>;
    // Trivial plus standard layout is the definition of a POD type, spelled out because C++20
    // deprecates std::is_pod.
    t.isPod = std::is_trivial_v<T> && std::is_standard_layout_v<T>;
    t.isLiteralType = isLiteralTypeApprox<T>;
    t.isEmpty = std::is_empty_v<T>;
    t.isPolymorphic = std::is_polymorphic_v<T>;
    t.isAbstract = std::is_abstract_v<T>;
    t.isFinal = std::is_final_v<T>;
    // True only for arithmetic types, floating point included: float gives 1, an enum gives 0
    // whatever its underlying type.
    t.isSigned = std::is_signed_v<T>;
    t.isUnsigned = std::is_unsigned_v<T>;
    // Without argument types this asks about construction from nothing, so these three flags equal
    // the three default-construction flags below.
    t.isConstructible = std::is_constructible_v<T>;
    t.isTriviallyConstructible = std::is_trivially_constructible_v<T>;
    t.isNothrowConstructible = std::is_nothrow_constructible_v<T>;
    t.isDefaultConstructible = std::is_default_constructible_v<T>;
    t.isTriviallyDefaultConstructible = std::is_trivially_default_constructible_v<T>;
    t.isNothrowDefaultConstructible = std::is_nothrow_default_constructible_v<T>;
    t.isCopyConstructible = std::is_copy_constructible_v<T>;
    t.isTriviallyCopyConstructible = std::is_trivially_copy_constructible_v<T>;
    t.isNothrowCopyConstructible = std::is_nothrow_copy_constructible_v<T>;
    // Also true for a copyable class without a move constructor, since a copy constructor taking a
    // const reference accepts an rvalue.
    t.isMoveConstructible = std::is_move_constructible_v<T>;
    t.isTriviallyMoveConstructible = std::is_trivially_move_constructible_v<T>;
    t.isNothrowMoveConstructible = std::is_nothrow_move_constructible_v<T>;
    t.isDestructible = std::is_destructible_v<T>;
    t.isTriviallyDestructible = std::is_trivially_destructible_v<T>;
    t.isNothrowDestructible = std::is_nothrow_destructible_v<T>;
    t.hasVirtualDestructor = std::has_virtual_destructor_v<T>;
    return t;
}
