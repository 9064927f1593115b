/*
 * Checks how member functions are described, looked up and called through descriptors. Functions
 * of one signature share a FunctionData that maps each function name to an invoker, while a
 * ClassMemberFunctionData ties a single function to its owner class. The tests build their own
 * RTTISystem, register classes and functions in it, and then inspect the shared descriptor or call
 * through InvokeFunction. For inherited functions, the base is added to the derived class and
 * Initialize runs before the lookup.
 */
#include "objecttesttypes.h"
#include "testregistration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace refltest;

namespace
{
// Names come out in the iteration order of invokers, which the first test expects to be sorted:
// End, Start, Update, although End was added last.
std::vector<std::string> InvokerNames(const FunctionData& function)
{
    std::vector<std::string> names;
    for (const auto& [name, invoker] : function.invokers)
        names.push_back(name);
    return names;
}

// The owner's name goes in front so that an override can be told from the base function of the
// same name.
std::vector<std::string> NamesOf(const std::vector<ClassMemberFunctionData*>& functions)
{
    std::vector<std::string> names;
    for (const ClassMemberFunctionData* function : functions)
        names.push_back(function->ownerClass->name + "::" + function->name);
    return names;
}
} // namespace

TEST(FunctionDataTest, FunctionsOfOneSignatureShareADescriptorWithAnInvokerEach)
{
    RTTISystem registry;
    ClassData* action = registry.MakeClassData<Action>();
    // The trailing true marks the function as virtual, which isVirtual reports further down; End
    // is added without it.
    ClassMemberFunctionData* start = AddMemberFunction<&Action::Start>(registry, action, "Start", true);
    ClassMemberFunctionData* update = AddMemberFunction<&Action::Update>(registry, action, "Update", true);
    ClassMemberFunctionData* end = AddMemberFunction<&Action::End>(registry, action, "End");

    auto* function = static_cast<FunctionData*>(start->type);
    // static_cast checks nothing at run time, so the kind is asserted before fields that belong to
    // FunctionData are relied on.
    ASSERT_EQ(function->kind, Function);
    EXPECT_EQ(update->type, function);
    EXPECT_EQ(end->type, function);
    EXPECT_EQ(InvokerNames(*function), (std::vector<std::string>{"End", "Start", "Update"}));
    EXPECT_TRUE(function->parameters.empty());
    // A void result is a null returnType, not a descriptor of void, so code that reads the result
    // type has to allow for null.
    EXPECT_EQ(function->returnType, nullptr);
    EXPECT_EQ(function->classType, action);
    EXPECT_EQ(function->name, "void (__cdecl refltest::Action::*)(void) __ptr64");
    // The size is 0 although a member function pointer does take up storage: the descriptor
    // handles no values.
    EXPECT_EQ(function->size, 0u);
    EXPECT_EQ(start->isConst, false);
    EXPECT_EQ(start->isVirtual, true);

    EXPECT_EQ(registry.FindType(function->name), function);
    EXPECT_EQ(registry.FindTypeByIndex(typeid(void (Action::*)())), function);
    EXPECT_EQ(registry.FindTypeByHash(typeid(void (Action::*)()).hash_code()), function);
}

TEST(FunctionDataTest, ParametersAndResultAreResolvedInDeclarationOrder)
{
    RTTISystem registry;
    ClassData* controller = registry.MakeClassData<Controller>();
    auto* transit = static_cast<FunctionData*>(
        AddMemberFunction<&Controller::TransitTo>(registry, controller, "TransitTo")->type);
    auto* snap = static_cast<FunctionData*>(AddMemberFunction<&Controller::SnapTo>(registry, controller, "SnapTo")->type);
    // Only name and body differ between the two functions, so both resolve to one descriptor.
    ASSERT_EQ(transit, snap);
    // The const double& parameter resolves to the plain double descriptor; only the signature's
    // name below still shows the const and the reference.
    EXPECT_EQ(transit->parameters,
              (std::vector<TypeData*>{registry.LookupType<int>(), registry.LookupType<double>(), registry.LookupType<bool>()}));
    EXPECT_EQ(transit->returnType, registry.LookupType<bool>());
    EXPECT_EQ(transit->name,
              "bool (__cdecl refltest::Controller::*)(int,double const & __ptr64,bool) __ptr64");
}

TEST(FunctionDataTest, ConstQualificationAndParameterConstnessMakeDescriptorsOfTheirOwn)
{
    RTTISystem registry;
    // The first two functions are const and IsInGameMode is not. Constness is part of the
    // function's type, so it alone splits them into two descriptors.
    FunctionData* fullScreen = registry.GetFunction<&Controller::IsFullScreen>("IsFullScreen");
    FunctionData* restarted = registry.GetFunction<&Controller::IsRestarted>("IsRestarted");
    FunctionData* gameMode = registry.GetFunction<&Controller::IsInGameMode>("IsInGameMode");
    EXPECT_EQ(fullScreen, restarted);
    EXPECT_NE(fullScreen, gameMode);
    EXPECT_NE(fullScreen->name, gameMode->name);
    EXPECT_EQ(fullScreen->name, "bool (__cdecl refltest::Controller::*)(void)const __ptr64");

    FunctionData* serialize = registry.GetFunction<&Controller::onSerialize>("onSerialize");
    FunctionData* unserialize = registry.GetFunction<&Controller::onUnserialize>("onUnserialize");
    // DataObject& and const DataObject& make two signatures, yet the parameter lists are equal
    // because const and the reference are dropped when a parameter is resolved.
    EXPECT_NE(serialize, unserialize);
    ASSERT_EQ(serialize->parameters.size(), 1u);
    EXPECT_EQ(serialize->parameters, unserialize->parameters);
    EXPECT_EQ(serialize->parameters[0]->name, "class DataObject");
    EXPECT_EQ(serialize->parameters[0]->kind, Class);

    // An element tree carries no allocation family: create gives an empty tree that destroy ends.
    TypeData* tree = serialize->parameters[0];
    // A delta of 0 means that destroy gave back every counted byte that create took.
    const std::int64_t delta = HeapDelta([&] {
        void* made = tree->create();
        EXPECT_TRUE(static_cast<DataObject*>(made)->getChildren().empty());
        tree->destroy(made);
    });
    EXPECT_EQ(delta, 0);
}

TEST(FunctionDataTest, AFunctionDescriptorHasNoValues)
{
    RTTISystem registry;
    FunctionData* function = registry.GetFunction<&Controller::IsInGameMode>("IsInGameMode");
    // The int is only a target that must survive: text and bytes come back empty, fromString
    // writes nothing, and copy reports 0.
    int value = 5;
    EXPECT_EQ(function->ToString(&value), "");
    EXPECT_EQ(function->describe(*function, &value), function->name);
    EXPECT_TRUE(function->toBytes(&value).empty());
    function->fromString(&value, "9", *function);
    EXPECT_EQ(function->copy(&value, &value, 4, *function), 0);
    EXPECT_EQ(value, 5);
    // Both are null rather than functions that do nothing, so code that creates values through a
    // descriptor must test them before the call.
    EXPECT_EQ(function->create, nullptr);
    EXPECT_EQ(function->destroy, nullptr);

    const TypeTraits& t = function->traits;
    EXPECT_TRUE(t.isMemberFunctionPointer && t.isObject && t.isCompound && t.isMemberPointer && t.isTrivial &&
                t.isTriviallyCopyable && t.isPod && t.isLiteralType);
    EXPECT_TRUE(t.isConstructible && t.isNothrowDestructible);
    EXPECT_FALSE(t.isConst || t.isClass || t.isFundamental || t.hasVirtualDestructor);
}

TEST(FunctionDataTest, AMissingInvokerNameIsRefusedWithTheMapKeyText)
{
    RTTISystem registry;
    FunctionData* function = registry.GetFunction<&Action::End>("End");
    try
    {
        // An unknown name throws std::out_of_range instead of giving null. FAIL leaves the test at
        // once if nothing is thrown.
        function->GetInvoker("Finish");
        FAIL() << "no refusal";
    }
    catch (const std::out_of_range& refusal)
    {
        EXPECT_STREQ(refusal.what(), "invalid map<K, T> key");
    }
    // A second filing under one name keeps the later invoker.
    function->AddInvoker("End", &StringInvoker<&Action::Update>);
    // End and Update have the same signature, so Update's invoker can be filed under End's name
    // and take the place of the first.
    EXPECT_EQ(function->GetInvoker("End"), &StringInvoker<&Action::Update>);
}

TEST(FunctionDataTest, FunctionsAreFoundByNameWithInheritedOnesAndOverridesFirst)
{
    RTTISystem registry;
    ClassData* action = registry.MakeClassData<Action>();
    AddMemberFunction<&Action::Start>(registry, action, "Start", true);
    AddMemberFunction<&Action::Update>(registry, action, "Update", true);
    AddMemberFunction<&Action::End>(registry, action, "End");
    ClassData* jump = registry.MakeClassData<Jump>();
    jump->AddBase(BaseClassInfo::Of<Jump, Action>(AccessPublic));
    // Added without the virtual flag, yet isVirtual is expected to be true below, since this
    // function overrides Action's virtual Update.
    AddMemberFunction<&Jump::Update>(registry, jump, "Update");
    registry.Initialize();

    // Jump's own function comes first, then Action's in the order they were added. Action::Update
    // is left out because Jump::Update overrides it, while Start appears under Action because
    // Jump's version was not registered.
    EXPECT_EQ(NamesOf(jump->GetAllFunctions()),
              (std::vector<std::string>{"struct refltest::Jump::Update", "struct refltest::Action::Start",
                                        "struct refltest::Action::End"}));
    ClassMemberFunctionData* update = jump->FindFunction("Update");
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->ownerClass, jump);
    EXPECT_TRUE(update->isVirtual);
    ClassMemberFunctionData* end = jump->FindFunction("End");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->ownerClass, action);
    // A failed search by function name gives null, unlike GetInvoker, which throws.
    EXPECT_EQ(jump->FindFunction("Fly"), nullptr);

    // The inherited virtual, called through the base's invoker, runs the override.
    Jump object;
    InvokeFunction(&object, *jump->FindFunction("Start"), {});
    InvokeFunction(&object, *update, {});
    // End belongs to Action, so ToBase first turns the object's address into that of its Action
    // part.
    InvokeFunction(jump->ToBase(&object, *action), *end, {});
    EXPECT_EQ(object.started, 1);
    // Jump::Update adds 10 where Action::Update would add 1, so the value tells which of them ran.
    EXPECT_EQ(object.updated, 10);
    EXPECT_EQ(object.ended, 1);
}
