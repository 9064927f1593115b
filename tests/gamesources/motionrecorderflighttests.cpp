// The free-flying controllers: the first-person test controller and the motion recorder, on a
// level built here, their keys and mouse read through the engine link table.

#include "boundgamefixture.h"
#include "dllbodies.h"

#include "systems/core/math/mtx44.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/dllslots.h"
#include "systems/graphics/linedata.h"
#include "vesperengines/components/firstpersoncontroller.h"
#include "vesperengines/components/motionrecorder.h"
#include "vesperengines/components/rigidbody3d.h"

#include <filesystem>

namespace
{
using namespace gamesourcestest;

// The push of local vector v on an object turned by the Euler angles rotation.
Vec3D Turned(const Vec3D& rotation, const Vec4D& v)
{
    // The w of v should be 0, as it is in the calls here, so that v is turned as a direction and
    // no translation in the matrix can shift it.
    Mtx44 turn;
    mtx44RotDeg(turn, rotation.x, rotation.y, rotation.z);
    return Vec3D(turn * v);
}

void ExpectNear(const Vec3D& actual, const Vec3D& expected, float within = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
    EXPECT_NEAR(actual.z, expected.z, within);
}

// Spawns the object both controllers fly. Its yaw of 90 degrees keeps local and world axes apart,
// so a push along the world's -z would not match the turned one the tests expect.
class FlightTest : public BoundGameTest
{
protected:
    GameObject* SpawnFlyer(bool withBody)
    {
        GameObject* flyer = Spawn("Flyer");
        flyer->GetTransform()->SetWorldRotation(rotation);
        if (withBody)
        {
            // Gravity is switched off on the prototype before it is added, so the expected forces
            // need to account for the keys alone.
            Rigidbody3D floating;
            floating.useGravity = false;
            body = static_cast<Rigidbody3D*>(flyer->AddComponent(floating));
        }
        return flyer;
    }

    const Vec3D rotation{0.0f, 90.0f, 0.0f};
    // Stays null unless SpawnFlyer was called with true.
    Rigidbody3D* body = nullptr;
};

TEST_F(FlightTest, TheFirstPersonControllerPushesAlongItsOwnAxesAndTurnsWithTheMouse)
{
    GameObject* flyer = SpawnFlyer(true);
    auto* controller = flyer->AddComponent<FirstPersonController>();
    ASSERT_NE(controller, nullptr);

    // Opposite keys must cancel to no push at all.
    Hold(KeyCode::A);
    Hold(KeyCode::D);
    FirstPersonController_Update(controller);
    ExpectNear(body->forceAccumulator, Vec3D(0.0f, 0.0f, 0.0f));

    Lift(KeyCode::A);
    Lift(KeyCode::D);
    Hold(KeyCode::W);
    FirstPersonController_Update(controller);
    // The accumulator is not cleared between the two updates; the first added zero, so this is the
    // push of W alone, 100 along local -z.
    ExpectNear(body->forceAccumulator, Turned(rotation, Vec4D(0.0f, 0.0f, -100.0f, 0.0f)));
    // 100 squared is 10000. This rules out a match between two vectors that are both near zero,
    // which the comparison above would accept.
    EXPECT_GT(body->forceAccumulator.sqrMagnitude(), 9999.0f);

    // The program's own update never runs the controller.
    body->forceAccumulator = Vec3D(0.0f, 0.0f, 0.0f);
    // W is still held, so the controller would have a push to add if this update ran it.
    game->Update();
    ExpectNear(body->forceAccumulator, Vec3D(0.0f, 0.0f, 0.0f));
}

TEST_F(FlightTest, WithoutARigidBodyTheMouseStillTurnsTheObject)
{
    GameObject* flyer = SpawnFlyer(false);
    auto* controller = flyer->AddComponent<FirstPersonController>();
    Hold(KeyCode::S);
    // At 0.35 degrees per unit, the vertical 20 turns pitch by -7, which reads back wrapped as
    // 353, and the horizontal 10 takes yaw from 90 to 86.5.
    Input::mouseDelta = Vec2D(10.0f, 20.0f);
    FirstPersonController_Update(controller);
    const Vec3D turned = flyer->GetTransform()->GetLocalRotation();
    EXPECT_NEAR(turned.x, 360.0f - 7.0f, 1e-3f);
    EXPECT_NEAR(turned.y, 90.0f - 3.5f, 1e-3f);
}

class RecorderTest : public FlightTest
{
protected:
    // The base set-up comes first because spawning needs its game. A lastKeyPressed of 10 seconds
    // is well past the half-second debounce, so the first toggle key of a test is accepted.
    void SetUp() override
    {
        FlightTest::SetUp();
        flyer = SpawnFlyer(true);
        recorder = flyer->AddComponent<MotionRecorder>();
        ASSERT_NE(recorder, nullptr);
        recorder->startRecording = false;
        recorder->drawPath = false;
        recorder->lastKeyPressed = 10.0f;
        std::filesystem::create_directories("data/paths");
    }

    // One frame: the keys as they stand, then pressed keys become held.
    void Frame()
    {
        MotionRecorder_Update(recorder);
        // This has to follow the recorder's update: done earlier, a pressed key would already
        // count as held when the recorder looks at it.
        Input::LateUpdate();
    }

    void Path(std::initializer_list<PathStep> steps)
    {
        recorder->recordedPath = steps;
        // Replacing the list can destroy or overwrite the step an old iterator points at, so the
        // iterator is reset with it.
        recorder->pathReplayModeIterator = PathStepIterator{};
    }

    std::string LastLog() const { return LastLogText(); }

    GameObject* flyer = nullptr;
    MotionRecorder* recorder = nullptr;
};

TEST_F(RecorderTest, SamplingTakesAStepInTheFirstFrameAfterEachInterval)
{
    game->time.deltaTime = 0.02f;
    recorder->stepsPerSecond = 15;
    recorder->startRecording = true;
    // Frames 1, 5 and 9 sample: 0.08 s is the first count of frames above 1/15 s.
    std::vector<std::size_t> sizes;
    for (int frame = 0; frame < 9; ++frame)
    {
        // x carries the frame index, so the last step's x of 8 shows that it was taken in the
        // ninth frame.
        flyer->GetTransform()->SetWorldPosition(Vec3D(static_cast<float>(frame), 0.0f, 0.0f));
        Frame();
        sizes.push_back(recorder->recordedPath.size());
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 1, 1, 1, 2, 2, 2, 2, 3}));
    EXPECT_EQ(recorder->recordedPath.back().position.x, 8.0f);

    // Held F3 erases one step a frame.
    Hold(KeyCode::F3);
    // With recording off no new sample can make up for an erased step: three steps less two frames
    // of F3 leave one.
    recorder->startRecording = false;
    Frame();
    Frame();
    EXPECT_EQ(recorder->recordedPath.size(), 1u);
}

TEST_F(RecorderTest, AReplayMovesBetweenStepsTheShortWayRoundAndFinishes)
{
    game->time.deltaTime = 0.02f;
    recorder->stepsPerSecond = 10;
    // From yaw 350 to 10 is 20 degrees through 0; plain interpolation of the numbers would swing
    // 340 degrees the other way.
    Path({PathStep{Vec3D(0.0f, 0.0f, 0.0f), Vec3D(0.0f, 350.0f, 0.0f)},
          PathStep{Vec3D(10.0f, 0.0f, 0.0f), Vec3D(0.0f, 10.0f, 0.0f)}});
    Press(KeyCode::F11);
    Frame();
    ASSERT_TRUE(recorder->replayMode);
    EXPECT_EQ(LastLog(), "Activated Path Replay");
    ExpectNear(flyer->GetTransform()->GetWorldPosition(), Vec3D(0.0f, 0.0f, 0.0f));

    std::vector<float> xs;
    // The limit of 10 frames ends the loop even if the replay never finishes, and the check after
    // it then fails.
    for (int frame = 0; frame < 10 && recorder->replayMode; ++frame)
    {
        Frame();
        const Vec3D position = flyer->GetTransform()->GetWorldPosition();
        const float yaw = flyer->GetTransform()->GetWorldRotation().y;
        EXPECT_TRUE(yaw >= 349.99f || yaw <= 10.01f) << "through 0, not back through 180: " << yaw;
        xs.push_back(position.x);
    }
    EXPECT_FALSE(recorder->replayMode);
    EXPECT_EQ(LastLog(), "Finished Replay");
    // Guards the indexing of xs[4] below.
    ASSERT_GE(xs.size(), 5u);
    // A segment lasts 1/10 s, so a frame of 0.02 s covers a fifth of the 10 units. Three frames
    // lie between xs[1] and xs[4], which makes 6 units, from 2 to 8.
    EXPECT_NEAR(xs[1], 2.0f, 1e-3f);
    EXPECT_NEAR(xs[4], 8.0f, 1e-3f);
}

TEST_F(RecorderTest, TheToggleKeysShareOneDebounceAndF11NeedsAPath)
{
    Press(KeyCode::F11);
    Frame();
    EXPECT_FALSE(recorder->replayMode);
    EXPECT_EQ(LastLog(), "") << "an empty path has nothing to replay";

    // F2 works in the very next frame, so the refused F11 must not have restarted the debounce.
    Press(KeyCode::F2);
    Frame();
    EXPECT_TRUE(recorder->startRecording);
    EXPECT_EQ(LastLog(), "Turned ON Path Recording");
    Input::SetKeyState(KeyCode::F2, KeyState::Up);
    Press(KeyCode::F10);
    Frame();
    // A load, successful or not, would have logged its own message, so the unchanged text shows
    // that F10 was ignored.
    EXPECT_EQ(LastLog(), "Turned ON Path Recording") << "half a second has not passed";
}

TEST_F(RecorderTest, AFlownAndSavedPathReadsBackAsItWas)
{
    recorder->filenameToSaveTo = "paths/flown.vpp";
    recorder->startRecording = true;
    Hold(KeyCode::W);
    for (int frame = 0; frame < 3; ++frame)
    {
        flyer->GetTransform()->SetWorldPosition(Vec3D(0.0f, 0.0f, -5.0f * static_cast<float>(frame)));
        Frame();
    }
    // Only the recorder's update runs here, so nothing uses up the force and the three frames of W
    // add up.
    ExpectNear(body->forceAccumulator, Turned(rotation, Vec4D(0.0f, 0.0f, -3.0f * recorder->movementSpeed, 0.0f)));
    Lift(KeyCode::W);
    const std::list<PathStep> flown = recorder->recordedPath;
    ASSERT_FALSE(flown.empty());

    Press(KeyCode::F1);
    Frame();
    EXPECT_EQ(LastLog(), "Successfully saved recorded path to paths/flown.vpp");
    // Recording is still on during the save frame, which may add a step. The end of the path is
    // therefore compared with this later copy, not with flown.
    const std::list<PathStep> saved = recorder->recordedPath;
    DataObject file;
    ASSERT_TRUE(file.readAsXml("data/paths/flown.vpp"));
    EXPECT_EQ(file.name, "Path");
    EXPECT_EQ(file.get("noOfSteps", ""), std::to_string(recorder->recordedPath.size()));
    EXPECT_EQ(file.get("stepsPerSecond", ""), "15");
    // Stops the test before front() and back() are used on a list of the wrong length.
    ASSERT_EQ(file.getChildren().size(), recorder->recordedPath.size());
    EXPECT_EQ(file.getChildren().front()->name, "0");
    EXPECT_EQ(file.getChildren().back()->get("pos", ""), static_cast<std::string>(recorder->recordedPath.back().position));
    EXPECT_TRUE(file.getChildren().front()->exists("rot"));

    // The path and the rate are spoiled first, so the values checked below can only come from the
    // file. Recording is off to keep the load frame from adding a sample.
    recorder->recordedPath.clear();
    recorder->stepsPerSecond = 3;
    recorder->startRecording = false;
    recorder->lastKeyPressed = 10.0f;
    Press(KeyCode::F10);
    Frame();
    EXPECT_EQ(LastLog(), "Successfully loaded recorded path from paths/flown.vpp");
    EXPECT_EQ(recorder->stepsPerSecond, 15);
    ASSERT_EQ(recorder->recordedPath.size(), saved.size());
    ExpectNear(recorder->recordedPath.front().position, flown.front().position);
    ExpectNear(recorder->recordedPath.back().position, saved.back().position);
}

TEST_F(RecorderTest, ANameThatLeavesTheDataFolderIsRefusedAndNothingIsWritten)
{
    // Two steps give the save something to write, so the refusal is down to the name, and a failed
    // load must leave both in place.
    Path({PathStep{}, PathStep{}});
    const std::string outside = (scratch->Path() / "outside.vpp").string();
    // Taken from the data folder, both relative names climb to escape.vpp beside it; the second
    // does so after first entering paths. Taken from the scratch folder, they would end one level
    // above it. Both places are checked at the end.
    for (const std::string& name : {std::string(), outside, std::string("../escape.vpp"), std::string("paths/../../escape.vpp")})
    {
        recorder->filenameToSaveTo = name;
        // Without this the debounce could swallow the key and leave an earlier message as the last
        // log.
        recorder->lastKeyPressed = 10.0f;
        Press(KeyCode::F1);
        Frame();
        Lift(KeyCode::F1);
        EXPECT_EQ(LastLog(), "Failed to save recorded path to " + name);
        if (name.empty())
            continue;
        recorder->lastKeyPressed = 10.0f;
        Press(KeyCode::F10);
        Frame();
        Lift(KeyCode::F10);
        EXPECT_EQ(LastLog(), "Failed to load recorded path from " + name);
        EXPECT_EQ(recorder->recordedPath.size(), 2u);
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists("escape.vpp"));
    EXPECT_FALSE(std::filesystem::exists(scratch->Path().parent_path() / "escape.vpp"));
    EXPECT_TRUE(std::filesystem::is_empty("data/paths"));
}
} // namespace
