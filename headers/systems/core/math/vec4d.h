#pragma once

#include <iosfwd>
#include <string>

union Vec2D;
union Vec3D;
struct Quaternion4D;

// Four floats: homogeneous points and directions, plane equations and RGBA data.
union Vec4D
{
    enum Direction : int
    {
        W = 0,
        X = 1,
        Y = 2,
        Z = 3
    };

    struct
    {
        float x, y, z, w;
    };
    float v[4];

    Vec4D();
    Vec4D(int x, int y, int z, int w);
    Vec4D(float x, float y, float z, float w);
    // The value on one axis; any other direction value gives (0, 0, 0, 0).
    Vec4D(float value, Direction direction);
    Vec4D(const Vec3D& other, float w);
    Vec4D(const Vec2D& other, float z, float w);
    Vec4D(const Quaternion4D& other);
    // Reads up to four comma-separated numbers leniently; missing ones are 0; never throws.
    Vec4D(const std::string& text);

    Vec4D& operator=(const float* const values);

    // The components as "%f" joined by ", ".
    operator std::string() const;

    Vec4D& operator+=(const Vec4D& other);
    Vec4D& operator-=(const Vec4D& other);
    Vec4D& operator*=(const Vec4D& other);
    Vec4D& operator/=(const Vec4D& other);
    Vec4D& operator*=(const float& scalar);
    Vec4D& operator/=(const float& scalar);
    Vec4D& operator++();
    Vec4D& operator--();
    Vec4D operator++(int);
    Vec4D operator--(int);

    // No range check: callers pass 0 to 3.
    float& operator[](int i);
    const float& operator[](int i) const;

    // The fast length, within 0.17 %.
    float magnitude() const;
    float sqrMagnitude() const;
    Vec4D normalized() const;
    void Normalize();
    // The sum of the absolute components.
    float manhattanDistance() const;
};

// (p, 1): the homogeneous point.
Vec4D PntNotation(const Vec3D& p);
// (d, 0): the homogeneous direction.
Vec4D VecNotation(const Vec3D& d);

Vec4D operator+(const Vec4D& a, const Vec4D& b);
Vec4D operator-(const Vec4D& a, const Vec4D& b);
Vec4D operator*(const Vec4D& a, const Vec4D& b);
Vec4D operator/(const Vec4D& a, const Vec4D& b);
Vec4D operator*(const Vec4D& a, const float& scalar);
Vec4D operator*(const float& scalar, const Vec4D& a);
Vec4D operator/(const Vec4D& a, const float& scalar);
// Each component's fmodf remainder, with the component's sign.
Vec4D operator%(const Vec4D& a, const float& scalar);
Vec4D operator-(const Vec4D& a);
Vec4D operator+(const Vec4D& a);
// Exact comparison: -0 equals 0, a NaN component is unequal.
bool operator==(const Vec4D& a, const Vec4D& b);
bool operator!=(const Vec4D& a, const Vec4D& b);
// Writes "(x,y,z,w)".
std::ostream& operator<<(std::ostream& stream, const Vec4D& a);

float vec4Length(const Vec4D& v);
float vec4SquareLength(const Vec4D& v);
// out = in divided by its fast length; the zero vector stays zero; out may be in.
void vec4Normalize(Vec4D& out, const Vec4D& in);
float vec4Distance(const Vec4D& a, const Vec4D& b);
float vec4SquareDistance(const Vec4D& a, const Vec4D& b);
float vec4DotProduct(const Vec4D& a, const Vec4D& b);
// The cross product of the (x, y, z) parts, with w = 0.
Vec4D vec4CrossProduct(const Vec4D& a, const Vec4D& b);
