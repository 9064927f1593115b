/*
 * Checks how the templated getters of RTTISystem map C++ types to shared descriptors, and how type
 * names are spelled. Each registry test makes its own RTTISystem, so the map sizes count only what
 * that test asked for. The order of calls within a test matters: the first request for a type
 * makes its descriptor, and later requests, qualified or not, find that one again.
 */
#include "testregistration.h"

#include <gtest/gtest.h>

#include <string>

using namespace refltest;

TEST(TypeGettersTest, OneDescriptorPerTypeFoundAgainByIndex)
{
    RTTISystem registry;
    TypeData* first = registry.GetType<float>();
    EXPECT_EQ(registry.GetType<float>(), first);
    EXPECT_EQ(registry.FindTypeByIndex(typeid(float)), first);
    EXPECT_EQ(registry.GetType<const float&>(), first);
    EXPECT_EQ(registry.GetType<float&>(), first);
    EXPECT_EQ(registry.typesByHash.size(), 1u);
}

TEST(TypeGettersTest, AMemberPointerGivesTheMemberTypeAndStandsAsAnAlias)
{
    RTTISystem registry;
    TypeData* weight = registry.GetType<float Observer::*>();
    EXPECT_EQ(weight->name, "float");
    EXPECT_EQ(weight->kind, Basic);
    EXPECT_EQ(weight->size, 4u);
    EXPECT_EQ(registry.FindTypeByIndex(typeid(float Observer::*)), weight);
    EXPECT_EQ(registry.FindTypeByIndex(typeid(float)), weight);
    EXPECT_EQ(registry.FindType("float refltest::Observer::* __ptr64"), weight);
    EXPECT_EQ(registry.typesByHash.size(), 1u);
    // Two type indexes, the member pointer's and float's own, lead to one descriptor, so
    // typesByIndex holds 2 entries while typesByHash holds 1.
    EXPECT_EQ(registry.typesByIndex.size(), 2u);
    EXPECT_EQ(registry.GetType<float Observer::*>(), weight);
}

TEST(TypeGettersTest, AConstMemberFindsTheRegisteredUnqualifiedType)
{
    RTTISystem registry;
    // int has to be registered first: the const member then finds this descriptor and leaves its
    // isConst unset. The next test reverses the order.
    TypeData* integer = registry.GetType<int>();
    EXPECT_EQ(registry.GetType<const int Plain::*>(), integer);
    EXPECT_FALSE(integer->traits.isConst);
    EXPECT_EQ(registry.FindType("int const refltest::Plain::* __ptr64"), integer);
}

TEST(TypeGettersTest, ADescriptorFirstMadeForAConstTypeCarriesIsConst)
{
    RTTISystem registry;
    // No int exists yet, so the descriptor is made from const int. Its name drops the qualifier
    // but the flag stays, and the later request for plain int gets this same flagged descriptor.
    TypeData* limit = registry.GetType<const int Plain::*>();
    EXPECT_EQ(limit->name, "int");
    EXPECT_TRUE(limit->traits.isConst);
    EXPECT_EQ(registry.GetType<int>(), limit);
}

TEST(TypeGettersTest, LookupTypeNeitherMakesNorRegisters)
{
    RTTISystem registry;
    // The lookup has to come before GetType, since only then can it show that a miss returns null
    // and adds no index entry.
    EXPECT_EQ(registry.LookupType<double>(), nullptr);
    EXPECT_TRUE(registry.typesByIndex.empty());
    TypeData* made = registry.GetType<double>();
    EXPECT_EQ(registry.LookupType<double>(), made);
    EXPECT_EQ(registry.LookupType<const double&>(), made);
}

TEST(TypeGettersTest, EachKindGetsItsDescriptorClass)
{
    RTTISystem registry;
    TypeData* basic = registry.GetType<bool>();
    // The declared pointer types are part of the check: if GetType returned a plain TypeData
    // pointer for an enumeration, this would not compile.
    EnumData* enumeration = registry.GetType<CameraFollowMode>();
    PtrData* pointer = registry.GetType<Component*>();
    ClassData* cls = registry.GetType<Engine>();
    EXPECT_EQ(basic->kind, Basic);
    EXPECT_EQ(enumeration->kind, Enum);
    EXPECT_EQ(pointer->kind, Pointer);
    EXPECT_EQ(cls->kind, Class);
    EXPECT_EQ(cls->name, "class refltest::Engine");
    EXPECT_EQ(cls->size, sizeof(Engine));
    EXPECT_EQ(registry.GetType<const Engine&>(), cls);
}

TEST(TypeGettersTest, ClassMakerLeavesCreateNullForAnAbstractClass)
{
    RTTISystem registry;
    // Abstract has a pure virtual Run, so no object of it can be constructed. Engine below is the
    // opposite case.
    EXPECT_EQ(registry.MakeClassData<Abstract>()->create, nullptr);
    EXPECT_EQ(registry.MakeClassData<Abstract>()->destroy, nullptr);
    EXPECT_TRUE(registry.MakeClassData<Abstract>()->traits.isAbstract);
    EXPECT_NE(registry.MakeClassData<Engine>()->create, nullptr);
}

TEST(TypeNameTest, SpellsTheStoredNames)
{
    struct Case
    {
        std::string actual;
        const char* expected;
    };
    // A const on the pointee follows its type, while an outer const or reference disappears. A
    // template whose last argument ends in '>' gets a space before its own '>', which
    // pair<int,float> does not need.
    const Case cases[] = {
        {TypeNameOf<long long>(), "__int64"},
        {TypeNameOf<unsigned long long>(), "unsigned __int64"},
        {TypeNameOf<unsigned long>(), "unsigned long"},
        {TypeNameOf<const int&>(), "int"},
        {TypeNameOf<Component>(), "class refltest::Component"},
        {TypeNameOf<Plain>(), "struct refltest::Plain"},
        {TypeNameOf<ButtonState>(), "enum refltest::ButtonState"},
        {TypeNameOf<Component*>(), "class refltest::Component * __ptr64"},
        {TypeNameOf<const Component*>(), "class refltest::Component const * __ptr64"},
        {TypeNameOf<const char*>(), "char const * __ptr64"},
        {TypeNameOf<std::string>(),
         "class std::basic_string<char,struct std::char_traits<char>,class std::allocator<char> >"},
        {TemplateTypeName("class std::vector", {"float", "class std::allocator<float>"}),
         "class std::vector<float,class std::allocator<float> >"},
        {TemplateTypeName("struct std::pair", {"int", "float"}), "struct std::pair<int,float>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}
