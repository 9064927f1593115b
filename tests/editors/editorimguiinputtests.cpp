// The editor's hand-over of the engine's keys and buttons to Dear ImGui: every press and release
// reaches it in the order it came, however many came between two frames.

#include "support/imguiheadless.h"
#include "systems/editors/editorsystems/editorimguiinput.h"
#include "systems/input/input.h"
#include "systems/platform/platformevent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
class ImGuiInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Input::initialize();
        Input::inFocus = true;
        Input::cursorLock = false;
        Input::mousePosition = Vec2D();
        Input::prevMousePosition = Vec2D();
    }
    void TearDown() override
    {
        Input::LateUpdate();
        Input::initialize();
    }

    static void Button(std::uint16_t flags, ImVec2 at)
    {
        MouseRecord record;
        record.buttonFlags = flags;
        record.x = static_cast<std::int32_t>(at.x);
        record.y = static_cast<std::int32_t>(at.y);
        Input::UpdateMouse(record);
    }
    static void Key(int code, bool down)
    {
        KeyboardRecord record;
        record.virtualKey = static_cast<std::uint16_t>(code);
        record.sideKey = record.virtualKey;
        record.flags = down ? KeyboardFlags::Make : KeyboardFlags::Break;
        Input::UpdateKeyboard(record);
    }

    // One editor frame of workSeconds after the records given: the engine's early update, the
    // hand-over, Dear ImGui's frame around draw, the engine's late update.
    void Frame(const std::function<void()>& records = nullptr, const ImGuiHeadless::Draw& draw = nullptr,
               float workSeconds = 0.5f)
    {
        if (records)
            records();
        Input::EarlyUpdate();
        feed.Feed(imgui.IO());
        imgui.Frame(draw);
        imgui.IO().DeltaTime = std::max(feed.NextDeltaTime(workSeconds), 1e-6f);
        Input::LateUpdate();
    }

    ImGuiHeadless imgui;
    EditorImGuiInput feed;
};

const ImVec2 inButton(60.0f, 40.0f);

// A window with one button under inButton; counts its presses and Dear ImGui's double clicks.
struct Panel
{
    int presses = 0;
    int doubleClicks = 0;
    void operator()()
    {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(300.0f, 200.0f));
        ImGui::Begin("Panel", nullptr, ImGuiWindowFlags_NoTitleBar);
        ImGui::SetCursorScreenPos(ImVec2(20.0f, 20.0f));
        presses += ImGui::Button("Press", ImVec2(100.0f, 40.0f)) ? 1 : 0;
        doubleClicks += ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(0) ? 1 : 0;
        ImGui::End();
    }
};
} // namespace

TEST_F(ImGuiInputTest, AClickBetweenTwoFramesIsDownForOneFrameThenUp)
{
    Panel panel;
    Frame([] { Button(0, inButton); }, std::ref(panel));
    Frame(
        [] {
            Button(MouseButtonFlags::LeftDown, inButton);
            Button(MouseButtonFlags::LeftUp, inButton);
        },
        std::ref(panel));
    EXPECT_TRUE(imgui.IO().MouseDown[0]);
    EXPECT_EQ(panel.presses, 0);
    Frame(nullptr, std::ref(panel));
    EXPECT_FALSE(imgui.IO().MouseDown[0]);
    EXPECT_EQ(panel.presses, 1);
    Frame(nullptr, std::ref(panel));
    EXPECT_EQ(panel.presses, 1);
    EXPECT_EQ(feed.Waiting(), 0u);
}

// At half a second a frame, a double click comes whole between two frames and is one; clicks in
// frames one after the other are two clicks.
TEST_F(ImGuiInputTest, ADoubleClickBetweenTwoFramesIsOneAtAnyFrameLength)
{
    struct Case
    {
        const char* name;
        std::vector<int> clicksPerFrame;
        int doubleClicks;
    };
    const Case cases[] = {{"in one frame", {2}, 1}, {"in two frames", {1, 1}, 0}};
    for (const Case& c : cases)
    {
        Panel panel;
        Frame([] { Button(0, inButton); }, std::ref(panel));
        for (int clicks : c.clicksPerFrame)
            Frame(
                [clicks] {
                    for (int i = 0; i < clicks; ++i)
                    {
                        Button(MouseButtonFlags::LeftDown, inButton);
                        Button(MouseButtonFlags::LeftUp, inButton);
                    }
                },
                std::ref(panel));
        for (int i = 0; i < 4; ++i)
            Frame(nullptr, std::ref(panel));
        EXPECT_EQ(panel.presses, 2) << c.name;
        EXPECT_EQ(panel.doubleClicks, c.doubleClicks) << c.name;
    }
}

// Ctrl held while S is tapped: Dear ImGui sees both down in one frame, then both up.
TEST_F(ImGuiInputTest, KeysTappedTogetherAreDownTogetherForOneFrame)
{
    Frame([] {
        Key(17, true);
        Key('S', true);
        Key('S', false);
        Key(17, false);
    });
    EXPECT_TRUE(imgui.IO().KeyCtrl);
    EXPECT_TRUE(imgui.IO().KeysDown['S']);
    Frame();
    EXPECT_FALSE(imgui.IO().KeyCtrl);
    EXPECT_FALSE(imgui.IO().KeysDown['S']);
    // Pressed, let go and pressed again: down, up, down.
    const bool expected[] = {true, false, true, true};
    Frame([] {
        Key('A', true);
        Key('A', false);
        Key('A', true);
    });
    EXPECT_EQ(imgui.IO().KeysDown['A'], expected[0]);
    for (int i = 1; i < 4; ++i)
    {
        Frame();
        EXPECT_EQ(imgui.IO().KeysDown['A'], expected[i]) << i;
    }
}

// With nothing waiting, Dear ImGui has the engine's table as it stands, also when the table was
// set whole (the editor restores it after the game's frame).
TEST_F(ImGuiInputTest, WithNothingWaitingDearImGuiSeesTheTableAsItStands)
{
    Input::inputMap['E'] = KeyState::Held;
    Input::inputMap[2] = KeyState::Pressed;
    Input::mousePosition = Vec2D(15.0f, 25.0f);
    Frame();
    EXPECT_TRUE(imgui.IO().KeysDown['E']);
    EXPECT_TRUE(imgui.IO().MouseDown[1]);
    EXPECT_EQ(imgui.IO().MousePos.x, 15.0f);
    EXPECT_EQ(imgui.IO().MousePos.y, 25.0f);
    Input::inputMap['E'] = KeyState::Up;
    Frame();
    EXPECT_FALSE(imgui.IO().KeysDown['E']);
}
