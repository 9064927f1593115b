#pragma once

#include <bit>
#include <cstdint>

// About 1/sqrt(s) (0x5F3759DF and one Newton step), within 0.17 %; every length in the engine uses
// it. Inline, as the lengths of the shape tests call it in their inner loops.
inline float fastInvSqrt(float s)
{
    const std::int32_t bits = std::bit_cast<std::int32_t>(s);
    // Unsigned arithmetic: the subtraction wraps for negative inputs instead of overflowing.
    const std::uint32_t guess = 0x5F3759DFu - static_cast<std::uint32_t>(bits >> 1);
    float y = std::bit_cast<float>(guess);
    const float h = s * 0.5f;
    y = (1.5f - (h * y) * y) * y;
    return y;
}
