#pragma once

#include "systems/core/math/mtx44.h"
#include "systems/core/math/quaternion4d.h"
#include "systems/core/math/vec3d.h"

struct AnimationChannel;

// The keyframe samplers: a time in ticks picks a pair of neighbouring keys of one list of a
// channel and interpolates them; the blended forms sample two times and mix them by w. None
// allocates. An empty list gives (0, 0, 0) positions, (1, 1, 1) scales and the identity rotation,
// and the matrix forms leave the caller's cells alone for it.
Vec3D SamplePosition(const AnimationChannel& channel, double t);
Vec3D SampleScale(const AnimationChannel& channel, double t);
Quaternion4D SampleRotation(const AnimationChannel& channel, double t);
// Writes [0][3], [1][3], [2][3] only.
void SamplePositionToMatrix(Mtx44& out, const AnimationChannel& channel, double t);
// Writes [0][0], [1][1], [2][2] only.
void SampleScaleToMatrix(Mtx44& out, const AnimationChannel& channel, double t);
// Writes the whole matrix: the rotation, zero translation and the bottom row (0, 0, 0, 1).
void SampleRotationToMatrix(Mtx44& out, const AnimationChannel& channel, double t);

Vec3D BlendPosition(const AnimationChannel& channel, double t1, double t2, double w);
Vec3D BlendScale(const AnimationChannel& channel, double t1, double t2, double w);
Quaternion4D BlendRotation(const AnimationChannel& channel, double t1, double t2, double w);
void BlendPositionToMatrix(Mtx44& out, const AnimationChannel& channel, double t1, double t2, double w);
void BlendScaleToMatrix(Mtx44& out, const AnimationChannel& channel, double t1, double t2, double w);
void BlendRotationToMatrix(Mtx44& out, const AnimationChannel& channel, double t1, double t2, double w);

// The index of the first key of the pair for time t in a list of count keys (count >= 2): floor(t)
// when it lies in [0, count - 1), else 0. The time is compared as a double, so huge or
// non-finite times never reach an integer conversion.
int KeyPairIndex(double t, std::size_t count);
