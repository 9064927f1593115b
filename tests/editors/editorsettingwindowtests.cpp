// The setting window in a headless Dear ImGui frame: its tabs, the Graphic tab's drag limits, the
// input bindings and the collision matrices, and "Save Setting" in a scratch folder.

#include "editortaskfixture.h"
#include "editorwindowitems.h"

#include "support/imguiheadless.h"
#include "support/scratchfolder.h"
#include "systems/editors/editorwindows/editorprojectwindow.h"
#include "systems/editors/editorwindows/editorsettingwindow.h"
#include "systems/graphics/graphicengine.h"
#include "systems/input/input.h"
#include "systems/input/inputprofile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace
{
using namespace editortest;
namespace fs = std::filesystem;

// Builds one setting window per test and draws it directly in an ImGui window named "Setting", not
// through the editor's own frame. Tests choose a tab by writing selectedTab or by activating an
// item, then compare the text drawn or the engine and input state behind it. The bindings, the
// mapping fields and the last pressed codes are static and outlive a test, so SetUp and TearDown
// put them back.
class SettingWindowTest : public EditorTaskTest
{
protected:
    void SetUp() override
    {
        // The scratch folder is made before the editor and the engine and released after them, so
        // it is in place for as long as they live.
        scratch.emplace();
        EditorTaskTest::SetUp();
        // A copy of the map, taken before a test can edit the shared profile; TearDown writes it
        // back.
        savedProfile = Input::playerProfile.GetBindings();
        imgui.emplace(ImVec2(1280.0f, 720.0f));
        setting = new EditorSettingWindow();
        editor->windowSystem.editorWindowList.push_back(setting);
        editor->windowSystem.editorWindowList.push_back(new EditorProjectWindow());
        // These two are static members of the window class, so a new window alone would still show
        // the name and key the last test left there.
        std::fill(std::begin(EditorSettingWindow::newMappingName), std::end(EditorSettingWindow::newMappingName), '\0');
        EditorSettingWindow::newMappingKey = KeyCode::NO_CODE;
    }

    void TearDown() override
    {
        // The ImGui context goes first, while the editor and its windows still exist.
        imgui.reset();
        Keys() = savedProfile;
        // A code left here by the key list test could be taken by the next list that opens.
        Input::lastKey = KeyCode::NO_CODE;
        Input::lastGamepadKey = KeyCode::NO_CODE;
        EditorTaskTest::TearDown();
        GraphicEngine::Shutdown();
        scratch.reset();
    }

    void Draw()
    {
        // Position and size are set before Begin in each frame, so the layout is the same in every
        // test and fits the 1280 by 720 display.
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(600.0f, 700.0f));
        ImGui::Begin("Setting", nullptr, ImGuiWindowFlags_NoDecoration);
        setting->Render();
        ImGui::End();
    }
    // Draws one frame. The optional before runs inside the same frame ahead of the window, which
    // is where ImGui calls that need a running frame belong.
    void Frame(const ImGuiHeadless::Draw& before = nullptr)
    {
        imgui->Frame([&] {
            if (before)
                before();
            Draw();
        });
    }
    std::vector<std::string> Lines() { return imgui->TextLines([this] { Draw(); }); }
    // Matches the start of a line, not the whole of it, so "Gamma" is found whatever value text
    // follows the label. Each call draws the window anew to collect its lines, so a change made
    // just before it is seen.
    bool Shows(const std::string& line)
    {
        const std::vector<std::string> lines = Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; });
    }

    // A click on the item of label in the region, as Dear ImGui's remote activation gives it.
    void Activate(const char* region, const std::string& label, std::initializer_list<int> pushed = {})
    {
        // This frame brings the region into being for the tab now selected, so the lookup below
        // can find it.
        Frame();
        // "Setting" is the outer window itself; other names, such as "Left" and "Right", are child
        // regions inside it.
        ImGuiWindow* window = std::string(region) == "Setting" ? ImGui::FindWindowByName(region) : FindChildRegion(region);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(window, nullptr) << region;
        const ImGuiID id = ItemID(window, label, pushed);
        // ActivateItem just queues the id. The item reacts when it is met in the following frame,
        // hence the plain Frame after this one.
        Frame([id] { ImGui::ActivateItem(id); });
        Frame();
    }

    // GetBindings returns a const reference to the profile's own map. The cast lets a test edit
    // that same map, and a later call also sees what the window changed in it.
    std::map<std::string, KeyCode>& Keys() { return const_cast<std::map<std::string, KeyCode>&>(Input::playerProfile.GetBindings()); }

    // Optional, so that SetUp and TearDown decide when the folder and the ImGui context begin and
    // end, not the fixture's constructor and destructor.
    std::optional<ScratchFolder> scratch;
    std::optional<ImGuiHeadless> imgui;
    EditorSettingWindow* setting = nullptr;
    std::map<std::string, KeyCode> savedProfile;
};

TEST_F(SettingWindowTest, AFreshWindowShowsBuildAndATabButtonSwitchesThePaneInItsFrame)
{
    EXPECT_EQ(setting->selectedTab, 0);
    EXPECT_TRUE(Shows("Game Resolution"));
    EXPECT_FALSE(Shows("Gamma"));
    Activate("Left", "Graphic");
    EXPECT_EQ(setting->selectedTab, 3);
    EXPECT_TRUE(Shows("Gamma"));
    // No button leads to this number; it is written directly to reach the case where no tab
    // matches.
    setting->selectedTab = 7;
    EXPECT_FALSE(Shows("Game Resolution")) << "an unknown tab shows nothing";
    EXPECT_FALSE(Shows("Gamma"));
    EditorSettingWindow copy(*setting);
    EXPECT_EQ(copy.selectedTab, 7);
}

// Holds each drag field active while the mouse jumps much further than the limit allows, so the
// value that remains is the limit itself.
TEST_F(SettingWindowTest, GraphicDragsStopAtTheirLimitsAndLeaveAStoredValueAloneUntilDragged)
{
    setting->selectedTab = 3;
    GraphicEngine& g = *GraphicEngine::GetGraphicEngine();
    struct Case
    {
        const char* label;
        float* member;
        float dragPixels;
        float expected;
    };
    // Two drags run upwards and two downwards. Gamma must stop at 10 and the fog scale at 100000,
    // while the density stops at 0.0001, above zero, and the bloom threshold at 0.
    const Case cases[] = {
        {"Gamma", &g.m_gamma, 4000.0f, 10.0f},
        {"Fog Density", &g.fogDensity, -4000.0f, 0.0001f},
        {"Ground Fog Scale", &g.GroundFogScale, 300000.0f, 100000.0f},
        {"Bloom Threshold", &g.m_bloomThreshold, -500.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        Frame();
        ImGuiWindow* right = FindChildRegion("Right");
        ASSERT_NE(right, nullptr);
        // The field's id is made from the address of the member it edits, not from the visible
        // label.
        const ImGuiID id = ItemID(right, "##" + std::to_string(reinterpret_cast<std::uintptr_t>(c.member)));
        imgui->MoveMouse(ImVec2(300.0f, 300.0f));
        // The button must be down before the field becomes active, since ImGui lets go of a mouse
        // drag once the button is up.
        imgui->IO().MouseDown[0] = true;
        Frame([&] { ImGui::SetActiveID(id, right); });
        // A frame without movement, so that the jump to come is the whole of the drag.
        Frame();
        // Only the distance counts, so the pointer may leave the display: for Fog Density it goes
        // from 300 to -3700.
        imgui->MoveMouse(ImVec2(300.0f + c.dragPixels, 300.0f));
        Frame();
        // Releasing the button and drawing once more ends this drag before the next field is made
        // active.
        imgui->IO().MouseDown[0] = false;
        Frame();
        EXPECT_FLOAT_EQ(*c.member, c.expected);
    }
    // A value outside the limits from the configuration is shown as it is.
    g.GroundFogAltitude = -100000.0f;
    Frame();
    EXPECT_EQ(g.GroundFogAltitude, -100000.0f);
}

// Draws the key list alone in a window of its own, opens it, and only then reports a pressed key
// or pad button, as the input system would.
TEST_F(SettingWindowTest, AnOpenKeyListTakesAPressedKeyOrPadButton)
{
    struct Case
    {
        const char* name;
        KeyCode key;
        KeyCode pad;
        float keyTime;
        float padTime;
        KeyCode expected;
    };
    // In the second case both codes are set, and the pad button with time 0.0 is expected over the
    // key with time 1.0.
    const Case cases[] = {
        {"a key", KeyCode::K, KeyCode::NO_CODE, 0.0f, 0.0f, KeyCode::K},
        {"a pad button after a key", KeyCode::K, KeyCode::GP_A, 1.0f, 0.0f, KeyCode::GP_A},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts as a key that neither case presses, so an unchanged value can be told from a
        // taken one.
        KeyCode value = KeyCode::Space;
        // Its value is never used; its address gives the list its id, which the test builds again
        // below to find the item.
        const int identity = 0;
        const auto draw = [&] {
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::Begin("Keys", nullptr, ImGuiWindowFlags_NoDecoration);
            setting->RenderKeyCodeCombo(&identity, value);
            ImGui::End();
        };
        imgui->Frame(draw);
        const ImGuiID combo = ItemID(ImGui::FindWindowByName("Keys"), "##" + std::to_string(reinterpret_cast<std::uintptr_t>(&identity)));
        imgui->Frame([&] {
            ImGui::ActivateItem(combo);
            draw();
        });
        imgui->Frame(draw);
        EXPECT_EQ(value, KeyCode::Space) << "opening the list changes nothing";
        // The codes are set after the list has opened, so the check above shows that opening alone
        // takes nothing.
        Input::lastKey = c.key;
        Input::lastGamepadKey = c.pad;
        Input::lastKeyTime = c.keyTime;
        Input::lastGamepadKeyTime = c.padTime;
        imgui->Frame(draw);
        EXPECT_EQ(value, c.expected);
        // Cleared before the next case opens its list, or that list would take this case's key at
        // once.
        Input::lastKey = Input::lastGamepadKey = KeyCode::NO_CODE;
        imgui->Frame([&] {
            // With a null window this closes every open popup, so the next case starts from a
            // closed list.
            ImGui::ClosePopupsOverWindow(nullptr, false);
            draw();
        });
    }
}

TEST_F(SettingWindowTest, AddMapsTheNameToTheKeyOnceAndXRemovesABinding)
{
    setting->selectedTab = 1;
    EXPECT_TRUE(Shows("ActionDown { Space } [ X ]"));
    // Writes into the buffer behind the name field, in place of typing.
    std::strcpy(EditorSettingWindow::newMappingName, "Jump");
    EditorSettingWindow::newMappingKey = KeyCode::Space;
    const std::size_t before = Keys().size();
    Activate("Right", "Add");
    EXPECT_EQ(Keys().size(), before + 1);
    EXPECT_EQ(Keys().at("Jump"), KeyCode::Space);
    // The same name with another key must overwrite the entry, so the count stays at before + 1.
    EditorSettingWindow::newMappingKey = KeyCode::Q;
    Activate("Right", "Add");
    EXPECT_EQ(Keys().size(), before + 1) << "the second Add changes the key";
    EXPECT_EQ(Keys().at("Jump"), KeyCode::Q);
    EXPECT_STREQ(EditorSettingWindow::newMappingName, "Jump");

    const auto pause = Keys().find("Pause");
    ASSERT_NE(pause, Keys().end());
    // Each X button is told apart by the row number pushed before it. Rows follow the map's sorted
    // order, so the distance from the start is the row, with the new "Jump" counted in.
    const int index = static_cast<int>(std::distance(Keys().begin(), pause));
    // Copied as a string, because the removal below makes the iterator to "Pause" invalid.
    const std::string after = std::next(pause)->first;
    Activate("Right", "X", {index});
    EXPECT_EQ(Keys().count("Pause"), 0u);
    EXPECT_EQ(Keys().count(after), 1u) << "the binding after it stays";
    // One binding added and one removed bring the count back to where it began.
    EXPECT_EQ(Keys().size(), before);
}

TEST_F(SettingWindowTest, TheMatricesGrowByALayerAndABoxClearsTheirOwnPairOnly)
{
    setting->selectedTab = 2;
    PhysicEngine2D& physic2d = game->physic2d;
    PhysicEngine3D& physic3d = game->physic3d;
    // Counts the set boxes in each row. A pair of layers is stored once, so four layers that all
    // collide give rows of 4, 3, 2 and 1.
    const auto boxes = [](const std::vector<std::vector<bool>>& matrix) {
        std::vector<std::size_t> sizes;
        for (const std::vector<bool>& row : matrix)
            sizes.push_back(static_cast<std::size_t>(std::count(row.begin(), row.end(), true)));
        return sizes;
    };
    Frame();
    EXPECT_EQ(boxes(physic2d.layerMatrix), (std::vector<std::size_t>{4, 3, 2, 1}));
    Activate("Right", "Add Collision 2D Layer");
    EXPECT_EQ(physic2d.layerCount, 5);
    EXPECT_EQ(boxes(physic2d.layerMatrix), (std::vector<std::size_t>{5, 4, 3, 2, 1}));
    EXPECT_EQ(physic2d.layerNames.at(4), "Layer 4");
    EXPECT_EQ(boxes(physic3d.layerMatrix), (std::vector<std::size_t>{4, 3, 2, 1}));
    const auto tab = [this] {
        const std::vector<std::string> lines = Lines();
        // Cuts off the text drawn before the 2D heading. If the heading is absent the result is
        // empty and the comparison with grown fails.
        return std::vector<std::string>(std::find(lines.begin(), lines.end(), "Physic 2D Collision Matrix"), lines.end());
    };
    // Each row's boxes stand under the columns n - 1 down to the row's own layer.
    const std::vector<std::string> grown = {
        "Physic 2D Collision Matrix", "[ Add Collision 2D Layer ]", "4   3   2   1   0", "0 [x] [x] [x] [x] [x]",
        "1 [x] [x] [x] [x]", "2 [x] [x] [x]", "3 [x] [x]", "4 [x]", "Physic 3D Collision Matrix",
        "[ Add Collision 3D Layer ]", "3   2   1   0", "0 [x] [x] [x] [x]", "1 [x] [x] [x]", "2 [x] [x]", "3 [x]"};
    EXPECT_EQ(tab(), grown);

    // The first box of row 0 is the pair of layer 0 and the highest layer.
    const auto boxID = [](const void* matrix, int row, int bit, int count) {
        // Rebuilds the number that is pushed as a box's id: row * count + bit, plus the low 32
        // bits of the matrix address, with unsigned wrap-around. Row 1, bit 2 of five layers adds
        // 7. The count must be the present one, so it is 5 for the grown 2D matrix and 4 for the
        // 3D one.
        return static_cast<int>(static_cast<std::uint32_t>(row * count + bit) +
                                static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(matrix)));
    };
    Activate("Right", "", {boxID(&physic2d.layerMatrix, 0, 0, 5)});
    EXPECT_FALSE(physic2d.LayersCollide(0, 4));
    EXPECT_TRUE(physic2d.LayersCollide(0, 3));
    EXPECT_TRUE(physic3d.LayersCollide(0, 3)) << "the 3D matrix is its own";
    // The same row and bit mean another pair here: with four layers the highest is 3, not 4.
    Activate("Right", "", {boxID(&physic3d.layerMatrix, 0, 0, 4)});
    EXPECT_FALSE(physic3d.LayersCollide(0, 3));
    EXPECT_FALSE(physic2d.LayersCollide(0, 4));
    const std::vector<std::string> shown = tab();
    // Index 3 is row 0 of the 2D matrix, after its heading, button and column line; the 3D block
    // starts at 8, which puts its row 0 at 11.
    EXPECT_EQ(shown[3], "0 [ ] [x] [x] [x] [x]");
    EXPECT_EQ(shown[11], "0 [ ] [x] [x] [x]");
}


TEST_F(SettingWindowTest, SaveSettingWritesBothFilesWithoutARemovedBinding)
{
    fs::create_directories("data");
    Keys().erase("Pause");
    GraphicEngine::GetGraphicEngine();
    // This button sits in the outer window, not in a tab's region, so it is reached whichever tab
    // is selected.
    Activate("Setting", "Save Setting");
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_EQ(Debug::logList.front()->text, "Setting Saved");
    const std::string engineConfig = ScratchFolder::Read("data/EngineConfig.vps");
    // A plain text search: it shows that the names are in the file, not which values they have.
    for (const char* key : {"resolution", "windowSize", "defaultLevel", "runInFullScreen", "m_gamma", "m_bloomPass4",
                            "DOFFarBlurIntensity", "ShadowQuality", "GroundFogColor", "HasShadows", "inputMap",
                            "playerProfile", "ActionDown"})
        EXPECT_NE(engineConfig.find(key), std::string::npos) << key;
    // The quotes are part of the search, so a longer name that merely contains Pause would not
    // match.
    EXPECT_EQ(engineConfig.find("\"Pause\""), std::string::npos);
    EXPECT_EQ(engineConfig.find("particleClippingBlendThreshold"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file("data/EditorConfig.vps"));
}

TEST_F(SettingWindowTest, AnUnwritableFolderGivesTheErrorAndNoSettingSaved)
{
    // Folders where the files belong: no writer gets through, not even root's.
    fs::create_directories("data/EngineConfig.vps");
    fs::create_directories("data/EditorConfig.vps");
    // One click must give both errors below, so failing on the first file must not keep the second
    // from being tried.
    Activate("Setting", "Save Setting");
    EXPECT_FALSE(Logged(Debug::Message, "Setting Saved"));
    EXPECT_TRUE(Logged(Debug::Error, "The settings could not be written to data/EngineConfig.vps"));
    EXPECT_TRUE(Logged(Debug::Error, "The settings could not be written to data/EditorConfig.vps"));
}
} // namespace
