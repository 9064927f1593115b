#pragma once

#include "systems/core/reflection/numbertext.h"
#include "systems/core/reflection/ptrdata.h"
#include "systems/core/reflection/typedata.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

// The storage of a reflected value of T. long, unsigned long and long double keep the widths of
// the Windows build (4, 4 and 8 bytes) in every reflected value and text conversion, so their
// descriptors read and write values of these storage types, never a native long.
template<typename T>
struct ReflectedStorage
{
    using type = T;
};
template<>
struct ReflectedStorage<long>
{
    using type = std::int32_t;
};
template<>
struct ReflectedStorage<unsigned long>
{
    using type = std::uint32_t;
};
template<>
struct ReflectedStorage<long double>
{
    using type = double;
};

// Basic types that are not arithmetic (the math value types, the event union) specialise this
// with defined = true, static std::string ToString(const T&), static void FromString(T&, const
// std::string&) and static T Initial() (the value create gives).
template<typename T>
struct BasicValueText
{
    static constexpr bool defined = false;
};

template<typename T>
inline constexpr bool isBasicType = std::is_arithmetic_v<T> || BasicValueText<T>::defined;

// Classes whose values have a readable text of their own (the element tree's XML) specialise this
// with defined = true, static std::string ToString(const T&) and static void FromString(T&, const
// std::string&); every other class's text is the image of its bytes.
template<typename T>
struct ClassValueText
{
    static constexpr bool defined = false;
};

// Refuses, with std::invalid_argument, a byte image that is not exactly self.size long or whose
// class holds addresses (registered pointer members, in itself or in its class-type members).
void CheckClassImage(const std::string& text, const TypeData& self);
// Refuses, with std::invalid_argument, the text of a class that no byte image can rebuild.
[[noreturn]] void RefuseClassText(const TypeData& self);

// True where T is complete in this translation unit. A class that is only declared so far (a
// member points to a class not built yet) is described by name alone: see DeclaredClass.
template<typename T, typename = void>
inline constexpr bool isCompleteType = false;
template<typename T>
inline constexpr bool isCompleteType<T, std::void_t<decltype(sizeof(T))>> = true;

// The type index under which a declared-only class T is registered: T's own typeid needs T whole.
template<typename T>
struct DeclaredClass
{
};

// The value callbacks that the makers store in descriptors, one set per type. T is never cv-qualified.
template<typename T>
struct TypeCallbacks
{
    using Storage = std::conditional_t<std::is_pointer_v<T>, void*, typename ReflectedStorage<T>::type>;
    static constexpr std::size_t storageSize = sizeof(Storage);

    static std::string ToString(const void* value, const TypeData& self)
    {
        (void)self;
        if constexpr (std::is_same_v<T, bool>)
            return *static_cast<const unsigned char*>(value) != 0 ? "true" : "false";
        else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, unsigned char> || std::is_same_v<T, signed char>)
            return std::string(1, *static_cast<const char*>(value));
        else if constexpr (std::is_floating_point_v<T>)
            return NumberText::FormatFixed(static_cast<double>(Read(value)));
        else if constexpr (std::is_integral_v<T>)
            return std::to_string(Read(value));
        else if constexpr (std::is_pointer_v<T>)
            return PointerToString(Read(value));
        else if constexpr (BasicValueText<T>::defined)
            return BasicValueText<T>::ToString(*static_cast<const T*>(value));
        else if constexpr (ClassValueText<T>::defined)
            return ClassValueText<T>::ToString(*static_cast<const T*>(value));
        else
            return std::string(static_cast<const char*>(value), storageSize);
    }

    static void FromString(void* value, const std::string& text, const TypeData& self)
    {
        (void)self;
        if constexpr (std::is_same_v<T, bool>)
            *static_cast<bool*>(value) = text == "true" || text == "True" || text == "TRUE" || text == "1";
        else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, unsigned char> || std::is_same_v<T, signed char>)
            *static_cast<char*>(value) = text.empty() ? '\0' : text[0];
        else if constexpr (std::is_same_v<T, short>)
            Write(value, static_cast<short>(NumberText::Stoi(text)));
        else if constexpr (std::is_same_v<T, unsigned short>)
            Write(value, static_cast<unsigned short>(NumberText::Stoul(text)));
        else if constexpr (std::is_same_v<T, int>)
            Write(value, NumberText::Stoi(text));
        else if constexpr (std::is_same_v<T, unsigned int> || std::is_same_v<T, unsigned long>)
            Write(value, NumberText::Stoul(text));
        else if constexpr (std::is_same_v<T, long>)
            Write(value, NumberText::Stol(text));
        else if constexpr (std::is_same_v<T, long long>)
            Write(value, NumberText::Stoll(text));
        else if constexpr (std::is_same_v<T, unsigned long long>)
            Write(value, NumberText::Stoull(text));
        else if constexpr (std::is_same_v<T, float>)
            Write(value, NumberText::Stof(text));
        else if constexpr (std::is_same_v<T, double>)
            Write(value, NumberText::Stod(text));
        else if constexpr (std::is_same_v<T, long double>)
            Write(value, NumberText::Stold(text));
        else if constexpr (std::is_pointer_v<T>)
            Write(value, reinterpret_cast<void*>(static_cast<std::intptr_t>(NumberText::Stoll(text, 16))));
        else if constexpr (BasicValueText<T>::defined)
            BasicValueText<T>::FromString(*static_cast<T*>(value), text);
        else if constexpr (ClassValueText<T>::defined)
            ClassValueText<T>::FromString(*static_cast<T*>(value), text);
        else if constexpr (std::is_trivially_copyable_v<T> && std::is_copy_assignable_v<T>)
        {
            // Rebuilt as a value of its own and assigned, so only what the class's own copy does happens.
            CheckClassImage(text, self);
            alignas(T) unsigned char image[sizeof(T)];
            std::memcpy(image, text.data(), sizeof(T));
            *static_cast<T*>(value) = *std::launder(reinterpret_cast<T*>(image));
        }
        else
        {
            // Its bytes hold a table of virtual operations, owned storage or a const part.
            (void)value;
            (void)text;
            RefuseClassText(self);
        }
    }

    static std::string Describe(const TypeData& self, const void* value)
    {
        return self.name + ": " + self.toString(value, self);
    }

    static std::vector<char> ToBytes(const void* value)
    {
        const char* bytes = static_cast<const char*>(value);
        return std::vector<char>(bytes, bytes + storageSize);
    }

    // A new value through the counted global allocation.
    static void* Create()
    {
        void* storage = ::operator new(storageSize);
        if constexpr (std::is_class_v<T> && !BasicValueText<T>::defined)
        {
            try
            {
                return ::new (storage) T();
            }
            catch (...)
            {
                ::operator delete(storage, storageSize);
                throw;
            }
        }
        else if constexpr (BasicValueText<T>::defined)
            return new (storage) T(BasicValueText<T>::Initial());
        else
            return new (storage) Storage();
    }

    // Ends a value made by Create and gives its bytes back to the counter.
    static void Destroy(void* value)
    {
        if (value == nullptr)
            return;
        if constexpr (std::is_class_v<T> || std::is_union_v<T>)
            static_cast<T*>(value)->~T();
        ::operator delete(value, storageSize);
    }

    // The run-time type of the object a pointer of type T points to; the object is read only for
    // a polymorphic pointee.
    static std::type_index DynamicType(const void* object)
    {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (!isCompleteType<Pointee>)
        {
            (void)object;
            return typeid(DeclaredClass<Pointee>);
        }
        else if constexpr (std::is_polymorphic_v<Pointee>)
            return typeid(*static_cast<const Pointee*>(object));
        else
        {
            (void)object;
            return typeid(Pointee);
        }
    }

private:
    static Storage Read(const void* value)
    {
        Storage stored;
        std::memcpy(&stored, value, storageSize);
        return stored;
    }

    static void Write(void* value, Storage stored) { std::memcpy(value, &stored, storageSize); }
};
