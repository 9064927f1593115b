#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The number conversions behind the value texts. They follow the standard library conversions
// of the Windows build (stoi, stoul, stol, stoll, stoull, stod, stold): leading white space is
// skipped, the number ends at the first character that does not belong to it, and the refusals
// carry that library's texts ("invalid stoll argument", "stoll argument out of range"), thrown
// by this code so that they do not depend on the library in use. long and unsigned long keep
// the 32-bit range they have there.
namespace NumberText
{
int Stoi(const std::string& text);
// 32-bit unsigned, as strtoul on the Windows build: a leading minus wraps the value ("-1" gives 4294967295).
std::uint32_t Stoul(const std::string& text);
std::int32_t Stol(const std::string& text);
long long Stoll(const std::string& text, int base = 10);
unsigned long long Stoull(const std::string& text, int base = 10);
double Stod(const std::string& text);
// stod narrowed to float; a finite number beyond float's range throws "stof argument out of range".
float Stof(const std::string& text);
// The standard stof itself, for texts written by hand: strtof's leading number, refused with
// "invalid stof argument" and, beyond float's range, "stof argument out of range".
float LeadingFloat(const std::string& text);
// long double has the 8-byte format of double in reflected values.
double Stold(const std::string& text);

// stoull's reading without its refusals: no value when no digit is found or the number exceeds 64 bits.
std::optional<std::uint64_t> TryParseUInt64(const std::string& text, int base);

// The printf "%f" text of the value: six decimals, never an exponent.
std::string FormatFixed(double value);
} // namespace NumberText
