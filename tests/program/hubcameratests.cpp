// The camera in the shipped hub as a player drives it: the built data set with the built Game on
// the real platform layer under Xvfb, keys and mouse motion put in after each frame's input update.

#include "programfixture.h"

#include "support/displaydrivers.h"
#include "systems/input/input.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
using namespace programtest;
using Step = VesperEngine::Step;

// What one frame of the hub showed of the camera and the player.
struct Sample
{
    Vec3D camera;
    Vec3D player;
    float arm = 0.0f;
    float pitch = 0.0f;
    float yaw = 0.0f;
};

class HubCameraTest : public ShippedHubTest
{
};

TEST_F(HubCameraTest, TheCameraClearsTheWallFollowsTheRunningPlayerAndTurnsWithinItsPitch)
{
    // Frames 1-30 at rest, 31-80 running forward, 81-110 the mouse pulling down, then 30 up; few,
    // since every frame is drawn in software.
    constexpr int restEnd = 30, runEnd = 80, downEnd = 110, upEnd = 140;
    Sample rested, ran;
    float highestPitch = 0.0f, lowestPitch = 0.0f, yawBeforeTurn = 0.0f, yawAfterTurn = 0.0f;
    bool behindWhileRunning = true;
    int frame = 0;
    VesperEngine::stepObserver = [&](Step step) {
        if (step == Step::RendererReady)
            KeepDisplayDriversLoaded();
        if (step != Step::FrameInputEarly)
            return;
        Time::GetTime().deltaTime = 1.0f / 60.0f;
        GameObject* avenna = GameObject::Find("Avenna");
        GameObject* cameraObject = GameObject::Find("PlayerCamera");
        PlayerCamera* rig = cameraObject != nullptr ? cameraObject->GetComponent<PlayerCamera>() : nullptr;
        if (avenna == nullptr || rig == nullptr)
        {
            if (++frame > 30)
                VesperEngine::RequestQuit();
            return;
        }
        ++frame;
        HoldFocus();
        if (frame > restEnd && frame < runEnd)
            Input::SetKeyState(KeyCode::W, frame == restEnd + 1 ? KeyState::Pressed : KeyState::Held);
        const Sample now{cameraObject->GetTransform()->GetWorldPosition(), avenna->GetTransform()->GetWorldPosition(),
                         rig->currArmLen, rig->eulerRotation.x, rig->eulerRotation.y};
        if (frame == restEnd)
            rested = now;
        if (frame > restEnd + 15 && frame <= runEnd)
            behindWhileRunning = behindWhileRunning && now.camera.z < now.player.z - 100.0f;
        if (frame == runEnd)
        {
            ran = now;
            Input::SetKeyState(KeyCode::W, KeyState::Up);
            yawBeforeTurn = now.yaw;
        }
        if (frame > runEnd && frame <= downEnd)
            Input::mouseDelta = Vec2D(4.0f, 30.0f);
        else if (frame > downEnd && frame <= upEnd)
            Input::mouseDelta = Vec2D(0.0f, -30.0f);
        highestPitch = std::max(highestPitch, now.pitch);
        lowestPitch = std::min(lowestPitch, now.pitch);
        if (frame == downEnd)
            yawAfterTurn = now.yaw;
        if (frame > upEnd + 2)
            VesperEngine::RequestQuit();
    };
    {
        VesperEngine engine;
        EXPECT_EQ(VesperEngine::Start(*platform), 0);
    }
    VesperEngine::stepObserver = nullptr;
    ASSERT_GT(frame, upEnd) << "the hub lacks its player or its camera";

    // At the start the wall 370 behind the player's pivot holds the arm short of its 420.
    EXPECT_LT(rested.camera.z, rested.player.z - 250.0f) << "behind the player, who faces the steps";
    EXPECT_GT(rested.camera.z, -370.0f) << "in front of the wall";
    EXPECT_LT(rested.arm, 370.0f);
    EXPECT_GT(rested.camera.y, rested.player.y + 40.0f) << "above the player";

    EXPECT_GT(ran.player.z, rested.player.z + 150.0f) << "the player ran forward";
    EXPECT_TRUE(behindWhileRunning);
    EXPECT_GT(ran.arm, 350.0f) << "away from the wall the arm reaches out again";

    EXPECT_NE(yawAfterTurn, yawBeforeTurn) << "sideways mouse motion turns the camera";
    // 40 degrees down, 25 up: further up, the arm would meet the ground and lose her.
    EXPECT_LE(highestPitch, 40.01f);
    EXPECT_GE(lowestPitch, -25.01f);
    EXPECT_GT(highestPitch - lowestPitch, 30.0f) << "the mouse tilts the camera both ways";
    for (const auto& [id, entry] : Debug::logIDList)
        EXPECT_NE(entry.type, Debug::Error) << entry.text;
}
} // namespace
