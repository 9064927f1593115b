/*
 * Runs Input inside a real VesperEngine and checks how its types appear through reflection and how
 * its settings travel to and from a DataObject tree. Input::WriteConfiguration puts the key table
 * first and the player's profile last under the root, each as a setting node around a value node
 * of the same name. Input::ReadConfiguration checks those nodes and copies them into Input's
 * static state. The tests change the tree or the live state between the two calls, so that a value
 * taken over or refused can be told apart.
 */
#include "inputfixture.h"

#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/enumdata.h"
#include "systems/core/reflection/functiondata.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/vesperengine.h"

#include <memory>
#include <string>

using namespace inputtest;

namespace
{
class InputEngineTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        // Created after the base fixture is set up and destroyed before it is torn down. The type
        // table must be initialised before a look-up by name can succeed.
        engine = std::make_unique<VesperEngine>();
        engine->rttiSys().Initialize();
    }

    void TearDown() override
    {
        engine.reset();
        InputTest::TearDown();
    }

    // Reports a missing type but still returns null, since a fatal assertion cannot be used in a
    // function that returns a value. Callers that go on to use the result have to check it.
    ClassData* Class(const char* name)
    {
        auto* cls = static_cast<ClassData*>(engine->rttiSys().FindType(name));
        EXPECT_NE(cls, nullptr) << name;
        return cls;
    }

    // Searches the direct children only and returns the first match, or null if there is none.
    static const DataObject* Child(const DataObject& parent, const std::string& name)
    {
        for (const DataObject* child : parent.getChildren())
            if (child->name == name)
                return child;
        return nullptr;
    }

    std::unique_ptr<VesperEngine> engine;
};
} // namespace

TEST_F(InputEngineTest, TheEngineObjectOwnsTheInputObject)
{
    EXPECT_EQ(Input::instance, &engine->getInput());
    EXPECT_EQ(&VesperEngine::GetInput(), &Input::GetInput());
}

TEST_F(InputEngineTest, InputTypesAreRegisteredWithTheirMembers)
{
    ClassData* gamepad = Class("class Gamepad");
    ASSERT_NE(gamepad, nullptr);
    for (const char* name : {"cID", "connected", "assigned", "something", "state", "profile", "inputMap",
                             "LeftThumbstick", "RightThumbstick"})
        EXPECT_NE(gamepad->FindVariable(name), nullptr) << name;
    // Registered type names include the struct, class or enum keyword and, for arrays, the length.
    // Look-ups need the same spelling.
    EXPECT_EQ(gamepad->FindVariable("state")->type->name, "struct _XINPUT_STATE");
    EXPECT_EQ(gamepad->FindVariable("inputMap")->type->name, "struct Gamepad::ButtonData [18]");
    EXPECT_NE(Class("struct Gamepad::ButtonData"), nullptr);

    ClassData* input = Class("class Input");
    ASSERT_NE(input, nullptr);
    ASSERT_NE(input->FindVariable("mouseData"), nullptr);
    EXPECT_EQ(input->FindVariable("mouseData")->type->name, "struct tagRAWMOUSE");
    EXPECT_TRUE(!input->create || !input->create()); // never made through reflection

    ClassData* profile = Class("class InputProfile");
    ASSERT_NE(profile, nullptr);
    for (const char* name : {"allocated_", "gamepad", "keys"})
    {
        ASSERT_NE(profile->FindVariable(name), nullptr) << name;
        // These members are left out of the general member serialization; the key bindings reach
        // the configuration through Input::WriteConfiguration.
        EXPECT_FALSE(profile->FindVariable(name)->serialize) << name;
    }

    auto* keyCode = static_cast<EnumData*>(engine->rttiSys().FindType("enum KeyCode"));
    ASSERT_NE(keyCode, nullptr);
    KeyCode x = KeyCode::X;
    EXPECT_EQ(keyCode->toString(&x, *keyCode), "X");
}

TEST_F(InputEngineTest, RegisteredGamepadAndProfileFunctionsAnswerByName)
{
    pads.Plug(0);
    pads.Pad(0).sThumbLX = 32767;
    Input::GetProfile();
    Input::EarlyUpdate();
    // A missing function is recorded as a failure here, and the null result then stops the test at
    // the caller's assertion.
    const auto function = [&](const char* cls, const char* name) -> const ClassMemberFunctionData* {
        ClassData* owner = Class(cls);
        for (const ClassMemberFunctionData* candidate : owner->GetAllFunctions())
            if (candidate->name == name)
                return candidate;
        ADD_FAILURE() << cls << "::" << name;
        return nullptr;
    };
    const ClassMemberFunctionData* getAxis = function("class Gamepad", "GetAxis");
    ASSERT_NE(getAxis, nullptr);
    // Arguments and results pass through InvokeFunction as text, so the axis value has to be
    // parsed back into a number.
    EXPECT_EQ(std::stof(InvokeFunction(&Input::gamepad, *getAxis, {"Horizontal"})), 1.0f);

    Press(KeyCode::Escape);
    const ClassMemberFunctionData* getKeyDown = function("class InputProfile", "GetKeyDown");
    ASSERT_NE(getKeyDown, nullptr);
    // Escape is the default binding of Pause, so the key pressed just above answers for that
    // action.
    EXPECT_EQ(InvokeFunction(&Input::playerProfile, *getKeyDown, {"Pause"}), "true");
}

TEST_F(InputEngineTest, InputTablesAreWrittenAsTheConfigurationStoresSettings)
{
    Input::inputMap[static_cast<int>(KeyCode::Space)] = KeyState::Held;
    ASSERT_TRUE(Input::playerProfile.SetBinding("ActionDown", KeyCode::J));
    DataObject root;
    Input::WriteConfiguration(root);

    const DataObject* tableSetting = Child(root, "inputMap");
    ASSERT_NE(tableSetting, nullptr);
    // The setting and the value inside it carry the same name, hence the two steps down.
    const DataObject* table = Child(*tableSetting, "inputMap");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->get("type_name", ""), "enum KeyState [256]");
    EXPECT_EQ(table->get("size", ""), "256");
    EXPECT_FALSE(table->get("hash_code", "").empty());
    // KeyState has no enumerators: the states are stored as their numbers.
    EXPECT_EQ(table->get("value", "").substr(0, 6), "1, 1, ");

    const DataObject* profileSetting = Child(root, "playerProfile");
    ASSERT_NE(profileSetting, nullptr);
    const DataObject* profile = Child(*profileSetting, "playerProfile");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->get("type_name", ""), "class InputProfile");
    const DataObject* keys = Child(*profile, "keys");
    ASSERT_NE(keys, nullptr);
    // Bindings are stored as key numbers, and J is 74.
    EXPECT_EQ(keys->get("ActionDown", ""), "74");
}

TEST_F(InputEngineTest, TheKeyTableIsSavedAllUpAndTheBindingsSurviveAConfigurationFile)
{
    // Keys held and just let go while saving, as the mouse button on "Save Setting" is.
    Input::inputMap[static_cast<int>(KeyCode::Space)] = KeyState::Held;
    Input::inputMap[static_cast<int>(KeyCode::Mouse0)] = KeyState::Released;
    Input::inputMap[static_cast<int>(KeyCode::F1)] = KeyState::Pressed;
    ASSERT_TRUE(Input::playerProfile.SetBinding("ActionDown", KeyCode::J));
    ASSERT_TRUE(Input::playerProfile.SetBinding("Dash", KeyCode::Q));
    DataObject root;
    Input::WriteConfiguration(root);
    // Builds the expected text: one "1" for each table entry, as 1 is the number of KeyState::Up.
    std::string allUp = "1";
    for (int i = 1; i < KeyTableSize; ++i)
        allUp += ", 1";
    EXPECT_EQ(Child(*Child(root, "inputMap"), "inputMap")->get("value", ""), allUp);
    // Saving leaves the live states alone.
    EXPECT_EQ(Input::inputMap[static_cast<int>(KeyCode::Space)], KeyState::Held);
    std::string text;
    root.writeToXmlString(text);

    // Back to the defaults, so the bindings found afterwards can only come from the text. Space is
    // set to Held again to show that reading overwrites a live state with Up.
    ResetInputStatics();
    Input::inputMap[static_cast<int>(KeyCode::Space)] = KeyState::Held;
    DataObject read;
    ASSERT_TRUE(read.readFromString(text, "EngineConfig.vps"));
    EXPECT_TRUE(Input::ReadConfiguration(read));
    for (KeyCode key : {KeyCode::Space, KeyCode::Mouse0, KeyCode::F1, KeyCode::A})
        EXPECT_EQ(Input::inputMap[static_cast<int>(key)], KeyState::Up) << static_cast<int>(key);
    EXPECT_EQ(Input::playerProfile.GetBinding("ActionDown"), KeyCode::J);
    EXPECT_EQ(Input::playerProfile.GetBinding("Dash"), KeyCode::Q);
    // Pause was not rebound before saving and must come back with its default key.
    EXPECT_EQ(Input::playerProfile.GetBinding("Pause"), KeyCode::Escape);
}

TEST_F(InputEngineTest, MissingSettingsKeepTheirValuesAndForeignOnesAreRefused)
{
    ASSERT_TRUE(Input::playerProfile.SetBinding("Pause", KeyCode::P));
    DataObject empty;
    // An empty tree counts as a successful read, and the changed binding stays.
    EXPECT_TRUE(Input::ReadConfiguration(empty));
    EXPECT_EQ(Input::playerProfile.GetBinding("Pause"), KeyCode::P);

    DataObject root;
    Input::WriteConfiguration(root);
    // Changes the type name on both value nodes while their contents stay readable, so the type
    // check alone must refuse them.
    for (DataObject* setting : root.getChildren())
        setting->getChildren().front()->set("type_name", "class Level");
    // The live state is changed after writing. The tree still holds P for Pause and an all-up
    // table, so a value wrongly taken over would be visible.
    Input::inputMap[7] = KeyState::Held;
    ASSERT_TRUE(Input::playerProfile.SetBinding("Pause", KeyCode::Escape));
    EXPECT_FALSE(Input::ReadConfiguration(root));
    EXPECT_EQ(Input::inputMap[7], KeyState::Held);
    EXPECT_EQ(Input::playerProfile.GetBinding("Pause"), KeyCode::Escape);
}

TEST_F(InputEngineTest, StoredKeyStatesOutsideTheFourStatesReadAsUp)
{
    DataObject root;
    Input::WriteConfiguration(root);
    DataObject* table = root.getChildren().front()->getChildren().front();
    // 0 is Held and 2 is Pressed, while 7 is no state and becomes Up. Three values are accepted
    // for a table of 256, so a short list is no error.
    table->set("value", "0, 7, 2");
    EXPECT_TRUE(Input::ReadConfiguration(root));
    EXPECT_EQ(Input::inputMap[0], KeyState::Held);
    EXPECT_EQ(Input::inputMap[1], KeyState::Up);
    EXPECT_EQ(Input::inputMap[2], KeyState::Pressed);

    // The declared size, unlike the number of values, must match the table exactly.
    table->set("size", "255");
    EXPECT_FALSE(Input::ReadConfiguration(root));
}

// A configuration that binds an action past the key table is refused for that binding only.
TEST_F(InputEngineTest, AConfiguredBindingOutsideTheKeyTableIsRefused)
{
    DataObject root;
    Input::WriteConfiguration(root);
    // The profile is the last setting, and the first child of its value node holds the bindings.
    DataObject* profile = root.getChildren().back()->getChildren().front();
    // 300 lies beyond the 256 entries of the key table, so ActionDown keeps its default, Space. 89
    // is the number of Y and is taken over, which shows that one refused binding neither stops the
    // others nor makes the whole read fail.
    profile->getChildren().front()->set("ActionDown", "300");
    profile->getChildren().front()->set("ActionUp", "89");
    EXPECT_TRUE(Input::ReadConfiguration(root));
    EXPECT_EQ(Input::playerProfile.GetBinding("ActionDown"), KeyCode::Space);
    EXPECT_EQ(Input::playerProfile.GetBinding("ActionUp"), KeyCode::Y);
    // The return value stays true, so the error at the front of the log is what reports the
    // refused binding.
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
}
