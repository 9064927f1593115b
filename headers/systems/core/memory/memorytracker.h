#pragma once

#include "systems/core/reflection/typename.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

// The tracker's record of one type.
struct TypeUsage
{
    std::string className;
    int count = 0;
    int totalSize = 0;

    // className without its leading keyword ("class Level" gives "Level").
    std::string StripTypeKeyword() const;
};

// Per-type counts and bytes of live reflected objects, kept by the allocation family.
class MemoryTracker
{
public:
    // Records one object; an address that is already tracked is counted once.
    template<class T>
    void Track(T* object)
    {
        TrackNamed(TypeName<T>::Get(), object, static_cast<int>(sizeof(T)));
    }

    // Forgets one object; an address that is not tracked changes no count. The object is taken
    // off the record it was tracked under, so one made as its own class and released through a
    // base's operators still leaves its own class's count.
    template<class T>
    void Untrack(T* object)
    {
        UntrackNamed(TypeName<T>::Get(), object, static_cast<int>(sizeof(T)));
    }

    // Sum of the sizes of all tracked objects.
    int totalBytes = 0;
    // One record per type name ever tracked or untracked, ordered byte-wise by name.
    std::map<std::string, TypeUsage, std::less<>> typeRecords;
    // Tracked objects by address: their type name and address.
    std::unordered_map<const void*, std::pair<std::string, const void*>> liveObjects;

private:
    // Bytes each live object was tracked with, so its untrack takes off exactly what it added.
    std::unordered_map<const void*, int> liveSizes;

    void TrackNamed(std::string_view name, const void* object, int size);
    void UntrackNamed(std::string_view name, const void* object, int size);
    TypeUsage& RecordOf(std::string_view name);
};
