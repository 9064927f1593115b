#pragma once

#include "systems/core/reflection/typedata.h"

#include <map>
#include <string>

// The descriptor of an enumeration: its enumerator names by value. Values are 4 bytes, or 1 byte
// for the enumerations stored in one byte.
struct EnumData : TypeData
{
    // A value added twice keeps the later name.
    void AddValue(int value, const std::string& name);

    // The enumerator name of the value, else its decimal number.
    std::string NameOf(int value) const;
    // Sets the value from an enumerator name or a decimal number; false, with the value unchanged, when the text is neither.
    bool ParseValue(void* value, const std::string& text) const;

    // The toString callback of every enum descriptor.
    static std::string ValueToString(const void* value, const TypeData& self);
    // The fromString callback: as ParseValue, and a text it cannot read is logged as a warning.
    static void StringToValue(void* value, const std::string& text, const TypeData& self);

    std::map<int, std::string> values;
};
