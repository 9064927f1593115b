#pragma once

// The engine link table as both sides of the plug-in boundary see it: its size, the kinds of its
// entries and the positions the plug-in reads. The program's registration writes the table; the
// plug-in reads it at these positions only, so both are built from this one declaration and a
// check value over the positions joins the layout record (dlllayout.h).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

inline constexpr std::uint32_t engineLinkTableSize = 26496;

// The block itself: entries are reached by byte position only.
struct EngineLinkTable
{
    unsigned char bytes[engineLinkTableSize];
};

static_assert(sizeof(EngineLinkTable) == engineLinkTableSize, "the table is its bytes and nothing else");

enum class LinkEntryKind : std::uint8_t
{
    // The int32 byte offset of a data member inside an object of its class.
    MemberOffset,
    // A member function of a class derived from PrimoraClass: the 8-byte code address, an int32
    // adjustment of the object address 8 bytes after it, then 4 bytes that are not written.
    MemberFunction,
    // An 8-byte address: a static function, static data, or a member function of any other class
    // (called with the object as its first argument).
    PlainAddress,
};

constexpr std::uint32_t LinkEntryWidth(LinkEntryKind kind)
{
    switch (kind)
    {
    case LinkEntryKind::MemberOffset:
        return 4;
    case LinkEntryKind::MemberFunction:
        return 16;
    case LinkEntryKind::PlainAddress:
        return 8;
    }
    return 0;
}

// One entry the plug-in reads: where, of which kind, and which registered item it is.
struct LinkPosition
{
    std::uint32_t byte;
    LinkEntryKind kind;
    const char* className;
    const char* item;
};

namespace LinkPositions
{
inline constexpr LinkPosition announcerAddObserverDLL{592, LinkEntryKind::PlainAddress, "Announcer", "addObserverDLL"};
inline constexpr LinkPosition announcerDispatchEvent{600, LinkEntryKind::PlainAddress, "Announcer", "dispatchEvent"};
inline constexpr LinkPosition componentOnAwake{7112, LinkEntryKind::MemberFunction, "Component", "ComponentOnAwake"};
inline constexpr LinkPosition componentGetName{7336, LinkEntryKind::MemberFunction, "Component", "GetName"};
inline constexpr LinkPosition componentGetGameObject{7352, LinkEntryKind::MemberFunction, "Component", "GetGameObject"};
inline constexpr LinkPosition dialogueZoneLoadSceneFile{8584, LinkEntryKind::MemberFunction, "DialogueZone",
                                                        "loadSceneFile"};
inline constexpr LinkPosition gameObjectTransform{10444, LinkEntryKind::MemberOffset, "GameObject", "transform"};
inline constexpr LinkPosition gameObjectRigidbody3d{10472, LinkEntryKind::MemberOffset, "GameObject", "rigidbody3d"};
inline constexpr LinkPosition gameObjectRotate{11000, LinkEntryKind::MemberFunction, "GameObject", "Rotate"};
inline constexpr LinkPosition inputGetKey{13416, LinkEntryKind::PlainAddress, "Input", "GetKey"};
inline constexpr LinkPosition inputGetKeyDown{13424, LinkEntryKind::PlainAddress, "Input", "GetKeyDown"};
inline constexpr LinkPosition inputGetMouseDelta{13480, LinkEntryKind::PlainAddress, "Input", "GetMouseDelta"};
inline constexpr LinkPosition rigidbody3dAddForce{21432, LinkEntryKind::MemberFunction, "Rigidbody3D", "AddForce"};
inline constexpr LinkPosition transformLocalRotation{25620, LinkEntryKind::MemberOffset, "Transform", "localRotation"};

// Every entry the plug-in reads, in table order.
inline constexpr LinkPosition pluginReads[] = {
    announcerAddObserverDLL, announcerDispatchEvent,    componentOnAwake,    componentGetName,
    componentGetGameObject,  dialogueZoneLoadSceneFile, gameObjectTransform, gameObjectRigidbody3d,
    gameObjectRotate,        inputGetKey,               inputGetKeyDown,     inputGetMouseDelta,
    rigidbody3dAddForce,     transformLocalRotation,
};
} // namespace LinkPositions

// FNV-1a over the position and kind of every entry: two builds that read the table at different
// places give different values.
constexpr std::uint32_t LinkPositionsCheck(const LinkPosition* positions, std::size_t count)
{
    std::uint32_t hash = 2166136261u;
    const auto mix = [&hash](std::uint32_t byte) {
        hash ^= byte & 0xFFu;
        hash *= 16777619u;
    };
    for (std::size_t i = 0; i < count; ++i)
    {
        for (int shift = 0; shift < 32; shift += 8)
            mix(positions[i].byte >> shift);
        mix(static_cast<std::uint32_t>(positions[i].kind));
    }
    return hash;
}

inline constexpr std::uint32_t linkPositionsCheckOfThisBuild =
    LinkPositionsCheck(LinkPositions::pluginReads, std::size(LinkPositions::pluginReads));

// [SECTION] Reading entries

// A 16-byte entry: call code with the object address moved by adjustment.
struct LinkMemberFunction
{
    void* code;
    std::int32_t adjustment;
};

inline std::int32_t ReadLinkOffset(const EngineLinkTable& table, const LinkPosition& at)
{
    std::int32_t offset;
    std::memcpy(&offset, table.bytes + at.byte, sizeof(offset));
    return offset;
}

inline void* ReadLinkAddress(const EngineLinkTable& table, const LinkPosition& at)
{
    void* address;
    std::memcpy(&address, table.bytes + at.byte, sizeof(address));
    return address;
}

inline LinkMemberFunction ReadLinkMemberFunction(const EngineLinkTable& table, const LinkPosition& at)
{
    LinkMemberFunction entry;
    std::memcpy(&entry.code, table.bytes + at.byte, sizeof(entry.code));
    std::memcpy(&entry.adjustment, table.bytes + at.byte + 8, sizeof(entry.adjustment));
    return entry;
}
