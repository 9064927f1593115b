#pragma once

#include <string>

// Text conversions shared by the math types: the "%f" text form and the two number readers.
namespace Math
{
// Each value as "%f" (widened to double), joined by ", ".
std::string FloatsToText(const float* values, int count);

// Reads a float at the start of text; throws std::invalid_argument when there is no number
// and std::out_of_range when it does not fit a float.
float StrictFloat(const std::string& text);

// Reads a double at the start of text and narrows it to float; throws like StrictFloat but
// only when the value does not fit a double.
float StrictDoubleAsFloat(const std::string& text);

// Reads a number at the start of text as atof does: 0 when there is none, never throws.
float LenientFloat(const char* text);

// Fills count floats from comma-separated text with the lenient reader; missing ones are 0.
void LenientFloats(const std::string& text, float* values, int count);
}
