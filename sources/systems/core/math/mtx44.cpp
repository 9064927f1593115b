#include "systems/core/math/mtx44.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>

#include <immintrin.h>

#include "systems/core/math/mathfunctions.h"
#include "systems/core/math/mathtext.h"
#include "systems/core/math/mtx33.h"

namespace
{
// 359.899994: angles at or above it snap to 0.
constexpr float FullTurnSnap = std::bit_cast<float>(std::uint32_t{0x43B3F333});
}

Mtx44::Mtx44() : m{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}
{
}

Mtx44::Mtx44(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8, float m9,
             float m10, float m11, float m12, float m13, float m14, float m15)
    : m{m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15}
{
}

Mtx44::Mtx44(const float* values)
{
    std::memcpy(m, values, sizeof(m));
}

Mtx44::Mtx44(const Mtx33& a)
    : m{a[0], a[1], a[2], 0.0f, a[3], a[4], a[5], 0.0f, a[6], a[7], a[8], 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}
{
}

Mtx44::Mtx44(const std::string& text)
{
    Math::LenientFloats(text, m, 16);
}

Mtx44& Mtx44::operator=(const float* values)
{
    std::memmove(m, values, sizeof(m));
    return *this;
}

Mtx44& Mtx44::operator=(const Mtx33& other)
{
    *this = Mtx44(other);
    return *this;
}

Mtx44::operator std::string() const
{
    return Math::FloatsToText(m, 16);
}

float& Mtx44::operator[](int i)
{
    return m[i];
}

float Mtx44::operator[](int i) const
{
    return m[i];
}

const float* Mtx44::get() const
{
    return m;
}

void Mtx44::Identity()
{
    *this = Mtx44();
}

void Mtx44::Zero()
{
    *this = mtx44Zero();
}

void Mtx44::Transpose()
{
    mtx44Transpose(*this, *this);
}

Mtx44 Mtx44::transposed() const
{
    Mtx44 result;
    mtx44Transpose(result, *this);
    return result;
}

void Mtx44::Inverse()
{
    Mtx44 result;
    float det = 0.0f;
    mtx44Inverse(result, *this, &det);
    // Mirrorings have a negative determinant and invert like any other matrix.
    if (det == 0.0f || std::isnan(det))
        Identity();
    else
        *this = result;
}

Mtx44 Mtx44::inversed() const
{
    Mtx44 result;
    mtx44Inverse(result, *this, nullptr);
    return result;
}

Mtx44& Mtx44::operator*=(const Mtx44& other)
{
    *this = *this * other;
    return *this;
}

Mtx44& Mtx44::operator+=(const Mtx44& other)
{
    for (int i = 0; i < 16; ++i)
        m[i] += other.m[i];
    return *this;
}

Mtx44& Mtx44::operator-=(const Mtx44& other)
{
    for (int i = 0; i < 16; ++i)
        m[i] -= other.m[i];
    return *this;
}

Mtx44 operator*(const Mtx44& a, const Mtx44& b)
{
    Mtx44 result = mtx44Zero();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.m[4 * r + c] = a.m[4 * r] * b.m[c] + a.m[4 * r + 1] * b.m[4 + c] + a.m[4 * r + 2] * b.m[8 + c] +
                                  a.m[4 * r + 3] * b.m[12 + c];
    return result;
}

Mtx44 operator*(const Mtx44& a, const float& scalar)
{
    Mtx44 result = a;
    for (float& element : result.m)
        element *= scalar;
    return result;
}

Mtx44 operator+(const Mtx44& a, const Mtx44& b)
{
    Mtx44 result = a;
    result += b;
    return result;
}

Mtx44 operator-(const Mtx44& a, const Mtx44& b)
{
    Mtx44 result = a;
    result -= b;
    return result;
}

Vec3D operator*(const Mtx44& m, const Vec3D& p)
{
    return Vec3D(m.m[0] * p.x + m.m[1] * p.y + m.m[2] * p.z + m.m[3],
                 m.m[4] * p.x + m.m[5] * p.y + m.m[6] * p.z + m.m[7],
                 m.m[8] * p.x + m.m[9] * p.y + m.m[10] * p.z + m.m[11]);
}

Vec4D operator*(const Mtx44& m, const Vec4D& v)
{
    return Vec4D(m.m[0] * v.x + m.m[1] * v.y + m.m[2] * v.z + m.m[3] * v.w,
                 m.m[4] * v.x + m.m[5] * v.y + m.m[6] * v.z + m.m[7] * v.w,
                 m.m[8] * v.x + m.m[9] * v.y + m.m[10] * v.z + m.m[11] * v.w,
                 m.m[12] * v.x + m.m[13] * v.y + m.m[14] * v.z + m.m[15] * v.w);
}

bool operator==(const Mtx44& a, const Mtx44& b)
{
    for (int i = 0; i < 16; ++i)
        if (!(a.m[i] == b.m[i]))
            return false;
    return true;
}

bool operator!=(const Mtx44& a, const Mtx44& b)
{
    return !(a == b);
}

std::ostream& operator<<(std::ostream& stream, const Mtx44& m)
{
    for (int r = 0; r < 4; ++r)
    {
        stream << m.m[4 * r] << " " << m.m[4 * r + 1] << " " << m.m[4 * r + 2] << " " << m.m[4 * r + 3];
        if (r < 3)
            stream << std::endl;
    }
    return stream;
}

Mtx44 mtx44Identity()
{
    return Mtx44();
}

Mtx44 mtx44Zero()
{
    Mtx44 result;
    std::memset(result.m, 0, sizeof(result.m));
    return result;
}

void mtx44Translate(Mtx44& m, const Vec3D& t)
{
    mtx44Translate(m, t.x, t.y, t.z);
}

void mtx44Translate(Mtx44& m, float x, float y, float z)
{
    m.m[3] = x;
    m.m[7] = y;
    m.m[11] = z;
}

void mtx44Scale(Mtx44& m, const Vec3D& s)
{
    mtx44Scale(m, s.x, s.y, s.z);
}

void mtx44Scale(Mtx44& m, float x, float y, float z)
{
    m.m[0] = x;
    m.m[5] = y;
    m.m[10] = z;
}

void mtx44RotXRad(Mtx44& m, float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    m.m[5] = c;
    m.m[6] = -s;
    m.m[9] = s;
    m.m[10] = c;
}

void mtx44RotXDeg(Mtx44& m, float a)
{
    mtx44RotXRad(m, a * Math::DEG_TO_RAD);
}

void mtx44RotYRad(Mtx44& m, float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    m.m[0] = c;
    m.m[2] = s;
    m.m[8] = -s;
    m.m[10] = c;
}

void mtx44RotYDeg(Mtx44& m, float a)
{
    mtx44RotYRad(m, a * Math::DEG_TO_RAD);
}

void mtx44RotZRad(Mtx44& m, float a)
{
    const float c = std::cos(a);
    const float s = std::sin(a);
    m.m[0] = c;
    m.m[1] = -s;
    m.m[4] = s;
    m.m[5] = c;
}

void mtx44RotZDeg(Mtx44& m, float a)
{
    mtx44RotZRad(m, a * Math::DEG_TO_RAD);
}

void mtx44RotRad(Mtx44& m, float x, float y, float z)
{
    const float cx = std::cos(x), sx = std::sin(x);
    const float cy = std::cos(y), sy = std::sin(y);
    const float cz = std::cos(z), sz = std::sin(z);
    m = Mtx44(cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx, 0.0f,
              sz * cy, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx, 0.0f,
              -sy, cy * sx, cy * cx, 0.0f,
              0.0f, 0.0f, 0.0f, 1.0f);
}

void mtx44RotDeg(Mtx44& m, float x, float y, float z)
{
    mtx44RotRad(m, x * Math::DEG_TO_RAD, y * Math::DEG_TO_RAD, z * Math::DEG_TO_RAD);
}

void mtx44Transpose(Mtx44& out, const Mtx44& in)
{
    const Mtx44 source = in;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.m[4 * r + c] = source.m[4 * c + r];
}

// Cramer's rule four lanes at a time over the transposed matrix; the reciprocal estimate with one
// Newton step replaces the division, so the bits of the result depend on the processor.
void mtx44Inverse(Mtx44& out, const Mtx44& in, float* det)
{
    const float* s = in.m;
    __m128 row0 = _mm_setr_ps(s[0], s[4], s[8], s[12]);
    __m128 row1 = _mm_setr_ps(s[9], s[13], s[1], s[5]);
    __m128 row2 = _mm_setr_ps(s[2], s[6], s[10], s[14]);
    __m128 row3 = _mm_setr_ps(s[11], s[15], s[3], s[7]);
    __m128 minor0, minor1, minor2, minor3, tmp;

    tmp = _mm_mul_ps(row2, row3);
    tmp = _mm_shuffle_ps(tmp, tmp, 0xB1);
    minor0 = _mm_mul_ps(row1, tmp);
    minor1 = _mm_mul_ps(row0, tmp);
    tmp = _mm_shuffle_ps(tmp, tmp, 0x4E);
    minor0 = _mm_sub_ps(_mm_mul_ps(row1, tmp), minor0);
    minor1 = _mm_sub_ps(_mm_mul_ps(row0, tmp), minor1);
    minor1 = _mm_shuffle_ps(minor1, minor1, 0x4E);

    tmp = _mm_mul_ps(row1, row2);
    tmp = _mm_shuffle_ps(tmp, tmp, 0xB1);
    minor0 = _mm_add_ps(_mm_mul_ps(row3, tmp), minor0);
    minor3 = _mm_mul_ps(row0, tmp);
    tmp = _mm_shuffle_ps(tmp, tmp, 0x4E);
    minor0 = _mm_sub_ps(minor0, _mm_mul_ps(row3, tmp));
    minor3 = _mm_sub_ps(_mm_mul_ps(row0, tmp), minor3);
    minor3 = _mm_shuffle_ps(minor3, minor3, 0x4E);

    tmp = _mm_mul_ps(_mm_shuffle_ps(row1, row1, 0x4E), row3);
    tmp = _mm_shuffle_ps(tmp, tmp, 0xB1);
    row2 = _mm_shuffle_ps(row2, row2, 0x4E);
    minor0 = _mm_add_ps(_mm_mul_ps(row2, tmp), minor0);
    minor2 = _mm_mul_ps(row0, tmp);
    tmp = _mm_shuffle_ps(tmp, tmp, 0x4E);
    minor0 = _mm_sub_ps(minor0, _mm_mul_ps(row2, tmp));
    minor2 = _mm_sub_ps(_mm_mul_ps(row0, tmp), minor2);
    minor2 = _mm_shuffle_ps(minor2, minor2, 0x4E);

    tmp = _mm_mul_ps(row0, row1);
    tmp = _mm_shuffle_ps(tmp, tmp, 0xB1);
    minor2 = _mm_add_ps(_mm_mul_ps(row3, tmp), minor2);
    minor3 = _mm_sub_ps(_mm_mul_ps(row2, tmp), minor3);
    tmp = _mm_shuffle_ps(tmp, tmp, 0x4E);
    minor2 = _mm_sub_ps(_mm_mul_ps(row3, tmp), minor2);
    minor3 = _mm_sub_ps(minor3, _mm_mul_ps(row2, tmp));

    tmp = _mm_mul_ps(row0, row3);
    tmp = _mm_shuffle_ps(tmp, tmp, 0xB1);
    minor1 = _mm_sub_ps(minor1, _mm_mul_ps(row2, tmp));
    minor2 = _mm_add_ps(_mm_mul_ps(row1, tmp), minor2);
    tmp = _mm_shuffle_ps(tmp, tmp, 0x4E);
    minor1 = _mm_add_ps(_mm_mul_ps(row2, tmp), minor1);
    minor2 = _mm_sub_ps(minor2, _mm_mul_ps(row1, tmp));

    tmp = _mm_mul_ps(row0, row2);
    tmp = _mm_shuffle_ps(tmp, tmp, 0xB1);
    minor1 = _mm_add_ps(_mm_mul_ps(row3, tmp), minor1);
    minor3 = _mm_sub_ps(minor3, _mm_mul_ps(row1, tmp));
    tmp = _mm_shuffle_ps(tmp, tmp, 0x4E);
    minor1 = _mm_sub_ps(minor1, _mm_mul_ps(row3, tmp));
    minor3 = _mm_add_ps(_mm_mul_ps(row1, tmp), minor3);

    __m128 determinant = _mm_mul_ps(row0, minor0);
    determinant = _mm_add_ps(_mm_shuffle_ps(determinant, determinant, 0x4E), determinant);
    determinant = _mm_add_ss(_mm_shuffle_ps(determinant, determinant, 0xB1), determinant);
    tmp = _mm_rcp_ss(determinant);
    __m128 reciprocal = _mm_sub_ss(_mm_add_ss(tmp, tmp), _mm_mul_ss(determinant, _mm_mul_ss(tmp, tmp)));
    if (det != nullptr)
        *det = _mm_cvtss_f32(_mm_rcp_ss(reciprocal));
    reciprocal = _mm_shuffle_ps(reciprocal, reciprocal, 0x00);

    float result[16];
    _mm_storeu_ps(result, _mm_mul_ps(reciprocal, minor0));
    _mm_storeu_ps(result + 4, _mm_mul_ps(reciprocal, minor1));
    _mm_storeu_ps(result + 8, _mm_mul_ps(reciprocal, minor2));
    _mm_storeu_ps(result + 12, _mm_mul_ps(reciprocal, minor3));
    std::memcpy(out.m, result, sizeof(result));
}

void mtxToTransformations(const Mtx44& m, Vec3D* rotation, Vec3D* scale, Vec3D* position,
                          Vec3D* previousRotation)
{
    // Copied first: callers pass the same vector as rotation and previousRotation.
    const Vec3D previous = previousRotation != nullptr ? *previousRotation : Vec3D();
    const float* e = m.m;

    if (position != nullptr)
        *position = Vec3D(e[3], e[7], e[11]);

    const float sx = vec3Length(Vec3D(e[0], e[4], e[8]));
    const float sy = vec3Length(Vec3D(e[1], e[5], e[9]));
    const float sz = vec3Length(Vec3D(e[2], e[6], e[10]));
    if (scale != nullptr)
        *scale = Vec3D(sx, sy, sz);
    if (rotation == nullptr)
        return;

    const float a = e[0] / sx;
    const float b = e[4] / sx;
    const float r = std::sqrt(a * a + b * b);
    const float y = std::atan2(-(e[8] / sx), r);
    float x = 0.0f;
    float z = 0.0f;
    if (r < 0.000001f)
    {
        // At +-90 degrees about Y the turns about X and Z coincide; all of it goes into X.
        x = std::atan2(-(e[6] / sz), e[5] / sy);
        z = 0.0f;
    }
    else
    {
        z = std::atan2(b, a);
        x = std::atan2(e[9] / sy, e[10] / sz);
    }

    Vec3D angles(x * Math::RAD_TO_DEG, y * Math::RAD_TO_DEG, z * Math::RAD_TO_DEG);
    for (float& angle : angles.v)
        if (std::isnan(angle))
            angle = -90.0f;
    correctAngleDomains(angles);
    if (previousRotation != nullptr)
        orientRotationToOldRotation(angles, previous);
    *rotation = angles;
}

void correctAngleDomains(Vec3D& angles)
{
    for (float& angle : angles.v)
        if (angle < 0.0f)
            angle = (180.0f - std::fabs(angle)) + 180.0f;
    if (angles.x >= FullTurnSnap)
        angles.x = 0.0f;
    if (angles.z >= FullTurnSnap)
        angles.z = 0.0f;
}

void orientRotationToOldRotation(Vec3D& angles, const Vec3D& old)
{
    const float dx = angles.x - old.x;
    const float dz = angles.z - old.z;
    const float adx = std::fabs(dx);
    const float adz = std::fabs(dz);
    if (!(adx >= 135.0f && adx <= 225.0f && adz >= 135.0f && adz <= 225.0f))
        return;
    angles.x = dx > 0.0f ? angles.x - 180.0f : angles.x + 180.0f;
    angles.z = dz > 0.0f ? angles.z - 180.0f : angles.z + 180.0f;
    angles.y = angles.y < 180.0f ? (90.0f - angles.y) + 90.0f : 270.0f - (angles.y - 270.0f);
}
