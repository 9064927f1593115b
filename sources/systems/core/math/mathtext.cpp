#include "systems/core/math/mathtext.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Math
{
std::string FloatsToText(const float* values, int count)
{
    std::string text;
    char buffer[64];
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
            text += ", ";
        std::snprintf(buffer, sizeof(buffer), "%f", static_cast<double>(values[i]));
        text += buffer;
    }
    return text;
}

// The messages are the Windows standard library's, so logged refusals read the same on every platform.
float StrictFloat(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const int savedErrno = errno;
    errno = 0;
    const float value = std::strtof(begin, &end);
    const bool outOfRange = errno == ERANGE;
    errno = savedErrno;
    if (end == begin)
        throw std::invalid_argument("invalid stof argument");
    if (outOfRange)
        throw std::out_of_range("stof argument out of range");
    return value;
}

float StrictDoubleAsFloat(const std::string& text)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const int savedErrno = errno;
    errno = 0;
    const double value = std::strtod(begin, &end);
    const bool outOfRange = errno == ERANGE;
    errno = savedErrno;
    if (end == begin)
        throw std::invalid_argument("invalid stod argument");
    if (outOfRange)
        throw std::out_of_range("stod argument out of range");
    return static_cast<float>(value);
}

float LenientFloat(const char* text)
{
    return static_cast<float>(std::atof(text));
}

void LenientFloats(const std::string& text, float* values, int count)
{
    std::size_t position = 0;
    int i = 0;
    for (; i < count; ++i)
    {
        values[i] = LenientFloat(text.c_str() + position);
        // The search starts one past the number's start, so a comma at the very start is skipped.
        const std::size_t comma = text.find(',', position + 1);
        if (comma == std::string::npos)
        {
            ++i;
            break;
        }
        position = comma + 1;
    }
    for (; i < count; ++i)
        values[i] = 0.0f;
}
}
