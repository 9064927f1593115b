#include "systems/core/reflection/numbertext.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace NumberText
{
namespace
{
struct ParsedInteger
{
    bool hasDigits = false;
    bool negative = false;
    bool overflow = false;      // the magnitude does not fit in 64 bits
    std::uint64_t magnitude = 0;
};

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    return 99;
}

ParsedInteger ParseInteger(const std::string& text, int base)
{
    ParsedInteger result;
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        result.negative = text[i++] == '-';
    // A "0x" prefix counts only when a hexadecimal digit follows; "0xg" reads as 0.
    if (base == 16 && i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        DigitValue(text[i + 2]) < 16)
        i += 2;
    for (; i < text.size(); ++i)
    {
        const int digit = DigitValue(text[i]);
        if (digit >= base)
            break;
        result.hasDigits = true;
        const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max();
        if (result.magnitude > (limit - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base))
            result.overflow = true;
        else
            result.magnitude = result.magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return result;
}

ParsedInteger ParseOrThrow(const std::string& text, int base, const char* function)
{
    const ParsedInteger parsed = ParseInteger(text, base);
    if (!parsed.hasDigits)
        throw std::invalid_argument(std::string("invalid ") + function + " argument");
    if (parsed.overflow)
        throw std::out_of_range(std::string(function) + " argument out of range");
    return parsed;
}

std::int64_t ToSigned(const ParsedInteger& parsed, unsigned bits, const char* function)
{
    const std::uint64_t positiveLimit = (std::uint64_t{1} << (bits - 1)) - 1;
    const std::uint64_t limit = parsed.negative ? positiveLimit + 1 : positiveLimit;
    if (parsed.magnitude > limit)
        throw std::out_of_range(std::string(function) + " argument out of range");
    if (!parsed.negative)
        return static_cast<std::int64_t>(parsed.magnitude);
    return -static_cast<std::int64_t>(parsed.magnitude - 1) - 1;
}

std::uint64_t ToUnsigned(const ParsedInteger& parsed, unsigned bits, const char* function)
{
    const std::uint64_t mask = bits == 64 ? std::numeric_limits<std::uint64_t>::max() : (std::uint64_t{1} << bits) - 1;
    if (parsed.magnitude > mask)
        throw std::out_of_range(std::string(function) + " argument out of range");
    return (parsed.negative ? (std::uint64_t{0} - parsed.magnitude) : parsed.magnitude) & mask;
}

// The number at the start of text as parse reads it, refused as the standard conversions refuse
// it: function names the conversion in the refusal of a text that is no number, rangeFunction in
// the refusal of one beyond the range.
template<typename Number>
Number ParseFloatingWith(const std::string& text, const char* function, const char* rangeFunction,
                         Number (*parse)(const char*, char**))
{
    const char* begin = text.c_str();
    char* end = nullptr;
    const int savedErrno = errno;
    errno = 0;
    const Number value = parse(begin, &end);
    const int parseErrno = errno;
    errno = savedErrno;
    if (end == begin)
        throw std::invalid_argument(std::string("invalid ") + function + " argument");
    if (parseErrno == ERANGE)
        throw std::out_of_range(std::string(rangeFunction) + " argument out of range");
    return value;
}

double ParseFloating(const std::string& text, const char* function, const char* rangeFunction)
{
    return ParseFloatingWith<double>(text, function, rangeFunction, [](const char* begin, char** end) { return std::strtod(begin, end); });
}
} // namespace

int Stoi(const std::string& text)
{
    return static_cast<int>(ToSigned(ParseOrThrow(text, 10, "stoi"), 32, "stoi"));
}

std::uint32_t Stoul(const std::string& text)
{
    return static_cast<std::uint32_t>(ToUnsigned(ParseOrThrow(text, 10, "stoul"), 32, "stoul"));
}

std::int32_t Stol(const std::string& text)
{
    return static_cast<std::int32_t>(ToSigned(ParseOrThrow(text, 10, "stol"), 32, "stol"));
}

long long Stoll(const std::string& text, int base)
{
    return ToSigned(ParseOrThrow(text, base, "stoll"), 64, "stoll");
}

unsigned long long Stoull(const std::string& text, int base)
{
    return ToUnsigned(ParseOrThrow(text, base, "stoull"), 64, "stoull");
}

double Stod(const std::string& text)
{
    return ParseFloating(text, "stod", "stod");
}

float Stof(const std::string& text)
{
    // Read as a double, so a text that is no number is refused as stod refuses it; a number
    // beyond even a double's range is beyond float's and is refused as stof.
    const double value = ParseFloating(text, "stod", "stof");
    // Narrowing a finite double beyond float's range is undefined; such a number is refused like
    // any other out of range. Infinities and NaN narrow as they are.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max()))
        throw std::out_of_range("stof argument out of range");
    return static_cast<float>(value);
}

float LeadingFloat(const std::string& text)
{
    return ParseFloatingWith<float>(text, "stof", "stof", [](const char* begin, char** end) { return std::strtof(begin, end); });
}

double Stold(const std::string& text)
{
    return ParseFloating(text, "stold", "stold");
}

std::optional<std::uint64_t> TryParseUInt64(const std::string& text, int base)
{
    const ParsedInteger parsed = ParseInteger(text, base);
    if (!parsed.hasDigits || parsed.overflow)
        return std::nullopt;
    return parsed.negative ? std::uint64_t{0} - parsed.magnitude : parsed.magnitude;
}

std::string FormatFixed(double value)
{
    const int length = std::snprintf(nullptr, 0, "%f", value);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", value);
    return text;
}
} // namespace NumberText
