#include "systems/core/math/mtx33.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ostream>

#include "systems/core/math/mathfunctions.h"
#include "systems/core/math/mathtext.h"
#include "systems/core/math/mtx44.h"

namespace
{
// 2^-52: determinants at or below it count as singular.
constexpr float SingularDeterminant = std::bit_cast<float>(std::uint32_t{0x25800000});
}

Mtx33::Mtx33() : m{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f} {}

Mtx33::Mtx33(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8)
    : m{m0, m1, m2, m3, m4, m5, m6, m7, m8}
{
}

Mtx33::Mtx33(const float* values)
{
    std::memcpy(m, values, sizeof(m));
}

Mtx33::Mtx33(const Mtx44& other)
    : m{other[0], other[1], other[2], other[4], other[5], other[6], other[8], other[9], other[10]}
{
}

Mtx33::Mtx33(const std::string& text)
{
    Math::LenientFloats(text, m, 9);
}

Mtx33& Mtx33::operator=(const float* values)
{
    std::memmove(m, values, sizeof(m));
    return *this;
}

Mtx33& Mtx33::operator=(const Mtx44& other)
{
    *this = Mtx33(other);
    return *this;
}

Mtx33::operator std::string() const
{
    return Math::FloatsToText(m, 9);
}

float& Mtx33::operator[](int i)
{
    return m[i];
}

const float& Mtx33::operator[](int i) const
{
    return m[i];
}

const float* Mtx33::get() const
{
    return m;
}

void Mtx33::Identity()
{
    *this = Mtx33();
}

void Mtx33::Zero()
{
    *this = mtx33Zero();
}

void Mtx33::Transpose()
{
    mtx33Transpose(*this, *this);
}

Mtx33 Mtx33::transposed() const
{
    Mtx33 result;
    mtx33Transpose(result, *this);
    return result;
}

void Mtx33::Inverse()
{
    mtx33Inverse(*this, *this, nullptr);
}

Mtx33 Mtx33::inversed() const
{
    Mtx33 result;
    mtx33Inverse(result, *this, nullptr);
    return result;
}

Mtx33& Mtx33::operator*=(const Mtx33& other)
{
    *this = *this * other;
    return *this;
}

Mtx33& Mtx33::operator+=(const Mtx33& other)
{
    for (int i = 0; i < 9; ++i)
        m[i] += other.m[i];
    return *this;
}

Mtx33& Mtx33::operator-=(const Mtx33& other)
{
    for (int i = 0; i < 9; ++i)
        m[i] -= other.m[i];
    return *this;
}

Mtx33 operator*(const Mtx33& a, const Mtx33& b)
{
    Mtx33 result = mtx33Zero();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            result.m[3 * r + c] = a.m[3 * r] * b.m[c] + a.m[3 * r + 1] * b.m[3 + c] + a.m[3 * r + 2] * b.m[6 + c];
    return result;
}

Mtx33 operator*(const Mtx33& a, const float& scalar)
{
    Mtx33 result = a;
    for (float& element : result.m)
        element *= scalar;
    return result;
}

Mtx33 operator+(const Mtx33& a, const Mtx33& b)
{
    Mtx33 result = a;
    result += b;
    return result;
}

Mtx33 operator-(const Mtx33& a, const Mtx33& b)
{
    Mtx33 result = a;
    result -= b;
    return result;
}

Vec2D operator*(const Mtx33& m, const Vec2D& p)
{
    return Vec2D(m.m[0] * p.x + m.m[1] * p.y + m.m[2], m.m[3] * p.x + m.m[4] * p.y + m.m[5]);
}

Vec3D operator*(const Mtx33& m, const Vec3D& v)
{
    return Vec3D(m.m[0] * v.x + m.m[1] * v.y + m.m[2] * v.z, m.m[3] * v.x + m.m[4] * v.y + m.m[5] * v.z,
                 m.m[6] * v.x + m.m[7] * v.y + m.m[8] * v.z);
}

std::ostream& operator<<(std::ostream& stream, const Mtx33& m)
{
    for (int r = 0; r < 3; ++r)
    {
        stream << "|" << m.m[3 * r] << "," << m.m[3 * r + 1] << "," << m.m[3 * r + 2] << "|";
        if (r < 2)
            stream << "\n";
    }
    return stream;
}

Mtx33 mtx33Identity()
{
    return Mtx33();
}

Mtx33 mtx33Zero()
{
    return Mtx33(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
}

void mtx33Translate(Mtx33& m, const Vec2D& t)
{
    mtx33Translate(m, t.x, t.y);
}

void mtx33Translate(Mtx33& m, float x, float y)
{
    m.m[2] = x;
    m.m[5] = y;
}

void mtx33Scale(Mtx33& m, const Vec2D& s)
{
    mtx33Scale(m, s.x, s.y);
}

void mtx33Scale(Mtx33& m, float x, float y)
{
    m.m[0] = x;
    m.m[4] = y;
}

void mtx33RotRad(Mtx33& m, float a)
{
    m.Identity();
    const float c = std::cos(a);
    const float s = std::sin(a);
    m.m[0] = c;
    m.m[1] = -s;
    m.m[3] = s;
    m.m[4] = c;
}

void mtx33RotDeg(Mtx33& m, float a)
{
    mtx33RotRad(m, a * Math::DEG_TO_RAD);
}

void mtx33Transpose(Mtx33& out, const Mtx33& in)
{
    const Mtx33 source = in;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out.m[3 * r + c] = source.m[3 * c + r];
}

void mtx33Inverse(Mtx33& out, const Mtx33& in, float* det)
{
    const float* s = in.m;
    const float d = s[0] * s[4] * s[8] + s[1] * s[5] * s[6] + s[2] * s[3] * s[7] - s[2] * s[4] * s[6] -
                    s[3] * s[1] * s[8] - s[0] * s[5] * s[7];
    if (det != nullptr)
        *det = d;
    if (std::fabs(d) <= SingularDeterminant)
        return;

    const Mtx33 a = in;
    const float* e = a.m;
    out.m[0] = (e[4] * e[8] - e[5] * e[7]) / d;
    out.m[1] = (e[7] * e[2] - e[1] * e[8]) / d;
    out.m[2] = (e[1] * e[5] - e[2] * e[4]) / d;
    out.m[3] = (e[5] * e[6] - e[8] * e[3]) / d;
    out.m[4] = (e[8] * e[0] - e[2] * e[6]) / d;
    out.m[5] = (e[2] * e[3] - e[0] * e[5]) / d;
    out.m[6] = (e[7] * e[3] - e[6] * e[4]) / d;
    out.m[7] = (e[1] * e[6] - e[7] * e[0]) / d;
    out.m[8] = (e[0] * e[4] - e[1] * e[3]) / d;
}
