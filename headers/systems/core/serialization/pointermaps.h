#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// The id and fix-up containers of one Serializer write or read, owned by the caller.

// Writing: every address met gets a small id, 0, 1, 2, ... in order of first use. Ids are dense,
// so the map keeps the addresses by id and an open-addressed index over them: a level write
// meets several addresses per object and spends its time here otherwise.
class PointerIdMap
{
public:
    // The id of address, entered with the next id when it is new.
    int Enter(const void* address);
    // The id of address, or -1 when it was never entered.
    int Find(const void* address) const;
    std::size_t size() const { return addresses.size(); }
    bool empty() const { return addresses.empty(); }
    // The entered addresses, the id of each being its position.
    const std::vector<const void*>& Addresses() const { return addresses; }
    void clear();

private:
    std::size_t SlotOf(const void* address) const;
    void Grow();

    std::vector<const void*> addresses;
    // Ids by hash of their address; -1 marks a free slot; the size is a power of two.
    std::vector<std::int32_t> slots;
};
struct TypeData;
// Reading: id to the address of what was rebuilt under that id; types holds the type it was read
// as, where the reader knew it, so a pointer is only fixed up to something of its own type.
struct LoadedObjectMap : std::unordered_map<int, void*>
{
    using std::unordered_map<int, void*>::unordered_map;
    std::unordered_map<int, const TypeData*> types;
};
// Reading: the pointer key a file holds (see Serializer::pointerKey) to its id.
using OldAddressMap = std::unordered_map<std::int64_t, int>;
// Reading: a pointer slot and the pointer key it was given when it was queued.
struct QueuedPointerSlot
{
    void** slot = nullptr;
    void* key = nullptr;
    // What the slot points to; null when the reader did not know it.
    const TypeData* pointee = nullptr;
};
// Reading: pointer slots that hold a pointer key until Serializer::fixPointers rewrites them.
struct PointerSlotList : std::vector<QueuedPointerSlot>
{
    using std::vector<QueuedPointerSlot>::vector;
    // Objects whose class asked to run its after-read step, with that step, in reading order;
    // fixPointers runs them once every slot is rewritten.
    std::vector<std::pair<void*, void (*)(void*)>> afterRead;
};
