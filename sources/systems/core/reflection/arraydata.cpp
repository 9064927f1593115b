#include "systems/core/reflection/arraydata.h"

const TypeData* ElementTypeOf(const TypeData& type)
{
    if (type.kind != Array && type.kind != FixedArray)
        return nullptr;
    return static_cast<const ArrayData&>(type).elementType;
}
