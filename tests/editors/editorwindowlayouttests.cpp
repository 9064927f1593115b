/*
 * Checks the tree that docks editor windows. A node is either a pane, whose windowList holds its
 * tabs, or a split with a first child (minWindow) and a second (middleWindow) 15 pixels apart. The
 * cases build a tree with AddWindow, change it by resizing, closing, clearing or copying, and then
 * compare rectangles, tab order and dock records. Most expected numbers follow from one area of
 * 1000 x 600, which is set before the first window goes in because the root pane takes its size
 * from it. Ownership is checked by counting live objects by type name.
 */
#include "editorfixture.h"

#include "systems/core/reflection/functiondata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace editortest;

namespace
{
// The direction argument of AddWindow. Zero adds the window as a tab of the given pane. A unit
// vector splits the pane along its axis: a positive component makes the new window the second
// child, a negative one the first. Y grows downwards, so down is positive.
const Vec2D fill(0.0f, 0.0f);
const Vec2D right(1.0f, 0.0f);
const Vec2D left(-1.0f, 0.0f);
const Vec2D down(0.0f, 1.0f);
const Vec2D up(0.0f, -1.0f);

// GoogleTest builds a new fixture object for each test, so a test starts with an empty layout and
// null window pointers. A test that loops over cases gets no such reset between rounds and assigns
// a fresh layout itself.
class EditorWindowLayoutTest : public EditorTest
{
protected:
    // A layout of area 1000 x 600 whose head pane holds a.
    void StartWith(EditorWindow* window)
    {
        layout.masterAreaSize = V(1000.0f, 600.0f);
        layout.AddWindow(nullptr, window, fill);
    }

    // Read again after each change rather than kept: closing the last window makes the root null,
    // and assigning a layout replaces the whole tree.
    Node* Head() const { return layout.GetHead(); }

    // Three panes side by side: a | b | c, the right two in a split of their own.
    void ThreeColumns()
    {
        a = MakeWindow("a");
        b = MakeWindow("b");
        c = MakeWindow("c");
        StartWith(a);
        layout.AddWindow(Head(), b, right);
        // The second child is still b's pane here, so this splits b's half only. The tree then has
        // five nodes, three panes and two splits. Pane a is 492.5 wide; b and c get (492.5 - 15) /
        // 2 = 238.75 each, starting at x = 507.5 and at 507.5 + 238.75 + 15 = 761.25.
        layout.AddWindow(Head()->middleWindow, c, right);
    }

    EditorWindowLayout layout;
    EditorWindow* a = nullptr;
    EditorWindow* b = nullptr;
    EditorWindow* c = nullptr;
};

// Compares position and size field by field, so that a failure names the one that is off.
// Positions are measured from the corner of the whole area, not from the parent node.
void ExpectRect(const Node* node, Vec2D position, Vec2D size)
{
    // A fatal assertion in a helper returns from the helper only: a null node is reported without
    // being read, and the calling test goes on.
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(Near(position.x, node->masterPos.x)) << "x";
    EXPECT_TRUE(Near(position.y, node->masterPos.y)) << "y";
    EXPECT_TRUE(Near(size.x, node->masterSize.x)) << "width";
    EXPECT_TRUE(Near(size.y, node->masterSize.y)) << "height";
}

TEST_F(EditorWindowLayoutTest, AnEmptyLayoutTakesItsFirstWindowAsARootPaneOverTheWholeArea)
{
    // A layout with no root must still be iterable, as an empty range.
    EXPECT_EQ(layout.begin(), layout.end());
    EditorWindow* window = MakeWindow("a");
    StartWith(window);
    ExpectRect(Head(), V(0.0f, 0.0f), V(1000.0f, 600.0f));
    EXPECT_EQ(Head()->windowList, std::vector<EditorWindow*>{window});
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->GetDockNode(), Head());
    ExpectWellFormed(layout);
}

// Each direction splits the pane into the new window's pane and one holding the old windows, on
// the side the direction names, each (size - 15) / 2 along the axis.
TEST_F(EditorWindowLayoutTest, EachDirectionSplitsThePaneOnItsSide)
{
    struct Case
    {
        Vec2D direction;
        // True when the new window's pane is expected as the first child, which is the case for
        // the negative directions.
        bool newFirst;
        Vec2D firstPos, firstSize, secondPos, secondSize;
    };
    // Across the width a pane gets (1000 - 15) / 2 = 492.5 and the second starts at 492.5 + 15 =
    // 507.5. Down the height it is (600 - 15) / 2 = 292.5 and 307.5. Opposite directions give the
    // same rectangles and differ only in which child holds the new window.
    const Case cases[] = {
        {right, false, V(0, 0), V(492.5f, 600), V(507.5f, 0), V(492.5f, 600)},
        {left, true, V(0, 0), V(492.5f, 600), V(507.5f, 0), V(492.5f, 600)},
        {down, false, V(0, 0), V(1000, 292.5f), V(0, 307.5f), V(1000, 292.5f)},
        {up, true, V(0, 0), V(1000, 292.5f), V(0, 307.5f), V(1000, 292.5f)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.direction));
        // Drops the tree of the round before. StartWith passes a null target, which is meant for a
        // layout without a root.
        layout = EditorWindowLayout();
        EditorWindow* old = MakeWindow("old");
        EditorWindow* added = MakeWindow("added");
        StartWith(old);
        layout.AddWindow(Head(), added, test.direction);

        const Node* first = Head()->minWindow;
        const Node* second = Head()->middleWindow;
        EXPECT_EQ((test.newFirst ? first : second)->windowList, std::vector<EditorWindow*>{added});
        EXPECT_EQ((test.newFirst ? second : first)->windowList, std::vector<EditorWindow*>{old});
        ExpectRect(first, test.firstPos, test.firstSize);
        ExpectRect(second, test.secondPos, test.secondSize);
        // The split owns a placeholder copied from the pane's last window.
        ASSERT_EQ(Head()->windowList.size(), 1u);
        EXPECT_EQ(Head()->windowList.front()->GetName(), "Empty");
        EXPECT_TRUE(Head()->windowList.front()->GetSize() == old->GetSize());
        ExpectWellFormed(layout);
    }
}

TEST_F(EditorWindowLayoutTest, FillPutsTheWindowInFrontOfThePanesTabs)
{
    EditorWindow* first = MakeWindow("first");
    EditorWindow* second = MakeWindow("second");
    EditorWindow* added = MakeWindow("added");
    StartWith(first);
    layout.AddWindow(Head(), second, fill);
    // Adding second left the order second, first. Swapping it shows that the next fill keeps the
    // tabs in whatever order they have, instead of sorting them by when they were added.
    std::swap(Head()->windowList[0], Head()->windowList[1]);
    layout.AddWindow(Head(), added, fill);
    EXPECT_EQ(Head()->windowList, (std::vector<EditorWindow*>{added, first, second}));
    EXPECT_TRUE(Head()->IsWindow());
    ExpectWellFormed(layout);
}

// The first child's size stays within 200 and what leaves the sibling 215; the second takes the rest.
TEST_F(EditorWindowLayoutTest, ResizeKeepsTheFirstChildWithinItsBounds)
{
    struct Case
    {
        float requested, first, second;
    };
    // The requested width is for the first child. 150 is raised to 200, which leaves 1000 - 15 -
    // 200 = 785. 900 is cut to 1000 - 215 = 785, which leaves the sibling its 200. 400 lies within
    // both bounds and is taken as it is, leaving 585.
    for (const Case& test : {Case{150, 200, 785}, Case{900, 785, 200}, Case{400, 400, 585}})
    {
        SCOPED_TRACE(test.requested);
        layout = EditorWindowLayout();
        StartWith(MakeWindow("a"));
        layout.AddWindow(Head(), MakeWindow("b"), right);
        layout.Resize(Head(), V(test.requested, 600.0f));
        ExpectRect(Head()->minWindow, V(0, 0), V(test.first, 600));
        ExpectRect(Head()->middleWindow, V(test.first + 15.0f, 0), V(test.second, 600));
        ExpectWellFormed(layout);
    }
}

TEST_F(EditorWindowLayoutTest, ResizeAndResizeAllOfAPaneChangeNothing)
{
    StartWith(MakeWindow("a"));
    // Both calls act on the children of a split. A root that is a single pane has none, so it goes
    // on covering the area whatever size is asked for.
    layout.Resize(Head(), V(300.0f, 300.0f));
    layout.ResizeAll(Head(), V(300.0f, 300.0f));
    ExpectRect(Head(), V(0, 0), V(1000, 600));
}

TEST_F(EditorWindowLayoutTest, ResizeScalesTheSplitsBelowTheChangedChild)
{
    ThreeColumns();
    // Taken before the resize and read after it: resizing changes the rectangles of the nodes in
    // place and does not rebuild the tree.
    const Node* inner = Head()->middleWindow;
    ExpectRect(Head()->minWindow, V(0, 0), V(492.5f, 600));
    ExpectRect(inner->minWindow, V(507.5f, 0), V(238.75f, 600));
    ExpectRect(inner->middleWindow, V(761.25f, 0), V(238.75f, 600));

    layout.Resize(Head(), V(300.0f, 600.0f));
    ExpectRect(Head()->minWindow, V(0, 0), V(300, 600));
    // The inner split starts after the gap, at 300 + 15, and takes the remaining 1000 - 315 = 685.
    ExpectRect(inner, V(315, 0), V(685, 600));
    // The inner split keeps its proportion: 685 / 492.5 of its old first child.
    EXPECT_TRUE(Near(685.0f / 492.5f * 238.75f, inner->minWindow->masterSize.x));
    ExpectWellFormed(layout);
}

TEST_F(EditorWindowLayoutTest, ResizeAllRefitsTheTreeToANewAreaAndKeepsTheMinimum)
{
    ThreeColumns();
    layout.ResizeAll(Head(), V(2000.0f, 1000.0f));
    ExpectRect(Head(), V(0, 0), V(2000, 1000));
    // At the root the gap keeps its 15 pixels and only the rest is scaled, hence 1985 / 985 and
    // not 2000 / 1000. The left pane grows from 492.5 to 992.5, still half of what lies beside the
    // gap.
    EXPECT_TRUE(Near(492.5f * 1985.0f / 985.0f, Head()->minWindow->masterSize.x));
    EXPECT_TRUE(Near(1000.0f, Head()->middleWindow->minWindow->masterSize.y));
    ExpectWellFormed(layout);

    // Three columns are raised to 600 x 200; the inner split keeps 200 per pane, and where the
    // left pane cannot have both its minimum and the inner split's 430, the inner split's room wins.
    layout.ResizeAll(Head(), V(100.0f, 100.0f));
    // The minimum counts 200 for each of the three columns and nothing for the gaps, which is why
    // the columns cannot all have 200 below.
    ExpectRect(Head(), V(0, 0), V(600, 200));
    // The inner split needs 200 + 15 + 200 = 415 and the gap before it 15 more, so the left pane
    // is left with 600 - 430 = 170, less than its own minimum.
    ExpectRect(Head()->minWindow, V(0, 0), V(170, 200));
    // The inner split starts at 170 + 15 = 185, and its second pane at 185 + 200 + 15 = 400, so
    // the right edge lands exactly on 600.
    ExpectRect(Head()->middleWindow->minWindow, V(185, 0), V(200, 200));
    ExpectRect(Head()->middleWindow->middleWindow, V(400, 0), V(200, 200));
    ExpectWellFormed(layout);
}

// A split whose stored extent leaves nothing beside its gap is refitted without dividing by zero.
TEST_F(EditorWindowLayoutTest, ARefitFromADegenerateSizeStaysFinite)
{
    ThreeColumns();
    // A width of 15 is all gap: the extent to scale from is 15 - 15 = 0, and the height is 0 as
    // well. The next line takes the size from a pane further down too, so the refit meets zeros at
    // both levels.
    Head()->masterSize = V(15.0f, 0.0f);
    Head()->middleWindow->minWindow->masterSize = V(0.0f, 0.0f);
    layout.ResizeAll(Head(), V(1000.0f, 600.0f));
    // A division by zero would leave infinity or NaN, which then spreads to positions and sizes
    // further down, so the whole tree is walked and not just the root.
    for (const Node* node : layout)
    {
        EXPECT_TRUE(std::isfinite(node->masterSize.x) && std::isfinite(node->masterSize.y));
        EXPECT_TRUE(std::isfinite(node->masterPos.x) && std::isfinite(node->masterPos.y));
    }
    ExpectRect(Head(), V(0, 0), V(1000, 600));
}

TEST_F(EditorWindowLayoutTest, ClosingOneOfSeveralTabsKeepsTheOthersInOrder)
{
    EditorWindow* first = MakeWindow("first");
    EditorWindow* second = MakeWindow("second");
    EditorWindow* third = MakeWindow("third");
    StartWith(third);
    // A fill goes to the front, so adding in reverse gives the tab order first, second, third.
    layout.AddWindow(Head(), second, fill);
    layout.AddWindow(Head(), first, fill);

    layout.CloseWindow(second);
    EXPECT_EQ(Head()->windowList, (std::vector<EditorWindow*>{first, third}));
    EXPECT_FALSE(second->IsOpen());
    EXPECT_EQ(second->GetDockNode(), nullptr);
    layout.CloseWindow(first);
    EXPECT_EQ(Head()->windowList, std::vector<EditorWindow*>{third});
    ExpectWellFormed(layout);
}

TEST_F(EditorWindowLayoutTest, ClosingTheOnlyWindowEmptiesTheLayout)
{
    EditorWindow* window = MakeWindow("a");
    StartWith(window);
    // No sibling can take the place of a root pane, so the root itself is deleted and the layout
    // is empty again.
    layout.CloseWindow(window);
    EXPECT_EQ(Head(), nullptr);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(window->GetDockNode(), nullptr);
    // The count covers live nodes of any layout, so zero means that the pane was freed and not
    // merely unlinked.
    EXPECT_EQ(LiveCount("class EditorWindowLayout::EditorWindowNode"), 0);
}

// The pane of the closed window leaves the tree: a sibling pane takes the split's place, a
// sibling split hands its children to the split.
TEST_F(EditorWindowLayoutTest, ClosingAPanesLastWindowCollapsesTheTree)
{
    struct Case
    {
        const char* name;
        // Builds the tree and returns the window to close.
        std::function<EditorWindow*()> build;
        std::function<void()> check;
    };
    // Declared outside the table because the build and check functions of a case share it by
    // reference: build sets it and check reads it after the close.
    EditorWindow* kept = nullptr;
    const Case cases[] = {
        {"pane sibling of the root split, closing the first child",
         [&] {
             StartWith(a = MakeWindow("a"));
             layout.AddWindow(Head(), kept = MakeWindow("b"), right);
             return a;
         },
         [&] {
             EXPECT_TRUE(Head()->IsWindow());
             ExpectRect(Head(), V(0, 0), V(1000, 600));
             EXPECT_EQ(Head()->windowList, std::vector<EditorWindow*>{kept});
         }},
        {"pane sibling of the root split, closing the second child",
         [&] {
             StartWith(kept = MakeWindow("a"));
             layout.AddWindow(Head(), b = MakeWindow("b"), right);
             return b;
         },
         [&] {
             EXPECT_TRUE(Head()->IsWindow());
             ExpectRect(Head(), V(0, 0), V(1000, 600));
             EXPECT_EQ(Head()->windowList, std::vector<EditorWindow*>{kept});
         }},
        {"pane sibling, the split being its parent's first child",
         [&] {
             // (a | kept) above c.
             StartWith(a = MakeWindow("a"));
             layout.AddWindow(Head(), c = MakeWindow("c"), down);
             layout.AddWindow(Head()->minWindow, kept = MakeWindow("kept"), right);
             return a;
         },
         [&] {
             ASSERT_FALSE(Head()->IsWindow());
             EXPECT_EQ(Head()->minWindow->windowList, std::vector<EditorWindow*>{kept});
             // The surviving pane takes over the rectangle of the split it replaces, the full
             // upper half, instead of keeping the right half of it.
             ExpectRect(Head()->minWindow, V(0, 0), V(1000, 292.5f));
             ExpectRect(Head()->middleWindow, V(0, 307.5f), V(1000, 292.5f));
         }},
        {"pane sibling, the split being its parent's second child",
         [&] {
             // c above (a | kept).
             StartWith(c = MakeWindow("c"));
             layout.AddWindow(Head(), a = MakeWindow("a"), down);
             layout.AddWindow(Head()->middleWindow, kept = MakeWindow("kept"), right);
             return a;
         },
         [&] {
             ASSERT_FALSE(Head()->IsWindow());
             EXPECT_EQ(Head()->middleWindow->windowList, std::vector<EditorWindow*>{kept});
             ExpectRect(Head()->minWindow, V(0, 0), V(1000, 292.5f));
             ExpectRect(Head()->middleWindow, V(0, 307.5f), V(1000, 292.5f));
         }},
        {"split sibling second: three columns lose the left one",
         [&] {
             ThreeColumns();
             return a;
         },
         [&] {
             ASSERT_FALSE(Head()->IsWindow());
             // The root stays a split and takes over b and c as its own children. The inner split,
             // now without children, is the node that goes.
             EXPECT_EQ(Head()->minWindow->windowList, std::vector<EditorWindow*>{b});
             EXPECT_EQ(Head()->middleWindow->windowList, std::vector<EditorWindow*>{c});
             // The inner split's 492.5 becomes the full 1000, and its first child is scaled by the
             // ratio of whole widths, gap included: 238.75 * 1000 / 492.5 is about 484.8.
             EXPECT_TRUE(Near(1000.0f / 492.5f * 238.75f, Head()->minWindow->masterSize.x));
             // The second child is not scaled but takes what is left, about 1000 - 484.8 - 15 =
             // 500.2, so the two columns end up slightly unequal.
             EXPECT_TRUE(Near(1000.0f - 1000.0f / 492.5f * 238.75f - 15.0f, Head()->middleWindow->masterSize.x));
         }},
        {"split sibling first: (a | b) beside c loses c",
         [&] {
             StartWith(a = MakeWindow("a"));
             layout.AddWindow(Head(), c = MakeWindow("c"), right);
             layout.AddWindow(Head()->minWindow, b = MakeWindow("b"), right);
             return c;
         },
         [&] {
             ASSERT_FALSE(Head()->IsWindow());
             EXPECT_EQ(Head()->minWindow->windowList, std::vector<EditorWindow*>{a});
             EXPECT_EQ(Head()->middleWindow->windowList, std::vector<EditorWindow*>{b});
             ExpectRect(Head(), V(0, 0), V(1000, 600));
         }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        layout = EditorWindowLayout();
        // Assigning the empty layout must have freed the tree of the previous case. A leftover
        // node would also distort the counts taken below.
        EXPECT_EQ(LiveCount("class EditorWindowLayout::EditorWindowNode"), 0);
        EditorWindow* closed = test.build();
        const int nodesBefore = LiveCount("class EditorWindowLayout::EditorWindowNode");
        // The test's own windows are of the same type and outlive the close, so their number is
        // subtracted. What remains are the placeholders, one for each split.
        const int placeholdersBefore = LiveCount("class EditorWindow") - static_cast<int>(windows.size());
        layout.CloseWindow(closed);
        test.check();
        EXPECT_FALSE(closed->IsOpen());
        EXPECT_EQ(closed->GetDockNode(), nullptr);
        EXPECT_EQ(layout.FindPane(closed), nullptr);
        // A pane and one split leave, and the split's placeholder with it.
        EXPECT_EQ(LiveCount("class EditorWindowLayout::EditorWindowNode"), nodesBefore - 2);
        EXPECT_EQ(LiveCount("class EditorWindow") - static_cast<int>(windows.size()), placeholdersBefore - 1);
        ExpectWellFormed(layout);
    }
}

// A window moved into a new pane by a split is recorded in that pane, so closing it takes the
// right pane out; a record that is out of date does not mislead the close.
TEST_F(EditorWindowLayoutTest, MovedWindowsAreRecordedInTheirNewPane)
{
    EditorWindow* moved = MakeWindow("moved");
    EditorWindow* added = MakeWindow("added");
    StartWith(moved);
    layout.AddWindow(Head(), added, right);
    EXPECT_EQ(moved->GetDockNode(), Head()->minWindow);
    EXPECT_EQ(added->GetDockNode(), Head()->middleWindow);
    ExpectWellFormed(layout);

    // Points the record at the root split, which no longer lists the window among its own, as if
    // it had not been updated when the pane was split. The close has to find the pane that really
    // holds the window.
    WindowAccess::SetDockNode(*added, Head());
    layout.CloseWindow(added);
    EXPECT_TRUE(Head()->IsWindow());
    EXPECT_EQ(Head()->windowList, std::vector<EditorWindow*>{moved});
    ExpectWellFormed(layout);
}

TEST_F(EditorWindowLayoutTest, SplitDepthFollowsTheDeepestPathAndSetsTheMinimum)
{
    // A null node counts like a single pane, one deep on both axes.
    EXPECT_TRUE(Node::GetSplitDepth(nullptr) == V(1.0f, 1.0f));
    StartWith(a = MakeWindow("a"));
    EXPECT_TRUE(Node::GetSplitDepth(Head()) == V(1.0f, 1.0f));
    layout.AddWindow(Head(), b = MakeWindow("b"), right);
    EXPECT_TRUE(Node::GetSplitDepth(Head()) == V(2.0f, 1.0f));
    layout.AddWindow(Head()->minWindow, MakeWindow("c"), right);
    layout.AddWindow(Head()->middleWindow, MakeWindow("d"), right);
    // Both halves are split now, yet the depth is 3 and not 4: a split adds one to the deeper of
    // its children along its axis and does not sum them. So four panes in a row ask for a minimum
    // of 3 * 200 = 600.
    EXPECT_TRUE(Node::GetSplitDepth(Head()) == V(3.0f, 1.0f));

    Head()->masterSize = V(10.0f, 10.0f);
    Head()->ValidateMasterSize(false);
    EXPECT_TRUE(Head()->masterSize == V(600.0f, 200.0f));
}

TEST_F(EditorWindowLayoutTest, ValidateMasterSizeLeavesTheSiblingItsRoomUnlessTheFlagIsSet)
{
    StartWith(a = MakeWindow("a"));
    layout.AddWindow(Head(), b = MakeWindow("b"), right);
    Node* first = Head()->minWindow;

    first->masterSize = V(5000.0f, 5000.0f);
    first->ValidateMasterSize(false);
    // Along the split 1000 - 215; across it the parent's extent.
    EXPECT_TRUE(first->masterSize == V(785.0f, 600.0f));

    first->masterSize = V(5000.0f, 50.0f);
    // With the flag set the sibling's room is ignored: the width of 5000 stays although the parent
    // is 1000 wide. The minimum of 200 still applies to the height.
    first->ValidateMasterSize(true);
    EXPECT_TRUE(first->masterSize == V(5000.0f, 200.0f));

    // The root has no sibling: only the minimum applies.
    Head()->masterSize = V(5000.0f, 50.0f);
    Head()->ValidateMasterSize(false);
    EXPECT_TRUE(Head()->masterSize == V(5000.0f, 200.0f));
}

TEST_F(EditorWindowLayoutTest, NodeQueriesDescribeTheirPlaceInTheTree)
{
    ThreeColumns();
    // Hides the direction constant of the same name: in this test left is a node.
    const Node* left = Head()->minWindow;
    const Node* inner = Head()->middleWindow;
    EXPECT_EQ(Head()->GetParent(), nullptr);
    EXPECT_EQ(Head()->GetSibling(), nullptr);
    EXPECT_FALSE(Head()->IsSiblingAWindow());
    EXPECT_EQ(left->GetSibling(), inner);
    EXPECT_EQ(inner->GetSibling(), left);
    // The question is about the sibling, not the node asked. The inner split has a pane beside it,
    // so it answers true; the left pane has a split beside it, so it answers false.
    EXPECT_TRUE(inner->IsSiblingAWindow());
    EXPECT_FALSE(left->IsSiblingAWindow());
    EXPECT_TRUE(left->IsWindow());
    EXPECT_FALSE(inner->IsWindow());
    // 5 pixels across a side-by-side split, the first child's height along it.
    EXPECT_TRUE(Head()->GetDividerSize() == V(5.0f, 600.0f));
}

TEST_F(EditorWindowLayoutTest, TheIteratorWalksFirstSubtreeNodeSecondSubtreeBothWays)
{
    ThreeColumns();
    const Node* head = Head();
    const Node* inner = head->middleWindow;
    // With a, b and c from left to right this is a, root, b, inner split, c. A split comes between
    // its two subtrees, so the panes appear in their order on screen.
    const std::vector<const Node*> order{head->minWindow, head, inner->minWindow, inner, inner->middleWindow};
    std::vector<const Node*> walked;
    for (const Node* node : layout)
        walked.push_back(node);
    EXPECT_EQ(walked, order);

    std::vector<const Node*> backwards;
    auto it = layout.end();
    // Steps back before reading, since end() refers to no node. This also needs end() to find its
    // way to the last node of the tree.
    while (it != layout.begin())
        backwards.push_back(*--it);
    EXPECT_EQ(backwards, std::vector<const Node*>(order.rbegin(), order.rend()));
}

TEST_F(EditorWindowLayoutTest, ClearDeletesASubtreeWithItsPlaceholdersAndNoWindow)
{
    ThreeColumns();
    Node* inner = Head()->middleWindow;
    // Detached first, as a caller does: Clear leaves the links to the subtree to its caller.
    Head()->middleWindow = nullptr;
    layout.Clear(inner);
    // Five nodes less the inner split and its two panes leave the root and the left pane.
    EXPECT_EQ(LiveCount("class EditorWindowLayout::EditorWindowNode"), 2);
    // The head's placeholder stays; the inner split's went with it.
    EXPECT_EQ(LiveCount("class EditorWindow"), static_cast<int>(windows.size()) + 1);
    layout.Clear(nullptr);
    EXPECT_EQ(LiveCount("class EditorWindowLayout::EditorWindowNode"), 2);
}

TEST_F(EditorWindowLayoutTest, CopiesOwnTheirTreeAndAssignmentFreesTheTargets)
{
    ThreeColumns();
    {
        EditorWindowLayout copy(layout);
        ASSERT_NE(copy.GetHead(), nullptr);
        EXPECT_NE(copy.GetHead(), Head());
        // The placeholder belongs to the split, so a copy has to make its own; with a shared one,
        // both trees would free the same window.
        EXPECT_NE(copy.GetHead()->windowList.front(), Head()->windowList.front());
        // The panes' windows do not belong to the layout, so the copy lists the same pointers.
        EXPECT_EQ(copy.GetHead()->minWindow->windowList, Head()->minWindow->windowList);
        EXPECT_EQ(copy.GetHead()->middleWindow->parent, copy.GetHead());
        EXPECT_TRUE(copy.masterAreaSize == layout.masterAreaSize);
        // Two separate trees of five nodes.
        EXPECT_EQ(LiveCount("class EditorWindowLayout::EditorWindowNode"), 10);

        EditorWindowLayout other;
        other.masterAreaSize = V(500.0f, 500.0f);
        other.AddWindow(nullptr, MakeWindow("other"), fill);
        other = copy;
        // The target's single node is freed before or while it takes its own copy of five: 5 + 5 +
        // 5 = 15. A leak would show as 16.
        EXPECT_EQ(LiveCount("class EditorWindowLayout::EditorWindowNode"), 15);
        other = std::move(copy);
        // Moving hands the tree over and leaves the source without a root. Otherwise both
        // destructors at the end of this block would delete the same nodes.
        EXPECT_EQ(copy.GetHead(), nullptr);
        EXPECT_EQ(LiveCount("class EditorWindowLayout::EditorWindowNode"), 10);
    }
    // The moved tree went with the block, and the original still has its own five nodes.
    EXPECT_EQ(LiveCount("class EditorWindowLayout::EditorWindowNode"), 5);
    // The windows of the original keep their record of its panes.
    ExpectWellFormed(layout);
}

TEST_F(EditorWindowLayoutTest, TheLayoutsFunctionsAreCalledByName)
{
    StartWith(a = MakeWindow("a"));
    // The layout is reached here through its registered type, by function name and with arguments
    // as text, so a function missing from the registration fails the lookup.
    const auto* cls = static_cast<const ClassData*>(VesperEngine::RTTISys().FindType("class EditorWindowLayout"));
    ASSERT_NE(cls, nullptr);
    auto function = [&](const char* name) {
        for (const ClassMemberFunctionData* member : cls->GetAllFunctions())
            if (member->name == name)
                return member;
        ADD_FAILURE() << name;
        // The cast gives both return statements the same type, which a lambda without a declared
        // return type needs; a bare nullptr would not compile.
        return static_cast<const ClassMemberFunctionData*>(nullptr);
    };
    EXPECT_NE(InvokeFunction(&layout, *function("GetHead"), {}), "0x0");
    // Text arguments carry only null pointers, which change nothing.
    InvokeFunction(&layout, *function("AddWindow"), {"0x0", "0x0", "1, 0"});
    InvokeFunction(&layout, *function("CloseWindow"), {"0x0"});
    InvokeFunction(&layout, *function("Resize"), {"0x0", "10, 10"});
    InvokeFunction(&layout, *function("ResizeAll"), {"0x0", "10, 10"});
    InvokeFunction(&layout, *function("Clear"), {"0x0"});
    // None of the calls with null arguments may have split, emptied or freed the root pane.
    EXPECT_TRUE(Head()->IsWindow());
    EXPECT_EQ(Head()->windowList, std::vector<EditorWindow*>{a});

    const auto* node =
        static_cast<const ClassData*>(VesperEngine::RTTISys().FindType("class EditorWindowLayout::EditorWindowNode"));
    ASSERT_NE(node, nullptr);
    for (const ClassMemberFunctionData* member : node->GetAllFunctions())
        if (member->name == "IsWindow")
            EXPECT_EQ(InvokeFunction(Head(), *member, {}), "true");
}
} // namespace
