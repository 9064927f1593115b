#include "inputfixture.h"

#include <memory>

using namespace inputtest;

TEST_F(InputTest, MouseButtonsFollowTheirTransitionFlags)
{
    struct Case
    {
        std::uint16_t down;
        std::uint16_t up;
        KeyCode code;
    };
    const Case cases[] = {
        {MouseButtonFlags::LeftDown, MouseButtonFlags::LeftUp, KeyCode::Mouse0},
        {MouseButtonFlags::RightDown, MouseButtonFlags::RightUp, KeyCode::Mouse1},
        {MouseButtonFlags::MiddleDown, MouseButtonFlags::MiddleUp, KeyCode::Mouse2},
        {MouseButtonFlags::Button4Down, MouseButtonFlags::Button4Up, KeyCode::MouseX1},
        {MouseButtonFlags::Button5Down, MouseButtonFlags::Button5Up, KeyCode::MouseX2},
    };
    for (const Case& c : cases)
    {
        Input::UpdateMouse(Mouse(c.down, 10, 10));
        EXPECT_TRUE(Input::GetMouseButtonDown(c.code)) << static_cast<int>(c.code);
        Input::LateUpdate();
        EXPECT_TRUE(Input::GetMouseButton(c.code));
        Input::UpdateMouse(Mouse(c.up, 10, 10));
        EXPECT_TRUE(Input::GetMouseButtonUp(c.code));
        Input::LateUpdate();
        EXPECT_FALSE(Input::GetMouseButton(c.code));
    }
}

TEST_F(InputTest, ARecordWithTwoTransitionsMatchesNone)
{
    Input::UpdateMouse(Mouse(MouseButtonFlags::LeftDown | MouseButtonFlags::RightDown, 0, 0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Mouse1));
}

TEST_F(InputTest, UnlockedMotionIsTheMoveSinceLastFrame)
{
    Input::UpdateMouse(Mouse(0, 100, 50, 3, 2));
    Input::LateUpdate();
    Input::UpdateMouse(Mouse(0, 104, 47, 4, -3));
    Input::UpdateMouse(Mouse(0, 110, 45, 6, -2));
    EXPECT_EQ(Input::GetMousePosition(), Vec2D(110.0f, 45.0f));
    EXPECT_EQ(Input::GetMouseDelta(), Vec2D(10.0f, -5.0f));
    Input::LateUpdate();
    EXPECT_EQ(Input::GetMouseDelta(), Vec2D());
    // Standing still, the record's own motion is taken.
    Input::UpdateMouse(Mouse(0, 110, 45, 1, 1));
    EXPECT_EQ(Input::GetMouseDelta(), Vec2D(1.0f, 1.0f));
}

// One notch of the wheel is one step: the record's motion is dropped, whichever way it turns.
TEST_F(InputTest, OneWheelNotchIsAWheelStepAndAPlainMotionRecordClearsIt)
{
    for (int turn : {120, -120})
    {
        Input::UpdateMouse(Mouse(0, 0, 0));
        Input::LateUpdate();
        Input::UpdateMouse(Mouse(MouseButtonFlags::Wheel, 30, 20, 0, 0, turn));
        EXPECT_EQ(Input::mWheel, turn / 10);
        EXPECT_EQ(Input::GetMouseDelta(), Vec2D()) << turn;
        Input::UpdateMouse(Mouse(0, 31, 20, 1, 0));
        EXPECT_EQ(Input::mWheel, 0);
        EXPECT_EQ(Input::GetMouseDelta(), Vec2D(31.0f, 20.0f));
    }
}

TEST_F(InputTest, APressRecordCarriesNoMotion)
{
    Input::UpdateMouse(Mouse(MouseButtonFlags::LeftDown, 50, 60, 5, 5));
    EXPECT_EQ(Input::GetMouseDelta(), Vec2D());
}

TEST_F(InputTest, OutOfFocusTheMouseMovesNothingButButtonsQueue)
{
    Input::OnFocusLost();
    Input::UpdateMouse(Mouse(MouseButtonFlags::LeftDown, 50, 60, 5, 5));
    EXPECT_EQ(Input::GetMouseDelta(), Vec2D());
    EXPECT_EQ(Input::toSet.at(static_cast<int>(KeyCode::Mouse0)), KeyState::Pressed);
}

class CursorTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        window = std::make_unique<NullWindow>(WindowSettings{"cursor", "", 640, 480, true}, WindowExtent{1920, 1080});
        ASSERT_TRUE(Input::RegisterDevices(*window));
    }

    std::unique_ptr<NullWindow> window;
};

// A locked cursor is pinned at the window's centre in client pixels, the coordinates the
// window's cursor call takes; the position it was locked at is kept for the game.
TEST_F(CursorTest, LockedCursorTakesRawMotionAndIsPinnedAtTheWindowCentre)
{
    Input::UpdateMouse(Mouse(0, 600, 20));
    Input::setCursorLock(true);
    EXPECT_TRUE(Input::cursorLock);
    EXPECT_TRUE(window->IsCursorLocked());
    EXPECT_EQ(Input::mouseLockPosition, Vec2D(600.0f, 20.0f));
    EXPECT_EQ(window->GetCursorPosition(), (CursorPoint{320, 240}));

    window->SetCursorPosition(0, 0);
    Input::UpdateMouse(Mouse(0, 327, 236, 7, -4));
    EXPECT_EQ(Input::GetMouseDelta(), Vec2D(7.0f, -4.0f));
    EXPECT_EQ(window->GetCursorPosition(), (CursorPoint{320, 240}));
    Input::UpdateMouse(Mouse(0, 322, 241, 2, 1));
    EXPECT_EQ(Input::GetMouseDelta(), Vec2D(2.0f, 1.0f));

    Input::toggleCursorLock();
    EXPECT_FALSE(Input::cursorLock);
    EXPECT_FALSE(window->IsCursorLocked());
}

TEST_F(CursorTest, HidingTheCursorLocksItAndShowingUnlocksIt)
{
    Input::UpdateMouse(Mouse(0, 10, 15));
    Input::setCursorVisibility(false);
    EXPECT_FALSE(window->IsCursorShown());
    EXPECT_FALSE(Input::cursorVisibility);
    EXPECT_TRUE(Input::cursorLock);
    EXPECT_TRUE(window->IsCursorLocked());
    EXPECT_EQ(Input::mouseLockPosition, Vec2D(10.0f, 15.0f));
    EXPECT_EQ(window->GetCursorPosition(), (CursorPoint{320, 240}));

    Input::setCursorVisibility(true);
    EXPECT_TRUE(window->IsCursorShown());
    EXPECT_FALSE(Input::cursorLock);
    EXPECT_FALSE(window->IsCursorLocked());

    Input::setCursorPosition(12.7f, 30.2f);
    EXPECT_EQ(window->GetCursorPosition(), (CursorPoint{12, 30}));
}

TEST_F(CursorTest, LosingFocusReleasesTheLock)
{
    Input::setCursorLock(true);
    Input::HandleEvent(PlatformEvent::Of(PlatformEventType::FocusLost));
    EXPECT_FALSE(Input::cursorLock);
    EXPECT_FALSE(window->IsCursorLocked());
}
