/*
 * Evaluates an animation channel's position, scale and rotation keys at a time, or blends the
 * channel's values at two times. Key times are implicit: key i sits at time i, so the whole part
 * of t picks a key pair and the fraction is the interpolation factor. The ToMatrix variants write
 * into a caller's matrix and leave it untouched when the channel has no keys of that kind, whereas
 * the value variants return a fallback.
 */
#include "systems/graphics/keyframesampler.h"

#include "systems/graphics/animation.h"

#include <cmath>
#include <vector>

// Returns the first key of the pair to interpolate. With 5 keys, t = 3.7 gives 3, for keys 3 and
// 4, while t = 4.0 or a negative t gives 0. Callers need at least two keys, since they also read
// the key after the returned one.
int KeyPairIndex(double t, std::size_t count)
{
    const double whole = std::floor(t);
    // The last pair is (count - 2, count - 1): a time in its span interpolates those two keys.
    if (whole >= 0.0 && whole < static_cast<double>(count) - 1.0)
        return static_cast<int>(whole);
    return 0;
}

namespace
{
Vec3D Lerp(const Vec3D& a, const Vec3D& b, double f)
{
    const float factor = static_cast<float>(f);
    return Vec3D(a.x + (b.x - a.x) * factor, a.y + (b.y - a.y) * factor, a.z + (b.z - a.z) * factor);
}

// One sample of a vector list; fallback for an empty list.
Vec3D SampleVector(const std::vector<VectorKey>& keys, double t, const Vec3D& fallback)
{
    if (keys.empty())
        return fallback;
    // A single key has no partner to interpolate with, so it holds at every time.
    if (keys.size() == 1)
        return keys[0].value;
    const int i = KeyPairIndex(t, keys.size());
    // The index is subtracted to leave the fraction: t = 2.25 blends keys 2 and 3 with factor
    // 0.25.
    return Lerp(keys[i].value, keys[i + 1].value, t - i);
}

Quaternion4D SampleQuaternion(const std::vector<QuaternionKey>& keys, double t)
{
    if (keys.empty())
        return Quaternion4D();
    if (keys.size() == 1)
        return keys[0].value;
    const int i = KeyPairIndex(t, keys.size());
    return QuaternionNlerp(keys[i].value, keys[i + 1].value, t - i);
}

Vec3D BlendVector(const std::vector<VectorKey>& keys, double t1, double t2, double w, const Vec3D& fallback)
{
    // With no key or one key both times give the same value, so w cannot matter and one sample is
    // enough.
    if (keys.size() <= 1)
        return SampleVector(keys, t1, fallback);
    return Lerp(SampleVector(keys, t1, fallback), SampleVector(keys, t2, fallback), w);
}

Quaternion4D BlendQuaternion(const std::vector<QuaternionKey>& keys, double t1, double t2, double w)
{
    if (keys.size() <= 1)
        return SampleQuaternion(keys, t1);
    // Each time is sampled first and the two results are then blended: w = 0 favours t1 and w = 1
    // favours t2.
    return QuaternionNlerp(SampleQuaternion(keys, t1), SampleQuaternion(keys, t2), w);
}

// An empty position list means no offset and an empty scale list means size one; a zero scale
// would collapse the object.
const Vec3D noMove(0.0f, 0.0f, 0.0f);
const Vec3D unitScale(1.0f, 1.0f, 1.0f);

void WriteTranslation(Mtx44& out, const Vec3D& p)
{
    // Translation sits in the last column of a row-major matrix, at indices 3, 7 and 11.
    out.m[3] = p.x;
    out.m[7] = p.y;
    out.m[11] = p.z;
}

void WriteScale(Mtx44& out, const Vec3D& s)
{
    // Replaces the three diagonal entries instead of multiplying by them, so whatever the diagonal
    // held before is lost.
    out.m[0] = s.x;
    out.m[5] = s.y;
    out.m[10] = s.z;
}

void WriteRotation(Mtx44& out, const Quaternion4D& q)
{
    // Replaces the whole matrix, unlike the translation and scale writers, so anything to be kept
    // in the same matrix must be written after the rotation.
    out = Mtx44(q.ToMat3());
}
} // namespace

Vec3D SamplePosition(const AnimationChannel& channel, double t)
{
    return SampleVector(channel.m_posKeys, t, noMove);
}

Vec3D SampleScale(const AnimationChannel& channel, double t)
{
    return SampleVector(channel.m_scaleKeys, t, unitScale);
}

Quaternion4D SampleRotation(const AnimationChannel& channel, double t)
{
    return SampleQuaternion(channel.m_rotKeys, t);
}

void SamplePositionToMatrix(Mtx44& out, const AnimationChannel& channel, double t)
{
    if (!channel.m_posKeys.empty())
        WriteTranslation(out, SamplePosition(channel, t));
}

void SampleScaleToMatrix(Mtx44& out, const AnimationChannel& channel, double t)
{
    if (!channel.m_scaleKeys.empty())
        WriteScale(out, SampleScale(channel, t));
}

void SampleRotationToMatrix(Mtx44& out, const AnimationChannel& channel, double t)
{
    if (!channel.m_rotKeys.empty())
        WriteRotation(out, SampleRotation(channel, t));
}

Vec3D BlendPosition(const AnimationChannel& channel, double t1, double t2, double w)
{
    return BlendVector(channel.m_posKeys, t1, t2, w, noMove);
}

Vec3D BlendScale(const AnimationChannel& channel, double t1, double t2, double w)
{
    return BlendVector(channel.m_scaleKeys, t1, t2, w, unitScale);
}

Quaternion4D BlendRotation(const AnimationChannel& channel, double t1, double t2, double w)
{
    return BlendQuaternion(channel.m_rotKeys, t1, t2, w);
}

void BlendPositionToMatrix(Mtx44& out, const AnimationChannel& channel, double t1, double t2, double w)
{
    if (!channel.m_posKeys.empty())
        WriteTranslation(out, BlendPosition(channel, t1, t2, w));
}

void BlendScaleToMatrix(Mtx44& out, const AnimationChannel& channel, double t1, double t2, double w)
{
    if (!channel.m_scaleKeys.empty())
        WriteScale(out, BlendScale(channel, t1, t2, w));
}

void BlendRotationToMatrix(Mtx44& out, const AnimationChannel& channel, double t1, double t2, double w)
{
    if (!channel.m_rotKeys.empty())
        WriteRotation(out, BlendRotation(channel, t1, t2, w));
}
