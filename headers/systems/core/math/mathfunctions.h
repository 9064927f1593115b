#pragma once

#include <bit>
#include <cstdint>

#include "systems/core/math/fastinvsqrt.h"
#include "systems/core/math/mtx44.h"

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

// Maps x from [left, right] and y from [bottom, top] to [-1, 1], and z from -near to 0 and -far to 1.
Mtx44 Orthogonal(float left, float right, float bottom, float top, float near, float far);
// The renderer's projection; unlike Orthogonal its -1 (w = -z) is element 11, its depth offset 14.
Mtx44 Perspective(float fovY, float aspect, float near, float far, float scale);
// The point at t on the uniform Catmull-Rom segment from p1 (t = 0) to p2 (t = 1); t is not clamped.
Vec3D CatmullRom(const Vec3D& p0, const Vec3D& p1, const Vec3D& p2, const Vec3D& p3, float t);
}
