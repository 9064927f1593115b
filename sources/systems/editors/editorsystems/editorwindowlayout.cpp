/*
 * Keeps docked windows in a binary tree of rectangles: a leaf is a pane whose windows share it as
 * tabs, and an inner node splits its rectangle in two along one axis with a gap between the
 * halves. Adding a window beside a pane turns that pane into a split; closing a pane's last window
 * folds the split away again. Resize then carries the new sizes down the tree. The tree owns its
 * nodes and the placeholder window of a split, but not the windows docked in panes. A pane's
 * windowList and the windows' dockNode refer to each other, so docking changes both.
 */
#include "systems/editors/editorsystems/editorwindowlayout.h"

#include "systems/editors/editorsystems/editorwindow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

using Node = EditorWindowLayout::EditorWindowNode;
using Iterator = EditorWindowLayout::EditorLayoutIterator;

namespace
{
// Holds the gap on both axes; multiplying by a split's childDividerRatio leaves it only on the
// axis that is cut.
const Vec2D gap(EditorWindowLayout::splitGap, EditorWindowLayout::splitGap);

Vec2D Max(const Vec2D& a, const Vec2D& b)
{
    return Vec2D(std::max(a.x, b.x), std::max(a.y, b.y));
}

Vec2D Min(const Vec2D& a, const Vec2D& b)
{
    return Vec2D(std::min(a.x, b.x), std::min(a.y, b.y));
}

// Per axis now / before. An axis without a positive extent before keeps the scale 1, so a
// degenerate stored size cannot turn the whole layout into NaN.
Vec2D Ratio(const Vec2D& now, const Vec2D& before)
{
    return Vec2D(before.x > 0.0f ? now.x / before.x : 1.0f, before.y > 0.0f ? now.y / before.y : 1.0f);
}

Node* Leftmost(Node* node)
{
    while (node != nullptr && node->minWindow != nullptr)
        node = node->minWindow;
    return node;
}

Node* Rightmost(Node* node)
{
    while (node != nullptr && node->middleWindow != nullptr)
        node = node->middleWindow;
    return node;
}

// In-order step: the first child's subtree comes before the split, the second child's after it.
// From the last node the climb ends at the root, whose null parent is the result.
Node* Successor(Node* node)
{
    if (node->middleWindow != nullptr)
        return Leftmost(node->middleWindow);
    while (node->parent != nullptr && node->parent->middleWindow == node)
        node = node->parent;
    return node->parent;
}

Node* Predecessor(Node* node)
{
    if (node->minWindow != nullptr)
        return Rightmost(node->minWindow);
    while (node->parent != nullptr && node->parent->minWindow == node)
        node = node->parent;
    return node->parent;
}
} // namespace

// [SECTION] Nodes

Node::EditorWindowNode(const std::vector<EditorWindow*>& windows) : windowList(windows) {}

Node* Node::GetParent() const
{
    return parent;
}

Node* Node::GetSibling() const
{
    // A root has no sibling; a node recorded as its own parent is treated as a root too.
    if (parent == nullptr || parent == this)
        return nullptr;
    return parent->minWindow == this ? parent->middleWindow : parent->minWindow;
}

bool Node::IsWindow() const
{
    // One link is enough to test, because AddWindow sets both children together and CloseWindow
    // replaces them together.
    return minWindow == nullptr;
}

bool Node::IsSiblingAWindow() const
{
    const Node* sibling = GetSibling();
    return sibling != nullptr && sibling->IsWindow();
}

Vec2D Node::GetDividerSize() const
{
    const Vec2D& r = childDividerRatio;
    const Vec2D first = minWindow != nullptr ? minWindow->masterSize : Vec2D();
    // The divider is as thick as dividerThickness along the cut and as long as the first child
    // across it: ratio (1, 0) gives (dividerThickness, first.y).
    return Vec2D(r.y * first.x + r.x * dividerThickness, r.x * first.y + r.y * dividerThickness);
}

void Node::ValidateMasterSize(bool noUpperBound)
{
    // The lower bound grows with nesting: a node of depth (2, 1) needs two minimum extents in x
    // and one in y.
    masterSize = Max(masterSize, GetSplitDepth(this) * minimumExtent);
    if (noUpperBound || parent == nullptr)
        return;
    // Applied last: where both bounds cannot be met, the sibling's room wins.
    const Vec2D limit = parent->masterSize - GetSplitDepth(GetSibling()) * siblingReserve * parent->childDividerRatio;
    // Across the cut the ratio is 0, so nothing is reserved there and the limit is the parent's
    // whole extent.
    masterSize = Min(masterSize, limit);
}

Vec2D Node::GetSplitDepth(const Node* node)
{
    if (node == nullptr)
        return Vec2D(1.0f, 1.0f);
    // Takes the deeper child per axis and adds one on the axis this node cuts. With a ratio of (1,
    // 0) over two children of depth (1, 1) the result is (2, 1). It measures nesting, not the
    // number of panes.
    return Max(GetSplitDepth(node->minWindow), GetSplitDepth(node->middleWindow)) + node->childDividerRatio;
}

// [SECTION] Iterator

Iterator::EditorLayoutIterator(Node* previous, Node* current) : previous(previous), current(current) {}

Iterator& Iterator::operator++()
{
    if (current != nullptr)
    {
        // Remembering the node just left lets -- step back from the end, where current is null and
        // has no links to follow. At the end ++ changes nothing.
        previous = current;
        current = Successor(current);
    }
    return *this;
}

Iterator Iterator::operator++(int)
{
    Iterator before = *this;
    ++*this;
    return before;
}

Iterator& Iterator::operator--()
{
    // previous is null at the first node, so -- stays put there.
    if (previous != nullptr)
    {
        current = previous;
        previous = Predecessor(current);
    }
    return *this;
}

Iterator Iterator::operator--(int)
{
    Iterator before = *this;
    --*this;
    return before;
}

// [SECTION] Copies

EditorWindowLayout::EditorWindowLayout(const EditorWindowLayout& other)
    : PrimoraClass(other), head(CopyTree(other.head, nullptr, nullptr)), masterAreaSize(other.masterAreaSize)
{
}

EditorWindowLayout::EditorWindowLayout(const EditorWindowLayout& other, const WindowMap& windows)
    : PrimoraClass(other), head(CopyTree(other.head, nullptr, &windows)), masterAreaSize(other.masterAreaSize)
{
}

// The nodes change owner without changing address, so dockNode pointers into them stay valid. The
// source is left with a null head and deletes nothing.
EditorWindowLayout::EditorWindowLayout(EditorWindowLayout&& other) noexcept
    : PrimoraClass(std::move(other)), head(std::exchange(other.head, nullptr)), masterAreaSize(other.masterAreaSize)
{
}

EditorWindowLayout& EditorWindowLayout::operator=(const EditorWindowLayout& other)
{
    if (this != &other)
    {
        // The copy is complete before the old tree is touched, so a copy that throws leaves this
        // layout as it was.
        EditorWindowLayout copy(other);
        *this = std::move(copy);
    }
    return *this;
}

EditorWindowLayout& EditorWindowLayout::operator=(EditorWindowLayout&& other) noexcept
{
    if (this == &other)
        return *this;
    // Without the self-assignment check above, this would delete the very tree that is taken over
    // two steps later.
    Clear(head);
    PrimoraClass::operator=(std::move(other));
    head = std::exchange(other.head, nullptr);
    masterAreaSize = other.masterAreaSize;
    return *this;
}

EditorWindowLayout::~EditorWindowLayout()
{
    Clear(head);
    head = nullptr;
}

Node* EditorWindowLayout::CopyTree(const Node* node, Node* parent, const WindowMap* windows)
{
    if (node == nullptr)
        return nullptr;
    auto* copy = new Node(*node);
    // The links copied from the source are replaced before anything below can throw; otherwise the
    // clean-up would delete the source's own children.
    copy->parent = parent;
    copy->minWindow = nullptr;
    copy->middleWindow = nullptr;
    if (node->IsWindow())
    {
        if (windows != nullptr)
        {
            // A window the map does not list keeps its old pointer, so both layouts then refer to
            // the same window. The windows' dockNode is not changed by a copy.
            for (EditorWindow*& window : copy->windowList)
            {
                const auto mapped = windows->find(window);
                if (mapped != windows->end())
                    window = mapped->second;
            }
        }
        return copy;
    }
    // A split owns its placeholder: the copy gets one of its own.
    copy->windowList.assign(node->windowList.size(), nullptr);
    try
    {
        if (!node->windowList.empty() && node->windowList.front() != nullptr)
            copy->windowList.front() = new EditorWindow(*node->windowList.front());
        copy->minWindow = CopyTree(node->minWindow, copy, windows);
        copy->middleWindow = CopyTree(node->middleWindow, copy, windows);
    }
    catch (...)
    {
        DeleteNodes(copy, true);
        throw;
    }
    return copy;
}

void EditorWindowLayout::DeleteNodes(Node* node, bool withPlaceholders)
{
    if (node == nullptr)
        return;
    // Decided before the children are deleted, while the link it tests is still valid. Only a
    // split's window is deleted: a pane's windows belong to others.
    const bool split = !node->IsWindow();
    DeleteNodes(node->minWindow, withPlaceholders);
    DeleteNodes(node->middleWindow, withPlaceholders);
    if (withPlaceholders && split && !node->windowList.empty())
        delete node->windowList.front();
    delete node;
}

// [SECTION] Layout

void EditorWindowLayout::AddWindow(Node* node, EditorWindow* window, const Vec2D& direction)
{
    // A split has no tabs to join and no rectangle of its own to cut.
    if (window == nullptr || (node != nullptr && !node->IsWindow()))
        return;
    const Vec2D d = direction;
    window->isOpen = true;
    window->isVisible = true;
    if (node != nullptr && d.x == 0.0f && d.y == 0.0f)
    {
        // A zero direction means a new tab, placed in front of the others; no rectangle changes.
        node->windowList.insert(node->windowList.begin(), window);
        window->dockNode = node;
        return;
    }

    auto pane = std::make_unique<Node>(std::vector<EditorWindow*>{window});
    if (node == nullptr)
    {
        pane->masterPos = Vec2D();
        pane->masterSize = masterAreaSize;
        window->dockNode = pane.get();
        head = pane.release();
        return;
    }

    // The pane's windows move to a new node; the pane becomes the split of the two.
    auto moved = std::make_unique<Node>(node->windowList);
    std::unique_ptr<EditorWindow> placeholder(node->windowList.empty() ? new EditorWindow()
                                                                       : new EditorWindow(*node->windowList.back()));
    placeholder->name = "Empty";
    for (EditorWindow* movedWindow : moved->windowList)
        if (movedWindow != nullptr)
            movedWindow->dockNode = moved.get();
    window->dockNode = pane.get();

    // Direction (1, 0) makes the new pane the second child, at the larger x; (-1, 0) makes it the
    // first. Either way the ratio becomes (1, 0).
    const bool newFirst = !(d.x > 0.0f || d.y > 0.0f);
    // The node keeps its address and its place under its parent, so no link above it changes. A
    // Node pointer held from before now refers to a split.
    node->windowList.assign(1, placeholder.release());
    node->childDividerRatio = Vec2D(std::fabs(d.x), std::fabs(d.y));
    pane->parent = node;
    moved->parent = node;
    node->minWindow = newFirst ? pane.release() : moved.release();
    node->middleWindow = newFirst ? moved.release() : pane.release();

    // Each child gets (size - 15) / 2 along the axis and the whole extent across it.
    const Vec2D half = (node->masterSize + gap) * node->childDividerRatio * 0.5f;
    // A pane 815 wide gives half = 415: two children of 400, the second starting 415 further on,
    // with 15 left between them.
    node->minWindow->masterPos = node->masterPos;
    node->minWindow->masterSize = node->masterSize - half;
    node->middleWindow->masterPos = node->masterPos + half;
    node->middleWindow->masterSize = node->masterSize - half;

    if (head != nullptr && !head->IsWindow())
        ResizeAll(head, masterAreaSize);
}

// firstSize is the wanted size of the first child and must carry the split's full extent across
// the cut, since the second child copies that part. The split's own masterPos and masterSize must
// already be final.
void EditorWindowLayout::Resize(Node* split, Vec2D firstSize)
{
    // The chain of second children is walked in place; first children keep their proportions by recursion.
    while (split != nullptr && !split->IsWindow() && split->middleWindow != nullptr)
    {
        Node* first = split->minWindow;
        Node* second = split->middleWindow;
        const Vec2D r = split->childDividerRatio;
        // Both old sizes are saved before they are overwritten; the nested splits below are scaled
        // by new size over old.
        const Vec2D oldFirst = first->masterSize;
        const Vec2D oldSecond = second->masterSize;

        first->masterSize = firstSize;
        first->ValidateMasterSize(first->parent == nullptr);
        // In a split 815 wide with a gap of 15, a first child of 300 leaves 500 for the second,
        // placed at 315. Across the cut this subtraction is meaningless and is replaced below.
        second->masterSize = split->masterSize - first->masterSize - gap;
        // Across the axis the second child takes the requested extent, not the validated one.
        if (r.y != 0.0f)
            second->masterSize.x = firstSize.x;
        if (r.x != 0.0f)
            second->masterSize.y = firstSize.y;
        first->masterPos = split->masterPos;
        second->masterPos = (first->masterSize + gap) * r + split->masterPos;

        if (!first->IsWindow())
            Resize(first, Ratio(first->masterSize, oldFirst) * first->minWindow->masterSize);
        if (second->IsWindow())
            return;
        // A second child that went from 400 to 600 wide asks 1.5 times the old width for its own
        // first child; the next round validates that.
        firstSize = Ratio(second->masterSize, oldSecond) * second->minWindow->masterSize;
        split = second;
    }
}

void EditorWindowLayout::ResizeAll(Node* node, const Vec2D& size)
{
    if (node == nullptr || node->IsWindow() || node->middleWindow == nullptr)
        return;
    // Copied, as size may refer to the masterSize that is overwritten below.
    const Vec2D target = size;
    const Vec2D old = node->masterSize;
    const Vec2D r = node->childDividerRatio;
    // A size too small for the nesting is raised, so the node can end up larger than requested.
    node->masterSize = Max(target, Node::GetSplitDepth(node) * minimumExtent);

    Node* first = node->minWindow;
    first->masterPos = node->masterPos;
    // The gap keeps its width, so only the rest is scaled. From 815 to 1215 with a gap of 15 the
    // factor is 1200 / 800 = 1.5, and a first child of 400 becomes 600.
    const Vec2D scale = Ratio(node->masterSize - r * splitGap, old - r * splitGap);
    if (!first->IsWindow())
        ResizeAll(first, scale * first->masterSize);
    else
        first->masterSize = first->masterSize * scale;
    node->middleWindow->masterPos = (first->masterSize + gap) * r + node->masterPos;
    // Validates the first child against its sibling and derives the second.
    Resize(node, first->masterSize);
}

void EditorWindowLayout::CloseWindow(EditorWindow* window)
{
    if (window == nullptr)
        return;
    window->isOpen = false;
    // The pane is looked up rather than taken from the window's record, which may be out of date.
    Node* pane = FindPane(window);
    window->dockNode = nullptr;
    if (pane == nullptr)
        return;

    std::vector<EditorWindow*>& windows = pane->windowList;
    if (windows.size() > 1)
    {
        // FindPane has just found the window in this list, so the search cannot reach the end. The
        // other tabs keep the pane and its rectangle.
        windows.erase(std::find(windows.begin(), windows.end(), window));
        return;
    }

    Node* parent = pane->parent;
    Node* sibling = pane->GetSibling();
    if (parent == nullptr || sibling == nullptr)
    {
        // The pane was the root (or its split had no other child): the layout is empty.
        Clear(head);
        head = nullptr;
        return;
    }

    if (!sibling->IsWindow())
    {
        // The split takes over the sibling's children, scaled from the sibling's rectangle to its own.
        const Vec2D siblingSize = sibling->masterSize;
        // The parent node survives with its own placeholder, so links from above stay valid; the
        // sibling node and its placeholder go.
        parent->minWindow = sibling->minWindow;
        parent->middleWindow = sibling->middleWindow;
        parent->childDividerRatio = sibling->childDividerRatio;
        parent->minWindow->parent = parent;
        parent->middleWindow->parent = parent;
        sibling->minWindow = nullptr;
        sibling->middleWindow = nullptr;
        if (!sibling->windowList.empty())
            delete sibling->windowList.front();
        delete sibling;
        delete pane;
        Resize(parent, Ratio(parent->masterSize, siblingSize) * parent->minWindow->masterSize);
        return;
    }

    // The sibling pane takes the split's place.
    Node* grandparent = parent->parent;
    sibling->parent = grandparent;
    if (grandparent == nullptr)
    {
        sibling->masterPos = Vec2D();
        sibling->masterSize = parent->masterSize;
        head = sibling;
    }
    else if (grandparent->minWindow == parent)
    {
        grandparent->minWindow = sibling;
        // The sibling inherits the size the removed split had, so the grandparent's divider stays
        // where it was. The parent is read here and may be deleted only afterwards.
        Resize(grandparent, parent->masterSize);
    }
    else
    {
        grandparent->middleWindow = sibling;
        // The first child keeps its size and the sibling receives whatever remains.
        Resize(grandparent, grandparent->minWindow->masterSize);
    }
    if (!parent->windowList.empty())
        delete parent->windowList.front();
    delete parent;
    delete pane;
}

void EditorWindowLayout::Clear(Node* node)
{
    DeleteNodes(node, true);
}

Node* EditorWindowLayout::FindPane(const EditorWindow* window) const
{
    if (window == nullptr)
        return nullptr;
    for (Node* node : *this)
    {
        // Splits are skipped, so a placeholder window is never reported as docked.
        if (node->IsWindow() &&
            std::find(node->windowList.begin(), node->windowList.end(), window) != node->windowList.end())
            return node;
    }
    return nullptr;
}

Iterator EditorWindowLayout::begin() const
{
    return Iterator(nullptr, Leftmost(head));
}

Iterator EditorWindowLayout::end() const
{
    // Carries the last node as previous, so -- from the end reaches it. On an empty layout both
    // pointers are null, which equals begin().
    return Iterator(Rightmost(head), nullptr);
}
