#include "systems/core/profiling/threadtables.h"

#include <unistd.h>

// The tables themselves are start-up globals, built in a fixed order with the others.

std::uint32_t CurrentThreadID()
{
    return static_cast<std::uint32_t>(::gettid());
}
