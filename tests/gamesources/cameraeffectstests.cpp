// The camera vibration and the constant player offset on a level built here.

#include "boundgamefixture.h"
#include "dllbodies.h"

#include "systems/graphics/camera.h"
#include "vesperengines/components/cameraeffects.h"
#include "vesperengines/components/constplayeroffset.h"

#include <cmath>

namespace
{
using namespace gamesourcestest;

// Plays camera vibrations and steps them by direct update calls, each one frame of 1/60 s, then
// checks where the object's local position ends up. A vibration displaces the object in its
// parent's space until it decays, its second is over or it is stopped, and then the displacement
// has to come off again. The two tests at the end use the base fixture and cover the offset to the
// player, which is measured once, when the component is added.
class CameraEffectsTest : public BoundGameTest
{
protected:
    // A camera object at a known local position below a moved parent, with the effects on it.
    CameraEffects* SpawnEffects(bool withCamera)
    {
        // The rig stands at x 100, so code that mixed up local and world positions would be out by
        // 100.
        GameObject* parent = Spawn("Rig");
        parent->GetTransform()->SetWorldPosition(Vec3D(100.0f, 0.0f, 0.0f));
        object = Spawn("Shaken");
        object->SetParent(parent);
        // Set after the parenting, so that start is relative to the rig.
        object->GetTransform()->SetLocalPosition(start);
        if (withCamera)
            object->AddComponent<Camera>();
        // Added after the camera, because the tests read effects->camera straight after this call,
        // before any update.
        return object->AddComponent<CameraEffects>();
    }

    // Updates until the vibration ends; the number of the update that ended it.
    static int UpdatesToEnd(CameraEffects* effects)
    {
        for (int update = 1; update <= 1000; ++update)
        {
            CameraEffects_Update(effects);
            if (!effects->vibrationActive)
                return update;
        }
        // 0 means that the vibration was still running after 1000 updates; a real end is at least
        // 1.
        return 0;
    }

    const Vec3D start{3.0f, 4.0f, 5.0f};
    GameObject* object = nullptr;
};

struct VibrationCase
{
    float magnitude;
    float decay;
    // Counted from 1, the first update after the vibration is played.
    int endingUpdate;
};

TEST_F(CameraEffectsTest, AVibrationEndsOnItsDecayOrItsSecondAndPutsTheObjectBackExactly)
{
    CameraEffects* effects = SpawnEffects(true);
    ASSERT_NE(effects->camera, nullptr);
    // 0.9 to the 44th power is the first below 0.01; a second is 60 frames.
    const VibrationCase cases[] = {{1.0f, 0.9f, 44}, {0.01f, 1.0f, 1}, {50.0f, 1.0f, 60}, {50.0f, 0.999f, 60}};
    for (const VibrationCase& c : cases)
    {
        // The 123 does not set the length: the cases that do not decay away still end after 60
        // updates. With decay 0.999 the magnitude is still about 47 by then, so it is the time
        // that ends that one.
        effects->PlayVibration(*effects, 123.0f, c.magnitude, c.decay);
        CameraEffects_Update(effects);
        // A vibration that ended in this very update has already put the object back, so there is
        // no displacement to bound.
        if (effects->vibrationActive)
        {
            const Vec3D moved = object->GetTransform()->GetLocalPosition() - start;
            EXPECT_LE(std::fabs(moved.x), c.magnitude);
            // The vertical shake has half the range: at magnitude 50, x and z stay within 50 and y
            // within 25.
            EXPECT_LE(std::fabs(moved.y), c.magnitude * 0.5f);
            EXPECT_LE(std::fabs(moved.z), c.magnitude);
        }
        // One update has already run above, so it is added to the count: an end at update 44 comes
        // back from UpdatesToEnd as 43.
        const int ended = effects->vibrationActive ? 1 + UpdatesToEnd(effects) : 1;
        // One update of slack, since 60 float steps of 1/60 may add up to just under or just over
        // a second.
        EXPECT_NEAR(ended, c.endingUpdate, 1) << c.magnitude << " " << c.decay;
        const Vec3D back = object->GetTransform()->GetLocalPosition();
        // Exact, because the next case starts from this position and leftovers would add up from
        // case to case.
        EXPECT_EQ(back.x, start.x);
        EXPECT_EQ(back.y, start.y);
        EXPECT_EQ(back.z, start.z);
    }

    // A new vibration takes the running one's displacement off first.
    effects->PlayVibration(*effects, 0.0f, 5.0f, 1.0f);
    CameraEffects_Update(effects);
    effects->PlayVibration(*effects, 0.0f, 5.0f, 1.0f);
    EXPECT_EQ(object->GetTransform()->GetLocalPosition().x, start.x);
    effects->StopVibration(*effects);
    EXPECT_EQ(effects->magnitudeDecay, 1.0f);

    // A move made meanwhile by something else is kept; only the displacement comes off.
    effects->PlayVibration(*effects, 0.0f, 5.0f, 1.0f);
    CameraEffects_Update(effects);
    object->GetTransform()->SetLocalPosition(object->GetTransform()->GetLocalPosition() + Vec3D(10.0f, 0.0f, 0.0f));
    CameraEffects_Update(effects);
    effects->StopVibration(*effects);
    // 3 + 10 gives 13. Here the displacement is subtracted from a moved position, so float
    // rounding allows only a near match.
    EXPECT_NEAR(object->GetTransform()->GetLocalPosition().x, start.x + 10.0f, 1e-4f);
    EXPECT_NEAR(object->GetTransform()->GetLocalPosition().z, start.z, 1e-4f);
}

TEST_F(CameraEffectsTest, WithoutACameraNothingMovesAndTheVibrationStillEnds)
{
    CameraEffects* effects = SpawnEffects(false);
    EXPECT_EQ(effects->camera, nullptr);
    effects->PlayVibration(*effects, 0.0f, 2.0f, 0.9f);
    // Greater than 0 means that it ended within the 1000 updates; the exact update is left open.
    EXPECT_GT(UpdatesToEnd(effects), 0);
    const Vec3D position = object->GetTransform()->GetLocalPosition();
    EXPECT_EQ(position.x, start.x);
    EXPECT_EQ(position.y, start.y);
    EXPECT_EQ(position.z, start.z);
}

TEST_F(BoundGameTest, AConstantOffsetTravelsWithThePlayerWithoutTurning)
{
    GameObject* player = Spawn("Avenna");
    player->GetTransform()->SetWorldPosition(Vec3D(10.0f, 0.0f, 0.0f));
    GameObject* parent = Spawn("Holder");
    parent->GetTransform()->SetWorldPosition(Vec3D(-50.0f, 0.0f, 0.0f));
    GameObject* follower = Spawn("Follower");
    follower->SetParent(parent);
    follower->GetTransform()->SetWorldPosition(Vec3D(15.0f, 2.0f, -1.0f));
    follower->GetTransform()->SetWorldRotation(Vec3D(0.0f, 30.0f, 0.0f));
    // The offset is taken here from the world positions: (15, 2, -1) - (10, 0, 0) = (5, 2, -1).
    // Both objects therefore have to be in place first.
    auto* offset = follower->AddComponent<ConstPlayerOffset>();
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->playerTransform, player->GetTransform());

    player->GetTransform()->SetWorldPosition(Vec3D(20.0f, 5.0f, 7.0f));
    // The player's turn must not swing the offset round, nor change the follower's own 30 degrees.
    player->GetTransform()->SetWorldRotation(Vec3D(0.0f, 90.0f, 0.0f));
    ConstPlayerOffset_Update(offset);
    const Vec3D position = follower->GetTransform()->GetWorldPosition();
    // (20, 5, 7) + (5, 2, -1) = (25, 7, 6), in world space although the holder stands at x -50.
    EXPECT_NEAR(position.x, 25.0f, 1e-3f);
    EXPECT_NEAR(position.y, 7.0f, 1e-3f);
    EXPECT_NEAR(position.z, 6.0f, 1e-3f);
    EXPECT_NEAR(follower->GetTransform()->GetWorldRotation().y, 30.0f, 1e-3f);
}

TEST_F(BoundGameTest, WithoutAnAvennaTheOffsetObjectStaysAndSaysWhy)
{
    GameObject* follower = Spawn("Follower");
    follower->GetTransform()->SetWorldPosition(Vec3D(1.0f, 2.0f, 3.0f));
    auto* offset = follower->AddComponent<ConstPlayerOffset>();
    ASSERT_NE(offset, nullptr);
    EXPECT_EQ(offset->playerTransform, nullptr);
    EXPECT_EQ(LastLogText(), "No object named Avenna: the offset to the player is not kept");
    // One who turns up later is not followed: Start took no player.
    Spawn("Avenna")->GetTransform()->SetWorldPosition(Vec3D(9.0f, 9.0f, 9.0f));
    // playerTransform is still null here, so the update has to leave the object alone.
    ConstPlayerOffset_Update(offset);
    EXPECT_EQ(follower->GetTransform()->GetWorldPosition().x, 1.0f);
}
} // namespace
