#pragma once

// Small registered classes for the Serializer tests, an engine object whose registry knows them,
// and a folder for the files a test writes.

#include "systems/core/debug/debug.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/levelrenderersettings.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/component.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/primoraclass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace serialtest
{
enum class Colour : std::int32_t
{
    Red = 0,
    Green = 1,
};

// A player-profile-like record without pointers or hooks.
struct Profile
{
    bool fullScreen = false;
    float volume = 0.5f;
    int sensitivity = 3;
    std::string playerName = "Avenna";
};
} // namespace serialtest
VESPER_TYPE_NAME(serialtest::Colour, "enum Colour");
VESPER_TYPE_NAME(serialtest::Profile, "struct Profile");

namespace serialtest
{
// Every hook call, as "hook:label".
inline std::vector<std::string>& HookLog()
{
    static std::vector<std::string> log;
    return log;
}

// Objects of the test classes alive; a test that frees what it drops ends where it began.
inline int& LiveObjects()
{
    static int live = 0;
    return live;
}

// A node of an object graph with every member kind the Serializer handles.
class Node : public PrimoraClass
{
public:
    Node() { ++LiveObjects(); }
    Node(const Node& other) : PrimoraClass(other) { ++LiveObjects(); }
    ~Node() override { --LiveObjects(); }

    int value = 0;
    float weight = 0.0f;
    Colour colour = Colour::Red;
    Vec3D position{0.0f, 0.0f, 0.0f};
    std::string label;
    std::vector<float> samples;
    int grid[2][2] = {{0, 0}, {0, 0}};
    // Shared: points at a node written elsewhere in the tree.
    Node* next = nullptr;
    // Points at the value member of a node written elsewhere in the tree.
    int* valueOf = nullptr;
    // Owned pointee and owned list.
    Node* child = nullptr;
    std::vector<Node*> owned;
    std::vector<Node*> links;
    // Not written.
    int scratch = 7;
    // What onSerialize adds to the element, read back by onUnserialize.
    std::string extra;

    void onPreserialize(DataObject&) override { HookLog().push_back("pre:" + label); }
    void onSerialize(DataObject& data) override
    {
        HookLog().push_back("ser:" + label);
        if (!extra.empty())
            data.createChild().name = "extra:" + extra;
    }
    void onUnserialize(const DataObject& data) override
    {
        // The members are filled before the hook runs.
        HookLog().push_back("unser:" + label);
        for (const DataObject* c : data.getChildren())
            if (c->name.rfind("extra:", 0) == 0)
                extra = c->name.substr(6);
        if (label == "throws")
            throw std::runtime_error("invalid stoi argument");
    }

    VESPER_ALLOCATION_FAMILY(Node, "class Node");
};

// A node of another class, for the type rules and for replaced pointees.
class OtherNode : public Node
{
public:
    int extraValue = 0;

    VESPER_ALLOCATION_FAMILY(OtherNode, "class OtherNode");
};

// Registered nowhere: an owned pointee or component of this class cannot be written.
class HiddenNode : public Node
{
    VESPER_ALLOCATION_FAMILY(HiddenNode, "class HiddenNode");
};

// A component with a value, a pointer to another object of the same tree and a count of the
// live components, so dropped entries that are not freed show.
class Spinner : public Component
{
public:
    Spinner() { ++LiveObjects(); }
    Spinner(const Spinner& other) : Component(other) { ++LiveObjects(); }
    ~Spinner() override { --LiveObjects(); }

    float speed = 1.0f;
    GameObject* follow = nullptr;

    VESPER_ALLOCATION_FAMILY(Spinner, "class Spinner");
};

class Marker : public Component
{
public:
    Marker() { ++LiveObjects(); }
    Marker(const Marker& other) : Component(other) { ++LiveObjects(); }
    ~Marker() override { --LiveObjects(); }

    std::string note;

    VESPER_ALLOCATION_FAMILY(Marker, "class Marker");
};

class HiddenComponent : public Component
{
    VESPER_ALLOCATION_FAMILY(HiddenComponent, "class HiddenComponent");
};

template<typename X>
class Registrar
{
public:
    Registrar(RTTISystem& registry) : registry(registry), cls(registry.MakeClassData<X>()) {}

    template<typename B>
    Registrar& Base()
    {
        cls->AddBase(BaseClassInfo::Of<X, B>(AccessPublic));
        return *this;
    }

    template<typename M>
    Registrar& Variable(M X::*member, const char* name, bool serialize = true, bool ownsPointee = false)
    {
        alignas(X) static unsigned char probe[sizeof(X)];
        const X* object = reinterpret_cast<const X*>(probe);
        const auto offset = static_cast<std::uint64_t>(reinterpret_cast<const char*>(&(object->*member)) -
                                                       reinterpret_cast<const char*>(object));
        cls->AddMember(registry.CreateMember(registry.GetType<M X::*>(), cls, name, AccessPublic, offset, false, true,
                                             serialize, ownsPointee, false));
        return *this;
    }

    ClassData* Class() const { return cls; }

private:
    RTTISystem& registry;
    ClassData* cls;
};

// An engine object whose registry holds the scene types, the test classes and Level.
class SerializerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HookLog().clear();
        LiveObjects() = 0;
        Debug::logList.clear();
        Debug::logIDList.clear();
        engine = std::make_unique<VesperEngine>();
        RTTISystem& registry = engine->rttiSys();
        registry.Initialize();
        registry.MakeEnumData<Colour>()->AddValue(0, "Red");
        registry.MakeEnumData<Colour>()->AddValue(1, "Green");
        nodeClass = Registrar<Node>(registry)
                        .Base<PrimoraClass>()
                        .Variable(&Node::value, "value")
                        .Variable(&Node::weight, "weight")
                        .Variable(&Node::colour, "colour")
                        .Variable(&Node::position, "position")
                        .Variable(&Node::label, "label")
                        .Variable(&Node::samples, "samples")
                        .Variable(&Node::grid, "grid")
                        .Variable(&Node::next, "next")
                        .Variable(&Node::valueOf, "valueOf")
                        .Variable(&Node::child, "child", true, true)
                        .Variable(&Node::owned, "owned", true, true)
                        .Variable(&Node::links, "links")
                        .Variable(&Node::scratch, "scratch", false)
                        .Class();
        otherClass = Registrar<OtherNode>(registry).Base<Node>().Variable(&OtherNode::extraValue, "extraValue").Class();
        spinnerClass = Registrar<Spinner>(registry)
                           .Base<Component>()
                           .Variable(&Spinner::speed, "speed")
                           .Variable(&Spinner::follow, "follow")
                           .Class();
        markerClass = Registrar<Marker>(registry).Base<Component>().Variable(&Marker::note, "note").Class();
        profileClass = Registrar<Profile>(registry)
                           .Variable(&Profile::fullScreen, "fullScreen")
                           .Variable(&Profile::volume, "volume")
                           .Variable(&Profile::sensitivity, "sensitivity")
                           .Variable(&Profile::playerName, "playerName")
                           .Class();
        levelClass = registry.MakeClassData<Level>();
        // The scene registration stores the root; a second "root" member would write it twice.
        if (levelClass->FindVariable("root") == nullptr)
        {
            const Level probe;
            const auto rootOffset = static_cast<std::uint64_t>(reinterpret_cast<const char*>(&probe.root) -
                                                               reinterpret_cast<const char*>(&probe));
            levelClass->AddMember(registry.CreateMember(registry.GetType<GameObject>(), levelClass, "root",
                                                        AccessPublic, rootOffset, false, true, true, false, false));
        }
        for (ClassData* cls : {nodeClass, otherClass, spinnerClass, markerClass})
            registry.InheritVariables(0xF0000000, *cls, cls->inheritedVariables);

        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() / "quillmere-serializer" /
                 (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        engine.reset();
        std::filesystem::remove_all(folder);
    }

    std::string PathOf(const std::string& fileName) const { return (folder / fileName).string(); }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Every logged text, newest first.
    static std::string LogText()
    {
        std::string text;
        for (const Debug* entry : Debug::logList)
            text += entry->text + "\n";
        return text;
    }

    std::unique_ptr<VesperEngine> engine;
    ClassData* nodeClass = nullptr;
    ClassData* otherClass = nullptr;
    ClassData* spinnerClass = nullptr;
    ClassData* markerClass = nullptr;
    ClassData* profileClass = nullptr;
    ClassData* levelClass = nullptr;
    std::filesystem::path folder;
};

// Frees a node graph built by a test: owned pointees and lists.
inline void FreeNode(Node* node)
{
    if (node == nullptr)
        return;
    FreeNode(node->child);
    for (Node* item : node->owned)
        FreeNode(item);
    delete node;
}

// Frees what a node on the stack owns.
inline void FreeMembers(Node& node)
{
    FreeNode(node.child);
    node.child = nullptr;
    for (Node* item : node.owned)
        FreeNode(item);
    node.owned.clear();
}
} // namespace serialtest
