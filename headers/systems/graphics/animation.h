#pragma once

#include "systems/core/math/quaternion4d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/reflection/typename.h"

#include <cstdint>
#include <map>
#include <vector>

// A position or scale key: the samplers take key k to stand at tick k and never read time.
struct VectorKey
{
    double time = 0.0;
    Vec3D value;
};

// A rotation key; stored as x, y, z, w.
struct QuaternionKey
{
    double time = 0.0;
    Quaternion4D value;
};

// The keys of one node of an animation.
struct AnimationChannel
{
    // Bone index whose matrix this node drives; -1 for none.
    int m_boneAssoc = -1;
    // Stored, copied, written and compared, never interpreted.
    int m_behave = 0;
    std::vector<VectorKey> m_posKeys;
    std::vector<VectorKey> m_scaleKeys;
    std::vector<QuaternionKey> m_rotKeys;
};

// Events an animation can raise at a key frame; none is defined yet, the one value holds the place.
enum class AnimationEvent : std::int32_t
{
    unused = 0,
};
VESPER_ENUM_NAME(AnimationEvent);

// One animation of a model: its clock and one channel per animated node index.
class Animation
{
public:
    double m_tps = 25.0;
    double m_durationTicks = 0.0;
    double m_durationReal = 0.0;
    std::map<int, AnimationChannel> m_channels;

    VESPER_TYPE_NAME_IN_CLASS(Animation, "class Animation");
};

VESPER_STRUCT_NAME(VectorKey);
VESPER_STRUCT_NAME(QuaternionKey);
VESPER_STRUCT_NAME(AnimationChannel);
