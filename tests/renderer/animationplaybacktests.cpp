/*
 * Checks skeletal playback by evaluating a small model and comparing its bone matrices with
 * products built from the sampler functions. The fixture builds a two-node chain with one clip;
 * its tests evaluate that clip into the shared bones vector, directly or through the clock of
 * UpdateAnimation, and edit the clip or node tree first to reach fallbacks. Since the expected
 * local matrices come from the samplers, these tests cover composition, time wrapping and skipped
 * writes more than key interpolation itself. Separate tests cover the clock of BlendNode and the
 * per-node map of BlendWeight, and an address sanitizer build also counts allocations.
 */
#include "renderer/renderertestaccess.h"
#include "systems/graphics/blendnode.h"
#include "systems/graphics/blendweight.h"
#include "systems/graphics/keyframesampler.h"
#include "systems/graphics/model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The inner test is nested because a preprocessor without __has_feature could not parse the call
// inside a joined condition.
#define VESPER_HAS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VESPER_HAS_ASAN 1
#endif

#ifdef VESPER_HAS_ASAN
// The sanitizer runtime's allocation hooks (its header is not installed with g++).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                          void (*onFree)(const volatile void*));
#endif

namespace
{
// The tolerance is absolute and per element. EXPECT rather than ASSERT lets one run report all
// differing elements with their index.
void ExpectMatrixNear(const Mtx44& actual, const Mtx44& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], 1e-4f) << "element " << i;
}

Mtx44 Translation(float x, float y, float z)
{
    Mtx44 m;
    mtx44Translate(m, x, y, z);
    return m;
}

// The identity rotation as the normalised mix makes it (its fast square root is not exact).
Mtx44 MixedIdentity(double factor)
{
    Mtx44 m;
    // Both ends are the default quaternion, so what is left is the error of the normalisation.
    // Multiplying an expected matrix by this puts the same error on both sides of a comparison.
    QuaternionNlerp(m, Quaternion4D(), Quaternion4D(), factor);
    return m;
}

// A root (node 0) with one child (node 1); bones 0 and 1, driven by the channels of nodes 0 and 1.
class TwoBoneChainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NodeHierarchy& root = model.GetRootNode();
        root.m_nodeIndexRef = 0;
        // Both file transforms differ from what the channels give (z 5 here, y 99 on the child),
        // so a node that wrongly used its file transform would show up in its bone.
        root.m_transform = Translation(0, 0, 5);
        root.m_children.emplace_back();
        root.m_children[0].m_nodeIndexRef = 1;
        root.m_children[0].m_transform = Translation(0, 99, 0);
        // The inverse and the two offsets are distinct translations, so leaving one out or
        // swapping the offsets changes the result.
        model.GetGlobalInverseTransform() = Translation(1, 0, 0);
        model.GetBoneOffsets() = {Translation(0, 0, -1), Translation(0, -2, 0)};
        model.setGotAnim(true);

        Animation clip;
        // Ten ticks a second over four ticks makes the clip 0.4 s long; the times in the
        // UpdateAnimation tests are chosen around that.
        clip.m_tps = 10.0;
        clip.m_durationTicks = 4.0;
        AnimationChannel rootChannel;
        rootChannel.m_boneAssoc = 0;
        AnimationChannel childChannel;
        childChannel.m_boneAssoc = 1;
        // Keys lie on ticks 0 to 4, the last one on the clip's end. The root's x equals the tick,
        // so a sampled position shows which tick was used.
        for (int k = 0; k < 5; ++k)
        {
            rootChannel.m_posKeys.push_back({double(k), Vec3D(float(k), 0.0f, 0.0f)});
            rootChannel.m_scaleKeys.push_back({double(k), Vec3D(1.0f, 1.0f, 1.0f)});
            rootChannel.m_rotKeys.push_back({double(k), Quaternion4D()});
            childChannel.m_posKeys.push_back({double(k), Vec3D(0.0f, 2.0f, 0.0f)});
            childChannel.m_scaleKeys.push_back({double(k), Vec3D(2.0f, 2.0f, 2.0f)});
            // A quaternion stores the half angle: key k turns the child 0.5 * k radians about z,
            // so key 2 has half 0.5 and turns it by 1 radian.
            const float half = 0.25f * k;
            childChannel.m_rotKeys.push_back({double(k), Quaternion4D(0.0f, 0.0f, std::sin(half), std::cos(half))});
        }
        // The map key is the node index, while m_boneAssoc selects the matrix to write. The two
        // are equal here, but tests change the bone number on its own.
        clip.m_channels[0] = rootChannel;
        clip.m_channels[1] = childChannel;
        model.GetAnimations().push_back(clip);
        // This call also sizes bones, which the evaluations write into. A fatal failure in SetUp
        // keeps the test body from running with a null anim.
        ASSERT_EQ(model.GetFirstAnimation(anim, bones), anim);
    }

    // The local transform T * R * S * extra of a channel at ticks, from the samplers.
    static Mtx44 Local(const AnimationChannel& channel, double ticks, const Mtx44& extra)
    {
        Mtx44 t, r, s;
        SamplePositionToMatrix(t, channel, ticks);
        SampleRotationToMatrix(r, channel, ticks);
        SampleScaleToMatrix(s, channel, ticks);
        return t * r * s * extra;
    }

    // The bone index is not checked here, so it must be 0 or 1, the offsets given in SetUp.
    Mtx44 ExpectedBone(int bone, const Mtx44& global) const
    {
        return model.GetGlobalInverseTransform() * global * model.GetBoneOffsets()[bone];
    }

    Model model;
    // Tests edit the clip through this pointer before evaluating it. Each test gets its own
    // fixture object, so edits do not reach the next test.
    Animation* anim = nullptr;
    std::vector<Mtx44> bones;
};

TEST_F(TwoBoneChainTest, FirstAnimationSizesTheBonesToIdentity)
{
    ASSERT_EQ(bones.size(), 2u);
    EXPECT_EQ(bones[0], Mtx44());
    // With no clip to return, the result is null and both arguments stay as they were, including
    // the three matrices already in the vector.
    Model empty;
    Animation* none = nullptr;
    std::vector<Mtx44> untouched(3, Translation(1, 2, 3));
    EXPECT_EQ(empty.GetFirstAnimation(none, untouched), nullptr);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(untouched.size(), 3u);
    EXPECT_EQ(untouched[0], Translation(1, 2, 3));
}

TEST_F(TwoBoneChainTest, BoneMatricesAreTheProductsDownTheChain)
{
    // Tick 2.5 lies between keys 2 and 3. Bone 0 should become a translation of (3.5, 0, -1): 1
    // from the inverse plus 2.5 from the channel in x, and the offset's -1 in z.
    const double ticks = 2.5;
    model.GetRootNode().m_children[0].m_extraTransform = Translation(0, 0, 7);
    model.RecursiveAnimate(ticks, anim, model.GetRootNode(), Mtx44(), bones);
    const Mtx44 rootGlobal = Local(anim->m_channels[0], ticks, Mtx44());
    const Mtx44 childGlobal = rootGlobal * Local(anim->m_channels[1], ticks, Translation(0, 0, 7));
    ExpectMatrixNear(bones[0], ExpectedBone(0, rootGlobal));
    ExpectMatrixNear(bones[1], ExpectedBone(1, childGlobal));
}

TEST_F(TwoBoneChainTest, BonesOutsideTheListOrUnnamedAreNotWritten)
{
    // With two bones, -1 and 7 fall on either side of the valid range 0 to 1. Writing them
    // unchecked would go outside the vector.
    anim->m_channels[0].m_boneAssoc = -1;
    anim->m_channels[1].m_boneAssoc = 7;
    const Mtx44 marker = Translation(4, 4, 4);
    bones = {marker, marker};
    model.RecursiveAnimate(1.0, anim, model.GetRootNode(), Mtx44(), bones);
    EXPECT_EQ(bones[0], marker);
    EXPECT_EQ(bones[1], marker);

    // A bone no channel names keeps the identity of GetFirstAnimation.
    anim->m_channels[0].m_boneAssoc = 1;
    anim->m_channels[1].m_boneAssoc = 1;
    // Replaces the markers with identities. Both channels now name bone 1, so the evaluation has
    // no reason to touch bone 0.
    model.GetFirstAnimation(anim, bones);
    model.RecursiveAnimate(1.0, anim, model.GetRootNode(), Mtx44(), bones);
    EXPECT_EQ(bones[0], Mtx44());
}

TEST_F(TwoBoneChainTest, NodeWithoutChannelKeepsItsFileTransformAndPassesItDown)
{
    // The bone number is held by the channel, so without one bone 0 is not written, yet the root's
    // z of 5 must still reach the child's global matrix.
    anim->m_channels.erase(0);
    model.RecursiveAnimate(1.0, anim, model.GetRootNode(), Mtx44(), bones);
    EXPECT_EQ(bones[0], Mtx44());
    const Mtx44 childGlobal = Translation(0, 0, 5) * Local(anim->m_channels[1], 1.0, Mtx44());
    ExpectMatrixNear(bones[1], ExpectedBone(1, childGlobal));
}

TEST_F(TwoBoneChainTest, UpdateAnimationAtAndPastTheEnd)
{
    // UpdateAnimation starts from the root's file transform, whereas the direct calls in these
    // tests pass an identity parent. The z of 5 therefore stands in front of the root channel's
    // own matrix.
    const Mtx44 parent = model.GetRootNode().m_transform;
    // 0.4 s is exactly the length: still plays, ticks wrap to 0.
    double time = 0.4;
    EXPECT_TRUE(model.UpdateAnimation(anim, time, bones));
    EXPECT_DOUBLE_EQ(time, 0.4);
    ExpectMatrixNear(bones[0], ExpectedBone(0, parent * Local(anim->m_channels[0], std::fmod(10.0 * 0.4, 4.0), Mtx44())));

    // 0.45 s is 4.5 ticks, past the 4 of the clip. The call reports the end, resets the caller's
    // time and writes the pose of tick 0, not the last pose.
    time = 0.45;
    EXPECT_FALSE(model.UpdateAnimation(anim, time, bones));
    EXPECT_EQ(time, 0.0);
    ExpectMatrixNear(bones[0], ExpectedBone(0, parent * Local(anim->m_channels[0], 0.0, Mtx44())));

    time = 0.25;
    EXPECT_TRUE(model.UpdateAnimation(anim, time, bones));
    ExpectMatrixNear(bones[0], ExpectedBone(0, parent * Local(anim->m_channels[0], 2.5, Mtx44())));
}

TEST_F(TwoBoneChainTest, UpdateAnimationWithoutDataWritesNothing)
{
    const Mtx44 marker = Translation(4, 4, 4);
    bones = {marker, marker};
    double time = 0.1;
    EXPECT_FALSE(model.UpdateAnimation(nullptr, time, bones));
    // The clip is still valid here; the model's flag alone must stop the evaluation.
    model.setGotAnim(false);
    EXPECT_FALSE(model.UpdateAnimation(anim, time, bones));
    EXPECT_EQ(bones[0], marker);
}

TEST_F(TwoBoneChainTest, ZeroTicksPerSecondAndDegenerateLengthsPlayTickZero)
{
    const Mtx44 parent = model.GetRootNode().m_transform;
    const Mtx44 tickZero = ExpectedBone(0, parent * Local(anim->m_channels[0], 0.0, Mtx44()));
    // At zero ticks a second even 1000 s is tick 0, so the end is not reached and the call returns
    // true.
    anim->m_tps = 0.0;
    double time = 1000.0;
    EXPECT_TRUE(model.UpdateAnimation(anim, time, bones));
    ExpectMatrixNear(bones[0], tickZero);

    anim->m_tps = 10.0;
    // A plain fmod would not do for these lengths: by zero or a NaN it gives NaN, and fmod(2.0,
    // HUGE_VAL) is 2.0. Tick 0 is expected for each of them.
    for (double duration : {0.0, -3.0, std::nan(""), HUGE_VAL})
    {
        anim->m_durationTicks = duration;
        // Clears the pose of the previous length, so a call that wrote nothing could not pass.
        bones.assign(2, Mtx44());
        time = 0.2;
        model.UpdateAnimation(anim, time, bones);
        for (float value : bones[0].m)
            ASSERT_TRUE(std::isfinite(value)) << "duration " << duration;
        ExpectMatrixNear(bones[0], tickZero);
    }
}

TEST_F(TwoBoneChainTest, InterpolateMixesTwoTimesOfOneAnimation)
{
    model.RecursiveAnimateInterpolate(anim, model.GetRootNode(), 1.0, 3.0, 0.25, Mtx44(), bones);
    // Root position x: 1 and 3 mixed at 0.25.
    const Mtx44 rootGlobal = Translation(1.5f, 0, 0) * MixedIdentity(0.25);
    ExpectMatrixNear(bones[0], ExpectedBone(0, rootGlobal));
    // A factor of 0 must give the pose of the first time alone. Bone 1 is compared since it also
    // carries rotation and scale.
    model.RecursiveAnimateInterpolate(anim, model.GetRootNode(), 1.0, 3.0, 0.0, Mtx44(), bones);
    const std::vector<Mtx44> atFirst = bones;
    model.RecursiveAnimate(1.0, anim, model.GetRootNode(), Mtx44(), bones);
    ExpectMatrixNear(atFirst[1], bones[1]);
}

TEST_F(TwoBoneChainTest, CrossFadeMixesTheKeyAtTicksWithTheFirstKeysOfTheTarget)
{
    // A copy, so moving the target's position keys leaves the source clip unchanged.
    Animation target = *anim;
    for (auto& [node, channel] : target.m_channels)
        for (VectorKey& key : channel.m_posKeys)
            key.value = Vec3D(0.0f, 0.0f, 10.0f);
    // Ticks 3.7: key 3 unchanged (no interpolation towards key 4), last pair allowed by the bound.
    model.RecursiveAnimateTransition(0.5, 3.7, anim, &target, model.GetRootNode(), Mtx44(), bones);
    // Source key 3 has x 3 and the target's first key has z 10, so halfway gives (1.5, 0, 5).
    // Interpolating the source to tick 3.7 would give x 1.85.
    ExpectMatrixNear(bones[0], ExpectedBone(0, Translation(1.5f, 0.0f, 5.0f) * MixedIdentity(0.5)));

    // Past the last pair the index falls back to key 0.
    model.RecursiveAnimateTransition(0.0, 4.2, anim, &target, model.GetRootNode(), Mtx44(), bones);
    // Factor 0 leaves just the source, whose key 0 has x 0; staying on key 4 would show x 4.
    ExpectMatrixNear(bones[0], ExpectedBone(0, MixedIdentity(0.0)));

    // A target without the node's channel, or no source, keeps the file transform.
    target.m_channels.erase(0);
    const Mtx44 marker = Translation(4, 4, 4);
    bones = {marker, marker};
    model.RecursiveAnimateTransition(0.5, 1.0, anim, &target, model.GetRootNode(), Mtx44(), bones);
    EXPECT_EQ(bones[0], marker);
    bones = {marker, marker};
    model.RecursiveAnimateTransition(0.5, 1.0, nullptr, anim, model.GetRootNode(), Mtx44(), bones);
    EXPECT_EQ(bones[0], marker);
    EXPECT_EQ(bones[1], marker);
}

#ifdef VESPER_HAS_ASAN
// A global, because the hooks are plain function pointers that carry no user data.
int allocations = 0;
void CountAllocation(const volatile void*, std::size_t)
{
    ++allocations;
}
void IgnoreRelease(const volatile void*) {}

TEST_F(TwoBoneChainTest, EvaluationAllocatesNothing)
{
    double time = 0.1;
    Animation* target = anim;
    ASSERT_EQ(__sanitizer_install_malloc_and_free_hooks(&CountAllocation, &IgnoreRelease), 1);
    // Reset after the hooks are in place, so that the count covers the loop alone.
    allocations = 0;
    for (int frame = 0; frame < 10; ++frame)
    {
        model.UpdateAnimation(anim, time, bones);
        model.RecursiveAnimateInterpolate(anim, model.GetRootNode(), 1.0, 2.0, 0.5, Mtx44(), bones);
        model.RecursiveAnimateTransition(0.5, 1.0, anim, target, model.GetRootNode(), Mtx44(), bones);
        time += 0.01;
    }
    // Copied before the check, as reporting a failure may itself allocate.
    const int counted = allocations;
    __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
    EXPECT_EQ(counted, 0);
}
#endif

TEST(BlendNodeTest, NodeUpdateKeepsTheClockInsideTheClip)
{
    // The clip runs from 10 to 20. Forward and looping, 20.5 restarts at 10 and drops the extra
    // 0.5; without looping, 21 is held at 20. Backward playback mirrors this. A time exactly on
    // the end stays put but already counts as finished.
    struct Case
    {
        bool forward, loop;
        double time;
        double expectedTime;
        bool finished;
    } cases[] = {
        {true, true, 20.5, 10.0, true},  {true, true, 20.0, 20.0, true},   {true, true, 15.0, 15.0, false},
        {true, false, 21.0, 20.0, true}, {false, false, 9.0, 10.0, true},  {false, true, 9.0, 20.0, true},
        {false, true, 10.0, 10.0, true}, {false, true, 12.0, 12.0, false},
    };
    for (const Case& c : cases)
    {
        BlendNode node;
        node.animCtrl = AnimationController("clip", 10.0, 20.0, c.loop);
        node.forward = c.forward;
        node.time = c.time;
        node.NodeUpdate();
        EXPECT_DOUBLE_EQ(node.time, c.expectedTime) << c.forward << c.loop << " at " << c.time;
        EXPECT_EQ(node.PlayedFinish, c.finished) << c.forward << c.loop << " at " << c.time;
    }
}

TEST(BlendNodeTest, JumpAndFrameAreMeasuredFromTheClipStart)
{
    BlendNode node;
    EXPECT_DOUBLE_EQ(node.animSpeed, 1.0);
    EXPECT_TRUE(node.active && node.forward && node.animCtrl.loop);
    node.animCtrl.startAnimation = 10.0;
    node.Jump(5.0);
    EXPECT_DOUBLE_EQ(node.time, 15.0);
    node.animTime = 15.7;
    EXPECT_DOUBLE_EQ(node.GetAnimationFrame(), 5.0);
    // The frame is rounded down, not towards zero: 9.5 - 10 is -0.5, which gives -1. It is read
    // from animTime, not from the time that Jump sets.
    node.animTime = 9.5;
    EXPECT_DOUBLE_EQ(node.GetAnimationFrame(), -1.0);
}

TEST(BlendWeightTest, WeightsPerNode)
{
    BlendWeight weights;
    weights.SetAllWeight(0.5f);
    // SetAllWeight changes existing entries and adds none, whereas SetWeight adds or overwrites
    // the entry of one node.
    EXPECT_TRUE(weights.BoneTreeWeight.empty());
    weights.SetWeight(0.25f, 7);
    weights.SetWeight(0.75f, 7);
    EXPECT_EQ(weights.BoneTreeWeight.size(), 1u);
    EXPECT_FLOAT_EQ(weights.BoneTreeWeight[7], 0.75f);

    // A parsed tree of three nodes.
    Model model;
    QXModelData data;
    data.nodeCount = 3;
    RendererTestAccess::TakeParsed(model, data);
    weights.InitHeirarchy(&model);
    // The tree replaces the former contents: nodes 0 to 2 start at weight 0 and the entry for node
    // 7 is gone. A null model empties the map.
    ASSERT_EQ(weights.BoneTreeWeight.size(), 3u);
    EXPECT_FLOAT_EQ(weights.BoneTreeWeight.at(2), 0.0f);
    weights.SetAllWeight(0.5f);
    EXPECT_FLOAT_EQ(weights.BoneTreeWeight.at(0), 0.5f);
    EXPECT_EQ(weights.BoneTreeWeight.size(), 3u);
    weights.InitHeirarchy(nullptr);
    EXPECT_TRUE(weights.BoneTreeWeight.empty());
}
} // namespace
