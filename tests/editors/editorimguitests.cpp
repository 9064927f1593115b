// The editor's widget helpers in a headless Dear ImGui context fed by hand, and its small
// services: dialog paths, liveness, the launcher, locators and the gizmo.

#include "editortaskfixture.h"

#include "support/imguiheadless.h"
#include "support/scratchfolder.h"
#include "systems/editors/editorsystems/editorimgui.h"
#include "systems/editors/gizmo/imguizmo.h"
#include "systems/input/input.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace
{
using namespace editortest;
namespace fs = std::filesystem;

// Widgets drawn inside one plain window at a known place, with every key of the engine up.
class WidgetTest : public EditorTaskTest
{
protected:
    // The imgui member is built with the fixture, before SetUp runs, so the style calls below
    // already have a context to write to.
    void SetUp() override
    {
        EditorTaskTest::SetUp();
        // The key map is static and outlives a test, so a key that one test leaves pressed would
        // fire shortcuts in the next. It is cleared here and again in TearDown.
        std::fill(std::begin(Input::inputMap), std::end(Input::inputMap), KeyState::Up);
        // One quad per line or triangle, so the draw list's geometry can be read back.
        ImGui::GetStyle().AntiAliasedLines = false;
        // Anti-aliased fills add a fringe of extra vertices. Without them a filled triangle is
        // exactly three vertices, which the arrow test relies on when it reads the last three in
        // the buffer.
        ImGui::GetStyle().AntiAliasedFill = false;
    }
    void TearDown() override
    {
        std::fill(std::begin(Input::inputMap), std::end(Input::inputMap), KeyState::Up);
        EditorTaskTest::TearDown();
    }

    // One frame with draw inside the window "W" at (0, 0), 400 x 400.
    void Frame(const std::function<void()>& draw) { imgui.Frame([&] { InWindow(draw); }); }
    void Click(ImVec2 at, const std::function<void()>& draw) { imgui.Click(at, [&] { InWindow(draw); }); }

    static void InWindow(const std::function<void()>& draw)
    {
        // Position and size apply to the next Begin and are used up by it, so they are set again
        // for each frame. With the window fixed and without a title bar, an item's screen position
        // stays the same from frame to frame, and a click can aim at a rectangle read earlier.
        ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
        ImGui::SetNextWindowSize(ImVec2(400.0f, 400.0f));
        ImGui::Begin("W", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoSavedSettings);
        draw();
        // ImGui wants End after each Begin, whatever Begin returned, so its result is not looked
        // at.
        ImGui::End();
    }

    static ImVec2 Middle(ImVec2 min, ImVec2 max) { return ImVec2((min.x + max.x) / 2.0f, (min.y + max.y) / 2.0f); }

    // Stands for "nothing drawn in that colour". It lies far beyond the coordinates used here, so
    // the first matching vertex replaces it, and callers compare the result's x with it.
    static constexpr float kNoVertex = 1e9f;
    // The top-left-most corner of what the current window drew so far in that colour.
    static ImVec2 MinVertexOfColour(ImU32 colour)
    {
        // The minimum is taken for x and y separately, so the result need not be a real vertex:
        // (5, 9) and (8, 2) give (5, 2).
        ImVec2 corner(kNoVertex, kNoVertex);
        // This is the list of the window being built, so the function has to be called between
        // that window's Begin and End, after the widget in question.
        const ImDrawList* list = ImGui::GetWindowDrawList();
        for (const ImDrawVert& vertex : list->VtxBuffer)
        {
            // The packed colours have to be equal bit for bit. A caller therefore needs a colour
            // that nothing else in the window uses, or it measures the wrong shape.
            if (vertex.col != colour)
                continue;
            corner.x = std::min(corner.x, vertex.pos.x);
            corner.y = std::min(corner.y, vertex.pos.y);
        }
        return corner;
    }

    ImGuiHeadless imgui;
};

// Glyphs do not start exactly at the position a text is drawn at. The test draws the same word at
// a known position, measures that offset and subtracts it from the hint's corner, which leaves the
// point where the hint itself was placed.
TEST_F(WidgetTest, TheHintStandsInsideAnEmptyFieldAndTypingReplacesIt)
{
    std::string text;
    ImVec2 field;
    ImVec2 hint;
    ImVec2 reference;
    bool changed = false;
    const ImU32 grey = ImGui::ColorConvertFloat4ToU32(ImVec4(0.5f, 0.5f, 0.5f, 0.5f));
    const auto draw = [&] {
        field = ImGui::GetCursorScreenPos();
        // The call stands left of the "or" so that it runs in each frame. With changed first, a
        // true value would skip the call and the field would not be drawn.
        changed = IMGUI::InputText(text, "Find") || changed;
        hint = MinVertexOfColour(grey);
    };
    imgui.Frame([&] {
        InWindow(draw);
        // The same text at a known place: its glyphs' corner relative to where it was drawn.
        ImGui::SetNextWindowPos(ImVec2(500.0f, 0.0f));
        // A second window has its own draw list, so the hint's vertices in "W" cannot mix with
        // those of the reference text.
        ImGui::Begin("Reference", nullptr, ImGuiWindowFlags_NoSavedSettings);
        const ImVec2 at = ImGui::GetCursorScreenPos();
        // A colour other than the hint's grey, with equal channels so that it packs to one plain
        // value to look for.
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.25f, 0.25f, 0.25f, 0.25f));
        ImGui::TextUnformatted("Find");
        ImGui::PopStyleColor();
        const ImVec2 corner = MinVertexOfColour(ImGui::ColorConvertFloat4ToU32(ImVec4(0.25f, 0.25f, 0.25f, 0.25f)));
        reference = ImVec2(corner.x - at.x, corner.y - at.y);
        ImGui::End();
    });
    // Hint corner minus glyph offset is the text's drawing position, which stands 5 pixels right
    // of and 2 below the field's top left corner.
    EXPECT_FLOAT_EQ(hint.x - reference.x, field.x + 5.0f);
    EXPECT_FLOAT_EQ(hint.y - reference.y, field.y + 2.0f);

    // Clicked, the field takes one typed character in the same frame and the hint goes.
    Click(ImVec2(field.x + 20.0f, field.y + 5.0f), draw);
    // The character waits in ImGui's input queue and goes to the active field in the next frame,
    // so it is added after the click and before Frame.
    imgui.IO().AddInputCharacter('q');
    Frame(draw);
    EXPECT_TRUE(changed);
    EXPECT_EQ(text, "q");
    // draw measures the hint anew in each frame, so the last frame's value counts: no grey vertex
    // is left.
    EXPECT_EQ(hint.x, kNoVertex);
}

// The string starts far longer than a small edit buffer would hold. Drawing it, activating the
// field and typing one character are three separate chances to lose its tail.
TEST_F(WidgetTest, ALongStringIsEditedWholeNeverCutToAFixedBuffer)
{
    std::string text(600, 'x');
    ImVec2 field;
    const auto draw = [&] {
        field = ImGui::GetCursorScreenPos();
        IMGUI::InputText(text, "hint");
    };
    Frame(draw);
    Click(ImVec2(field.x + 20.0f, field.y + 5.0f), draw);
    imgui.IO().AddInputCharacter('y');
    Frame(draw);
    // The typed character comes on top of all 600; nothing is cut.
    EXPECT_EQ(text.size(), 601u);
    // With 601 characters in total, 600 of them still x, the one new character was inserted and
    // replaced none.
    EXPECT_EQ(std::count(text.begin(), text.end(), 'x'), 600);
}

// A click on the arrow does not open the node by itself. It queues a task, RunFrame carries the
// task out, and the next Frame draws the node in its new state, so each check of open comes after
// both calls. Undo and redo need the same two calls.
TEST_F(WidgetTest, OpeningATreeNodeByItsArrowIsOneTaskThatUndoAndRedoReplay)
{
    const std::string label = "Node";
    ImVec2 min;
    ImVec2 max;
    bool open = false;
    const auto draw = [&] {
        open = IMGUI::ToggleTreeNode(label, false, false);
        min = ImGui::GetItemRectMin();
        max = ImGui::GetItemRectMax();
        // An open node pushes an ID and an indent that TreePop takes back. Popping for a closed
        // node would unbalance ImGui's stacks.
        if (open)
            ImGui::TreePop();
    };
    Frame(draw);
    RunFrame();
    // A click on the label itself (not the arrow) leaves the node closed and records nothing.
    Click(ImVec2(min.x + 60.0f, Middle(min, max).y), draw);
    RunFrame();
    EXPECT_FALSE(open);
    EXPECT_TRUE(EditorTaskSystem::undoGroups.empty());

    // The arrow is at the item's left edge, so 6 pixels in hits it, while the 60 pixels used above
    // landed on the label.
    Click(ImVec2(min.x + 6.0f, Middle(min, max).y), draw);
    // Checked before RunFrame, because the task is still waiting here; afterwards it shows up as
    // an undo group instead.
    ASSERT_EQ(EditorTaskSystem::pendingTasks.size(), 1u);
    EXPECT_EQ(EditorTaskSystem::pendingTasks.front().name, "Toggle TreeNode");
    RunFrame();
    Frame(draw);
    EXPECT_TRUE(open);
    ASSERT_EQ(EditorTaskSystem::undoGroups.size(), 1u);
    // Frames without a click record nothing more.
    Frame(draw);
    RunFrame();
    // The count stays at 1, so drawing an open node does not record its state again.
    EXPECT_EQ(EditorTaskSystem::undoGroups.size(), 1u);

    EditorTaskSystem::Undo();
    RunFrame();
    Frame(draw);
    EXPECT_FALSE(open);
    EditorTaskSystem::Redo();
    RunFrame();
    Frame(draw);
    EXPECT_TRUE(open);
}

// The button is driven first by its key and then by the mouse. In between, its look is read back
// from the vertices' colours and from its text.
TEST_F(WidgetTest, AToggleButtonFlipsOnAClickOrItsKeyAndShowsItsState)
{
    bool state = false;
    bool flipped = false;
    ImVec2 min;
    ImVec2 max;
    const auto draw = [&] {
        flipped = IMGUI::ToggleButton("On", "Off", state, KeyCode::Space) || flipped;
        min = ImGui::GetItemRectMin();
        max = ImGui::GetItemRectMax();
    };
    Frame(draw);
    // Nothing in this test advances the key states, so Space stays Pressed until the test changes
    // it. Exactly one frame is drawn meanwhile, since a second one would flip the state back.
    Input::inputMap[static_cast<int>(KeyCode::Space)] = KeyState::Pressed;
    Frame(draw);
    EXPECT_TRUE(flipped);
    EXPECT_TRUE(state);
    // Held is not pressed: the state stays.
    Input::inputMap[static_cast<int>(KeyCode::Space)] = KeyState::Held;
    flipped = false;
    Frame(draw);
    EXPECT_FALSE(flipped);
    EXPECT_TRUE(state);

    // On: the on-label in the active button colour; off: the off-label in the plain one.
    const auto shows = [&](ImGuiCol colour) {
        bool drawn = false;
        // A button under the mouse is drawn in the hovered colour, which would hide the one being
        // looked for, so the mouse leaves the window first.
        imgui.MoveMouse(ImVec2(-100.0f, -100.0f));
        imgui.Frame([&] {
            InWindow([&] {
                // Space is still Held at this point. Drawing with NO_CODE keeps that key out of a
                // frame that is only meant to show the state.
                IMGUI::ToggleButton("On", "Off", state, KeyCode::NO_CODE);
                drawn = MinVertexOfColour(ImGui::GetColorU32(colour)).x != kNoVertex;
            });
        });
        return drawn;
    };
    const auto label = [&] {
        return imgui.TextLines([&] { InWindow([&] { IMGUI::ToggleButton("On", "Off", state, KeyCode::NO_CODE); }); });
    };
    EXPECT_TRUE(shows(ImGuiCol_ButtonActive));
    EXPECT_EQ(label(), std::vector<std::string>{"[ On ]"});

    flipped = false;
    // min and max come from the last frame that draw ran in, so the click lands on the button's
    // own rectangle. flipped was cleared just before and gathers the result of the frames that the
    // click takes.
    Click(Middle(min, max), draw);
    EXPECT_TRUE(flipped);
    EXPECT_FALSE(state);
    EXPECT_FALSE(shows(ImGuiCol_ButtonActive));
    EXPECT_TRUE(shows(ImGuiCol_Button));
    EXPECT_EQ(label(), std::vector<std::string>{"[ Off ]"});
}

// The shortcut is tried from several starting points with the group drawn once each, then clicks
// are tried at positions measured from a copy of the group's layout.
TEST_F(WidgetTest, RadioButtonsFollowClicksAndTheShortcutWrapsRound)
{
    struct Case
    {
        std::size_t options;
        std::size_t start;
        bool press;
        std::size_t expected;
        bool changed;
    };
    // With three options the next index is taken round the count: 1 goes to 2, and 2 goes to 0.
    // With no option there is nothing to divide by or select, so the index stays 0 and no change
    // is reported.
    const Case cases[] = {
        {3, 1, true, 2, true},  // the shortcut advances
        {3, 2, true, 0, true},  // and wraps after the last option
        {3, 1, false, 1, false},
        {0, 0, true, 0, false}, // no option: nothing to advance to
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> options;
        for (std::size_t i = 0; i < c.options; ++i)
            options.push_back("o" + std::to_string(i));
        std::size_t index = c.start;
        bool changed = false;
        // The call below passes no key of its own, and slot 0 of the map is the one that triggers
        // its shortcut.
        Input::inputMap[0] = c.press ? KeyState::Pressed : KeyState::Up;
        Frame([&] { changed = IMGUI::RadioButtons("View: ", options, index); });
        // Released before the checks, so that neither the next case nor the click test below sees
        // a key still pressed.
        Input::inputMap[0] = KeyState::Up;
        EXPECT_EQ(index, c.expected) << c.options << " options from " << c.start;
        EXPECT_EQ(changed, c.changed) << c.options << " options from " << c.start;
    }

    // A click on the second option chooses it; a click on the chosen one still reports true.
    const std::vector<std::string> options = {"Icon", "List"};
    std::size_t index = 0;
    bool changed = false;
    // Sized beforehand because the lambda below writes by index instead of appending.
    std::vector<ImVec2> centres(2);
    // The group's layout drawn plainly, for where its options stand.
    imgui.Frame([&] {
        InWindow([&] {
            ImGui::TextUnformatted("View: ");
            for (int i = 0; i < 2; ++i)
            {
                ImGui::SameLine();
                // The index as ID keeps the two buttons apart, whatever their labels are.
                ImGui::PushID(i);
                ImGui::RadioButton(options[i].c_str(), false);
                centres[i] = Middle(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
                ImGui::PopID();
            }
        });
    });
    // RadioButtons stands left of the "or", so the group is drawn in each frame of the click even
    // after one has reported a change.
    const auto plain = [&] { changed = IMGUI::RadioButtons("View: ", options, index) || changed; };
    Click(centres[1], plain);
    EXPECT_EQ(index, 1u);
    EXPECT_TRUE(changed);
    changed = false;
    Click(centres[1], plain);
    EXPECT_EQ(index, 1u);
    EXPECT_TRUE(changed);
}

// An asset list whose cells are recorded as they are drawn.
class AssetListTest : public WidgetTest
{
protected:
    // Draws one frame of the list and returns what AssetList returned. Each call starts with empty
    // cells, so after several calls the record holds the last frame alone.
    bool Draw(float width, float iconSize, std::function<bool(const IMGUI::ImGuiAsset&)> callback = nullptr)
    {
        bool taken = false;
        cells.clear();
        imgui.Frame([&] {
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImVec2(width, 600.0f));
            ImGui::Begin("List", nullptr, ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoSavedSettings);
            available = ImGui::GetContentRegionAvail().x;
            taken = IMGUI::AssetList(iconSize, entries, [&](const IMGUI::ImGuiAsset& entry) {
                // The callback runs while the entry's cell is still ImGui's last item. That is why
                // its rectangle can be read here, and why this comes before the caller's own
                // callback, which may draw something else.
                cells.push_back({entry.name, ImGui::GetItemRectMin()});
                // An empty callback counts as false, so the list goes on to the next entry.
                return callback && callback(entry);
            });
            ImGui::End();
        });
        return taken;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& cell : cells)
            names.push_back(cell.first);
        return names;
    }

    // The names carry "mesh" in mixed and in lower case, and the matches stand at the second and
    // fourth place, so a search has to skip entries both before and between them.
    std::vector<IMGUI::ImGuiAsset> entries{{nullptr, 1, "Rock", ""},
                                           {nullptr, 2, "BigMESHes", "a tooltip"},
                                           {nullptr, 3, "Tree", ""},
                                           {nullptr, 4, "mesh", ""},
                                           {nullptr, 5, "Lamp", ""}};
    std::vector<std::pair<std::string, ImVec2>> cells;
    float available = 0.0f;
};

// The columns are checked through the cells' corners: cells of one row share a y, and cells of one
// column share an x.
TEST_F(AssetListTest, TheIconGridHasAsManyColumnsAsWholeIconsFit)
{
    // Wide enough for three icons of 80 in the child region, then for one only.
    const float padding = 2.0f * ImGui::GetStyle().WindowPadding.x;
    Draw(250.0f + padding, 80.0f);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Rock", "BigMESHes", "Tree", "mesh", "Lamp"}));
    // Whole icons only: a width of 250 over 80 is 3.125 and gives 3 columns, so the fourth entry
    // opens the second row.
    const int columns = static_cast<int>(available / 80.0f);
    ASSERT_EQ(columns, 3);
    EXPECT_EQ(cells[1].second.y, cells[0].second.y);
    EXPECT_EQ(cells[2].second.y, cells[0].second.y);
    EXPECT_GT(cells[3].second.y, cells[0].second.y);
    EXPECT_EQ(cells[3].second.x, cells[0].second.x);

    // A width of 70 does not hold even one icon of 80. The grid still keeps one column, so each
    // cell lies below the one before.
    Draw(70.0f + padding, 80.0f);
    ASSERT_EQ(cells.size(), 5u);
    for (std::size_t i = 1; i < cells.size(); ++i)
        EXPECT_GT(cells[i].second.y, cells[i - 1].second.y);
}

TEST_F(AssetListTest, TheSearchIgnoresCaseAndHiddenEntriesTakeNoCell)
{
    const float padding = 2.0f * ImGui::GetStyle().WindowPadding.x;
    Draw(250.0f + padding, 80.0f);
    // The search field is the list's first item.
    const ImVec2 padStart = ImGui::GetStyle().WindowPadding;
    // ImGui sees a click as a change between frames, so moving, pressing and releasing each get a
    // Draw of their own. After the release the search field is active and takes the characters.
    imgui.MoveMouse(ImVec2(padStart.x + 20.0f, padStart.y + 5.0f));
    Draw(250.0f + padding, 80.0f);
    imgui.IO().MouseDown[0] = true;
    Draw(250.0f + padding, 80.0f);
    imgui.IO().MouseDown[0] = false;
    Draw(250.0f + padding, 80.0f);
    for (char c : std::string("mESh"))
        imgui.IO().AddInputCharacter(static_cast<unsigned int>(c));
    Draw(250.0f + padding, 80.0f);
    // The earlier Draw takes in the typed text; this one records the list with the search settled.
    Draw(250.0f + padding, 80.0f);
    // Letter case is dropped on both sides and a match inside a name is enough, so "mESh" finds
    // "BigMESHes" as well as "mesh".
    EXPECT_EQ(Names(), (std::vector<std::string>{"BigMESHes", "mesh"}));
    // The two shown entries start the grid: side by side on its first row.
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].second.y, cells[1].second.y);
}

TEST_F(AssetListTest, ACallbackThatTakesAnEntryEndsTheListInThatFrame)
{
    int calls = 0;
    EXPECT_TRUE(Draw(400.0f, 80.0f, [&](const IMGUI::ImGuiAsset&) { return ++calls == 3; }));
    // Each entry is recorded before the callback answers, so the third one, which was taken, is
    // still in the list, and the fourth is never reached.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Rock", "BigMESHes", "Tree"}));
    // Without a callback every entry is drawn and nothing is taken.
    bool taken = true;
    // Draw wraps its callback in a lambda, so AssetList never gets a null one from it. This call
    // passes null directly.
    imgui.Frame([&] {
        ImGui::Begin("List");
        taken = IMGUI::AssetList(80.0f, entries, nullptr);
        ImGui::End();
    });
    EXPECT_FALSE(taken);
}

// Without anti-aliasing a line is one quad of two triangles, that is 6 indices, so the growth of
// the index buffer tells the number of lines.
TEST_F(WidgetTest, TheGridAndTheArrowDrawTheirGeometry)
{
    struct Case
    {
        ImVec2 size;
        float spacing;
        int lines;
    };
    // Spacing 9 steps 10 pixels from the origin; no size across a direction, no lines across it.
    const Case cases[] = {{{30.0f, 20.0f}, 9.0f, 3 + 2}, {{30.0f, 20.0f}, 0.0f, 0}, {{30.0f, 20.0f}, -1.0f, 0},
                          {{30.0f, 0.0f}, 9.0f, 3},      {{0.0f, 0.0f}, 9.0f, 0},   {{31.0f, 10.0f}, 9.0f, 4 + 1}};
    // A size of 30 x 20 with spacing 9 has lines at x 0, 10, 20 and y 0, 10: 5 lines, 30 indices.
    // The far edge is not included, so a width of 30 gives 3 lines and 31 gives 4.
    for (const Case& c : cases)
    {
        int indices = -1;
        Frame([&] {
            ImDrawList* list = ImGui::GetWindowDrawList();
            // The window's background is already in the buffer, so only the difference belongs to
            // the grid.
            const int before = list->IdxBuffer.Size;
            IMGUI::DrawGrid(ImVec2(10.0f, 10.0f), c.size, c.spacing);
            indices = list->IdxBuffer.Size - before;
        });
        EXPECT_EQ(indices, 6 * c.lines) << c.size.x << " x " << c.size.y << " by " << c.spacing;
    }

    ImVec2 label;
    std::vector<ImVec2> head;
    Frame([&] {
        ImDrawList* list = ImGui::GetWindowDrawList();
        label = IMGUI::DrawArrow(ImVec2(0.0f, 0.0f), ImVec2(100.0f, 0.0f), ImVec2(1.0f, 0.0f), ImVec2(1.0f, 0.0f),
                                 ImVec4(1.0f, 0.0f, 0.0f, 1.0f));
        // The head is drawn last, so its corners are the final three vertices: two at x 95, 5
        // pixels either side of the axis, and then the tip at the arrow's end.
        for (int i = list->VtxBuffer.Size - 3; i < list->VtxBuffer.Size; ++i)
            head.push_back(list->VtxBuffer[i].pos);
    });
    // The length goes through the fast inverse square root: about 0.2 % is allowed.
    EXPECT_NEAR(label.x, 52.5f, 52.5f * 0.002f);
    EXPECT_FLOAT_EQ(label.y, 0.0f);
    ASSERT_EQ(head.size(), 3u);
    EXPECT_FLOAT_EQ(head[0].x, 95.0f);
    EXPECT_FLOAT_EQ(head[0].y, -5.0f);
    EXPECT_FLOAT_EQ(head[1].x, 95.0f);
    EXPECT_FLOAT_EQ(head[1].y, 5.0f);
    EXPECT_FLOAT_EQ(head[2].x, 100.0f);
    EXPECT_FLOAT_EQ(head[2].y, 0.0f);
}

// Each matrix element starts as its own index, so a changed or swapped value shows up in the
// comparison at the end.
TEST(GizmoTest, AGizmoAtRestChangesNothing)
{
    ImGuiHeadless imgui;
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = static_cast<float>(i);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Starts as true, so the false below has to come from Manipulate.
    bool used = true;
    imgui.Frame([&] {
        ImGui::Begin("gizmo");
        // SetDrawlist picks up the current window's draw list, so it has to stand between Begin
        // and End.
        ImGuizmo::SetDrawlist();
        ImGui::End();
        ImGuizmo::SetRect(0.0f, 0.0f, 100.0f, 100.0f);
        used = ImGuizmo::Manipulate(identity, identity, ImGuizmo::TRANSLATE, ImGuizmo::WORLD, matrix);
    });
    EXPECT_FALSE(used);
    EXPECT_FALSE(ImGuizmo::IsOver());
    EXPECT_FALSE(ImGuizmo::IsUsing());
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(matrix[i], static_cast<float>(i));
}

// [SECTION] Services

TEST(DialogPathTest, AChosenPathIsKeptFromTheDataFolderOnWithoutItsExtension)
{
    ScratchFolder folder;
    // Read once the scratch folder stands, so the absolute cases below are built on the working
    // folder the test really runs in.
    const std::string root = fs::current_path().string();
    struct Case
    {
        std::string chosen;
        std::string expected;
    };
    // Only the last extension goes, so "a.b.vpl" keeps "a.b". Backslashes come back as slashes,
    // and a path that does not lie in the working folder's own data folder gives an empty string.
    const Case cases[] = {
        {root + "/data/levels/Forest.vpl", "data/levels/Forest"},
        {root + "/data/levels/a.b.vpl", "data/levels/a.b"},
        {"data/levels/Forest.vpl", "data/levels/Forest"},
        {"data\\levels\\Forest.vpl", "data/levels/Forest"},
        {root + "/data/levels/NoExtension", "data/levels/NoExtension"},
        // "data" inside another folder's name, or a data folder elsewhere, is not the data folder.
        {root + "/mydata/data/x.vpl", ""},
        {"/somewhere/else/data/x.vpl", ""},
        {root + "/data/../secret.vpl", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IMGUI::TrimDialogPath(c.chosen), c.expected) << c.chosen;
}

// GetGameObjectByID takes the pointer by reference and sets it to null when no live game object is
// found there. The test therefore works on copies and keeps object for the delete.
TEST_F(EditorTaskTest, LivenessTakesTheClassOfTheObjectAtAnAddress)
{
    GameObject* object = Spawn("Alive");
    GameObject* copy = object;
    IMGUI::GetGameObjectByID(copy);
    EXPECT_EQ(copy, object);
    GameObject* none = nullptr;
    IMGUI::GetGameObjectByID(none);
    EXPECT_EQ(none, nullptr);

    // An address that an object of another class holds does not pass as a game object.
    Level* level = Level::CreateDefault("Other");
    // The cast only gives the address a wrong static type. The pointer is not dereferenced here,
    // as that would read a Level as a GameObject.
    auto* posing = reinterpret_cast<GameObject*>(level);
    EXPECT_FALSE(IMGUI::IsLive(posing));
    IMGUI::GetGameObjectByID(posing);
    EXPECT_EQ(posing, nullptr);
    // A derived class passes as its base.
    EXPECT_TRUE(IMGUI::IsLive<Asset>(level));
    delete level;

    delete object;
    // copy still holds the address of the deleted object, and the call has to clear it.
    IMGUI::GetGameObjectByID(copy);
    EXPECT_EQ(copy, nullptr);
}

TEST_F(EditorTaskTest, ALocatorFindsTheComponentAtItsIndexOrNothing)
{
    AddLevel("Level");
    GameObject* lamp = Spawn("Lamp", &game->currentLevel->root);
    auto* light = lamp->AddComponent<LightComponent>();
    auto* renderer = lamp->AddComponent<MeshRenderer>();
    // The object brings one component of its own at index 0, so the light stands at 1 and the
    // renderer at 2.
    ASSERT_EQ(lamp->GetAllComponents().size(), 3u);
    std::list<unsigned long long> path = lamp->GetHierarchyInfoWithLevel();
    ASSERT_FALSE(path.empty());

    const auto at = [&](unsigned long long index, std::string archetype = "") {
        ComponentLocator locator{std::move(archetype), path};
        // A locator's path names the object and ends with the component's index. The lambda copies
        // path at each call, so the change to path further down reaches the last lookup.
        locator.hierarchyInfo.push_back(index);
        return FindComponentByLocator(locator);
    };
    EXPECT_EQ(at(1), light);
    EXPECT_EQ(at(2), renderer);
    EXPECT_EQ(at(3), nullptr);
    // The same path and index find nothing once the locator names an archetype.
    EXPECT_EQ(at(2, "data/Archetypes/Lamp.vpa"), nullptr);
    EXPECT_EQ(FindComponentByLocator(ComponentLocator{}), nullptr);
    // The last step now leads to an object that does not exist, so even index 0, which each object
    // here would have, finds nothing.
    path.back() = 7;
    EXPECT_EQ(at(0), nullptr);
}

TEST(ExplorerTest, OnlyPathsOfTheWorkingFolderAreOpenedAndProgramsShowTheirFolder)
{
    ScratchFolder folder;
    const std::string root = fs::current_path().string();
    ScratchFolder::Write("data/levels/Start.vpl", "x");
    ScratchFolder::Write("data/tools/run.sh", "#!/bin/sh\n");
    ::chmod("data/tools/run.sh", 0755);
    std::vector<std::string> launched;
    // The launcher is replaced by one that only records, so the test opens no program on the
    // machine.
    IMGUI::SetLauncher([&](const std::string& path) { launched.push_back(path); });
    struct Case
    {
        std::string path;
        std::string opened;
    };
    // A plain file or a folder opens as its absolute path. The script was made executable above,
    // so its folder opens in its place. Paths that leave the working folder launch nothing.
    const Case cases[] = {
        {"data/levels/Start.vpl", root + "/data/levels/Start.vpl"},
        {"data\\levels\\Start.vpl", root + "/data/levels/Start.vpl"},
        {"data/levels", root + "/data/levels"},
        {"data/tools/run.sh", root + "/data/tools"},
        {"/etc/passwd", ""},
        {"../outside.txt", ""},
        {"data/../../outside.txt", ""},
    };
    for (const Case& c : cases)
    {
        launched.clear();
        IMGUI::OpenInExplorer(c.path);
        if (c.opened.empty())
            EXPECT_TRUE(launched.empty()) << c.path;
        else
            EXPECT_EQ(launched, std::vector<std::string>{c.opened}) << c.path;
    }
    // The launcher holds a reference to launched, which ends with this test, so it must not stay
    // installed.
    IMGUI::SetLauncher(nullptr);
}

// The offset from the picture's corner is scaled by screen size over picture size: (580 - 100) *
// 1920 / 960 is 960, and (320 - 50) * 1080 / 540 is 540.
TEST(GameViewMappingTest, APointMapsIntoTheGamesScreenOrStaysRelativeWithoutAPicture)
{
    struct Case
    {
        Vec2D point;
        Vec2D position;
        Vec2D size;
        Vec2D expected;
    };
    const Vec2D screen(1920.0f, 1080.0f);
    const Case cases[] = {
        {{100.0f, 50.0f}, {100.0f, 50.0f}, {960.0f, 540.0f}, {0.0f, 0.0f}},
        {{580.0f, 320.0f}, {100.0f, 50.0f}, {960.0f, 540.0f}, {960.0f, 540.0f}},
        // Cut toward zero, also left of the picture.
        {{100.5f, 50.9f}, {100.0f, 50.0f}, {960.0f, 540.0f}, {1.0f, 1.0f}},
        {{99.0f, 49.0f}, {100.0f, 50.0f}, {960.0f, 540.0f}, {-2.0f, -2.0f}},
        {{10.0f, 10.0f}, {0.0f, 0.0f}, {1920.0f, 1080.0f}, {10.0f, 10.0f}},
        // No picture: the point relative to it, unscaled, and no division by zero.
        {{130.0f, 70.0f}, {100.0f, 50.0f}, {0.0f, 540.0f}, {30.0f, 20.0f}},
        {{130.0f, 70.0f}, {100.0f, 50.0f}, {960.0f, 0.0f}, {30.0f, 20.0f}},
        {{130.0f, 70.0f}, {100.0f, 50.0f}, {0.0f, 0.0f}, {30.0f, 20.0f}},
    };
    // The fraction is dropped after scaling: 0.9 pixels down becomes 1.8 and then 1. A size of
    // zero in either direction counts as no picture for both axes, so x is not scaled on its own.
    for (const Case& c : cases)
    {
        const Vec2D mapped = IMGUI::MapToGameView(c.point, c.position, c.size, screen);
        EXPECT_EQ(mapped.x, c.expected.x) << c.point.x << ", " << c.point.y << " in " << c.size.x << " x " << c.size.y;
        EXPECT_EQ(mapped.y, c.expected.y) << c.point.x << ", " << c.point.y << " in " << c.size.x << " x " << c.size.y;
    }
}
} // namespace
