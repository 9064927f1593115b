#pragma once

#include <string>

#include "systems/core/math/mtx33.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"

// A rotation quaternion: vector part (x, y, z), scalar part w stored last.
struct Quaternion4D
{
    float x, y, z, w;

    // The identity rotation (0, 0, 0, 1).
    Quaternion4D();
    Quaternion4D(float x, float y, float z, float w);
    Quaternion4D(const Vec4D& other);
    // The turn by angle radians about axis, which is not normalised first.
    Quaternion4D(const float& angle, const Vec3D& axis);
    // Reads "x, y, z, w" strictly: throws std::invalid_argument or std::out_of_range on a bad number.
    Quaternion4D(const std::string& text);

    // Assigns the turn by angle radians about axis (axis first, unlike the constructor).
    void Set(const Vec3D& axis, float angle);

    // x, y, z, w as "%f" joined by ", ".
    operator std::string() const;

    Vec3D GetVector() const;
    // Angle in radians; the axis is (0, 0, 0) for the identity.
    void GetAxisAngle(Vec3D& axis, float& angle) const;
    // The axis scaled by the angle in degrees, NaN components replaced by 0.
    Vec3D GetRotationVector() const;
    // Euler angles in degrees; ZYX is the engine's convention; throws std::runtime_error for other values.
    Vec3D GetEulerAngles(Vec3D::Format format) const;

    // Conjugates in place.
    void Inversed();
    // The conjugate (-x, -y, -z, w).
    Quaternion4D Inverse() const;
    // (-x, -y, -z, -w): the same rotation.
    Quaternion4D InverseAll() const;

    // this * q: rotates by q first, then by this.
    const Quaternion4D operator*(const Quaternion4D& q) const;
    Quaternion4D operator*=(const Quaternion4D& q);

    // Advances by the angular velocity (world axes, radians per unit) over dt, then normalises.
    void Integrate(const Vec3D& angularVelocity, float dt);

    // The rotation matrix, scaled by the squared length.
    const Mtx33 ToMat3() const;
    const Mtx44 ToMat4() const;
};

float QuaternionDotProduct(const Quaternion4D& a, const Quaternion4D& b);
// Multiplies by fastInvSqrt of the squared length; a near-zero quaternion gets w = 1; out may be in.
void NormalizeQuat(Quaternion4D& out, const Quaternion4D& in);
// Spherical interpolation along the shorter arc; t is not clamped.
Quaternion4D QuaternionInterpolate(const Vec4D& a, const Vec4D& b, double t);
void QuaternionInterpolate(Mtx44& out, const Vec4D& a, const Vec4D& b, double t);
// Normalised linear interpolation along the shorter arc; t is not clamped.
Quaternion4D QuaternionNlerp(const Quaternion4D& a, const Quaternion4D& b, double t);
void QuaternionNlerp(Mtx44& out, const Quaternion4D& a, const Quaternion4D& b, double t);
// The quaternion of Rz(yaw) * Ry(pitch) * Rx(roll), in radians.
Quaternion4D YPRToQuat(const float& yaw, const float& pitch, const float& roll);
// The quaternion of the Euler rotation angles (x, y, z) in radians.
Quaternion4D YPRToQuat(const Vec3D& angles);
