#pragma once

#include <string>

// The stored form of a text in one attribute: a newline is written as backslash and n, a
// backslash doubled, so every text reads back as it was written.
namespace TextEscape
{
std::string Escape(const std::string& value);
// "\\" reads as a backslash, "\n" as a newline; every other byte, a lone final backslash too, as it is.
std::string Unescape(const std::string& value);
} // namespace TextEscape
