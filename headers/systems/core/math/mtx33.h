#pragma once

#include <iosfwd>
#include <string>

#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"

union Mtx44;

// A 3x3 float matrix, row-major for column vectors: 2D transforms, rotation parts, inertia tensors.
union Mtx33
{
    // Element (row r, column c) at index 3r + c.
    float m[9];

    // The identity.
    Mtx33();
    Mtx33(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8);
    // Copies 9 floats.
    Mtx33(const float* values);
    // The upper-left 3x3 block.
    Mtx33(const Mtx44& other);
    // Nine comma-separated numbers, read leniently; missing ones are 0.
    Mtx33(const std::string& text);

    Mtx33& operator=(const float* values);
    Mtx33& operator=(const Mtx44& other);

    // The nine elements as "%f" joined by ", ".
    operator std::string() const;

    // No range check.
    float& operator[](int i);
    const float& operator[](int i) const;
    const float* get() const;

    void Identity();
    void Zero();
    void Transpose();
    Mtx33 transposed() const;
    // Inverts in place; a singular matrix is left unchanged.
    void Inverse();
    // An inverted copy; the identity for a singular matrix.
    Mtx33 inversed() const;

    // this = this * other.
    Mtx33& operator*=(const Mtx33& other);
    Mtx33& operator+=(const Mtx33& other);
    Mtx33& operator-=(const Mtx33& other);
};

Mtx33 operator*(const Mtx33& a, const Mtx33& b);
Mtx33 operator*(const Mtx33& a, const float& scalar);
Mtx33 operator+(const Mtx33& a, const Mtx33& b);
Mtx33 operator-(const Mtx33& a, const Mtx33& b);
// The point (x, y, 1) transformed; row 2 is ignored.
Vec2D operator*(const Mtx33& m, const Vec2D& p);
Vec3D operator*(const Mtx33& m, const Vec3D& v);
// Three rows "|a,b,c|" separated by line ends.
std::ostream& operator<<(std::ostream& stream, const Mtx33& m);

Mtx33 mtx33Identity();
Mtx33 mtx33Zero();
// Sets elements 2 and 5 only.
void mtx33Translate(Mtx33& m, const Vec2D& t);
void mtx33Translate(Mtx33& m, float x, float y);
// Sets elements 0 and 4 only.
void mtx33Scale(Mtx33& m, const Vec2D& s);
void mtx33Scale(Mtx33& m, float x, float y);
// m becomes the 2D rotation by a radians.
void mtx33RotRad(Mtx33& m, float a);
void mtx33RotDeg(Mtx33& m, float a);
// out may be in.
void mtx33Transpose(Mtx33& out, const Mtx33& in);
// Writes the determinant to det when given; out is left unchanged when |det| <= 2^-52; out may be in.
void mtx33Inverse(Mtx33& out, const Mtx33& in, float* det);
