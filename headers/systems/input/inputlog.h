#pragma once

#include "systems/core/debug/debug.h"

#include <source_location>
#include <string>

// Writes one line of the input code to standard output and the engine log, naming the caller.
inline void InputLog(const std::string& message, Debug::Type type = Debug::Warning,
                     std::source_location where = std::source_location::current())
{
    Debug::Log(type, message.c_str(), where.function_name(), where.file_name(), where.line());
}
