/*
 * Implements a four-component float vector used for homogeneous coordinates, planes and raw
 * quaternion values. Arithmetic, lengths, distances and the dot product treat w like the other
 * components; the cross product is the exception and works on x, y and z alone. Member length
 * methods forward to the vec4 free functions, and PntNotation and VecNotation choose the w that
 * separates points from directions.
 */
#include "systems/core/math/vec4d.h"

#include <cmath>
#include <ostream>

#include "systems/core/math/mathfunctions.h"
#include "systems/core/math/mathtext.h"
#include "systems/core/math/quaternion4d.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"

// Here w starts at 0, whereas a default Quaternion4D has w = 1, so a default Vec4D is not the
// identity rotation.
Vec4D::Vec4D() : v{0.0f, 0.0f, 0.0f, 0.0f} {}

Vec4D::Vec4D(int x_, int y_, int z_, int w_)
    : v{static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(z_), static_cast<float>(w_)}
{
}

Vec4D::Vec4D(float x_, float y_, float z_, float w_) : v{x_, y_, z_, w_} {}

// The components not named by direction stay 0, including w.
Vec4D::Vec4D(float value, Direction direction) : v{0.0f, 0.0f, 0.0f, 0.0f}
{
    switch (direction)
    {
    case W: w = value; break;
    case X: x = value; break;
    case Y: y = value; break;
    case Z: z = value; break;
    default: break;
    }
}

Vec4D::Vec4D(const Vec3D& other, float w_) : v{other.x, other.y, other.z, w_} {}

Vec4D::Vec4D(const Vec2D& other, float z_, float w_) : v{other.x, other.y, z_, w_} {}

// Copies the components in order, and Quaternion4D has the matching constructor, so converting
// there and back changes nothing.
Vec4D::Vec4D(const Quaternion4D& other) : v{other.x, other.y, other.z, other.w} {}

// Sets no component itself; the values, also for short or empty text, are whatever LenientFloats
// writes into v.
Vec4D::Vec4D(const std::string& text)
{
    Math::LenientFloats(text, v, 4);
}

// Reads four floats, so the pointer must refer to at least that many.
Vec4D& Vec4D::operator=(const float* const values)
{
    x = values[0];
    y = values[1];
    z = values[2];
    w = values[3];
    return *this;
}

Vec4D::operator std::string() const
{
    return Math::FloatsToText(v, 4);
}

Vec4D& Vec4D::operator+=(const Vec4D& other)
{
    x += other.x;
    y += other.y;
    z += other.z;
    w += other.w;
    return *this;
}

Vec4D& Vec4D::operator-=(const Vec4D& other)
{
    x -= other.x;
    y -= other.y;
    z -= other.z;
    w -= other.w;
    return *this;
}

Vec4D& Vec4D::operator*=(const Vec4D& other)
{
    x *= other.x;
    y *= other.y;
    z *= other.z;
    w *= other.w;
    return *this;
}

// Also divides by other.w, so a divisor made by VecNotation, with w = 0, gives infinity or NaN in
// w.
Vec4D& Vec4D::operator/=(const Vec4D& other)
{
    x /= other.x;
    y /= other.y;
    z /= other.z;
    w /= other.w;
    return *this;
}

Vec4D& Vec4D::operator*=(const float& scalar)
{
    x *= scalar;
    y *= scalar;
    z *= scalar;
    w *= scalar;
    return *this;
}

Vec4D& Vec4D::operator/=(const float& scalar)
{
    x /= scalar;
    y /= scalar;
    z /= scalar;
    w /= scalar;
    return *this;
}

Vec4D& Vec4D::operator++()
{
    x += 1.0f;
    y += 1.0f;
    z += 1.0f;
    w += 1.0f;
    return *this;
}

Vec4D& Vec4D::operator--()
{
    x -= 1.0f;
    y -= 1.0f;
    z -= 1.0f;
    w -= 1.0f;
    return *this;
}

// Returns the value from before the increment, at the price of a copy that the prefix form avoids.
Vec4D Vec4D::operator++(int)
{
    const Vec4D before = *this;
    ++*this;
    return before;
}

Vec4D Vec4D::operator--(int)
{
    const Vec4D before = *this;
    --*this;
    return before;
}

float& Vec4D::operator[](int i)
{
    return v[i];
}

const float& Vec4D::operator[](int i) const
{
    return v[i];
}

float Vec4D::magnitude() const
{
    return vec4Length(*this);
}

float Vec4D::sqrMagnitude() const
{
    return vec4SquareLength(*this);
}

Vec4D Vec4D::normalized() const
{
    Vec4D result;
    vec4Normalize(result, *this);
    return result;
}

void Vec4D::Normalize()
{
    vec4Normalize(*this, *this);
}

float Vec4D::manhattanDistance() const
{
    return std::fabs(x) + std::fabs(y) + std::fabs(z) + std::fabs(w);
}

// With w = 1 a 4x4 transform applies its translation to the result.
Vec4D PntNotation(const Vec3D& p)
{
    return Vec4D(p, 1.0f);
}

// With w = 0 the translation drops out, so a direction is rotated and scaled but not moved.
Vec4D VecNotation(const Vec3D& d)
{
    return Vec4D(d, 0.0f);
}

Vec4D operator+(const Vec4D& a, const Vec4D& b)
{
    return Vec4D(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}

Vec4D operator-(const Vec4D& a, const Vec4D& b)
{
    return Vec4D(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}

Vec4D operator*(const Vec4D& a, const Vec4D& b)
{
    return Vec4D(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
}

Vec4D operator/(const Vec4D& a, const Vec4D& b)
{
    return Vec4D(a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w);
}

Vec4D operator*(const Vec4D& a, const float& scalar)
{
    return Vec4D(a.x * scalar, a.y * scalar, a.z * scalar, a.w * scalar);
}

Vec4D operator*(const float& scalar, const Vec4D& a)
{
    return Vec4D(a.x * scalar, a.y * scalar, a.z * scalar, a.w * scalar);
}

Vec4D operator/(const Vec4D& a, const float& scalar)
{
    return Vec4D(a.x / scalar, a.y / scalar, a.z / scalar, a.w / scalar);
}

Vec4D operator%(const Vec4D& a, const float& scalar)
{
    return Vec4D(std::fmod(a.x, scalar), std::fmod(a.y, scalar), std::fmod(a.z, scalar),
                 std::fmod(a.w, scalar));
}

Vec4D operator-(const Vec4D& a)
{
    return Vec4D(-a.x, -a.y, -a.z, -a.w);
}

Vec4D operator+(const Vec4D& a)
{
    return a;
}

// Exact comparison that includes w, so a point and a direction with equal x, y and z differ.
bool operator==(const Vec4D& a, const Vec4D& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

bool operator!=(const Vec4D& a, const Vec4D& b)
{
    return !(a == b);
}

std::ostream& operator<<(std::ostream& stream, const Vec4D& a)
{
    return stream << "(" << a.x << "," << a.y << "," << a.z << "," << a.w << ")";
}

// Counts w as well: a point from PntNotation at (3, 4, 0) has squared length 26, not 25.
float vec4Length(const Vec4D& v)
{
    return 1.0f / fastInvSqrt(vec4SquareLength(v));
}

float vec4SquareLength(const Vec4D& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w;
}

void vec4Normalize(Vec4D& out, const Vec4D& in)
{
    // Returning early avoids dividing a zero vector by its length; a nonzero w alone is enough to
    // go on.
    if (in.x == 0.0f && in.y == 0.0f && in.z == 0.0f && in.w == 0.0f)
    {
        out = in;
        return;
    }
    // Scales w too, so (3, 0, 0, 4) becomes (0.6, 0, 0, 0.8). This is not a perspective divide,
    // which would make w equal to 1.
    const float length = vec4Length(in);
    out.x = in.x / length;
    out.y = in.y / length;
    out.z = in.z / length;
    out.w = in.w / length;
}

// For two points with w = 1 the w difference is 0, so this is the ordinary distance in space.
float vec4Distance(const Vec4D& a, const Vec4D& b)
{
    return vec4Length(b - a);
}

float vec4SquareDistance(const Vec4D& a, const Vec4D& b)
{
    return vec4SquareLength(b - a);
}

float vec4DotProduct(const Vec4D& a, const Vec4D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Ignores both w inputs and returns w = 0, which marks the result as a direction. (1,0,0) ×
// (0,1,0) gives (0,0,1), and swapping the operands negates it.
Vec4D vec4CrossProduct(const Vec4D& a, const Vec4D& b)
{
    return Vec4D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f);
}
