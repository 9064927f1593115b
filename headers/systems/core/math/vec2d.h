#pragma once

#include <iosfwd>
#include <string>

struct ImVec2;
union Vec3D;
union Vec4D;

// Two floats: screen and mouse points, sizes and 2D positions.
union Vec2D
{
    enum Direction : int
    {
        X = 0,
        Y = 1
    };

    struct
    {
        float x, y;
    };
    float v[2];

    Vec2D();
    Vec2D(int x, int y);
    Vec2D(float x, float y);
    // The value on one axis; any other direction value gives (0, 0).
    Vec2D(float value, Direction direction);
    Vec2D(const Vec3D& other);
    Vec2D(const Vec4D& other);
    Vec2D(const ImVec2& other);
    // Reads "x, y": x strictly (throws on a missing number), y leniently.
    Vec2D(const std::string& text);

    Vec2D& operator=(const float* const values);

    // The components as "%f" joined by ", ".
    operator std::string() const;
    operator ImVec2() const;

    Vec2D& operator+=(const Vec2D& other);
    Vec2D& operator-=(const Vec2D& other);
    Vec2D& operator*=(const Vec2D& other);
    Vec2D& operator/=(const Vec2D& other);
    Vec2D& operator*=(const float& scalar);
    Vec2D& operator/=(const float& scalar);
    Vec2D& operator++();
    Vec2D& operator--();
    Vec2D operator++(int);
    Vec2D operator--(int);

    // No range check: callers pass 0 or 1.
    float& operator[](int i);
    const float& operator[](int i) const;

    // The fast length, within 0.17 %.
    float magnitude() const;
    float sqrMagnitude() const;
    Vec2D normalized() const;
    void Normalize();
};

Vec2D operator+(const Vec2D& a, const Vec2D& b);
Vec2D operator-(const Vec2D& a, const Vec2D& b);
Vec2D operator*(const Vec2D& a, const Vec2D& b);
Vec2D operator/(const Vec2D& a, const Vec2D& b);
Vec2D operator*(const Vec2D& a, const float& scalar);
Vec2D operator*(const float& scalar, const Vec2D& a);
Vec2D operator/(const Vec2D& a, const float& scalar);
// Each component's fmodf remainder, with the component's sign.
Vec2D operator%(const Vec2D& a, const float& scalar);
Vec2D operator-(const Vec2D& a);
Vec2D operator+(const Vec2D& a);
// Exact comparison: -0 equals 0, a NaN component is unequal.
bool operator==(const Vec2D& a, const Vec2D& b);
bool operator!=(const Vec2D& a, const Vec2D& b);
// Writes "(x,y)".
std::ostream& operator<<(std::ostream& stream, const Vec2D& a);

float vec2Length(const Vec2D& v);
float vec2SquareLength(const Vec2D& v);
// out = in divided by its fast length; the zero vector stays zero; out may be in.
void vec2Normalize(Vec2D& out, const Vec2D& in);
float vec2Distance(const Vec2D& a, const Vec2D& b);
float vec2SquareDistance(const Vec2D& a, const Vec2D& b);
float vec2DotProduct(const Vec2D& a, const Vec2D& b);
// a.x * b.y - a.y * b.x.
float vec2CrossProduct(const Vec2D& a, const Vec2D& b);
