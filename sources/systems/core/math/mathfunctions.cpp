#include "systems/core/math/mathfunctions.h"

float fastInvSqrt(float s)
{
    const std::int32_t bits = std::bit_cast<std::int32_t>(s);
    // Unsigned arithmetic: the subtraction wraps for negative inputs instead of overflowing.
    const std::uint32_t guess = 0x5F3759DFu - static_cast<std::uint32_t>(bits >> 1);
    float y = std::bit_cast<float>(guess);
    const float h = s * 0.5f;
    y = (1.5f - (h * y) * y) * y;
    return y;
}
