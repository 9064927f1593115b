/*
 * Feeds the serializer damaged, oversized, unregistered and hostile input and checks what
 * survives. The tests share one pattern: serialize a good object into a DataObject tree, change
 * the tree or the receiving object, read it back and compare members, log text and the count of
 * live objects. Reading is lenient, so a bad entry costs only itself, whereas one failing member
 * fails a whole write. The array bound is the exception: going beyond it makes the read return
 * false. Objects made with new are mostly freed by hand, because the counts show whether the
 * readers freed what they dropped.
 */
#include "serialization/serializertestsupport.h"

#include "systems/core/files/filehelpers.h"

#include <functional>

using namespace serialtest;

namespace
{
// Looks at direct children only and returns the first match, or null. The tests use the result
// without a check, so they may ask only for elements the serializer is known to have written.
DataObject* ChildNamed(DataObject& element, const std::string& name)
{
    for (DataObject* child : element.children)
        if (child->name == name)
            return child;
    return nullptr;
}

// Reaches a member through the class's registered variables, so tests can get at members they have
// no accessor for. The offset counts bytes, hence the cast to char. T must be the exact type of
// the member and object must point at an instance of cls, because the cast cannot verify either.
template<typename T>
T& MemberOf(void* object, const ClassData& cls, const std::string& name)
{
    for (const ClassMemberVarData* variable : cls.GetAllVariables())
        if (variable->name == name)
            return *reinterpret_cast<T*>(static_cast<char*>(object) + variable->offset);
    // A misspelt or renamed member ends the test with its name instead of giving a reference to
    // unrelated memory.
    throw std::runtime_error("no member " + name);
}
} // namespace

// [SECTION] Damaged numbers

// Each case damages one number of a written graph; the read must log the file, the attribute and
// the text, keep that member's value and read the rest.
TEST_F(SerializerTest, ADamagedNumberKeepsItsMemberAndTheReadGoesOn)
{
    // The name is more than a label: the loop picks out the cases that start with "float beyond"
    // for an extra check of the log, so renaming one changes what is tested.
    struct Case
    {
        const char* name;
        const char* badText;
        // Runs on the finished tree, after the pointer table was written and before the tree
        // becomes text, so it can damage members and table alike.
        std::function<void(DataObject&)> damage;
        std::function<void(const Node&)> check;
    };
    // A check for -1 or for the single 7 means the member kept the value the copy had before the
    // read. The pointer cases expect null instead: once an id, a key or the table count is
    // unreadable, the link between next and its node cannot be rebuilt.
    const Case cases[] = {
        {"int member", "12abc",
         [](DataObject& tree) { tree.set("value", "x12abc"); },
         [](const Node& copy) { EXPECT_EQ(copy.value, -1); }},
        {"float member", "not a float",
         [](DataObject& tree) { tree.set("weight", "not a float"); },
         [](const Node& copy) { EXPECT_FLOAT_EQ(copy.weight, -1.0f); }},
        {"float beyond float's range", "1e39",
         [](DataObject& tree) { tree.set("weight", "1e39"); },
         [](const Node& copy) { EXPECT_FLOAT_EQ(copy.weight, -1.0f); }},
        {"float beyond a double's range", "1e999",
         [](DataObject& tree) { tree.set("weight", "1e999"); },
         [](const Node& copy) { EXPECT_FLOAT_EQ(copy.weight, -1.0f); }},
        {"number out of range", "99999999999",
         [](DataObject& tree) { tree.set("value", "99999999999"); },
         [](const Node& copy) { EXPECT_EQ(copy.value, -1); }},
        {"array value", "1.0, zz",
         [](DataObject& tree) { ChildNamed(tree, "samples")->set("value", "1.0, zz"); },
         [](const Node& copy) { EXPECT_EQ(copy.samples, (std::vector<float>{7.0f})); }},
        {"array size", "many",
         [](DataObject& tree) { ChildNamed(tree, "samples")->set("size", "many"); },
         [](const Node& copy) { EXPECT_EQ(copy.samples, (std::vector<float>{7.0f})); }},
        {"array size beyond its value", "4000000000",
         [](DataObject& tree) { ChildNamed(tree, "samples")->set("size", "4000000000"); },
         [](const Node& copy) { EXPECT_EQ(copy.samples, (std::vector<float>{7.0f})); }},
        {"object id", "zero",
         [](DataObject& tree) { ChildNamed(*ChildNamed(tree, "owned"), "owned")->children[0]->set("this_id", "zero"); },
         [](const Node& copy) { EXPECT_EQ(copy.next, nullptr) << "a pointer at an unregistered object is null"; }},
        {"pointer key", "0xqq",
         [](DataObject& tree) { tree.set("next", "qq"); },
         [](const Node& copy) { EXPECT_EQ(copy.next, nullptr); }},
        {"table count", "lots",
         [](DataObject& tree) { ChildNamed(tree, "PointerTable")->set("count", "lots"); },
         [](const Node& copy) { EXPECT_EQ(copy.next, nullptr); }},
        {"table entry", "ZZZZ",
         [](DataObject& tree) { ChildNamed(tree, "PointerTable")->set("1", "ZZZZ"); },
         [](const Node& copy) { EXPECT_EQ(copy.value, 5); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The log is shared by the whole process. Without clearing it, the path found later could
        // come from an earlier case.
        Debug::logList.clear();
        Debug::logIDList.clear();
        Node source;
        source.value = 5;
        source.weight = 2.0f;
        source.samples = {1.0f, 2.0f};
        source.label = "source";
        // The node is both owned and pointed at: owned writes the object itself, while next writes
        // only a reference that the pointer table has to resolve. That gives the id and table
        // cases something to break.
        auto* target = new Node();
        source.owned = {target};
        source.next = target;
        DataObject tree;
        PointerIdMap ids;
        ASSERT_TRUE(Serializer::serializeClass(&source, tree, *nodeClass, &ids));
        // The ids are collected while the object is serialized, so the table can only be written
        // afterwards.
        Serializer::writePointerTable(tree, ids);
        c.damage(tree);
        std::string text;
        tree.writeToXmlString(text);
        const std::string path = PathOf("damaged.vpp");
        // The damaged tree goes through a real file, so the load takes its full path and has a
        // file name to put in the log.
        ASSERT_TRUE(WriteStringToFile(text, path, 1));

        Node copy;
        // These starting values differ from the source's 5, 2.0 and two samples, so a kept member
        // cannot be mistaken for one that was read.
        copy.value = -1;
        copy.weight = -1.0f;
        copy.samples = {7.0f};
        // The standard conversions throw on bad text, and that must not leave the load. One bad
        // number may not stop the members after it.
        EXPECT_NO_THROW(Serializer::loadFromFile(&copy, *nodeClass, path, true));
        c.check(copy);
        EXPECT_EQ(copy.label, "source") << "the other members are read";
        const std::string log = LogText();
        EXPECT_NE(log.find(path), std::string::npos) << log;
        // A float is refused as the float conversion, whatever range it leaves.
        if (std::string(c.name).rfind("float beyond", 0) == 0)
        {
            // 1e39 is above the largest float, about 3.4e38, though a double can hold it. 1e999 is
            // beyond a double as well. Both must end in the same message.
            EXPECT_NE(log.find("stof argument out of range"), std::string::npos) << log;
        }
        // The node is freed once, through owned; next is only a second pointer at it.
        FreeNode(source.owned[0]);
        source.owned.clear();
        for (Node* item : copy.owned)
            FreeNode(item);
    }
}

// [SECTION] Huge arrays

// The elements of all number and text arrays of one read count together: a tree that holds more
// than a read may fill is refused at the array that goes beyond (the members are read in their
// order: label, samples, grid), which keeps its value, however small it is.
TEST_F(SerializerTest, TheArraysOfOneReadHoldAtMostTheBoundTogether)
{
    // Label, samples and grid together come to the bound plus extra. If the bound were 1000 and
    // the grid had 4 elements, the label would take 500 and the samples 496, which makes exactly
    // 1000 and is accepted. With one more character in the label the total is 1001, and the grid,
    // read last, is refused.
    const std::size_t half = Serializer::maxReadArrayElements / 2;
    for (const std::size_t extra : {std::size_t(0), std::size_t(1)})
    {
        SCOPED_TRACE(extra);
        Debug::logList.clear();
        Node source;
        source.grid[1][1] = 4;
        DataObject probe;
        ASSERT_TRUE(Serializer::serializeClass(&source, probe, *nodeClass, nullptr));
        // The grid's size is taken from its written form, so the sum still comes out right if the
        // dimensions of the member change.
        const std::size_t gridSize = std::stoul(ChildNamed(probe, "grid")->get("size", ""));
        source.label = std::string(half + extra, 'x');
        source.samples.assign(Serializer::maxReadArrayElements - half - gridSize, 1.0f);
        DataObject tree;
        ASSERT_TRUE(Serializer::serializeClass(&source, tree, *nodeClass, nullptr));
        Node copy;
        // Differs from the source's 4, so the result shows whether the grid was read or left
        // alone.
        copy.grid[1][1] = 9;
        // A refused array makes the whole read return false, but nothing is rolled back: the label
        // and samples read before it stay in the copy.
        EXPECT_EQ(Serializer::unserializeClass(&copy, tree, *nodeClass, nullptr, nullptr), extra == 0);
        EXPECT_EQ(copy.label, source.label);
        EXPECT_EQ(copy.samples, source.samples);
        if (extra == 0)
        {
            EXPECT_EQ(copy.grid[1][1], 4);
            continue;
        }
        EXPECT_EQ(copy.grid[1][1], 9);
        const std::string log = LogText();
        EXPECT_NE(log.find("Array element \"grid\" of " + std::to_string(gridSize) +
                           " elements is refused: one read fills at most " +
                           std::to_string(Serializer::maxReadArrayElements) + " array elements"),
                  std::string::npos)
            << log;
    }
}

// [SECTION] Write failures

TEST_F(SerializerTest, AnyMemberThatFailsFailsTheWriteAndNoFileIsWritten)
{
    const std::string path = PathOf("profile.vpp");
    // The old content is there to be lost: a save that opened the file before serialization had
    // succeeded would leave it empty or half written.
    ASSERT_TRUE(WriteStringToFile("old", path, 1));

    // The unregistered pointee comes first; members after it succeed.
    Node node;
    // The failure must be remembered across the later successes. If each member simply replaced
    // the result, the good node and the child after the hidden one would turn it back into true.
    node.owned = {new HiddenNode(), new Node()};
    node.child = new Node();
    EXPECT_FALSE(Serializer::saveToFile(&node, *nodeClass, path, true));
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_NE(LogText().find("is not registered"), std::string::npos);

    // A component of an unregistered class ahead of a good one.
    GameObject object;
    auto& components = MemberOf<std::list<Component*>>(&object, static_cast<const ClassData&>(
                                                                     *engine->rttiSys().LookupType<GameObject>()),
                                                          "components");
    // The same rule for components, which are saved through the game object's own function: a good
    // Spinner after the hidden component may not cover up the failure.
    components = {new HiddenComponent(), new Spinner()};
    EXPECT_FALSE(Serializer::saveGameObjectToFile(&object, path));
    EXPECT_EQ(ReadFile(path), "old");
    FreeNode(node.owned[0]);
    FreeNode(node.owned[1]);
    node.owned.clear();
    FreeNode(node.child);
    node.child = nullptr;
}

// [SECTION] Entries the readers drop

TEST_F(SerializerTest, ReadersFreeTheEntriesTheyDropOrReplace)
{
    // Owned list shrinking from three to one, an owned pointee of another class, and an owned
    // pointee the file holds as null.
    Node source;
    // The tree holds one owned node and a child; the second tree below holds an empty list and a
    // null child. The same copy is read from both in turn.
    source.owned = {new Node()};
    source.child = new Node();
    DataObject tree;
    ASSERT_TRUE(Serializer::serializeClass(&source, tree, *nodeClass, nullptr));
    Node emptyChild;
    DataObject nullChild;
    ASSERT_TRUE(Serializer::serializeClass(&emptyChild, nullChild, *nodeClass, nullptr));

    // Counted once the sources exist and before the copy does, so every later difference is due to
    // the copy and what it owns.
    const int before = LiveObjects();
    Node copy;
    // With the copy itself this makes five objects. The read must replace the first entry and the
    // child, which are of another class, and free the two surplus nodes, which leaves three.
    copy.owned = {new OtherNode(), new Node(), new Node()};
    copy.child = new OtherNode();
    ASSERT_TRUE(Serializer::unserializeClass(&copy, tree, *nodeClass, nullptr, nullptr));
    ASSERT_EQ(copy.owned.size(), 1u);
    EXPECT_EQ(dynamic_cast<OtherNode*>(copy.owned[0]), nullptr) << "an entry of another class is replaced";
    EXPECT_EQ(dynamic_cast<OtherNode*>(copy.child), nullptr);
    EXPECT_EQ(LiveObjects(), before + 1 + 2) << "the copy, its owned node and its child";

    ASSERT_TRUE(Serializer::unserializeClass(&copy, nullChild, *nodeClass, nullptr, nullptr));
    EXPECT_EQ(copy.child, nullptr);
    EXPECT_TRUE(copy.owned.empty());
    EXPECT_EQ(LiveObjects(), before + 1) << "the file's empty list and null child free both";
    // The copy's members are freed by the test, as the source's are below.
    FreeMembers(copy);
    FreeNode(source.owned[0]);
    source.owned.clear();
    FreeNode(source.child);
    source.child = nullptr;
}

TEST_F(SerializerTest, AComponentListKeepsWhatFitsAndFreesTheRest)
{
    const auto& gameObjectClass = static_cast<const ClassData&>(*engine->rttiSys().LookupType<GameObject>());
    GameObject source;
    auto& sourceComponents = MemberOf<std::list<Component*>>(&source, gameObjectClass, "components");
    auto* note = new Marker();
    note->note = "first";
    // The marker comes first because the copy below starts with a component of that class, which
    // decides whether its entry is reused.
    sourceComponents = {note, new Spinner(), new Marker()};
    DataObject tree;
    ASSERT_TRUE(Serializer::serializeGameObject(&source, tree, nullptr));

    // Three elements read into an object holding one component of the first element's class.
    GameObject copy;
    // This refers to the list inside the object, so it shows the new state after each read without
    // another lookup.
    auto& components = MemberOf<std::list<Component*>>(&copy, gameObjectClass, "components");
    auto* kept = new Marker();
    components = {kept};
    ASSERT_TRUE(Serializer::unserializeGameObject(&copy, tree, nullptr, nullptr));
    ASSERT_EQ(components.size(), 3u);
    // An entry whose class matches is read in place and not rebuilt, so pointers that others hold
    // to it stay valid. The two missing entries are created.
    EXPECT_EQ(components.front(), kept);
    EXPECT_EQ(kept->note, "first");
    EXPECT_NE(dynamic_cast<Spinner*>(*std::next(components.begin())), nullptr);

    // One element read into three: the others are freed, the mismatching first one replaced.
    DataObject single;
    GameObject one;
    MemberOf<std::list<Component*>>(&one, gameObjectClass, "components") = {new Spinner()};
    ASSERT_TRUE(Serializer::serializeGameObject(&one, single, nullptr));
    // The list goes from three entries to one: a Marker is freed and a Spinner made in its place,
    // which cancels out, and two more are freed. That gives the difference of two.
    const int before = LiveObjects();
    ASSERT_TRUE(Serializer::unserializeGameObject(&copy, single, nullptr, nullptr));
    ASSERT_EQ(components.size(), 1u);
    EXPECT_NE(dynamic_cast<Spinner*>(components.front()), nullptr);
    EXPECT_EQ(LiveObjects(), before - 2);

    // An unregistered class leaves its entry as it was.
    DataObject unknown = single;
    ChildNamed(unknown, "components")->children[0]->set("type_name", "class Gone");
    Component* entry = components.front();
    // Reading treats an unknown class as something to skip and still returns true, while writing
    // an unregistered class fails the whole save.
    EXPECT_TRUE(Serializer::unserializeGameObject(&copy, unknown, nullptr, nullptr));
    EXPECT_EQ(components.front(), entry);
}

// [SECTION] Paths from files

TEST_F(SerializerTest, ModelPathsThatLeaveTheDataFolderAreRefused)
{
    // Takes the place of the renderer's settings and only notes which paths were let through, so
    // no model file has to exist.
    struct Recorder : LevelRendererSettings
    {
        void LoadModel(const std::string& path, const DataObject&) override { loaded.push_back(path); }
        std::vector<std::string> loaded;
    } recorder;
    LevelRendererSettings::Install(&recorder);
    Level level;
    DataObject tree;
    ASSERT_TRUE(Serializer::serializeLevel(&level, tree, nullptr));
    DataObject& models = ChildNamed(tree, "GraphicEngine")->createChild();
    models.name = "m_ModelMap";
    // Only the first path stays below the data folder. The second also starts with "data/", so
    // comparing the start of a path is not enough: the parent steps have to be seen. The others
    // are an absolute path, one with a drive letter and one that climbs with backslashes.
    models.set("0", "data/model/lantern.qx");
    models.set("1", "data/../../home/secret.qx");
    models.set("2", "/etc/passwd");
    models.set("3", "C:\\Windows\\model.qx");
    models.set("4", "..\\up.qx");
    Level copy;
    // A refused path costs only that model. The level still counts as read, and the refusal is
    // found in the log.
    EXPECT_TRUE(Serializer::unserializeLevel(&copy, tree, nullptr, nullptr));
    // The installed pointer refers to a local object, so it must be withdrawn before the test
    // returns.
    LevelRendererSettings::Install(nullptr);
    EXPECT_EQ(recorder.loaded, (std::vector<std::string>{"data/model/lantern.qx"}));
    EXPECT_NE(LogText().find("/etc/passwd"), std::string::npos);
}
