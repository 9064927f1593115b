#include "animatedmodelfixture.h"

#include "systems/graphics/linedata.h"
#include "vesperengines/components/animationblendcontroller.h"

#include <string>
#include <vector>

using namespace componenttest;

namespace
{
using PlaybackTest = AnimatedModelTest;

// [SECTION] Tracks

TEST_F(PlaybackTest, AnAnimatedModelStartsWithTheSingleTrackAnimation0)
{
    MeshRenderer* walker = Walker();
    ASSERT_NE(walker, nullptr);
    const std::vector<AnimationController>& tracks = Access::Tracks(*walker);
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].animationName, "Animation 0");
    EXPECT_EQ(tracks[0].startAnimation, 0.0);
    EXPECT_EQ(tracks[0].endAnimation, static_cast<double>(0.34f));
    EXPECT_TRUE(tracks[0].loop);
    EXPECT_EQ(Access::AskedTrack(*walker), &tracks[0]);
    EXPECT_EQ(Access::PlayingTrack(*walker), &tracks[0]);
    EXPECT_EQ(Access::ActiveAnimation(*walker), &model.GetAnimations()[0]);
    EXPECT_EQ(walker->GetFinalTransforms().size(), 2u);
    EXPECT_EQ(Access::BoneTransforms(*walker).size(), 2u);
}

TEST_F(PlaybackTest, NewTracksAreNumberedAndAskedForWhileThePlayingTrackStays)
{
    MeshRenderer* walker = Walker();
    Access::Tracks(*walker).clear();
    Access::AskedTrack(*walker) = Access::PlayingTrack(*walker) = nullptr;
    walker->CreateAnimationTrack(0.0, 1.0, true);
    walker->SetAnimationTrack(0);
    // Enough appends to move the list: the playing pointer must follow its track.
    for (int i = 0; i < 8; ++i)
        walker->CreateAnimationTrack(1.0 + i, 2.0 + i, false);
    const std::vector<AnimationController>& tracks = Access::Tracks(*walker);
    ASSERT_EQ(tracks.size(), 9u);
    EXPECT_EQ(tracks[1].animationName, "Animation 1");
    EXPECT_EQ(tracks[2].animationName, "Animation 2");
    EXPECT_FALSE(tracks[2].loop);
    EXPECT_EQ(Access::AskedTrack(*walker), &tracks[8]);
    EXPECT_EQ(Access::PlayingTrack(*walker), &tracks[0]);
    EXPECT_EQ(&walker->GetAnimController(3u), &tracks[3]);

    walker->SetAnimationTrackInterpolate(2);
    EXPECT_EQ(Access::AskedTrack(*walker), &tracks[2]);
    walker->SetAnimationTrack(99);
    walker->SetAnimationTrackInterpolate(-1);
    EXPECT_EQ(Access::AskedTrack(*walker), &tracks[2]);
}

// [SECTION] Steady playback and the clock

TEST_F(PlaybackTest, SteadyPlaybackPosesTheBonesAtThePlayTime)
{
    MeshRenderer* walker = Walker(Vec3D(3.0f, 4.0f, 5.0f));
    walker->CreateAnimationTrack(0.0, 6.0, true);
    walker->SetAnimationTrack(1);
    Access::AnimTime(*walker) = 1.5;
    walker->MeshRendererUpdate(false);
    EXPECT_FLOAT_EQ(HipX(*walker), 1.5f);
    EXPECT_FLOAT_EQ(walker->GetFinalTransforms()[1][3], 1.5f);
    EXPECT_FLOAT_EQ(walker->GetFinalTransforms()[1][7], 1.0f);
    EXPECT_TRUE(Access::AnimRunning(*walker));
    // Without a blend controller nothing writes the model-space bones.
    EXPECT_EQ(walker->GetWorldPositionOfNode(0), Vec3D(3.0f, 4.0f, 5.0f));
    EXPECT_EQ(walker->GetWorldPositionOfNode(-1), Vec3D(3.0f, 4.0f, 5.0f));
    EXPECT_EQ(walker->GetWorldPositionOfNode(99), Vec3D(3.0f, 4.0f, 5.0f));
}

TEST_F(PlaybackTest, TheEndOfATrackWrapsOrHoldsAndAPlayOnceRunReportsIt)
{
    struct Case
    {
        bool playOnce;
        double timeAfterEnd;
        bool finished;
    };
    for (const Case& c : {Case{false, 1.0, false}, Case{true, 2.0, true}})
    {
        MeshRenderer* walker = Walker();
        walker->CreateAnimationTrack(1.0, 2.0, true);
        walker->SetAnimationTrack(1);
        walker->SetAnimationPlayOnce(c.playOnce);
        walker->PlayAnimationLoop(!c.playOnce);
        EXPECT_FALSE(walker->GetAnimPlayFinish());
        Access::AnimTime(*walker) = 1.95;
        Frame(*walker, 0.1f);
        EXPECT_NEAR(Access::AnimTime(*walker), 2.05, 1e-6) << c.playOnce;
        walker->MeshRendererUpdate(false);
        EXPECT_EQ(Access::AnimTime(*walker), c.timeAfterEnd) << c.playOnce;
        EXPECT_FALSE(Access::AnimRunning(*walker));
        walker->MeshRendererPostUpdate(false);
        EXPECT_EQ(walker->GetAnimPlayFinish(), c.finished) << c.playOnce;
        EXPECT_EQ(Access::PlayOnce(*walker), false);
    }
}

TEST_F(PlaybackTest, APausedClockOrATimeScaleOfZeroFreezesClockAndFade)
{
    MeshRenderer* walker = Walker();
    walker->CreateAnimationTrack(2.0, 3.0, true);
    Access::AnimTime(*walker) = 0.1;
    // The clock is off by default.
    Frame(*walker, 0.5f);
    EXPECT_EQ(Access::AnimTime(*walker), 0.1);
    walker->PlayAnimationLoop(true);
    game->time.timeScale = 0.0f;
    for (int i = 0; i < 5; ++i)
        Frame(*walker, 0.5f);
    EXPECT_EQ(Access::AnimTime(*walker), 0.1);
    EXPECT_EQ(Access::BlendFactor(*walker), 0.0);
    EXPECT_NE(Access::PlayingTrack(*walker), Access::AskedTrack(*walker));
    game->time.timeScale = 2.0f;
    walker->ChangeAnimationSpeed(0.5f);
    Frame(*walker, 0.5f);
    EXPECT_DOUBLE_EQ(Access::AnimTime(*walker), 0.6);
    EXPECT_DOUBLE_EQ(Access::BlendFactor(*walker), 1.0);
}

// [SECTION] Cross-fades

TEST_F(PlaybackTest, ACrossFadeHandsOverOnTheFirstUpdateAfterTheFactorExceedsOne)
{
    // dt is a power of two, so the factor reaches exactly 1 on the frame before the hand-over.
    struct Case
    {
        double interpolateSpeed;
        int handOverUpdate;
    };
    for (const Case& c : {Case{1.0, 18}, Case{4.0, 6}})
    {
        MeshRenderer* walker = Walker();
        walker->PlayAnimationLoop(true);
        walker->SetAnimationInterpolationSpeed(c.interpolateSpeed);
        walker->CreateAnimationTrack(4.0, 6.0, true);
        AnimationController* asked = Access::AskedTrack(*walker);
        int update = 0;
        while (Access::PlayingTrack(*walker) != asked && update < 100)
        {
            ++update;
            walker->MeshRendererUpdate(false);
            if (Access::PlayingTrack(*walker) != asked)
            {
                EXPECT_TRUE(Access::AnimRunning(*walker));
                // The mix moves the hip from the old pose towards the new track's first pose (x = 4).
                EXPECT_LE(HipX(*walker), 4.0f);
            }
            game->time.deltaTime = 0.0625f;
            walker->MeshRendererPostUpdate(false);
        }
        EXPECT_EQ(update, c.handOverUpdate) << c.interpolateSpeed;
        EXPECT_FALSE(Access::AnimRunning(*walker));
        EXPECT_FLOAT_EQ(HipX(*walker), 4.0f) << "the hand-over frame poses with the factor at 1";
        EXPECT_DOUBLE_EQ(Access::AnimTime(*walker), 4.0 + 0.0625) << "the new track starts at its start";
    }
}

TEST_F(PlaybackTest, WholeAnimationModeCrossFadesBetweenAnimationsAndRestartsOnAnUnknownIndex)
{
    MeshRenderer* walker = Walker();
    Access::SingleTrack(*walker) = false;
    walker->PlayAnimationLoop(true);
    EXPECT_EQ(walker->NumberOfAnimation(), 2u);
    Access::AnimTime(*walker) = 2.0;
    walker->MeshRendererUpdate(false);
    EXPECT_FLOAT_EQ(HipX(*walker), 2.0f);

    walker->ChangeAnimationInterpolate(1);
    EXPECT_EQ(Access::Follow(*walker), &model.GetAnimations()[0]);
    Access::BlendFactor(*walker) = 0.5;
    walker->MeshRendererUpdate(false);
    EXPECT_TRUE(Access::AnimRunning(*walker));
    Access::BlendFactor(*walker) = 1.5;
    walker->MeshRendererUpdate(false);
    EXPECT_FALSE(Access::AnimRunning(*walker));
    EXPECT_EQ(Access::Follow(*walker), &model.GetAnimations()[1]);
    EXPECT_EQ(Access::AnimTime(*walker), 0.0);

    Access::AnimTime(*walker) = 3.0;
    walker->ChangeAnimation(99);
    EXPECT_EQ(Access::ActiveAnimation(*walker), &model.GetAnimations()[1]);
    walker->MeshRendererUpdate(false);
    EXPECT_EQ(Access::AnimTime(*walker), 0.0);
    Access::AnimTime(*walker) = 0.5;
    walker->MeshRendererUpdate(false);
    EXPECT_FLOAT_EQ(HipX(*walker), 5.0f) << "animation 1 plays from its start";
}

// [SECTION] The blend controller's turn

TEST_F(PlaybackTest, AnEnabledBlendControllerTakesOverUnlessBypassed)
{
    MeshRenderer* walker = Walker();
    walker->CreateAnimationTrack(0.0, 6.0, true);
    walker->SetAnimationTrack(1);
    walker->PlayAnimationLoop(true);
    auto* controller = walker->GetGameObject()->AddComponent<AnimationBlendController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(walker->GetBlendController(), controller);
    Access::AnimTime(*walker) = 1.0;

    // The controller has no state yet, so the delegated frame leaves pose and clock alone.
    Frame(*walker, 0.5f);
    EXPECT_EQ(Access::AnimTime(*walker), 1.0);
    EXPECT_FLOAT_EQ(HipX(*walker), 0.0f);
    Frame(*walker, 0.5f, true);
    EXPECT_FLOAT_EQ(HipX(*walker), 1.0f);
    EXPECT_EQ(Access::AnimTime(*walker), 1.5);

    // Whole-animation mode evaluates the renderer's own animation, while the clock stays with the controller.
    Access::SingleTrack(*walker) = false;
    Frame(*walker, 0.5f);
    EXPECT_FLOAT_EQ(HipX(*walker), 1.5f);
    EXPECT_EQ(Access::AnimTime(*walker), 1.5);

    controller->SetIsEnabled(false);
    Frame(*walker, 0.5f);
    EXPECT_EQ(Access::AnimTime(*walker), 2.0);
}

// [SECTION] Debug drawing

TEST_F(PlaybackTest, DebugDrawingOutlinesTheSkeletonInWorldSpace)
{
    MeshRenderer* walker = Walker(Vec3D(100.0f, 0.0f, 0.0f));
    walker->CreateAnimationTrack(0.0, 6.0, true);
    walker->SetAnimationTrack(1);
    Access::AnimTime(*walker) = 2.0;
    Access::RenderSkeleton(*walker) = true;
    frameLines.m_lineSegVec.clear();
    walker->DebugDraw();
    // One line per node of the skeleton, then the twelve edges of the box.
    const std::vector<_LineSegment>& lines = frameLines.m_lineSegVec;
    ASSERT_EQ(lines.size(), 3u + 12u);
    EXPECT_EQ(lines[1].start.pnts, Vec3D(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(lines[1].end.pnts, Vec3D(102.0f, 0.0f, 0.0f));
    EXPECT_EQ(lines[2].end.pnts, Vec3D(102.0f, 1.0f, 0.0f));
    EXPECT_EQ(lines[0].start.col, Vec3D(1.0f, 1.0f, 0.3f));
    // The box grows by 20 on every side but the low y one.
    float lowY = 1e9f, highX = -1e9f, lowX = 1e9f;
    for (std::size_t i = 3; i < lines.size(); ++i)
        for (const _Point& end : {lines[i].start, lines[i].end})
        {
            lowY = std::min(lowY, end.pnts.y);
            lowX = std::min(lowX, end.pnts.x);
            highX = std::max(highX, end.pnts.x);
            EXPECT_EQ(end.col, Vec3D(0.0f, 1.0f, 1.0f));
        }
    EXPECT_EQ(lowY, 0.0f);
    EXPECT_EQ(lowX, 80.0f);
    EXPECT_EQ(highX, 122.0f);
    frameLines.m_lineSegVec.clear();
}
} // namespace
