#include "systems/core/memory/memorytracker.h"

std::string TypeUsage::StripTypeKeyword() const
{
    const std::size_t blank = className.find(' ');
    return blank == std::string::npos ? className : className.substr(blank + 1);
}

TypeUsage& MemoryTracker::RecordOf(std::string_view name)
{
    auto found = typeRecords.find(name);
    if (found == typeRecords.end())
        found = typeRecords.emplace(std::string(name), TypeUsage{}).first;
    found->second.className = found->first;
    return found->second;
}

void MemoryTracker::TrackNamed(std::string_view name, const void* object, int size)
{
    TypeUsage& record = RecordOf(name);
    // A second track of a live address is the same object, so counting it again would leave a
    // count that no untrack can bring back to zero.
    if (!liveObjects.emplace(object, std::make_pair(std::string(name), object)).second)
        return;
    liveSizes[object] = size;
    record.count += 1;
    record.totalSize += size;
    totalBytes += size;
}

void MemoryTracker::UntrackNamed(std::string_view name, const void* object, int size)
{
    // Every name untracked keeps a record, as every name tracked does.
    RecordOf(name);
    // Only an object that was tracked is taken off, so counts never go below zero.
    const auto live = liveObjects.find(object);
    if (live == liveObjects.end())
        return;
    const std::string trackedName = std::move(live->second.first);
    liveObjects.erase(live);
    const auto tracked = liveSizes.find(object);
    if (tracked != liveSizes.end())
    {
        size = tracked->second;
        liveSizes.erase(tracked);
    }
    TypeUsage& record = RecordOf(trackedName);
    if (record.count == 0)
        return;
    record.count -= 1;
    record.totalSize -= size;
    totalBytes -= size;
}
