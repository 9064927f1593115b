/*
 * Checks how a data tree keeps its links and attributes consistent while it is copied, assigned,
 * re-parented, hashed and freed. Parent and child point at each other, so the tests look at both
 * ends after each move. Hashing belongs to whole subtrees: turning it on, or joining a hashing
 * parent, rewrites the keys below as well. An element taken out of its tree is owned by whoever
 * took it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "serialization/dataobjecttestsupport.h"

namespace
{
// A small tree: root(a=1) with children x(k=v) and y, and x holding z.
std::unique_ptr<DataObject> makeTree()
{
    auto root = std::make_unique<DataObject>();
    root->name = "root";
    root->set("a", "1");
    DataObject& x = root->createChild();
    x.name = "x";
    x.set("k", "v");
    x.createChild().name = "z";
    root->createChild().name = "y";
    return root;
}
} // namespace

TEST(DataObjectTree, CopyIsDeepAndParentedToTheCopy)
{
    auto source = makeTree();
    source->filename = "data/levels/a.vpl";
    source->version = 7;
    DataObject& inner = source->createChild();
    // The source of this copy has a parent, but the copy must stand alone.
    DataObject copy(inner);
    EXPECT_EQ(copy.parent, nullptr);

    DataObject tree(*source);
    EXPECT_EQ(xmlOf(tree), xmlOf(*source));
    // The version travels with a copy and the file name does not; assignment, tested next, keeps
    // both of the target's own.
    EXPECT_EQ(tree.filename, "");
    EXPECT_EQ(tree.version, 7);
    EXPECT_EQ(tree.parent, nullptr);
    // x and y from makeTree, plus the unnamed child added above.
    ASSERT_EQ(tree.children.size(), 3u);
    for (std::size_t i = 0; i < tree.children.size(); ++i)
    {
        EXPECT_NE(tree.children[i], source->children[i]);
        EXPECT_EQ(tree.children[i]->parent, &tree);
    }
    EXPECT_EQ(tree.children[0]->children[0]->parent, tree.children[0]);
}

TEST(DataObjectTree, AssignmentKeepsOwnVersionFileNameAndParent)
{
    DataObject holder;
    DataObject& target = holder.createChild();
    target.filename = "kept";
    target.version = 3;
    target.createChild().name = "old";
    auto source = makeTree();
    source->attributeHashing = false;

    // Replaces name, attributes and children, so "old" gives way to x and y, while the target
    // keeps its place under holder.
    target = *source;
    EXPECT_EQ(target.parent, &holder);
    EXPECT_EQ(target.filename, "kept");
    EXPECT_EQ(target.version, 3);
    EXPECT_EQ(target.name, "root");
    EXPECT_EQ(target.get("a", ""), "1");
    ASSERT_EQ(target.children.size(), 2u);
    EXPECT_EQ(target.children[0]->parent, &target);
}

TEST(DataObjectTree, AssignmentFromOwnDescendant)
{
    // The source lies inside the tree being overwritten, so its content has to be secured before
    // the old children go. The root's a=1 and y vanish, leaving x with z.
    auto tree = makeTree();
    *tree = *tree->children[0];
    EXPECT_EQ(xmlOf(*tree), "<x k=\"v\">\n\t<z/>\n<x/>\n");
}

TEST(DataObjectTree, AddChildRules)
{
    DataObject parent;
    DataObject other;
    DataObject* child = &other.createChild();
    child->set("k", "v");

    // Adopting moves the child out of its old parent.
    ASSERT_TRUE(parent.addChild(child));
    EXPECT_EQ(child->parent, &parent);
    EXPECT_TRUE(other.children.empty());
    // Adding a child the parent already holds is refused and must not list it twice.
    EXPECT_FALSE(parent.addChild(child));
    EXPECT_EQ(parent.children.size(), 1u);

    // A tree may not hold itself or an ancestor.
    EXPECT_FALSE(parent.addChild(&parent));
    // Accepting either ancestor below would close a cycle.
    DataObject& grandchild = child->createChild();
    EXPECT_FALSE(grandchild.addChild(&parent));
    EXPECT_FALSE(grandchild.addChild(child));
    EXPECT_FALSE(parent.addChild(nullptr));

    // A hashing child is refused by a plain parent; a plain child of a hashing parent hashes.
    auto* hashing = new DataObject();
    hashing->enableAttributeHashing();
    EXPECT_FALSE(parent.addChild(hashing));
    // A refused element stays without a parent and with the caller, so it can be offered to
    // another one.
    EXPECT_EQ(hashing->parent, nullptr);
    DataObject hashingParent;
    hashingParent.enableAttributeHashing();
    ASSERT_TRUE(hashingParent.addChild(hashing));
    parent.removeChild(child);
    ASSERT_TRUE(hashingParent.addChild(child));
    // Adoption converts the whole subtree, and k, set long before, moves to its hashed key but
    // still answers to its plain name.
    EXPECT_TRUE(child->attributeHashing);
    EXPECT_TRUE(grandchild.attributeHashing);
    EXPECT_EQ(child->attributes.count(DataObject::hashKey("k")), 1u);
    EXPECT_EQ(child->get("k", ""), "v");
}

TEST(DataObjectTree, DetachAndRemoveLeaveTheElementToTheCaller)
{
    auto tree = makeTree();
    // The tree still lists x at this point, so the detach has to follow before either owner goes
    // away.
    std::unique_ptr<DataObject> x(tree->children[0]);
    x->detachFromParent();
    EXPECT_EQ(x->parent, nullptr);
    ASSERT_EQ(tree->children.size(), 1u);
    EXPECT_EQ(tree->children[0]->name, "y");

    std::unique_ptr<DataObject> y(tree->children[0]);
    EXPECT_TRUE(tree->removeChild(y.get()));
    EXPECT_EQ(y->parent, nullptr);
    EXPECT_FALSE(tree->removeChild(y.get()));
    EXPECT_TRUE(tree->children.empty());
}

TEST(DataObjectTree, AttributesAndDefaults)
{
    DataObject element;
    element.set("k", "1");
    element.set("k", "2");
    EXPECT_EQ(element.get("k", "d"), "2");
    EXPECT_EQ(element.get("missing", "d"), "d");
    EXPECT_TRUE(element.exists("k"));
    element.remove("k");
    element.remove("k");
    EXPECT_FALSE(element.exists("k"));
}

TEST(DataObjectTree, KeyHashIsFnv1a64InDecimal)
{
    // With no byte to mix in, the result is the FNV offset basis itself.
    EXPECT_EQ(DataObject::hashKey(""), "14695981039346656037");
    EXPECT_EQ(DataObject::hashKey("a"), "12638187200555641996");
    EXPECT_EQ(DataObject::hashKey("type_name"), "13996709895303781845");
}

TEST(DataObjectTree, HashingStoresHashedKeys)
{
    DataObject element;
    element.set("name", "before");
    element.createChild().set("a", "child");
    element.enableAttributeHashing();
    // Still one entry: the key set before hashing was replaced by its hash, not joined by it.
    EXPECT_EQ(element.attributes.size(), 1u);
    EXPECT_EQ(element.attributes.at("14176396743819860870"), "before");
    EXPECT_EQ(element.get("name", ""), "before");
    EXPECT_EQ(element.children[0]->get("a", ""), "child");
    EXPECT_EQ(element.children[0]->attributes.count("12638187200555641996"), 1u);

    element.set("type_name", "x");
    EXPECT_TRUE(element.exists("type_name"));
    EXPECT_EQ(element.attributes.count("13996709895303781845"), 1u);
    EXPECT_TRUE(element.createChild().attributeHashing);

    // Clearing also turns hashing off, so keys set on this element afterwards are not hashed.
    element.clearAttributes();
    EXPECT_FALSE(element.attributeHashing);
    EXPECT_TRUE(element.attributes.empty());
}

TEST(DataObjectTree, DeepTreesDoNotExhaustTheStack)
{
    // A chain of 200000 levels would overflow the stack if copying, writing, hashing or freeing
    // took a call per level.
    auto root = std::make_unique<DataObject>();
    DataObject* tip = root.get();
    for (int i = 0; i < 200000; ++i)
    {
        tip = &tip->createChild();
        tip->name = "n";
    }
    tip->name = "tip";
    DataObject copy(*root);
    // The XML text of such a tree holds its depth in tabs per line, so only the keyword writer.
    std::string keyword;
    copy.writeToString(keyword, false);
    // Each "n" takes 7 bytes, three two-byte markers and its name, and "tip" takes 9. The unnamed
    // root adds nothing, so 199999 * 7 + 9 = 1400002, above the 1200000 asked for.
    EXPECT_GT(keyword.size(), 200000u * 6);
    copy.enableAttributeHashing();
    copy.free();
    EXPECT_TRUE(copy.children.empty());
}
