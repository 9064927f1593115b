#pragma once

#include <algorithm>
#include <vector>

// A tree of values whose root is its own parent. Nodes are separate heap objects owned by their
// parent's child list; destroying one node leaves its children alone, so whole subtrees are
// released only through DeleteChildren and the tree's destructor.
template<typename T>
class Tree
{
public:
    struct TreeNode
    {
        explicit TreeNode(const T& value) : data(value) {}
        TreeNode(const TreeNode&) = delete;
        TreeNode& operator=(const TreeNode&) = delete;

        // The child whose path is the value's, made and appended when there is none.
        TreeNode* AddChild(const T& value)
        {
            for (TreeNode* child : children)
                if (child->data.path == value.path)
                    return child;
            TreeNode* child = new TreeNode(value);
            child->parent = this;
            children.push_back(child);
            return child;
        }

        // Unlinks and deletes the first node at or below this one, depth first (this node first),
        // whose path is the value's; its children are not deleted. Returns the node's parent, or null when nothing
        // matches. The root is never removed.
        TreeNode* Remove(const T& value)
        {
            if (parent != this && parent != nullptr && data.path == value.path)
            {
                TreeNode* above = parent;
                above->children.erase(std::find(above->children.begin(), above->children.end(), this));
                delete this;
                return above;
            }
            for (auto child = children.begin(); child != children.end(); ++child)
            {
                if ((*child)->data.path == value.path)
                {
                    TreeNode* found = *child;
                    children.erase(child);
                    delete found;
                    return this;
                }
                if (TreeNode* parentOfFound = (*child)->Remove(value))
                    return parentOfFound;
            }
            return nullptr;
        }

        // Not owned; the root's parent is the root itself.
        TreeNode* parent = nullptr;
        T data;
        // Owned, in display order.
        std::vector<TreeNode*> children;
    };

    explicit Tree(const T& rootValue) : root(new TreeNode(rootValue)) { root->parent = root; }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;
    ~Tree()
    {
        DeleteChildren(root);
        delete root;
    }

    // Deletes every node below node, last child first, and empties its child list.
    static void DeleteChildren(TreeNode* node)
    {
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child)
        {
            DeleteChildren(*child);
            delete *child;
        }
        node->children.clear();
    }

    // True when node is ancestor itself or lies below it.
    static bool IsWithin(const TreeNode* node, const TreeNode* ancestor)
    {
        for (const TreeNode* at = node; at != nullptr; at = at->parent)
        {
            if (at == ancestor)
                return true;
            if (at->parent == at)
                break;
        }
        return false;
    }

    TreeNode* root;
};
