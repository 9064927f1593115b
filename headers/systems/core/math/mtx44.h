#pragma once

#include <iosfwd>
#include <string>

#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"

union Mtx33;

// A 4x4 float matrix, row-major for column vectors; a transform keeps its translation in 3, 7, 11.
union Mtx44
{
    // Element (row r, column c) at index 4r + c.
    float m[16];

    // The identity.
    Mtx44();
    Mtx44(float m0, float m1, float m2, float m3, float m4, float m5, float m6, float m7, float m8, float m9,
          float m10, float m11, float m12, float m13, float m14, float m15);
    // Copies 16 floats.
    Mtx44(const float* values);
    // The 3x3 block with the identity's fourth row and column.
    Mtx44(const Mtx33& other);
    // Sixteen comma-separated numbers, read leniently; missing ones are 0.
    Mtx44(const std::string& text);

    Mtx44& operator=(const float* values);
    Mtx44& operator=(const Mtx33& other);

    // The sixteen elements as "%f" joined by ", ".
    operator std::string() const;

    // No range check.
    float& operator[](int i);
    float operator[](int i) const;
    const float* get() const;

    void Identity();
    void Zero();
    void Transpose();
    Mtx44 transposed() const;
    // Inverts in place; a matrix with a zero or NaN determinant becomes the identity.
    void Inverse();
    // An inverted copy; NaN elements for a singular matrix.
    Mtx44 inversed() const;

    // this = this * other.
    Mtx44& operator*=(const Mtx44& other);
    Mtx44& operator+=(const Mtx44& other);
    Mtx44& operator-=(const Mtx44& other);
};

Mtx44 operator*(const Mtx44& a, const Mtx44& b);
Mtx44 operator*(const Mtx44& a, const float& scalar);
Mtx44 operator+(const Mtx44& a, const Mtx44& b);
Mtx44 operator-(const Mtx44& a, const Mtx44& b);
// The point (x, y, z, 1) transformed; row 3 is ignored and nothing is divided by w.
Vec3D operator*(const Mtx44& m, const Vec3D& p);
Vec4D operator*(const Mtx44& m, const Vec4D& v);
// Exact comparison of all sixteen elements.
bool operator==(const Mtx44& a, const Mtx44& b);
bool operator!=(const Mtx44& a, const Mtx44& b);
// Four rows of space-separated elements, each of the first three ended by std::endl.
std::ostream& operator<<(std::ostream& stream, const Mtx44& m);

Mtx44 mtx44Identity();
Mtx44 mtx44Zero();
// Sets elements 3, 7 and 11 only.
void mtx44Translate(Mtx44& m, const Vec3D& t);
void mtx44Translate(Mtx44& m, float x, float y, float z);
// Sets elements 0, 5 and 10 only.
void mtx44Scale(Mtx44& m, const Vec3D& s);
void mtx44Scale(Mtx44& m, float x, float y, float z);
// The single-axis rotations write only their four elements.
void mtx44RotXRad(Mtx44& m, float a);
void mtx44RotXDeg(Mtx44& m, float a);
void mtx44RotYRad(Mtx44& m, float a);
void mtx44RotYDeg(Mtx44& m, float a);
void mtx44RotZRad(Mtx44& m, float a);
void mtx44RotZDeg(Mtx44& m, float a);
// m becomes Rz(z) * Ry(y) * Rx(x); all sixteen elements are written.
void mtx44RotRad(Mtx44& m, float x, float y, float z);
void mtx44RotDeg(Mtx44& m, float x, float y, float z);
// out may be in.
void mtx44Transpose(Mtx44& out, const Mtx44& in);
// Inverts through the reciprocal estimate; a singular matrix gives NaN elements and det; out may be in.
void mtx44Inverse(Mtx44& out, const Mtx44& in, float* det);

// Euler degrees, scale and position of a transform, kept near previousRotation; pointers may be null.
void mtxToTransformations(const Mtx44& m, Vec3D* rotation, Vec3D* scale, Vec3D* position,
                          Vec3D* previousRotation);
// Moves negative angles into [0, 360) and snaps x and z at 359.9 or more to 0.
void correctAngleDomains(Vec3D& angles);
// Swaps angles for the equivalent (x +- 180, 180 - y, z +- 180) when that lies closer to old.
void orientRotationToOldRotation(Vec3D& angles, const Vec3D& old);
