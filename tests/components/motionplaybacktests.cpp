// The motion playback on a running level, driven frame by frame through the game engine's Time:
// the replay's poses, its speed, its end, the trigger, the cursor and camera, and copies.

#include "componentfixture.h"
#include "motionplaybackaccess.h"

#include "support/scratchfolder.h"
#include "systems/core/debug/debug.h"
#include "systems/engines/time.h"
#include "systems/graphics/camera.h"
#include "systems/input/input.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/motionplayback.h"
#include "vesperengines/components/motionrecorder.h"

#include <cmath>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>


namespace
{
using namespace componenttest;
using Access = MotionPlaybackTestAccess;

// The difference of two angles in degrees, taken round the circle into (-180, 180].
float AngleDifference(float a, float b)
{
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d <= -180.0f)
        d += 360.0f;
    return d;
}

std::size_t FinishedReplays()
{
    for (const Debug* entry : Debug::logList)
        if (entry->text == "Finished Replay" && entry->functionName == "MotionPlayback::Update" &&
            entry->type == Debug::Message)
            return entry->count;
    return 0;
}

// Two steps at 4 a second, so with frames of 1/16 s the replay moves a quarter of a step a frame.
std::list<PathStep> TurningPath()
{
    return {PathStep{Vec3D(0.0f, 0.0f, 0.0f), Vec3D(350.0f, 10.0f, 0.0f)},
            PathStep{Vec3D(8.0f, 0.0f, 0.0f), Vec3D(10.0f, 350.0f, 0.0f)}};
}

class MotionPlaybackTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        Debug::logList.clear();
        Debug::logIDList.clear();
        Time::GetTime().deltaTime = 1.0f / 16.0f;
        Time::GetTime().timeScale = 1.0f;
        Input::cursorVisibility = true;
        Input::cursorLock = false;
    }

    void TearDown() override
    {
        Input::setCursorLock(false);
        Input::setCursorVisibility(true);
        ComponentTest::TearDown();
    }

    // A rig at (5, 5, 5) with a camera and a playback of path, woken on the running level.
    MotionPlayback* Rig(const std::list<PathStep>& path, bool playing, int rate = 4, bool playOnTrigger = false)
    {
        ScratchFolder::Write("data/paths/.keep", "");
        EXPECT_TRUE(MotionRecorder::saveRecordedPath(path, rate, "data/paths/test.vpp"));
        rig = Object("Rig", Vec3D(5.0f, 5.0f, 5.0f));
        rigCamera = rig->AddComponent<Camera>();
        return AddPlayback(playing, playOnTrigger);
    }

    // The rig's playback of "data/paths/test.vpp", handing the camera over.
    MotionPlayback* AddPlayback(bool playing, bool playOnTrigger)
    {
        MotionPlayback prototype;
        Access::Playing(prototype) = playing;
        Access::PlayOnTrigger(prototype) = playOnTrigger;
        Access::SetActiveCam(prototype) = true;
        Access::Filename(prototype) = "data/paths/test.vpp";
        return static_cast<MotionPlayback*>(rig->AddComponent(prototype));
    }

    void Frame() { game->Update(); }

    Vec3D Position() const { return rig->GetTransform()->GetWorldPosition(); }
    Vec3D Rotation() const { return rig->GetTransform()->GetWorldRotation(); }

    void ExpectPose(const Vec3D& position, float rotationX, float rotationY) const
    {
        EXPECT_NEAR(Position().x, position.x, 1e-4f);
        EXPECT_NEAR(Position().y, position.y, 1e-4f);
        EXPECT_NEAR(Position().z, position.z, 1e-4f);
        EXPECT_NEAR(AngleDifference(Rotation().x, rotationX), 0.0f, 1e-3f) << Rotation().x;
        EXPECT_NEAR(AngleDifference(Rotation().y, rotationY), 0.0f, 1e-3f) << Rotation().y;
    }

    ScratchFolder folder;
    GameObject* rig = nullptr;
    Camera* rigCamera = nullptr;
};

class ShortPathTest : public MotionPlaybackTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(ShortPathTest, FinishesOnTheFirstUpdateWithoutMovingTheObject)
{
    std::list<PathStep> path;
    for (int i = 0; i < GetParam(); ++i)
        path.push_back(PathStep{Vec3D(100.0f, 0.0f, 0.0f), Vec3D(0.0f, 45.0f, 0.0f)});
    MotionPlayback* playback = Rig(path, true);
    ASSERT_NE(playback, nullptr);
    ASSERT_TRUE(Access::Loaded(*playback));
    Frame();
    EXPECT_EQ(FinishedReplays(), 1u);
    EXPECT_FALSE(Access::Playing(*playback));
    EXPECT_EQ(Position(), Vec3D(5.0f, 5.0f, 5.0f));
    Frame();
    EXPECT_EQ(FinishedReplays(), 1u) << "a finished replay stays finished";
}

INSTANTIATE_TEST_SUITE_P(Steps, ShortPathTest, ::testing::Values(0, 1));

TEST_F(MotionPlaybackTest, PositionsAndAnglesFollowThePathTheShortWayRoundFrameByFrame)
{
    MotionPlayback* playback = Rig(TurningPath(), true);
    ASSERT_NE(playback, nullptr);
    // t is taken before the time advances: 0, 1/4, 1/2, 3/4 and, with the time now equal to the
    // step's length and not beyond it, 1; then the next step is none and the replay ends.
    // x turns forward from 350 through 360 to 370; y back from 10 through 0 to -10.
    const float expected[5][3] = {{0.0f, 350.0f, 10.0f}, {2.0f, 355.0f, 5.0f}, {4.0f, 0.0f, 0.0f},
                                  {6.0f, 5.0f, -5.0f}, {8.0f, 10.0f, -10.0f}};
    for (const auto& pose : expected)
    {
        Frame();
        SCOPED_TRACE(pose[0]);
        ExpectPose(Vec3D(pose[0], 0.0f, 0.0f), pose[1], pose[2]);
        EXPECT_EQ(FinishedReplays(), 0u);
    }
    Frame();
    EXPECT_EQ(FinishedReplays(), 1u);
    EXPECT_FALSE(Access::Playing(*playback));
    // The object keeps its last pose.
    ExpectPose(Vec3D(8.0f, 0.0f, 0.0f), 10.0f, -10.0f);
}

TEST_F(MotionPlaybackTest, ATimeMultiplierOfTwoReplaysTwiceAsFast)
{
    MotionPlayback* playback = Rig(TurningPath(), true);
    ASSERT_NE(playback, nullptr);
    Access::TimeMultiplier(*playback) = 2.0f;
    Frame();
    Frame();
    ExpectPose(Vec3D(4.0f, 0.0f, 0.0f), 0.0f, 0.0f);
    Frame();
    ExpectPose(Vec3D(8.0f, 0.0f, 0.0f), 10.0f, -10.0f);
    Frame();
    EXPECT_EQ(FinishedReplays(), 1u);
}

TEST_F(MotionPlaybackTest, ATimeScaleOfZeroHoldsThePose)
{
    MotionPlayback* playback = Rig(TurningPath(), true);
    ASSERT_NE(playback, nullptr);
    Frame();
    Frame();
    // Two frames have advanced the time by half a step; from now on it stands still there.
    Time::GetTime().timeScale = 0.0f;
    for (int i = 0; i < 10; ++i)
    {
        Frame();
        ExpectPose(Vec3D(4.0f, 0.0f, 0.0f), 0.0f, 0.0f);
    }
    EXPECT_TRUE(Access::Playing(*playback));
    EXPECT_EQ(FinishedReplays(), 0u);
}

TEST_F(MotionPlaybackTest, ATriggerStartsAnIdleReplayIsIgnoredWhilePlayingAndRestartsAFinishedOne)
{
    MotionPlayback* playback = Rig(TurningPath(), false, 4, true);
    ASSERT_NE(playback, nullptr);
    Frame();
    EXPECT_EQ(Position(), Vec3D(5.0f, 5.0f, 5.0f)) << "an idle playback does not move";

    BoxCollider other;
    Behaviour& hooks = *playback;
    hooks.OnGhostCollisionEnter3D(other);
    EXPECT_TRUE(Access::Playing(*playback));
    Frame();
    Frame();
    ExpectPose(Vec3D(2.0f, 0.0f, 0.0f), 355.0f, 5.0f);
    // Entering again while playing changes nothing: the replay goes on from where it is.
    hooks.OnGhostCollisionEnter3D(other);
    Frame();
    ExpectPose(Vec3D(4.0f, 0.0f, 0.0f), 0.0f, 0.0f);
    while (Access::Playing(*playback))
        Frame();
    EXPECT_EQ(FinishedReplays(), 1u);

    hooks.OnGhostCollisionEnter3D(other);
    EXPECT_TRUE(Access::Playing(*playback));
    Frame();
    ExpectPose(Vec3D(0.0f, 0.0f, 0.0f), 350.0f, 10.0f);
}

TEST_F(MotionPlaybackTest, WhilePlayingTheCursorIsHiddenAndLockedAndTheCameraIsTheActiveOne)
{
    ScratchFolder::Write("data/paths/.keep", "");
    ASSERT_TRUE(MotionRecorder::saveRecordedPath(TurningPath(), 4, "data/paths/test.vpp"));
    rig = Object("Rig", Vec3D(5.0f, 5.0f, 5.0f));
    rigCamera = rig->AddComponent<Camera>();
    // Every camera takes the renderer when it wakes.
    Camera* otherCamera = Object("Other Camera")->AddComponent<Camera>();
    ASSERT_EQ(Renderer().GetActiveCam(), otherCamera);
    MotionPlayback* playback = AddPlayback(true, false);
    ASSERT_NE(playback, nullptr);
    EXPECT_EQ(Renderer().GetActiveCam(), rigCamera) << "the wake of a playing playback hands its camera over";

    Renderer().SetActiveCamera(otherCamera);
    EXPECT_TRUE(Input::cursorVisibility);
    Frame();
    EXPECT_EQ(Renderer().GetActiveCam(), rigCamera) << "and so does every replay step";
    EXPECT_FALSE(Input::cursorVisibility);
    EXPECT_TRUE(Input::cursorLock);
}

TEST_F(MotionPlaybackTest, ARateOfZeroOrLessSavedWithThePlaybackLeavesItUnloaded)
{
    rig = Object("Rig", Vec3D(5.0f, 5.0f, 5.0f));
    MotionPlayback prototype;
    Access::Playing(prototype) = true;
    Access::Loaded(prototype) = true;
    Access::Path(prototype) = TurningPath();
    Access::Rate(prototype) = 0;
    auto* playback = static_cast<MotionPlayback*>(rig->AddComponent(prototype));
    ASSERT_NE(playback, nullptr);
    EXPECT_FALSE(Access::Loaded(*playback));
    Frame();
    EXPECT_EQ(Position(), Vec3D(5.0f, 5.0f, 5.0f));
}

// Every way of copying a playback mid-replay: the copy stands on the same step of its own path.
enum class CopyKind
{
    Construct,
    Assign,
    MoveConstruct,
    MoveAssign,
};

class PlaybackCopyTest : public MotionPlaybackTest, public ::testing::WithParamInterface<CopyKind>
{
};

TEST_P(PlaybackCopyTest, ACopyMadeMidReplayStepsThroughItsOwnPath)
{
    auto* source = new MotionPlayback();
    Access::Path(*source) = {PathStep{Vec3D(0.0f, 0.0f, 0.0f), Vec3D()}, PathStep{Vec3D(1.0f, 0.0f, 0.0f), Vec3D()},
                             PathStep{Vec3D(2.0f, 0.0f, 0.0f), Vec3D()}};
    Access::Loaded(*source) = true;
    Access::Playing(*source) = true;
    Access::Iterator(*source) = std::next(Access::Path(*source).begin());
    Access::CurrTime(*source) = 0.1f;

    std::unique_ptr<MotionPlayback> made;
    switch (GetParam())
    {
    case CopyKind::Construct:
        made = std::make_unique<MotionPlayback>(*source);
        break;
    case CopyKind::Assign:
        made = std::make_unique<MotionPlayback>();
        *made = *source;
        break;
    case CopyKind::MoveConstruct:
        made = std::make_unique<MotionPlayback>(std::move(*source));
        EXPECT_TRUE(PathSteps::IsNone(Access::Iterator(*source))) << "the moved-from playback keeps no step";
        break;
    case CopyKind::MoveAssign:
        made = std::make_unique<MotionPlayback>();
        *made = std::move(*source);
        EXPECT_TRUE(PathSteps::IsNone(Access::Iterator(*source)));
        break;
    }
    // The source goes: a copy that still pointed into its path would read freed steps.
    delete source;
    MotionPlayback& copy = *made;

    ASSERT_EQ(PathSteps::PositionOf(Access::Path(copy), Access::Iterator(copy)), std::optional<std::size_t>(1));
    EXPECT_EQ(Access::Iterator(copy)->position, Vec3D(1.0f, 0.0f, 0.0f));
    // Past the step's end, onto the last step; then the replay ends instead of stepping past it.
    Time::GetTime().deltaTime = 1.0f;
    Access::Update(copy);
    EXPECT_EQ(PathSteps::PositionOf(Access::Path(copy), Access::Iterator(copy)), std::optional<std::size_t>(2));
    Access::Update(copy);
    EXPECT_FALSE(Access::Playing(copy));
    EXPECT_EQ(FinishedReplays(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlaybackCopyTest,
                         ::testing::Values(CopyKind::Construct, CopyKind::Assign, CopyKind::MoveConstruct,
                                           CopyKind::MoveAssign));

TEST(PathStepsTest, NoStepAndTheStepAfterTheEndAreNone)
{
    std::list<PathStep> path(2);
    std::list<PathStep> empty;
    EXPECT_TRUE(PathSteps::IsNone(PathSteps::First(empty)));
    EXPECT_TRUE(PathSteps::IsNone(PathSteps::Next(empty, empty.end())));
    EXPECT_TRUE(PathSteps::IsNone(PathSteps::Next(path, PathStepIterator{})));
    EXPECT_EQ(PathSteps::Next(path, path.begin()), std::next(path.begin()));
    EXPECT_TRUE(PathSteps::IsNone(PathSteps::Next(path, std::next(path.begin()))));
    // A step of another list has no position here.
    EXPECT_FALSE(PathSteps::PositionOf(path, std::list<PathStep>(1).begin()).has_value());
    EXPECT_EQ(PathSteps::PositionOf(path, path.end()), std::optional<std::size_t>(2));
    EXPECT_TRUE(PathSteps::IsNone(PathSteps::StepAt(path, 3)));
}
} // namespace
