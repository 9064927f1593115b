#include "systems/core/reflection/enumdata.h"

#include "systems/core/debug/debug.h"

#include "systems/core/reflection/numbertext.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace
{
int ReadEnumValue(const void* value, std::uint64_t size)
{
    if (size == 1)
        return *static_cast<const std::int8_t*>(value);
    std::int32_t stored;
    std::memcpy(&stored, value, sizeof(stored));
    return stored;
}

void WriteEnumValue(void* value, std::uint64_t size, std::uint64_t number)
{
    if (size == 1)
    {
        *static_cast<std::int8_t*>(value) = static_cast<std::int8_t>(number);
        return;
    }
    const std::int32_t stored = static_cast<std::int32_t>(number);
    std::memcpy(value, &stored, sizeof(stored));
}
} // namespace

void EnumData::AddValue(int value, const std::string& name)
{
    values[value] = name;
}

std::string EnumData::NameOf(int value) const
{
    const auto found = values.find(value);
    if (found != values.end())
        return found->second;
    return std::to_string(value);
}

bool EnumData::ParseValue(void* value, const std::string& text) const
{
    for (const auto& [number, enumerator] : values)
    {
        if (enumerator == text)
        {
            WriteEnumValue(value, size, static_cast<std::uint64_t>(static_cast<std::int64_t>(number)));
            return true;
        }
    }
    const std::optional<std::uint64_t> number = NumberText::TryParseUInt64(text, 10);
    if (!number)
        return false;
    WriteEnumValue(value, size, *number);
    return true;
}

std::string EnumData::ValueToString(const void* value, const TypeData& self)
{
    return static_cast<const EnumData&>(self).NameOf(ReadEnumValue(value, self.size));
}

void EnumData::StringToValue(void* value, const std::string& text, const TypeData& self)
{
    if (!static_cast<const EnumData&>(self).ParseValue(value, text))
    {
        const std::string message =
            "\"" + text + "\" is neither an enumerator nor a number of " + self.name + "; the value is unchanged";
        Debug::Log(Debug::Warning, message.c_str(), "EnumData::StringToValue", __FILE__, __LINE__);
    }
}
