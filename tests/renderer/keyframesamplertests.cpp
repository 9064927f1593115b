/*
 * Checks how positions, scales and rotations are sampled and blended from an animation channel at
 * a time counted in keys, where 3.25 means a quarter of the way from key 3 to key 4. Channel fills
 * the lists from simple formulas, so expected values can be worked out by hand. The parameterised
 * test fixes which two keys are mixed and at what weight; the later tests cover short, empty and
 * unequal lists, extreme times, matrix output and the blending of two times.
 */
#include "systems/graphics/animation.h"
#include "systems/graphics/keyframesampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Position key k at (k, 10k, -k), scale key k at (1 + k, 1, 1); rotation keys about z.
AnimationChannel Channel(int positions, int scales, int rotations)
{
    AnimationChannel channel;
    // Each key carries the same time, 999, so a sampler that read the stored times could not reach
    // the expected values.
    for (int k = 0; k < positions; ++k)
        channel.m_posKeys.push_back({999.0, Vec3D(float(k), 10.0f * k, float(-k))});
    for (int k = 0; k < scales; ++k)
        channel.m_scaleKeys.push_back({999.0, Vec3D(1.0f + k, 1.0f, 1.0f)});
    for (int k = 0; k < rotations; ++k)
    {
        // A quaternion holds the sine and cosine of half the angle, so key k is a turn of 0.2k
        // radians and key 0 is the identity.
        const float half = 0.1f * k;
        channel.m_rotKeys.push_back({999.0, Quaternion4D(0.0f, 0.0f, std::sin(half), std::cos(half))});
    }
    return channel;
}

// One row of the pair rule: with this many keys, time t must mix keys first and first + 1 at
// weight factor. For 10 keys and t = 9.0 the pair is (0, 1) at weight 9, so position x is 0 + 1 *
// 9 = 9.
struct PairCase
{
    int keys;
    double t;
    int first;
    double factor;
};

class KeyPairTest : public ::testing::TestWithParam<PairCase>
{
};

// Every sampler follows one pair rule: the stored key times are ignored.
TEST_P(KeyPairTest, PositionAndScaleInterpolateThePairAtTheFactor)
{
    const PairCase c = GetParam();
    const AnimationChannel channel = Channel(c.keys, c.keys, c.keys);
    const float f = static_cast<float>(c.factor);
    const Vec3D position = SamplePosition(channel, c.t);
    const float first = float(c.first);
    EXPECT_FLOAT_EQ(position.x, first + (first + 1 - first) * f);
    EXPECT_FLOAT_EQ(position.y, 10.0f * first + (10.0f * (first + 1) - 10.0f * first) * f);
    EXPECT_FLOAT_EQ(SampleScale(channel, c.t).x, (1.0f + first) + f);

    // Position keys lie on a straight line, so x equals t whichever pair is used; the rotation
    // does depend on the pair. Reading key first + 1 needs at least two keys, which each row has.
    const Quaternion4D q = SampleRotation(channel, c.t);
    const Quaternion4D expected =
        QuaternionNlerp(channel.m_rotKeys[c.first].value, channel.m_rotKeys[c.first + 1].value, c.factor);
    EXPECT_FLOAT_EQ(q.z, expected.z);
    EXPECT_FLOAT_EQ(q.w, expected.w);
}

INSTANTIATE_TEST_SUITE_P(
    PairRule, KeyPairTest,
    ::testing::Values(PairCase{10, 3.25, 3, 0.25}, PairCase{10, 7.999, 7, 0.999},
                      // The last pair interpolates keys 8 and 9 (the old bound fell back to keys 0 and 1).
                      PairCase{10, 8.5, 8, 0.5}, PairCase{10, 8.0, 8, 0.0},
                      // At and past the last key the pair falls back to (0, 1) and extrapolates.
                      PairCase{10, 9.0, 0, 9.0}, PairCase{10, 12.5, 0, 12.5}, PairCase{2, 1.5, 0, 1.5},
                      PairCase{2, 0.25, 0, 0.25}, PairCase{3, 1.5, 1, 0.5}, PairCase{10, -0.5, 0, -0.5},
                      PairCase{10, -3.0, 0, -3.0}, PairCase{10, 0.0, 0, 0.0}));

TEST(KeyframeSamplerTest, OneKeyIsReturnedForAnyTimeAndWeight)
{
    const AnimationChannel channel = Channel(1, 1, 1);
    for (double t : {-5.0, 0.0, 0.5, 1e12})
    {
        EXPECT_EQ(SamplePosition(channel, t), Vec3D(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(SampleScale(channel, t), Vec3D(1.0f, 1.0f, 1.0f));
        EXPECT_EQ(BlendPosition(channel, t, 3.0, 0.7), Vec3D(0.0f, 0.0f, 0.0f));
        EXPECT_FLOAT_EQ(BlendRotation(channel, t, 2.0, 0.3).w, 1.0f);
    }
}

TEST(KeyframeSamplerTest, HugeAndNonFiniteTimesNeverIndexOutsideTheList)
{
    const AnimationChannel channel = Channel(4, 4, 4);
    // Compared as doubles: no integer conversion overflows.
    EXPECT_FLOAT_EQ(SamplePosition(channel, 3e10).x, 3e10f);
    EXPECT_EQ(KeyPairIndex(std::numeric_limits<double>::infinity(), 4), 0);
    // Ordered comparisons with NaN are false, so the range test has to be one that NaN fails in
    // order to end at pair 0.
    EXPECT_EQ(KeyPairIndex(std::numeric_limits<double>::quiet_NaN(), 4), 0);
    EXPECT_EQ(KeyPairIndex(-std::numeric_limits<double>::infinity(), 4), 0);
}

TEST(KeyframeSamplerTest, ListsOfUnequalLengthAreEachSampledWithinThemselves)
{
    // Position list of 3, scale list of 10: t = 5.5 falls back in the position list only.
    const AnimationChannel channel = Channel(3, 10, 2);
    // With 3 keys the pair is (0, 1) at weight 5.5, giving x = 5.5; with 10 keys it is (5, 6) at
    // 0.5, giving 1 + 5.5 = 6.5.
    EXPECT_FLOAT_EQ(SamplePosition(channel, 5.5).x, 5.5f);
    EXPECT_FLOAT_EQ(SampleScale(channel, 5.5).x, 6.5f);
    EXPECT_FLOAT_EQ(BlendPosition(channel, 1.5, 5.5, 0.5).x, 0.5f * 1.5f + 0.5f * 5.5f);
}

TEST(KeyframeSamplerTest, EmptyListsGiveNeutralValuesAndLeaveMatrixCells)
{
    const AnimationChannel channel;
    EXPECT_EQ(SamplePosition(channel, 2.0), Vec3D(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(SampleScale(channel, 2.0), Vec3D(1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(SampleRotation(channel, 2.0).w, 1.0f);
    // The sixteen values all differ, so a stray write to a cell shows in the comparison.
    Mtx44 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const Mtx44 before = m;
    SamplePositionToMatrix(m, channel, 1.0);
    SampleScaleToMatrix(m, channel, 1.0);
    SampleRotationToMatrix(m, channel, 1.0);
    BlendPositionToMatrix(m, channel, 1.0, 2.0, 0.5);
    BlendScaleToMatrix(m, channel, 1.0, 2.0, 0.5);
    BlendRotationToMatrix(m, channel, 1.0, 2.0, 0.5);
    EXPECT_EQ(m, before);
}

TEST(KeyframeSamplerTest, MatrixFormsWriteOnlyTheirCells)
{
    const AnimationChannel channel = Channel(4, 4, 4);
    Mtx44 m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    // Position fills cells 3, 7 and 11, scale cells 0, 5 and 10. Both assign and do not multiply:
    // the 6 in cell 5 becomes 1.
    SamplePositionToMatrix(m, channel, 1.5);
    EXPECT_EQ(m, Mtx44(1, 2, 3, 1.5f, 5, 6, 7, 15.0f, 9, 10, 11, -1.5f, 13, 14, 15, 16));
    SampleScaleToMatrix(m, channel, 1.5);
    EXPECT_EQ(m, Mtx44(2.5f, 2, 3, 1.5f, 5, 1, 7, 15.0f, 9, 10, 1, -1.5f, 13, 14, 15, 16));

    // Rotation replaces the whole matrix: cell 3 goes from 4 to 0 and cell 15 from 16 to 1.
    // Written after the position, it would wipe the translation.
    Mtx44 r(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    SampleRotationToMatrix(r, channel, 1.5);
    Mtx44 expected;
    QuaternionNlerp(expected, channel.m_rotKeys[1].value, channel.m_rotKeys[2].value, 0.5);
    EXPECT_EQ(r, expected);
    EXPECT_EQ(r.m[3], 0.0f);
    EXPECT_EQ(r.m[15], 1.0f);
}

TEST(KeyframeSamplerTest, BlendedFormsMixTheTwoSamples)
{
    const AnimationChannel channel = Channel(10, 10, 10);
    EXPECT_EQ(BlendPosition(channel, 2.25, 6.5, 0.0), SamplePosition(channel, 2.25));
    EXPECT_EQ(BlendPosition(channel, 2.25, 6.5, 1.0), SamplePosition(channel, 6.5));
    EXPECT_FLOAT_EQ(BlendScale(channel, 2.0, 4.0, 0.25).x, 3.0f + 0.25f * 2.0f);
    const Quaternion4D mixed = BlendRotation(channel, 1.0, 5.0, 0.5);
    const Quaternion4D expected = QuaternionNlerp(SampleRotation(channel, 1.0), SampleRotation(channel, 5.0), 0.5);
    EXPECT_FLOAT_EQ(mixed.z, expected.z);
    Mtx44 m;
    BlendPositionToMatrix(m, channel, 1.0, 3.0, 0.5);
    EXPECT_FLOAT_EQ(m.m[3], 2.0f);
    EXPECT_FLOAT_EQ(m.m[7], 20.0f);
}

// q and -q are the same rotation, but their plain average has length zero. A middle value near +q
// shows that the second key's sign is matched to the first before mixing.
TEST(KeyframeSamplerTest, OppositeQuaternionsInterpolateWithoutFlipping)
{
    AnimationChannel channel;
    const Quaternion4D q(0.0f, std::sin(0.4f), 0.0f, std::cos(0.4f));
    channel.m_rotKeys.push_back({0.0, q});
    channel.m_rotKeys.push_back({1.0, Quaternion4D(-q.x, -q.y, -q.z, -q.w)});
    const Quaternion4D mid = SampleRotation(channel, 0.5);
    // Within the fast square root's error of the normalisation.
    EXPECT_NEAR(mid.y, q.y, 5e-3);
    EXPECT_NEAR(mid.w, q.w, 5e-3);
}
} // namespace
