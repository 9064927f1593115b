#pragma once

#include <iosfwd>
#include <string>

#include "systems/audio/fmodtypes.h"
#include "systems/core/math/fastinvsqrt.h"

union Vec2D;
union Vec4D;

// Three floats: positions, directions, scales and Euler rotations in degrees.
union Vec3D
{
    enum Direction : int
    {
        X = 0,
        Y = 1,
        Z = 2
    };

    // The Euler axis order of Quaternion4D::GetEulerAngles.
    enum Format : int
    {
        XYZ = 0,
        ZYX = 1
    };

    struct
    {
        float x, y, z;
    };
    float v[3];

    Vec3D();
    Vec3D(int x, int y, int z);
    Vec3D(float x, float y, float z);
    // The value on one axis; any other direction value gives (0, 0, 0).
    Vec3D(float value, Direction direction);
    Vec3D(const Vec2D& other, float z);
    Vec3D(const Vec3D& other, float z);
    Vec3D(const Vec3D& other, float y, float z);
    Vec3D(const Vec4D& other);
    // Reads "x, y, z": x strictly as a double (throws on a missing number), y and z leniently.
    Vec3D(const std::string& text);

    Vec3D& operator=(const Vec4D& other);
    Vec3D& operator=(const float* const values);

    // The components as "%f" joined by ", ".
    operator std::string() const;
    operator FMOD_VECTOR() const;

    Vec3D& operator+=(const Vec3D& other);
    Vec3D& operator-=(const Vec3D& other);
    Vec3D& operator*=(const Vec3D& other);
    Vec3D& operator/=(const Vec3D& other);
    Vec3D& operator*=(const float& scalar);
    Vec3D& operator/=(const float& scalar);
    Vec3D& operator++();
    Vec3D& operator--();
    Vec3D operator++(int);
    Vec3D operator--(int);

    // No range check: callers pass 0 to 2.
    float& operator[](int i);
    const float& operator[](int i) const;

    // The fast length, within 0.17 %.
    float magnitude() const;
    float sqrMagnitude() const;
    Vec3D normalized() const;
    void Normalize();
    // The sum of the absolute components.
    float manhattanDistance() const;
};

Vec3D operator+(const Vec3D& a, const Vec3D& b);
Vec3D operator-(const Vec3D& a, const Vec3D& b);
Vec3D operator*(const Vec3D& a, const Vec3D& b);
Vec3D operator/(const Vec3D& a, const Vec3D& b);
Vec3D operator*(const Vec3D& a, const float& scalar);
Vec3D operator*(const float& scalar, const Vec3D& a);
Vec3D operator/(const Vec3D& a, const float& scalar);
// Each component's fmodf remainder, with the component's sign.
Vec3D operator%(const Vec3D& a, const float& scalar);
Vec3D operator-(const Vec3D& a);
Vec3D operator+(const Vec3D& a);
// Exact comparison: -0 equals 0, a NaN component is unequal.
bool operator==(const Vec3D& a, const Vec3D& b);
bool operator!=(const Vec3D& a, const Vec3D& b);
// Writes "(x, y, z)".
std::ostream& operator<<(std::ostream& stream, const Vec3D& a);

float vec3Length(const Vec3D& v);
float vec3SquareLength(const Vec3D& v);
// out = in divided by its fast length; the zero vector stays zero; out may be in.
void vec3Normalize(Vec3D& out, const Vec3D& in);
float vec3Distance(const Vec3D& a, const Vec3D& b);
float vec3SquareDistance(const Vec3D& a, const Vec3D& b);
float vec3DotProduct(const Vec3D& a, const Vec3D& b);
Vec3D vec3CrossProduct(const Vec3D& a, const Vec3D& b);

// The plane (n, n.p0) through three points, n by the right-hand rule; (0, 0, 0, 0) when degenerate.
Vec4D constructPlane(const Vec3D& p0, const Vec3D& p1, const Vec3D& p2);
// The Euler angles in degrees that point an object's local -Z axis from `from` towards `to`.
Vec3D LookAt(const Vec3D& from, const Vec3D& to, const Vec3D& up);

// [SECTION] Inline: the arithmetic every shape test and solver pass runs in its inner loops

inline Vec3D::Vec3D() : v{0.0f, 0.0f, 0.0f} {}

inline Vec3D::Vec3D(float x_, float y_, float z_) : v{x_, y_, z_} {}

inline Vec3D& Vec3D::operator+=(const Vec3D& other)
{
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
}

inline Vec3D& Vec3D::operator-=(const Vec3D& other)
{
    x -= other.x;
    y -= other.y;
    z -= other.z;
    return *this;
}

inline Vec3D& Vec3D::operator*=(const float& scalar)
{
    x *= scalar;
    y *= scalar;
    z *= scalar;
    return *this;
}

inline Vec3D operator+(const Vec3D& a, const Vec3D& b)
{
    return Vec3D(a.x + b.x, a.y + b.y, a.z + b.z);
}

inline Vec3D operator-(const Vec3D& a, const Vec3D& b)
{
    return Vec3D(a.x - b.x, a.y - b.y, a.z - b.z);
}

inline Vec3D operator*(const Vec3D& a, const float& scalar)
{
    return Vec3D(a.x * scalar, a.y * scalar, a.z * scalar);
}

inline Vec3D operator*(const float& scalar, const Vec3D& a)
{
    return Vec3D(a.x * scalar, a.y * scalar, a.z * scalar);
}

inline Vec3D operator-(const Vec3D& a)
{
    return Vec3D(-a.x, -a.y, -a.z);
}

inline float vec3Length(const Vec3D& v)
{
    return 1.0f / fastInvSqrt(vec3SquareLength(v));
}

inline float vec3SquareLength(const Vec3D& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

inline void vec3Normalize(Vec3D& out, const Vec3D& in)
{
    if (in.x == 0.0f && in.y == 0.0f && in.z == 0.0f)
    {
        out = in;
        return;
    }
    const float length = vec3Length(in);
    out.x = in.x / length;
    out.y = in.y / length;
    out.z = in.z / length;
}

inline float vec3DotProduct(const Vec3D& a, const Vec3D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3D vec3CrossProduct(const Vec3D& a, const Vec3D& b)
{
    return Vec3D(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
