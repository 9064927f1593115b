/*
 * Checks FunctionEvent, which stores a reflected member function with its arguments and calls it
 * on a target object. SetUp registers the classes and their functions, Read builds an event from
 * its element form, and a test then sets the target and fires. Calls show up in the objects' own
 * records and failures in Debug::logList, because firing reports errors there instead of throwing.
 * The registry must hold a class and its functions before Read can find them by name.
 */
#include "scenefixture.h"

#include "systems/core/reflection/classdata.h"
#include "systems/core/serialization/dataobject.h"
#include "vesperengines/functionevent.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace scenetest;

namespace
{
// Behaviours whose functions the events call, recording each call.
class Lamp : public Behaviour
{
public:
    // std::to_string writes six decimals, so 0.25 is recorded as "SetBrightness 0.250000".
    void SetBrightness(float value) { calls.push_back("SetBrightness " + std::to_string(value)); }
    void Add(int a, int b) { calls.push_back("Add " + std::to_string(a + b)); }
    void Explode() { throw std::runtime_error("The lamp exploded"); }
    // An int does not derive from std::exception and carries no message, so it takes another path
    // than Explode when the event catches it.
    void Jam() { throw 42; }

    std::vector<std::string> calls;

    VESPER_ALLOCATION_FAMILY(Lamp, "class Lamp");
};

// Declares no function of its own. It serves to show that a Lamp function can be called on a
// derived object, though it is not found under the derived class's name.
class Lantern : public Lamp
{
    VESPER_ALLOCATION_FAMILY(Lantern, "class Lantern");
};

// Shares just the Behaviour base with Lamp, so a Lamp function must be refused on it.
class Door : public Behaviour
{
public:
    void Open() { ++opened; }
    int opened = 0;

    VESPER_ALLOCATION_FAMILY(Door, "class Door");
};

class FunctionEventTest : public SceneTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because the lines below already use the engine's registry.
        SceneTest::SetUp();
        RTTISystem& registry = engine->rttiSys();
        lampClass = registry.MakeClassData<Lamp>();
        lampClass->AddBase(BaseClassInfo::Of<Lamp, Behaviour>(AccessPublic));
        AddFunction<&Lamp::SetBrightness>(lampClass, "SetBrightness");
        AddFunction<&Lamp::Add>(lampClass, "Add");
        AddFunction<&Lamp::Explode>(lampClass, "Explode");
        AddFunction<&Lamp::Jam>(lampClass, "Jam");
        // Ties Lantern to its base Lamp, and no AddFunction follows for it. Looking up "Add" under
        // "class Lantern" therefore finds nothing.
        RegisterTestClass<Lantern, Lamp>();
        ClassData* door = registry.MakeClassData<Door>();
        door->AddBase(BaseClassInfo::Of<Door, Behaviour>(AccessPublic));
        AddFunction<&Door::Open>(door, "Open");
    }

    template<auto F>
    void AddFunction(ClassData* cls, const char* name)
    {
        RTTISystem& registry = engine->rttiSys();
        // The member function pointer is a template argument, so each function has its own
        // instantiation of GetFunction and can be called later without its type being known at the
        // call.
        FunctionData* type = registry.GetFunction<F>(name);
        cls->AddMember(registry.CreateMember(type, cls, name, AccessPublic, 0, false, true, true, false, false));
    }

    // An event of a lamp function, read from its element form as a level file gives it.
    FunctionEvent Read(const std::string& className, const std::string& functionName,
                       const std::vector<std::pair<std::string, std::string>>& arguments = {})
    {
        // For Add with 3 and 4 the element has the two name attributes and one ArgsPtrList child,
        // which holds two Pair children of type "int" with the values "3" and "4".
        DataObject element;
        element.set("ClassData", className);
        element.set("FunctionName", functionName);
        DataObject& list = element.createChild();
        list.name = "ArgsPtrList";
        for (const auto& [type, value] : arguments)
        {
            DataObject& pair = list.createChild();
            pair.name = "Pair";
            pair.set("TypeData", type);
            pair.set("Value", value);
        }
        // The element carries no target, so the returned event does nothing until SetTarget is
        // called.
        FunctionEvent event;
        static_cast<PrimoraClass&>(event).onUnserialize(element);
        return event;
    }

    ClassData* lampClass = nullptr;
};

TEST_F(FunctionEventTest, AnEventWithoutTargetOrFunctionDoesNothingAndWritesEmptyNames)
{
    FunctionEvent empty;
    empty();
    DataObject element;
    static_cast<PrimoraClass&>(empty).onSerialize(element);
    // The fallback "?" tells a missing attribute from an empty one: getting "" proves that the
    // name was written.
    EXPECT_EQ(element.get("ClassData", "?"), "");
    EXPECT_EQ(element.get("FunctionName", "?"), "");
    // The argument list is written even when there are no arguments.
    ASSERT_EQ(element.getChildren().size(), 1u);
    EXPECT_EQ(element.getChildren().front()->name, "ArgsPtrList");
    EXPECT_TRUE(element.getChildren().front()->getChildren().empty());

    Lamp lamp;
    FunctionEvent noFunction;
    noFunction.SetTarget(&lamp);
    noFunction();
    // Explode would throw and be logged if it were called, so the empty log below shows that
    // firing without a target stops before the call.
    FunctionEvent noTarget = Read("class Lamp", "Explode");
    noTarget();
    EXPECT_TRUE(Debug::logList.empty());
}

TEST_F(FunctionEventTest, ArgumentsRoundTripThroughTheElementFormWithTheirTypes)
{
    FunctionEvent event = Read("class Lamp", "Add", {{"int", "3"}, {"int", "4"}});
    ASSERT_NE(event.GetFunction(), nullptr);
    EXPECT_EQ(event.GetFunction()->name, "Add");
    ASSERT_EQ(event.GetArguments().size(), 2u);

    DataObject element;
    static_cast<PrimoraClass&>(event).onSerialize(element);
    EXPECT_EQ(element.get("ClassData", ""), "class Lamp");
    EXPECT_EQ(element.get("FunctionName", ""), "Add");
    const DataObject& list = *element.getChildren().front();
    ASSERT_EQ(list.getChildren().size(), 2u);
    EXPECT_EQ(list.getChildren()[0]->get("TypeData", ""), "int");
    EXPECT_EQ(list.getChildren()[0]->get("Value", ""), "3");
    EXPECT_EQ(list.getChildren()[1]->get("Value", ""), "4");

    FunctionEvent back;
    static_cast<PrimoraClass&>(back).onUnserialize(element);
    ASSERT_EQ(back.GetArguments().size(), 2u);
    EXPECT_EQ(back.GetArguments()[1].type->name, "int");
    // The value is held without its static type. The cast is valid because the type name was
    // checked to be "int" on the line before.
    EXPECT_EQ(*static_cast<int*>(back.GetArguments()[1].value.get()), 4);
    // Compares pointers: both events found the same function object in the registry, not two equal
    // ones.
    EXPECT_EQ(back.GetFunction(), event.GetFunction());

    // Read again, the arguments already held stay in front.
    static_cast<PrimoraClass&>(back).onUnserialize(element);
    EXPECT_EQ(back.GetArguments().size(), 4u);
}

TEST_F(FunctionEventTest, FiringCallsTheFunctionWithItsArgumentsThroughText)
{
    Lamp lamp;
    FunctionEvent brighten = Read("class Lamp", "SetBrightness", {{"float", "0.25"}});
    brighten.SetTarget(&lamp);
    FunctionEvent add = Read("class Lamp", "Add", {{"int", "3"}, {"int", "4"}});
    add.SetTarget(&lamp);
    // Copies share the argument values and call the same function.
    FunctionEvent copy = add;
    brighten();
    add();
    // Fired after the original, the copy still gives 3 + 4 = 7, so firing does not use up the
    // arguments.
    copy();
    EXPECT_EQ(lamp.calls, (std::vector<std::string>{"SetBrightness 0.250000", "Add 7", "Add 7"}));
}

TEST_F(FunctionEventTest, ATargetOfAnotherClassIsRefusedAndADerivedOneIsCalled)
{
    Door door;
    FunctionEvent event = Read("class Lamp", "SetBrightness", {{"float", "1"}});
    // The class is compared with the target when the event fires. SetTarget itself accepts the
    // door.
    event.SetTarget(&door);
    event();
    EXPECT_EQ(door.opened, 0);
    // The newest log entry stands at the front of the list.
    EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
    EXPECT_EQ(LastLogText(), "Function event refused: class Lamp::SetBrightness called on an object of class Door");

    Lantern lantern;
    // The same event works again after a refusal; a new target is all it needs.
    event.SetTarget(&lantern);
    event();
    EXPECT_EQ(lantern.calls, (std::vector<std::string>{"SetBrightness 1.000000"}));

    // SetUp above does not register this class, and still the refusal can name it.
    RecordingBehaviour unregistered;
    event.SetTarget(&unregistered);
    event();
    EXPECT_EQ(LastLogText(),
              "Function event refused: class Lamp::SetBrightness called on an object of class RecordingBehaviour");
}

TEST_F(FunctionEventTest, AFailingEventIsLoggedAndTheRestOfTheListStillRuns)
{
    Lamp lamp;
    Door door;
    std::vector<FunctionEvent> onClick;
    onClick.push_back(Read("class Lamp", "Explode"));
    onClick.push_back(Read("class Lamp", "Jam"));
    // One argument for a function that takes two. The count is checked before the call, so
    // lamp.calls stays empty.
    onClick.push_back(Read("class Lamp", "Add", {{"int", "1"}}));
    onClick.push_back(Read("class Door", "Open"));
    for (std::size_t i = 0; i < 3; ++i)
        onClick[i].SetTarget(&lamp);
    // The door comes last on purpose: it opens only if the three failures before it did not end
    // the loop.
    onClick[3].SetTarget(&door);

    EXPECT_NO_THROW(FireFunctionEvents(onClick));
    EXPECT_EQ(door.opened, 1);
    EXPECT_TRUE(lamp.calls.empty());
    std::vector<std::string> errors;
    // New entries go to the front, so walking backwards gives the errors in the order the events
    // fired.
    for (auto it = Debug::logList.rbegin(); it != Debug::logList.rend(); ++it)
    {
        EXPECT_EQ((*it)->functionName, "FunctionEvent::operator()");
        errors.push_back((*it)->text);
    }
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "The lamp exploded");
    // The text used for Jam, whose thrown int offers no message.
    EXPECT_EQ(errors[1], "Unknown exception");
    EXPECT_EQ(errors[2], "The function takes 2 arguments; 1 texts were given");
}

TEST_F(FunctionEventTest, UnknownNamesLeaveNoFunctionAndUnknownArgumentTypesAreSkipped)
{
    FunctionEvent unknownClass = Read("class Nowhere", "Add");
    EXPECT_EQ(unknownClass.GetFunction(), nullptr);
    // Only functions the named class declares itself are found.
    FunctionEvent inherited = Read("class Lantern", "Add");
    EXPECT_EQ(inherited.GetFunction(), nullptr);
    // The pair with an empty type and the one with an unknown type are dropped without an error,
    // so the int 5 moves to index 0. Positions in GetArguments can thus differ from those in the
    // element.
    FunctionEvent skipped = Read("class Lamp", "Add", {{"", ""}, {"struct Nowhere", "1"}, {"int", "5"}});
    ASSERT_EQ(skipped.GetArguments().size(), 1u);
    EXPECT_EQ(*static_cast<int*>(skipped.GetArguments()[0].value.get()), 5);

    Lamp lamp;
    unknownClass.SetTarget(&lamp);
    // With a target but no function, firing returns quietly, just as for an event that was never
    // filled.
    unknownClass();
    EXPECT_TRUE(lamp.calls.empty());
}

TEST_F(FunctionEventTest, TheEventAndItsListsAreRegistered)
{
    RTTISystem& registry = engine->rttiSys();
    auto* cls = static_cast<ClassData*>(registry.FindType("class FunctionEvent"));
    ASSERT_NE(cls, nullptr);
    ASSERT_EQ(cls->variables.size(), 1u);
    EXPECT_EQ(cls->variables[0]->name, "b");
    // The registry uses Microsoft's spelling of type names, in which a 64-bit pointer ends in "*
    // __ptr64".
    EXPECT_EQ(cls->variables[0]->type->name, "class Behaviour * __ptr64");
    // The list type is registered under its full name, with the default allocator and the space
    // between the closing brackets.
    EXPECT_NE(registry.FindType("class std::vector<class FunctionEvent,class std::allocator<class FunctionEvent> >"),
              nullptr);
}
} // namespace
