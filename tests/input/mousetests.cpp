/*
 * Checks how mouse records become button states, motion and wheel steps, and how locking or hiding
 * the cursor acts on the window. Motion and wheel add up over the records of a frame and return to
 * zero in LateUpdate. With the cursor locked, the motion comes from the records' relative values;
 * unlocked, it follows the change of position. The cursor tests register a NullWindow with Input
 * so that they can compare Input's flags with what the window was told.
 */
#include "inputfixture.h"

#include <memory>
#include <vector>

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
    // No reset is needed between the cases, as each one takes its button through the full cycle
    // and leaves it up.
    for (const Case& c : cases)
    {
        Input::UpdateMouse(Mouse(c.down, 10, 10));
        EXPECT_TRUE(Input::GetMouseButtonDown(c.code)) << static_cast<int>(c.code);
        // Separates press and release into two frames, since a release in the frame of its press
        // would not show until that frame ends.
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
    // The two flags together equal neither one alone, so the record counts as no transition and no
    // button changes.
    Input::UpdateMouse(Mouse(MouseButtonFlags::LeftDown | MouseButtonFlags::RightDown, 0, 0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(Input::GetKey(KeyCode::Mouse1));
}

// A mouse sends many records a frame, at any frame rate: the frame's motion and wheel are what
// all of them brought. Each case starts a frame with the cursor at (100, 50).
TEST_F(InputTest, AFramesMotionAndWheelAreTheSumsOfItsRecords)
{
    struct Case
    {
        const char* name;
        bool locked;
        std::vector<MouseRecord> records;
        Vec2D delta;
        // In the steps of mWheel, a tenth of the raw value: 120 gives 12, and 120 + 240 in one
        // frame gives 36.
        int wheel;
    };
    // Positions 110, 120 and so on up to 300, each with a relative motion of 10: the same 200 in
    // total as the single record it is compared with.
    std::vector<MouseRecord> twenty;
    for (int i = 1; i <= 20; ++i)
        twenty.push_back(Mouse(0, 100 + 10 * i, 50, 10, 0));
    // In the locked case with a click, the first and last records give 7 + 2 = 9 across and -4 + 1
    // = -3 down; the 5, 5 and 3, 3 on the click and wheel records are left out. Unlocked, going
    // from (100, 50) to (110, 45) gives 10 and -5. Where the position never changes, the relative
    // values are used instead: 3 + 4 = 7 and 0 + 1 = 1.
    const Case cases[] = {
        {"locked, one record of 200", true, {Mouse(0, 300, 50, 200, 0)}, {200.0f, 0.0f}, 0},
        {"locked, twenty records of 10", true, twenty, {200.0f, 0.0f}, 0},
        // Press and wheel records bring no motion of their own and take none away.
        {"locked, with a click and a wheel notch between",
         true,
         {Mouse(0, 107, 46, 7, -4), Mouse(MouseButtonFlags::LeftDown, 112, 51, 5, 5),
          Mouse(MouseButtonFlags::Wheel, 115, 54, 3, 3, 120), Mouse(0, 109, 47, 2, 1)},
         {9.0f, -3.0f},
         12},
        {"unlocked: the position's change", false, {Mouse(0, 104, 47, 4, -3), Mouse(0, 110, 45, 6, -2)}, {10.0f, -5.0f}, 0},
        {"unlocked, a click last", false, {Mouse(0, 110, 45, 10, -5), Mouse(MouseButtonFlags::LeftDown, 110, 45)}, {10.0f, -5.0f}, 0},
        {"unlocked, there and back", false, {Mouse(0, 110, 50, 10, 0), Mouse(0, 100, 50, -10, 0)}, {0.0f, 0.0f}, 0},
        // Standing at the screen's edge the position holds while the records still move.
        {"unlocked, the position held", false, {Mouse(0, 100, 50, 3, 0), Mouse(0, 100, 50, 4, 1)}, {7.0f, 1.0f}, 0},
        {"wheel steps, then a motion",
         false,
         {Mouse(MouseButtonFlags::Wheel, 100, 50, 0, 0, 120), Mouse(MouseButtonFlags::Wheel, 100, 50, 0, 0, 240),
          Mouse(0, 101, 50, 1, 0)},
         {1.0f, 0.0f},
         36},
        {"the wheel turned one way and back", false,
         {Mouse(MouseButtonFlags::Wheel, 100, 50, 0, 0, 120), Mouse(MouseButtonFlags::Wheel, 100, 50, 0, 0, -120)},
         {0.0f, 0.0f}, 0},
    };
    for (const Case& c : cases)
    {
        ResetInputStatics();
        // Brings the cursor to the starting point and closes that frame, so this first jump does
        // not count towards the case's motion.
        Input::UpdateMouse(Mouse(0, 100, 50));
        Input::LateUpdate();
        // Set directly, as the reset has unregistered the devices and this test has no window to
        // lock.
        Input::cursorLock = c.locked;
        for (const MouseRecord& record : c.records)
            Input::UpdateMouse(record);
        Input::EarlyUpdate();
        EXPECT_EQ(Input::GetMouseDelta(), c.delta) << c.name;
        EXPECT_EQ(Input::mWheel, c.wheel) << c.name;
        Input::LateUpdate();
        EXPECT_EQ(Input::GetMouseDelta(), Vec2D()) << c.name;
        EXPECT_EQ(Input::mWheel, 0) << c.name;
    }
}

TEST_F(InputTest, OutOfFocusTheMouseMovesNothingButButtonsQueue)
{
    Input::OnFocusLost();
    // One record with both a motion and a press: the motion is dropped, while the press waits in
    // toSet for the focus to return.
    Input::UpdateMouse(Mouse(MouseButtonFlags::LeftDown, 50, 60, 5, 5));
    EXPECT_EQ(Input::GetMouseDelta(), Vec2D());
    EXPECT_EQ(Input::toSet.at(static_cast<int>(KeyCode::Mouse0)), KeyState::Pressed);
}

class CursorTest : public InputTest
{
protected:
    void SetUp() override
    {
        // The base must go first: its reset unregisters the devices and would undo the
        // registration below.
        InputTest::SetUp();
        window = std::make_unique<NullWindow>(WindowSettings{"cursor", "", 640, 480, true}, WindowExtent{1920, 1080});
        ASSERT_TRUE(Input::RegisterDevices(*window));
    }

    // Outlives TearDown, where the reset unregisters it, so Input does not keep a destroyed
    // window.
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

    // Moves the cursor off the centre, so that finding it at (320, 240) again shows that the next
    // motion record put it back there.
    window->SetCursorPosition(0, 0);
    Input::UpdateMouse(Mouse(0, 327, 236, 7, -4));
    EXPECT_EQ(Input::GetMouseDelta(), Vec2D(7.0f, -4.0f));
    EXPECT_EQ(window->GetCursorPosition(), (CursorPoint{320, 240}));
    Input::UpdateMouse(Mouse(0, 322, 241, 2, 1));
    // No frame has ended since the previous record, so the two add up: 7 + 2 = 9 and -4 + 1 = -3.
    EXPECT_EQ(Input::GetMouseDelta(), Vec2D(9.0f, -3.0f));

    Input::toggleCursorLock();
    EXPECT_FALSE(Input::cursorLock);
    EXPECT_FALSE(window->IsCursorLocked());
}

TEST_F(CursorTest, HidingTheCursorLocksItAndShowingUnlocksIt)
{
    Input::UpdateMouse(Mouse(0, 10, 15));
    // One call does three things: it hides the cursor, locks it and stores the position it had,
    // before the cursor is moved to the centre.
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
    // The fractions are cut off, not rounded: 12.7 becomes 12, where rounding would give 13.
    EXPECT_EQ(window->GetCursorPosition(), (CursorPoint{12, 30}));
}

TEST_F(CursorTest, LosingFocusReleasesTheLock)
{
    Input::setCursorLock(true);
    Input::HandleEvent(PlatformEvent::Of(PlatformEventType::FocusLost));
    // The lock is held in two places, Input's flag and the window, and both have to be released.
    EXPECT_FALSE(Input::cursorLock);
    EXPECT_FALSE(window->IsCursorLocked());
}
