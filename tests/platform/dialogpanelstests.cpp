// The Dear ImGui message box and file chooser, drawn in a headless context with the mouse and
// keys fed by hand (tests/program/filechoosertests.cpp runs them over a real window).

#include "systems/platform/dialogpanels.h"

#include "support/imguiheadless.h"
#include "support/scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// Key indices of the headless context's key map.
constexpr int enterKey = 1;
constexpr int escapeKey = 2;

// Gives each test its own ImGui context and display of 1280 by 720. The panels have no loop of
// their own: they advance only when a test draws a frame, so input has to be set before the frame
// that should see it.
class DialogPanelTest : public testing::Test
{
public:
    void SetUp() override
    {
        imgui = std::make_unique<ImGuiHeadless>(ImVec2(1280.0f, 720.0f));
        ImGuiIO& io = imgui->IO();
        // ImGui finds its named keys through this map, which holds indices into KeysDown. Key()
        // writes to the same indices, so the two must agree.
        io.KeyMap[ImGuiKey_Enter] = enterKey;
        io.KeyMap[ImGuiKey_Escape] = escapeKey;
        // The slow frames of a loaded machine: a click still lands.
        io.DeltaTime = 0.3f;
    }

    void Frame(const std::function<void()>& draw) { imgui->Frame(draw); }

    // A key down for one frame, then up for one.
    void Key(int key, const std::function<void()>& draw)
    {
        imgui->IO().KeysDown[key] = true;
        Frame(draw);
        // The frame with the key up matters: a key that stays down is no new press, and a second
        // Key() with the same index would go unnoticed.
        imgui->IO().KeysDown[key] = false;
        Frame(draw);
    }

    // Made in SetUp, so it is null before that. It belongs to the base class and therefore
    // outlives the members of derived fixtures.
    std::unique_ptr<ImGuiHeadless> imgui;
};

// [SECTION] Message box

TEST_F(DialogPanelTest, TheMessageBoxAnswersTheButtonClickedEnterOrEscape)
{
    // One way of ending the box. The action receives the running test, for its frames and keys,
    // and a panel that has already been drawn twice.
    struct Case
    {
        const char* name;
        MessageBoxButtons buttons;
        std::function<void(DialogPanelTest&, MessageBoxPanel&)> act;
        // None: the box is still up.
        std::optional<MessageBoxResult> answer;
    };
    // Clicks the button at index (0 first), found by its label where the box laid it out.
    const auto click = [](int index) {
        // Index is captured by value, because the returned function is stored in the table and
        // runs long after click has returned.
        return [index](DialogPanelTest& test, MessageBoxPanel& panel) {
            const auto draw = [&panel] { panel.Draw(); };
            // ImGui builds a window's ID from the part starting at ###, so the box is found
            // whatever caption stands before it.
            ImGuiWindow* box = ImGui::FindWindowByName("###MessageBox");
            ASSERT_NE(box, nullptr);
            // The buttons are the box's last row, 80 pixels wide, the item spacing between them.
            const ImGuiStyle& style = ImGui::GetStyle();
            // The x of the button's middle: half a button, then one width plus one spacing for
            // each button before it. With a spacing of 8, index 2 lies 40 + 2 * 88 = 216 pixels
            // right of where the content starts.
            const float x = box->DC.CursorStartPos.x + 40.0f + static_cast<float>(index) * (80.0f + style.ItemSpacing.x);
            // Measured up from the lower edge: past the padding, then half a row to the middle of
            // the buttons.
            const float y = box->Pos.y + box->Size.y - style.WindowPadding.y - ImGui::GetFrameHeight() * 0.5f;
            test.imgui->Click(ImVec2(x, y), draw);
        };
    };
    const auto key = [](int which) {
        return [which](DialogPanelTest& test, MessageBoxPanel& panel) { test.Key(which, [&panel] { panel.Draw(); }); };
    };
    // Enter gives the first button. Escape gives Cancel where it is offered and Ok where that is
    // the only button; between Yes and No it does nothing and the box stays up. Close on an
    // unanswered box gives Cancel, even for a box without such a button, so a caller asking Yes or
    // No must be ready for a third result.
    const Case cases[] = {
        {"Yes clicked", MessageBoxButtons::YesNoCancel, click(0), MessageBoxResult::Yes},
        {"No clicked", MessageBoxButtons::YesNoCancel, click(1), MessageBoxResult::No},
        {"Cancel clicked", MessageBoxButtons::YesNoCancel, click(2), MessageBoxResult::Cancel},
        {"Enter", MessageBoxButtons::YesNoCancel, key(enterKey), MessageBoxResult::Yes},
        {"Escape with Cancel", MessageBoxButtons::YesNoCancel, key(escapeKey), MessageBoxResult::Cancel},
        {"Escape of OK", MessageBoxButtons::Ok, key(escapeKey), MessageBoxResult::Ok},
        {"Escape of Yes and No", MessageBoxButtons::YesNo, key(escapeKey), std::nullopt},
        {"Enter after Escape of Yes and No", MessageBoxButtons::YesNo,
         [key](DialogPanelTest& test, MessageBoxPanel& panel) {
             key(escapeKey)(test, panel);
             // The ignored Escape must leave the box able to take a later answer.
             key(enterKey)(test, panel);
         },
         MessageBoxResult::Yes},
        {"ended unanswered with Cancel", MessageBoxButtons::YesNoCancel,
         [](DialogPanelTest&, MessageBoxPanel& panel) { panel.Close(); }, MessageBoxResult::Cancel},
        {"ended unanswered with Yes and No: neither", MessageBoxButtons::YesNo,
         [](DialogPanelTest&, MessageBoxPanel& panel) { panel.Close(); }, MessageBoxResult::Cancel},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MessageBoxPanel panel("Do you want to save the levels?", "Are you sure?", c.buttons);
        // Sized to its content in its first frame, seen from the second.
        Frame([&panel] { EXPECT_TRUE(panel.Draw()); });
        Frame([&panel] { EXPECT_TRUE(panel.Draw()); });
        // Drawing alone must not answer, otherwise the checks after the action would prove
        // nothing.
        EXPECT_FALSE(panel.Answer().has_value());
        c.act(*this, panel);
        EXPECT_EQ(panel.Answer(), c.answer);
        // Draw tells whether the box is still up, so it turns false exactly in the cases that
        // expect an answer.
        if (c.answer)
            Frame([&panel] { EXPECT_FALSE(panel.Draw()); });
        else
            Frame([&panel] { EXPECT_TRUE(panel.Draw()); });
    }
}

TEST_F(DialogPanelTest, TheMessageBoxShowsItsCaptionTextAndButtonsAsTheyStand)
{
    // The percent signs are the point: used as a format string, this text would read an argument
    // that was never passed.
    MessageBoxPanel panel("100% of %s saved?", "Are you sure?", MessageBoxButtons::YesNoCancel);
    Frame([&panel] { panel.Draw(); });
    const std::vector<std::string> lines = imgui->TextLines([&panel] { panel.Draw(); });
    EXPECT_NE(std::find(lines.begin(), lines.end(), "100% of %s saved?"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[ Yes ] [ No ] [ Cancel ]"), lines.end()) << lines.size();
    ImGuiWindow* box = ImGui::FindWindowByName("###MessageBox");
    ASSERT_NE(box, nullptr);
    // The caption is the visible part of the window's name, in front of the fixed ID.
    EXPECT_EQ(std::string(box->Name), "Are you sure?###MessageBox");
    // In the middle of the display.
    EXPECT_NEAR(box->Pos.x + box->Size.x * 0.5f, 640.0f, 1.0f);
    EXPECT_NEAR(box->Pos.y + box->Size.y * 0.5f, 360.0f, 1.0f);
}

// [SECTION] File chooser

class FileChooserTest : public DialogPanelTest
{
protected:
    // The base runs first because the panels need its context. The folder member already exists by
    // then, as members are constructed before SetUp, and the files are written by relative path.
    void SetUp() override
    {
        DialogPanelTest::SetUp();
        fs::create_directories("data/levels/old");
        ScratchFolder::Write("data/levels/hub.vpl", "<Level/>");
        ScratchFolder::Write("data/levels/notes.txt", "text");
        // A real file beside data. Seen from data it is ../outside.vpl, so refusing that name is a
        // matter of place and not of a missing file.
        ScratchFolder::Write("outside.vpl", "<Level/>");
    }

    // Opening demands an existing file and never asks about replacing; saving is the reverse. Both
    // use the same filter, whose extension is added to names that lack it.
    static FileChooserRequest Request(bool save)
    {
        FileChooserRequest request;
        request.save = save;
        request.title = save ? "Save" : "Open";
        request.filter = {{"Level File", "*.vpl"}};
        request.mustExist = !save;
        request.overwritePrompt = save;
        return request;
    }

    // Types text into the chooser's name field a character a frame, then presses Enter.
    void TypeAndEnter(FileChooserPanel& panel, const std::string& text)
    {
        const auto draw = [&panel] { panel.Draw(); };
        // The field asks for the keyboard in the first frame and has it from the third.
        Frame(draw);
        Frame(draw);
        // One character for each frame, so the field takes them in order as it would from a
        // keyboard.
        for (char c : text)
        {
            imgui->IO().AddInputCharacter(static_cast<unsigned char>(c));
            Frame(draw);
        }
        Key(enterKey, draw);
    }

    // Lives as long as the fixture, so the files are there for the whole test body.
    ScratchFolder scratch;
};

TEST_F(FileChooserTest, ATypedNameIsTakenFromTheWorkingFolderOrTheShownOneAndOnlyBelowData)
{
    // What Resolve should make of the typed name. At most one of file, folder and problem is
    // filled; an empty name fills none of them.
    struct Case
    {
        bool save;
        const char* typed;
        const char* file;
        const char* folder;
        const char* problem;
    };
    // Outer blanks are cut and backslashes turned into slashes. A name with .. is refused even
    // when it would lead back below data. The extension is added unless the name already ends in
    // it, so notes.txt is looked up as notes.txt.vpl. A missing folder is reported before a
    // missing file, and a trailing slash insists on a folder.
    const Case cases[] = {
        {false, "data/levels/hub.vpl", "data/levels/hub.vpl", "", ""},
        {false, "levels/hub.vpl", "data/levels/hub.vpl", "", ""},
        {false, " data\\levels\\hub.vpl ", "data/levels/hub.vpl", "", ""},
        // The filter's extension may be left out.
        {false, "data/levels/hub", "data/levels/hub.vpl", "", ""},
        {false, "data/levels/old/../hub.vpl", "", "", "data/levels/old/../hub.vpl: Only files below data/ can be chosen"},
        {false, "../outside.vpl", "", "", "../outside.vpl: Only files below data/ can be chosen"},
        {false, "/etc/passwd", "", "", "/etc/passwd: Only files below data/ can be chosen"},
        {false, "data/levels/gone.vpl", "", "", "data/levels/gone.vpl does not exist"},
        {false, "data/levels/notes.txt", "", "", "data/levels/notes.txt.vpl does not exist"},
        {false, "data/maps/x.vpl", "", "", "The folder data/maps does not exist"},
        {false, "data/levels/old", "", "data/levels/old", ""},
        {false, "data/levels/old/", "", "data/levels/old", ""},
        {false, "data/levels/new/", "", "", "data/levels/new is no folder"},
        {true, "data/levels/new.vpl", "data/levels/new.vpl", "", ""},
        {true, "levels/new", "data/levels/new.vpl", "", ""},
        {true, "data/maps/new.vpl", "", "", "The folder data/maps does not exist"},
        {false, "", "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        const FileChooserPanel panel(Request(c.save));
        // Resolve works on a const panel that was never drawn: it only reports, and acting on the
        // choice is left to the panel's own input handling.
        const FileChooserPanel::Choice choice = panel.Resolve(c.typed);
        EXPECT_EQ(choice.file, c.file);
        // generic_string gives forward slashes on every platform, which the table relies on.
        EXPECT_EQ(choice.folder.generic_string(), c.folder);
        EXPECT_EQ(choice.problem, c.problem);
    }
}

TEST_F(FileChooserTest, APathTypedWithSlashesOpensItsFileOrSaysWhyNot)
{
    FileChooserPanel panel(Request(false));
    TypeAndEnter(panel, "data/levels/gone.vpl");
    EXPECT_EQ(panel.Problem(), "data/levels/gone.vpl does not exist");
    const std::vector<std::string> lines = imgui->TextLines([&panel] { panel.Draw(); });
    EXPECT_NE(std::find(lines.begin(), lines.end(), "data/levels/gone.vpl does not exist"), lines.end());
    // A refused name leaves the result empty, so the chooser has not finished.
    EXPECT_TRUE(panel.Result().empty());

    // The field holds what was typed: the designer mends it and tries again.
    FileChooserPanel fresh(Request(false));
    TypeAndEnter(fresh, "data/levels/hub.vpl");
    EXPECT_TRUE(fresh.Problem().empty());
    EXPECT_EQ(fresh.Result(), "data/levels/hub.vpl");
    Frame([&fresh] { EXPECT_FALSE(fresh.Draw()); });
}

TEST_F(FileChooserTest, AFolderTypedIsShownAndASaveOverAFileAsksFirst)
{
    FileChooserPanel open(Request(false));
    TypeAndEnter(open, "data/levels/old");
    // A folder is somewhere to go, not an answer: the chooser moves there and its result stays
    // empty.
    EXPECT_EQ(open.Folder().generic_string(), "data/levels/old");
    EXPECT_TRUE(open.Result().empty());

    FileChooserPanel save(Request(true));
    // Typed without its extension, the name still has to be recognised as the existing hub.vpl for
    // the question to appear.
    TypeAndEnter(save, "data/levels/hub");
    // The file is held back until the question is answered.
    EXPECT_TRUE(save.Result().empty());
    const std::vector<std::string> lines = imgui->TextLines([&save] { save.Draw(); });
    EXPECT_NE(std::find(lines.begin(), lines.end(), "data/levels/hub.vpl already exists. Do you want to replace it?"),
              lines.end());
    // This second Enter goes to the question, already drawn by the frame above, and accepts the
    // replacement.
    Key(enterKey, [&save] { save.Draw(); });
    EXPECT_EQ(save.Result(), "data/levels/hub.vpl");
}

TEST_F(FileChooserTest, EscapeOrACloseCancels)
{
    FileChooserPanel escaped(Request(false));
    Frame([&escaped] { escaped.Draw(); });
    Key(escapeKey, [&escaped] { escaped.Draw(); });
    Frame([&escaped] { EXPECT_FALSE(escaped.Draw()); });
    // Callers recognise a cancelled chooser by this pair: Draw has returned false and the result
    // is empty.
    EXPECT_TRUE(escaped.Result().empty());

    FileChooserPanel closed(Request(false));
    Frame([&closed] { closed.Draw(); });
    closed.Cancel();
    Frame([&closed] { EXPECT_FALSE(closed.Draw()); });
    EXPECT_TRUE(closed.Result().empty());
}

} // namespace
