/*
 * Drives Input's gamepad and the player's profile by writing the raw state of pads held by the
 * fixture, then reads back key states, axes, slots and vibrations. The tests set the pad, run a
 * frame and look at the result through the profile or the gamepad. A frame is Input::EarlyUpdate
 * followed by Input::LateUpdate; tests that must look between the two call them separately, the
 * others use Frame(). Pad 0 is plugged in for each test, and the profile taken in SetUp is
 * returned in TearDown.
 */
#include "inputfixture.h"

#include <cmath>

using namespace inputtest;

namespace
{
class GamepadTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        // Plugging in is not yet a connection: the gamepad notices the pad when it is next polled.
        pads.Plug(0);
        profile = Input::GetProfile();
    }

    void TearDown() override
    {
        // Has to accept a profile that is already free, because the first test returns it itself.
        Input::ReturnProfile(profile);
        InputTest::TearDown();
    }

    // Replaces the whole button mask, so 0 lets go of everything.
    void Buttons(std::uint16_t bits) { pads.Pad(0).wButtons = bits; }

    InputProfile* profile = nullptr;
};
} // namespace

TEST_F(GamepadTest, GetProfilePairsThePlayersProfileWithThePlayersGamepad)
{
    EXPECT_EQ(profile, &Input::playerProfile);
    EXPECT_TRUE(profile->allocated);
    EXPECT_EQ(profile->GetGamepad(), &Input::gamepad);
    // Returning null must not free the profile that is in use.
    Input::ReturnProfile(nullptr);
    EXPECT_TRUE(profile->allocated);
    Input::ReturnProfile(profile);
    EXPECT_FALSE(profile->allocated);
}

TEST_F(GamepadTest, PressingAIsDownForOneFrameThenHeld)
{
    Buttons(GamepadButton::A);
    Input::EarlyUpdate();
    EXPECT_TRUE(profile->gamepadConnected());
    EXPECT_TRUE(profile->GetKeyDown("ActionDown"));
    EXPECT_TRUE(profile->GetKey("ActionDown"));
    EXPECT_TRUE(Input::anyKey);
    EXPECT_EQ(Input::GetLastKey(true), KeyCode::NO_CODE); // lastKeyTime is not greater
    Input::lastKeyTime = 1.0f;
    EXPECT_EQ(Input::GetLastKey(true), KeyCode::GP_A);
    Input::LateUpdate();

    Input::EarlyUpdate();
    EXPECT_FALSE(profile->GetKeyDown("ActionDown"));
    EXPECT_TRUE(profile->GetKey("ActionDown"));
    Input::LateUpdate();

    Buttons(0);
    Input::EarlyUpdate();
    EXPECT_TRUE(profile->GetKeyUp("ActionDown"));
    EXPECT_FALSE(profile->GetKey("ActionDown"));
    Input::LateUpdate();
    // Released lasts for one poll; the next one with the button still up makes it Up.
    Input::EarlyUpdate();
    EXPECT_EQ(Input::gamepad.GetButton(KeyCode::GP_A).keystate, KeyState::Up);
}

// The activity flag tells of one frame's polls: a pad left alone after a press gives no anyKey.
TEST_F(GamepadTest, AReleasedPadNoLongerForcesAnyKey)
{
    Buttons(GamepadButton::B);
    Frame();
    Buttons(0);
    for (int frame = 0; frame < 3; ++frame)
    {
        // The first pass is the frame of the release itself, and even that one must not count as
        // activity.
        Frame();
        EXPECT_FALSE(Input::anyKey) << frame;
    }
}

// A button pressed again in the poll right after its release is down again, not stuck Released.
TEST_F(GamepadTest, AButtonPressedRightAfterItsReleaseGoesDownAgain)
{
    Buttons(GamepadButton::X);
    Frame();
    Buttons(0);
    Frame();
    Buttons(GamepadButton::X);
    Input::EarlyUpdate();
    EXPECT_TRUE(profile->GetKeyDown("ActionLeft"));
    Input::LateUpdate();
    Input::EarlyUpdate();
    EXPECT_TRUE(profile->GetKey("ActionLeft"));
}

TEST_F(GamepadTest, SticksHaveADeadZoneAndPointUp)
{
    struct Case
    {
        std::int16_t x, y;
        float expectedX, expectedY;
    };
    // The dead zone goes by the stick's length, not by each axis: 3000 alone is small but passes
    // because the whole length is 8544. Past it the raw value is divided by 32767, so 8000 gives
    // 0.244148 and -32768 gives slightly less than -1, without clamping.
    const Case cases[] = {
        {5000, 5000, 0.0f, 0.0f},   // length 7071
        {8000, 3000, 0.244148f, 0.091555f}, // length 8544
        {0, 32767, 0.0f, 1.0f},
        {-32768, 0, -1.0000305f, 0.0f},
    };
    for (const Case& c : cases)
    {
        pads.Pad(0).sThumbLX = c.x;
        pads.Pad(0).sThumbLY = c.y;
        // The right stick gets the two values swapped, so reading the wrong stick or axis gives a
        // visible mismatch.
        pads.Pad(0).sThumbRX = c.y;
        pads.Pad(0).sThumbRY = c.x;
        Frame();
        EXPECT_NEAR(profile->GetAxis("Horizontal_L"), c.expectedX, 1e-5f) << c.x << ", " << c.y;
        EXPECT_NEAR(profile->GetAxis("Vertical_L"), c.expectedY, 1e-5f) << c.x << ", " << c.y;
        EXPECT_NEAR(Input::gamepad.GetAxis("Horizontal_R"), c.expectedY, 1e-5f);
        EXPECT_NEAR(Input::gamepad.GetAxis("Vertical_R"), c.expectedX, 1e-5f);
    }
}

TEST_F(GamepadTest, TriggersAreMagnitudesAndKeyStates)
{
    // The trigger's range is 0 to 255, so 51 reads as 0.2. The same pull also acts as a key, going
    // down, held and released like a button.
    pads.Pad(0).bLeftTrigger = 51;
    Input::EarlyUpdate();
    EXPECT_FLOAT_EQ(profile->GetAxis("LeftTrigger"), 0.2f);
    EXPECT_TRUE(profile->GetKeyDown("LeftTrigger"));
    EXPECT_EQ(profile->GetAxis("RightTrigger"), 0.0f);
    Input::LateUpdate();
    Input::EarlyUpdate();
    EXPECT_EQ(Input::gamepad.GetButton(KeyCode::GP_L_TRIGGER).keystate, KeyState::Held);
    pads.Pad(0).bLeftTrigger = 0;
    Frame();
    EXPECT_EQ(Input::gamepad.GetButton(KeyCode::GP_L_TRIGGER).keystate, KeyState::Released);
}

TEST_F(GamepadTest, AxesFallBackToTheKeysWhenTheStickIsCentred)
{
    Frame();
    Press(KeyCode::D);
    EXPECT_EQ(profile->GetAxis("Horizontal"), 1.0f);
    // D is still down, so the two directions cancel out to 0.
    Press(KeyCode::A);
    EXPECT_EQ(profile->GetAxis("Horizontal"), 0.0f);
    Press(KeyCode::S);
    EXPECT_EQ(profile->GetAxis("Vertical"), -1.0f);
    Press(KeyCode::Space);
    EXPECT_EQ(profile->GetAxis("ActionDown"), 1.0f);
    Buttons(GamepadButton::Y);
    Frame();
    // An action name gives 1 as an axis whether a key or, as here, a pad button is behind it.
    EXPECT_EQ(profile->GetAxis("ActionUp"), 1.0f);
}

TEST_F(GamepadTest, UnknownNamesAreReportedAndAnswerZero)
{
    Frame();
    EXPECT_EQ(Input::gamepad.GetAxis("Jump"), 0.0f);
    EXPECT_EQ(LastLogText(), "Looking up invalid gamepad key: Jump");
    EXPECT_EQ(profile->GetAxis("Jump"), 0.0f);
}

TEST_F(GamepadTest, AnUnpluggedPadIsResetAndItsSlotFreed)
{
    Buttons(GamepadButton::Start);
    Frame();
    EXPECT_TRUE(Gamepad::controllerTaken[0]);
    pads.Unplug(0);
    // No frame runs after the unplugging, so the loss must show as soon as the connection is asked
    // for.
    EXPECT_FALSE(Input::gamepad.isConnected());
    EXPECT_FALSE(Gamepad::controllerTaken[0]);
    EXPECT_EQ(Input::gamepad.GetButton(KeyCode::GP_START).keystate, KeyState::Up);
    EXPECT_EQ(Input::CheckConnectedGamepads(), 0);

    // A different slot from before, to show that the gamepad is not tied to its old index.
    pads.Plug(2);
    EXPECT_EQ(Input::CheckConnectedGamepads(), 1);
    EXPECT_EQ(Input::gamepad.GetControllerIndex(), 2);
}

TEST_F(GamepadTest, ASecondGamepadTakesTheNextAnsweringSlot)
{
    pads.Plug(3);
    // The player's gamepad must claim slot 0 first. The second then passes over it and the empty
    // slots 1 and 2 to reach 3, and nothing is left for the third.
    Input::gamepad.PollConnection();
    Gamepad second;
    second.PollConnection();
    EXPECT_EQ(Input::gamepad.GetControllerIndex(), 0);
    EXPECT_TRUE(second.IsConnected());
    EXPECT_EQ(second.GetControllerIndex(), 3);
    EXPECT_TRUE(Gamepad::slotInUse[3]);

    Gamepad third;
    third.PollConnection();
    EXPECT_FALSE(third.IsConnected());
}

TEST_F(GamepadTest, VibrationGoesToThePadsSlotOnlyWhileConnected)
{
    profile->vibrate(0.5f, 2.0f);
    // No frame has polled the pad yet, so the request is dropped and not kept for later.
    EXPECT_TRUE(pads.vibrations.empty());
    Frame();
    profile->vibrate(0.5f, 2.0f);
    ASSERT_EQ(pads.vibrations.size(), 1u);
    EXPECT_EQ(pads.vibrations[0].slot, 0);
    EXPECT_EQ(pads.vibrations[0].left, 0.5f);
    // A strength of 2.0 is above full and must end at the top 16-bit motor speed instead of
    // wrapping round.
    EXPECT_EQ(MotorSpeed(pads.vibrations[0].right), 65535);
}

TEST_F(GamepadTest, ButtonBitsMapToGamepadCodes)
{
    EXPECT_EQ(Input::XInputToKeyCode(0x1000), KeyCode::GP_A);
    EXPECT_EQ(Input::XInputToKeyCode(0x0001), KeyCode::GP_DPAD_UP);
    EXPECT_EQ(Input::XInputToKeyCode(0x0010), KeyCode::GP_START);
    EXPECT_EQ(Input::XInputToKeyCode(0x0080), KeyCode::GP_R_THUMB);
    EXPECT_EQ(Input::XInputToKeyCode(0x0400), KeyCode::NO_CODE);
    // Two bits at once are not a button: the mask must match a single one exactly.
    EXPECT_EQ(Input::XInputToKeyCode(0x1001), KeyCode::NO_CODE);
}
