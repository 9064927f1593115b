#include "systems/core/reflection/classmemberdata.h"

ClassMemberData::~ClassMemberData() = default;

std::string AccessToString(int access)
{
    switch (access)
    {
    case AccessPrivate:
        return "private";
    case AccessProtected:
        return "protected";
    default:
        return "public";
    }
}
