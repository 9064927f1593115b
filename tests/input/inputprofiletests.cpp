/*
 * Checks the names of key codes and the action bindings of InputProfile, from lookup through
 * saving and loading. Actions are looked up by name and lead to a key code, whose state comes from
 * the records the tests feed to Input. Saved bindings are decimal codes held as attributes of a
 * child element called "keys". Loading changes just the actions it finds there with a usable code,
 * so the defaults of a new profile show through wherever nothing was loaded.
 */
#include "inputfixture.h"

#include "systems/core/serialization/dataobject.h"

using namespace inputtest;

TEST_F(InputTest, KeyNamesFollowTheEnumeratorsWithTheirExceptions)
{
    struct Case
    {
        int code;
        const char* name;
    };
    // The samples take both ends of several runs and the gaps beside them: 105 is the last numpad
    // digit and 106 already has a name of another pattern, while 4110 and 4111 lie unnamed between
    // named gamepad codes.
    const Case cases[] = {
        {0, "KeyCode::NO_CODE"},           {1, "KeyCode::Mouse0"},          {13, "KeyCode::Return"},
        {32, "KeyCode::Space"},            {65, "KeyCode::A"},              {88, "KeyCode::X"},
        {96, "KeyCode::Numpad0"},          {105, "KeyCode::Numpad9"},       {106, "KeyCode::KeypadMultiply"},
        {160, "KeyCode::LeftShift"},       {164, "No key"},                 {165, "No key"},
        {222, "KeyCode::Quote"},           {4096, "KeyCode::GAMEPAD_A"},    {4099, "KeyCode::GAMEPAD_Y"},
        {4100, "KeyCode::GP_DPAD_L"},      {4110, "No key"},                {4111, "No key"},
        {4113, "KeyCode::GP_R_TRIGGER"},   {3, "No key"},                   {256, "No key"},
        {-1, "No key"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Input::KeycodeToString(static_cast<KeyCode>(c.code)), c.name) << c.code;

    // Each code with a name adds 1, so a name gained or lost anywhere from -1 to 4999 shifts the
    // total, even at a code the samples above do not cover.
    int named = 0;
    for (int code = -1; code < 5000; ++code)
        named += Input::KeycodeToString(static_cast<KeyCode>(code)) != "No key";
    EXPECT_EQ(named, 128);
}

TEST_F(InputTest, KeyStringsAreTheNamesAfterTheLastColon)
{
    EXPECT_EQ(Input::GetKeyString("ActionDown"), "Space");
    EXPECT_EQ(Input::GetKeyString("ActionRight"), "Return");
    EXPECT_EQ(Input::GetKeyString("RightShoulder"), "Mouse0");
    // An action without a key is still in the map, bound to NO_CODE, which has a printable name of
    // its own.
    EXPECT_EQ(Input::GetKeyString("Dash"), "NO_CODE");
    EXPECT_EQ(Input::playerProfile.GetBindings().at("Dash"), KeyCode::NO_CODE);
    ASSERT_TRUE(Input::playerProfile.SetBinding("Dash", KeyCode::LeftAlt));
    // "No key" contains no colon, so the text comes back whole.
    EXPECT_EQ(Input::GetKeyString("Dash"), "No key");
}

TEST_F(InputTest, UnknownActionsAreReportedWithTheirOwnMessages)
{
    InputProfile& profile = *Input::GetProfile();
    EXPECT_FALSE(profile.GetKey("Nope"));
    EXPECT_EQ(LastLogText(), "The key Nope does not exist");
    EXPECT_FALSE(profile.GetKeyDown("Nope"));
    EXPECT_EQ(LastLogText(), "No such key found");
    // GetKeyUp logs the same text as GetKeyDown, so the older entry must go or it would satisfy
    // the next check by itself.
    Debug::logList.clear();
    EXPECT_FALSE(profile.GetKeyUp("Nope"));
    EXPECT_EQ(LastLogText(), "No such key found");
}

TEST_F(InputTest, ActionsAnswerFromTheKeyboardWithoutAGamepad)
{
    InputProfile profile;
    Press(KeyCode::Escape);
    EXPECT_TRUE(profile.GetKeyDown("Pause"));
    EXPECT_TRUE(profile.GetKey("Pause"));
    EXPECT_FALSE(profile.GetKeyUp("Pause"));
    EXPECT_FALSE(profile.GetKey("Up"));
    EXPECT_FALSE(profile.gamepadConnected());
    // An action may be bound to a mouse button; the press then arrives by a mouse record and is
    // read through the same calls.
    Input::UpdateMouse(Mouse(MouseButtonFlags::RightDown, 0, 0));
    EXPECT_TRUE(profile.GetKeyDown("RightTrigger"));
}

TEST_F(InputTest, ActionsOnlyBindKeyboardAndMouseCodes)
{
    InputProfile profile;
    EXPECT_FALSE(profile.SetBinding("ActionDown", KeyCode::GP_A));
    // A refused binding leaves the old one in place.
    EXPECT_EQ(profile.GetBinding("ActionDown"), KeyCode::Space);
    EXPECT_TRUE(profile.SetBinding("ActionDown", KeyCode::J));
    EXPECT_EQ(profile.GetBinding("ActionDown"), KeyCode::J);
}

TEST_F(InputTest, BindingsAreSavedAsOneAttributePerActionAndLoadedBack)
{
    InputProfile saved;
    ASSERT_TRUE(saved.SetBinding("ActionDown", KeyCode::J));
    ASSERT_TRUE(saved.SetBinding("Dash", KeyCode::LeftShift));
    DataObject element;
    saved.onSerialize(element);
    ASSERT_EQ(element.getChildren().size(), 1u);
    const DataObject& keys = *element.getChildren().front();
    EXPECT_EQ(keys.name, "keys");
    // Every action is written, not just the two changed above: RightShoulder still has its
    // default, Mouse0, and is stored as "1".
    EXPECT_EQ(keys.getAttributes().size(), 16u);
    EXPECT_EQ(keys.get("ActionDown", ""), "74");
    EXPECT_EQ(keys.get("RightShoulder", ""), "1");
    EXPECT_EQ(keys.get("Dash", ""), "160");

    InputProfile loaded;
    loaded.onUnserialize(element);
    // Comparing the whole maps also covers the actions that were left at their defaults.
    EXPECT_EQ(loaded.GetBindings(), saved.GetBindings());
}

TEST_F(InputTest, LoadingKeepsBindingsTheElementLacksAndReadsEveryKeysChild)
{
    // Two "keys" children surround one of another name. "87" and "65" are read from the first and
    // the last, giving W and A, whereas "83" under "buttons" is passed over and Down stays on its
    // arrow key.
    DataObject element;
    DataObject& first = element.createChild();
    first.name = "keys";
    first.set("Up", "87");
    DataObject& other = element.createChild();
    other.name = "buttons";
    other.set("Down", "83");
    DataObject& second = element.createChild();
    second.name = "keys";
    second.set("Left", "65");

    InputProfile profile;
    profile.onUnserialize(element);
    EXPECT_EQ(profile.GetBinding("Up"), KeyCode::W);
    EXPECT_EQ(profile.GetBinding("Left"), KeyCode::A);
    EXPECT_EQ(profile.GetBinding("Down"), KeyCode::DownArrow);
    EXPECT_EQ(profile.GetBinding("Right"), KeyCode::RightArrow);
}

// A binding indexes the 256-entry key table, so a stored code beyond it is refused, not used.
TEST_F(InputTest, StoredBindingsOutsideTheKeyTableAreRefusedWithAnError)
{
    // 256 is one past the last index, 255; 4096 is a gamepad code; the twenty-digit number is too
    // large for a 64-bit integer; "12abc" starts with a valid number but does not end there.
    const char* refused[] = {"256", "4096", "-1", "99999999999999999999", "space", "12abc", ""};
    for (const char* text : refused)
    {
        Debug::logList.clear();
        DataObject element;
        DataObject& keys = element.createChild();
        keys.name = "keys";
        keys.set("ActionDown", text);
        // A good value beside the bad one shows that a refusal does not stop the remaining actions
        // from loading.
        keys.set("Pause", "80");

        InputProfile profile;
        profile.onUnserialize(element);
        EXPECT_EQ(profile.GetBinding("ActionDown"), KeyCode::Space) << text;
        EXPECT_EQ(profile.GetBinding("Pause"), KeyCode::P) << text;
        ASSERT_FALSE(Debug::logList.empty()) << text;
        EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
        EXPECT_NE(Debug::logList.front()->text.find("ActionDown"), std::string::npos);
        EXPECT_FALSE(profile.GetKey("ActionDown"));
    }
}

TEST_F(InputTest, OnlyKeyEventsCanBeObserved)
{
    // Observers are added through the class, but dispatchEvent needs an object to be called on.
    Input input;
    Observer observer;
    int calls = 0;
    Input::AddObserver(EventType::mouseWheelEvent, &observer, [&](Observer*, Event) { ++calls; });
    // False here means the registration above was not kept, so there is nothing to remove.
    EXPECT_FALSE(Input::RemoveObserver(EventType::mouseWheelEvent, &observer));
    Input::AddObserver(EventType::keyEvent, &observer, [&](Observer*, Event) { ++calls; });
    input.dispatchEvent(Event(EventType::keyEvent));
    // Both callbacks raise the same counter, so a count of 1 also shows that the wheel callback
    // was not filed under key events.
    EXPECT_EQ(calls, 1);
    // The callback refers to a local counter, so it must not stay registered beyond this test.
    EXPECT_TRUE(Input::RemoveObserver(EventType::keyEvent, &observer));
}
