#include "systems/core/reflection/typedata.h"

#include "systems/core/reflection/boundedcopy.h"

TypeData::~TypeData() = default;

std::string TypeData::ToString(const void* value) const
{
    return toString(value, *this);
}

int BoundedCopyCallback(void* destination, const void* source, std::size_t length, const TypeData& self)
{
    return BoundedCopy(destination, static_cast<std::size_t>(self.size), source, length);
}
