// The player played through the real Game: rest, running, jumping, falling and landing, the level
// events, the controller modes and the animation tracks, on a level built in code.

#include "playerfixture.h"

#include "support/stdoutcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace gametest;
using testsupport::StdoutCapture;

// [SECTION] Rest, running and stopping

TEST_F(PlayerTest, AtRestThePlayerComesToIdleAndShowsTheTenseIdle)
{
    BuildLevel(Vec3D(0.0f, 30.0f, -600.0f));
    StdoutCapture captured;
    Settle();
    const std::vector<int> tracks = Tracks(captured.Take());
    EXPECT_EQ(controller->movementState, IDLE);
    ASSERT_FALSE(tracks.empty());
    EXPECT_EQ(tracks.back(), 1);
    EXPECT_EQ(anim->currAnim, 1);
    // Standing on the floor: the capsule's foot at 0.
    EXPECT_NEAR(player->GetTransform()->GetWorldPosition().y, 30.0f, 2.0f);
}

TEST_F(PlayerTest, RunningAcceleratesToTheCapAndReleasingDeceleratesToIdle)
{
    BuildLevel();
    Settle();
    Press(KeyCode::W);
    float fastest = 0.0f;
    onFrame = [&] { fastest = std::max(fastest, body->velocity.magnitude()); };
    Frames(90);
    EXPECT_EQ(controller->movementState, ON_GROUND);
    EXPECT_GT(fastest, 400.0f);
    // The cap holds before the physics adds the frame's push.
    EXPECT_LE(fastest, controller->maxRunSpeed * 1.1f);
    EXPECT_EQ(anim->currAnim, 2);

    ReleaseKeys();
    const float before = HorizontalSpeed();
    onFrame = nullptr;
    Frames(1);
    EXPECT_LT(HorizontalSpeed(), before * 0.5f);
    EXPECT_GT(FramesUntil([&] { return controller->movementState == IDLE; }, 120), 0);
}

TEST_F(PlayerTest, WalkOnlyCapsAtTheWalkSpeedAndRefusesJumps)
{
    BuildLevel();
    Settle();
    controller->SetWalkOnly(true);
    Press(KeyCode::W);
    Frames(60);
    EXPECT_LE(body->velocity.magnitude(), controller->maxWalkSpeed * 1.1f);
    Press(KeyCode::Space);
    Frames(30);
    EXPECT_EQ(controller->movementState, ON_GROUND);
    ReleaseKeys();
    Settle();
    Press(KeyCode::Space);
    Frames(30);
    EXPECT_EQ(controller->movementState, IDLE);
}

// [SECTION] Jumping, falling and landing

TEST_F(PlayerTest, AStandingJumpWaitsForItsTakeOffFrameThenRisesAndLands)
{
    BuildLevel();
    Settle();
    StdoutCapture captured;
    Press(KeyCode::Space);
    Frames(1);
    EXPECT_EQ(anim->currAnim, 20);
    // Still on the ground while the lift plays.
    EXPECT_EQ(controller->movementState, IDLE);
    // The lift's frame is read from the walk layer's clock in ticks less its start in seconds,
    // which the frame after the press has passed.
    const int takeOff = FramesUntil([&] { return controller->movementState == IN_AIR; }, 60);
    ASSERT_EQ(takeOff, 1);
    ReleaseKeys();
    float highest = 0.0f;
    onFrame = [&] { highest = std::max(highest, player->GetTransform()->GetWorldPosition().y); };
    const int landed = FramesUntil([&] { return controller->movementState != IN_AIR; }, 300);
    const std::vector<int> tracks = Tracks(captured.Take());
    ASSERT_GT(landed, 0);
    EXPECT_GT(highest, 60.0f);
    EXPECT_EQ(controller->movementState, IDLE);
    EXPECT_NE(std::find(tracks.begin(), tracks.end(), 21), tracks.end()) << "the standing jump's hang";
}

TEST_F(PlayerTest, RunningOffTheLedgeFallsAndLandsRunning)
{
    BuildLevel(Vec3D(0.0f, 130.0f, 1000.0f));
    Settle();
    // Forward, toward -z, off the ledge's edge at z 300.
    Press(KeyCode::W);
    const int fell = FramesUntil([&] { return controller->movementState == IN_AIR; }, 240);
    ASSERT_GT(fell, 0);
    EXPECT_LT(player->GetTransform()->GetWorldPosition().z, 320.0f);
    const int landed = FramesUntil([&] { return controller->movementState != IN_AIR; }, 300);
    ASSERT_GT(landed, 0);
    EXPECT_EQ(controller->movementState, ON_GROUND);
    EXPECT_NEAR(player->GetTransform()->GetWorldPosition().y, 30.0f, 5.0f);
}

// [SECTION] Level events

TEST_F(PlayerTest, DeathStopsTheStatesAndRespawnPutsThePlayerBackIdle)
{
    BuildLevel();
    Settle();
    controller->respawnPos = Vec3D(200.0f, 30.0f, 0.0f);
    SendLevelEvent(levelScriptObject, "Death");
    EXPECT_TRUE(Logged("PlayerDeathEvent"));
    Press(KeyCode::W);
    Frames(40);
    // Dead: no input read, the death fall after half a second.
    EXPECT_EQ(controller->movementInput.x, 0.0f);
    EXPECT_EQ(anim->currAnim, 24);

    SendLevelEvent(levelScriptObject, "Respawn");
    EXPECT_EQ(controller->movementState, IDLE);
    EXPECT_EQ(anim->currAnim, 25);
    EXPECT_NEAR(player->GetTransform()->GetWorldPosition().x, 200.0f, 0.01f);
    // The lock holds the player for three seconds, input or not.
    Frames(150);
    EXPECT_EQ(controller->movementState, IDLE);
    Frames(60);
    EXPECT_EQ(controller->movementState, ON_GROUND);
}

TEST_F(PlayerTest, SaveMovesTheRespawnPointOnlyWithACheckpoint)
{
    BuildLevel();
    const Vec3D before = controller->respawnPos;
    SendLevelEvent(levelScriptObject, "Save");
    EXPECT_EQ(controller->respawnPos.x, before.x);
    EXPECT_EQ(controller->respawnPos.y, before.y);

    GameObject* mark = GameObject::InstantiateEmpty("Mark");
    mark->GetTransform()->SetWorldPosition(Vec3D(5.0f, 6.0f, 7.0f));
    Checkpoint* checkpoint = mark->AddComponent<Checkpoint>();
    checkpoint->referenceRotation = mark->GetTransform();
    controller->oldCheckpoint = checkpoint;
    SendLevelEvent(levelScriptObject, "Save");
    EXPECT_EQ(controller->respawnPos.x, 5.0f);
    EXPECT_EQ(controller->respawnPos.z, 7.0f);

    // Heard on the level script's object only, and only whole messages.
    controller->respawnPos = before;
    SendLevelEvent(player, "Save");
    SendLevelEvent(levelScriptObject, "Saved");
    EXPECT_EQ(controller->respawnPos.x, before.x);
}

TEST_F(PlayerTest, AfterAReloadMidLevelRespawnStillReachesThePlayer)
{
    BuildLevel();
    Settle();
    Reload();
    ASSERT_NE(engine->getDLLPtrs(), nullptr);
    controller->respawnPos = Vec3D(-150.0f, 30.0f, 0.0f);
    SendLevelEvent(levelScriptObject, "Respawn");
    EXPECT_NEAR(player->GetTransform()->GetWorldPosition().x, -150.0f, 0.01f);
    EXPECT_EQ(anim->currAnim, 25);
    // Once: the reload made the subscription again, not a second one.
    SendLevelEvent(levelScriptObject, "Death");
    EXPECT_EQ(LoggedCount("PlayerDeathEvent"), 1u);
}

// [SECTION] Pause and controller modes

TEST_F(PlayerTest, AtTimeScaleZeroAndWhenDisabledTheStatesStandStill)
{
    BuildLevel();
    Settle();
    Press(KeyCode::W);
    Time::GetTime().timeScale = 0.0f;
    Frames(20);
    EXPECT_EQ(controller->movementState, IDLE);
    EXPECT_EQ(controller->movementInput.x, 0.0f);
    Time::GetTime().timeScale = 1.0f;

    controller->SetControllerMode(CTRL_DISABLED);
    const float timeInState = controller->timeInCurrentState;
    Frames(20);
    EXPECT_EQ(controller->movementState, IDLE);
    EXPECT_EQ(controller->timeInCurrentState, timeInState);

    controller->SetControllerMode(CTRL_ACTIVE);
    Frames(5);
    EXPECT_EQ(controller->movementState, ON_GROUND);
}

TEST_F(PlayerTest, AnOverrideDrivesThePlayerWithTheInputItSets)
{
    BuildLevel();
    Settle();
    Press(KeyCode::S);
    controller->SetControllerMode(CTRL_OVERRIDE);
    EXPECT_EQ(controller->movementInput.x, 0.0f);
    controller->movementInput = Vec2D(1.0f, 0.0f);
    Frames(30);
    EXPECT_EQ(controller->movementState, ON_GROUND);
    // Forward, whatever the held key says.
    EXPECT_EQ(controller->movementInput.x, 1.0f);
}

// [SECTION] The state machine's leave and enter work

TEST_F(PlayerTest, ChangeStateDoesItsLeaveAndEnterWorkOnceAndNothingForTheSameState)
{
    BuildLevel();
    Settle();
    struct Case
    {
        MovementState from;
        MovementState to;
        float drag;
        float gravity;
        bool impulse;
    };
    const Case cases[] = {
        {IDLE, IN_AIR, controller->dragInAir, -1.0f, false},
        {IN_AIR, ON_GROUND, controller->dragOnGround, controller->idealGravityScale, false},
        {ON_GROUND, FLOATING, controller->dragWhileFloating, controller->floatGravity, false},
        {ON_GROUND, SWINGING, controller->dragWhileSwinging, 100.0f, true},
        {IN_AIR, SWINGING, controller->dragWhileSwinging, 100.0f, false},
        {ON_GROUND, PULLING, -1.0f, -1.0f, true},
        {FLOATING, PULLING, -1.0f, -1.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        controller->movementState = c.from;
        body->drag = 0.5f;
        body->gravityScale = 7.0f;
        body->useGravity = false;
        body->impulseAccumulator = Vec3D(0.0f, 0.0f, 0.0f);
        controller->timeInCurrentState = 2.0f;
        controller->currRunModifier = 3.0f;
        controller->ChangeState(c.to);
        EXPECT_EQ(controller->movementState, c.to);
        EXPECT_EQ(controller->timeInCurrentState, 0.0f);
        EXPECT_FLOAT_EQ(body->drag, c.drag < 0.0f ? 0.5f : c.drag);
        EXPECT_FLOAT_EQ(body->gravityScale, c.gravity < 0.0f ? 7.0f : c.gravity);
        EXPECT_FLOAT_EQ(body->impulseAccumulator.y, c.impulse ? 10000.0f : 0.0f);
        // Leaving the ground or the air resets the run modifier; leaving a pull turns gravity on.
        const bool leftRun = c.from == IN_AIR || c.from == ON_GROUND;
        EXPECT_FLOAT_EQ(controller->currRunModifier, leftRun ? 1.0f : 3.0f);
        if (c.to == PULLING)
            EXPECT_EQ(controller->currPullState, PULL_SHOOTING);
        if (c.to == SWINGING || c.to == PULLING)
            EXPECT_EQ(anim->currAnim, 5);
        controller->ChangeState(c.to == PULLING ? IDLE : c.to);
    }
    controller->ChangeState(PULLING);
    body->useGravity = false;
    controller->ChangeState(IN_AIR);
    EXPECT_TRUE(body->useGravity);

    // The same state: nothing, not even the timers.
    controller->timeInCurrentState = 1.5f;
    controller->stateSubTimer = 0.75f;
    body->drag = 0.5f;
    controller->ChangeState(IN_AIR);
    EXPECT_EQ(controller->timeInCurrentState, 1.5f);
    EXPECT_EQ(controller->stateSubTimer, 0.75f);
    EXPECT_EQ(body->drag, 0.5f);
}

// [SECTION] Movement directions and the model's turn

TEST_F(PlayerTest, MovementDirectionsAndAnglesOverTheEightDirections)
{
    BuildLevel();
    controller->SetControllerMode(CTRL_DISABLED);
    struct Case
    {
        float v;
        float h;
        float angle;
    };
    const Case cases[] = {{1, 0, 0}, {1, 1, 45}, {0, 1, 90}, {-1, 1, 135}, {-1, 0, 180},
                          {-1, -1, 225}, {0, -1, 270}, {1, -1, 315}};
    const Mtx44 identity;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.v) + ", " + std::to_string(c.h));
        controller->movementInput = Vec2D(c.v, c.h);
        Vec4D dir(0.0f, 0.0f, 1.0f, 0.0f);
        float angle = 0.0f;
        controller->CalcMovementAndRotation(&identity, &dir, &angle);
        EXPECT_FLOAT_EQ(angle, c.angle);
        // moveSpeed units along the input against one unit of +z, normalised in the plane.
        const float s = controller->moveSpeed;
        const float x = c.h * s;
        const float z = -c.v * s + 1.0f;
        const float length = std::sqrt(x * x + z * z);
        EXPECT_NEAR(dir.x, x / length, 0.002f);
        EXPECT_NEAR(dir.z, z / length, 0.002f);
        EXPECT_EQ(dir.y, 0.0f);
    }
}

TEST_F(PlayerTest, TheModelTurnsTheShortWayAcrossZeroAndThreeSixty)
{
    BuildLevel();
    controller->SetControllerMode(CTRL_DISABLED);
    struct Case
    {
        float current;
        float cameraYaw;
        float offset;
        float expected;
    };
    const Case cases[] = {
        {10.0f, 0.0f, 350.0f, 368.0f},   // 10 toward 350: down through 0, kept above 360
        {350.0f, 0.0f, 10.0f, 352.0f},   // 350 toward 10: up through 360
        {370.0f, 0.0f, 0.0f, 9.0f},      // above 360: brought back first
        {0.0f, 300.0f, 135.0f, 7.5f},    // target 435 is 75
        {90.0f, 0.0f, 180.0f, 99.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.current);
        controller->currentLookAngle = c.current;
        controller->playerCamera->eulerRotation.y = c.cameraYaw;
        controller->RotatePlayerModel(c.offset);
        EXPECT_NEAR(controller->currentLookAngle, c.expected, 1e-3f);
        // The player faces minus the look angle.
        const float yaw = player->GetTransform()->GetWorldRotation().y;
        const float wrapped = std::fmod(std::fmod(-c.expected, 360.0f) + 360.0f, 360.0f);
        EXPECT_NEAR(std::fmod(std::fmod(yaw, 360.0f) + 360.0f, 360.0f), wrapped, 0.05f) << yaw;
    }
}

// [SECTION] Footsteps and missing parts

TEST_F(PlayerTest, RunningPlaysFootstepsAmongTheSixClips)
{
    std::set<std::string> clips;
    for (int i = 1; i <= 6; ++i)
    {
        const std::string path =
            "data/sounds/SFX/Footsteps/Footsteps1/footsteps_wood_" + std::to_string(i) + ".wav";
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(TestSounds::WriteTone(path, 0.05));
        // The asset registry names a clip by its path in capitals.
        std::string key = path;
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
        clips.insert(key);
    }
    BuildLevel();
    Settle();
    Press(KeyCode::W);
    std::vector<std::string> played;
    onFrame = [&] {
        const std::string clip = audio->getClip();
        if (played.empty() || played.back() != clip)
            played.push_back(clip);
    };
    Frames(180);
    // The clip before the first step is none of them.
    ASSERT_FALSE(played.empty());
    played.erase(played.begin());
    EXPECT_GE(played.size(), 3u);
    for (const std::string& clip : played)
        EXPECT_TRUE(clips.count(clip)) << "[" << clip << "]";
}

TEST_F(PlayerTest, APlayerWithoutItsPartsNamesThemOnceAndStillRuns)
{
    BuildLevel(Vec3D(0.0f, 30.0f, 0.0f), false);
    GameObject* bare = GameObject::InstantiateEmpty("Bare");
    bare->GetTransform()->SetWorldPosition(Vec3D(500.0f, 30.0f, 0.0f));
    bare->AddComponent<ThirdPersonController>();
    EXPECT_TRUE(Logged("ThirdPersonController: the player has no Rigidbody3D; it does not move"));
    EXPECT_TRUE(Logged("ThirdPersonController: no current level script; level events will not reach the player"));
    Frames(30);
    EXPECT_EQ(controller->movementState, IDLE);
}
} // namespace
