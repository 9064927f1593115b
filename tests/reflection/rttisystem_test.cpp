/*
 * Tests the runtime type registry: how descriptors are filed and found, how clashing ones are
 * refused, and what start-up linking derives from them. A test that needs a registry owns a fresh
 * one, fills it through the registration helpers, and then compares descriptor pointers, name
 * lists and offsets. Where derived lists, inherited variables or spread virtual flags are checked,
 * the classes and functions are filed before Initialize, because that call links them. Two
 * fixtures share one class hierarchy: one links it in SetUp, the other leaves that to the test so
 * that functions can be added first.
 */
#include "testregistration.h"

#include "systems/core/debug/debug.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace refltest;

namespace
{
// Keeps the list order, so comparing the result with a literal list checks the sequence of the
// variables as well as their presence.
std::vector<std::string> NamesOf(const std::vector<ClassMemberVarData*>& variables)
{
    std::vector<std::string> names;
    for (const ClassMemberVarData* variable : variables)
        names.push_back(variable->name);
    return names;
}

// FindType gives the common TypeData base for any kind of type, so the kind is checked before the
// downcast. An unknown name and a name held by something other than a class both give nullptr.
ClassData* ClassNamed(RTTISystem& registry, const std::string& name)
{
    TypeData* found = registry.FindType(name);
    return found && found->kind == Class ? static_cast<ClassData*>(found) : nullptr;
}

// For tests that read a hierarchy already linked. GoogleTest builds a new fixture object for each
// test, so a registry changed by one test does not reach the next.
class InitializedRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The classes go in first: Initialize fills the derived lists and the inherited variables
        // from the bases filed by then.
        RegisterHierarchy(registry);
        registry.Initialize();
    }

    RTTISystem registry;
};
} // namespace

TEST(RTTISystemTest, FindsADescriptorByNameIndexAndHash)
{
    RTTISystem registry;
    registry.Initialize();
    // The class is filed after Initialize here, so finding a descriptor does not depend on the
    // linking.
    ClassData* box = registry.MakeClassData<BoxCollider>();

    // The name key includes the word class and the namespace. All three keys must lead to the same
    // object, hence the comparison by pointer and not by content.
    EXPECT_EQ(registry.FindType("class refltest::BoxCollider"), box);
    EXPECT_EQ(registry.FindTypeByIndex(typeid(BoxCollider)), box);
    EXPECT_EQ(registry.FindTypeByHash(typeid(BoxCollider).hash_code()), box);
    EXPECT_EQ(box->owner, &registry);
    EXPECT_EQ(box->registry, &registry);

    // Hidden is a real type that was not filed in this registry. A failed search gives nullptr and
    // does not create a descriptor on the way.
    EXPECT_EQ(registry.FindType("class refltest::Never"), nullptr);
    EXPECT_EQ(registry.FindTypeByIndex(typeid(Hidden)), nullptr);
    EXPECT_EQ(registry.FindTypeByHash(typeid(Hidden).hash_code()), nullptr);
}

TEST(RTTISystemTest, InitializeRegistersTheArithmeticTypes)
{
    RTTISystem registry;
    registry.Initialize();
    // The names are spelled as the Microsoft compiler's typeid gives them, which is why the 64-bit
    // integers appear as __int64 and not as long long.
    for (const char* name : {"char", "unsigned char", "short", "unsigned short", "int", "unsigned int", "long",
                             "unsigned long", "__int64", "unsigned __int64", "float", "double", "long double"})
    {
        TypeData* type = registry.FindType(name);
        // Must be an ASSERT, because the next checks dereference type.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->kind, Basic) << name;
        EXPECT_EQ(type->owner, &registry) << name;
    }
    // The registration ends by storing the link table it filled.
    EXPECT_NE(registry.linkTable, nullptr);
}

TEST(RTTISystemTest, SecondRegistrationOfATypeIsRefusedAndTheFirstStays)
{
    RTTISystem registry;
    TypeData* first = registry.GetType<int>();

    // This descriptor collides with the filed one in all three keys: the type index, the name and
    // the hash.
    auto second = std::make_unique<TypeData>();
    second->name = "int";
    second->hashCode = typeid(int).hash_code();
    EXPECT_FALSE(registry.RegisterType(typeid(int), second.get()));
    // A refused descriptor is not adopted. Its owner stays null, and the unique_ptr here remains
    // the one to delete it.
    EXPECT_EQ(second->owner, nullptr);
    // The log belongs to no single registry and may hold entries from earlier tests, so the check
    // looks at the front entry alone. The ASSERT comes first because front() on an empty list is
    // undefined.
    ASSERT_FALSE(Debug::logList.empty());
    EXPECT_EQ(Debug::logList.front()->type, Debug::Error);
    EXPECT_EQ(Debug::logList.front()->text, "The type int is already registered; a second descriptor (int) is refused");

    EXPECT_EQ(registry.FindType("int"), first);
    EXPECT_EQ(registry.FindTypeByIndex(typeid(int)), first);
    EXPECT_EQ(registry.FindTypeByHash(typeid(int).hash_code()), first);

    // The same descriptor again under its own keys is no second registration.
    EXPECT_TRUE(registry.RegisterType(typeid(int), first));
}

TEST(RTTISystemTest, ANameThatAnotherTypeHoldsIsRefused)
{
    RTTISystem registry;
    registry.MakeClassData<Engine>();

    // Index and hash are those of Hidden and still free, so the name is the single clash. The
    // refusal has to come before anything is stored, or the lookups below would find a half-filed
    // type.
    auto impostor = std::make_unique<ClassData>();
    impostor->name = "class refltest::Engine";
    impostor->hashCode = typeid(Hidden).hash_code();
    EXPECT_FALSE(registry.RegisterType(typeid(Hidden), impostor.get()));
    EXPECT_EQ(registry.FindTypeByIndex(typeid(Hidden)), nullptr);
    EXPECT_EQ(registry.FindTypeByHash(typeid(Hidden).hash_code()), nullptr);
}

TEST(RTTISystemTest, CreateMemberMakesAVariableOrAFunctionByTheTypeKind)
{
    RTTISystem registry;
    ClassData* plain = registry.MakeClassData<Plain>();

    // After the name come the access, the offset 12 and five flags. The first is isConst, the next
    // two cover showInEditor and serialize, the fourth is ownsPointee, and the last comes back as
    // isVirtual on the function made below.
    ClassMemberData* variable =
        registry.CreateMember(registry.GetType<int>(), plain, "a", AccessProtected, 12, true, false, false, true, true);
    // The dynamic_cast checks which concrete class CreateMember chose. The kind of int is not
    // Function, so the result has to be a variable; the function type further down gives the other
    // class.
    auto* asVariable = dynamic_cast<ClassMemberVarData*>(variable);
    ASSERT_NE(asVariable, nullptr);
    EXPECT_EQ(asVariable->offset, 12u);
    EXPECT_EQ(asVariable->name, "a");
    EXPECT_EQ(asVariable->ownerClass, plain);
    EXPECT_EQ(asVariable->access, AccessProtected);
    EXPECT_TRUE(asVariable->isConst);
    EXPECT_FALSE(asVariable->showInEditor);
    EXPECT_FALSE(asVariable->serialize);
    EXPECT_TRUE(asVariable->ownsPointee);
    EXPECT_FALSE(asVariable->tag);
    plain->AddMember(variable);

    ClassMemberData* function =
        registry.CreateMember(FunctionType(registry), plain, "Run", AccessPublic, 40, false, true, true, false, true);
    auto* asFunction = dynamic_cast<ClassMemberFunctionData*>(function);
    ASSERT_NE(asFunction, nullptr);
    EXPECT_TRUE(asFunction->isVirtual);
    plain->AddMember(function);

    // AddMember sorted the two descriptors by their concrete class, so each list holds one entry.
    EXPECT_EQ(plain->variables.size(), 1u);
    EXPECT_EQ(plain->functions.size(), 1u);
}

TEST(RTTISystemTest, DestroyingTheRegistryDeletesEachDescriptorOnceWhateverItsAliases)
{
    // Under the address sanitizer a double delete or a leak fails the test program; the heap
    // counter shows every descriptor, member descriptor, name and map node given back.
    const std::int64_t delta = HeapDelta([] {
        // The registry lives inside the lambda so that it is destroyed before the heap counter is
        // read the second time.
        auto registry = std::make_unique<RTTISystem>();
        RegisterHierarchy(*registry);
        // A pointer to an int member is a second index key for the descriptor of int, and likewise
        // for float. That makes the index larger than the hash map, and a destructor that deleted
        // along the index would meet the same descriptor twice.
        registry->GetType<int Plain::*>();
        registry->GetType<float Plain::*>();
        registry->Initialize();
        EXPECT_GT(registry->typesByIndex.size(), registry->typesByHash.size());
    });
    EXPECT_EQ(delta, 0);
}

// [SECTION] Start-up linking

TEST_F(InitializedRegistry, EachBaseListsItsDerivedClassesOnce)
{
    ClassData* primora = ClassNamed(registry, "class refltest::Primora");
    ClassData* announcer = ClassNamed(registry, "class refltest::Announcer");
    ClassData* observer = ClassNamed(registry, "class refltest::Observer");
    ASSERT_TRUE(primora && announcer && observer);

    // Component and BoxCollider descend from Announcer too, yet the list has one entry: derived
    // holds direct children, not the whole subtree.
    ASSERT_EQ(announcer->derived.size(), 1u);
    EXPECT_EQ(announcer->derived[0].typeName, "class refltest::Primora");
    ASSERT_EQ(observer->derived.size(), 1u);
    ASSERT_EQ(primora->derived.size(), 1u);
    EXPECT_EQ(primora->derived[0].typeName, "class refltest::Component");

    // The derived entry's casts are the base entry's, reversed.
    Primora object;
    void* asObserver = static_cast<Observer*>(&object);
    // The owner in these casts is the class that holds the entry. Here that is Observer, so
    // toOwner leads from a Primora to its Observer part and fromOwner leads back.
    EXPECT_EQ(observer->derived[0].toOwner(&object), asObserver);
    EXPECT_EQ(observer->derived[0].fromOwner(asObserver), &object);
}

TEST_F(InitializedRegistry, SecondBaseCastsShiftByItsPositionAndKeepNull)
{
    ClassData* primora = ClassNamed(registry, "class refltest::Primora");
    // The positions follow the order of the AddBase calls in RegisterHierarchy: Announcer at 0,
    // Observer at 1.
    const BaseClassInfo& announcerBase = primora->bases[0];
    const BaseClassInfo& observerBase = primora->bases[1];

    Primora object;
    // Announcer starts where the object starts, so this cast leaves the address alone. Observer
    // lies behind it, so its cast has to shift, and the EXPECT_NE below makes sure that the shift
    // is not zero.
    EXPECT_EQ(announcerBase.fromOwner(&object), static_cast<void*>(&object));
    EXPECT_EQ(observerBase.fromOwner(&object), static_cast<void*>(static_cast<Observer*>(&object)));
    EXPECT_NE(observerBase.fromOwner(&object), static_cast<void*>(&object));
    EXPECT_EQ(observerBase.toOwner(static_cast<Observer*>(&object)), static_cast<void*>(&object));
    // Null has to stay null. Adding the position of the Observer part without a test would turn it
    // into a small address that looks valid.
    EXPECT_EQ(observerBase.fromOwner(nullptr), nullptr);
    EXPECT_EQ(observerBase.toOwner(nullptr), nullptr);
}

TEST_F(InitializedRegistry, InheritedVariablesAreRebasedToTheDerivedObject)
{
    ClassData* box = ClassNamed(registry, "class refltest::BoxCollider");
    ASSERT_NE(box, nullptr);

    // The class's own variables come first, then those of the bases from near to far: width, then
    // enabled from Component, primoraValue from Primora, and the variables of Primora's two bases
    // in base order.
    EXPECT_EQ(NamesOf(box->GetAllVariables()),
              (std::vector<std::string>{"width", "enabled", "primoraValue", "announcerCount", "announcerId",
                                        "observerWeight", "observerCount"}));

    // Every rebased offset reaches the member inside a real object, the Observer part included.
    BoxCollider object;
    object.observerWeight = 2.5f;
    object.observerCount = 9;
    object.announcerId = 77;
    // Offsets count bytes from the start of the complete BoxCollider, so they are added to a char
    // pointer.
    const auto* base = reinterpret_cast<const char*>(&object);
    std::map<std::string, const void*> expected = {
        {"width", &object.width},
        {"enabled", &object.enabled},
        {"primoraValue", &object.primoraValue},
        {"announcerCount", &object.announcerCount},
        {"announcerId", &object.announcerId},
        {"observerWeight", &object.observerWeight},
        {"observerCount", &object.observerCount},
    };
    // A name missing from the map would make operator[] insert a null pointer, and the comparison
    // would then fail for that variable.
    for (const ClassMemberVarData* variable : box->GetAllVariables())
        EXPECT_EQ(base + variable->offset, expected[variable->name]) << variable->name;

    // inheritedVariables leaves out width, so the count runs enabled 0, primoraValue 1,
    // announcerCount 2, announcerId 3, observerWeight 4.
    const ClassMemberVarData* weight = box->inheritedVariables[4];
    // The inherited entry still names the class that declared the variable, although its offset
    // now counts from BoxCollider.
    EXPECT_EQ(weight->ownerClass, ClassNamed(registry, "class refltest::Observer"));
    EXPECT_EQ(weight->type->ToString(base + weight->offset), "2.500000");
    // Observer's own descriptor keeps its smaller offset, so the rebased entry has to be a
    // separate one. Changing the original in place would give wrong addresses for a plain
    // Observer.
    EXPECT_GT(weight->offset, ClassNamed(registry, "class refltest::Observer")->variables[0]->offset);
}

TEST_F(InitializedRegistry, FindVariableSearchesOnlyTheClassOwnVariables)
{
    ClassData* component = ClassNamed(registry, "class refltest::Component");
    EXPECT_EQ(component->FindVariable("enabled"), component->variables[0]);
    // Component does inherit primoraValue, but it is reached through GetAllVariables and not
    // through this search.
    EXPECT_EQ(component->FindVariable("primoraValue"), nullptr);
    EXPECT_EQ(component->FindVariable("missing"), nullptr);
}

TEST_F(InitializedRegistry, IsDerivedFromFollowsEveryBaseButNotTheClassItself)
{
    ClassData* box = ClassNamed(registry, "class refltest::BoxCollider");
    ClassData* observer = ClassNamed(registry, "class refltest::Observer");
    ClassData* announcer = ClassNamed(registry, "class refltest::Announcer");
    ClassData* component = ClassNamed(registry, "class refltest::Component");

    // Component is one step away, Observer and Announcer are three, over Component and Primora.
    // The relation is strict and runs one way, and two bases of the same class are not related to
    // each other.
    EXPECT_TRUE(box->IsDerivedFrom(*observer));
    EXPECT_TRUE(box->IsDerivedFrom(*announcer));
    EXPECT_TRUE(box->IsDerivedFrom(*component));
    EXPECT_FALSE(box->IsDerivedFrom(*box));
    EXPECT_FALSE(component->IsDerivedFrom(*box));
    EXPECT_FALSE(announcer->IsDerivedFrom(*observer));
}

TEST(RTTISystemTest, APrivateBaseIsABaseAndItsVariablesAreInherited)
{
    RTTISystem registry;
    ClassData* hidden = registry.MakeClassData<Hidden>();
    AddVariable(registry, hidden, &Hidden::secret, "secret");
    ClassData* sealed = registry.MakeClassData<Sealed>();
    sealed->AddBase(BaseClassInfo::Of<Sealed, Hidden>(AccessPrivate));
    registry.Initialize();

    // The access is recorded but does not filter: a private base counts as an ancestor, passes its
    // variables on, and its access reappears in the derived entry.
    EXPECT_TRUE(sealed->IsDerivedFrom(*hidden));
    ASSERT_EQ(sealed->inheritedVariables.size(), 1u);
    EXPECT_EQ(sealed->inheritedVariables[0]->name, "secret");
    ASSERT_EQ(hidden->derived.size(), 1u);
    EXPECT_EQ(hidden->derived[0].access, AccessPrivate);
}

TEST(RTTISystemTest, AClassAlsoRegisteredAsAMemberTypeInheritsOnce)
{
    RTTISystem registry;
    RegisterHierarchy(registry);
    // Primora stands a second time in the index, under the member pointer.
    TypeData* member = registry.GetType<Primora Holder::*>();
    registry.Initialize();

    // The member pointer type resolves to the descriptor of Primora itself, which makes the
    // downcast valid.
    auto* primora = static_cast<ClassData*>(member);
    EXPECT_EQ(registry.FindTypeByIndex(typeid(Primora Holder::*)), primora);
    // Linking once per index key would visit Primora twice and list these four variables twice,
    // and Observer would gain a second derived entry.
    EXPECT_EQ(NamesOf(primora->inheritedVariables),
              (std::vector<std::string>{"announcerCount", "announcerId", "observerWeight", "observerCount"}));
    EXPECT_EQ(ClassNamed(registry, "class refltest::Observer")->derived.size(), 1u);
}

TEST(RTTISystemTest, AddBaseKeepsTheFirstEntryOfAName)
{
    RTTISystem registry;
    ClassData* primora = registry.MakeClassData<Primora>();
    primora->AddBase(BaseClassInfo::Of<Primora, Observer>(AccessPublic));
    // Same base name, but other access and no casts. The checks below can tell the two entries
    // apart, so they show that the first was neither replaced nor overwritten.
    primora->AddBase(BaseClassInfo(AccessPrivate, "class refltest::Observer", nullptr, nullptr));
    ASSERT_EQ(primora->bases.size(), 1u);
    EXPECT_EQ(primora->bases[0].access, AccessPublic);
    EXPECT_NE(primora->bases[0].fromOwner, nullptr);
}

TEST(RTTISystemTest, AddMemberListsOneDescriptorOnceAndTwoOfOneNameBoth)
{
    RTTISystem registry;
    ClassData* plain = registry.MakeClassData<Plain>();
    ClassMemberVarData* a = AddVariable(registry, plain, &Plain::a, "a");
    // AddVariable has already listed this descriptor, so the same pointer adds nothing. The next
    // call makes a new descriptor that reuses the name and is listed: identity decides, not the
    // name.
    plain->AddMember(a);
    AddVariable(registry, plain, &Plain::b, "a");
    EXPECT_EQ(plain->variables.size(), 2u);
}

TEST(RTTISystemTest, ABaseThatIsNotRegisteredIsSkipped)
{
    RTTISystem registry;
    ClassData* sealed = registry.MakeClassData<Sealed>();
    sealed->AddBase(BaseClassInfo::Of<Sealed, Hidden>(AccessPrivate));
    // Gives IsDerivedFrom a filed class to compare with, while the search has to get past Hidden,
    // which has no descriptor here.
    ClassData* engine = registry.MakeClassData<Engine>();
    registry.Initialize();
    EXPECT_TRUE(sealed->inheritedVariables.empty());
    EXPECT_FALSE(sealed->IsDerivedFrom(*engine));
    EXPECT_TRUE(sealed->GetAllFunctions().empty());
}

TEST(RTTISystemTest, MemberOffsetAndConstMembers)
{
    EXPECT_EQ(RTTISystem::MemberOffset(24), 24);
    // What counts is the const of the member inside the pointer type, not a const of the pointer.
    EXPECT_TRUE(RTTISystem::IsConstMember<const int Plain::*>());
    EXPECT_FALSE(RTTISystem::IsConstMember<int Plain::*>());
}

TEST(AccessToStringTest, NamesTheThreeAccessWords)
{
    EXPECT_EQ(AccessToString(0), "private");
    EXPECT_EQ(AccessToString(1), "protected");
    EXPECT_EQ(AccessToString(2), "public");
    // A number outside 0 to 2 falls through to public.
    EXPECT_EQ(AccessToString(7), "public");
}

// [SECTION] Virtual flags and function lists

namespace
{
// Stops before Initialize so that a test can still add functions; the virtual flags are spread
// during linking. The class pointers are borrowed from the registry, which deletes the
// descriptors.
class FunctionRegistry : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterHierarchy(registry);
        announcer = ClassNamed(registry, "class refltest::Announcer");
        observer = ClassNamed(registry, "class refltest::Observer");
        primora = ClassNamed(registry, "class refltest::Primora");
        component = ClassNamed(registry, "class refltest::Component");
        box = ClassNamed(registry, "class refltest::BoxCollider");
    }

    RTTISystem registry;
    ClassData* announcer = nullptr;
    ClassData* observer = nullptr;
    ClassData* primora = nullptr;
    ClassData* component = nullptr;
    ClassData* box = nullptr;
};
} // namespace

TEST_F(FunctionRegistry, AFunctionNamedLikeAVirtualAncestorFunctionBecomesVirtual)
{
    // OnNotify reaches BoxCollider over Primora and Component, so boxNotify turns virtual although
    // it is filed with false. Serialize has a namesake above it that is not virtual, and Resize
    // has none, so both stay as filed.
    AddFunction(registry, observer, "OnNotify", true);
    AddFunction(registry, primora, "Serialize", false);
    ClassMemberFunctionData* boxNotify = AddFunction(registry, box, "OnNotify", false);
    ClassMemberFunctionData* boxSerialize = AddFunction(registry, box, "Serialize", false);
    ClassMemberFunctionData* boxOwn = AddFunction(registry, box, "Resize", false);
    registry.Initialize();

    EXPECT_TRUE(boxNotify->isVirtual);
    EXPECT_FALSE(boxSerialize->isVirtual);
    EXPECT_FALSE(boxOwn->isVirtual);
}

TEST_F(FunctionRegistry, AVirtualOverloadInTheClassItselfMakesTheFunctionVirtual)
{
    AddFunction(registry, component, "Draw", true);
    ClassMemberFunctionData* second = AddFunction(registry, component, "Draw", false);
    // The search covers the class itself as well as its bases: no base declares Draw, and the
    // first Draw of Component is what makes the answer true. It is asked directly, without
    // linking.
    EXPECT_TRUE(registry.IsVirtualInBases(*second, *component));
}

TEST_F(FunctionRegistry, GetAllFunctionsHidesOverriddenVirtualsAndKeepsNonVirtualNamesakes)
{
    ClassMemberFunctionData* baseUpdate = AddFunction(registry, primora, "Update", true);
    ClassMemberFunctionData* baseHelper = AddFunction(registry, primora, "Helper", false);
    ClassMemberFunctionData* baseNotify = AddFunction(registry, observer, "Notify", true);
    ClassMemberFunctionData* update = AddFunction(registry, component, "Update", true);
    ClassMemberFunctionData* helper = AddFunction(registry, component, "Helper", false);
    registry.Initialize();

    const std::vector<ClassMemberFunctionData*> all = component->GetAllFunctions();
    // Own functions come first, then those of the bases. Component's Update hides the virtual
    // Update of Primora, both Helper functions stay because neither is virtual, and Notify stays
    // because nothing overrides it.
    EXPECT_EQ(all, (std::vector<ClassMemberFunctionData*>{update, helper, baseHelper, baseNotify}));
    EXPECT_EQ(std::count(all.begin(), all.end(), baseUpdate), 0);
}
