/*
 * Finds the type descriptor behind a pointer through the owning registry, and formats addresses as
 * hexadecimal text.
 */
#include "systems/core/reflection/ptrdata.h"

#include "systems/core/reflection/rttisystem.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

// The result follows the index that dynamicType reports for this object, so two objects seen
// through the same PtrData can give different descriptors.
TypeData* PtrData::GetPointeeType(const void* object) const
{
    // Without an owner there is no registry to search, so the answer is null and dynamicType is
    // not called.
    return owner ? owner->FindTypeByIndex(dynamicType(object)) : nullptr;
}

// The digits are lower case and not padded: address 255 gives "0xff" and a null pointer normally
// gives "0x0".
std::string PointerToString(const void* address)
{
    // Room for "0x", the 16 hexadecimal digits of a full 64-bit value and the terminating zero, 19
    // characters in all.
    char text[2 + 16 + 1];
    // Widening to 64 bits makes the argument match PRIx64 on 32-bit builds too.
    std::snprintf(text, sizeof(text), "0x%" PRIx64, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address)));
    return text;
}
