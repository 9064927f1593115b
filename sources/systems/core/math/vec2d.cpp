/*
 * Implements a two-component float vector: construction, text and ImVec2 conversion, componentwise
 * arithmetic and the usual length and product functions. The named members and the array v are
 * views of the same storage, so constructors fill v while the operators use x and y. The length
 * methods and Normalize forward to the vec2 free functions, which get lengths through fastInvSqrt.
 */
#include "systems/core/math/vec2d.h"

#include <cmath>
#include <ostream>

#include <imgui.h>

#include "systems/core/math/mathfunctions.h"
#include "systems/core/math/mathtext.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"

Vec2D::Vec2D() : v{0.0f, 0.0f} {}

Vec2D::Vec2D(int x_, int y_) : v{static_cast<float>(x_), static_cast<float>(y_)} {}

Vec2D::Vec2D(float x_, float y_) : v{x_, y_} {}

// Sets one axis and leaves the other at 0; a direction other than X or Y gives the zero vector.
Vec2D::Vec2D(float value, Direction direction) : v{0.0f, 0.0f}
{
    switch (direction)
    {
    case X: x = value; break;
    case Y: y = value; break;
    default: break;
    }
}

Vec2D::Vec2D(const Vec3D& other) : v{other.x, other.y} {}

Vec2D::Vec2D(const Vec4D& other) : v{other.x, other.y} {}

Vec2D::Vec2D(const ImVec2& other) : v{other.x, other.y} {}

// "3,4" gives (3, 4) and "3" gives (3, 0). The first parse sees the whole text, comma included.
Vec2D::Vec2D(const std::string& text) : v{0.0f, 0.0f}
{
    x = Math::StrictFloat(text);
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos)
        y = Math::LenientFloat(text.c_str() + comma + 1);
}

// The pointer must refer to at least two readable floats.
Vec2D& Vec2D::operator=(const float* const values)
{
    x = values[0];
    y = values[1];
    return *this;
}

Vec2D::operator std::string() const
{
    return Math::FloatsToText(v, 2);
}

Vec2D::operator ImVec2() const
{
    return ImVec2(x, y);
}

Vec2D& Vec2D::operator+=(const Vec2D& other)
{
    x += other.x;
    y += other.y;
    return *this;
}

Vec2D& Vec2D::operator-=(const Vec2D& other)
{
    x -= other.x;
    y -= other.y;
    return *this;
}

Vec2D& Vec2D::operator*=(const Vec2D& other)
{
    x *= other.x;
    y *= other.y;
    return *this;
}

// Divisors are not checked; a zero component gives infinity, or NaN for 0 / 0.
Vec2D& Vec2D::operator/=(const Vec2D& other)
{
    x /= other.x;
    y /= other.y;
    return *this;
}

Vec2D& Vec2D::operator*=(const float& scalar)
{
    x *= scalar;
    y *= scalar;
    return *this;
}

Vec2D& Vec2D::operator/=(const float& scalar)
{
    x /= scalar;
    y /= scalar;
    return *this;
}

Vec2D& Vec2D::operator++()
{
    x += 1.0f;
    y += 1.0f;
    return *this;
}

Vec2D& Vec2D::operator--()
{
    x -= 1.0f;
    y -= 1.0f;
    return *this;
}

Vec2D Vec2D::operator++(int)
{
    const Vec2D before = *this;
    ++*this;
    return before;
}

Vec2D Vec2D::operator--(int)
{
    const Vec2D before = *this;
    --*this;
    return before;
}

// The index is not range-checked and must be 0 or 1.
float& Vec2D::operator[](int i)
{
    return v[i];
}

const float& Vec2D::operator[](int i) const
{
    return v[i];
}

float Vec2D::magnitude() const
{
    return vec2Length(*this);
}

float Vec2D::sqrMagnitude() const
{
    return vec2SquareLength(*this);
}

Vec2D Vec2D::normalized() const
{
    Vec2D result;
    vec2Normalize(result, *this);
    return result;
}

void Vec2D::Normalize()
{
    vec2Normalize(*this, *this);
}

Vec2D operator+(const Vec2D& a, const Vec2D& b)
{
    return Vec2D(a.x + b.x, a.y + b.y);
}

Vec2D operator-(const Vec2D& a, const Vec2D& b)
{
    return Vec2D(a.x - b.x, a.y - b.y);
}

Vec2D operator*(const Vec2D& a, const Vec2D& b)
{
    return Vec2D(a.x * b.x, a.y * b.y);
}

Vec2D operator/(const Vec2D& a, const Vec2D& b)
{
    return Vec2D(a.x / b.x, a.y / b.y);
}

Vec2D operator*(const Vec2D& a, const float& scalar)
{
    return Vec2D(a.x * scalar, a.y * scalar);
}

Vec2D operator*(const float& scalar, const Vec2D& a)
{
    return Vec2D(a.x * scalar, a.y * scalar);
}

Vec2D operator/(const Vec2D& a, const float& scalar)
{
    return Vec2D(a.x / scalar, a.y / scalar);
}

// fmod keeps the sign of the left operand, so -7 % 3 gives -1, not 2; a scalar of 0 gives NaN.
Vec2D operator%(const Vec2D& a, const float& scalar)
{
    return Vec2D(std::fmod(a.x, scalar), std::fmod(a.y, scalar));
}

Vec2D operator-(const Vec2D& a)
{
    return Vec2D(-a.x, -a.y);
}

Vec2D operator+(const Vec2D& a)
{
    return a;
}

// Compares exactly, without tolerance, so tiny rounding differences count as unequal, and a vector
// holding NaN is not equal even to itself.
bool operator==(const Vec2D& a, const Vec2D& b)
{
    return a.x == b.x && a.y == b.y;
}

bool operator!=(const Vec2D& a, const Vec2D& b)
{
    return !(a == b);
}

std::ostream& operator<<(std::ostream& stream, const Vec2D& a)
{
    return stream << "(" << a.x << "," << a.y << ")";
}

// Taken as the reciprocal of fastInvSqrt, so its accuracy is that of fastInvSqrt. When lengths are
// merely compared, vec2SquareLength avoids the root.
float vec2Length(const Vec2D& v)
{
    return 1.0f / fastInvSqrt(vec2SquareLength(v));
}

float vec2SquareLength(const Vec2D& v)
{
    return v.x * v.x + v.y * v.y;
}

void vec2Normalize(Vec2D& out, const Vec2D& in)
{
    // A zero vector has no direction and would be divided by its length, so it is passed through
    // unchanged.
    if (in.x == 0.0f && in.y == 0.0f)
    {
        out = in;
        return;
    }
    // The length is computed before out is written, which lets Normalize pass the same object as
    // input and output.
    const float length = vec2Length(in);
    out.x = in.x / length;
    out.y = in.y / length;
}

float vec2Distance(const Vec2D& a, const Vec2D& b)
{
    return vec2Length(b - a);
}

float vec2SquareDistance(const Vec2D& a, const Vec2D& b)
{
    return vec2SquareLength(b - a);
}

float vec2DotProduct(const Vec2D& a, const Vec2D& b)
{
    return a.x * b.x + a.y * b.y;
}

// Signed area of the parallelogram: (1, 0) and (0, 1) give 1, and swapping them gives -1. Zero
// means parallel, or that one vector is zero.
float vec2CrossProduct(const Vec2D& a, const Vec2D& b)
{
    return a.x * b.y - a.y * b.x;
}
