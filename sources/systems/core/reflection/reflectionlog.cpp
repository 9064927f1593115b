/*
 * Writes warnings and errors to stderr, each with its prefix and a closing line break.
 */
#include "systems/core/reflection/reflectionlog.h"

#include <cstdio>

namespace ReflectionLog
{
void Warning(const std::string& text)
{
    // The text goes out through fputs and not as a printf format, so a percent sign in it is
    // printed as it stands.
    std::fputs(("Warning: " + text + "\n").c_str(), stderr);
}

void Error(const std::string& text)
{
    std::fputs(("Error: " + text + "\n").c_str(), stderr);
}
} // namespace ReflectionLog
