#pragma once

#include "systems/core/memory/memorytracker.h"
#include "systems/core/reflection/typename.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// True when T declares the allocation family itself, not only through a base.
template<class T>
concept HasOwnAllocationFamily = std::is_same_v<typename T::AllocationFamilyOwner, T>;

// True when T reaches a family only through a base.
template<class T>
concept InheritsAllocationFamily = requires { typename T::AllocationFamilyOwner; } && !HasOwnAllocationFamily<T>;

class RTTISystem;

// The engine object's tracker, or null while there is no engine object (objects made then are
// simply not counted).
MemoryTracker* EngineMemoryTracker();

// The storage side of the allocation family: malloc and free, recorded in the tracker under T.
namespace AllocationStorage
{
template<class T>
void* Obtain(std::size_t size, const std::nothrow_t&) noexcept
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        return nullptr;
    if (MemoryTracker* tracker = EngineMemoryTracker())
    {
        try
        {
            tracker->Track(static_cast<T*>(block));
        }
        catch (...)
        {
            std::free(block);
            return nullptr;
        }
    }
    return block;
}

template<class T>
void* Obtain(std::size_t size)
{
    void* block = Obtain<T>(size, std::nothrow);
    if (!block)
        throw std::bad_alloc();
    return block;
}

template<class T>
void Release(void* block) noexcept
{
    if (!block)
        return;
    if (MemoryTracker* tracker = EngineMemoryTracker())
        tracker->Untrack(static_cast<T*>(block));
    std::free(block);
}
} // namespace AllocationStorage

// Reaches the private statics of a class's family (the registry files AllocateV and DeallocateV
// as a class's create and destroy).
struct AllocationFamilyAccess
{
    template<class T>
    static T* Allocate() { return T::Allocate(); }
    template<class T>
    static void* AllocateV() { return T::AllocateV(); }
    template<class T>
    static void Deallocate(T* p) { T::Deallocate(p); }
    template<class T>
    static void DeallocateV(void* p) { T::DeallocateV(p); }

    // Builds an object in zeroed storage from the class's own operator new, releasing the
    // storage again when the constructor throws.
    template<class T, class... Args>
    static T* Construct(Args&&... args)
    {
        void* block = T::operator new(sizeof(T));
        std::memset(block, 0, sizeof(T));
        try
        {
            return ::new (block) T(std::forward<Args>(args)...);
        }
        catch (...)
        {
            T::operator delete(block);
            throw;
        }
    }

    // A value-initialised T in storage of the family's kind (malloc, tracked under T itself), for
    // a class that inherits its base's family: the base's AllocateV would build a smaller object.
    template<class T>
    static void* AllocateInherited()
    {
        void* block = AllocationStorage::Obtain<T>(sizeof(T));
        std::memset(block, 0, sizeof(T));
        try
        {
            return ::new (block) T();
        }
        catch (...)
        {
            AllocationStorage::Release<T>(block);
            throw;
        }
    }

    // Ends an object made by AllocateInherited<T>.
    template<class T>
    static void DeallocateInherited(void* p)
    {
        if (!p)
            return;
        static_cast<T*>(p)->~T();
        AllocationStorage::Release<T>(p);
    }

    // Destroys and releases an object of the family through its dynamic class.
    template<class T>
    static void Destroy(T* p)
    {
        if constexpr (std::has_virtual_destructor_v<T>)
            delete p;
        else
        {
            // A class with a non-virtual destructor is its own most derived class.
            p->~T();
            T::operator delete(p);
        }
    }
};

// Placed at the end of every reflected class's declaration: the class's spelled type name, its
// creation, copying and destruction by the class's own operators, which record each object in
// the engine's MemoryTracker under its exact class. Declared in this order so that a class
// outside the reflected hierarchy gets deallocate, deallocateV, allocate, allocateV, clone,
// cloneV as its virtual operations in that order.
#define VESPER_ALLOCATION_FAMILY(Type, Spelled)                                                        \
    VESPER_TYPE_NAME_IN_CLASS(Type, Spelled);                                                          \
                                                                                                       \
public:                                                                                                \
    /* Tells a class with its own family from one that inherits its base's. */                        \
    using AllocationFamilyOwner = Type;                                                                \
    virtual void deallocate(Type* p) const { Deallocate(p); }                                          \
    virtual void deallocateV(void* p) const { DeallocateV(p); }                                        \
    virtual Type* allocate() const { return Allocate(); }                                              \
    virtual void* allocateV() const { return Allocate(); }                                             \
    virtual Type* clone() const { return AllocationFamilyAccess::Construct<Type>(*this); }              \
    virtual void* cloneV() const { return clone(); }                                                   \
                                                                                                       \
    static void* operator new(std::size_t size) { return AllocationStorage::Obtain<Type>(size); }     \
    static void* operator new[](std::size_t size) { return AllocationStorage::Obtain<Type>(size); }   \
    static void* operator new(std::size_t size, const std::nothrow_t& tag) noexcept                   \
    {                                                                                                  \
        return AllocationStorage::Obtain<Type>(size, tag);                                             \
    }                                                                                                  \
    static void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept                 \
    {                                                                                                  \
        return AllocationStorage::Obtain<Type>(size, tag);                                             \
    }                                                                                                  \
    static void operator delete(void* p) noexcept { AllocationStorage::Release<Type>(p); }            \
    static void operator delete(void* p, const std::nothrow_t&) noexcept                              \
    {                                                                                                  \
        AllocationStorage::Release<Type>(p);                                                           \
    }                                                                                                  \
    static void operator delete(void* p, std::size_t) noexcept { AllocationStorage::Release<Type>(p); } \
    static void operator delete(void* p, std::size_t, const std::nothrow_t&) noexcept                 \
    {                                                                                                  \
        AllocationStorage::Release<Type>(p);                                                           \
    }                                                                                                  \
    static void operator delete[](void* p) noexcept { AllocationStorage::Release<Type>(p); }          \
    static void operator delete[](void* p, const std::nothrow_t&) noexcept                            \
    {                                                                                                  \
        AllocationStorage::Release<Type>(p);                                                           \
    }                                                                                                  \
    static void operator delete[](void* p, std::size_t) noexcept                                      \
    {                                                                                                  \
        AllocationStorage::Release<Type>(p);                                                           \
    }                                                                                                  \
    static void operator delete[](void* p, std::size_t, const std::nothrow_t&) noexcept               \
    {                                                                                                  \
        AllocationStorage::Release<Type>(p);                                                           \
    }                                                                                                  \
                                                                                                       \
private:                                                                                               \
    friend class ::RTTISystem;                                                                         \
    friend struct ::AllocationFamilyAccess;                                                            \
    static Type* Allocate() { return AllocationFamilyAccess::Construct<Type>(); }                      \
    static void* AllocateV() { return Allocate(); }                                                    \
    /* Through the virtual destructor, so the dynamic class's operator delete untracks it. */         \
    static void Deallocate(Type* p)                                                                    \
    {                                                                                                  \
        if (p)                                                                                         \
            AllocationFamilyAccess::Destroy(p);                                                        \
    }                                                                                                  \
    static void DeallocateV(void* p) { Deallocate(static_cast<Type*>(p)); }                            \
                                                                                                       \
public:                                                                                                \
    static_assert(true)
