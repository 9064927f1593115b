// The recorder on a running level: its camera taken by the renderer at the wake and every update,
// and the update's guarded call into the plug-in, with the recording block in the plug-in's place.

#include "componentfixture.h"

#include "support/recordingblock.h"
#include "systems/core/debug/debug.h"
#include "systems/engines/dllslots.h"
#include "systems/graphics/camera.h"
#include "vesperengines/components/motionrecorder.h"

#include <gtest/gtest.h>

namespace
{
using namespace componenttest;

class MotionRecorderTest : public ComponentTest
{
protected:
    void SetUp() override
    {
        ComponentTest::SetUp();
        Debug::logList.clear();
        Debug::logIDList.clear();
        recording.Bind();
        rig = Object("Rig");
        rigCamera = rig->AddComponent<Camera>();
        // Every camera takes the renderer when it wakes.
        otherCamera = Object("Other Camera")->AddComponent<Camera>();
    }

    // The level goes while the block still answers its hooks; the engine must not free the block.
    void TearDown() override
    {
        game.reset();
        recording::RecordingBlock::Unbind();
        ComponentTest::TearDown();
    }

    recording::RecordingBlock recording;
    GameObject* rig = nullptr;
    Camera* rigCamera = nullptr;
    Camera* otherCamera = nullptr;
};

TEST_F(MotionRecorderTest, TheWakeAndEveryUpdateHandTheCameraOverAndTheUpdateCallsItsSlotOnce)
{
    ASSERT_EQ(Renderer().GetActiveCam(), otherCamera);
    auto* recorder = rig->AddComponent<MotionRecorder>();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(Renderer().GetActiveCam(), rigCamera) << "the wake hands the camera over";
    EXPECT_TRUE(recording.CallsOf(dllslot::MotionRecorder_Update).empty()) << "the wake has no slot";

    Renderer().SetActiveCamera(otherCamera);
    game->Update();
    EXPECT_EQ(Renderer().GetActiveCam(), rigCamera);
    const auto calls = recording.CallsOf(dllslot::MotionRecorder_Update);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].component, static_cast<const void*>(recorder));
}

TEST_F(MotionRecorderTest, AFailingSlotIsLoggedAfterTheCameraWasHandedOver)
{
    auto* recorder = rig->AddComponent<MotionRecorder>();
    ASSERT_NE(recorder, nullptr);
    Renderer().SetActiveCamera(otherCamera);
    recording.Throw(dllslot::MotionRecorder_Update, "no path");
    EXPECT_NO_THROW(game->Update());
    EXPECT_EQ(Renderer().GetActiveCam(), rigCamera);
    bool logged = false;
    for (const Debug* entry : Debug::logList)
        logged |= entry->text == "Unhandled Exception in DLL Code: no path" && entry->functionName == "MotionRecorder::Update";
    EXPECT_TRUE(logged);
}

TEST_F(MotionRecorderTest, AnObjectWithoutACameraLeavesTheRenderersCamera)
{
    GameObject* bare = Object("Bare");
    bare->AddComponent<MotionRecorder>();
    game->Update();
    EXPECT_EQ(Renderer().GetActiveCam(), otherCamera);
    EXPECT_EQ(recording.CallsOf(dllslot::MotionRecorder_Update).size(), 1u);
}
} // namespace
