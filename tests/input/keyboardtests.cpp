/*
 * Feeds keyboard, button and focus records to Input and checks the key table that results. A key
 * goes from Up to Pressed, then Held, then Released and back to Up, with LateUpdate moving it on
 * at the end of a frame. A release that arrives in the same frame as its press waits for that
 * step, so the press can still be read. While the focus is away, changes are queued in toSet and
 * the table stands still until the focus returns. The generic Shift, Ctrl and Alt keys are kept in
 * step with their left and right sides.
 */
#include "inputfixture.h"

#include <vector>

using namespace inputtest;

namespace
{
// Reads the table directly, without the range check of Input's own getters, so the code must be a
// valid index.
KeyState StateOf(KeyCode code)
{
    return Input::inputMap[static_cast<int>(code)];
}
} // namespace

// What a frame reads of keys and buttons whose records came before it, as the game loop has them:
// the pump's records, then EarlyUpdate, the frame's reading, LateUpdate. Nothing the player did
// between two frames is lost, however long the frames.
TEST_F(InputTest, EachFrameReadsWhatThePlayerDidSinceTheLastOne)
{
    enum class Kind
    {
        KeyDown,
        KeyUp,
        ButtonDown,
        ButtonUp,
        FocusLost,
        FocusGained
    };
    struct Record
    {
        Kind kind;
        // The default lets focus records be written with their kind alone.
        KeyCode code = KeyCode::NO_CODE;
    };
    struct Reading
    {
        KeyCode code;
        KeyState state;
    };
    struct Frame
    {
        std::vector<Record> records;
        std::vector<Reading> reads;
        // Expected value of Input::anyKey after EarlyUpdate. In focus it is true in a frame that
        // brought a press, a repeat included, and false while a key is merely held.
        bool anyKey;
    };
    struct Case
    {
        const char* name;
        std::vector<Frame> frames;
    };
    using enum Kind;
    using enum KeyState;
    constexpr KeyCode A = KeyCode::A, B = KeyCode::B, Escape = KeyCode::Escape, Mouse0 = KeyCode::Mouse0;
    // Each frame lists its records, the states read after them and anyKey. A tap puts both records
    // in the first frame, yet plays out over three: Pressed, Released, Up. If a second press
    // follows the release in that frame, the pending release is dropped and the next frame reads
    // Held. With the focus lost after a tap, the second frame still reads Pressed, because the
    // LateUpdate before it did not advance the table; Released comes one frame after the focus is
    // back.
    const Case cases[] = {
        {"a key tapped between two frames",
         {{{{KeyDown, A}, {KeyUp, A}}, {{A, Pressed}}, true}, {{}, {{A, Released}}, false}, {{}, {{A, Up}}, false}}},
        {"a button clicked between two frames",
         {{{{ButtonDown, Mouse0}, {ButtonUp, Mouse0}}, {{Mouse0, Pressed}}, true},
          {{}, {{Mouse0, Released}}, false},
          {{}, {{Mouse0, Up}}, false}}},
        {"a key held over frames, with repeats",
         {{{{KeyDown, A}}, {{A, Pressed}}, true},
          {{{KeyDown, A}}, {{A, Held}}, true},
          {{}, {{A, Held}}, false},
          {{{KeyUp, A}}, {{A, Released}}, false},
          {{}, {{A, Up}}, false}}},
        {"pressed, let go and pressed again in one frame",
         {{{{KeyDown, A}, {KeyUp, A}, {KeyDown, A}}, {{A, Pressed}}, true},
          {{}, {{A, Held}}, false},
          {{{KeyUp, A}}, {{A, Released}}, false}}},
        {"a held key let go and pressed again in one frame",
         {{{{KeyDown, A}}, {{A, Pressed}}, true}, {{{KeyUp, A}, {KeyDown, A}}, {{A, Pressed}}, true}, {{}, {{A, Held}}, false}}},
        {"two keys tapped together",
         {{{{KeyDown, A}, {KeyDown, B}, {KeyUp, A}, {KeyUp, B}}, {{A, Pressed}, {B, Pressed}}, true},
          {{}, {{A, Released}, {B, Released}}, false},
          {{}, {{A, Up}, {B, Up}}, false}}},
        // Out of focus the table stands still and Escape reads as pressed until the focus is back.
        {"a key tapped, then the focus lost and found again",
         {{{{KeyDown, A}, {KeyUp, A}, {FocusLost}}, {{A, Pressed}, {Escape, Pressed}}, true},
          {{{FocusGained}}, {{A, Pressed}, {Escape, Pressed}}, false},
          {{}, {{A, Released}, {Escape, Released}}, false},
          {{}, {{A, Up}, {Escape, Up}}, false},
          {{{KeyDown, Escape}}, {{Escape, Pressed}}, true}}},
        {"a button pressed, let go while the focus is away",
         {{{{ButtonDown, Mouse0}}, {{Mouse0, Pressed}}, true},
          // Away from the focus anyKey keeps its last value.
          {{{FocusLost}, {ButtonUp, Mouse0}}, {{Mouse0, Held}}, true},
          {{{FocusGained}}, {{Mouse0, Released}}, false},
          {{}, {{Mouse0, Up}}, false}}},
        {"a key pressed while the focus is away and let go once it is back",
         {{{{FocusLost}}, {{A, Up}}, false},
          {{{KeyDown, A}, {FocusGained}, {KeyUp, A}}, {{A, Pressed}}, true},
          {{}, {{A, Released}}, false}}},
        // Kept: only the last change of a key away from the focus is replayed.
        {"a key tapped while the focus is away",
         {{{{FocusLost}, {KeyDown, A}, {KeyUp, A}}, {{A, Up}}, true}, {{{FocusGained}}, {{A, Up}}, false}}},
    };
    for (const Case& c : cases)
    {
        // Some cases end with a key still Held or Released, which would otherwise be the next
        // case's starting state.
        ResetInputStatics();
        int number = 0;
        for (const Frame& frame : c.frames)
        {
            ++number;
            for (const Record& record : frame.records)
            {
                switch (record.kind)
                {
                case KeyDown:
                    Press(record.code);
                    break;
                case KeyUp:
                    Release(record.code);
                    break;
                case ButtonDown:
                    // The button records carry the left button whatever code the case names, so
                    // Mouse0 is the one to use in the table. Both have the same position, which
                    // keeps motion out of it.
                    Input::UpdateMouse(Mouse(MouseButtonFlags::LeftDown, 5, 5));
                    break;
                case ButtonUp:
                    Input::UpdateMouse(Mouse(MouseButtonFlags::LeftUp, 5, 5));
                    break;
                case FocusLost:
                    Input::HandleEvent(PlatformEvent::Of(PlatformEventType::FocusLost));
                    break;
                case FocusGained:
                    Input::HandleEvent(PlatformEvent::Of(PlatformEventType::FocusGained));
                    break;
                }
            }
            // The readings must sit between the two updates: LateUpdate already moves Pressed on
            // to Held or Released, so reading after it would show the next frame's state.
            Input::EarlyUpdate();
            for (const Reading& read : frame.reads)
            {
                EXPECT_EQ(StateOf(read.code), read.state) << c.name << ", frame " << number << ", key "
                                                          << static_cast<int>(read.code);
                // GetKeyDown and GetKeyUp answer for one state each, so both are false for a key
                // that is Held or Up.
                EXPECT_EQ(Input::GetKeyDown(read.code), read.state == Pressed) << c.name << ", frame " << number;
                EXPECT_EQ(Input::GetKeyUp(read.code), read.state == Released) << c.name << ", frame " << number;
            }
            EXPECT_EQ(Input::anyKey, frame.anyKey) << c.name << ", frame " << number;
            Input::LateUpdate();
        }
    }
}

TEST_F(InputTest, ShiftStaysDownWhileEitherSideHoldsIt)
{
    // Both records carry the generic code 16; the side key, 160 for left and 161 for right, tells
    // them apart. Each press sets its side and the generic key together.
    Input::UpdateKeyboard(Key(16, true, false, 160));
    Input::UpdateKeyboard(Key(16, true, false, 161));
    Input::LateUpdate();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::RightShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::Shift));

    Input::UpdateKeyboard(Key(16, false, false, 160));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    // The left side reads as released at once, but 161 is still down, so the generic key keeps its
    // state.
    EXPECT_TRUE(Input::GetKey(KeyCode::Shift));
    // The last key is given as the side, not as the generic code 16 that the record also carries.
    EXPECT_EQ(Input::GetLastKey(false), KeyCode::LeftShift);

    Input::UpdateKeyboard(Key(16, false, false, 161));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightShift));
    // With neither side down any more, the generic key is released in the same step as the right
    // one.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Shift));
}

// The generic key's release is due at the frame's end; the other side going down before then
// keeps it down.
TEST_F(InputTest, ShiftTappedOnOneSideAndHeldOnTheOtherInOneFrameStaysDown)
{
    Input::UpdateKeyboard(Key(16, true, false, 160));
    Input::UpdateKeyboard(Key(16, false, false, 160));
    Input::UpdateKeyboard(Key(16, true, false, 161));
    // This is where the waiting releases take effect. Left Shift becomes Released, while the
    // generic key looks at the right side, finds it down and becomes Held.
    Input::LateUpdate();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::RightShift));
    EXPECT_TRUE(Input::GetKey(KeyCode::Shift));
}

TEST_F(InputTest, ControlAndAltSidesComeFromTheExtendedFlag)
{
    struct Case
    {
        int generic;
        bool extended;
        KeyCode side;
    };
    // Key gets no side key here, so the record repeats the generic code in that field and the
    // extended flag alone decides the side.
    const Case cases[] = {
        {17, false, KeyCode::LeftControl},
        {17, true, KeyCode::RightControl},
        {18, false, KeyCode::LeftAlt},
        {18, true, KeyCode::RightAlt},
    };
    for (const Case& c : cases)
    {
        // A case ends with its keys at Released, and the next one may use the same generic key.
        ResetInputStatics();
        Input::UpdateKeyboard(Key(c.generic, true, c.extended));
        EXPECT_TRUE(Input::GetKeyDown(c.side)) << c.generic << " " << c.extended;
        EXPECT_TRUE(Input::GetKeyDown(static_cast<KeyCode>(c.generic)));
        EXPECT_EQ(Input::GetLastKey(false), c.side);
        // Ends the frame of the press. Without it the release below would wait for the end of the
        // frame and GetKeyUp would still be false.
        Input::LateUpdate();
        Input::UpdateKeyboard(Key(c.generic, false, c.extended));
        EXPECT_TRUE(Input::GetKeyUp(c.side));
        EXPECT_TRUE(Input::GetKeyUp(static_cast<KeyCode>(c.generic)));
    }
}

TEST_F(InputTest, KeyCodesOutsideTheTableChangeNoStateAndReadAsUp)
{
    Input::UpdateKeyboard(Key(300, true));
    // The code is remembered as the last key even though it has no place in the table.
    EXPECT_EQ(static_cast<int>(Input::GetLastKey(false)), 300);
    // Codes beyond the end and below zero are both ignored, as is the gamepad code given to
    // SetKeyState.
    Input::SetKeystateDown(4096);
    Input::SetKeystateDown(-1);
    Input::SetKeyState(KeyCode::GP_A, KeyState::Held);
    EXPECT_FALSE(Input::GetKey(KeyCode::GP_A));
    EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(300)));
    // Scanning the whole table would also catch a code wrapped into range, such as 300 ending up
    // at 300 - 256 = 44.
    for (KeyState state : Input::inputMap)
        ASSERT_EQ(state, KeyState::Up);
    EXPECT_FALSE(Input::anyKey);
}

TEST_F(InputTest, ReceiveEventTakesOnlyPressesAndReleases)
{
    // Held is a state the table reaches by itself as frames pass, so as an event it changes
    // nothing.
    Input::ReceiveEvent(KeyCode::E, KeyState::Held);
    EXPECT_EQ(StateOf(KeyCode::E), KeyState::Up);
    Input::ReceiveEvent(KeyCode::E, KeyState::Pressed);
    EXPECT_EQ(StateOf(KeyCode::E), KeyState::Pressed);
    Input::LateUpdate();
    Input::ReceiveEvent(KeyCode::E, KeyState::Released);
    EXPECT_EQ(StateOf(KeyCode::E), KeyState::Released);
}

TEST_F(InputTest, LosingFocusPressesEscapeQueuesKeysAndRegainingReplaysThem)
{
    Input::UpdateKeyboard(Key(17, true)); // left Ctrl, and the generic Ctrl with it
    Input::LateUpdate();
    // Set by hand so that losing the focus has a recognisable position to store in
    // mouseLockPosition.
    Input::mousePosition = Vec2D(40.0f, 30.0f);
    Input::HandleEvent(PlatformEvent::Of(PlatformEventType::FocusLost));
    EXPECT_FALSE(Input::inFocus);
    EXPECT_FALSE(Input::cursorLock);
    EXPECT_EQ(StateOf(KeyCode::Escape), KeyState::Pressed);
    EXPECT_EQ(Input::mouseLockPosition, Vec2D(40.0f, 30.0f));

    Press(KeyCode::A);
    EXPECT_EQ(StateOf(KeyCode::A), KeyState::Up);
    // The queue is keyed by code and holds one state per key, so a later change of the same key
    // replaces this one.
    EXPECT_EQ(Input::toSet.at(static_cast<int>(KeyCode::A)), KeyState::Pressed);
    Frame(); // the table does not advance out of focus
    EXPECT_EQ(StateOf(KeyCode::Escape), KeyState::Pressed);

    Input::HandleEvent(PlatformEvent::Of(PlatformEventType::FocusGained));
    EXPECT_TRUE(Input::inFocus);
    // Regaining the focus replays the queue and empties it at once, so A reads as pressed before
    // another frame has passed.
    EXPECT_TRUE(Input::toSet.empty());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    // Only one side of Ctrl is down, so the generic key is released on return.
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Ctrl));
}

// Typed text joins the frame's key changes where it came, a character a change (a character of
// several bytes whole), so the editor can hand both over in their order; LateUpdate empties them.
TEST_F(InputTest, TypedTextJoinsTheKeyChangesInTheOrderItCame)
{
    Press(KeyCode::A);
    Input::HandleEvent(PlatformEvent::Text("a\xC3\xA9"));
    Release(KeyCode::A);
    const std::vector<Input::KeyChange>& changes = Input::GetKeyChanges();
    // The text has three bytes but two characters, one of a single byte and one of two. With the
    // press before it and the release after it that makes four changes.
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_FALSE(changes[0].IsTyped());
    EXPECT_EQ(changes[0].code, static_cast<int>(KeyCode::A));
    EXPECT_STREQ(changes[1].typed, "a");
    EXPECT_STREQ(changes[2].typed, "\xC3\xA9");
    EXPECT_FALSE(changes[3].IsTyped());
    EXPECT_FALSE(changes[3].down);
    // The entries have to be read before this call, which clears the list for the next frame.
    Input::LateUpdate();
    EXPECT_TRUE(Input::GetKeyChanges().empty());
}
