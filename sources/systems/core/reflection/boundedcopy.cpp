#include "systems/core/reflection/boundedcopy.h"

#include <cerrno>
#include <cstring>

int BoundedCopy(void* destination, std::size_t capacity, const void* source, std::size_t count)
{
    if (count == 0)
        return 0;
    if (destination == nullptr)
        return EINVAL;
    if (source == nullptr)
    {
        std::memset(destination, 0, capacity);
        return EINVAL;
    }
    if (count > capacity)
    {
        std::memset(destination, 0, capacity);
        return ERANGE;
    }
    std::memmove(destination, source, count);
    return 0;
}
