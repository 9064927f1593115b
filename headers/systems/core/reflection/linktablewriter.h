#pragma once

#include "systems/core/reflection/linkpositions.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// What one link-table entry stands for.
enum class LinkItemKind : std::uint8_t
{
    // A registered member variable: its offset.
    Variable,
    // A registered member function: its code address.
    Function,
    // A member variable or function the plug-in reaches without a descriptor.
    LinkVariable,
    LinkFunction,
    // The address of static data or of a static function.
    StaticData,
    StaticFunction,
};

// "variable", "function", "link variable", "link function", "static data" or "static function".
const char* LinkItemKindName(LinkItemKind kind);

struct LinkEntryRecord
{
    const char* item;
    LinkItemKind kind;
    std::uint32_t position;
    std::uint32_t width;
};

// One registered class: where its block's entries began and ended, and which they are.
struct LinkClassRecord
{
    const char* name;
    std::uint32_t first;
    std::uint32_t end;
    std::size_t firstEntry;
    std::size_t entryCount;
};

// The layout the registration wrote, kept so that the table can be checked against the list.
struct LinkTableLayout
{
    const LinkClassRecord* FindClass(std::string_view name) const;
    // The entry that starts at position, or null.
    const LinkEntryRecord* EntryAt(std::uint32_t position) const;

    std::vector<LinkClassRecord> classes;
    std::vector<LinkEntryRecord> entries;
    // Alignment gaps of 4 bytes left unwritten before 8-byte entries.
    std::uint32_t gaps = 0;
};

// Writes the entries of the registered classes into the table, each at a running cursor that
// starts at its class's first position; an 8-byte or 16-byte entry that would start at a
// position not divisible by 8 starts 4 bytes later. Gaps and the unused tail are never written.
class LinkTableWriter
{
public:
    LinkTableWriter(EngineLinkTable& table, LinkTableLayout& layout) : table(table), layout(layout) {}

    // The entries that follow belong to name and lie in [first, end).
    void BeginClass(const char* name, std::uint32_t first, std::uint32_t end);
    // Records where the class's entries ended.
    void EndClass();

    void WriteOffset(const char* item, LinkItemKind kind, std::int32_t offset);
    void WriteAddress(const char* item, LinkItemKind kind, const void* address);
    // A member-function entry: the code address and an adjustment of 0; its last 4 bytes stay unwritten.
    void WriteMemberFunction(const char* item, LinkItemKind kind, const void* code);

private:
    // The position of the next entry of this width; throws std::logic_error when it would pass the class's range.
    std::uint32_t Place(const char* item, LinkItemKind kind, std::uint32_t width);

    EngineLinkTable& table;
    LinkTableLayout& layout;
    const char* className = nullptr;
    std::uint32_t cursor = 0;
    std::uint32_t classEnd = 0;
};

// Storage of size bytes for a link table, taken with malloc and not cleared (gaps and unused bytes
// are never read) and released with free; throws std::bad_alloc when it cannot be had.
void* AllocateLinkTableStorage(std::size_t size);
