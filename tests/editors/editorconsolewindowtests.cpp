// The console window drawn in a headless Dear ImGui frame over the engine's own log.

#include "editorfixture.h"

#include "support/imguiheadless.h"
#include "systems/editors/editorwindows/editorconsolewindow.h"

#include "systems/platform/nullplatform.h"

#include <algorithm>
#include <optional>

// Draws the console window in a headless ImGui frame and checks its rows, colours, clear button
// and context menu against the static lists in Debug. The tests fill the log through Debug::Log,
// draw through Draw, then read back text lines, draw-list vertices or the lists themselves. Menu
// choices are made with simulated mouse input at positions worked out from the ImGui layout. For
// the copy buttons the engine is given a NullPlatform, whose clipboard can then be read.
struct VesperEngineTestAccess
{
    static void SetPlatform(VesperEngine& engine, Platform* platform) { engine.platform = platform; }
};

namespace
{
using namespace editortest;

class ConsoleWindowTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        imgui.emplace(ImVec2(1280.0f, 720.0f));
    }
    void TearDown() override
    {
        // The headless frame goes before the base fixture, the reverse of the order in SetUp.
        imgui.reset();
        // Both lists are static and outlive the fixture, so entries left here would appear as rows
        // in the next test.
        Debug::logList.clear();
        Debug::logIDList.clear();
        EditorTest::TearDown();
    }

    void Draw()
    {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(800.0f, 700.0f));
        // ImGui draws a menu bar only in a window begun with the MenuBar flag. NoDecoration
        // removes the title bar, so the menu bar sits at the very top, where the Clear Logs click
        // at (30, 10) lands.
        ImGui::Begin("Console", nullptr, ImGuiWindowFlags_MenuBar | ImGuiWindowFlags_NoDecoration);
        console.Render();
        ImGui::End();
    }

    std::vector<std::string> Lines()
    {
        return imgui->TextLines([this] { Draw(); });
    }

    void Frame() { imgui->Frame([this] { Draw(); }); }

    // The text column of the row of entry: the child of the frame of the same label.
    static ImGuiWindow* TextColumn(const Debug* entry)
    {
        // ImGui names a child "parent/label_ID", so a child inside a frame of the same label
        // carries "label_" twice. The underscore also keeps an address from matching a longer one
        // that starts with the same digits.
        const std::string label = "##" + std::to_string(reinterpret_cast<std::uintptr_t>(entry));
        for (ImGuiWindow* window : GImGui->Windows)
        {
            const std::string name = window->Name;
            // Windows from earlier frames stay in the list, and Active leaves out those that are
            // no longer drawn.
            if (window->Active && name.find(label + "_") != std::string::npos &&
                name.find(label + "_", name.find(label + "_") + 1) != std::string::npos)
                return window;
        }
        return nullptr;
    }

    static bool Drew(const ImGuiWindow* window, ImU32 colour)
    {
        // Compares the packed colour exactly, so a blended or faded shade does not count as drawn.
        for (const ImDrawVert& vertex : window->DrawList->VtxBuffer)
            if (vertex.col == colour)
                return true;
        return false;
    }

    // Right click on the entry's row, then a click on the menu's button at index (from 0).
    void ChooseFromMenu(const Debug* entry, int index)
    {
        // The row must have been drawn once before its column can be found and its position read.
        Frame();
        ImGuiWindow* column = TextColumn(entry);
        ASSERT_NE(column, nullptr);
        const ImVec2 at(column->Pos.x + 40.0f, column->Pos.y + 10.0f);
        // ImGui takes in input when a frame starts, so hovering, pressing and releasing each need
        // a frame of their own. The extra frame after the release lets the popup be begun, which
        // is when its stack entry gets a window.
        imgui->MoveMouse(at);
        Frame();
        imgui->IO().MouseDown[1] = true;
        Frame();
        imgui->IO().MouseDown[1] = false;
        Frame();
        Frame();
        ASSERT_FALSE(GImGui->OpenPopupStack.empty());
        ImGuiWindow* menu = GImGui->OpenPopupStack.back().Window;
        ASSERT_NE(menu, nullptr);
        // Menu buttons are stacked one frame height plus spacing apart. With a height of 19 and a
        // spacing of 4, index 3 is clicked 3 * 23 + 9.5 = 78.5 below the menu's start.
        const float step = ImGui::GetFrameHeight() + GImGui->Style.ItemSpacing.y;
        imgui->Click(ImVec2(menu->DC.CursorStartPos.x + 20.0f,
                            menu->DC.CursorStartPos.y + step * static_cast<float>(index) + ImGui::GetFrameHeight() * 0.5f),
                     [this] { Draw(); });
    }

    std::optional<ImGuiHeadless> imgui;
    EditorConsoleWindow console;
};

TEST_F(ConsoleWindowTest, AnEmptyLogShowsOnlyTheMenuBar)
{
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[ Clear Logs ]"}));
}

TEST_F(ConsoleWindowTest, RowsAreNewestFirstLiteralAndCounted)
{
    // No argument follows the "%d", and the row must show it unchanged.
    Debug::Log(Debug::Message, "first %d", "One()", "sources/one.cpp", 11);
    for (int i = 0; i < 5; ++i)
        Debug::Log(Debug::Warning, "again", "Two()", "sources/two.cpp", 22);
    Debug::Log(Debug::Message, "last", "Three()", "sources/three.cpp", 33);
    // The sixth identical warning adds to the existing entry, giving 5 + 1 = 6, and moves it back
    // above "last".
    Debug::Log(Debug::Warning, "again", "Two()", "sources/two.cpp", 22);
    const std::vector<std::string> expected = {
        "[ Clear Logs ]",
        "Message: again", "Function Name: Two()", "File Path: sources/two.cpp", "Line Number: 22", "6",
        "Message: last", "Function Name: Three()", "File Path: sources/three.cpp", "Line Number: 33", "1",
        "Message: first %d", "Function Name: One()", "File Path: sources/one.cpp", "Line Number: 11", "1",
    };
    EXPECT_EQ(Lines(), expected);
}

TEST_F(ConsoleWindowTest, OnlyAnErrorWithSystemTextShowsTheSystemMessageAndEachLevelHasItsColour)
{
    struct Case
    {
        Debug::Type type;
        const char* errorText;
        bool systemLine;
        ImU32 colour;
    };
    const Case cases[] = {
        {Debug::Error, "No such file or directory", true, IM_COL32(255, 0, 0, 255)},
        {Debug::Error, "", false, IM_COL32(255, 0, 0, 255)},
        {Debug::Warning, "No such file or directory", false, IM_COL32(255, 255, 0, 255)},
        {Debug::Message, "No such file or directory", false, IM_COL32(255, 255, 255, 255)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " '" + c.errorText + "'");
        // The first two cases log the same error, so without clearing the second would be added to
        // the first entry and not start fresh.
        Debug::logList.clear();
        Debug::logIDList.clear();
        Debug::Log(c.type, "it", "F()", "sources/f.cpp", 1);
        // Set after logging, so the case alone decides the system text, whatever Log stored.
        Debug::logList.front()->errorText = c.errorText;
        const std::vector<std::string> lines = Lines();
        const bool shown =
            std::find(lines.begin(), lines.end(), std::string("System Message: ") + c.errorText) != lines.end();
        EXPECT_EQ(shown, c.systemLine);
        Frame();
        ImGuiWindow* column = TextColumn(Debug::logList.front());
        ASSERT_NE(column, nullptr);
        EXPECT_TRUE(Drew(column, c.colour));
        // Neither of the other level colours may occur, so the column is drawn in the level's
        // colour throughout.
        for (const ImU32 other : {IM_COL32(255, 0, 0, 255), IM_COL32(255, 255, 0, 255), IM_COL32(255, 255, 255, 255)})
            if (other != c.colour)
                EXPECT_FALSE(Drew(column, other));
    }
}

TEST_F(ConsoleWindowTest, ClearLogsThenOneLogShowsOneRow)
{
    Debug::Log(Debug::Message, "old", "F()", "sources/f.cpp", 1);
    Debug::Log(Debug::Error, "older", "F()", "sources/f.cpp", 2);
    imgui->Click(ImVec2(30.0f, 10.0f), [this] { Draw(); });
    EXPECT_TRUE(Debug::logList.empty());
    EXPECT_TRUE(Debug::logIDList.empty());
    Debug::Log(Debug::Message, "new", "F()", "sources/f.cpp", 3);
    const std::vector<std::string> lines = Lines();
    // A row has one line starting with "Message: " whatever its level, so this counts rows.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Message: ", 0) == 0; }),
              1);
}

TEST_F(ConsoleWindowTest, DeleteRemovesTheOnlyOrAMiddleEntryAndTheRowFinishesCleanly)
{
    Debug::Log(Debug::Message, "only", "F()", "sources/f.cpp", 1);
    // Button 3 deletes the entry while its own row is still being drawn.
    ChooseFromMenu(Debug::logList.front(), 3);
    EXPECT_TRUE(Debug::logList.empty());
    EXPECT_TRUE(Debug::logIDList.empty());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[ Clear Logs ]"}));

    // Only the text differs here, and that is enough to make three separate entries.
    for (const char* text : {"oldest", "middle", "newest"})
        Debug::Log(Debug::Message, text, "F()", "sources/f.cpp", 1);
    // The list is newest first, so index 1 is "middle".
    ChooseFromMenu(Debug::logList[1], 3);
    ASSERT_EQ(Debug::logList.size(), 2u);
    EXPECT_EQ(Debug::logList.front()->text, "newest");
    EXPECT_EQ(Debug::logList.back()->text, "oldest");
    EXPECT_EQ(Debug::logIDList.size(), 2u);
}

TEST_F(ConsoleWindowTest, TheMenuCopiesTheMessageAndTheFunctionName)
{
    NullPlatform platform;
    VesperEngineTestAccess::SetPlatform(*engine, &platform);
    Debug::Log(Debug::Message, "copy me", "Copied()", "sources/f.cpp", 1);
    ChooseFromMenu(Debug::logList.front(), 1);
    EXPECT_EQ(platform.GetClipboardText(), "copy me");
    ChooseFromMenu(Debug::logList.front(), 2);
    EXPECT_EQ(platform.GetClipboardText(), "Copied()");
    EXPECT_EQ(Debug::logList.size(), 1u);
    // The platform is a local of this test, so the engine must let go of it before TearDown runs.
    VesperEngineTestAccess::SetPlatform(*engine, nullptr);
}
} // namespace
