#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/primoraclass.h"

#include <iterator>
#include <unordered_map>
#include <vector>

class EditorWindow;
class EditorWindowSystem;
struct EditorDefaultSystem;
struct EditorTypeRegistration;

// The docked editor windows as a tree of rectangles over the docking area: a pane holds windows
// shown as tabs, a split cuts its rectangle along one axis into two children with a gap between
// them. Coordinates are pixels relative to the docking area's top-left corner, y downwards.
class EditorWindowLayout : public PrimoraClass
{
public:
    // One rectangle of the layout: a pane (no children; its windows, the first in front) or a
    // split (two children; its list holds the placeholder window it owns).
    class EditorWindowNode : public PrimoraClass
    {
    public:
        EditorWindowNode() = default;
        // A pane of these windows.
        explicit EditorWindowNode(const std::vector<EditorWindow*>& windows);
        // Every field, the pointers shared.
        EditorWindowNode(const EditorWindowNode& other) = default;
        EditorWindowNode(EditorWindowNode&& other) = default;
        EditorWindowNode& operator=(const EditorWindowNode& other) = default;
        EditorWindowNode& operator=(EditorWindowNode&& other) = default;
        // Releases the list only: neither children nor windows are deleted here.
        ~EditorWindowNode() override = default;

        EditorWindowNode* GetParent() const;
        // The parent's other child; null without a parent.
        EditorWindowNode* GetSibling() const;
        // True for a pane.
        bool IsWindow() const;
        bool IsSiblingAWindow() const;
        // The divider between the children: 5 pixels across the split, the first child's extent along it.
        Vec2D GetDividerSize() const;
        // Raises the size to 200 pixels per split level and, unless noUpperBound is set or the
        // node is the root, lowers it so the sibling keeps 215 pixels per level along the split.
        void ValidateMasterSize(bool noUpperBound);
        // Split levels per axis along the deepest path: (1, 1) for a pane or no node.
        static Vec2D GetSplitDepth(const EditorWindowNode* node);

        // The split this node is a child of; null for the root.
        EditorWindowNode* parent = nullptr;
        // First child (left or upper), owned; null for a pane.
        EditorWindowNode* minWindow = nullptr;
        // (1, 0) children side by side, (0, 1) one above the other, (0, 0) for a pane.
        Vec2D childDividerRatio;
        // Second child (right or lower), owned; null for a pane.
        EditorWindowNode* middleWindow = nullptr;
        // A pane's windows, not owned; a split's one placeholder, owned (null after a read).
        std::vector<EditorWindow*> windowList;
        Vec2D masterPos;
        Vec2D masterSize;

        VESPER_ALLOCATION_FAMILY(EditorWindowNode, "class EditorWindowLayout::EditorWindowNode");
    };

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // Walks the nodes in order: the first subtree, the node itself, the second subtree. The
    // standard base is the one the stored registration names.
    struct EditorLayoutIterator : public std::iterator<std::bidirectional_iterator_tag, int, int, int*, int&>
    {
#pragma GCC diagnostic pop
    public:
        EditorLayoutIterator() = default;
        EditorLayoutIterator(EditorWindowNode* previous, EditorWindowNode* current);

        EditorWindowNode* operator*() const { return current; }
        EditorLayoutIterator& operator++();
        EditorLayoutIterator operator++(int);
        EditorLayoutIterator& operator--();
        EditorLayoutIterator operator--(int);
        bool operator==(const EditorLayoutIterator& other) const { return current == other.current; }
        bool operator!=(const EditorLayoutIterator& other) const { return current != other.current; }

    private:
        friend struct EditorTypeRegistration;

        // The node before current in the walk (the last node at the end), or null.
        EditorWindowNode* previous = nullptr;
        EditorWindowNode* current = nullptr;

        VESPER_TYPE_NAME_IN_CLASS(EditorLayoutIterator, "struct EditorWindowLayout::EditorLayoutIterator");
    };

    // Gap between the children of a split, the divider drawn in it, the smallest extent per split
    // level and the room kept for a sibling per split level, in pixels.
    static constexpr float splitGap = 15.0f;
    static constexpr float dividerThickness = 5.0f;
    static constexpr float minimumExtent = 200.0f;
    static constexpr float siblingReserve = minimumExtent + splitGap;

    EditorWindowLayout() = default;
    // A copy has a tree of its own: nodes and placeholders are copied, windows are shared.
    EditorWindowLayout(const EditorWindowLayout& other);
    EditorWindowLayout(EditorWindowLayout&& other) noexcept;
    // The target's tree is freed first.
    EditorWindowLayout& operator=(const EditorWindowLayout& other);
    EditorWindowLayout& operator=(EditorWindowLayout&& other) noexcept;
    // Deletes every node and placeholder; the windows stay.
    ~EditorWindowLayout() override;

    EditorWindowNode* GetHead() const { return head; }
    // Docks window into node: direction (0, 0) puts it in front of node's tabs; (1, 0) right,
    // (-1, 0) left, (0, 1) down and (0, -1) up split node. A null node starts an empty layout.
    void AddWindow(EditorWindowNode* node, EditorWindow* window, const Vec2D& direction);
    // Gives the split's first child the size firstSize (within its bounds), derives the second
    // child and keeps the proportions of the splits below.
    void Resize(EditorWindowNode* split, Vec2D firstSize);
    // Refits the subtree of node to a new size; nothing for a pane.
    void ResizeAll(EditorWindowNode* node, const Vec2D& size);
    // Takes window out of its pane, collapsing the tree when the pane empties.
    void CloseWindow(EditorWindow* window);
    // Deletes the subtree of node with its placeholders; head is left to the caller.
    void Clear(EditorWindowNode* node);

    // The pane whose list holds window, or null.
    EditorWindowNode* FindPane(const EditorWindow* window) const;
    EditorLayoutIterator begin() const;
    EditorLayoutIterator end() const;

private:
    friend class EditorWindowSystem;
    friend struct EditorDefaultSystem;
    friend struct EditorTypeRegistration;

    using WindowMap = std::unordered_map<const EditorWindow*, EditorWindow*>;

    // A copy whose panes hold the windows that windows maps theirs to.
    EditorWindowLayout(const EditorWindowLayout& other, const WindowMap& windows);
    static EditorWindowNode* CopyTree(const EditorWindowNode* node, EditorWindowNode* parent, const WindowMap* windows);
    // Deletes the nodes of a subtree by their child links alone; placeholders only when asked,
    // so a tree whose lists cannot be trusted (a failed read) is freed without reading them.
    static void DeleteNodes(EditorWindowNode* node, bool withPlaceholders);

    EditorWindowNode* head = nullptr;

public:
    // Size of the docking area; new root panes take it.
    Vec2D masterAreaSize;

    VESPER_ALLOCATION_FAMILY(EditorWindowLayout, "class EditorWindowLayout");
};
