// The editor's hand-over of the engine's keys and buttons to Dear ImGui: every press and release
// reaches it in the order it came, however many came between two frames.

#include "support/imguiheadless.h"
#include "systems/editors/editorsystems/editorimguiinput.h"
#include "systems/input/input.h"
#include "systems/platform/platformevent.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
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
        EditorImGuiInput::MapKeys(imgui.IO());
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
        imgui.IO().DeltaTime = workSeconds;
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

// At half a second a frame, a double click comes whole between two frames, or its two clicks in
// frames one after the other, and is one; clicks with a whole frame between them are two clicks.
TEST_F(ImGuiInputTest, ADoubleClickBetweenTwoFramesIsOneAtAnyFrameLength)
{
    struct Case
    {
        const char* name;
        std::vector<int> clicksPerFrame;
        int doubleClicks;
    };
    const Case cases[] = {
        {"in one frame", {2}, 1}, {"in two frames", {1, 1}, 1}, {"a frame apart", {1, 0, 1}, 0}};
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

// [SECTION] Typing

namespace
{
// A text field as the inspector's name field: edited in place, kept when Enter commits it.
struct Field
{
    std::string text = "Crate";
    std::string committed;
    void operator()()
    {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(300.0f, 200.0f));
        ImGui::Begin("Field", nullptr, ImGuiWindowFlags_NoTitleBar);
        ImGui::SetCursorScreenPos(ImVec2(20.0f, 20.0f));
        ImGui::PushItemWidth(150.0f);
        std::string edited = text;
        if (ImGui::InputText("##name", &edited, ImGuiInputTextFlags_EnterReturnsTrue))
            text = committed = edited;
        ImGui::PopItemWidth();
        ImGui::End();
    }
    // The field's text selected whole while it is being edited.
    static bool AllSelected()
    {
        const ImGuiInputTextState& state = GImGui->InputTextState;
        return GImGui->ActiveId == state.ID && state.CurLenW > 0 && std::min(state.Stb.select_start, state.Stb.select_end) == 0 &&
               std::max(state.Stb.select_start, state.Stb.select_end) == state.CurLenW;
    }
};

const ImVec2 inField(60.0f, 28.0f);

using Keystroke = std::function<void()>;
} // namespace

class ImGuiTypingTest : public ImGuiInputTest
{
protected:
    static Keystroke Tap(int code)
    {
        return [code] {
            Key(code, true);
            Key(code, false);
        };
    }
    // The keys of text as a keyboard types them: Shift around a capital, each character's text
    // record between its key's press and release.
    static std::vector<Keystroke> Typed(const std::string& text)
    {
        std::vector<Keystroke> strokes;
        for (char c : text)
            strokes.push_back([c] {
                const bool capital = std::isupper(static_cast<unsigned char>(c)) != 0;
                const int code = std::toupper(static_cast<unsigned char>(c));
                if (capital)
                    Key(16, true);
                Key(code, true);
                Input::HandleEvent(PlatformEvent::Text(std::string(1, c).c_str()));
                Key(code, false);
                if (capital)
                    Key(16, false);
            });
        return strokes;
    }
    static Keystroke SelectAll()
    {
        return [] {
            Key(17, true);
            Key('A', true);
            Key('A', false);
            Key(17, false);
        };
    }

    // A click into the field, then the keystrokes perFrame at a time, each frame seconds long,
    // then frames until nothing waits.
    void Play(Field& field, const std::vector<Keystroke>& strokes, std::size_t perFrame, float seconds)
    {
        Frame([] { Button(0, inField); }, std::ref(field), seconds);
        Frame(
            [] {
                Button(MouseButtonFlags::LeftDown, inField);
                Button(MouseButtonFlags::LeftUp, inField);
            },
            std::ref(field), seconds);
        for (int i = 0; i < 3; ++i)
            Frame(nullptr, std::ref(field), seconds);
        for (std::size_t i = 0; i < strokes.size(); i += perFrame)
            Frame(
                [&] {
                    for (std::size_t k = i; k < std::min(i + perFrame, strokes.size()); ++k)
                        strokes[k]();
                },
                std::ref(field), seconds);
        for (int i = 0; i < 60 && feed.Waiting() != 0; ++i)
            Frame(nullptr, std::ref(field), seconds);
        Frame(nullptr, std::ref(field), seconds);
    }

    static std::vector<Keystroke> Joined(std::initializer_list<std::vector<Keystroke>> parts)
    {
        std::vector<Keystroke> all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }

    struct Pace
    {
        std::size_t keystrokesPerFrame;
        float seconds;
    };
    // One keystroke a frame at 60 frames a second, and at half a second a frame one, three or all
    // of them between two frames.
    static constexpr Pace paces[] = {{1, 1.0f / 60.0f}, {1, 0.5f}, {3, 0.5f}, {100, 0.5f}};
};

// End, "abc", two BackSpaces, "xy", Enter: the corrections land where they were typed, also when
// "x" goes down before the second BackSpace is let go.
TEST_F(ImGuiTypingTest, CharactersAndKeysReachTheFieldInTheOrderTheyCame)
{
    const Keystroke rolledOver = [] {
        Key(8, true);
        Key('X', true);
        Input::HandleEvent(PlatformEvent::Text("x"));
        Key(8, false);
        Key('X', false);
    };
    const std::pair<const char*, std::vector<Keystroke>> typings[] = {
        {"one key after the other", Joined({{Tap(35)}, Typed("abc"), {Tap(8), Tap(8)}, Typed("xy"), {Tap(13)}})},
        {"rolled over", Joined({{Tap(35)}, Typed("abc"), {Tap(8), rolledOver}, Typed("y"), {Tap(13)}})}};
    for (const auto& [name, strokes] : typings)
        for (const Pace& pace : paces)
        {
            Field field;
            Play(field, strokes, pace.keystrokesPerFrame, pace.seconds);
            EXPECT_EQ(field.committed, "Crateaxy")
                << name << ", " << pace.keystrokesPerFrame << " a frame of " << pace.seconds << " s";
        }
}

// Ctrl+A selects the whole text, and the name typed after it, at once or a key at a time, replaces it.
TEST_F(ImGuiTypingTest, CtrlASelectsTheWholeFieldAndTypingReplacesIt)
{
    for (const Pace& pace : paces)
    {
        Field alone;
        Play(alone, {SelectAll()}, 1, pace.seconds);
        EXPECT_TRUE(Field::AllSelected()) << pace.seconds << " s";
        // Escape leaves the field as it was for the next one.
        Frame(Tap(27), std::ref(alone), pace.seconds);
        Frame(nullptr, std::ref(alone), pace.seconds);

        Field field;
        Play(field, Joined({{SelectAll()}, Typed("Ground"), {Tap(13)}}), pace.keystrokesPerFrame, pace.seconds);
        EXPECT_EQ(field.committed, "Ground") << pace.keystrokesPerFrame << " a frame of " << pace.seconds << " s";
    }
}

// [SECTION] Dragging

namespace
{
// A drag source above a drop target, drawn in either order; counts the drops.
struct DragPanel
{
    bool targetFirst = false;
    int drops = 0;
    void operator()()
    {
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(300.0f, 300.0f));
        ImGui::Begin("Drag", nullptr, ImGuiWindowFlags_NoTitleBar);
        const auto source = [] {
            ImGui::SetCursorScreenPos(ImVec2(20.0f, 20.0f));
            ImGui::Button("Source", ImVec2(100.0f, 40.0f));
            if (ImGui::BeginDragDropSource())
            {
                const int value = 1;
                ImGui::SetDragDropPayload("Item", &value, sizeof value);
                ImGui::EndDragDropSource();
            }
        };
        const auto target = [this] {
            ImGui::SetCursorScreenPos(ImVec2(20.0f, 200.0f));
            ImGui::Button("Target", ImVec2(100.0f, 40.0f));
            if (ImGui::BeginDragDropTarget())
            {
                drops += ImGui::AcceptDragDropPayload("Item") != nullptr ? 1 : 0;
                ImGui::EndDragDropTarget();
            }
        };
        if (targetFirst)
            target();
        source();
        if (!targetFirst)
            target();
        ImGui::End();
    }
};
} // namespace

// A drag made between two frames, or pressed in one and let go in the next, drops on the target it
// was let go over, whichever of the two is drawn first.
TEST_F(ImGuiInputTest, ADragMadeBetweenFramesDropsWhereItIsLetGo)
{
    const ImVec2 from(60.0f, 40.0f);
    const ImVec2 to(60.0f, 220.0f);
    const ImVec2 between(60.0f, 130.0f);
    const auto press = [=] {
        Button(MouseButtonFlags::LeftDown, from);
        Button(0, between);
    };
    const auto release = [=] {
        Button(0, to);
        Button(MouseButtonFlags::LeftUp, to);
    };
    struct Case
    {
        const char* name;
        std::vector<std::function<void()>> frames;
    };
    const Case cases[] = {{"in one frame", {[=] { press(); release(); }}}, {"over two frames", {press, release}}};
    for (const Case& c : cases)
        for (bool targetFirst : {false, true})
        {
            DragPanel panel;
            panel.targetFirst = targetFirst;
            Frame([=] { Button(0, from); }, std::ref(panel));
            for (const auto& records : c.frames)
                Frame(records, std::ref(panel));
            for (int i = 0; i < 6; ++i)
                Frame(nullptr, std::ref(panel));
            EXPECT_EQ(panel.drops, 1) << c.name << (targetFirst ? ", target first" : ", source first");
            EXPECT_FALSE(ImGui::GetDragDropPayload() != nullptr) << c.name;
        }
}
