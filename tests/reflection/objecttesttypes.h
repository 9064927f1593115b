#pragma once

// Small classes that the tests of class descriptors, member functions and invokers register.

#include "testtypes.h"

#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "systems/core/serialization/dataobject.h"

#include <list>
#include <string>
#include <vector>

namespace refltest
{
// [SECTION] Allocation

// A root with the allocation family of its own.
class Asset
{
public:
    virtual ~Asset() = default;
    std::string path = "data/asset";
    int loads = 0;

    VESPER_ALLOCATION_FAMILY(Asset, "class refltest::Asset");
};

// Inherits Asset's family without one of its own, and is larger than an Asset.
class Texture : public Asset
{
public:
    std::string pixels = std::string(200, 'p');
    int width = 16;
    double samples[16] = {};
};

// Has its own family below a family class.
class Model : public Asset
{
public:
    std::vector<int> meshes = {1, 2, 3};

    VESPER_ALLOCATION_FAMILY(Model, "class refltest::Model");
};

// No family: created through the counted global allocation; its destructor must run.
struct Counted
{
    Counted() { ++live; }
    ~Counted() { --live; }
    std::vector<int> data = {1, 2, 3, 4};
    inline static int live = 0;
};

// A plain value type: its text is the image of its bytes.
struct Pod
{
    int a = 0;
    float b = 0.0f;
    char tag[4] = {};
};

// Trivially copyable, but it holds an address.
struct Link
{
    int id = 0;
    Engine* target = nullptr;
};

// Holds a Link by value, so the address is one member further down.
struct Chain
{
    float weight = 0.0f;
    Link link;
};

// No default constructor: no create.
struct Bound
{
    explicit Bound(int v) : value(v) {}
    int value;
};

// [SECTION] Object text

struct DescribedBase
{
    int baseValue = 3;
};

class Described : public DescribedBase
{
public:
    float speed = 1.5f;
    const int limit = 7;
    std::string label = "a, b";
    CameraFollowMode mode = SMOOTH;
    Engine* engine = nullptr;
    Pod inner;
    int sizes[2] = {4, 5};

    void SetSpeed(float value) { speed = value; }
};

// [SECTION] Member functions

// Abstract: its virtual Start runs the override of the object's class.
struct Action
{
    virtual ~Action() = default;
    virtual void Start() = 0;
    void End() { ++ended; }
    virtual void Update() { ++updated; }
    int ended = 0;
    int updated = 0;
};

struct Jump : Action
{
    void Start() override { ++started; }
    void Update() override { updated += 10; }
    int started = 0;
};

class Controller
{
public:
    bool TransitTo(int, const double&, bool) { return true; }
    bool SnapTo(int, const double&, bool) { return false; }
    bool IsFullScreen() const { return true; }
    bool IsRestarted() const { return false; }
    bool IsInGameMode() { return true; }
    void onSerialize(DataObject&) {}
    void onUnserialize(const DataObject&) {}
};

// One function per invoker shape; each records what it received.
class Instance : public Observer
{
public:
    void start() { ++calls; }
    void setVolume(float v) { volume = v; ++calls; }
    void setPaused(bool p) { paused = p; ++calls; }
    void setChannelGroup(const std::string& group) { channelGroup = group; ++calls; }
    void setTimelinePosition(int position) { timeline = position; ++calls; }
    void setMode(CameraFollowMode value) { mode = value; ++calls; }
    void setPosition(long value) { position = value; ++calls; }
    void pushUser(Engine* user) { lastUser = user; ++calls; }
    void say(const char* text) { said = text; ++calls; }
    void setParameterValue(const std::string& name, float value)
    {
        parameterName = name;
        parameterValue = value;
        ++calls;
    }
    void set3DAttributes(Vec3D a, Vec3D b, Vec3D c, Vec3D d)
    {
        attributes = {a, b, c, d};
        ++calls;
    }
    void Evaluate(Mtx44& matrix, const double& time, const unsigned long long& id)
    {
        matrix = Mtx44();
        evaluated = time + static_cast<double>(id);
        ++calls;
    }
    void CopyOver(const std::vector<int>& items) { copied = items.size(); ++calls; }
    void Place(Pod where) { placed = where; ++calls; }
    void Follow(const Link& link) { followed = link.id; ++calls; }
    void Nine(int a, int b, int c, int d, int e, int f, int g, int h, int i)
    {
        nineSum = a + b + c + d + e + f + g + h + i;
        ++calls;
    }
    void onSerialize(DataObject& tree)
    {
        serializedName = tree.name;
        serializedValue = tree.get("value", "");
        tree.set("value", "changed by the function");
        ++calls;
    }
    void onUnserialize(const DataObject& tree)
    {
        serializedName = tree.name;
        serializedValue = tree.get("value", "");
        ++calls;
    }

    bool OnLoad() { return loaded; }
    int getId() const { return 42; }
    float getParameterValue(const std::string& name, bool final) const
    {
        return name == "pitch" ? (final ? 2.5f : 1.5f) : -1.0f;
    }
    long getPosition() const { return position; }
    std::string getEventPath() { return "event:/music, loud"; }
    std::vector<Vec3D> GetDebugSkeletonVec() { return {Vec3D(1, 2, 3), Vec3D(4, 5, 6)}; }
    const Engine* GetEngine() const { return engine; }
    CameraFollowMode getMode() const { return mode; }
    unsigned int Twice(const unsigned int& value) const { return value * 2; }

    int calls = 0;
    float volume = 0.0f;
    bool paused = false;
    bool loaded = true;
    std::string channelGroup;
    int timeline = 0;
    CameraFollowMode mode = FIXED;
    long position = 0;
    Engine* lastUser = reinterpret_cast<Engine*>(0x1);
    std::string said;
    std::string parameterName;
    float parameterValue = 0.0f;
    std::vector<Vec3D> attributes;
    double evaluated = 0.0;
    std::size_t copied = 99;
    Pod placed;
    int followed = 0;
    int nineSum = 0;
    std::string serializedName;
    std::string serializedValue;
    const Engine* engine = nullptr;
};
} // namespace refltest

VESPER_CLASS_NAME(refltest::Texture);
VESPER_STRUCT_NAME(refltest::Counted);
VESPER_STRUCT_NAME(refltest::Pod);
VESPER_STRUCT_NAME(refltest::Link);
VESPER_STRUCT_NAME(refltest::Chain);
VESPER_STRUCT_NAME(refltest::Bound);
VESPER_STRUCT_NAME(refltest::DescribedBase);
VESPER_CLASS_NAME(refltest::Described);
VESPER_STRUCT_NAME(refltest::Action);
VESPER_STRUCT_NAME(refltest::Jump);
VESPER_CLASS_NAME(refltest::Controller);
VESPER_CLASS_NAME(refltest::Instance);
