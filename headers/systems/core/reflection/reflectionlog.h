#pragma once

#include <string>

// Where the reflection reports what it refuses or cannot read.
namespace ReflectionLog
{
void Warning(const std::string& text);
void Error(const std::string& text);
} // namespace ReflectionLog
