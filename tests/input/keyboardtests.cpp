#include "inputfixture.h"

using namespace inputtest;

namespace
{
KeyState StateOf(KeyCode code)
{
    return Input::inputMap[static_cast<int>(code)];
}
} // namespace

TEST_F(InputTest, KeyPressedAndReleasedInOneFrameReadsReleasedThenUp)
{
    Input::EarlyUpdate();
    Press(KeyCode::Space);
    Release(KeyCode::Space);
    EXPECT_EQ(StateOf(KeyCode::Space), KeyState::Released);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::anyKey);
    Input::LateUpdate();
    EXPECT_EQ(StateOf(KeyCode::Space), KeyState::Up);
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, KeyHeldAcrossFramesGoesPressedThenHeldAndRepeatsOnlySetAnyKey)
{
    Input::EarlyUpdate();
    Press(KeyCode::W);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_EQ(Input::GetLastKey(false), KeyCode::W);
    Input::LateUpdate();
    EXPECT_EQ(StateOf(KeyCode::W), KeyState::Held);
    EXPECT_EQ(Input::GetLastKey(false), KeyCode::NO_CODE);

    Input::EarlyUpdate();
    EXPECT_FALSE(Input::anyKey);
    Press(KeyCode::W); // auto-repeat
    EXPECT_EQ(StateOf(KeyCode::W), KeyState::Held);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::anyKey);
}

TEST_F(InputTest, ShiftStaysDownWhileEitherSideHoldsIt)
{
    Input::UpdateKeyboard(Key(16, true, false, 160));
    Input::UpdateKeyboard(Key(16, true, false, 161));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::RightShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::Shift));

    Input::UpdateKeyboard(Key(16, false, false, 160));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::Shift));
    EXPECT_EQ(Input::GetLastKey(false), KeyCode::LeftShift);

    Input::UpdateKeyboard(Key(16, false, false, 161));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightShift));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Shift));
}

TEST_F(InputTest, ControlAndAltSidesComeFromTheExtendedFlag)
{
    struct Case
    {
        int generic;
        bool extended;
        KeyCode side;
    };
    const Case cases[] = {
        {17, false, KeyCode::LeftControl},
        {17, true, KeyCode::RightControl},
        {18, false, KeyCode::LeftAlt},
        {18, true, KeyCode::RightAlt},
    };
    for (const Case& c : cases)
    {
        ResetInputStatics();
        Input::UpdateKeyboard(Key(c.generic, true, c.extended));
        EXPECT_TRUE(Input::GetKeyDown(c.side)) << c.generic << " " << c.extended;
        EXPECT_TRUE(Input::GetKeyDown(static_cast<KeyCode>(c.generic)));
        EXPECT_EQ(Input::GetLastKey(false), c.side);
        Input::UpdateKeyboard(Key(c.generic, false, c.extended));
        EXPECT_TRUE(Input::GetKeyUp(c.side));
        EXPECT_TRUE(Input::GetKeyUp(static_cast<KeyCode>(c.generic)));
    }
}

TEST_F(InputTest, KeyCodesOutsideTheTableChangeNoStateAndReadAsUp)
{
    Input::UpdateKeyboard(Key(300, true));
    EXPECT_EQ(static_cast<int>(Input::GetLastKey(false)), 300);
    Input::SetKeystateDown(4096);
    Input::SetKeystateDown(-1);
    Input::SetKeyState(KeyCode::GP_A, KeyState::Held);
    EXPECT_FALSE(Input::GetKey(KeyCode::GP_A));
    EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(300)));
    for (KeyState state : Input::inputMap)
        ASSERT_EQ(state, KeyState::Up);
    EXPECT_FALSE(Input::anyKey);
}

TEST_F(InputTest, ReceiveEventTakesOnlyPressesAndReleases)
{
    Input::ReceiveEvent(KeyCode::E, KeyState::Held);
    EXPECT_EQ(StateOf(KeyCode::E), KeyState::Up);
    Input::ReceiveEvent(KeyCode::E, KeyState::Pressed);
    EXPECT_EQ(StateOf(KeyCode::E), KeyState::Pressed);
    Input::ReceiveEvent(KeyCode::E, KeyState::Released);
    EXPECT_EQ(StateOf(KeyCode::E), KeyState::Released);
}

TEST_F(InputTest, LosingFocusPressesEscapeQueuesKeysAndRegainingReplaysThem)
{
    Input::UpdateKeyboard(Key(17, true)); // left Ctrl, and the generic Ctrl with it
    Input::LateUpdate();
    Input::mousePosition = Vec2D(40.0f, 30.0f);
    Input::HandleEvent(PlatformEvent::Of(PlatformEventType::FocusLost));
    EXPECT_FALSE(Input::inFocus);
    EXPECT_FALSE(Input::cursorLock);
    EXPECT_EQ(StateOf(KeyCode::Escape), KeyState::Pressed);
    EXPECT_EQ(Input::mouseLockPosition, Vec2D(40.0f, 30.0f));

    Press(KeyCode::A);
    EXPECT_EQ(StateOf(KeyCode::A), KeyState::Up);
    EXPECT_EQ(Input::toSet.at(static_cast<int>(KeyCode::A)), KeyState::Pressed);
    Frame(); // the table does not advance out of focus
    EXPECT_EQ(StateOf(KeyCode::Escape), KeyState::Pressed);

    Input::HandleEvent(PlatformEvent::Of(PlatformEventType::FocusGained));
    EXPECT_TRUE(Input::inFocus);
    EXPECT_TRUE(Input::toSet.empty());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    // Only one side of Ctrl is down, so the generic key is released on return.
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Ctrl));
}
