#include "systems/core/reflection/classregistrar.h"
#include "systems/core/reflection/linkpositions.h"
#include "systems/core/reflection/linktablewriter.h"
#include "systems/core/reflection/rttisystem.h"
#include "vesperengines/primoraclass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

// Registers the fixture classes, as a subsystem's registration struct does for its classes.
struct FixtureRegistration;

namespace linktabletest
{
// A record without PrimoraClass among its bases: 8-byte function entries.
class Plain
{
public:
    int first = 11;
    int Twice(int value) const { return 2 * value; }
    float second = 2.5f;
    std::string Named(const std::string& suffix) { return name + suffix; }
    static int Counter(int step) { return counter += step; }

    std::string name = "plain";
    static inline int counter = 100;

private:
    friend struct ::FixtureRegistration;
    int Hidden() const { return first * 3; }
};

// A class derived from PrimoraClass: 16-byte function entries.
class Shape : public PrimoraClass
{
public:
    virtual std::string Kind() const { return "shape"; }
    int Sides() const { return sides; }
    void SetSides(int value) { sides = value; }

    int sides = 0;

    VESPER_ALLOCATION_FAMILY(Shape, "class linktabletest::Shape");
};

class Triangle : public Shape
{
public:
    Triangle() { sides = 3; }
    std::string Kind() const override { return "triangle"; }

    VESPER_ALLOCATION_FAMILY(Triangle, "class linktabletest::Triangle");
};
} // namespace linktabletest

VESPER_TYPE_NAME(linktabletest::Plain, "class linktabletest::Plain");

struct FixtureRegistration
{
    static void Plain(RegistrationRun& run)
    {
        using linktabletest::Plain;
        RegisterClass<Plain>(run)
            .Variable(&Plain::first, "first")
            .Function<&Plain::Twice>("Twice")
            .Variable(&Plain::second, "second")
            .Function<&Plain::Named>("Named")
            .StaticFunction(&Plain::Counter, "Counter")
            .StaticData(&Plain::counter, "counter")
            .LinkFunction<&Plain::Hidden>("Hidden")
            .LinkVariable(&Plain::name, "name");
    }

    static void Shape(RegistrationRun& run)
    {
        using linktabletest::Shape;
        RegisterClass<Shape>(run)
            .Base<PrimoraClass>()
            .Function<&Shape::Kind>("Kind", RegistrationMarks::Virtual)
            .Variable(&Shape::sides, "sides", RegistrationMarks::Hidden)
            .Function<&Shape::Sides>("Sides")
            .Function<&Shape::SetSides>("SetSides");
    }
};

namespace
{
using linktabletest::Plain;
using linktabletest::Shape;
using linktabletest::Triangle;

class LinkTableWriterTest : public ::testing::Test
{
protected:
    void SetUp() override { std::memset(table.bytes, 0xAB, sizeof(table.bytes)); }

    // The fixture classes, Plain from 0 and Shape right after it.
    void RegisterFixtures()
    {
        writer.BeginClass("Plain", 0, 60);
        FixtureRegistration::Plain(run);
        writer.EndClass();
        writer.BeginClass("Shape", 64, 120);
        FixtureRegistration::Shape(run);
        writer.EndClass();
    }

    template<typename T>
    T Read(std::uint32_t position) const
    {
        T value;
        std::memcpy(&value, table.bytes + position, sizeof(value));
        return value;
    }

    // Calls an entry the way the plug-in does: the code with the object moved by the adjustment.
    template<typename R, typename X, typename... A>
    R CallMember(std::uint32_t position, X* object, A... args) const
    {
        const LinkMemberFunction entry = ReadLinkMemberFunction(table, LinkPosition{position, LinkEntryKind::MemberFunction, "", ""});
        auto* moved = reinterpret_cast<X*>(reinterpret_cast<char*>(object) + entry.adjustment);
        return reinterpret_cast<R (*)(X*, A...)>(entry.code)(moved, args...);
    }

    template<typename R, typename... A>
    R CallPlain(std::uint32_t position, A... args) const
    {
        return reinterpret_cast<R (*)(A...)>(Read<void*>(position))(args...);
    }

    RTTISystem registry;
    EngineLinkTable table;
    LinkTableLayout layout;
    LinkTableWriter writer{table, layout};
    RegistrationRun run{registry, writer};
};

TEST_F(LinkTableWriterTest, EntriesTakeTheirWidthsAndAnEightByteEntryStartsOnAMultipleOfEight)
{
    RegisterFixtures();
    struct Expected
    {
        const char* item;
        LinkItemKind kind;
        std::uint32_t position;
        std::uint32_t width;
    };
    const Expected expected[] = {
        {"first", LinkItemKind::Variable, 0, 4},
        // 4 is not a multiple of 8: the function entry starts at 8.
        {"Twice", LinkItemKind::Function, 8, 8},
        {"second", LinkItemKind::Variable, 16, 4},
        {"Named", LinkItemKind::Function, 24, 8},
        {"Counter", LinkItemKind::StaticFunction, 32, 8},
        {"counter", LinkItemKind::StaticData, 40, 8},
        {"Hidden", LinkItemKind::LinkFunction, 48, 8},
        {"name", LinkItemKind::LinkVariable, 56, 4},
        {"Kind", LinkItemKind::Function, 64, 16},
        {"sides", LinkItemKind::Variable, 80, 4},
        // After a 4-byte entry at 80 the 16-byte one needs the next multiple of 8.
        {"Sides", LinkItemKind::Function, 88, 16},
        {"SetSides", LinkItemKind::Function, 104, 16},
    };
    ASSERT_EQ(layout.entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        EXPECT_STREQ(layout.entries[i].item, expected[i].item);
        EXPECT_EQ(layout.entries[i].kind, expected[i].kind) << expected[i].item;
        EXPECT_EQ(layout.entries[i].position, expected[i].position) << expected[i].item;
        EXPECT_EQ(layout.entries[i].width, expected[i].width) << expected[i].item;
    }
    EXPECT_EQ(layout.gaps, 3u);
    ASSERT_EQ(layout.classes.size(), 2u);
    EXPECT_EQ(layout.classes[0].first, 0u);
    EXPECT_EQ(layout.classes[0].end, 60u);
    EXPECT_EQ(layout.classes[1].first, 64u);
    EXPECT_EQ(layout.classes[1].end, 120u);

    // Gaps, the adjustment's last four bytes and what lies past the classes stay as they were.
    for (std::uint32_t position : {4u, 20u, 60u, 84u, 76u, 100u, 116u, 120u})
        EXPECT_EQ(Read<std::uint32_t>(position), 0xABABABABu) << position;

    // Offsets come from the member pointers, the same values the descriptors hold.
    const auto* plain = static_cast<const ClassData*>(registry.FindType("class linktabletest::Plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(static_cast<std::uint64_t>(Read<std::int32_t>(0)), plain->FindVariable("first")->offset);
    EXPECT_EQ(static_cast<std::uint64_t>(Read<std::int32_t>(16)), plain->FindVariable("second")->offset);
    // Items with a link entry only have no descriptor.
    EXPECT_EQ(plain->FindVariable("name"), nullptr);
    EXPECT_EQ(plain->functions.size(), 2u);
}

TEST_F(LinkTableWriterTest, CallsThroughEntriesEqualTheDirectCalls)
{
    RegisterFixtures();
    Plain plain;
    Triangle triangle;
    Shape& shape = triangle;

    // Static function and static data: their addresses.
    EXPECT_EQ(CallPlain<int>(32, 5), 105);
    EXPECT_EQ(Read<int*>(40), &Plain::counter);
    // An 8-byte member entry is called with the object first; const member.
    EXPECT_EQ(CallPlain<int>(8, &plain, 21), plain.Twice(21));
    // A result by value.
    EXPECT_EQ((CallPlain<std::string, Plain*, const std::string&>(24, &plain, std::string("!"))), plain.Named("!"));
    // A private member, reached as the plug-in reaches it.
    EXPECT_EQ(CallPlain<int>(48, &plain), 33);
    // Variables: the member lies that many bytes into the object.
    EXPECT_EQ(*reinterpret_cast<std::string*>(reinterpret_cast<char*>(&plain) + Read<std::int32_t>(56)), "plain");
    EXPECT_EQ(*reinterpret_cast<float*>(reinterpret_cast<char*>(&plain) + Read<std::int32_t>(16)), 2.5f);

    // A 16-byte entry: the base's virtual function on a derived object reaches the override.
    EXPECT_EQ((CallMember<std::string, Shape>(64, &shape)), "triangle");
    EXPECT_EQ((CallMember<int, Shape>(88, &shape)), 3);
    CallMember<void, Shape, int>(104, &shape, 6);
    EXPECT_EQ(triangle.sides, 6);
    EXPECT_EQ(*reinterpret_cast<int*>(reinterpret_cast<char*>(&shape) + Read<std::int32_t>(80)), 6);
}

TEST_F(LinkTableWriterTest, ABlockLongerThanItsRowIsRefused)
{
    writer.BeginClass("Plain", 0, 40);
    EXPECT_THROW(FixtureRegistration::Plain(run), std::logic_error);
    // Nothing was written past the row's end.
    for (std::uint32_t position = 40; position < 64; position += 4)
        EXPECT_EQ(Read<std::uint32_t>(position), 0xABABABABu) << position;
    EXPECT_THROW(writer.BeginClass("Outside", 26000, engineLinkTableSize + 8), std::logic_error);
}

TEST_F(LinkTableWriterTest, RegistrationMarksBecomeTheDescriptorsFlags)
{
    RegisterFixtures();
    const auto* shape = static_cast<const ClassData*>(registry.FindType("class linktabletest::Shape"));
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->bases.size(), 1u);
    EXPECT_EQ(shape->bases[0].typeName, "class PrimoraClass");
    EXPECT_EQ(shape->bases[0].access, AccessPublic);
    const ClassMemberVarData* sides = shape->FindVariable("sides");
    ASSERT_NE(sides, nullptr);
    EXPECT_FALSE(sides->showInEditor);
    EXPECT_TRUE(sides->serialize);
    ASSERT_EQ(shape->functions.size(), 3u);
    EXPECT_EQ(shape->functions[0]->name, "Kind");
    EXPECT_TRUE(shape->functions[0]->isVirtual);
    EXPECT_FALSE(shape->functions[1]->isVirtual);
    EXPECT_EQ(shape->functions[0]->access, AccessPublic);
}
} // namespace
