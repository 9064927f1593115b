/*
 * Builds small call graphs in the profiler's per-thread tables and checks how the function viewer
 * lays them out, draws them and reacts to the mouse. Record and Calls fill the tables, StartFrom
 * then registers the thread, sets the root and runs the layout, and DrawViewer renders a frame
 * with the current mouse state. Tests read and set the viewer's inner state through an access
 * struct that returns references. The tables are global and hold the records that the viewer
 * points to, so they are filled before StartFrom and cleared around each test.
 */
#include "editorimguifixture.h"

#include "systems/core/profiling/threadtables.h"
#include "systems/editors/editorwindows/editorfunctionviewerwindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Every accessor returns a reference to the member itself, so tests can also assign through it,
// for example to replace the root or set the zoom.
struct FunctionViewerWindowAccess
{
    using W = EditorFunctionViewerWindow;
    static auto& Nodes(W& w) { return w.nodes; }
    static FunctionRecord*& Root(W& w) { return w.rootFunction; }
    static W::ThreadEntry*& Thread(W& w) { return w.selectedThread; }
    static Vec2D& Offset(W& w) { return w.viewOffset; }
    static float& Zoom(W& w) { return w.zoom; }
};

namespace editortest
{
namespace
{
using Access = FunctionViewerWindowAccess;
using Viewer = EditorFunctionViewerWindow;

// A thread's table built from call pairs: "A>B" makes A call B.
class FunctionViewerTest : public EditorImGuiTest
{
protected:
    void SetUp() override
    {
        EditorImGuiTest::SetUp();
        threadFunctions.clear();
        threadStacks.clear();
        viewer = new Viewer();
        // The viewer is entered in the editor's window list, and the fixture keeps a plain pointer
        // for the tests.
        Windows().editorWindowList.push_back(viewer);
    }

    void TearDown() override
    {
        threadFunctions.clear();
        threadStacks.clear();
        EditorImGuiTest::TearDown();
    }

    // Finds or creates the record, so asking again for a name gives the same object and tests can
    // compare its address. The display name set here is the key under which Node looks up the box.
    FunctionRecord& Record(const std::string& name)
    {
        FunctionRecord& record = threadFunctions[thread][name];
        record.name = name;
        record.displayName = "void " + name + "()";
        return record;
    }

    void Calls(const std::string& caller, const std::string& callee)
    {
        // Calling this twice for one pair keeps a single child and raises its count to 2. The
        // reference is held while Record may insert the callee, and profile keeps a pointer, so
        // this relies on the tables leaving their records in place.
        FunctionCall& call = Record(caller).children[callee];
        call.count += 1;
        call.profile = &Record(callee);
    }

    // Throws if the function has not been laid out, so call it only after an Update that reached
    // it.
    Viewer::FunctionNode& Node(const std::string& name) { return Access::Nodes(*viewer).at("void " + name + "()"); }

    std::set<std::string> Parents(const std::string& name)
    {
        std::set<std::string> names;
        for (const FunctionRecord* parent : Node(name).parents)
            names.insert(parent->name);
        return names;
    }

    // Makes thread a profiled thread with root as the first record laid out.
    void StartFrom(const std::string& root)
    {
        // Indexing alone creates an empty entry, which is enough for Start to find the thread.
        threadStacks[thread];
        viewer->Start();
        // Set after Start and before Update: the layout then begins at the record the test chose,
        // whatever Start picked.
        Access::Root(*viewer) = &Record(root);
        viewer->Update();
    }

    void DrawViewer()
    {
        imgui->Frame([this] {
            // The window is pinned at the origin and cannot be moved, so a drag acts on the
            // viewer's content and not on the window.
            ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
            ImGui::SetNextWindowSize(ImVec2(1000.0f, 700.0f));
            ImGui::Begin("ViewerTest", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);
            viewer->Render();
            ImGui::End();
        });
    }

    const std::uint32_t thread = 4242;
    Viewer* viewer = nullptr;
};

TEST_F(FunctionViewerTest, LayoutPlacesEachReachableFunctionOnceWithAllItsCallers)
{
    struct Row
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> calls;
        const char* root;
        // Lists exactly the functions that must have a box, as the node count is compared with its
        // size. In the last row X calls A but cannot be reached from A, so X has no box and is not
        // a parent of A.
        std::map<std::string, std::set<std::string>> parents;
    };
    const Row rows[] = {
        {"a cycle", {{"A", "B"}, {"B", "C"}, {"C", "A"}}, "A", {{"A", {"C"}}, {"B", {"A"}}, {"C", {"B"}}}},
        {"a recursive function", {{"R", "R"}, {"R", "S"}}, "R", {{"R", {"R"}}, {"S", {"R"}}}},
        {"reached twice", {{"A", "B"}, {"A", "C"}, {"C", "B"}}, "A", {{"A", {}}, {"B", {"A", "C"}}, {"C", {"A"}}}},
        {"unreachable left out", {{"A", "B"}, {"X", "A"}}, "A", {{"A", {}}, {"B", {"A"}}}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The rows reuse the same function names, and nodes and thread refer to these tables, so
        // everything goes before the next graph is built.
        threadFunctions.clear();
        threadStacks.clear();
        Access::Nodes(*viewer).clear();
        Access::Thread(*viewer) = nullptr;
        for (const auto& [caller, callee] : row.calls)
            Calls(caller, callee);
        StartFrom(row.root);
        // A second pass finds nothing new and moves nothing.
        const Vec2D first = Node(row.root).position;
        viewer->Update();
        ASSERT_EQ(Access::Nodes(*viewer).size(), row.parents.size());
        for (const auto& [name, parents] : row.parents)
            EXPECT_EQ(Parents(name), parents) << name;
        // The window is 1000 x 800 and floating: the root sits at angle 0 on ring 1, 480 px right of the centre.
        EXPECT_NEAR(first.x, 980.0f, 1e-3f);
        EXPECT_NEAR(first.y, 400.0f, 1e-3f);
        EXPECT_EQ(Node(row.root).position, first);
    }
}

TEST_F(FunctionViewerTest, EightBoxesFillTheFirstRingAndTheNinthStartsTheSecond)
{
    for (int i = 0; i < 8; ++i)
        Calls("Root", "Leaf" + std::to_string(i));
    StartFrom("Root");
    // Positions are rounded to whole pixels and kept as a set, since it does not matter which
    // function got which place. Two boxes on one spot would leave fewer than nine entries.
    std::set<std::pair<int, int>> positions;
    for (const auto& [name, node] : Access::Nodes(*viewer))
        positions.insert({static_cast<int>(std::lround(node.position.x)), static_cast<int>(std::lround(node.position.y))});
    const float r = 3.1415927f / 180.0f;
    std::set<std::pair<int, int>> expected;
    // Eight places 45 degrees apart on an ellipse around (500, 400), half as high as it is wide.
    // The sine is subtracted because y grows downwards: k = 2 gives (500, 160), above the centre.
    for (int k = 0; k < 8; ++k)
        expected.insert({static_cast<int>(std::lround(500.0f + 480.0f * std::cos(45.0f * k * r))),
                         static_cast<int>(std::lround(400.0f - 240.0f * std::sin(45.0f * k * r)))});
    // The ninth box starts ring 2 at angle 0, with twice the radius: 500 + 2 * 480 = 1460.
    expected.insert({1460, 400});
    EXPECT_EQ(positions, expected);
}

TEST_F(FunctionViewerTest, AThreadWhoseTableFillsLaterGetsItsFirstRecordAsRoot)
{
    threadStacks[thread];
    viewer->Start();
    EXPECT_NE(Access::Thread(*viewer), nullptr);
    // The thread is known, but its table has no record that could be the root. Update has to cope
    // with that and lay nothing out.
    EXPECT_EQ(Access::Root(*viewer), nullptr);
    viewer->Update();
    EXPECT_TRUE(Access::Nodes(*viewer).empty());

    Record("Late");
    viewer->Update();
    // Record finds the existing entry here, so this compares with the very record the viewer
    // should have picked.
    EXPECT_EQ(Access::Root(*viewer), &Record("Late"));
    EXPECT_EQ(Access::Nodes(*viewer).size(), 1u);
}

TEST_F(FunctionViewerTest, WheelZoomsAboutTheCornerAndNeverBelowTen)
{
    Calls("A", "B");
    StartFrom("A");
    Node("A").position = Vec2D(200.0f, 100.0f);
    // The mouse is well away from the corner on purpose. Doubling about the cursor would move A's
    // x to 300 - 100 * 2 = 100, while doubling about the corner gives 400.
    imgui->MoveMouse(ImVec2(300.0f, 600.0f));
    // A frame without the wheel comes first, because Dear ImGui finds the hovered window from the
    // windows of the frame before.
    DrawViewer();
    imgui->IO().MouseWheel = 20.0f;
    DrawViewer();
    imgui->IO().MouseWheel = 0.0f;
    EXPECT_FLOAT_EQ(Access::Zoom(*viewer), 40.0f);
    EXPECT_NEAR(Node("A").position.x, 400.0f, 1e-3f);
    EXPECT_NEAR(Node("A").position.y, 200.0f, 1e-3f);

    Access::Zoom(*viewer) = 10.0f;
    imgui->IO().MouseWheel = -5.0f;
    DrawViewer();
    imgui->IO().MouseWheel = 0.0f;
    EXPECT_FLOAT_EQ(Access::Zoom(*viewer), 10.0f);
    // At the limit the positions must stay as well. Scaling them while the zoom stands still would
    // shrink the layout with every turn of the wheel.
    EXPECT_NEAR(Node("A").position.x, 400.0f, 1e-3f);
}

TEST_F(FunctionViewerTest, DraggingTheBackgroundPansAndDraggingABoxMovesIt)
{
    Calls("A", "B");
    StartFrom("A");
    Node("A").position = Vec2D(300.0f, 300.0f);
    Node("B").position = Vec2D(700.0f, 300.0f);
    // Hovers for one frame, presses, moves in four equal steps and releases. The movement is
    // spread over frames, so the test also shows that the steps add up to the full distance.
    const auto drag = [this](ImVec2 from, ImVec2 by) {
        imgui->MoveMouse(from);
        DrawViewer();
        imgui->IO().MouseDown[0] = true;
        DrawViewer();
        for (int step = 1; step <= 4; ++step)
        {
            imgui->MoveMouse(ImVec2(from.x + by.x * step / 4.0f, from.y + by.y * step / 4.0f));
            DrawViewer();
        }
        imgui->IO().MouseDown[0] = false;
        DrawViewer();
    };

    drag(ImVec2(500.0f, 600.0f), ImVec2(40.0f, -20.0f));
    EXPECT_NEAR(Access::Offset(*viewer).x, 40.0f, 1e-3f);
    EXPECT_NEAR(Access::Offset(*viewer).y, -20.0f, 1e-3f);
    // Panning changes only the offset. A's stored position stays, and it is now shown at (340,
    // 280).
    EXPECT_EQ(Node("A").position, Vec2D(300.0f, 300.0f));

    // The box of A is centred on its position plus the pan; its lower part is background.
    drag(ImVec2(340.0f - 100.0f, 280.0f + 50.0f), ImVec2(-30.0f, 10.0f));
    EXPECT_NEAR(Node("A").position.x, 270.0f, 1e-3f);
    EXPECT_NEAR(Node("A").position.y, 310.0f, 1e-3f);
    // A drag that began on a box must not pan too, so the offset is still that of the first drag.
    EXPECT_NEAR(Access::Offset(*viewer).x, 40.0f, 1e-3f);
}

TEST_F(FunctionViewerTest, EdgesLeaveAndEnterByTheFacingSides)
{
    struct Row
    {
        const char* name;
        Vec2D to;
        // Edges are shifted from the middle of a side by half the half size: 15 on the left and
        // right sides, 30 on top and bottom. To the right the shift is downwards, to the left
        // upwards, so calls in both directions between two boxes do not lie on top of each other.
        // For the first row the end is (300 - 60, 50 + 15) = (240, 65).
        Vec2D start, end, startDirection, endDirection;
    };
    // From a box at (0, 0) with half size (60, 30).
    const Row rows[] = {
        {"right", Vec2D(300.0f, 50.0f), Vec2D(60.0f, 15.0f), Vec2D(240.0f, 65.0f), Vec2D(1.0f, 0.0f), Vec2D(1.0f, 0.0f)},
        {"left", Vec2D(-300.0f, 0.0f), Vec2D(-60.0f, -15.0f), Vec2D(-240.0f, -15.0f), Vec2D(-1.0f, 0.0f),
         Vec2D(-1.0f, 0.0f)},
        {"below", Vec2D(20.0f, 200.0f), Vec2D(30.0f, 30.0f), Vec2D(50.0f, 170.0f), Vec2D(0.0f, 1.0f), Vec2D(0.0f, 1.0f)},
        {"above", Vec2D(0.0f, -200.0f), Vec2D(-30.0f, -30.0f), Vec2D(-30.0f, -170.0f), Vec2D(0.0f, -1.0f),
         Vec2D(0.0f, -1.0f)},
        {"diagonal", Vec2D(100.0f, 100.0f), Vec2D(-30.0f, -30.0f), Vec2D(160.0f, 85.0f), Vec2D(0.0f, -1.0f),
         Vec2D(-1.0f, 0.0f)},
        {"same place", Vec2D(0.0f, 0.0f), Vec2D(-30.0f, -30.0f), Vec2D(60.0f, -15.0f), Vec2D(0.0f, -1.0f),
         Vec2D(-1.0f, 0.0f)},
    };
    for (const Row& row : rows)
    {
        const Viewer::Edge edge = Viewer::EdgeBetween(Vec2D(0.0f, 0.0f), row.to, Vec2D(60.0f, 30.0f));
        EXPECT_EQ(edge.start, row.start) << row.name;
        EXPECT_EQ(edge.end, row.end) << row.name;
        EXPECT_EQ(edge.startDirection, row.startDirection) << row.name;
        EXPECT_EQ(edge.endDirection, row.endDirection) << row.name;
    }

    struct Colour
    {
        const char* note;
        // Counts only together with a note: the row with an empty note has flag 1 and still
        // expects white, not green.
        int flag;
        Vec4D colour;
    };
    const Colour colours[] = {{"", 1, Vec4D(1.0f, 1.0f, 1.0f, 1.0f)},
                              {"checked", 1, Vec4D(0.0f, 1.0f, 0.0f, 1.0f)},
                              {"failed", 0, Vec4D(1.0f, 0.0f, 0.0f, 1.0f)}};
    for (const Colour& row : colours)
    {
        FunctionCall call;
        call.note = row.note;
        call.noteFlag = row.flag;
        const Vec4D colour = Viewer::EdgeColour(call);
        EXPECT_EQ(colour.x, row.colour.x) << row.note;
        EXPECT_EQ(colour.y, row.colour.y) << row.note;
        EXPECT_EQ(colour.z, row.colour.z) << row.note;
    }
}

TEST_F(FunctionViewerTest, BoxesShowTheirDetailsAndTheOptionsTheThread)
{
    // Drawn before any thread or root is set, which the viewer must handle as well.
    std::vector<std::string> lines = imgui->TextLines([this] {
        ImGui::Begin("ViewerTest", nullptr, ImGuiWindowFlags_NoDecoration);
        viewer->Render();
        ImGui::End();
    });
    // The filter's label stands alone: without a root there is no drop-down after it.
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_NE(lines[1].find("Function Filter"), std::string::npos);

    Calls("A", "B");
    // The same call again: A still has one child, but the edge's count becomes (2).
    Calls("A", "B");
    Record("A").line = 12;
    Record("A").callCount = 3;
    StartFrom("A");
    lines = imgui->TextLines([this] {
        ImGui::SetNextWindowSize(ImVec2(1000.0f, 700.0f));
        ImGui::Begin("ViewerTest", nullptr, ImGuiWindowFlags_NoDecoration);
        viewer->Render();
        ImGui::End();
    });
    // Both boxes are covered: A has no parents and one child, and B has one parent. Each text must
    // match a whole line.
    for (const char* line : {"A", "Line Number: 12", "Call Count: 3", "Parents (0)", "Childrens (1)", "Parents (1)", "(2)"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << ::testing::PrintToString(lines);
    EXPECT_EQ(std::string(viewer->GetMouseControlHelp()),
              "1. Left click to navigate around the viewer.\n\n2. Left click on any function to move it around.\n\n"
              "3. Use the middle mouse button to zoom in and out.");
}
} // namespace
} // namespace editortest
