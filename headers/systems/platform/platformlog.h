#pragma once

#include "systems/core/debug/debug.h"

#include <source_location>
#include <string_view>

// Writes one line of the platform layer to the engine log, naming the calling function.
void PlatformLog(std::string_view message, Debug::Type type = Debug::Warning,
                 std::source_location where = std::source_location::current());
