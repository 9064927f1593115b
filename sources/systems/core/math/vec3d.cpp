/*
 * Implements part of a three-component float vector, along with two geometric helpers built on it,
 * one deriving a plane from three points and one turning a view direction into Euler angles.
 * Construction and conversion cover text, FMOD_VECTOR and the two- and four-component vectors. The
 * length methods forward to the vec3 free functions, and the operators work component by component
 * without checking divisors.
 */
#include "systems/core/math/vec3d.h"

#include <cmath>
#include <ostream>

#include "systems/core/math/mathfunctions.h"
#include "systems/core/math/mathtext.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec4d.h"

Vec3D::Vec3D(int x_, int y_, int z_)
    : v{static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(z_)}
{
}

Vec3D::Vec3D(float value, Direction direction) : v{0.0f, 0.0f, 0.0f}
{
    switch (direction)
    {
    case X: x = value; break;
    case Y: y = value; break;
    case Z: z = value; break;
    default: break;
    }
}

Vec3D::Vec3D(const Vec2D& other, float z_) : v{other.x, other.y, z_} {}

// Keeps x and y of the other vector and replaces its z; the overload below keeps x alone.
Vec3D::Vec3D(const Vec3D& other, float z_) : v{other.x, other.y, z_} {}

Vec3D::Vec3D(const Vec3D& other, float y_, float z_) : v{other.x, y_, z_} {}

Vec3D::Vec3D(const Vec4D& other) : v{other.x, other.y, other.z} {}

// Missing components stay 0, so "1,2" gives (1, 2, 0).
Vec3D::Vec3D(const std::string& text) : v{0.0f, 0.0f, 0.0f}
{
    x = Math::StrictDoubleAsFloat(text);
    const std::size_t first = text.find(',');
    if (first == std::string::npos)
        return;
    // If the comma ends the text, this points at the terminating null, so the parser sees an empty
    // string.
    y = Math::LenientFloat(text.c_str() + first + 1);
    const std::size_t second = text.find(',', first + 1);
    if (second != std::string::npos)
        z = Math::LenientFloat(text.c_str() + second + 1);
}

// Drops w without dividing by it.
Vec3D& Vec3D::operator=(const Vec4D& other)
{
    x = other.x;
    y = other.y;
    z = other.z;
    return *this;
}

// Reads three floats, so the pointer must refer to at least that many.
Vec3D& Vec3D::operator=(const float* const values)
{
    x = values[0];
    y = values[1];
    z = values[2];
    return *this;
}

Vec3D::operator std::string() const
{
    return Math::FloatsToText(v, 3);
}

Vec3D::operator FMOD_VECTOR() const
{
    return FMOD_VECTOR{x, y, z};
}

Vec3D& Vec3D::operator*=(const Vec3D& other)
{
    x *= other.x;
    y *= other.y;
    z *= other.z;
    return *this;
}

Vec3D& Vec3D::operator/=(const Vec3D& other)
{
    x /= other.x;
    y /= other.y;
    z /= other.z;
    return *this;
}

Vec3D& Vec3D::operator/=(const float& scalar)
{
    x /= scalar;
    y /= scalar;
    z /= scalar;
    return *this;
}

Vec3D& Vec3D::operator++()
{
    x += 1.0f;
    y += 1.0f;
    z += 1.0f;
    return *this;
}

Vec3D& Vec3D::operator--()
{
    x -= 1.0f;
    y -= 1.0f;
    z -= 1.0f;
    return *this;
}

Vec3D Vec3D::operator++(int)
{
    const Vec3D before = *this;
    ++*this;
    return before;
}

Vec3D Vec3D::operator--(int)
{
    const Vec3D before = *this;
    --*this;
    return before;
}

float& Vec3D::operator[](int i)
{
    return v[i];
}

const float& Vec3D::operator[](int i) const
{
    return v[i];
}

float Vec3D::magnitude() const
{
    return vec3Length(*this);
}

float Vec3D::sqrMagnitude() const
{
    return vec3SquareLength(*this);
}

Vec3D Vec3D::normalized() const
{
    Vec3D result;
    vec3Normalize(result, *this);
    return result;
}

void Vec3D::Normalize()
{
    vec3Normalize(*this, *this);
}

float Vec3D::manhattanDistance() const
{
    return std::fabs(x) + std::fabs(y) + std::fabs(z);
}

Vec3D operator*(const Vec3D& a, const Vec3D& b)
{
    return Vec3D(a.x * b.x, a.y * b.y, a.z * b.z);
}

Vec3D operator/(const Vec3D& a, const Vec3D& b)
{
    return Vec3D(a.x / b.x, a.y / b.y, a.z / b.z);
}

Vec3D operator/(const Vec3D& a, const float& scalar)
{
    return Vec3D(a.x / scalar, a.y / scalar, a.z / scalar);
}

// Each remainder keeps the sign of its component in a, as fmod does.
Vec3D operator%(const Vec3D& a, const float& scalar)
{
    return Vec3D(std::fmod(a.x, scalar), std::fmod(a.y, scalar), std::fmod(a.z, scalar));
}

Vec3D operator+(const Vec3D& a)
{
    return a;
}

bool operator==(const Vec3D& a, const Vec3D& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool operator!=(const Vec3D& a, const Vec3D& b)
{
    return !(a == b);
}

std::ostream& operator<<(std::ostream& stream, const Vec3D& a)
{
    return stream << "(" << a.x << ", " << a.y << ", " << a.z << ")";
}

float vec3Distance(const Vec3D& a, const Vec3D& b)
{
    return vec3Length(b - a);
}

float vec3SquareDistance(const Vec3D& a, const Vec3D& b)
{
    return vec3SquareLength(b - a);
}

// Returns the unit normal in x, y, z and its dot product with p0 in w, so points on the plane
// satisfy n · p = w. For (0,0,5), (1,0,5), (0,1,5) the result is (0, 0, 1, 5). Swapping p1 and p2
// flips the sign of all four values.
Vec4D constructPlane(const Vec3D& p0, const Vec3D& p1, const Vec3D& p2)
{
    const Vec3D v = p2 - p0;
    if (vec3DotProduct(v, v) == 0.0f)
        return Vec4D();
    const Vec3D u = p1 - p0;
    if (vec3DotProduct(u, u) == 0.0f)
        return Vec4D();
    Vec3D n = vec3CrossProduct(u, v);
    // Catches three points on one line, including p1 equal to p2, which the two earlier tests let
    // through. Like them it yields the zero vector, which callers can tell apart because a real
    // plane has a unit normal.
    if (vec3DotProduct(n, n) == 0.0f)
        return Vec4D();
    vec3Normalize(n, n);
    return Vec4D(n, vec3DotProduct(n, p0));
}

// Builds a forward axis f and a right axis r, then reads rotation angles in degrees off that
// frame. Looking along -z with up = +y gives (0, 0, 0). The two points must differ and up must not
// be parallel to the line between them, or the cross product is zero and there is no right axis.
Vec3D LookAt(const Vec3D& from, const Vec3D& to, const Vec3D& up)
{
    Vec3D f;
    vec3Normalize(f, to - from);
    Vec3D r;
    vec3Normalize(r, vec3CrossProduct(f, up));

    // The first argument is the z part of r × f, the frame's true up axis, so up itself need not
    // be perpendicular to f.
    const float x = std::atan2(f.y * r.x - f.x * r.y, -f.z);
    const float s = std::sin(x);
    const float c = std::cos(x);
    const float y = std::atan2(-r.z, std::sqrt(r.x * r.x + r.y * r.y));
    // The x rotation is undone through s and c before z is measured, so z must be computed after
    // x. This keeps z consistent with the chosen x even when y is near 90 degrees.
    const float z = std::atan2(-(s * f.x) - (f.z * r.y - f.y * r.z) * c, (f.x * r.z - f.z * r.x) * c + s * f.y);
    return Vec3D(x * Math::RAD_TO_DEG, y * Math::RAD_TO_DEG, z * Math::RAD_TO_DEG);
}
