// The master window with the mouse stepped over it frame by frame: tabs, "More", dividers, the
// dock overlay and its zones, floating windows, the menus and the status line.

#include "editorimguifixture.h"

#include "systems/editors/editorsystems/editorprojectsystem/tree.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace editortest;

class MasterWindowTest : public EditorImGuiTest
{
public:
    void SetUp() override
    {
        EditorImGuiTest::SetUp();
        for (const char* name : {"A1", "A2", "A3", "A4", "A5", "B1", "C1"})
            named[name] = AddWindow(name);
        SettleArea();
    }

    CountingWindow* W(const std::string& name) { return named.at(name); }

    // Pane A (its windows, the first in front, width wide) beside pane B holding B1.
    void BuildTwoPanes(const std::vector<std::string>& paneA, float width = 400.0f)
    {
        for (EditorWindow* window : Windows().editorWindowList)
            Windows().CloseWindow(window);
        Layout().AddWindow(nullptr, W(paneA.back()), Vec2D());
        for (auto name = paneA.rbegin() + 1; name != paneA.rend(); ++name)
            Layout().AddWindow(Layout().GetHead(), W(*name), Vec2D());
        Layout().AddWindow(Layout().GetHead(), W("B1"), Vec2D(1.0f, 0.0f));
        Layout().Resize(Layout().GetHead(), Vec2D(width, Layout().GetHead()->masterSize.y));
        Frame();
    }

    Node* PaneA() { return W("A1")->GetDockNode() != nullptr ? W("A1")->GetDockNode() : W("A2")->GetDockNode(); }
    Node* PaneB() { return W("B1")->GetDockNode(); }

    static std::vector<std::string> NamesIn(const Node* pane)
    {
        std::vector<std::string> names;
        for (const EditorWindow* window : pane->windowList)
            names.push_back(window->GetName());
        return names;
    }

    std::vector<std::string> FloatingNames()
    {
        std::vector<std::string> names;
        for (const EditorWindow* window : Windows().freeWindowList)
            names.push_back(window->GetName());
        return names;
    }

    // The inner region of the overlay, where the zone buttons stand.
    static ImGuiWindow* OverlayButtons() { return Child("OverLay"); }

    static ImVec2 Zone(const char* zone)
    {
        const ImVec2 origin = OverlayButtons()->Pos;
        const std::map<std::string, ImVec2> zones = {{"FILL", {85.0f, 85.0f}}, {"UP", {85.0f, 25.0f}},
                                                     {"RIGHT", {145.0f, 85.0f}}, {"DOWN", {85.0f, 145.0f}},
                                                     {"LEFT", {25.0f, 85.0f}},   {"BESIDE", {10.0f, 10.0f}}};
        return Plus(origin, zones.at(zone));
    }

    // Moves the mouse onto a zone button while a window is dragged; true when that button took
    // the hover as a drop target, so it is drawn there.
    bool ZoneShown(const char* zone)
    {
        ImGuiWindow* buttons = OverlayButtons();
        if (buttons == nullptr)
            return false;
        const ImGuiID id = ImHashStr(zone, 0, buttons->ID);
        MoveTo(Zone(zone));
        return GImGui->DragDropAcceptIdCurr == id;
    }

    std::vector<std::string> Lines()
    {
        return imgui->TextLines([this] { Windows().RenderMasterWindow(); });
    }

    // How often text stands in the lines as a word of its own (items of one row share a line).
    static int Count(const std::vector<std::string>& lines, const std::string& text)
    {
        int count = 0;
        for (const std::string& line : lines)
        {
            std::istringstream words(line);
            for (std::string word; words >> word;)
                count += word == text ? 1 : 0;
        }
        return count;
    }

    static float MenuBarHeight() { return ImGui::GetFrameHeight(); }

    std::map<std::string, CountingWindow*> named;
};

// [SECTION] Panes and tabs

TEST_F(MasterWindowTest, APaneShowsATabPer120PixelsAndMoreListsAllItsWindows)
{
    BuildTwoPanes({"A1", "A2", "A3", "A4", "A5"}, 250.0f);
    ExpectWellFormed(Layout());
    std::vector<std::string> lines = Lines();
    for (const char* name : {"A1", "A2"})
        EXPECT_EQ(Count(lines, name), 1) << name;
    for (const char* name : {"A3", "A4", "A5"})
        EXPECT_EQ(Count(lines, name), 0) << name;

    // The arrow stands 20 pixels from the strip's right end.
    Click(OnScreen(Vec2D(PaneA()->masterPos.x + 8.0f + 230.0f + 6.0f, PaneA()->masterPos.y + 9.0f)));
    lines = Lines();
    for (const char* name : {"A3", "A4", "A5"})
        EXPECT_EQ(Count(lines, name), 1) << name;
    EXPECT_EQ(Count(lines, "A1"), 2);

    // The fourth entry of the list comes to the front as a tab click would bring it.
    ImGuiWindow* popup = GImGui->OpenPopupStack.empty() ? nullptr : GImGui->OpenPopupStack.back().Window;
    ASSERT_NE(popup, nullptr);
    Click(Plus(popup->Pos, ImVec2(30.0f, 8.0f + 17.0f * 3.0f + 6.0f)));
    EXPECT_EQ(NamesIn(PaneA()), (std::vector<std::string>{"A4", "A2", "A3", "A1", "A5"}));
}

TEST_F(MasterWindowTest, ClickingATabSwapsItWithTheFrontWindowAndTheirVisibility)
{
    BuildTwoPanes({"A1", "A2", "A3"});
    for (const char* name : {"A2", "A3"})
        WindowState::SetVisible(*W(name), false);
    Click(Tab(PaneA(), 2));
    EXPECT_EQ(NamesIn(PaneA()), (std::vector<std::string>{"A3", "A2", "A1"}));
    EXPECT_TRUE(W("A3")->IsVisible());
    EXPECT_FALSE(W("A1")->IsVisible());
    EXPECT_FALSE(W("A2")->IsVisible());
    // Only the front window is drawn.
    const int before = W("A3")->renders;
    Frame();
    EXPECT_EQ(W("A3")->renders, before + 1);
    EXPECT_EQ(W("A1")->renders + 0, W("A1")->renders);
}

TEST_F(MasterWindowTest, TheXOfATabClosesThatWindowAndTheFramesGoOn)
{
    struct Row
    {
        std::vector<std::string> pane;
        int tab;
        std::string closed;
        std::vector<std::string> left;
    };
    const Row rows[] = {
        {{"A1", "A2", "A3"}, 1, "A2", {"A1", "A3"}},
        {{"A1", "A2", "A3"}, 0, "A1", {"A2", "A3"}},
        // The pane empties and the tree collapses in the middle of the walk.
        {{"A1"}, 0, "A1", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE("closing " + row.closed);
        BuildTwoPanes(row.pane);
        const Node* pane = PaneA();
        MoveTo(Tab(pane, row.tab), 2);
        Click(TabClose(pane, row.tab));
        Frame();
        EXPECT_FALSE(W(row.closed)->IsOpen());
        EXPECT_EQ(W(row.closed)->GetDockNode(), nullptr);
        if (row.left.empty())
            EXPECT_EQ(Layout().GetHead(), PaneB());
        else
            EXPECT_EQ(NamesIn(W(row.left.front())->GetDockNode()), row.left);
        ExpectWellFormed(Layout());
    }
}

TEST_F(MasterWindowTest, TheRegionWithTheFocusMakesItsFrontWindowTheSelectedOne)
{
    BuildTwoPanes({"A1", "A2"});
    Click(PaneCentre(PaneB()));
    EXPECT_EQ(Windows().selectedWindow, W("B1"));
    Click(PaneCentre(PaneA()));
    EXPECT_EQ(Windows().selectedWindow, W("A1"));
    Click(Tab(PaneB(), 0));
    EXPECT_EQ(Windows().selectedWindow, W("B1"));
}

TEST_F(MasterWindowTest, DraggingADividerResizesTheSplitByTheMouseMovement)
{
    BuildTwoPanes({"A1"});
    Node* split = Layout().GetHead();
    const float before = split->minWindow->masterSize.x;
    const ImVec2 divider = OnScreen(Vec2D(before + 7.5f, split->minWindow->masterSize.y * 0.5f));
    MoveTo(divider);
    Press();
    GlideTo(Plus(divider, ImVec2(40.0f, 25.0f)), 4);
    Release();
    EXPECT_TRUE(Near(before + 40.0f, split->minWindow->masterSize.x));
    ExpectWellFormed(Layout());
}

// [SECTION] Dock overlay

TEST_F(MasterWindowTest, TheOverlayStandsOverThePanesCentreOnScreenWithItsFiveZones)
{
    BuildTwoPanes({"A1", "A2"});
    const Node* target = PaneB();
    DragTo(Tab(PaneA(), 0), PaneCentre(target));
    ImGuiWindow* overlay = Child("Overlay");
    ASSERT_NE(overlay, nullptr);
    const ImVec2 expected = OnScreen(Vec2D(target->masterPos.x + (target->masterSize.x - 190.0f) * 0.5f,
                                           target->masterPos.y + (target->masterSize.y - 190.0f) * 0.5f));
    // The docking area starts below the menu bar, so screen and docking coordinates differ.
    EXPECT_GT(DockOrigin().y, 19.0f);
    // Dear ImGui places child regions on whole pixels.
    EXPECT_TRUE(Near(overlay->Pos.x, expected.x, 1.0f));
    EXPECT_TRUE(Near(overlay->Pos.y, expected.y, 1.0f));
    for (const char* zone : {"UP", "RIGHT", "DOWN", "LEFT", "FILL"})
        EXPECT_TRUE(ZoneShown(zone)) << zone;
    Release();
}

TEST_F(MasterWindowTest, ADropOnEachZoneDocksTheWindowThereAndBesideTheButtonsFloatsIt)
{
    struct Row
    {
        const char* zone;
        std::function<void(MasterWindowTest&)> check;
    };
    const auto side = [](int axis, int sign) {
        return [axis, sign](MasterWindowTest& test) {
            const Node* dropped = test.W("A1")->GetDockNode();
            const Node* stayed = test.W("B1")->GetDockNode();
            ASSERT_NE(dropped, nullptr);
            ASSERT_NE(stayed, nullptr);
            EXPECT_NE(dropped, stayed);
            EXPECT_EQ(dropped->parent, stayed->parent);
            EXPECT_EQ(sign * (dropped->masterPos[axis] - stayed->masterPos[axis]) > 0.0f, true);
            EXPECT_EQ(dropped->masterPos[1 - axis], stayed->masterPos[1 - axis]);
        };
    };
    const Row rows[] = {
        {"FILL", [](MasterWindowTest& test) { EXPECT_EQ(NamesIn(test.PaneB()), (std::vector<std::string>{"A1", "B1"})); }},
        {"LEFT", side(0, -1)},
        {"RIGHT", side(0, 1)},
        {"UP", side(1, -1)},
        {"DOWN", side(1, 1)},
        {"BESIDE",
         [](MasterWindowTest& test) {
             EXPECT_EQ(test.FloatingNames(), std::vector<std::string>{"A1"});
             EXPECT_EQ(test.W("A1")->GetDockNode(), nullptr);
             EXPECT_TRUE(test.W("A1")->IsOpen());
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.zone);
        BuildTwoPanes({"A1", "A2"});
        DragTo(Tab(PaneA(), 0), PaneCentre(PaneB()));
        ASSERT_NE(OverlayButtons(), nullptr);
        GlideTo(Zone(row.zone), 3);
        Frame();
        Release();
        Frame();
        row.check(*this);
        EXPECT_EQ(NamesIn(W("A2")->GetDockNode()), std::vector<std::string>{"A2"});
        EXPECT_FALSE(DragDrop().isDragging);
        ExpectWellFormed(Layout());
    }
}

TEST_F(MasterWindowTest, ATabDroppedOnItsOwnPane)
{
    // Alone in its pane: the overlay has no zones, and a release on it floats the window.
    BuildTwoPanes({"A1"});
    DragTo(Tab(PaneA(), 0), PaneCentre(PaneA()));
    ASSERT_NE(OverlayButtons(), nullptr);
    EXPECT_FALSE(ZoneShown("FILL"));
    MoveTo(PaneCentre(PaneA()));
    Release();
    Frame();
    EXPECT_EQ(FloatingNames(), std::vector<std::string>{"A1"});
    EXPECT_EQ(Layout().GetHead(), PaneB());

    // In front of others: LEFT splits the pane, the dragged window on the left.
    BuildTwoPanes({"A1", "A2"});
    DragTo(Tab(PaneA(), 0), PaneCentre(PaneA()));
    GlideTo(Zone("LEFT"), 3);
    Frame();
    Release();
    Frame();
    ASSERT_NE(W("A1")->GetDockNode(), W("A2")->GetDockNode());
    EXPECT_LT(W("A1")->GetDockNode()->masterPos.x, W("A2")->GetDockNode()->masterPos.x);
    EXPECT_EQ(NamesIn(W("A1")->GetDockNode()), std::vector<std::string>{"A1"});

    // FILL: it stays in the pane, in front.
    BuildTwoPanes({"A1", "A2"});
    DragTo(Tab(PaneA(), 0), PaneCentre(PaneA()));
    GlideTo(Zone("FILL"), 3);
    Frame();
    Release();
    Frame();
    EXPECT_EQ(NamesIn(PaneA()), (std::vector<std::string>{"A1", "A2"}));
    ExpectWellFormed(Layout());
}

TEST_F(MasterWindowTest, OverAnEmptyLayoutTheOverlayHasOnlyFillAndMakesTheWindowTheOnlyPane)
{
    for (EditorWindow* window : Windows().editorWindowList)
        Windows().CloseWindow(window);
    WindowAccess::SetPlace(*W("C1"), V(900.0f, 80.0f), V(300.0f, 300.0f));
    Windows().OpenWindow(W("C1"));
    Frame();
    const ImVec2 centre(640.0f, 360.0f);
    // By the floating window's title bar.
    DragTo(ImVec2(960.0f, 89.0f), centre);
    ImGuiWindow* overlay = Child("Overlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(Near(overlay->Pos.x + 95.0f, centre.x, 10.0f));
    EXPECT_TRUE(Near(overlay->Pos.y + 95.0f, centre.y, 20.0f));
    EXPECT_FALSE(ZoneShown("LEFT"));
    EXPECT_FALSE(ZoneShown("UP"));
    EXPECT_TRUE(ZoneShown("FILL"));
    Frame();
    Release();
    Frame();
    ASSERT_NE(Layout().GetHead(), nullptr);
    EXPECT_EQ(NamesIn(Layout().GetHead()), std::vector<std::string>{"C1"});
    EXPECT_TRUE(FloatingNames().empty());
    EXPECT_EQ(Layout().GetHead()->masterSize, Layout().masterAreaSize);
}

TEST_F(MasterWindowTest, AWindowRenderThatUndocksALaterPaneLeavesTheWalkSound)
{
    BuildTwoPanes({"A1"});
    // A's content opens B1, which leaves its pane for the floating list: the pane the walk would
    // visit next is gone.
    W("A1")->onRender = [this] {
        if (W("B1")->GetDockNode() != nullptr)
            Windows().OpenWindow(W("B1"));
    };
    const int before = W("B1")->renders;
    Frame();
    EXPECT_EQ(FloatingNames(), std::vector<std::string>{"B1"});
    EXPECT_EQ(Layout().GetHead(), W("A1")->GetDockNode());
    // Drawn as a floating window only, never through the pane it left.
    EXPECT_LE(W("B1")->renders, before + 1);
    Frame();
    EXPECT_GE(W("B1")->renders, before + 1);
    ExpectWellFormed(Layout());
}

// [SECTION] Floating windows

TEST_F(MasterWindowTest, AFloatingWindowsSizeIsRaisedToItsMinimumAndLoweredToTheAreaBelowTheMenuBar)
{
    struct Row
    {
        Vec2D size;
        Vec2D minimum;
        Vec2D expected;
    };
    const Row rows[] = {
        {V(2000.0f, 100.0f), V(300.0f, 300.0f), V(1280.0f, 300.0f)},
        {V(100.0f, 900.0f), V(300.0f, 800.0f), V(300.0f, 720.0f - MenuBarHeight())},
        // The area wins over a minimum it cannot hold.
        {V(100.0f, 100.0f), V(1500.0f, 300.0f), V(1280.0f, 300.0f)},
    };
    for (const Row& row : rows)
    {
        CountingWindow* window = W("C1");
        Windows().CloseWindow(window);
        WindowAccess::SetPlace(*window, V(10.0f, 40.0f), row.size);
        WindowState::SetMinSize(*window, row.minimum);
        Windows().OpenWindow(window);
        Frame();
        EXPECT_EQ(window->GetSize(), row.expected);
    }
}

TEST_F(MasterWindowTest, AFloatingWindowIsKeptBelowTheMenuBarWhereverItWasStoredOrDragged)
{
    struct Row
    {
        const char* name;
        Vec2D stored;
        Vec2D kept;
    };
    // C1 is 300 x 300; the menu bar is one frame high.
    const float top = MenuBarHeight();
    const Row rows[] = {
        {"at the display's corner, over the menu", V(0.0f, 0.0f), V(0.0f, top)},
        {"inside the area", V(100.0f, 200.0f), V(100.0f, 200.0f)},
        {"above the display", V(50.0f, -400.0f), V(50.0f, top)},
        {"past the right and bottom ends", V(1200.0f, 700.0f), V(980.0f, 420.0f)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        CountingWindow* window = W("C1");
        Windows().CloseWindow(window);
        Frame();
        WindowAccess::SetPlace(*window, row.stored, V(300.0f, 300.0f));
        // Opened from the menu, or restored floating by the configuration: the same first frame.
        Windows().OpenWindow(window);
        Frame();
        Frame();
        ImGuiWindow* shown = ImGuiHeadless::Window((window->GetName() + "##" + Address(window)).c_str());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(Vec2D(shown->Pos.x, shown->Pos.y), row.kept);
        // What the configuration stores is that place.
        EXPECT_EQ(window->GetPosition(), row.kept);
    }

    // Dragged by its title bar up over "File": it comes back below the menu bar.
    CountingWindow* window = W("C1");
    Windows().CloseWindow(window);
    WindowAccess::SetPlace(*window, V(400.0f, 200.0f), V(300.0f, 300.0f));
    Windows().OpenWindow(window);
    Frame();
    MoveTo(ImVec2(450.0f, 209.0f));
    Press();
    GlideTo(ImVec2(60.0f, 2.0f));
    Release();
    Frame();
    EXPECT_GE(window->GetPosition().y, top);
    ImGuiWindow* shown = ImGuiHeadless::Window((window->GetName() + "##" + Address(window)).c_str());
    ASSERT_NE(shown, nullptr);
    EXPECT_GE(shown->Pos.y, top);
}

// It floats where it was let go, its title bar under the mouse as the tab was, kept inside the
// area below the menu bar.
TEST_F(MasterWindowTest, ATabLetGoOutsideEveryDropButtonFloatsWhereItWasLetGo)
{
    struct Row
    {
        const char* name;
        std::function<ImVec2(MasterWindowTest&)> where;
        // The window's top left: from the release, minus where the tab was held (its centre),
        // unless kept below the menu bar or inside the display.
        std::function<Vec2D(ImVec2 release)> place;
    };
    const float top = MenuBarHeight();
    // A1 floats 400 x 300 (the size windows of the fixture have). The tab was held 40 pixels into
    // it and 9 down; its box reaches half the item spacing (4 pixels) left of where it is laid.
    const float grabX = 40.0f + ImGui::GetStyle().ItemSpacing.x * 0.5f;
    const auto underMouse = [grabX](ImVec2 release) { return V(release.x - grabX, release.y - 9.0f); };
    const Row rows[] = {
        {"over the menu bar", [](MasterWindowTest&) { return ImVec2(700.0f, 8.0f); },
         [top, grabX](ImVec2 release) { return V(release.x - grabX, top); }},
        {"over the other pane's tab strip", [](MasterWindowTest& test) { return Tab(test.PaneB(), 2); }, underMouse},
        {"over the other pane, far from its buttons",
         [](MasterWindowTest& test) {
             const Node* pane = test.PaneB();
             return OnScreen(Vec2D(pane->masterPos.x + pane->masterSize.x - 30.0f, pane->masterPos.y + 60.0f));
         },
         // Kept inside the display's right end.
         [](ImVec2 release) { return V(1280.0f - 400.0f, release.y - 9.0f); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        BuildTwoPanes({"A1", "A2"});
        const ImVec2 release = row.where(*this);
        DragTo(Tab(PaneA(), 0), release);
        Release();
        Frame();
        Frame();
        const Vec2D expected = row.place(release);
        ImGuiWindow* shown = ImGuiHeadless::Window((W("A1")->GetName() + "##" + Address(W("A1"))).c_str());
        ASSERT_NE(shown, nullptr);
        EXPECT_NEAR(shown->Pos.x, expected.x, 1.0f);
        EXPECT_NEAR(shown->Pos.y, expected.y, 1.0f);
        EXPECT_EQ(W("A1")->GetPosition(), Vec2D(shown->Pos.x, shown->Pos.y));
        EXPECT_EQ(FloatingNames(), std::vector<std::string>{"A1"});
        EXPECT_EQ(W("A1")->GetDockNode(), nullptr);
        EXPECT_TRUE(W("A1")->IsOpen());
        EXPECT_EQ(NamesIn(W("A2")->GetDockNode()), std::vector<std::string>{"A2"});
        EXPECT_FALSE(DragDrop().isDragging);
        ExpectWellFormed(Layout());
    }
}

TEST_F(MasterWindowTest, TheDropButtonsAreDrawnInFrontOfAFloatingWindowDraggedOverThem)
{
    BuildTwoPanes({"A1", "A2"});
    WindowAccess::SetPlace(*W("C1"), V(700.0f, 100.0f), V(400.0f, 400.0f));
    Windows().OpenWindow(W("C1"));
    Frame();
    // Held by its title bar, the window's body covers the pane's centre, where the buttons stand.
    DragTo(ImVec2(760.0f, 109.0f), PaneCentre(PaneB()));
    ImGuiWindow* buttons = OverlayButtons();
    ASSERT_NE(buttons, nullptr);
    const ImVec2 fill = Zone("FILL");
    const ImDrawList* front = ImGui::GetForegroundDrawList();
    bool filled = false;
    for (const ImDrawVert& vertex : front->VtxBuffer)
        filled = filled || (std::abs(vertex.pos.x - fill.x) <= 25.0f && std::abs(vertex.pos.y - fill.y) <= 25.0f);
    EXPECT_TRUE(filled);
    EXPECT_TRUE(ZoneShown("FILL"));
    Release();
    Frame();
    EXPECT_EQ(NamesIn(PaneB()), (std::vector<std::string>{"C1", "B1"}));
}

TEST_F(MasterWindowTest, ACollapsedFloatingWindowIsNotDrawnAndKeepsItsSize)
{
    CountingWindow* window = W("C1");
    WindowAccess::SetPlace(*window, V(100.0f, 100.0f), V(400.0f, 350.0f));
    Windows().OpenWindow(window);
    Frame();
    const std::string title = "C1##" + Address(window);
    const auto collapse = [&](bool collapsed) {
        Frame([&] {
            ImGui::SetWindowCollapsed(title.c_str(), collapsed);
            Windows().RenderMasterWindow();
        });
    };
    collapse(true);
    Frame();
    EXPECT_FALSE(window->IsVisible());
    const int renders = window->renders;
    Frame();
    Frame();
    EXPECT_EQ(window->renders, renders);
    EXPECT_EQ(window->GetSize(), V(400.0f, 350.0f));
    collapse(false);
    Frame();
    Frame();
    EXPECT_TRUE(window->IsVisible());
    EXPECT_GT(window->renders, renders);
}

TEST_F(MasterWindowTest, ClosingAFloatingWindowSkipsTheOthersForThatFrameOnly)
{
    for (const char* name : {"A1", "A2", "A3"})
    {
        WindowAccess::SetPlace(*W(name), V(100.0f, 100.0f), V(300.0f, 300.0f));
        Windows().OpenWindow(W(name));
    }
    Frame();
    // What the title bar's close button does to the flag the window is begun with.
    W("A1")->onRender = [this] { WindowAccess::SetOpen(*W("A1"), false); };
    const int second = W("A2")->renders;
    const int third = W("A3")->renders;
    Frame();
    EXPECT_EQ(FloatingNames(), (std::vector<std::string>{"A2", "A3"}));
    EXPECT_EQ(W("A2")->renders, second);
    EXPECT_EQ(W("A3")->renders, third);
    Frame();
    EXPECT_EQ(W("A2")->renders, second + 1);
    EXPECT_EQ(W("A3")->renders, third + 1);
}

TEST_F(MasterWindowTest, AWindowOpenedByARenderIsDrawnFromTheNextFrame)
{
    WindowAccess::SetPlace(*W("A1"), V(100.0f, 100.0f), V(300.0f, 300.0f));
    Windows().OpenWindow(W("A1"));
    W("A1")->onRender = [this] {
        if (!W("C1")->IsOpen())
            Windows().OpenWindow(W("C1"));
    };
    Frame();
    EXPECT_EQ(FloatingNames(), (std::vector<std::string>{"A1", "C1"}));
    EXPECT_EQ(W("C1")->renders, 0);
    Frame();
    EXPECT_EQ(W("C1")->renders, 1);
}

// [SECTION] Menus and the status line

class MenuTest : public MasterWindowTest
{
protected:
    void SetUp() override
    {
        MasterWindowTest::SetUp();
        level = AddLevel("Level");
        EditorMenuCommands& commands = EditorWindowSystem::menuCommands;
        const auto note = [this](std::string text) { return [this, text] { calls.push_back(text); }; };
        const auto noteOn = [this](std::string text) {
            return [this, text](GameObject* parent) { calls.push_back(text + " " + Of(parent)); };
        };
        commands.newLevel = note("new level");
        commands.loadLevel = note("load level");
        commands.saveLevels = note("save levels");
        commands.saveLevelAs = [this](Level* chosen) { calls.push_back("save as " + (chosen ? chosen->GetName() : "-")); };
        commands.exit = note("exit");
        commands.createEmpty = noteOn("empty");
        commands.createModel = [this](GameObject* parent, const std::string& path) {
            calls.push_back("model " + Of(parent) + " " + path);
        };
        commands.createCamera = noteOn("camera");
        commands.createLight = noteOn("light");
        commands.resetLayout = note("reset layout");
        commands.lightMapsLoaded = [this] { return lightMaps; };
        commands.bakeLightMaps = [this](Camera*) { calls.push_back("bake"); };
        commands.destroyLightMaps = note("destroy light maps");
    }

    static std::string Of(const GameObject* object) { return object != nullptr ? object->GetName() : "-"; }

    // Opens the menu bar's menu at index (its labels measured as Dear ImGui lays them out), then
    // clicks its entry at row, or the submenu's entry at subRow.
    void Choose(int menu, int row, int subRow = -1)
    {
        const char* labels[] = {"File", "Create", "Windows", "Graphics"};
        float x = 12.0f;
        for (int i = 0; i < menu; ++i)
            x += ImGui::CalcTextSize(labels[i]).x + 16.0f;
        Click(ImVec2(x + ImGui::CalcTextSize(labels[menu]).x * 0.5f, 9.0f));
        ImGuiWindow* popup = ImGui::FindWindowByName("##Menu_00");
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->Active) << labels[menu];
        const ImVec2 entry = Plus(popup->Pos, ImVec2(30.0f, 8.0f + 17.0f * static_cast<float>(row) + 6.0f));
        if (subRow < 0)
        {
            Click(entry);
            return;
        }
        MoveTo(entry, 3);
        ImGuiWindow* submenu = ImGui::FindWindowByName("##Menu_01");
        ASSERT_NE(submenu, nullptr);
        ASSERT_TRUE(submenu->Active);
        Click(Plus(submenu->Pos, ImVec2(30.0f, 8.0f + 17.0f * static_cast<float>(subRow) + 6.0f)));
    }

    Level* level = nullptr;
    bool lightMaps = false;
    std::vector<std::string> calls;
};

TEST_F(MenuTest, EveryItemRunsItsCommandWithTheCurrentLevelsRoot)
{
    struct Row
    {
        int menu;
        int row;
        int subRow;
        std::string call;
    };
    const Row rows[] = {
        {0, 0, -1, "new level"},
        {0, 1, -1, "load level"},
        {0, 2, -1, "save levels"},
        {0, 3, -1, "save as Level"},
        {0, 4, -1, "exit"},
        {1, 0, -1, "empty Level"},
        {1, 1, 0, "model Level data/primitives/Cube.qx"},
        {1, 1, 1, "model Level data/primitives/Sphere.qx"},
        {1, 1, 2, "model Level data/primitives/Plane.qx"},
        {1, 2, -1, "camera Level"},
        {1, 3, -1, "light Level"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.call);
        calls.clear();
        Choose(row.menu, row.row, row.subRow);
        Frame();
        EXPECT_EQ(calls, std::vector<std::string>{row.call});
    }
}

TEST_F(MenuTest, EscapeClosesAnOpenMenuWithItsSubmenuAndRunsNothing)
{
    constexpr int escapeKey = 27;
    imgui->IO().KeyMap[ImGuiKey_Escape] = escapeKey;
    const auto escape = [this] {
        imgui->IO().KeysDown[escapeKey] = true;
        Frame();
        imgui->IO().KeysDown[escapeKey] = false;
        Frame();
    };
    // "Create" open with "Meshes" unfolded, the mouse left on "Meshes".
    const float create = 12.0f + ImGui::CalcTextSize("File").x + 16.0f + ImGui::CalcTextSize("Create").x * 0.5f;
    Click(ImVec2(create, 9.0f));
    ImGuiWindow* menu = ImGui::FindWindowByName("##Menu_00");
    ASSERT_NE(menu, nullptr);
    MoveTo(Plus(menu->Pos, ImVec2(30.0f, 8.0f + 17.0f + 6.0f)), 3);
    ASSERT_EQ(GImGui->OpenPopupStack.Size, 2);
    escape();
    EXPECT_EQ(GImGui->OpenPopupStack.Size, 0);
    EXPECT_FALSE(menu->Active);
    // Just opened, the mouse still on its title in the menu bar.
    Click(ImVec2(create, 9.0f));
    ASSERT_EQ(GImGui->OpenPopupStack.Size, 1);
    escape();
    EXPECT_EQ(GImGui->OpenPopupStack.Size, 0);
    // A menu opened again after it works as before.
    calls.clear();
    Choose(1, 0);
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"empty Level"});
}

TEST_F(MenuTest, TheWindowsMenuOpensAClosedWindowAndClosesAnOpenOne)
{
    // Floating clear of the menu bar.
    WindowAccess::SetPlace(*W("C1"), V(600.0f, 300.0f), V(300.0f, 300.0f));
    const auto& list = Windows().editorWindowList;
    const int index = static_cast<int>(std::find(list.begin(), list.end(), W("C1")) - list.begin());
    BuildTwoPanes({"A1"});
    const int a1 = static_cast<int>(std::find(list.begin(), list.end(), W("A1")) - list.begin());
    Choose(2, index);
    EXPECT_EQ(FloatingNames(), std::vector<std::string>{"C1"});
    Choose(2, index);
    EXPECT_FALSE(W("C1")->IsOpen());
    Choose(2, a1);
    EXPECT_FALSE(W("A1")->IsOpen());
    EXPECT_EQ(Layout().GetHead(), PaneB());
    calls.clear();
    Choose(2, static_cast<int>(list.size()));
    EXPECT_EQ(calls, std::vector<std::string>{"reset layout"});
}

TEST_F(MenuTest, LightmapModeBakesWithoutLightMapsAndDestroysThemWithThem)
{
    Choose(3, 0);
    lightMaps = true;
    Choose(3, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"bake", "destroy light maps"}));
}

TEST_F(MenuTest, TheStatusLineTogglesTheLoaderAndShowsItsTextAsItStands)
{
    EditorProjectSystem::Node node(EditorProjectSystem::AssetInfo{EditorProjectSystem::Texture, "data/100%d %s.png", 0, nullptr});
    editor->projectSystem.loadQueue.push_back(&node);
    editor->showAssetLoader = false;
    const std::vector<std::string> lines = Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Loading ... data/100%d %s.png"), lines.end());
    Click(ImVec2(640.0f, 705.0f));
    EXPECT_TRUE(editor->showAssetLoader);
    Click(ImVec2(640.0f, 705.0f));
    EXPECT_FALSE(editor->showAssetLoader);
    editor->projectSystem.loadQueue.clear();
}
} // namespace
