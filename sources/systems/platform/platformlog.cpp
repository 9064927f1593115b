/*
 * Passes a message and its source location to Debug::Log, through a std::string because a
 * string_view need not end in a null.
 */
#include "systems/platform/platformlog.h"

#include <string>

void PlatformLog(std::string_view message, Debug::Type type, std::source_location where)
{
    const std::string text(message);
    Debug::Log(type, text.c_str(), where.function_name(), where.file_name(), where.line());
}
