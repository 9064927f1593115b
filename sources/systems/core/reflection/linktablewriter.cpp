#include "systems/core/reflection/linktablewriter.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

const char* LinkItemKindName(LinkItemKind kind)
{
    switch (kind)
    {
    case LinkItemKind::Variable:
        return "variable";
    case LinkItemKind::Function:
        return "function";
    case LinkItemKind::LinkVariable:
        return "link variable";
    case LinkItemKind::LinkFunction:
        return "link function";
    case LinkItemKind::StaticData:
        return "static data";
    case LinkItemKind::StaticFunction:
        return "static function";
    }
    return "unknown";
}

const LinkClassRecord* LinkTableLayout::FindClass(std::string_view name) const
{
    for (const LinkClassRecord& record : classes)
        if (name == record.name)
            return &record;
    return nullptr;
}

const LinkEntryRecord* LinkTableLayout::EntryAt(std::uint32_t position) const
{
    for (const LinkEntryRecord& entry : entries)
        if (entry.position == position)
            return &entry;
    return nullptr;
}

void LinkTableWriter::BeginClass(const char* name, std::uint32_t first, std::uint32_t end)
{
    if (first > end || end > engineLinkTableSize)
        throw std::logic_error(std::string("The link-table range of ") + name + " lies outside the table");
    className = name;
    cursor = first;
    classEnd = end;
    layout.classes.push_back(LinkClassRecord{name, first, first, layout.entries.size(), 0});
}

void LinkTableWriter::EndClass()
{
    if (className != nullptr && layout.classes.back().entryCount > 0)
        layout.classes.back().end = cursor;
    className = nullptr;
}

std::uint32_t LinkTableWriter::Place(const char* item, LinkItemKind kind, std::uint32_t width)
{
    if (className == nullptr)
        throw std::logic_error(std::string("The link entry ") + item + " is written outside a class");
    if (width >= 8 && cursor % 8 != 0)
    {
        cursor += 4;
        ++layout.gaps;
    }
    const std::uint32_t position = cursor;
    // A block longer than its row would overwrite the next class's entries, or pass the table's end.
    if (position + width > classEnd)
        throw std::logic_error(std::string("The link entry ") + className + "::" + item +
                               " passes the end of its class's range (" + std::to_string(classEnd) + ")");
    cursor += width;
    layout.entries.push_back(LinkEntryRecord{item, kind, position, width});
    LinkClassRecord& record = layout.classes.back();
    if (record.entryCount == 0)
        record.first = position;
    ++record.entryCount;
    return position;
}

void LinkTableWriter::WriteOffset(const char* item, LinkItemKind kind, std::int32_t offset)
{
    std::memcpy(table.bytes + Place(item, kind, 4), &offset, sizeof(offset));
}

void LinkTableWriter::WriteAddress(const char* item, LinkItemKind kind, const void* address)
{
    std::memcpy(table.bytes + Place(item, kind, 8), &address, sizeof(address));
}

void LinkTableWriter::WriteMemberFunction(const char* item, LinkItemKind kind, const void* code)
{
    const std::uint32_t position = Place(item, kind, 16);
    const std::int32_t adjustment = 0;
    std::memcpy(table.bytes + position, &code, sizeof(code));
    std::memcpy(table.bytes + position + 8, &adjustment, sizeof(adjustment));
}

void* AllocateLinkTableStorage(std::size_t size)
{
    void* storage = std::malloc(size);
    if (storage == nullptr)
        throw std::bad_alloc();
    return storage;
}
