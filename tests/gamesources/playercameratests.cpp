// The third-person camera on a level built here: the test sets the player controller's fields and
// announces its camera event itself, as the controller's frame does.

#include "boundgamefixture.h"
#include "dllbodies.h"
#include "playercamera.h"

#include "support/stdoutcapture.h"
#include "systems/graphics/camera.h"
#include "systems/physics/physicscast.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/thirdpersoncontroller.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

namespace
{
using namespace gamesourcestest;

// Slack for angles in degrees and lengths that come out of a few float steps.
// ExpectTheSameAtLongerFrames has a parameter of the same name, which hides this one inside it.
constexpr float tolerance = 0.002f;

// Builds a unit vector from degrees in the camera's own frame: (0, 0) gives (0, 0, -1), yaw 90
// gives +X and pitch 90 gives +Y. Multiplied by a distance and added to the camera's position, it
// places a target at a known angle.
Vec3D Direction(float yawRightDegrees, float pitchUpDegrees)
{
    const float yaw = yawRightDegrees * 3.14159265f / 180.0f;
    const float pitch = pitchUpDegrees * 3.14159265f / 180.0f;
    return Vec3D(std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch));
}

// Compares axis by axis. A within of 0 demands equal values, which the tests use where nothing may
// have moved at all.
void ExpectNear(const Vec3D& actual, const Vec3D& expected, float within)
{
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
    EXPECT_NEAR(actual.z, expected.z, within);
}

// Holds one player and camera pair at a time. A test that wants other settings changes tuning
// before SpawnPlayer, because that is where tuning is handed to AddComponent; after that it has to
// change rig.
class PlayerCameraTest : public BoundGameTest
{
protected:
    void SetUp() override
    {
        BoundGameTest::SetUp();
        // The arm figures expected further down are worked out from these two: the resting length
        // 200, the height 50 and the longer arms of the pulling and swinging states.
        tuning.idealArmLength = 300.0f;
        tuning.idealArmHeight = 50.0f;
    }

    // "Avenna" with its controller and a rigid body, facing playerYaw, and its camera child.
    void SpawnPlayer(float playerYaw = 0.0f)
    {
        player = Spawn("Avenna");
        player->GetTransform()->SetWorldRotation(Vec3D(0.0f, playerYaw, 0.0f));
        controller = static_cast<ThirdPersonController*>(player->AddComponent(ThirdPersonController()));
        // Without gravity the body keeps the velocity a test gives it, so speeds and directions
        // can be set by hand.
        Rigidbody3D still;
        still.useGravity = false;
        body = static_cast<Rigidbody3D*>(player->AddComponent(still));
        controller->rigidbody = body;
        controller->movementState = ON_GROUND;
        cameraObject = Spawn("PlayerCamera");
        cameraObject->SetParent(player);
        // The Camera goes on before the PlayerCamera, and the camera starts as the player's child.
        // The start test checks the link to this Camera and the new parent straight after
        // SpawnPlayer, with no frame in between.
        camera = cameraObject->AddComponent<Camera>();
        rig = static_cast<PlayerCamera*>(cameraObject->AddComponent(tuning));
        ASSERT_NE(rig, nullptr);
        camera->UpdateCamera(false);
    }

    // Takes away what SpawnPlayer made.
    void DespawnPlayer()
    {
        // The camera needs its own Destroy: it has left the player for the level's root by now, so
        // it no longer goes with its former parent. The pointers in the fixture are stale from
        // here until the next SpawnPlayer.
        GameObject::Destroy(player);
        GameObject::Destroy(cameraObject);
        game->DestroyQueuedObjects();
    }

    // What one run at a frame time gives: when its quantity reached its mark, and where it ended.
    struct TimedEnd
    {
        float seconds;
        float value;
    };

    // measure(frameSeconds) run again at 1/12 and 1/4 s frames reaches its mark within a frame of
    // smooth (its run at 1/60) and ends within tolerance of it: counted in time, not in frames.
    template<class Measure>
    static void ExpectTheSameAtLongerFrames(const Measure& measure, const TimedEnd& smooth, float tolerance)
    {
        // These frames are 5 and 15 times as long as those of the smooth run, so a step applied
        // per frame instead of per second misses the mark by far.
        for (const float frameSeconds : {1.0f / 12.0f, 1.0f / 4.0f})
        {
            const TimedEnd slow = measure(frameSeconds);
            // A mark is noticed only at the end of a frame, so a slow run may be up to one of its
            // own frames off. The extra 1e-4 covers the rounding of the summed times.
            EXPECT_NEAR(slow.seconds, smooth.seconds, frameSeconds + 1e-4f) << frameSeconds;
            EXPECT_NEAR(slow.value, smooth.value, tolerance) << frameSeconds;
        }
    }

    // One frame of the player's: the camera's axes as the renderer last left them, then the event.
    void CameraFrame()
    {
        // The axes have to be refreshed first, since the arm is laid along the camera's back
        // vector. Dispatching the event alone would work with the axes from before the last turn.
        camera->UpdateCamera(false);
        player->dispatchEvent(Event(EventType::cameraEvent));
    }

    // The yaw the camera turned through in one frame of mouse input x (and no input after).
    float FirstFrameYaw(float mouseX)
    {
        // The input is cleared again after the frame, but the unspent part of the turn stays in
        // rig->cumulativeMouseRot. A caller that measures twice has to zero that in between.
        controller->mouseCameraInput = Vec2D(mouseX, 0.0f);
        const float before = rig->eulerRotation.y;
        CameraFrame();
        controller->mouseCameraInput = Vec2D(0.0f, 0.0f);
        return rig->eulerRotation.y - before;
    }

    // The settings for the next SpawnPlayer, which may run several times in one test with
    // different values.
    PlayerCamera tuning;
    GameObject* player = nullptr;
    ThirdPersonController* controller = nullptr;
    Rigidbody3D* body = nullptr;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    PlayerCamera* rig = nullptr;
};

// [SECTION] Start, the camera event and the frame's turn

TEST_F(PlayerCameraTest, StartLinksThePlayerDetachesTheCameraAndTheEventPutsItBehindThePlayer)
{
    // World yaw and eulerRotation.y count in opposite directions: a player facing 270 gives 360 -
    // 270 = 90 in eulerRotation.y, while the camera's transform shows 270 again.
    SpawnPlayer(270.0f);
    EXPECT_EQ(rig->player, controller);
    EXPECT_EQ(rig->playerTransform, player->GetTransform());
    EXPECT_EQ(rig->camTransform, cameraObject->GetTransform());
    EXPECT_EQ(rig->cam, camera);
    EXPECT_EQ(rig->profile, &game->profile);
    EXPECT_EQ(cameraObject->GetParent(), &level->root) << "the camera moves by itself from Start on";
    EXPECT_NEAR(rig->eulerRotation.y, 90.0f, tolerance);
    EXPECT_NEAR(cameraObject->GetTransform()->GetWorldRotation().y, 270.0f, tolerance);

    // Facing 270 the player looks along +X, so the arm reaches out along -X.
    for (int frame = 0; frame < 400; ++frame)
        CameraFrame();
    const Vec3D position = cameraObject->GetTransform()->GetWorldPosition();
    // The arm rests where easing and pull-in cancel out: (300 - L) * 0.05 = 5 gives L = 200. With
    // the player at the origin and the arm height at 50, that puts the camera at (-200, 50, 0).
    ExpectNear(position, Vec3D(-200.0f, 50.0f, 0.0f), 0.5f);
    EXPECT_NEAR(rig->currArmLen, 200.0f, 0.01f) << "the 5-unit pull-in holds the arm 100 short of its ideal";

    // A camera left in the level when the player goes hears nothing more from it.
    GameObject::Destroy(cameraObject);
    game->DestroyQueuedObjects();
    // No expectation follows. The test passes when this dispatch gets through without reaching the
    // destroyed camera.
    player->dispatchEvent(Event(EventType::cameraEvent));
}

TEST_F(PlayerCameraTest, ACameraWithoutAPlayerControllerOnlyShakesAndTouchesNoProfile)
{
    // No controller is spawned in this test, so the links to the player and the profile stay null.
    // Each step below is called directly and has to cope with that.
    GameObject* loose = Spawn("PlayerCamera");
    loose->AddComponent<Camera>();
    auto* orphan = static_cast<PlayerCamera*>(loose->AddComponent(tuning));
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->player, nullptr);
    EXPECT_EQ(orphan->profile, nullptr);

    // The shake, the burst and the key press are all set up before the update, so that one call
    // shows which of them still work without a player.
    orphan->PlayCamShake(Vec2D(1.0f, 1.0f), 1.0f, false, 1.0f);
    orphan->PlaySpeedlinesBurst(5, 0.0f, 1.0f, 0.0f, Vec3D(0.0f, 0.0f, 1.0f));
    Hold(KeyCode::Shift);
    Press(KeyCode::Alpha1);
    testsupport::StdoutCapture printed;
    PlayerCamera_Update(orphan);
    orphan->UpdateCamera(Event(EventType::cameraEvent));
    orphan->ResetCamera();
    orphan->HandleCameraDisplacement();
    orphan->DetermineFOV();
    orphan->ResolveGuide();
    EXPECT_EQ(printed.Take(), "") << "a preset has no profile to write";
    // A freshly built profile serves as the reference: Shift and 1 would have lowered this value
    // to 0.5.
    EXPECT_EQ(game->profile.mseHoriSensitivity, PlayerProfile().mseHoriSensitivity);
    EXPECT_NE(loose->GetTransform()->GetWorldPosition().sqrMagnitude(), 0.0f) << "the shake needs no player";
    EXPECT_TRUE(orphan->speedlineList.empty());
}

struct TurnCase
{
    float horizontalMultiplier;
    float verticalMultiplier;
    // Degrees turned in the first frame for each unit of mouse input.
    float yawPerUnit;
    float pitchPerUnit;
};

TEST_F(PlayerCameraTest, APendingTurnIsSpentFifteenPercentAFrameScaledByTheMultipliers)
{
    // The horizontal multiplier scales the input and the applied turn, the vertical one once.
    const TurnCase cases[] = {{1.0f, 1.0f, 0.15f, 0.15f}, {2.0f, 2.0f, 0.6f, 0.3f}};
    for (const TurnCase& c : cases)
    {
        tuning.horiRotMultiplier = c.horizontalMultiplier;
        tuning.vertRotMultiplier = c.verticalMultiplier;
        SpawnPlayer();
        controller->mouseCameraInput = Vec2D(10.0f, -10.0f);
        CameraFrame();
        // From here on the camera spends just what is left over from the first frame.
        controller->mouseCameraInput = Vec2D(0.0f, 0.0f);
        EXPECT_NEAR(rig->eulerRotation.y, 10.0f * c.yawPerUnit, tolerance) << c.horizontalMultiplier;
        EXPECT_NEAR(rig->eulerRotation.x, -10.0f * c.pitchPerUnit, tolerance) << c.verticalMultiplier;
        const float first = rig->eulerRotation.y;
        CameraFrame();
        // After the first frame 85% is still pending, and 15% of that is 0.1275 of the whole: 1.5
        // degrees are followed by 1.275 in the first case.
        EXPECT_NEAR(rig->eulerRotation.y - first, first * 0.85f, tolerance) << "0.1275 of the turn in the second frame";
        int frames = 2;
        // Ten units shrinking by 0.85 a frame fall below 0.01 after about 43 frames. The cap of
        // 200 is reached only if the remainder is never set to exactly zero.
        while (rig->cumulativeMouseRot.x != 0.0f && frames < 200)
        {
            CameraFrame();
            ++frames;
        }
        EXPECT_LT(frames, 200) << "the remainder stops at 0.01";
        const float settled = rig->eulerRotation.y;
        CameraFrame();
        // Exact equality holds because nothing is pending any more; a remainder that merely got
        // small would still move the angle.
        EXPECT_EQ(rig->eulerRotation.y, settled);
        DespawnPlayer();
    }
}

TEST_F(PlayerCameraTest, OneMouseMotionSettlesInTheSameTimeAndToTheSameAngleAtEveryFrameRate)
{
    // One 200-pixel motion in the first frame, then none: the turn is counted in time, not frames.
    auto settle = [this](float frameSeconds) {
        // The frame time is set before the player is spawned, so the whole run, its start
        // included, uses one value.
        game->time.deltaTime = frameSeconds;
        SpawnPlayer();
        controller->mouseCameraInput = Vec2D(200.0f, 0.0f);
        float elapsed = 0.0f;
        std::vector<std::pair<float, float>> course;
        // Before the first input nothing is pending, so frame 0 has to be let through explicitly
        // or the loop would end before it began.
        for (int frame = 0; frame < 600 && (frame == 0 || rig->cumulativeMouseRot.x != 0.0f); ++frame)
        {
            CameraFrame();
            controller->mouseCameraInput = Vec2D(0.0f, 0.0f);
            elapsed += frameSeconds;
            course.emplace_back(elapsed, rig->eulerRotation.y);
        }
        const float final = rig->eulerRotation.y;
        // The final angle is known only after the run, hence the recorded course: it is searched
        // for the first frame at 95% of that angle.
        float reached = 0.0f;
        for (const auto& [time, angle] : course)
            if (angle >= final * 0.95f)
            {
                reached = time;
                break;
            }
        DespawnPlayer();
        return TimedEnd{reached, final};
    };

    const TimedEnd smooth = settle(1.0f / 60.0f);
    ASSERT_GT(smooth.value, 1.0f);
    // After n frames 1 - 0.85^n of the turn is done. At 18 frames that is 0.946 and at 19 it is
    // 0.954, so the 95% mark falls in frame 19.
    EXPECT_NEAR(smooth.seconds, 19.0f / 60.0f, 1e-4f) << "15 % a frame at 60 frames a second";
    // The end angle may differ by 1%. For the time, a quarter-second frame that spends as much as
    // fifteen short ones, 1 - 0.85^15 = 0.91, passes 95% in its second frame at 0.5 s, 0.18 s
    // after the smooth run and within one frame.
    ExpectTheSameAtLongerFrames(settle, smooth, 0.01f * smooth.value);
}

TEST_F(PlayerCameraTest, ElasticModeTurnsHalfAsFarAndLockCameraFreezesTheFrame)
{
    SpawnPlayer();
    const float follow = FirstFrameYaw(10.0f);
    // Drops the 8.5 units left from the first measurement; otherwise they would add to the second
    // and hide the half.
    rig->cumulativeMouseRot = Vec2D(0.0f, 0.0f);
    rig->cameraFollowMode = ELASTIC;
    EXPECT_NEAR(FirstFrameYaw(10.0f), follow * 0.5f, tolerance);

    rig->cameraFollowMode = FOLLOW;
    controller->lockCamera = true;
    // Input is held during the lock, so an unchanged rotation shows that it is ignored and not
    // merely absent.
    controller->mouseCameraInput = Vec2D(10.0f, 10.0f);
    const Vec3D position = cameraObject->GetTransform()->GetWorldPosition();
    const Vec3D rotation = cameraObject->GetTransform()->GetWorldRotation();
    const float fov = rig->currentFOV;
    const Vec3D euler = rig->eulerRotation;
    // Gives the lens a distance to ease away from. CameraFrame calls the Camera's own update,
    // which the lock on the player's rig does not stop, so the distance has to grow past 4 while
    // all else stands still.
    camera->ChangeDistance(4.0f);
    for (int frame = 0; frame < 10; ++frame)
    {
        CameraFrame();
        PlayerCamera_Update(rig);
    }
    ExpectNear(cameraObject->GetTransform()->GetWorldPosition(), position, 0.0f);
    ExpectNear(cameraObject->GetTransform()->GetWorldRotation(), rotation, 0.0f);
    ExpectNear(rig->eulerRotation, euler, 0.0f);
    EXPECT_EQ(rig->currentFOV, fov);
    EXPECT_GT(camera->GetDistance(), 4.0f) << "the camera's own update still eases the lens";
}

struct PitchCase
{
    float pitch;
    // Goes straight into cumulativeMouseRot.y. Its sign is opposite to the change in pitch: a
    // positive value lowers eulerRotation.x.
    float pendingPitch;
    float expected;
};

TEST_F(PlayerCameraTest, ThePitchStaysWithinItsLimits)
{
    tuning.upperVerticalRotationLimit = 30.0f;
    tuning.lowerVerticalRotationLimit = 30.0f;
    SpawnPlayer();
    // A share of 45 is softened to 15 at 20 degrees, then cut at the limit.
    const PitchCase cases[] = {{-20.0f, 300.0f, -30.0f}, {20.0f, -300.0f, 30.0f}};
    for (const PitchCase& c : cases)
    {
        rig->eulerRotation.x = c.pitch;
        rig->cumulativeMouseRot = Vec2D(0.0f, c.pendingPitch);
        // Called directly, so the pending value written above is used as it is, with no mouse
        // input added.
        rig->HandleCameraRotation();
        EXPECT_NEAR(rig->eulerRotation.x, c.expected, tolerance) << c.pitch;
    }

    rig->eulerRotation.x = 0.0f;
    rig->cumulativeMouseRot = Vec2D(0.0f, 0.0f);
    // The second direction starts from the limit the first one reached, so it has to cross the
    // whole 60 degrees. The limit is checked in each frame, to catch an overshoot that is
    // corrected later.
    for (const float mouse : {25.0f, -25.0f})
    {
        controller->mouseCameraInput = Vec2D(0.0f, mouse);
        for (int frame = 0; frame < 120; ++frame)
        {
            CameraFrame();
            ASSERT_LE(std::fabs(rig->eulerRotation.x), 30.0f + tolerance) << frame;
        }
        // The turn is softened near the limit, so held input closes in on 30 gradually; half a
        // degree is allowed for what remains.
        EXPECT_NEAR(std::fabs(rig->eulerRotation.x), 30.0f, 0.5f) << "held input reaches the limit";
    }
}

TEST_F(PlayerCameraTest, GuidingWaitsForTheGroundedTimeAndRestartsOnTakeOff)
{
    // Just above whole frames, so the frame that passes them does not hang on rounding.
    tuning.maxWaitingOnGround = 1.01f;
    tuning.maxWaitingInAir = 0.51f;
    SpawnPlayer();
    GuideTargetData request;
    request.guideActive = true;
    request.guideType = GuideTargetData::TARGET;
    // This point lies well to the right of a camera that looks along -Z, so a guide that is active
    // shows up as a nonzero yaw.
    request.lookAtPosition = Vec3D(3000.0f, 0.0f, -3000.0f);
    rig->SetGuideTarget(request);

    const auto framesUntilGuided = [&](int limit) {
        for (int frame = 1; frame <= limit; ++frame)
        {
            CameraFrame();
            if (rig->frameGuidedRot.x != 0.0f)
                return frame;
        }
        // One more than the limit means no guiding came, a value that cannot be mistaken for a
        // frame that was counted.
        return limit + 1;
    };
    // The wait counts the frames after the first, which the change of state restarts.
    EXPECT_EQ(framesUntilGuided(120), 61);
    controller->movementState = IN_AIR;
    CameraFrame();
    EXPECT_EQ(rig->frameGuidedRot.x, 0.0f) << "taking off restarts the wait";
    EXPECT_EQ(rig->currGuidingVal.y, 0.0f);
    // The take-off frame above already counts as one, and 30 more make 31 / 60 = 0.517 s, the
    // first value above 0.51.
    EXPECT_EQ(framesUntilGuided(120), 30);

    // Camera input restarts it too.
    controller->mouseCameraInput = Vec2D(5.0f, 0.0f);
    CameraFrame();
    EXPECT_EQ(rig->waitingTimer, frameTime);
    EXPECT_EQ(rig->frameGuidedRot.x, 0.0f);
}

struct PresetCase
{
    // Keys pressed in the same frame; the order of the list plays no part in which preset wins.
    std::vector<KeyCode> pressed;
    bool shift;
    const char* printed;
    float mouseSensitivity;
    float controllerSensitivity;
    float guiding;
};

TEST_F(PlayerCameraTest, ShiftAndADigitApplyTheFirstPresetOfEachGroupToTheProfile)
{
    SpawnPlayer();
    // Digits 1 to 3 form the sensitivity group and 4 to 6 the guiding group. The lowest digit
    // pressed wins within its group, while both groups can act in one frame, as 3 and 6 do. A
    // group that is not touched shows the fresh profile's values 1, 3.5 and 1, which differ from
    // the 0.75 that the default sensitivity preset writes.
    const PresetCase cases[] = {
        {{KeyCode::Alpha1}, true, "Low Sensitivity\n", 0.5f, 2.0f, 1.0f},
        {{KeyCode::Alpha1, KeyCode::Alpha2}, true, "Low Sensitivity\n", 0.5f, 2.0f, 1.0f},
        {{KeyCode::Alpha2}, true, "Default Sensitivity\n", 0.75f, 3.5f, 1.0f},
        {{KeyCode::Alpha3, KeyCode::Alpha6}, true, "High Sensitivity\nHigh Guiding\n", 1.0f, 5.0f, 2.0f},
        {{KeyCode::Alpha4, KeyCode::Alpha5}, true, "No Guiding\n", 1.0f, 3.5f, 0.0f},
        {{KeyCode::Alpha5}, true, "Default Guiding\n", 1.0f, 3.5f, 1.0f},
        {{KeyCode::Alpha1}, false, "", 1.0f, 3.5f, 1.0f},
    };
    for (const PresetCase& c : cases)
    {
        // Each row starts from a new profile and no held keys; otherwise the presets and the Shift
        // of the row before would carry over.
        game->profile = PlayerProfile();
        inputtest::ResetInputStatics();
        if (c.shift)
            Hold(KeyCode::Shift);
        for (KeyCode key : c.pressed)
            Press(key);
        testsupport::StdoutCapture printed;
        PlayerCamera_Update(rig);
        EXPECT_EQ(printed.Take(), c.printed);
        const PlayerProfile& profile = game->profile;
        EXPECT_EQ(profile.mseHoriSensitivity, c.mouseSensitivity) << c.printed;
        EXPECT_EQ(profile.mseVertSensitivity, c.mouseSensitivity) << c.printed;
        EXPECT_EQ(profile.crtlerHoriSensitivity, c.controllerSensitivity) << c.printed;
        EXPECT_EQ(profile.crtlerVertSensitivity, c.controllerSensitivity) << c.printed;
        EXPECT_EQ(profile.mouseHoriMasterGuidingMul, c.guiding) << c.printed;
        EXPECT_EQ(profile.crtlVertMasterGuidingMul, c.guiding) << c.printed;
    }

    game->profile = PlayerProfile();
    inputtest::ResetInputStatics();
    Hold(KeyCode::Shift);
    Press(KeyCode::Alpha0);
    testsupport::StdoutCapture printed;
    PlayerCamera_Update(rig);
    // The input is not advanced between the two updates, so both see the same key press and the
    // setting is switched on and off again.
    PlayerCamera_Update(rig);
    EXPECT_EQ(printed.Take(), "Inverted: 1\nInverted: 0\n");
    EXPECT_FALSE(game->profile.crtlerVertInverted);
}

TEST_F(PlayerCameraTest, ResetCameraAimsBehindThePlayerAndDropsTheGuides)
{
    SpawnPlayer();
    // The player turns after the camera was placed, so the reset has to read the current facing
    // and cannot reuse the one from the start.
    player->GetTransform()->SetWorldRotation(Vec3D(0.0f, 270.0f, 0.0f));
    // Everything the reset has to clear gets a value other than its resting one first, so that a
    // field left out shows up.
    rig->cumulativeMouseRot = Vec2D(4.0f, 5.0f);
    rig->currGuidingVal = Vec2D(1.0f, 1.0f);
    rig->cameraOffsetAmount = 12.0f;
    rig->guideData.guideType = GuideTargetData::TARGET;
    rig->guideOverrideData.guideType = GuideTargetData::VELOCITY;
    rig->ResetCamera();
    ExpectNear(rig->eulerRotation, Vec3D(0.0f, 90.0f, 0.0f), 0.0f);
    ExpectNear(cameraObject->GetTransform()->GetWorldRotation(), Vec3D(0.0f, 270.0f, 0.0f), tolerance);
    EXPECT_EQ(rig->cumulativeMouseRot.x, 0.0f);
    EXPECT_EQ(rig->currGuidingVal.y, 0.0f);
    EXPECT_EQ(rig->cameraOffsetAmount, 0.0f);
    EXPECT_EQ(rig->guideData.guideType, GuideTargetData::NONE);
    EXPECT_EQ(rig->guideOverrideData.guideType, GuideTargetData::NONE);
}

// [SECTION] Arm and field of view

struct ArmCase
{
    // The pull phase sets the height in the PULLING rows; the other rows all carry PULL_LANDING.
    MovementState state;
    PullState pull;
    float height;
    float length;
};

TEST_F(PlayerCameraTest, TheArmEasesToTheTargetsOfTheStateAndPullPhase)
{
    SpawnPlayer();
    // Measured against the ideal 300 and 50, pulling lengthens the arm by 1.5, swinging and the
    // air by 1.25. The height is scaled by 1.5 or 1.25 while pulling, depending on the phase, and
    // by 1.3 while swinging.
    const ArmCase cases[] = {
        {PULLING, PULL_LANDING, 75.0f, 450.0f},  {PULLING, PULL_LAUNCHING, 75.0f, 450.0f},
        {PULLING, PULL_SHOOTING, 62.5f, 450.0f}, {PULLING, PULL_FLYING, 62.5f, 450.0f},
        {SWINGING, PULL_LANDING, 65.0f, 375.0f}, {IN_AIR, PULL_LANDING, 50.0f, 375.0f},
        {WALLRUNNING, PULL_LANDING, 50.0f, 300.0f},
    };
    for (const ArmCase& c : cases)
    {
        controller->movementState = c.state;
        controller->currPullState = c.pull;
        // Both values go back to the ideal in each row, so exactly one easing step is measured.
        rig->currArmHeight = 50.0f;
        rig->currArmLen = 300.0f;
        rig->HandleCameraDisplacement();
        EXPECT_NEAR(rig->currArmHeight, 50.0f + (c.height - 50.0f) * 0.05f, tolerance) << c.state << " " << c.pull;
        // One step covers 5% of the gap and then takes 5 units off: toward 450 that is 300 + 7.5 -
        // 5 = 302.5, and wallrunning, with no gap to close, drops to 295.
        EXPECT_NEAR(rig->currArmLen, 300.0f + (c.length - 300.0f) * 0.05f - 5.0f, tolerance) << c.state;
    }

    // The override's height is still scaled by the pull phase left from the last row, 10 * 1.5 =
    // 15, but its length of 100 is used unscaled: one step gives 48.25 and 285.
    rig->cinematicOverride = true;
    rig->cinematicIdealArmLength = 100.0f;
    rig->cinematicIdealArmHeight = 10.0f;
    controller->movementState = PULLING;
    rig->currArmHeight = 50.0f;
    rig->currArmLen = 300.0f;
    rig->HandleCameraDisplacement();
    EXPECT_NEAR(rig->currArmHeight, 50.0f + (15.0f - 50.0f) * 0.05f, tolerance);
    EXPECT_NEAR(rig->currArmLen, 300.0f - 200.0f * 0.05f - 5.0f, tolerance);
    controller->movementState = IN_AIR;
    // The height set by the step before, 48.25, has to come through this one unchanged.
    rig->HandleCameraDisplacement();
    EXPECT_NEAR(rig->currArmHeight, 50.0f + (15.0f - 50.0f) * 0.05f, tolerance) << "other states keep the height";

    // All five zero only switch the override.
    rig->SetCinematicOverride(false, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(rig->cinematicOverride);
    EXPECT_EQ(rig->cinematicIdealArmLength, 100.0f);
}

TEST_F(PlayerCameraTest, AnArmPulledInReachesOutInTheSameTimeAtEveryFrameRate)
{
    // Let go short (as by a gate that closed behind her and opened again): the arm and the camera
    // reach out toward the ideal 300 in time, not in frames.
    auto reach = [this](float frameSeconds) {
        game->time.deltaTime = frameSeconds;
        SpawnPlayer();
        rig->currArmLen = 50.0f;
        // A value of -1 marks that the arm has not got there yet and keeps later frames from
        // overwriting the first time.
        float elapsed = 0.0f, reached = -1.0f;
        for (int frame = 0; frame < 600 && elapsed < 4.0f; ++frame)
        {
            CameraFrame();
            elapsed += frameSeconds;
            // Its rest: 100 short of the ideal, where the easing and the pull-in balance.
            if (reached < 0.0f && rig->currArmLen >= 50.0f + 0.95f * (200.0f - 50.0f))
                reached = elapsed;
        }
        const TimedEnd result{reached, rig->currArmLen};
        DespawnPlayer();
        return result;
    };

    const TimedEnd smooth = reach(1.0f / 60.0f);
    // The gap to the rest shrinks by 0.95 a frame, so 95% takes about 59 frames, close to one
    // second. A much shorter time would mean that the arm jumps.
    ASSERT_GT(smooth.seconds, 0.5f) << "eased over many frames at 60 frames a second";
    EXPECT_NEAR(smooth.value, 200.0f, 0.5f) << "the 5-unit pull-in holds it 100 short of the ideal";
    ExpectTheSameAtLongerFrames(reach, smooth, 0.5f);
}

TEST_F(PlayerCameraTest, AWallBehindThePlayerShortensTheArmInThatFrame)
{
    SpawnPlayer();
    // The pivot stands 50 above the player; the wall's near face is 200 behind it.
    GameObject* wall = Spawn("Wall");
    // The wall is 10 thick and centred on z = 205, so its near face lies at 200, straight across
    // an arm that runs along +Z at height 50.
    wall->GetTransform()->SetWorldScale(Vec3D(400.0f, 400.0f, 10.0f));
    wall->GetTransform()->SetWorldPosition(Vec3D(0.0f, 50.0f, 205.0f));
    BoxCollider box;
    wall->AddComponent(box);
    // The arm starts longer than the wall allows, and the single step below has to bring it in at
    // once instead of easing it.
    rig->currArmLen = 300.0f;
    rig->HandleCameraDisplacement();
    // Hit distances are fast lengths, within 0.2 %.
    EXPECT_NEAR(rig->currArmLen, 195.0f, 0.4f);
    for (int frame = 0; frame < 200; ++frame)
        CameraFrame();
    // Left free, the arm would settle at 200, right at the face, so staying at 195 shows that the
    // wall still counts in each frame.
    EXPECT_NEAR(rig->currArmLen, 195.0f, 0.4f) << "the arm keeps clear of the wall";
    EXPECT_LT(cameraObject->GetTransform()->GetWorldPosition().z, 200.0f);
}

TEST_F(PlayerCameraTest, SidewaysInputShiftsTheCameraAlongItsRight)
{
    SpawnPlayer();
    // The second component of movementInput is the sideways one; the shift eases toward 25 units
    // on that side.
    controller->movementInput = Vec2D(0.0f, 1.0f);
    float expected = 0.0f;
    for (int frame = 0; frame < 5; ++frame)
    {
        rig->HandleCameraDisplacement();
        // The expected value repeats the easing by hand: five frames reach 25 * (1 - 0.95^5) =
        // 5.66, the change of side brings it to 4.12, and letting go leaves 85% of that, 3.50.
        expected += (25.0f - expected) * 0.05f;
    }
    EXPECT_NEAR(rig->cameraOffsetAmount, expected, tolerance);
    controller->movementInput = Vec2D(0.0f, -1.0f);
    rig->HandleCameraDisplacement();
    expected += (-25.0f - expected) * 0.05f;
    EXPECT_NEAR(rig->cameraOffsetAmount, expected, tolerance);
    controller->movementInput = Vec2D(0.0f, 0.0f);
    rig->HandleCameraDisplacement();
    EXPECT_NEAR(rig->cameraOffsetAmount, expected * 0.85f, tolerance) << "released, it returns at 15% a frame";
}

struct FollowCase
{
    CameraFollowMode mode;
    bool playerHasBody;
    // Share of the way to the arm's end, or of the player's velocity times the frame time.
    float towardsArm;
    // Used by the PARALLEL mode, which goes along with the player's velocity and ignores the arm.
    float alongVelocity;
};

TEST_F(PlayerCameraTest, TheFollowModesMoveTheCameraEachTheirWay)
{
    // FOLLOW covers 85% of the way in a frame, ELASTIC 15%, and FREE stays where it is. PARALLEL
    // without a body has no velocity to follow and has to stay put as well.
    const FollowCase cases[] = {
        {FOLLOW, true, 0.85f, 0.0f}, {ELASTIC, true, 0.15f, 0.0f}, {FREE, true, 0.0f, 0.0f},
        {PARALLEL, true, 0.0f, 0.7f}, {PARALLEL, false, 0.0f, 0.0f},
    };
    for (const FollowCase& c : cases)
    {
        SpawnPlayer();
        if (!c.playerHasBody)
        {
            player->RemoveComponent(body);
            // Clears the controller's pointer along with the component, so the camera finds no
            // body instead of one that was removed.
            controller->rigidbody = nullptr;
        }
        else
            body->velocity = Vec3D(60.0f, 0.0f, 0.0f);
        rig->cameraFollowMode = c.mode;
        // A start off the arm's end makes each share of the way a visible distance. The axes are
        // then refreshed for the new position before the step.
        cameraObject->GetTransform()->SetWorldPosition(Vec3D(10.0f, 10.0f, 10.0f));
        camera->UpdateCamera(false);
        rig->HandleCameraDisplacement();
        // The height and length are read after the step, because the step eases them before it
        // moves the camera.
        const Vec3D pivot = player->GetTransform()->GetWorldPosition() + Vec3D(0.0f, rig->currArmHeight, 0.0f);
        const Vec3D arm = pivot + Vec3D(camera->GetBack()) * rig->currArmLen;
        const Vec3D from(10.0f, 10.0f, 10.0f);
        const Vec3D expected = from + (arm - from) * c.towardsArm + Vec3D(60.0f, 0.0f, 0.0f) * frameTime * c.alongVelocity;
        ExpectNear(cameraObject->GetTransform()->GetWorldPosition(), expected, 0.01f);
        DespawnPlayer();
    }
}

struct BlendCase
{
    float speed;
    float lower;
    // A span added to the lower limit, not a speed of its own: 1000 and 600 reach the full blend
    // at 1600.
    float upper;
    float blend;
};

TEST(FieldOfViewBlendTest, EasesInAndOutOverTheSpeedSpanAndAZeroSpanSwitchesAtTheLowerLimit)
{
    // The curve is quadratic on both halves: a quarter of the span gives 2 * 0.25^2 = 0.125 and
    // three quarters give 1 - 2 * 0.25^2 = 0.875. With a span of 0 the lower limit itself still
    // gives 0 and 1001 already gives 1, with no division by zero.
    const BlendCase cases[] = {
        {900.0f, 1000.0f, 600.0f, 0.0f},  {1000.0f, 1000.0f, 600.0f, 0.0f}, {1150.0f, 1000.0f, 600.0f, 0.125f},
        {1300.0f, 1000.0f, 600.0f, 0.5f}, {1450.0f, 1000.0f, 600.0f, 0.875f}, {1600.0f, 1000.0f, 600.0f, 1.0f},
        {5000.0f, 1000.0f, 600.0f, 1.0f}, {1001.0f, 1000.0f, 0.0f, 1.0f},    {1000.0f, 1000.0f, 0.0f, 0.0f},
        {0.0f, 1000.0f, 0.0f, 0.0f},
    };
    for (const BlendCase& c : cases)
        EXPECT_NEAR(FieldOfViewBlend(c.speed, c.lower, c.upper), c.blend, 1e-5f) << c.speed << " " << c.upper;
}

TEST_F(PlayerCameraTest, TheFieldOfViewWidensWithAirSpeedAndNarrowsOnTheGround)
{
    tuning.idealFOV = 90.0f;
    tuning.maximumFOV = 120.0f;
    tuning.fovVelocityLowerLimit = 100.0f;
    tuning.fovVelocityUpperLimit = 0.0f;
    SpawnPlayer();
    controller->movementState = IN_AIR;
    // Falling at 400 is well past the lower limit of 100. With a span of 0 the blend is therefore
    // 1, and the easing heads for the maximum of 120.
    body->velocity = Vec3D(0.0f, -400.0f, 0.0f);
    for (int frame = 0; frame < 400; ++frame)
        rig->DetermineFOV();
    EXPECT_NEAR(rig->currentFOV, 120.0f, 0.01f) << "finite with a zero span";
    // The lens width follows the tangent of half the angle: 120 degrees give 10 * tan(60) = 17.32.
    EXPECT_NEAR(camera->GetWidth(), 10.0f * std::tan(60.0f * 3.14159265f / 180.0f), 0.01f);

    controller->movementState = ON_GROUND;
    rig->DetermineFOV();
    // The body still moves at 400, but on the ground the target is the ideal 90: one step takes 2%
    // of 30 and leaves 119.4.
    EXPECT_NEAR(rig->currentFOV, 120.0f - 30.0f * 0.02f, 0.01f) << "2% of the gap a frame, whatever the speed";
}

// [SECTION] Guiding

struct RotationCase
{
    const char* what;
    Vec3D aim;
    Vec3D view;
    // A dead zone is taken off the angle it applies to, so 8 degrees with a zone of 5 ask for 3.
    float yawDeadZone;
    float pitchDeadZone;
    float yaw;
    float pitch;
};

TEST_F(PlayerCameraTest, CalculateXYRotationTakesTheDeadZonesSignsAndPitchRange)
{
    tuning.upperVerticalRotationLimit = 30.0f;
    tuning.lowerVerticalRotationLimit = 30.0f;
    SpawnPlayer();
    // The camera faces -Z with +X to its right.
    const Vec3D ahead = Direction(0.0f, 0.0f);
    // The pitch result is also cut so that the view stays within 30 degrees: from 20 up to an aim
    // at 45 the need is 25 - 5 = 20, but only 10 are left. Downwards the view at -20 has 10 left
    // in the same way.
    const RotationCase cases[] = {
        {"inside the dead zone", Direction(5.0f, 0.0f), ahead, 5.0f, 10.0f, 0.0f, 0.0f},
        {"past it to the right", Direction(8.0f, 0.0f), ahead, 5.0f, 10.0f, 3.0f, 0.0f},
        {"past it to the left", Direction(-8.0f, 0.0f), ahead, 5.0f, 10.0f, -3.0f, 0.0f},
        // Swung onto the far side the view faces away from the aim: the pitch is cut at the limit.
        // The aiming steps never guide that far round.
        {"the far side", Direction(150.0f, 0.0f), ahead, 5.0f, 10.0f, 145.0f, -30.0f},
        {"upwards", Direction(0.0f, 20.0f), ahead, 0.0f, 5.0f, 0.0f, 15.0f},
        {"downwards", Direction(0.0f, -20.0f), ahead, 0.0f, 5.0f, 0.0f, -15.0f},
        {"held at the upper limit", Direction(0.0f, 45.0f), Direction(0.0f, 20.0f), 0.0f, 5.0f, 0.0f, 10.0f},
        {"held at the lower limit", Direction(0.0f, -50.0f), Direction(0.0f, -20.0f), 0.0f, 0.0f, 0.0f, -10.0f},
    };
    for (const RotationCase& c : cases)
    {
        // Starting values that no row expects, so both outputs have to be written even when the
        // aim lies within the dead zone.
        float yaw = -99.0f;
        float pitch = -99.0f;
        int yawSign = 0;
        int pitchSign = 0;
        rig->CalculateXYRotation(c.aim, c.view, &yaw, &pitch, &yawSign, &pitchSign, c.yawDeadZone, c.pitchDeadZone);
        EXPECT_NEAR(yaw, c.yaw, 0.05f) << c.what;
        EXPECT_NEAR(pitch, c.pitch, 0.05f) << c.what;
    }
}

TEST_F(PlayerCameraTest, TheAimingStepsGuideOnlyWhatTheirRequestAllows)
{
    SpawnPlayer();
    const Vec3D position = cameraObject->GetTransform()->GetWorldPosition();
    GuideTargetData request;
    request.guideType = GuideTargetData::TARGET;
    // The target is placed by angle as seen from the camera, 30 degrees to the right and 20 up.
    request.lookAtPosition = position + Direction(30.0f, 20.0f) * 1000.0f;

    request.guideActive = false;
    rig->SetGuideTarget(request);
    rig->ResolveGuide();
    EXPECT_EQ(rig->frameGuidedRot.x, 0.0f) << "an inactive request guides nothing";

    request.guideActive = true;
    rig->SetGuideTarget(request);
    rig->ResolveGuide();
    // The angles left after the dead zones, 30 - 5 and 20 - 10, are turned into one frame's step
    // by the frame time and the guiding speed.
    EXPECT_NEAR(rig->frameGuidedRot.x, 25.0f * frameTime * tuning.normalGuidingSpeed, 0.01f);
    EXPECT_NEAR(rig->frameGuidedRot.y, 10.0f * frameTime * tuning.normalGuidingSpeed, 0.01f);

    request.lookAtPosition = position + Direction(120.0f, 0.0f) * 1000.0f;
    rig->SetGuideTarget(request);
    rig->ResolveGuide();
    EXPECT_EQ(rig->frameGuidedRot.x, 0.0f) << "beyond the horizontal limit";

    // The velocity guide aims along the axis of motion, either way, and only pitches.
    request.guideType = GuideTargetData::VELOCITY;
    rig->SetGuideTarget(request);
    // Ahead and downwards, so the guide has to pitch down. Reversed, the motion points back and up
    // along the same line, which has to give the same pitch.
    body->velocity = Direction(40.0f, -20.0f) * 500.0f;
    rig->ResolveGuide();
    const Vec2D away = rig->frameGuidedRot;
    body->velocity = -body->velocity;
    rig->ResolveGuide();
    EXPECT_EQ(away.x, 0.0f);
    EXPECT_LT(away.y, 0.0f);
    EXPECT_NEAR(rig->frameGuidedRot.y, away.y, 1e-4f);

    // Pending input against a lock-on that needs more than 15 degrees ends it.
    request.guideType = GuideTargetData::TARGET;
    request.lookAtPosition = position + Direction(0.0f, 25.0f) * 1000.0f;
    rig->SetGuideTarget(request);
    controller->lockonInput = true;
    rig->cumulativeMouseRot = Vec2D(0.0f, -2.0f);
    // One call has to do both: clear the player's lock-on and leave no guided turn in that frame.
    rig->ResolveGuide();
    EXPECT_FALSE(controller->lockonInput);
    EXPECT_EQ(rig->frameGuidedRot.y, 0.0f);
}

TEST_F(PlayerCameraTest, TheStandingGuideWaitsTwoSecondsAndSkipsAPointBehindTheCamera)
{
    SpawnPlayer();
    // The player now faces 30 degrees to the right of the camera, more than the dead zone, so the
    // guide has an angle to close once its wait is over.
    player->GetTransform()->SetWorldRotation(Vec3D(0.0f, 330.0f, 0.0f));
    GuideTargetData request;
    request.guideActive = true;
    request.guideType = GuideTargetData::STANDING;
    rig->SetGuideTarget(request);
    int firstGuided = 0;
    for (int frame = 1; frame <= 200 && firstGuided == 0; ++frame)
    {
        rig->ResolveGuide();
        if (rig->frameGuidedRot.x != 0.0f)
            firstGuided = frame;
    }
    // Two seconds are 120 frames; the small range leaves room for the rounding of the summed
    // timer.
    EXPECT_GE(firstGuided, 120) << "more than two seconds without movement input";
    EXPECT_LE(firstGuided, 122);
    controller->movementInput = Vec2D(1.0f, 0.0f);
    rig->ResolveGuide();
    EXPECT_EQ(rig->standingTimer, 0.0f);

    // An override point behind the camera gives no angles to aim by.
    const Vec3D position = cameraObject->GetTransform()->GetWorldPosition();
    rig->SetGuideOverride(true, request);
    rig->guideOverrideData.lookAtPosition = position + Direction(170.0f, 0.0f) * 100.0f;
    // Called directly, so the wait that the movement input has just restarted does not keep the
    // guide out.
    rig->GuideByStanding();
    EXPECT_EQ(rig->frameGuidedRot.x, 0.0f);
    EXPECT_EQ(rig->frameGuidedRot.y, 0.0f);
    rig->guideOverrideData.lookAtPosition = position + Direction(20.0f, 0.0f) * 100.0f;
    rig->GuideByStanding();
    EXPECT_GT(rig->frameGuidedRot.x, 0.0f);
}

// [SECTION] Shake and speed lines

struct ShakeCase
{
    Vec2D magnitude;
    float duration;
    // A shake that persists ignores its duration but still ends by its decay.
    bool persists;
    float decay;
    // Frames that still shake; the next one stops.
    int shakingFrames;
};

TEST_F(PlayerCameraTest, AShakeStopsOnItsDurationOrItsDecay)
{
    SpawnPlayer();
    // At 60 frames a second 0.105 s is 6.3 frames, so six shake and the seventh stops. The
    // persisting row runs into the loop's cap of 1000. Halving leaves 0.125 of the magnitude after
    // three frames, and the fourth stops. The last row is too weak from the start.
    const ShakeCase cases[] = {
        {Vec2D(1.0f, 1.0f), 0.105f, false, 1.0f, 6},
        {Vec2D(1.0f, 1.0f), 0.105f, true, 1.0f, 1000},
        {Vec2D(1.0f, 1.0f), 10.0f, true, 0.5f, 3},
        {Vec2D(0.05f, 0.05f), 10.0f, false, 1.0f, 0},
    };
    for (const ShakeCase& c : cases)
    {
        const Vec3D start(1.0f, 2.0f, 3.0f);
        cameraObject->GetTransform()->SetWorldPosition(start);
        rig->PlayCamShake(c.magnitude, c.duration, c.persists, c.decay);
        int shaking = 0;
        while (shaking < 1000)
        {
            rig->HandleCameraShake();
            if (!rig->shakeActive)
                break;
            ++shaking;
        }
        EXPECT_EQ(shaking, c.shakingFrames) << c.duration << " " << c.decay;
        // A shake that stops in its first frame must not have moved the camera at all.
        if (c.shakingFrames == 0)
            ExpectNear(cameraObject->GetTransform()->GetWorldPosition(), start, 0.0f);
        // Ends the shake that persists, which would otherwise still be active when the next row
        // begins.
        rig->StopCamShake();
    }
}

class SpeedlineTest : public PlayerCameraTest
{
protected:
    void SetUp() override
    {
        PlayerCameraTest::SetUp();
        // The lines are made from this archetype, and its name is what CountNamed looks for.
        WriteMarkerArchetype("data/Archetypes/Speedline.vpa", "Speedline");
        SpawnPlayer();
    }

    // One camera update, then the end of the frame.
    void Frame()
    {
        PlayerCamera_Update(rig);
        // Lines taken out of the list are only queued for removal, so they have to be flushed
        // before the objects in the level are counted.
        game->DestroyQueuedObjects();
    }
};

TEST_F(SpeedlineTest, ABurstFollowsItsEnvelopeOldestFirstAndLeavesNoLineBehind)
{
    const Vec3D direction(0.0f, 0.0f, 1.0f);
    // With the first two times at 0 the burst is at its full 20 lines in the first frame and falls
    // off over the last time, 0.25 s.
    rig->PlaySpeedlinesBurst(20, 0.0f, 0.0f, 0.25f, direction);
    Frame();
    ASSERT_EQ(rig->speedlineList.size(), 20u);
    EXPECT_EQ(CountNamed("Speedline"), 20u);
    EXPECT_NEAR(camera->GetDistance(), 4.5f, 1e-5f);
    GameObject* oldest = rig->speedlineList.front();
    const Vec3D placed = oldest->GetTransform()->GetWorldPosition();
    EXPECT_GT(-placed.z, 499.0f) << "in front of the camera";

    int frames = 1;
    while (rig->totalTimer < 0.25f && frames < 100)
    {
        // Read before the frame, because the update counts its lines from the timer as it stood
        // and advances it afterwards: at 0.1 s that gives 20 * 0.6 = 12.
        const float t = rig->totalTimer;
        const std::size_t before = rig->speedlineList.size();
        GameObject* newest = rig->speedlineList.back();
        Frame();
        ++frames;
        ASSERT_TRUE(rig->speedlineActive) << frames;
        EXPECT_EQ(rig->speedlineList.size(), static_cast<std::size_t>(20.0f * (1.0f - t / 0.25f))) << frames;
        EXPECT_EQ(CountNamed("Speedline"), rig->speedlineList.size()) << frames;
        if (rig->speedlineList.size() < before)
            EXPECT_EQ(rig->speedlineList.back(), newest) << "the oldest go first";
    }
    EXPECT_EQ(frames, 15) << "a quarter of a second";
    // The timer has reached the end by now, so this frame switches the burst off and removes the
    // lines that remain.
    Frame();
    EXPECT_FALSE(rig->speedlineActive);
    EXPECT_EQ(CountNamed("Speedline"), 0u);
    ExpectNear(rig->speedlineDir, direction, 0.0f);
}

TEST_F(SpeedlineTest, TheLineCountIsTruncatedAndStopKeepsTheDirection)
{
    // Halfway through the fall 20 lines become 10 and 19 become 9.5, cut to 9.
    for (const int lines : {20, 19})
    {
        rig->PlaySpeedlinesBurst(lines, 0.0f, 0.0f, 1.0f, Vec3D(1.0f, 0.0f, 0.0f));
        // Jumps to the middle of the one-second fall instead of running there.
        rig->totalTimer = 0.5f;
        Frame();
        EXPECT_EQ(rig->speedlineList.size(), static_cast<std::size_t>(lines / 2)) << lines;
        const Vec3D moved = rig->speedlineList.back()->GetTransform()->GetWorldPosition();
        Frame();
        // Lines run against the burst's direction at 2000 units a second. The newest is measured,
        // since the oldest are removed as the count falls.
        EXPECT_NEAR(rig->speedlineList.back()->GetTransform()->GetWorldPosition().x, moved.x - frameTime * 2000.0f, 0.01f);
    }
    rig->StopSpeedlines();
    game->DestroyQueuedObjects();
    EXPECT_EQ(CountNamed("Speedline"), 0u);
    ExpectNear(rig->speedlineDir, Vec3D(1.0f, 0.0f, 0.0f), 0.0f);
}

TEST_F(SpeedlineTest, AMissingArchetypeAppendsNothingAndTheFrameGoesOn)
{
    std::filesystem::remove("data/Archetypes/Speedline.vpa");
    rig->PlaySpeedlinesBurst(20, 0.0f, 1.0f, 0.0f, Vec3D(0.0f, 0.0f, 1.0f));
    Debug::logList.clear();
    Debug::logIDList.clear();
    // Repeats of one message raise the count of a single entry, so the count tells how often the
    // archetype was asked for. The decltype is not evaluated, so an empty list does no harm there.
    const auto attempts = [] {
        for (const auto* entry : Debug::logList)
            if (entry->text == "Archetype not found: data\\Archetypes\\Speedline.vpa")
                return entry->count;
        return decltype(Debug::logList.front()->count){0};
    };
    Frame();
    EXPECT_TRUE(rig->speedlineList.empty());
    EXPECT_EQ(attempts(), 1u) << "the filling stops at the first failure";
    Frame();
    EXPECT_EQ(attempts(), 2u) << "one attempt a frame";
    // The timer moves on even though no line could be made, so a burst without its archetype still
    // runs toward its end.
    EXPECT_NEAR(rig->totalTimer, 2.0f * frameTime, 1e-6f);
}

TEST_F(SpeedlineTest, AContinuousEmissionEmitsOnItsIntervalAndStopsAfterItsLastLine)
{
    // A line about every 0.35 s, each living 0.5 s, for 0.85 s of emission.
    rig->PlaySpeedlinesContinuous(0.35f, 0.5f, 0.85f);
    // Collects each line by its address. The first still lives when the second appears, so the two
    // cannot share one.
    std::set<GameObject*> emitted;
    int firstLine = 0;
    int stopped = 0;
    for (int frame = 1; frame <= 120 && stopped == 0; ++frame)
    {
        Frame();
        emitted.insert(rig->speedlineList.begin(), rig->speedlineList.end());
        if (firstLine == 0 && !rig->speedlineList.empty())
            firstLine = frame;
        if (!rig->speedlineActive)
            stopped = frame;
    }
    // The timer counts from the first frame's end: more than 0.35 s has passed in frame 23.
    EXPECT_GE(firstLine, 22);
    EXPECT_LE(firstLine, 23);
    // Lines at about 0.37 and 0.72 s; the next would come after the 0.85 s are used up.
    EXPECT_EQ(emitted.size(), 2u);
    // The last lives 0.5 s more.
    EXPECT_GE(stopped, 70);
    EXPECT_LE(stopped, 76);
    EXPECT_EQ(CountNamed("Speedline"), 0u);

    // Lines stand still while the player stands.
    rig->PlaySpeedlinesContinuous(0.01f, 5.0f, 1.0f);
    Frame();
    Frame();
    ASSERT_FALSE(rig->speedlineList.empty());
    const Vec3D before = rig->speedlineList.front()->GetTransform()->GetWorldPosition();
    Frame();
    ExpectNear(rig->speedlineList.front()->GetTransform()->GetWorldPosition(), before, 0.0f);
}
} // namespace
