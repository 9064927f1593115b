/*
 * Checks class descriptors: creating and destroying objects, describing them as text, finding base
 * parts, and turning values into text and back. The fixture owns an engine and registers classes
 * in that engine's registry; the tests add bases, variables and functions to the descriptors
 * before using them. Two independent counters watch memory, the global heap total and the engine's
 * tracker with a record per class name. The final test collects the class values whose text must
 * be refused without changing the object.
 */
#include "objecttesttypes.h"
#include "testregistration.h"

#include "systems/core/memory/heapcounter.h"
#include "systems/engines/vesperengine.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <typeinfo>

using namespace refltest;

namespace
{
// A class without a record counts as zero, so callers need not know whether it was ever allocated.
// The lookup uses find and adds nothing, which keeps the measurement itself from changing the
// tracker.
int TrackedCount(const std::string& name)
{
    const auto& records = VesperEngine::GetMemoryTracker().typeRecords;
    const auto found = records.find(name);
    return found == records.end() ? 0 : found->second.count;
}

// Rebuilds the address form used in descriptions: sixteen upper-case digits padded with zeros, so
// 0xABC becomes 0000000000000ABC. Pointer members are printed differently, as 0xabc.
std::string AddressText(const void* object)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%016llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(object)));
    return text;
}

class ClassDataTest : public ::testing::Test
{
protected:
    VesperEngine engine;
    // Must stay below the engine: members are initialised in declaration order, and this reference
    // is taken from the engine.
    RTTISystem& registry = engine.rttiSys();
};
} // namespace

// [SECTION] Create and destroy

TEST_F(ClassDataTest, CreateAndDestroyByNameLeaveTheHeapAndTrackerWhereTheyWere)
{
    registry.MakeClassData<Asset>();
    registry.MakeClassData<Texture>();
    registry.MakeClassData<Model>();
    registry.MakeClassData<Counted>();
    registry.MakeClassData<Pod>();

    // One row per class, split into those the tracker records under their own name and those seen
    // by the global heap counter alone.
    struct Case
    {
        const char* name;
        const char* trackedAs; // null: counted in the global heap counter only
        // The expected dynamic type, used to prove that creating a derived class does not yield
        // just its base.
        std::type_index made;
    };
    const Case cases[] = {
        {"class refltest::Asset", "class refltest::Asset", typeid(Asset)},
        {"class refltest::Texture", "class refltest::Texture", typeid(Texture)},
        {"class refltest::Model", "class refltest::Model", typeid(Model)},
        {"struct refltest::Counted", nullptr, typeid(Counted)},
        {"struct refltest::Pod", nullptr, typeid(Pod)},
    };
    for (const Case& c : cases)
    {
        TypeData* type = registry.FindType(c.name);
        // Fatal, because the following lines dereference the descriptor and call through its
        // function pointer.
        ASSERT_NE(type, nullptr) << c.name;
        ASSERT_NE(type->create, nullptr) << c.name;
        // Once first, so the tracker's own record and table for the class already exist.
        type->destroy(type->create());
        // The baseline is taken after the warm-up pair, so one-time allocations for tracker
        // records are not mistaken for a leak.
        const std::int64_t heapBefore = totalHeapBytes.load();
        const int trackerBefore = VesperEngine::GetMemoryTracker().totalBytes;
        const int countBefore = c.trackedAs ? TrackedCount(c.trackedAs) : 0;

        void* object = type->create();
        if (c.trackedAs)
        {
            EXPECT_EQ(TrackedCount(c.trackedAs), countBefore + 1) << c.name;
            // The tracker must grow by the size of the class itself, not by that of its base.
            EXPECT_EQ(VesperEngine::GetMemoryTracker().totalBytes - trackerBefore, static_cast<int>(type->size)) << c.name;
            // The cast relies on each tracked class being an Asset. Through that reference typeid
            // reports the type the object was really built as.
            EXPECT_EQ(std::type_index(typeid(*static_cast<Asset*>(object))), c.made) << c.name;
        }
        else
        {
            // Only a lower bound, as a constructor may allocate more than the object's own size.
            EXPECT_GE(totalHeapBytes.load() - heapBefore, static_cast<std::int64_t>(type->size)) << c.name;
        }
        type->destroy(object);

        // After destroy the comparison is exact, so memory allocated by members has to be returned
        // too.
        EXPECT_EQ(totalHeapBytes.load(), heapBefore) << c.name;
        EXPECT_EQ(VesperEngine::GetMemoryTracker().totalBytes, trackerBefore) << c.name;
        if (c.trackedAs)
        {
            EXPECT_EQ(TrackedCount(c.trackedAs), countBefore) << c.name;
        }
    }
}

TEST_F(ClassDataTest, AClassWithoutItsOwnFamilyIsCreatedWholeAsItsOwnType)
{
    ClassData* texture = registry.MakeClassData<Texture>();
    auto* made = static_cast<Texture*>(texture->create());
    // Every member past the Asset part is there and holds its default.
    EXPECT_EQ(made->pixels, std::string(200, 'p'));
    EXPECT_EQ(made->width, 16);
    // Writes deep into the Texture part, which would hit foreign memory if only an Asset had been
    // allocated.
    made->samples[15] = 2.0;
    EXPECT_EQ(made->path, "data/asset");
    // The object is alive at this point, so a zero here shows that it was not booked under its
    // base class.
    EXPECT_EQ(TrackedCount("class refltest::Asset"), 0);
    texture->destroy(made);
    EXPECT_EQ(TrackedCount("class refltest::Texture"), 0);
}

TEST_F(ClassDataTest, DestroyRunsTheDestructorAndACreatedPodIsValueInitialised)
{
    ClassData* counted = registry.MakeClassData<Counted>();
    void* object = counted->create();
    // The live counter belongs to the class, not to the descriptor, so it proves that the
    // constructor and destructor really ran and memory was not just taken and freed.
    EXPECT_EQ(Counted::live, 1);
    counted->destroy(object);
    EXPECT_EQ(Counted::live, 0);

    ClassData* pod = registry.MakeClassData<Pod>();
    std::int64_t delta = 0;
    void* value = nullptr;
    delta = HeapDelta([&] { value = pod->create(); });
    // Pod owns nothing beyond itself, so here the heap change can be checked exactly.
    EXPECT_EQ(delta, static_cast<std::int64_t>(sizeof(Pod)));
    EXPECT_EQ(static_cast<Pod*>(value)->a, 0);
    EXPECT_EQ(HeapDelta([&] { pod->destroy(value); }), -static_cast<std::int64_t>(sizeof(Pod)));
}

TEST_F(ClassDataTest, CreateIsNullForAbstractAndNonDefaultConstructibleClasses)
{
    // An abstract class can have no objects, so both function pointers are null. Callers have to
    // test create before calling it.
    EXPECT_EQ(registry.MakeClassData<Action>()->create, nullptr);
    EXPECT_EQ(registry.MakeClassData<Action>()->destroy, nullptr);
    EXPECT_EQ(registry.MakeClassData<Bound>()->create, nullptr);
    EXPECT_EQ(registry.MakeClassData<const Pod>(), registry.MakeClassData<Pod>());
}

// [SECTION] Object text

TEST_F(ClassDataTest, DescribeOfAClassWithoutBasesOrMembers)
{
    ClassData* engineClass = registry.MakeClassData<Engine>();
    Engine object;
    // Even without bases or members the frame stays complete, including the blank after the colon
    // and the empty line between the braces.
    EXPECT_EQ(engineClass->describe(*engineClass, &object),
              "class refltest::Engine at " + AddressText(&object) + " : \n{\n\n}\n");
}

TEST_F(ClassDataTest, DescribeListsBasesThenOwnVariablesThenFunctions)
{
    ClassData* base = registry.MakeClassData<DescribedBase>();
    AddVariable(registry, base, &DescribedBase::baseValue, "baseValue", AccessPublic);
    ClassData* described = registry.MakeClassData<Described>();
    // The base link carries its own access level, which appears before the base name in the
    // heading.
    described->AddBase(BaseClassInfo::Of<Described, DescribedBase>(AccessPublic));
    AddVariable(registry, described, &Described::speed, "speed", AccessProtected);
    AddVariable(registry, described, &Described::limit, "limit", AccessPublic);
    AddVariable(registry, described, &Described::label, "label", AccessPrivate);
    // 7 is printed as public, just like the variables below that pass no access level at all.
    AddVariable(registry, described, &Described::mode, "mode", 7);
    AddVariable(registry, described, &Described::engine, "engine");
    // The variable is added, yet the expected text has no line for it.
    AddVariable(registry, described, &Described::inner, "inner");
    AddVariable(registry, described, &Described::sizes, "sizes");
    AddMemberFunction<&Described::SetSpeed>(registry, described, "SetSpeed");
    EnumData* mode = registry.MakeEnumData<CameraFollowMode>();
    mode->AddValue(SMOOTH, "SMOOTH");
    // Runs after all registrations and before the first describe, so every type and link added
    // above is in place.
    registry.Initialize();

    Described object;
    // An invented address: the description prints the pointer and must not follow it.
    object.engine = reinterpret_cast<Engine*>(0xABC);
    // The base's value comes first, then the variables in the order they were added, then the
    // function without a value. The label's own content is "a, b", so it is shown unchanged and
    // not split into characters.
    const std::string expected = "class refltest::Described at " + AddressText(&object) +
                                 " : public struct refltest::DescribedBase, \n{\n"
                                 "public int baseValue = \"3\"\n"
                                 "protected float speed = \"1.500000\"\n"
                                 "public const int limit = \"7\"\n"
                                 "private class std::basic_string<char,struct std::char_traits<char>,class "
                                 "std::allocator<char> > label = \"a, b\"\n"
                                 "public enum refltest::CameraFollowMode mode = \"SMOOTH\"\n"
                                 "public class refltest::Engine * __ptr64 engine = \"0xabc\"\n"
                                 "public int [2] sizes = \"4, 5\"\n"
                                 "public void (__cdecl refltest::Described::*)(float) __ptr64 SetSpeed\n"
                                 "\n}\n";
    EXPECT_EQ(described->describe(*described, &object), expected);
}

TEST_F(ClassDataTest, DescribeShowsTheValuesOfEachBasePartAndSkipsUnregisteredBases)
{
    RegisterHierarchy(registry);
    ClassData* sealed = registry.MakeClassData<Sealed>();
    // Hidden is linked as a base without being registered itself. The heading can still name it,
    // but no values are listed for it.
    sealed->AddBase(BaseClassInfo::Of<Sealed, Hidden>(AccessPrivate));
    AddVariable(registry, sealed, &Sealed::open, "open");
    registry.Initialize();

    Primora primora;
    // Distinct values in each part make a wrong base offset visible, as a value would then appear
    // under another name.
    primora.announcerCount = 1;
    primora.observerWeight = 0.5f;
    primora.observerCount = 9;
    primora.primoraValue = 4;
    auto* primoraClass = static_cast<ClassData*>(registry.FindType("class refltest::Primora"));
    // The heading names the direct bases, and the body lists the values of each base part before
    // the class's own.
    EXPECT_EQ(primoraClass->describe(*primoraClass, &primora),
              "class refltest::Primora at " + AddressText(&primora) +
                  " : public class refltest::Announcer, public class refltest::Observer, \n{\n"
                  "public int announcerCount = \"1\"\n"
                  "public unsigned __int64 announcerId = \"0\"\n"
                  "public float observerWeight = \"0.500000\"\n"
                  "public int observerCount = \"9\"\n"
                  "public int primoraValue = \"4\"\n"
                  "\n}\n");

    Sealed object;
    object.open = 2;
    EXPECT_EQ(sealed->describe(*sealed, &object), "class refltest::Sealed at " + AddressText(&object) +
                                                      " : private class refltest::Hidden, \n{\npublic int open = \"2\"\n\n}\n");
}

TEST_F(ClassDataTest, ToBaseFindsTheBasePartOfAnObject)
{
    RegisterHierarchy(registry);
    registry.Initialize();
    auto* box = static_cast<ClassData*>(registry.FindType("class refltest::BoxCollider"));
    auto* observer = static_cast<ClassData*>(registry.FindType("class refltest::Observer"));
    BoxCollider object;
    // The static_cast lets the compiler work out the position of the base part, which may differ
    // from the object's start, and ToBase must arrive at the same address.
    EXPECT_EQ(box->ToBase(&object, *observer), static_cast<refltest::Observer*>(&object));
    EXPECT_EQ(box->ToBase(&object, *box), &object);
    // The search goes from derived to base only. Asking a base for its derived class gives null,
    // even though the object really is one.
    EXPECT_EQ(observer->ToBase(&object, *box), nullptr);
}

// [SECTION] Class value text

TEST_F(ClassDataTest, APlainValueRoundTripsThroughTheImageOfItsBytes)
{
    ClassData* pod = registry.MakeClassData<Pod>();
    Pod value;
    value.a = 0x01020304;
    value.b = 2.5f;
    // The literal supplies exactly four bytes, with a zero in the middle and one at the end, so a
    // conversion that stopped at the first zero would lose the y.
    std::memcpy(value.tag, "x\0y", 4);
    const std::string text = pod->ToString(&value);
    // The text has the exact size of the object and may contain zeros, so it must be handled by
    // length and not as a terminated string.
    ASSERT_EQ(text.size(), sizeof(Pod));
    EXPECT_EQ(std::memcmp(text.data(), &value, sizeof(Pod)), 0);
    EXPECT_EQ(pod->toBytes(&value), std::vector<char>(text.begin(), text.end()));

    Pod read;
    pod->fromString(&read, text, *pod);
    EXPECT_EQ(std::memcmp(&read, &value, sizeof(Pod)), 0);
}

TEST_F(ClassDataTest, ClassTextsThatCannotBeRebuiltAreRefusedAndLeaveTheValue)
{
    ClassData* pod = registry.MakeClassData<Pod>();
    ClassData* link = registry.MakeClassData<Link>();
    AddVariable(registry, link, &Link::id, "id");
    // Registering the pointer variable lets the descriptor know that a Link holds an address.
    AddVariable(registry, link, &Link::target, "target");
    ClassData* chain = registry.MakeClassData<Chain>();
    AddVariable(registry, chain, &Chain::weight, "weight");
    // The address now sits one level deeper, so the check has to look into members that are
    // classes themselves.
    AddVariable(registry, chain, &Chain::link, "link");
    ClassData* described = registry.MakeClassData<Described>();
    ClassData* jump = registry.MakeClassData<Jump>();
    ClassData* entry = registry.MakeClassData<std::pair<const int, float>>();

    Pod pod1;
    pod1.a = 5;
    Link link1;
    Chain chain1;
    Described described1;
    Jump jump1;
    // The const key cannot be assigned, so the pair is refused although both of its members are
    // plain numbers.
    std::pair<const int, float> entry1(3, 1.0f);

    struct Case
    {
        const char* label;
        ClassData* type;
        void* value;
        std::string text;
    };
    // The first two rows miss the right length by one byte. The others use the text the object
    // itself has just written, so the refusal must come from the type and not from a malformed
    // text.
    const Case cases[] = {
        {"too short", pod, &pod1, std::string(sizeof(Pod) - 1, 'z')},
        {"too long", pod, &pod1, std::string(sizeof(Pod) + 1, 'z')},
        {"holds an address", link, &link1, link->ToString(&link1)},
        {"holds an address in a member", chain, &chain1, chain->ToString(&chain1)},
        {"owns a string", described, &described1, described->ToString(&described1)},
        {"has virtual operations", jump, &jump1, jump->ToString(&jump1)},
        {"has a const key", entry, &entry1, entry->ToString(&entry1)},
    };
    for (const Case& c : cases)
    {
        // The whole byte image is saved, so a partial write before the exception would be noticed.
        const std::vector<char> before = c.type->toBytes(c.value);
        EXPECT_THROW(c.type->fromString(c.value, c.text, *c.type), std::invalid_argument) << c.label;
        EXPECT_EQ(c.type->toBytes(c.value), before) << c.label;
    }
    // Equal bytes show that the string object was not replaced; this also checks that its
    // characters are intact.
    EXPECT_EQ(described1.label, "a, b");
}
