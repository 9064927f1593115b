#include "systems/platform/platformlog.h"

#include <cstdio>

void PlatformLog(std::string_view message)
{
    std::fwrite(message.data(), 1, message.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
