/*
 * Tests calling member functions with arguments given as text. SetUp files the functions of
 * Instance with their invokers, and Call finds one by name and hands it to InvokeFunction together
 * with the fixture's object and the texts. One table runs texts that are accepted and checks the
 * result text and what the object received; another runs texts that must be refused and checks
 * that the object and the heap are as before. The other tests cover reference parameters and a
 * name that has no invoker.
 */
#include "objecttesttypes.h"
#include "testregistration.h"

#include "systems/core/memory/heapcounter.h"
#include "systems/core/serialization/dataobject.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace refltest;

namespace
{
class StringInvokerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The refusal test writes a Link as text through this descriptor, so its variables have to
        // be filed too.
        ClassData* link = registry.MakeClassData<Link>();
        AddVariable(registry, link, &Link::id, "id");
        AddVariable(registry, link, &Link::target, "target");
        EnumData* mode = registry.MakeEnumData<CameraFollowMode>();
        // These names let setMode read SMOOTH and getMode write it. A number is accepted as well:
        // the text 1 gives ELASTIC.
        mode->AddValue(FIXED, "FIXED");
        mode->AddValue(ELASTIC, "ELASTIC");
        mode->AddValue(SMOOTH, "SMOOTH");

        instance = registry.MakeClassData<Instance>();
        // The function is a template argument and carries no name of its own, so the name is given
        // beside it. Both FindFunction and the search for the invoker go by this text.
        AddMemberFunction<&Instance::start>(registry, instance, "start");
        AddMemberFunction<&Instance::setVolume>(registry, instance, "setVolume");
        AddMemberFunction<&Instance::setPaused>(registry, instance, "setPaused");
        AddMemberFunction<&Instance::setChannelGroup>(registry, instance, "setChannelGroup");
        AddMemberFunction<&Instance::setTimelinePosition>(registry, instance, "setTimelinePosition");
        AddMemberFunction<&Instance::setMode>(registry, instance, "setMode");
        AddMemberFunction<&Instance::setPosition>(registry, instance, "setPosition");
        AddMemberFunction<&Instance::pushUser>(registry, instance, "pushUser");
        AddMemberFunction<&Instance::say>(registry, instance, "say");
        AddMemberFunction<&Instance::setParameterValue>(registry, instance, "setParameterValue");
        AddMemberFunction<&Instance::set3DAttributes>(registry, instance, "set3DAttributes");
        AddMemberFunction<&Instance::Evaluate>(registry, instance, "Evaluate");
        AddMemberFunction<&Instance::CopyOver>(registry, instance, "CopyOver");
        AddMemberFunction<&Instance::Place>(registry, instance, "Place");
        AddMemberFunction<&Instance::Follow>(registry, instance, "Follow");
        AddMemberFunction<&Instance::Nine>(registry, instance, "Nine");
        AddMemberFunction<&Instance::onSerialize>(registry, instance, "onSerialize");
        AddMemberFunction<&Instance::onUnserialize>(registry, instance, "onUnserialize");
        AddMemberFunction<&Instance::OnLoad>(registry, instance, "OnLoad");
        AddMemberFunction<&Instance::getId>(registry, instance, "getId");
        AddMemberFunction<&Instance::getParameterValue>(registry, instance, "getParameterValue");
        AddMemberFunction<&Instance::getPosition>(registry, instance, "getPosition");
        AddMemberFunction<&Instance::getEventPath>(registry, instance, "getEventPath");
        AddMemberFunction<&Instance::GetDebugSkeletonVec>(registry, instance, "GetDebugSkeletonVec");
        AddMemberFunction<&Instance::GetEngine>(registry, instance, "GetEngine");
        AddMemberFunction<&Instance::getMode>(registry, instance, "getMode");
        AddMemberFunction<&Instance::Twice>(registry, instance, "Twice");
        registry.Initialize();
    }

    std::string Call(const char* name, const std::vector<std::string>& args)
    {
        ClassMemberFunctionData* function = instance->FindFunction(name);
        // invalid_argument and out_of_range derive from logic_error. Throwing the base class keeps
        // a misspelled name from passing as a refusal, because the handlers in the refusal test do
        // not catch it.
        if (!function)
            throw std::logic_error(std::string("not registered: ") + name);
        return InvokeFunction(&object, *function, args);
    }

    RTTISystem registry;
    ClassData* instance = nullptr;
    // Shared by the rows of a table, which assign a new Instance before each call.
    Instance object;
};

// Uses the tree's own writer, so the tests do not depend on the exact layout of the XML text.
std::string TreeText(const char* name, const char* value)
{
    DataObject tree;
    tree.name = name;
    tree.set("value", value);
    std::string text;
    tree.writeToXmlString(text);
    return text;
}
} // namespace

TEST_F(StringInvokerTest, EachShapeConvertsItsTextsCallsTheFunctionAndGivesItsResultText)
{
    // The texts for Pod and the matrix come from the types' own conversions, so the rows that use
    // them check a round trip and not a fixed spelling.
    Pod pod;
    pod.a = 7;
    pod.b = 0.25f;
    const std::string podText = registry.LookupType<Pod>()->ToString(&pod);
    const std::string matrixText = static_cast<std::string>(Mtx44());

    // preset prepares the object before the call, and received inspects it afterwards. Rows whose
    // result text is proof enough leave received null; functions without a result are expected to
    // give an empty text.
    struct Case
    {
        const char* function;
        std::vector<std::string> args;
        std::string result;
        std::function<void(Instance&)> preset;
        std::function<bool(const Instance&)> received;
    };
    const auto none = [](Instance&) {};
    // Texts beyond the number of parameters are ignored, as with start and its two texts. A text
    // is not split into arguments at its commas: "music, loud" arrives as one string. Some presets
    // set the opposite of the expected value, so that a call without effect is noticed: paused
    // starts as true before "yes" is read as false.
    const Case cases[] = {
        {"start", {}, "", none, [](const Instance& i) { return i.calls == 1; }},
        {"start", {"ignored", "too"}, "", none, [](const Instance& i) { return i.calls == 1; }},
        {"setVolume", {"0.5"}, "", none, [](const Instance& i) { return i.volume == 0.5f; }},
        {"setPaused", {"True"}, "", none, [](const Instance& i) { return i.paused; }},
        {"setPaused", {"yes"}, "", [](Instance& i) { i.paused = true; }, [](const Instance& i) { return !i.paused; }},
        {"setChannelGroup", {"music, loud"}, "", none, [](const Instance& i) { return i.channelGroup == "music, loud"; }},
        {"setMode", {"SMOOTH"}, "", none, [](const Instance& i) { return i.mode == SMOOTH; }},
        {"setMode", {"1"}, "", none, [](const Instance& i) { return i.mode == ELASTIC; }},
        // A text that names no enumerator leaves the value at zero.
        {"setMode", {"SIDEWAYS"}, "", [](Instance& i) { i.mode = SMOOTH; }, [](const Instance& i) { return i.mode == FIXED; }},
        {"setPosition", {"-1"}, "", none, [](const Instance& i) { return i.position == -1; }},
        {"pushUser", {"0x0"}, "", none, [](const Instance& i) { return i.lastUser == nullptr; }},
        {"pushUser", {"0"}, "", none, [](const Instance& i) { return i.lastUser == nullptr; }},
        {"say", {"hello, world"}, "", none, [](const Instance& i) { return i.said == "hello, world"; }},
        {"setParameterValue", {"pitch", "2", "ignored"}, "", none,
         [](const Instance& i) { return i.parameterName == "pitch" && i.parameterValue == 2.0f; }},
        {"set3DAttributes", {"1, 2, 3", "4,5,6", "0", "7"}, "", none,
         [](const Instance& i) {
             // Missing components stay zero: "0" gives (0, 0, 0) and "7" gives (7, 0, 0). Spaces
             // after the commas make no difference, as the first two texts show.
             return i.attributes == std::vector<Vec3D>{Vec3D(1, 2, 3), Vec3D(4, 5, 6), Vec3D(), Vec3D(7, 0, 0)};
         }},
        {"Evaluate", {matrixText, "1.5", "2"}, "", none, [](const Instance& i) { return i.evaluated == 3.5; }},
        // A container starts empty and its text only rewrites elements that are there.
        {"CopyOver", {"1, 2, 3"}, "", none, [](const Instance& i) { return i.copied == 0; }},
        {"Place", {podText}, "", none, [](const Instance& i) { return i.placed.a == 7 && i.placed.b == 0.25f; }},
        {"Nine", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, "", none, [](const Instance& i) { return i.nineSum == 45; }},
        {"onSerialize", {TreeText("Blend", "7")}, "", none,
         [](const Instance& i) { return i.serializedName == "Blend" && i.serializedValue == "7"; }},
        {"onUnserialize", {TreeText("Level", "3")}, "", none,
         [](const Instance& i) { return i.serializedName == "Level" && i.serializedValue == "3"; }},
        {"onUnserialize", {""}, "", none, [](const Instance& i) { return i.calls == 1 && i.serializedName.empty(); }},
        {"OnLoad", {}, "true", none, nullptr},
        {"OnLoad", {}, "false", [](Instance& i) { i.loaded = false; }, nullptr},
        {"getId", {}, "42", none, nullptr},
        {"getParameterValue", {"pitch", "true"}, "2.500000", none, nullptr},
        {"getPosition", {}, "-5", [](Instance& i) { i.position = -5; }, nullptr},
        {"getEventPath", {}, "event:/music, loud", none, nullptr},
        {"GetDebugSkeletonVec", {}, "1.000000, 2.000000, 3.000000, 4.000000, 5.000000, 6.000000", none, nullptr},
        {"GetEngine", {}, "0xabc", [](Instance& i) { i.engine = reinterpret_cast<const Engine*>(0xABC); }, nullptr},
        {"GetEngine", {}, "0x0", none, nullptr},
        {"getMode", {}, "SMOOTH", [](Instance& i) { i.mode = SMOOTH; }, nullptr},
        {"Twice", {"21"}, "42", none, nullptr},
    };
    for (const Case& c : cases)
    {
        // A new object for each row, so that calls == 1 counts this call alone and no value from
        // an earlier row is left.
        object = Instance();
        c.preset(object);
        // Copied before the call, because the last check of the row needs the texts as they were.
        const std::vector<std::string> args = c.args;
        EXPECT_EQ(Call(c.function, c.args), c.result) << c.function;
        // Calling an empty std::function would throw bad_function_call.
        if (c.received)
        {
            EXPECT_TRUE(c.received(object)) << c.function;
        }
        // The texts belong to the caller and are left as they were.
        EXPECT_EQ(c.args, args) << c.function;
    }
}

TEST_F(StringInvokerTest, ReferenceParametersAreTheInvokersOwnCopies)
{
    // onSerialize writes into the tree it receives; the text it came from is not touched, and
    // the tree itself is dropped with the copy.
    const std::string text = TreeText("Blend", "7");
    // Built outside the measured action, so these strings do not count in delta.
    const std::vector<std::string> args{text};
    const std::int64_t delta = HeapDelta([&] { Call("onSerialize", args); });
    EXPECT_EQ(args[0], text);
    EXPECT_EQ(object.serializedValue, "7");
    // Both trees the invoker built (the value and its copy) are gone; the recorded texts are short.
    EXPECT_EQ(delta, 0);
}

TEST_F(StringInvokerTest, RefusedTextsRaiseBeforeTheFunctionRunsAndLeaveNothingBehind)
{
    Link link;
    link.id = 3;
    // No Engine lives at this address. It makes target non-null, so the text of link contains an
    // address, and Follow has to refuse it.
    link.target = reinterpret_cast<Engine*>(0x1000);
    const std::string linkText = registry.LookupType<Link>()->ToString(&link);
    // 200 characters do not fit into the buffer inside std::string, so converting this text takes
    // heap memory, and a first argument that was not destroyed would show in delta.
    const std::string longName(200, 'n');

    // Invalid stands for invalid_argument: a text that cannot be read as the parameter's type, or
    // one that is missing. OutOfRange stands for out_of_range: a number that is well formed but
    // too large.
    enum Refusal
    {
        Invalid,
        OutOfRange,
    };
    struct Case
    {
        const char* function;
        std::vector<std::string> args;
        Refusal refusal;
    };
    // 4294967296 is 2 to the power of 32 and would become 0 if it were simply cut to 32 bits, so
    // it has to raise. An empty text is refused for a vector, while "0" is accepted.
    const Case cases[] = {
        {"setTimelinePosition", {"abc"}, Invalid},
        {"setTimelinePosition", {"99999999999"}, OutOfRange},
        {"setPosition", {"4294967296"}, OutOfRange},
        // The first text is converted (and its string destroyed) before the second is refused.
        {"setParameterValue", {longName, "loud"}, Invalid},
        // A text never becomes an address.
        {"pushUser", {"0x1234"}, Invalid},
        {"pushUser", {"xyz"}, Invalid},
        {"Follow", {linkText}, Invalid},
        {"Place", {"short"}, Invalid},
        {"onUnserialize", {"not a tree"}, Invalid},
        {"onUnserialize", {"<Level value=\"3\""}, Invalid},
        {"set3DAttributes", {"1, 2, 3", "", "0", "0"}, Invalid},
        // One text per parameter is needed.
        {"setVolume", {}, Invalid},
        {"setParameterValue", {"pitch"}, Invalid},
    };
    for (const Case& c : cases)
    {
        object = Instance();
        // Remembered because the check asks for an unchanged pointer, not for a null one.
        const Engine* userBefore = object.lastUser;
        std::int64_t delta = 0;
        bool refused = false;
        // Measured by hand and not with HeapDelta, because the call is expected to leave by an
        // exception, which would skip HeapDelta's second reading.
        const std::int64_t before = totalHeapBytes.load();
        try
        {
            Call(c.function, c.args);
        }
        catch (const std::invalid_argument&)
        {
            // Comparing with the expected kind makes the wrong exception fail the row. A call that
            // returns normally leaves refused at false and fails it too.
            refused = c.refusal == Invalid;
        }
        catch (const std::out_of_range&)
        {
            refused = c.refusal == OutOfRange;
        }
        // Read after the handlers have ended, since the exception and its message live until then
        // and would count as a leak.
        delta = totalHeapBytes.load() - before;
        // setVolume is called without any text, so args[0] may not exist.
        EXPECT_TRUE(refused) << c.function << " " << (c.args.empty() ? "" : c.args[0]);
        // All texts are converted before the function is entered: setParameterValue accepts its
        // first text, refuses "loud", and still has not run.
        EXPECT_EQ(object.calls, 0) << c.function;
        EXPECT_EQ(object.lastUser, userBefore) << c.function;
        EXPECT_EQ(delta, 0) << c.function;
    }
}

TEST_F(StringInvokerTest, ANameWithoutAnInvokerIsRefusedBeforeAnyTextIsRead)
{
    ClassMemberFunctionData* start = instance->FindFunction("start");
    // A copy of a working descriptor, so its type is known and the new name is the one thing
    // without an invoker. The copy is not added to the class.
    ClassMemberFunctionData missing = *start;
    missing.name = "stop";
    try
    {
        InvokeFunction(&object, missing, {"not read"});
        // Reached when nothing was thrown; FAIL ends the test here.
        FAIL() << "no refusal";
    }
    catch (const std::out_of_range& refusal)
    {
        // This is the message of map::at in the Microsoft standard library, so the check is tied
        // to that library and to the invoker being looked up by name in a map.
        EXPECT_STREQ(refusal.what(), "invalid map<K, T> key");
    }
    EXPECT_EQ(object.calls, 0);
}
