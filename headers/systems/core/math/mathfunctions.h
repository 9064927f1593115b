#pragma once

#include <bit>
#include <cstdint>

// About 1/sqrt(s) (0x5F3759DF and one Newton step), within 0.17 %; every length in the engine uses it.
float fastInvSqrt(float s);

namespace Math
{
// Degrees to radians, the single-precision value of pi/180.
inline constexpr float DEG_TO_RAD = std::bit_cast<float>(std::uint32_t{0x3C8EFA35});
// Radians to degrees, 57.2957763671875.
inline constexpr float RAD_TO_DEG = std::bit_cast<float>(std::uint32_t{0x42652EE0});
// Pi in single precision, 3.14159274.
inline constexpr float PI = std::bit_cast<float>(std::uint32_t{0x40490FDB});
// Pi/2 in single precision, 1.5707964.
inline constexpr float HALF_PI = std::bit_cast<float>(std::uint32_t{0x3FC90FDB});
}
