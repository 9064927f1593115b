/*
 * Builds small graphs of linked nodes, writes them with Serializer and reads them back, checking
 * values, pointers, hook order and type rules. Writing fills a DataObject tree and a PointerIdMap,
 * and the pointer table is made from that map. Reading gathers the table's keys, the rebuilt
 * objects by id and the pointer slots still to be set, and fixPointers joins the three at the end.
 * Tests on the SerializerTest fixture share registered class data, a hook log and a debug log,
 * which the fixture sets up afresh for each test.
 */
#include "serialization/serializertestsupport.h"

#include "systems/core/reflection/ptrdata.h"

#include <cinttypes>
#include <cstdio>

using namespace serialtest;

namespace
{
// A graph with every pointer kind: owned pointee and list, two pointers at one node, a pointer
// back to the root, a pointer at a basic member and pointers out of the tree.
struct Graph
{
    Node* root = new Node();
    Node* a = new Node();
    OtherNode* b = new OtherNode();
    // Held by value and reached only through next and links, never through an owning member, so it
    // gets no element of its own and FreeNode never deletes it.
    Node outside;

    Graph()
    {
        root->label = "root";
        root->value = 5;
        root->weight = 2.5f;
        root->colour = Colour::Green;
        root->position = Vec3D(1.0f, 2.0f, 3.0f);
        root->samples = {0.5f, 1.5f};
        root->grid[1][0] = 9;
        // Differs from the default of 7, so a scratch that was written by mistake would show in
        // the copy.
        root->scratch = 1;
        // Not a registered member: it travels only as the child element "extra:kept" that the
        // node's own hook adds.
        root->extra = "kept";
        root->child = new Node();
        root->child->label = "child";
        root->child->next = &outside;
        a->label = "a";
        a->value = 10;
        b->label = "b";
        b->extraValue = 42;
        // The null entry checks that an empty place in an owned list keeps its position instead of
        // being dropped.
        root->owned = {a, b, nullptr};
        root->next = b;
        a->next = b;
        b->next = root;
        // Points inside a, not at its start, so the member needs an id of its own to be found
        // again.
        b->valueOf = &a->value;
        root->links = {a, &outside, b};
    }
    // FreeNode follows only child and owned. The cycle root to b to root runs through next, so it
    // causes neither endless recursion nor a double delete.
    ~Graph() { FreeNode(root); }
};

// Writes with ids and a table, goes through the XML text, reads into copy and fixes the pointers.
bool RoundTrip(Node& source, Node& copy, const ClassData& cls, std::string* text = nullptr)
{
    DataObject tree;
    PointerIdMap ids;
    if (!Serializer::serializeClass(&source, tree, cls, &ids))
        return false;
    // Has to follow serializeClass, which hands out the ids while it writes the objects.
    Serializer::writePointerTable(tree, ids);
    std::string xml;
    tree.writeToXmlString(xml);
    if (text != nullptr)
        *text = xml;
    DataObject read;
    if (!read.readFromString(xml, "graph.vpl"))
        return false;
    OldAddressMap oldAddresses;
    LoadedObjectMap loaded;
    PointerSlotList slots;
    Serializer::readPointerTable(read, oldAddresses);
    // The result is kept rather than returned at once, so that fixPointers also runs after a
    // failed read and no queued slot is left holding a file key as if it were an address. What
    // fixPointers returns is not passed on: true from RoundTrip speaks only for the members.
    const bool ok = Serializer::unserializeClass(&copy, read, cls, &loaded, &slots);
    Serializer::fixPointers(oldAddresses, loaded, slots);
    return ok;
}

} // namespace

// [SECTION] Object graphs

TEST_F(SerializerTest, AGraphRoundTripsWithItsPointersAimedIntoTheCopy)
{
    Graph graph;
    Node copy;
    ASSERT_TRUE(RoundTrip(*graph.root, copy, *nodeClass));

    EXPECT_EQ(copy.label, "root");
    EXPECT_EQ(copy.value, 5);
    EXPECT_FLOAT_EQ(copy.weight, 2.5f);
    EXPECT_EQ(copy.colour, Colour::Green);
    EXPECT_FLOAT_EQ(copy.position.y, 2.0f);
    EXPECT_EQ(copy.samples, (std::vector<float>{0.5f, 1.5f}));
    EXPECT_EQ(copy.grid[1][0], 9);
    EXPECT_EQ(copy.scratch, 7) << "a member without the serialize flag is not written";
    EXPECT_EQ(copy.extra, "kept") << "what onSerialize added reaches onUnserialize";

    ASSERT_EQ(copy.owned.size(), 3u);
    Node* a = copy.owned[0];
    auto* b = dynamic_cast<OtherNode*>(copy.owned[1]);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr) << "an owned pointee is rebuilt as its dynamic class";
    // The source graph is still alive in this process, so a stale address would look usable; only
    // this inequality shows that a new node was made.
    EXPECT_NE(a, graph.a);
    EXPECT_EQ(a->value, 10);
    EXPECT_EQ(b->extraValue, 42);
    EXPECT_EQ(copy.owned[2], nullptr);
    ASSERT_NE(copy.child, nullptr);
    EXPECT_EQ(copy.child->label, "child");

    EXPECT_EQ(copy.next, b);
    EXPECT_EQ(a->next, b) << "two pointers at one object point at one rebuilt object";
    // The root is read into the caller's object, so the pointer back to it must land on the stack
    // copy and not on a new node.
    EXPECT_EQ(b->next, &copy);
    EXPECT_EQ(b->valueOf, &a->value) << "a pointer at a member points at that member of the rebuilt object";
    EXPECT_EQ(copy.child->next, nullptr) << "a pointer out of the tree reads back as null";
    // The outside node turns into null in place, so the list keeps three entries and b stays at
    // index 2.
    EXPECT_EQ(copy.links, (std::vector<Node*>{a, nullptr, b}));
    // Node's destructor does not free its pointees, so a copy on the stack must release child and
    // owned by hand. The entries of links are aliases and are left alone.
    FreeMembers(copy);
}

TEST_F(SerializerTest, FilesHoldPointerKeysNotHeapAddresses)
{
    Graph graph;
    DataObject tree;
    PointerIdMap ids;
    ASSERT_TRUE(Serializer::serializeClass(graph.root, tree, *nodeClass, &ids));
    Serializer::writePointerTable(tree, ids);
    std::string text;
    tree.writeToXmlString(text);

    for (const void* address : {static_cast<const void*>(graph.root), static_cast<const void*>(graph.a),
                                static_cast<const void*>(graph.b), static_cast<const void*>(&graph.a->value)})
    {
        char lower[32];
        char upper[32];
        std::snprintf(lower, sizeof(lower), "%" PRIxPTR, reinterpret_cast<std::uintptr_t>(address));
        // Keys occur in two spellings, short as in 0x1 and padded to 16 digits as in the table, so
        // the address is searched for in a plain and a padded form.
        std::snprintf(upper, sizeof(upper), "%016" PRIXPTR, reinterpret_cast<std::uintptr_t>(address));
        EXPECT_EQ(text.find(lower), std::string::npos) << lower;
        EXPECT_EQ(text.find(upper), std::string::npos) << upper;
    }
    // The first object has id 0 and key 1, so a key is never the null pointer's 0.
    EXPECT_EQ(tree.get("this_id", ""), "0");
    EXPECT_EQ(tree.get("this", ""), "0x1");
    const DataObject& table = *tree.children.back();
    ASSERT_EQ(table.name, "PointerTable");
    EXPECT_EQ(table.get("0", ""), "0000000000000001");
    EXPECT_EQ(table.get("count", ""), std::to_string(ids.size()));
    // One attribute for each id plus "count": three ids would give four attributes.
    EXPECT_EQ(table.attributes.size(), ids.size() + 1);
    // A pointer holds the key of its target's id, which the target's own element carries.
    const int bId = Serializer::getPointerId(graph.b, ids);
    char expected[24];
    // The key is the id plus one in unpadded lowercase hex, so id 9 would be expected as 0xa.
    std::snprintf(expected, sizeof(expected), "0x%x", static_cast<unsigned>(bId + 1));
    EXPECT_EQ(tree.get("next", ""), expected);
}

TEST(SerializerFixUpTest, ASlotSetSinceItWasQueuedKeepsItsValue)
{
    int target = 0;
    int setByHook = 0;
    // Pointer keys as a file holds them: 0x1 and 0x2 name ids 0 and 1; 0x9 names nothing read.
    void* fixed = reinterpret_cast<void*>(0x1);
    void* setLater = reinterpret_cast<void*>(0x2);
    void* unknown = reinterpret_cast<void*>(0x9);
    // Each slot pairs the pointer's location with the key it held when queued. fixPointers can
    // then see that setLater no longer holds 0x2 and leave it alone, although 0x2 leads to id 1
    // and so to target.
    PointerSlotList slots = {{&fixed, fixed}, {&setLater, setLater}, {&unknown, unknown}};
    // What an onUnserialize does after the members were read: it sets the pointer itself.
    setLater = &setByHook;
    Serializer::fixPointers({{0x1, 0}, {0x2, 1}}, {{0, &target}, {1, &target}}, slots);
    EXPECT_EQ(fixed, &target);
    EXPECT_EQ(setLater, &setByHook);
    // A key with no table entry must end as null, or the pointer would keep 0x9 as an address.
    EXPECT_EQ(unknown, nullptr);
}

TEST_F(SerializerTest, APointerIsFixedUpOnlyToAnObjectOfItsOwnTypeOrADerivedOne)
{
    // Plain ints are enough here, since only their addresses matter; the class of each target
    // comes from loaded.types.
    int node = 0, derived = 0, marker = 0, untyped = 0;
    void* toNode = reinterpret_cast<void*>(0x1);
    void* toDerived = reinterpret_cast<void*>(0x2);
    void* toMarker = reinterpret_cast<void*>(0x3);
    void* toUntyped = reinterpret_cast<void*>(0x4);
    PointerSlotList slots = {{&toNode, toNode, nodeClass},
                             {&toDerived, toDerived, nodeClass},
                             {&toMarker, toMarker, nodeClass},
                             {&toUntyped, toUntyped, nodeClass}};
    LoadedObjectMap loaded = {{0, &node}, {1, &derived}, {2, &marker}, {3, &untyped}};
    // Id 3 is left out on purpose, to cover a target whose class was not recorded.
    loaded.types = {{0, nodeClass}, {1, otherClass}, {2, markerClass}};
    // The one refused slot makes the result false, yet the other three are still aimed at their
    // targets.
    EXPECT_FALSE(Serializer::fixPointers({{0x1, 0}, {0x2, 1}, {0x3, 2}, {0x4, 3}}, loaded, slots));
    EXPECT_EQ(toNode, &node);
    EXPECT_EQ(toDerived, &derived);
    EXPECT_EQ(toMarker, nullptr) << "a Marker is no Node";
    EXPECT_EQ(toUntyped, &untyped) << "a target read without its type is taken as before";
    EXPECT_NE(LogText().find("names an object of type"), std::string::npos);
}

TEST_F(SerializerTest, WithoutIdsNoIdOrAddressIsWritten)
{
    Graph graph;
    DataObject tree;
    ASSERT_TRUE(Serializer::serializeClass(graph.root, tree, *nodeClass, nullptr));
    std::string text;
    tree.writeToXmlString(text);
    EXPECT_EQ(text.find("_id"), std::string::npos);
    EXPECT_EQ(text.find("this"), std::string::npos);
    // The root's next does point at b, but without ids there is no key to name it, so it is
    // written as null.
    EXPECT_EQ(tree.get("next", ""), "0x0");
    const DataObject* links = nullptr;
    for (const DataObject* child : tree.children)
        if (child->name == "links")
            links = child;
    ASSERT_NE(links, nullptr);
    EXPECT_TRUE(links->children.empty()) << "a non-owning pointer list writes nothing without ids";

    // Read without a table: basic members are read, pointers present in the element become null.
    Node copy;
    // Starts non-null, so the null found after the read must have been put there by the reader.
    copy.next = &copy;
    ASSERT_TRUE(Serializer::unserializeClass(&copy, tree, *nodeClass, nullptr, nullptr));
    EXPECT_EQ(copy.value, 5);
    EXPECT_EQ(copy.next, nullptr);
    // Owned pointees are rebuilt even when no maps are passed, so the copy still has nodes to
    // free.
    FreeMembers(copy);
}

TEST_F(SerializerTest, AStringIsAnArrayElementWithValueAndSize)
{
    Node node;
    node.label = "ab";
    DataObject plain;
    ASSERT_TRUE(Serializer::serializeClass(&node, plain, *nodeClass, nullptr));
    // The members registered before label (value, weight, colour and position) add no child
    // element, which makes the string the first child.
    const DataObject* label = plain.children[0];
    ASSERT_EQ(label->name, "label");
    EXPECT_EQ(label->get("value", ""), "ab");
    EXPECT_EQ(label->get("size", ""), "2");
    EXPECT_FALSE(plain.exists("label"));

    PointerIdMap ids;
    DataObject withIds;
    ASSERT_TRUE(Serializer::serializeClass(&node, withIds, *nodeClass, &ids));
    const DataObject* labelWithIds = withIds.children[0];
    // Every character checked this way has its own id: index 1, the "b", is stored under "1_id",
    // with its 16-digit key under "1".
    const int second = Serializer::getPointerId(&node.label[1], ids);
    EXPECT_EQ(labelWithIds->get("1_id", ""), std::to_string(second));
    EXPECT_EQ(labelWithIds->get("1", "").size(), 16u);

    // The text is taken from "value", whatever "size" says.
    DataObject edited = plain;
    // The size attribute still says 2, so a reader that trusted it would stop at "ab".
    edited.children[0]->set("value", "abc");
    Node copy;
    ASSERT_TRUE(Serializer::unserializeClass(&copy, edited, *nodeClass, nullptr, nullptr));
    EXPECT_EQ(copy.label, "abc");
}

// [SECTION] Hooks

TEST_F(SerializerTest, HooksRunAroundTheMembersInOrder)
{
    Graph graph;
    DataObject tree;
    PointerIdMap ids;
    ASSERT_TRUE(Serializer::serializeClass(graph.root, tree, *nodeClass, &ids));
    // The pre hook runs before an object's members and the ser hook after them, so the root's two
    // calls enclose those of its owned nodes. The child comes before a and b because it is
    // registered before owned. The null entry and the outside node log nothing.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"pre:root", "pre:child", "ser:child", "pre:a", "ser:a", "pre:b",
                                                   "ser:b", "ser:root"}));
    HookLog().clear();
    Node copy;
    ASSERT_TRUE(Serializer::unserializeClass(&copy, tree, *nodeClass, nullptr, nullptr));
    // Each hook sees its object's members already read (the label it logs came from the file).
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"unser:child", "unser:a", "unser:b", "unser:root"}));
    FreeMembers(copy);

    // Classes outside PrimoraClass have no hooks to call.
    HookLog().clear();
    Profile profile;
    DataObject record;
    Serializer::callOnSerialize(&profile, *profileClass, record);
    Serializer::callOnUnserialize(&profile, *profileClass, record);
    EXPECT_TRUE(HookLog().empty());
}

TEST_F(SerializerTest, AThrowingOnUnserializeIsLoggedAndTheReadGoesOn)
{
    Node node;
    // This label makes Node's onUnserialize throw, which works only because the label is read
    // before the hook runs.
    node.label = "throws";
    node.value = 3;
    DataObject tree;
    ASSERT_TRUE(Serializer::serializeClass(&node, tree, *nodeClass, nullptr));
    Node copy;
    EXPECT_TRUE(Serializer::unserializeClass(&copy, tree, *nodeClass, nullptr, nullptr));
    EXPECT_EQ(copy.value, 3);
    EXPECT_NE(LogText().find("invalid stoi argument"), std::string::npos);
}

// [SECTION] Type rules

TEST_F(SerializerTest, AnElementOfAnotherClassIsRefusedAndNothingChanges)
{
    Node node;
    node.value = 4;
    DataObject tree;
    ASSERT_TRUE(Serializer::serializeClass(&node, tree, *nodeClass, nullptr));
    // Only one letter longer than the real name, so a comparison by prefix would wrongly accept
    // it.
    tree.set("type_name", "class Nodes");
    Node copy;
    copy.value = 1;
    // Writing the node has already logged its pre and ser hooks, which would spoil the check for
    // an empty log.
    HookLog().clear();
    EXPECT_FALSE(Serializer::unserializeClass(&copy, tree, *nodeClass, nullptr, nullptr));
    EXPECT_EQ(copy.value, 1);
    EXPECT_TRUE(HookLog().empty()) << "no hook runs for a refused element";

    // An owned pointee whose element names a class that is not its pointer's stays as it was.
    Node holder;
    holder.child = new Node();
    holder.child->value = 8;
    DataObject withChild;
    ASSERT_TRUE(Serializer::serializeClass(&holder, withChild, *nodeClass, nullptr));
    for (DataObject* child : withChild.children)
        if (child->name == "child")
            child->set("type_name", "class Spinner");
    Node target;
    // A misfit in an owned pointee is logged and skipped while the read as a whole succeeds,
    // unlike a misfit in the root element, which fails it.
    ASSERT_TRUE(Serializer::unserializeClass(&target, withChild, *nodeClass, nullptr, nullptr));
    EXPECT_EQ(target.child, nullptr);
    EXPECT_NE(LogText().find("does not fit its pointer"), std::string::npos);
    FreeMembers(holder);
}
