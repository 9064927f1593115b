// The help window in a headless Dear ImGui frame over a window list of its own.

#include "editorfixture.h"
#include "editorwindowitems.h"

#include "support/imguiheadless.h"
#include "systems/editors/editorwindows/editorconsolewindow.h"
#include "systems/editors/editorwindows/editorgamewindow.h"
#include "systems/editors/editorwindows/editorhelpwindow.h"
#include "systems/editors/editorwindows/editorprofilerwindow.h"
#include "systems/editors/editorwindows/editorsettingwindow.h"

#include <optional>

namespace
{
using namespace editortest;

// Renders the help window alone in a headless Dear ImGui frame and compares the text lines it
// logs. SetUp puts the help window first in the editor's window list and four others after it, and
// names them, because the buttons and the selected index both follow that list. Draw is the
// content of one frame, Lines reads it back as text, and Choose presses a button through its id
// instead of a mouse. The tests look at the button column at the start of the lines or, through
// Panes, at everything from the first help heading on.
class HelpWindowTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        imgui.emplace(ImVec2(1280.0f, 720.0f));
        help = new EditorHelpWindow();
        // A reference, so the pushes below reach the editor's own list. Positions matter to the
        // tests: Help is 0, Setting 1, Game 2, Console 3 and Profiler 4.
        std::vector<EditorWindow*>& list = editor->windowSystem.editorWindowList;
        const std::pair<EditorWindow*, const char*> windows[] = {{help, "Help"},
                                                                 {new EditorSettingWindow(), "Setting"},
                                                                 {new EditorGameWindow(), "Game"},
                                                                 {new EditorConsoleWindow(), "Console"},
                                                                 {new EditorProfilerWindow(), "Profiler"}};
        for (const auto& [window, name] : windows)
        {
            WindowAccess::SetName(*window, name);
            list.push_back(window);
        }
    }
    void TearDown() override
    {
        // The context goes first and the base fixture last, the reverse of SetUp.
        imgui.reset();
        EditorTest::TearDown();
    }

    void Draw()
    {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(600.0f, 600.0f));
        ImGui::Begin("HelpTest", nullptr, ImGuiWindowFlags_NoDecoration);
        help->Render();
        ImGui::End();
    }
    std::vector<std::string> Lines() { return imgui->TextLines([this] { Draw(); }); }

    void Choose(int index, const std::string& name)
    {
        // The first frame lays the window out so that its left pane can be looked up.
        imgui->Frame([this] { Draw(); });
        ImGuiWindow* left = FindChildRegion("Left");
        ASSERT_NE(left, nullptr);
        // The list index is part of the button's id, so it has to be the window's position in the
        // list and not its place among the buttons.
        const ImGuiID id = ItemID(left, name, {index});
        imgui->Frame([&] {
            ImGui::ActivateItem(id);
            Draw();
        });
        // ActivateItem only queues its request, so the button reacts in this further frame.
        imgui->Frame([this] { Draw(); });
    }

    // Optional, so that the context can start after the base SetUp and end before the base
    // TearDown.
    std::optional<ImGuiHeadless> imgui;
    EditorHelpWindow* help = nullptr;
};

// The lines of the help panes: everything after the button column.
std::vector<std::string> Panes(const std::vector<std::string>& lines)
{
    // If the heading is not there, both iterators are the end and the result is empty.
    const auto mouse = std::find(lines.begin(), lines.end(), "Mouse Control");
    return std::vector<std::string>(mouse, lines.end());
}

TEST_F(HelpWindowTest, TheListStartsAtTheSecondWindowAndFirstShowsTheSettingsHelp)
{
    const std::vector<std::string> lines = Lines();
    const std::vector<std::string> buttons(lines.begin(), lines.begin() + 4);
    EXPECT_EQ(buttons, (std::vector<std::string>{"[ Setting ]", "[ Game ]", "[ Console ]", "[ Profiler ]"}));
    const std::vector<std::string> panes = Panes(lines);
    ASSERT_GE(panes.size(), 4u);
    EXPECT_EQ(panes[0], "Mouse Control");
    // Index 1 is the separator under the first heading, so a second heading at index 2 means that
    // no help line stands between them.
    EXPECT_EQ(panes[2], "Keyboard Control") << "the settings window has no mouse help";
    EXPECT_EQ(panes[4], "1. From any window - Ctrl + S to save level.");
    EXPECT_EQ(panes.back(), "5. Alt + F4 to exit the engine.");
}

TEST_F(HelpWindowTest, AButtonShowsItsWindowsHelpAndTheSelectedOneStaysSelected)
{
    struct Case
    {
        int index;
        const char* name;
        std::vector<std::string> panes;
    };
    // Console comes twice on purpose: pressing the selected button again must not deselect it.
    // Three dashes stand for a separator of whatever length.
    const Case cases[] = {
        {3, "Console", {"Mouse Control", "---", "1. Double click on the error log to open file.", "",
                        "2. Right click to show list of available actions.", "Keyboard Control", "---"}},
        {3, "Console", {"Mouse Control", "---", "1. Double click on the error log to open file.", "",
                        "2. Right click to show list of available actions.", "Keyboard Control", "---"}},
        {4, "Profiler", {"Mouse Control", "---", "Keyboard Control", "---"}},
        {2, "Game", {"Mouse Control", "---",
                     "1. Left click the picture while the game plays to give the game its mouse back; Escape "
                     "hands it to the editor again.",
                     "2. The game reads the mouse and the keys only while this window is the selected one.",
                     "Keyboard Control", "---", "F5 - Play game", "F6 - Pause game", "F7 - Play next frame",
                     "F8 - Mute", "F9 - Maximise", "Escape - Give the mouse back to the editor"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Choose(c.index, c.name);
        EXPECT_EQ(help->selectedIndex, static_cast<std::uint64_t>(c.index));
        std::vector<std::string> panes = Panes(Lines());
        // Blank lines are only spacing and are dropped on both sides. This has to happen before
        // the loop below, which would take an empty line for a separator, since it holds no
        // character other than a dash.
        panes.erase(std::remove(panes.begin(), panes.end(), std::string()), panes.end());
        std::vector<std::string> expected = c.panes;
        expected.erase(std::remove(expected.begin(), expected.end(), std::string()), expected.end());
        for (std::string& line : panes)
            if (line.find_first_not_of('-') == std::string::npos)
                line = "---";
        EXPECT_EQ(panes, expected);
    }
}

TEST_F(HelpWindowTest, AnIndexPastTheListLeavesBothPanesEmpty)
{
    // The list has five windows, so 9 selects none: the buttons are still drawn, but not even the
    // pane headings are.
    help->selectedIndex = 9;
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines, (std::vector<std::string>{"[ Setting ]", "[ Game ]", "[ Console ]", "[ Profiler ]"}));
    EditorHelpWindow copy(*help);
    EXPECT_EQ(copy.selectedIndex, 9u);
}
} // namespace
