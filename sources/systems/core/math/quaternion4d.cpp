/*
 * Stores rotations as quaternions and converts them to and from axis and angle, Euler angles,
 * matrices and text. Angles go in as radians, but GetRotationVector and GetEulerAngles return
 * degrees. The conversions assume unit length: Integrate and both interpolators finish with
 * NormalizeQuat to keep it, while products and constructors do not. The matrix overloads of the
 * interpolators compute the quaternion first and pass it through ToMat4.
 */
#include "systems/core/math/quaternion4d.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "systems/core/math/mathfunctions.h"
#include "systems/core/math/mathtext.h"

namespace
{
// 2^-23: squared lengths below it are not normalised, and scale factors below it are not applied.
constexpr float NormalizeEpsilon = std::bit_cast<float>(std::uint32_t{0x34000000});
// 0.0001: quaternions closer than this are interpolated linearly.
constexpr float SlerpLinearBound = std::bit_cast<float>(std::uint32_t{0x38D1B717});

float ToDegrees(float radians)
{
    return (radians * 180.0f) / Math::PI;
}
}

Quaternion4D::Quaternion4D() : x(0.0f), y(0.0f), z(0.0f), w(1.0f) {}

Quaternion4D::Quaternion4D(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

Quaternion4D::Quaternion4D(const Vec4D& other) : x(other.x), y(other.y), z(other.z), w(other.w) {}

Quaternion4D::Quaternion4D(const float& angle, const Vec3D& axis)
{
    Set(axis, angle);
}

// Missing components stay 0, w included, so "1,2" gives (1, 2, 0, 0). Each parse receives
// everything after its comma, later components included.
Quaternion4D::Quaternion4D(const std::string& text) : x(0.0f), y(0.0f), z(0.0f), w(0.0f)
{
    float* components[] = {&x, &y, &z, &w};
    *components[0] = Math::StrictFloat(text);
    std::size_t comma = std::string::npos;
    for (int i = 1; i < 4; ++i)
    {
        comma = text.find(',', comma == std::string::npos ? 0 : comma + 1);
        if (comma == std::string::npos)
            return;
        *components[i] = Math::StrictFloat(text.substr(comma + 1));
    }
}

// The axis must have unit length, since it is not normalised here. A quarter turn about z, angle
// 1.5708, gives z = w = 0.7071.
void Quaternion4D::Set(const Vec3D& axis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    x = axis.x * s;
    y = axis.y * s;
    z = axis.z * s;
    w = std::cos(angle * 0.5f);
}

Quaternion4D::operator std::string() const
{
    const float values[] = {x, y, z, w};
    return Math::FloatsToText(values, 4);
}

Vec3D Quaternion4D::GetVector() const
{
    return Vec3D(x, y, z);
}

// Undoes Set: acos(w) is half the angle, and k is 1 over the sine of that half.
void Quaternion4D::GetAxisAngle(Vec3D& axis, float& angle) const
{
    angle = 2.0f * std::acos(w);
    const float k = fastInvSqrt(1.0f - w * w);
    // At w = 1 or -1 the sine is 0 and the axis is undefined; an infinite k shows up here as a
    // zero reciprocal.
    if (1.0f / k == 0.0f)
        axis = Vec3D();
    else
        axis = Vec3D(k * x, k * y, k * z);
}

Vec3D Quaternion4D::GetRotationVector() const
{
    Vec3D axis;
    float angle = 0.0f;
    GetAxisAngle(axis, angle);
    Vec3D result = axis * ToDegrees(angle);
    // Rounding can push w just past 1, which makes the angle NaN; such a rotation is reported as
    // zero.
    for (float& component : result.v)
        if (std::isnan(component))
            component = 0.0f;
    return result;
}

Vec3D Quaternion4D::GetEulerAngles(Vec3D::Format format) const
{
    float ax = 0.0f, ay = 0.0f, az = 0.0f;
    switch (format)
    {
    case Vec3D::ZYX:
    {
        ax = std::atan2(2.0f * (x * w + y * z), 1.0f - 2.0f * (x * x + y * y));
        const float s = 2.0f * (w * y - x * z);
        // Rounding can carry s past 1 near a 90 degree pitch, where asin would return NaN, so the
        // angle is pinned to a quarter turn with the sign of s.
        ay = std::fabs(s) >= 1.0f ? std::copysign(Math::HALF_PI, s) : std::asin(s);
        az = std::atan2(2.0f * (x * y + z * w), 1.0f - 2.0f * (y * y + z * z));
        break;
    }
    case Vec3D::XYZ:
        ay = std::asin(2.0f * (z * x + y * w));
        az = std::atan2(2.0f * (z * w - y * x), x * x + w * w - y * y - z * z);
        ax = std::atan2(2.0f * (x * w - y * z), w * w - x * x - y * y + z * z);
        break;
    default:
        throw std::runtime_error("Please add your case");
    }
    return Vec3D(ToDegrees(ax), ToDegrees(ay), ToDegrees(az));
}

void Quaternion4D::Inversed()
{
    x = -x;
    y = -y;
    z = -z;
}

// The conjugate equals the inverse only for unit quaternions.
Quaternion4D Quaternion4D::Inverse() const
{
    return Quaternion4D(-x, -y, -z, w);
}

// Describes the same rotation, because ToMat3 uses products of two components and the signs
// cancel. QuaternionNlerp relies on this to take the shorter arc.
Quaternion4D Quaternion4D::InverseAll() const
{
    return Quaternion4D(-x, -y, -z, -w);
}

const Quaternion4D Quaternion4D::operator*(const Quaternion4D& q) const
{
    return Quaternion4D(x * q.w + w * q.x + y * q.z - z * q.y, y * q.w + w * q.y + z * q.x - x * q.z,
                        z * q.w + w * q.z + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z);
}

Quaternion4D Quaternion4D::operator*=(const Quaternion4D& q)
{
    *this = *this * q;
    return *this;
}

// First-order step: adds half of spin times the orientation, with the velocity in radians per unit
// of dt. From identity, 1 radian about z with dt = 0.1 gives z = 0.05 and w = 1 before
// normalising.
void Quaternion4D::Integrate(const Vec3D& angularVelocity, float dt)
{
    const Quaternion4D spin(dt * angularVelocity.x, dt * angularVelocity.y, dt * angularVelocity.z, 0.0f);
    const Quaternion4D d = spin * *this;
    x += 0.5f * d.x;
    y += 0.5f * d.y;
    z += 0.5f * d.z;
    w += 0.5f * d.w;
    NormalizeQuat(*this, *this);
}

const Mtx33 Quaternion4D::ToMat3() const
{
    const float xx = x * x, yy = y * y, zz = z * z, ww = w * w;
    return Mtx33(xx + ww - yy - zz, 2.0f * (y * x - z * w), 2.0f * (y * w + z * x),
                 2.0f * (z * w + y * x), (ww - xx) + yy - zz, 2.0f * (z * y - x * w),
                 2.0f * (z * x - y * w), 2.0f * (z * y + x * w), (ww - xx) - yy + zz);
}

const Mtx44 Quaternion4D::ToMat4() const
{
    return Mtx44(ToMat3());
}

float QuaternionDotProduct(const Quaternion4D& a, const Quaternion4D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// A near-zero input keeps x, y and z but gets w = 1, which is close to identity. The result is
// built whole before it is assigned, so out and in may be the same object.
void NormalizeQuat(Quaternion4D& out, const Quaternion4D& in)
{
    const float s = in.w * in.w + in.x * in.x + in.y * in.y + in.z * in.z;
    if (s < NormalizeEpsilon)
    {
        out = Quaternion4D(in.x, in.y, in.z, 1.0f);
        return;
    }
    const float k = fastInvSqrt(s);
    if (k > NormalizeEpsilon)
        out = Quaternion4D(k * in.x, k * in.y, k * in.z, k * in.w);
    else
        out = in;
}

Quaternion4D QuaternionInterpolate(const Vec4D& a, const Vec4D& b, double t)
{
    Vec4D end = b;
    float c = vec4DotProduct(a, end);
    // A negative dot product means the long way round; negating one end keeps its rotation and
    // shortens the path.
    if (c < 0.0f)
    {
        c = -c;
        end = -end;
    }
    double s0 = 1.0 - t;
    double s1 = t;
    // Nearly equal ends would divide by a sine close to 0, and a c rounded above 1 would make acos
    // NaN; both keep the linear weights. For c = 0.7071 and t = 0.5, both weights become 0.3827 /
    // 0.7071 = 0.5412.
    if (1.0f - c > SlerpLinearBound)
    {
        const double theta = std::acos(c);
        const double sinTheta = std::sin(theta);
        s0 = std::sin(s0 * theta) / sinTheta;
        s1 = std::sin(theta * t) / sinTheta;
    }
    const float w0 = static_cast<float>(s0);
    const float w1 = static_cast<float>(s1);
    Quaternion4D q(w0 * a.x + w1 * end.x, w0 * a.y + w1 * end.y, w0 * a.z + w1 * end.z, w0 * a.w + w1 * end.w);
    NormalizeQuat(q, q);
    return q;
}

void QuaternionInterpolate(Mtx44& out, const Vec4D& a, const Vec4D& b, double t)
{
    out = QuaternionInterpolate(a, b, t).ToMat4();
}

// Blends components linearly, so the turning speed varies slightly with t, unlike
// QuaternionInterpolate. The blend cuts across the arc and comes out shorter than 1, hence the
// final normalising.
Quaternion4D QuaternionNlerp(const Quaternion4D& a, const Quaternion4D& b, double t)
{
    const Quaternion4D end = QuaternionDotProduct(a, b) < 0.0f ? b.InverseAll() : b;
    const auto lerp = [t](float from, float to) {
        return static_cast<float>((static_cast<double>(to) - from) * t + from);
    };
    Quaternion4D q(lerp(a.x, end.x), lerp(a.y, end.y), lerp(a.z, end.z), lerp(a.w, end.w));
    NormalizeQuat(q, q);
    return q;
}

void QuaternionNlerp(Mtx44& out, const Quaternion4D& a, const Quaternion4D& b, double t)
{
    out = QuaternionNlerp(a, b, t).ToMat4();
}

Quaternion4D YPRToQuat(const float& yaw, const float& pitch, const float& roll)
{
    const double cy = std::cos(yaw * 0.5), sy = std::sin(yaw * 0.5);
    const double cp = std::cos(pitch * 0.5), sp = std::sin(pitch * 0.5);
    const double cr = std::cos(roll * 0.5), sr = std::sin(roll * 0.5);
    return Quaternion4D(static_cast<float>(sr * cp * cy - cr * sp * sy), static_cast<float>(cr * sp * cy + sr * cp * sy),
                        static_cast<float>(cr * cp * sy - sr * sp * cy), static_cast<float>(cr * cp * cy + sr * sp * sy));
}

// Uses the slot layout of GetEulerAngles with ZYX, roll in x and yaw in z, but expects radians
// where that method returns degrees.
Quaternion4D YPRToQuat(const Vec3D& angles)
{
    return YPRToQuat(angles.z, angles.y, angles.x);
}
