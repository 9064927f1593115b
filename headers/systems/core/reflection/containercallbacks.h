/*
 * Gives type descriptors a uniform, untyped way into containers: static functions that take a void
 * pointer and cast it back to the container type the specialisation was chosen for. The caller
 * must therefore pass an object of exactly that type, because nothing here can check it. Writing
 * joins element texts produced by the element descriptor's toString; reading cuts the text with an
 * ElementTextReader and hands the pieces to the same descriptor's fromString. Reading changes
 * elements that already exist and does not grow a sequence, so a caller that needs more elements
 * resizes first. Strings are the exception: their text is taken over whole.
 */
#pragma once

#include "systems/core/reflection/arraydata.h"
#include "systems/core/reflection/boundedcopy.h"
#include "systems/core/reflection/containertext.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <deque>
#include <iterator>
#include <list>
#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

// The element access and value callbacks of container and built-in array descriptors, one
// specialisation per container kind. Element texts go through the element descriptor, so a
// container of any element type is handled by the same few functions.
template<typename X>
struct ContainerCallbacks
{
    // The fallback for types without a specialisation. It has no other member, so code must test
    // defined before naming kind, Element or a callback, or it does not compile.
    static constexpr bool defined = false;
};

// The match is on the exact type: a const std::vector or a reference to one falls to the primary
// template and gives false.
template<typename T>
inline constexpr bool isContainerType = ContainerCallbacks<T>::defined;

namespace ContainerText
{
// The cast is unchecked: self must be an ArrayData whose elementType is set, since the pointer is
// dereferenced at once.
inline const TypeData& ElementOf(const TypeData& self)
{
    return *static_cast<const ArrayData&>(self).elementType;
}

// The element texts joined by ", ".
template<typename Range, typename Visit>
std::string Joined(const Range& range, const TypeData& element, Visit&& textOf)
{
    // Each item adds its separator, and the last one is cut off afterwards: 1 and 2 give "1, 2, "
    // and then "1, 2". An empty range and a single element with empty text both give "".
    std::string text;
    for (const auto& item : range)
        text += textOf(item, element) + ", ";
    // Without this test an empty range would compute 0 - 2 in an unsigned type, and resize would
    // throw std::length_error.
    if (!text.empty())
        text.resize(text.size() - 2);
    return text;
}

// The descriptor's name, then the elements. Unlike Joined it keeps the last separator, so 1 and 2
// end in "1, 2, ".
template<typename Range, typename Visit>
std::string Labelled(const TypeData& self, const Range& range, Visit&& textOf)
{
    std::string text = self.name + ": ";
    for (const auto& item : range)
        text += textOf(item, ElementOf(self)) + ", ";
    return text;
}

// Passes the element's address on, so the range must yield real objects; bits need BitText
// instead.
inline auto ElementText = [](const auto& item, const TypeData& element) { return element.toString(&item, element); };

// Rewrites the elements already held, in order; the count never changes. A blank piece leaves its
// element as it was; a container element takes no piece.
template<typename Range, typename Assign>
void ReadVariable(Range& range, const std::string& text, const TypeData& element, Assign&& assign)
{
    // The reader keeps a reference to text, which must outlive it. With one token per element, "5,
    // , 7" read into {1, 2, 3} gives {5, 2, 7}, and "5" alone gives {5, 2, 3}.
    ElementTextReader reader(text, element);
    for (auto& item : range)
    {
        // Tested before Next, so that the piece stays available for a following element. The
        // callbacks of std::string declare the kind Array too.
        if (element.kind == Array)
            continue;
        if (reader.AtEnd())
            break;
        const std::string piece = reader.Next();
        if (!piece.empty())
            assign(item, piece, element);
    }
}

// An exception from fromString is not caught here: the loop ends and the elements already assigned
// keep their new values.
inline auto AssignElement = [](auto& item, const std::string& piece, const TypeData& element) {
    element.fromString(&item, piece, element);
};
} // namespace ContainerText

// [SECTION] Vectors, lists, deques and maps

template<typename X, typename E, bool resizable>
struct SequenceCallbacks
{
    static constexpr bool defined = true;
    using Element = E;
    static constexpr TypeKind kind = Array;
    static constexpr bool isResizable = resizable;

    static std::size_t Count(const void* container) { return static_cast<const X*>(container)->size(); }

    static void* At(void* container, std::size_t index, const TypeData&)
    {
        X& items = *static_cast<X*>(container);
        // Must come before std::next, which may not step past the end. On a list or map the step
        // walks node by node, so visiting a whole container through At takes quadratic time.
        if (index >= items.size())
            return nullptr;
        return &*std::next(items.begin(), static_cast<std::ptrdiff_t>(index));
    }

    static void Resize(void* container, std::size_t count)
    {
        // The branch not taken is never instantiated, which lets std::map compile here although it
        // has no resize.
        if constexpr (resizable)
            static_cast<X*>(container)->resize(count);
        else
        {
            (void)container;
            (void)count;
        }
    }

    static void Erase(void* container, std::size_t index)
    {
        if constexpr (resizable)
        {
            X& items = *static_cast<X*>(container);
            // An index past the end is ignored. Later elements move down by one, so remove several
            // from the highest index first: erasing 1 and then 2 from {a, b, c, d} removes b and
            // d.
            if (index < items.size())
                items.erase(std::next(items.begin(), static_cast<std::ptrdiff_t>(index)));
        }
        else
        {
            (void)container;
            (void)index;
        }
    }

    static std::string ToString(const void* container, const TypeData& self)
    {
        return ContainerText::Joined(*static_cast<const X*>(container), ContainerText::ElementOf(self),
                                     ContainerText::ElementText);
    }

    static void FromString(void* container, const std::string& text, const TypeData& self)
    {
        ContainerText::ReadVariable(*static_cast<X*>(container), text, ContainerText::ElementOf(self),
                                    ContainerText::AssignElement);
    }

    static std::string Describe(const TypeData& self, const void* container)
    {
        return ContainerText::Labelled(self, *static_cast<const X*>(container), ContainerText::ElementText);
    }

    static int Copy(void*, const void*, std::size_t, const TypeData&) { return 0; }
    static std::vector<char> ToBytes(const void*) { return {}; }
    // The caller owns the new, empty container and must release it through Destroy of the same
    // specialisation, which deletes it as an X.
    static void* Create() { return new X(); }
    static void Destroy(void* container) { delete static_cast<X*>(container); }
};

// std::vector<bool, A> does not come here; its more specialised version below is chosen.
template<typename T, typename A>
struct ContainerCallbacks<std::vector<T, A>> : SequenceCallbacks<std::vector<T, A>, T, true>
{
};

template<typename T, typename A>
struct ContainerCallbacks<std::list<T, A>> : SequenceCallbacks<std::list<T, A>, T, true>
{
};

template<typename T, typename A>
struct ContainerCallbacks<std::deque<T, A>> : SequenceCallbacks<std::deque<T, A>, T, true>
{
};

// Entries in ascending key order; the count is not changed through the descriptor.
template<typename K, typename V, typename C, typename A>
struct ContainerCallbacks<std::map<K, V, C, A>> : SequenceCallbacks<std::map<K, V, C, A>, std::pair<const K, V>, false>
{
};

// [SECTION] Bit vectors

template<typename A>
struct ContainerCallbacks<std::vector<bool, A>> : SequenceCallbacks<std::vector<bool, A>, bool, true>
{
    using X = std::vector<bool, A>;

    // Bits have no address of their own.
    static void* At(void*, std::size_t, const TypeData&) { return nullptr; }

    // Takes the bit by value, so that there is a real bool whose address toString can receive.
    static constexpr auto BitText = [](bool bit, const TypeData& element) { return element.toString(&bit, element); };

    static std::string ToString(const void* container, const TypeData& self)
    {
        return ContainerText::Joined(*static_cast<const X*>(container), ContainerText::ElementOf(self), BitText);
    }

    // ReadVariable cannot serve here: its auto& does not bind to the temporary proxy that
    // iterating over bits yields. The bit is copied out, converted and stored back.
    static void FromString(void* container, const std::string& text, const TypeData& self)
    {
        X& bits = *static_cast<X*>(container);
        const TypeData& element = ContainerText::ElementOf(self);
        ElementTextReader reader(text, element);
        for (std::size_t i = 0; i < bits.size() && !reader.AtEnd(); ++i)
        {
            const std::string piece = reader.Next();
            if (piece.empty())
                continue;
            // Loaded with the current value, so a fromString that leaves its target alone leaves
            // the stored bit unchanged as well.
            bool bit = bits[i];
            element.fromString(&bit, piece, element);
            bits[i] = bit;
        }
    }

    static std::string Describe(const TypeData& self, const void* container)
    {
        return ContainerText::Labelled(self, *static_cast<const X*>(container), BitText);
    }
};

// [SECTION] Strings

template<>
struct ContainerCallbacks<std::string>
{
    static constexpr bool defined = true;
    using Element = char;
    static constexpr TypeKind kind = Array;
    static constexpr bool isResizable = false;

    static std::size_t Count(const void* container) { return static_cast<const std::string*>(container)->size(); }

    static void* At(void* container, std::size_t index, const TypeData&)
    {
        std::string& text = *static_cast<std::string*>(container);
        // Size itself is out of range, so the terminating null character is not handed out for
        // editing.
        return index < text.size() ? &text[index] : nullptr;
    }

    static void Resize(void*, std::size_t) {}
    static void Erase(void*, std::size_t) {}

    static std::string ToString(const void* container, const TypeData&) { return *static_cast<const std::string*>(container); }

    // The whole text, commas included.
    static void FromString(void* container, const std::string& text, const TypeData&)
    {
        *static_cast<std::string*>(container) = text;
    }

    static std::string Describe(const TypeData& self, const void* container)
    {
        // Unlike ToString, this goes character by character, with ", " after each one.
        return ContainerText::Labelled(self, *static_cast<const std::string*>(container), ContainerText::ElementText);
    }

    static int Copy(void*, const void*, std::size_t, const TypeData&) { return 0; }
    static std::vector<char> ToBytes(const void*) { return {}; }
    static void* Create() { return new std::string(); }
    static void Destroy(void* container) { delete static_cast<std::string*>(container); }
};

// [SECTION] Built-in arrays

template<typename T, std::size_t N>
struct ContainerCallbacks<T[N]>
{
    static constexpr bool defined = true;
    using Element = T;
    using Innermost = std::remove_all_extents_t<T>;
    static constexpr TypeKind kind = FixedArray;
    static constexpr bool isResizable = false;
    // A nested array is read and written as one run of its innermost elements.
    static constexpr std::size_t innermostCount = sizeof(T[N]) / sizeof(Innermost);

    // N, whatever the array holds; the array is not read.
    static std::size_t Count(const void*) { return N; }

    static void* At(void* container, std::size_t index, const TypeData&)
    {
        // The step is one T, which may itself be an array: for int[2][3], index 1 is the start of
        // the second row, 12 bytes in with 4-byte ints.
        return index < N ? static_cast<void*>(static_cast<T*>(container) + index) : nullptr;
    }

    static void Resize(void*, std::size_t) {}
    static void Erase(void*, std::size_t) {}

    static std::string ToString(const void* container, const TypeData& self)
    {
        return ContainerText::Joined(Items(container), ContainerText::ElementOf(self), ContainerText::ElementText);
    }

    static void FromString(void* container, const std::string& text, const TypeData& self)
    {
        // Descends to the innermost element, because the reader must cut pieces in that element's
        // shape. ToString writes int[2][3] row by row as "1, 2, 3, 4, 5, 6", and the loop below
        // reads it back as innermostCount = 24 / 4 = 6 numbers. A shorter text leaves the
        // remaining items as they were.
        const TypeData* element = &ContainerText::ElementOf(self);
        while (element->kind == FixedArray)
            element = ElementTypeOf(*element);
        Innermost* items = reinterpret_cast<Innermost*>(container);
        ElementTextReader reader(text, *element);
        // An empty piece goes to the element too: a number element refuses it.
        for (std::size_t j = 0; j < innermostCount && !reader.AtEnd(); ++j)
            element->fromString(items + j, reader.Next(), *element);
    }

    static std::string Describe(const TypeData& self, const void* container)
    {
        return ContainerText::Labelled(self, Items(container), ContainerText::ElementText);
    }

    // Element by element, for the elements that lie within the first length bytes.
    static int Copy(void* destination, const void* source, std::size_t length, const TypeData&)
    {
        // Rounds down to whole elements and never exceeds the array: for int[4] with 4-byte ints,
        // a length of 10 copies 2 elements and a length of 100 copies 4.
        const std::size_t count = std::min(N, length / sizeof(T));
        // Precedes the null check, so a length too short for one element succeeds even with null
        // pointers.
        if (count == 0)
            return 0;
        if (!destination || !source)
            return EINVAL;
        T* to = static_cast<T*>(destination);
        const T* from = static_cast<const T*>(source);
        for (std::size_t i = 0; i < count; ++i)
        {
            // Also covers rows of a nested array of plain values, which the language does not let
            // = assign.
            if constexpr (std::is_trivially_copyable_v<T>)
                BoundedCopy(to + i, sizeof(T), from + i, sizeof(T));
            else if constexpr (std::is_copy_assignable_v<T>)
                to[i] = from[i];
        }
        return 0;
    }

    static std::vector<char> ToBytes(const void* container)
    {
        // The raw memory image, padding and pointer values included; container must not be null.
        const char* bytes = static_cast<const char*>(container);
        return std::vector<char>(bytes, bytes + sizeof(T[N]));
    }

    // The parentheses value-initialise the elements, so numbers start at 0. Being an array new, it
    // must be paired with the delete[] in Destroy.
    static void* Create() { return new T[N](); }
    static void Destroy(void* container) { delete[] static_cast<T*>(container); }

private:
    // Restores the length that a void pointer has lost, so the array can be used in a range-for.
    // It is a view without a copy and is valid only while the array lives.
    static std::span<const T, N> Items(const void* container) { return std::span<const T, N>(static_cast<const T*>(container), N); }
};
