/*
 * Checks the descriptors of the built-in types and of the math value types, mostly found by their
 * registered names. A table drives the conversions from text: each row states the input and either
 * the text of the stored value or the message of the refusal, and a marker pattern around the
 * value reveals stray writes. Further tests cover sizes and traits, exact printing, creation and
 * destruction against the global heap counter, and descriptors being reused. The last two follow
 * bounded copying, first through a descriptor and then through BoundedCopy itself.
 */
#include "systems/core/reflection/boundedcopy.h"
#include "systems/core/reflection/rttisystem.h"
#include "systems/core/memory/heapcounter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace
{
// Each test starts with its own initialised registry, so lookups by name work without further
// setup.
class BasicTypesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry.Initialize();
        // Requesting bool by type makes sure the later lookups by its name find a descriptor.
        registry.GetType<bool>();
    }

    // Hands out the registry's own descriptor by reference, not a copy, so a test can also take
    // its address and compare identities.
    TypeData& Type(const std::string& name)
    {
        TypeData* type = registry.FindType(name);
        EXPECT_NE(type, nullptr) << name;
        return *type;
    }

    RTTISystem registry;
};

// Selects the branch of the conversion test: a stored value, or one of the two standard exception
// types, which callers can tell apart.
enum class Outcome
{
    Text,
    InvalidArgument,
    OutOfRange,
};

struct TextCase
{
    // The registered name, which must match exactly: 64-bit integers go by __int64, not long long.
    const char* type;
    const char* input;
    Outcome outcome;
    // The text of the stored value, or the message of the refusal.
    const char* expected;
};

// Parsing follows the standard string conversions: leading blanks are skipped and trailing text is
// ignored, so "12abc" gives 12 and "0x10" gives 0. Short types are parsed as int and then
// narrowed: 70000 - 65536 = 4464. A minus sign wraps for unsigned types, so "-1" gives the largest
// value. Character types take the first character, so "65" stores '6'. Bool never refuses: "1" and
// the tested spellings of true count as true, while "yes", "2" and an empty text count as false.
const TextCase textCases[] = {
    {"int", "  42", Outcome::Text, "42"},
    {"int", "-5", Outcome::Text, "-5"},
    {"int", "12abc", Outcome::Text, "12"},
    {"int", "-2147483648", Outcome::Text, "-2147483648"},
    {"int", "x", Outcome::InvalidArgument, "invalid stoi argument"},
    {"int", "", Outcome::InvalidArgument, "invalid stoi argument"},
    {"int", "2147483648", Outcome::OutOfRange, "stoi argument out of range"},
    {"unsigned int", "4294967295", Outcome::Text, "4294967295"},
    {"unsigned int", "-1", Outcome::Text, "4294967295"},
    {"unsigned int", "4294967296", Outcome::OutOfRange, "stoul argument out of range"},
    {"unsigned int", "-", Outcome::InvalidArgument, "invalid stoul argument"},
    {"long", "2147483647", Outcome::Text, "2147483647"},
    {"long", "-2147483648", Outcome::Text, "-2147483648"},
    {"long", "0x10", Outcome::Text, "0"},
    {"long", "2147483648", Outcome::OutOfRange, "stol argument out of range"},
    {"unsigned long", "-1", Outcome::Text, "4294967295"},
    {"unsigned long", "4294967296", Outcome::OutOfRange, "stoul argument out of range"},
    {"unsigned long", "-4294967296", Outcome::OutOfRange, "stoul argument out of range"},
    {"short", "70000", Outcome::Text, "4464"},
    {"short", "-1", Outcome::Text, "-1"},
    {"short", "2147483648", Outcome::OutOfRange, "stoi argument out of range"},
    {"unsigned short", "70000", Outcome::Text, "4464"},
    {"unsigned short", "-1", Outcome::Text, "65535"},
    {"__int64", "-9223372036854775808", Outcome::Text, "-9223372036854775808"},
    {"__int64", "+17", Outcome::Text, "17"},
    {"__int64", "9223372036854775808", Outcome::OutOfRange, "stoll argument out of range"},
    {"__int64", "abc", Outcome::InvalidArgument, "invalid stoll argument"},
    {"unsigned __int64", "18446744073709551615", Outcome::Text, "18446744073709551615"},
    {"unsigned __int64", "-1", Outcome::Text, "18446744073709551615"},
    {"unsigned __int64", "18446744073709551616", Outcome::OutOfRange, "stoull argument out of range"},
    {"float", "0.1", Outcome::Text, "0.100000"},
    {"float", "-0.25", Outcome::Text, "-0.250000"},
    {"float", "1e10", Outcome::Text, "10000000000.000000"},
    {"float", " 1.5xyz", Outcome::Text, "1.500000"},
    {"float", "x", Outcome::InvalidArgument, "invalid stod argument"},
    // Beyond float's range, and beyond a double's: refused as out of range, not narrowed to an
    // infinity, and named as the float conversion.
    {"float", "1e999", Outcome::OutOfRange, "stof argument out of range"},
    {"float", "-1e999", Outcome::OutOfRange, "stof argument out of range"},
    {"float", "1e39", Outcome::OutOfRange, "stof argument out of range"},
    {"float", "3.5e38", Outcome::OutOfRange, "stof argument out of range"},
    {"float", "-5e38", Outcome::OutOfRange, "stof argument out of range"},
    {"float", "3.4e38", Outcome::Text, "339999995214436424907732413799364296704.000000"},
    {"float", "inf", Outcome::Text, "inf"},
    {"float", "-inf", Outcome::Text, "-inf"},
    {"float", "nan", Outcome::Text, "nan"},
    {"double", "2", Outcome::Text, "2.000000"},
    {"double", "-1e999", Outcome::OutOfRange, "stod argument out of range"},
    {"long double", "2.0", Outcome::Text, "2.000000"},
    {"long double", "y", Outcome::InvalidArgument, "invalid stold argument"},
    {"char", "65", Outcome::Text, "6"},
    {"unsigned char", "Az", Outcome::Text, "A"},
    {"bool", "true", Outcome::Text, "true"},
    {"bool", "True", Outcome::Text, "true"},
    {"bool", "TRUE", Outcome::Text, "true"},
    {"bool", "1", Outcome::Text, "true"},
    {"bool", "FALSE", Outcome::Text, "false"},
    {"bool", "yes", Outcome::Text, "false"},
    {"bool", "2", Outcome::Text, "false"},
    {"bool", "", Outcome::Text, "false"},
};
} // namespace

TEST_F(BasicTypesTest, TextRoundTripsAndRangeErrors)
{
    for (const TextCase& c : textCases)
    {
        // Names the row in any failure message, since the whole table runs inside one test.
        SCOPED_TRACE(std::string(c.type) + " from \"" + c.input + "\"");
        TypeData& type = Type(c.type);
        // Filled with a marker, so that a refused text can be seen to leave the value as it was.
        alignas(16) unsigned char value[16];
        // The buffer is larger than any tested type and aligned for all of them, so one buffer
        // serves each row and leaves room behind the value to watch.
        std::memset(value, 0x5A, sizeof(value));
        alignas(16) unsigned char before[16];
        std::memcpy(before, value, sizeof(value));
        switch (c.outcome)
        {
        case Outcome::Text:
            type.fromString(value, c.input, type);
            // The check goes through the type's own writer, so a row passes only if reading and
            // writing agree.
            EXPECT_EQ(type.ToString(value), c.expected);
            break;
        case Outcome::InvalidArgument:
            // Caught by hand because the message is checked along with the type; EXPECT_THROW
            // would see only the type.
            try
            {
                type.fromString(value, c.input, type);
                // Reached only when the text was accepted, which would otherwise pass unnoticed.
                ADD_FAILURE() << "no exception";
            }
            catch (const std::invalid_argument& error)
            {
                EXPECT_STREQ(error.what(), c.expected);
            }
            // All 16 bytes are compared, so a half-written value would be found as well as a stray
            // write behind it.
            EXPECT_EQ(std::memcmp(value, before, sizeof(value)), 0);
            break;
        case Outcome::OutOfRange:
            try
            {
                // The two exception types are siblings, so an invalid_argument thrown here is not
                // caught below and fails the test.
                type.fromString(value, c.input, type);
                ADD_FAILURE() << "no exception";
            }
            catch (const std::out_of_range& error)
            {
                EXPECT_STREQ(error.what(), c.expected);
            }
            EXPECT_EQ(std::memcmp(value, before, sizeof(value)), 0);
            break;
        }
        // A number never writes past the descriptor's size.
        if (c.outcome == Outcome::Text)
        {
            // For an int this compares the 12 bytes after the first 4, which must still hold the
            // marker.
            EXPECT_EQ(std::memcmp(value + type.size, before + type.size, sizeof(value) - type.size), 0);
        }
    }
}

TEST_F(BasicTypesTest, SizesNamesAndTraits)
{
    struct Expectation
    {
        const char* name;
        std::uint64_t size;
        // These mirror the standard type traits: floating-point types count as signed, and bool as
        // an unsigned integral type.
        bool isIntegral, isFloatingPoint, isSigned, isUnsigned;
    };
    // The sizes are those of 64-bit Windows, where long stays at 4 bytes and long double is no
    // wider than double. Plain char is expected to be signed.
    const Expectation expectations[] = {
        {"char", 1, true, false, true, false},
        {"unsigned char", 1, true, false, false, true},
        {"short", 2, true, false, true, false},
        {"unsigned short", 2, true, false, false, true},
        {"int", 4, true, false, true, false},
        {"unsigned int", 4, true, false, false, true},
        {"long", 4, true, false, true, false},
        {"unsigned long", 4, true, false, false, true},
        {"__int64", 8, true, false, true, false},
        {"unsigned __int64", 8, true, false, false, true},
        {"float", 4, false, true, true, false},
        {"double", 8, false, true, true, false},
        {"long double", 8, false, true, true, false},
        {"bool", 1, true, false, false, true},
    };
    for (const Expectation& e : expectations)
    {
        SCOPED_TRACE(e.name);
        const TypeData& type = Type(e.name);
        // The stored name must equal the key it was found under, or text output and lookup would
        // drift apart.
        EXPECT_EQ(type.name, e.name);
        EXPECT_EQ(type.kind, Basic);
        EXPECT_EQ(type.size, e.size);
        EXPECT_EQ(type.traits.isIntegral, e.isIntegral);
        EXPECT_EQ(type.traits.isFloatingPoint, e.isFloatingPoint);
        EXPECT_EQ(type.traits.isSigned, e.isSigned);
        EXPECT_EQ(type.traits.isUnsigned, e.isUnsigned);
        EXPECT_TRUE(type.traits.isFundamental);
        EXPECT_TRUE(type.traits.isTriviallyCopyable);
        EXPECT_FALSE(type.traits.isConst);
        // The hash is compared with the type_info of the same run and not with a constant, because
        // the standard does not promise a stable value between runs.
        EXPECT_EQ(type.hashCode, type.typeInfo->hash_code());
    }
}

TEST_F(BasicTypesTest, NumbersPrintInFull)
{
    // The largest values expose a writer that passes through a signed type: both would print as
    // -1.
    const unsigned int largest32 = std::numeric_limits<unsigned int>::max();
    EXPECT_EQ(Type("unsigned int").ToString(&largest32), "4294967295");
    const unsigned long long largest64 = std::numeric_limits<unsigned long long>::max();
    EXPECT_EQ(Type("unsigned __int64").ToString(&largest64), "18446744073709551615");
    // 1e20 has an exact double representation, so each digit is determined. It must appear in
    // fixed notation with six decimals, not with an exponent.
    const double large = 1e20;
    EXPECT_EQ(Type("double").ToString(&large), "100000000000000000000.000000");
    const int negative = -5;
    EXPECT_EQ(Type("int").ToString(&negative), "-5");
}

TEST_F(BasicTypesTest, CharAndBoolEdges)
{
    const char zero = 0;
    const std::string text = Type("char").ToString(&zero);
    // A zero character still gives a text of length one. The assertion stops the test here if the
    // text is empty, before its first character is read.
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0], '\0');

    char stored = 'q';
    // Empty text is accepted for a character and stores zero, whereas the number types refuse it.
    Type("char").fromString(&stored, "", Type("char"));
    EXPECT_EQ(stored, 0);

    const unsigned char two = 2;
    // Any nonzero byte prints as true, which differs from reading: the text "2" is read as false.
    EXPECT_EQ(Type("bool").ToString(&two), "true");
}

TEST_F(BasicTypesTest, DescribeCreateAndBytes)
{
    const float value = 1.5f;
    TypeData& floating = Type("float");
    EXPECT_EQ(floating.describe(floating, &value), "float: 1.500000");

    // 258 is 1 * 256 + 2, so the low byte is 2 and the next one 1. The two differing bytes make
    // the byte order visible.
    const int number = 258;
    const std::vector<char> bytes = Type("int").toBytes(&number);
    EXPECT_EQ(bytes, (std::vector<char>{2, 1, 0, 0}));

    for (const char* name : {"int", "double", "bool", "unsigned __int64", "long"})
    {
        TypeData& type = Type(name);
        void* made = type.create();
        // A created value is zero-initialised rather than left undefined, so its text is
        // predictable; only the spelling of zero differs between the types.
        EXPECT_EQ(type.ToString(made), std::string(name) == "bool" ? "false"
                                       : std::string(name) == "double" ? "0.000000"
                                                                       : "0")
            << name;
        type.destroy(made);
    }
}

TEST_F(BasicTypesTest, ABasicTypeFoundByNameIsNotMadeTwice)
{
    TypeData* integer = &Type("int");
    // The counter is read immediately before and after the call, so nothing but the repeated
    // registration can contribute to the difference.
    const std::int64_t before = totalHeapBytes.load();
    TypeData* again = registry.MakeBasicTypeData<int>();
    const std::int64_t delta = totalHeapBytes.load() - before;
    EXPECT_EQ(again, integer);
    EXPECT_EQ(delta, 0);
    // A const type shares the descriptor of its plain type.
    EXPECT_EQ(registry.MakeBasicTypeData<const int>(), integer);
}

TEST_F(BasicTypesTest, CreateCountsTheValueAndDestroyGivesItBack)
{
    for (const char* name : {"char", "short", "int", "long", "__int64", "float", "double", "long double", "bool"})
    {
        TypeData& type = Type(name);
        const std::int64_t before = totalHeapBytes.load();
        void* made = type.create();
        // The counter readings are stored first and checked afterwards, so memory used by the
        // checks themselves cannot distort them.
        const std::int64_t afterCreate = totalHeapBytes.load();
        type.destroy(made);
        const std::int64_t afterDestroy = totalHeapBytes.load();
        // Exactly the size of the value is counted, without overhead, even for a single char.
        EXPECT_EQ(afterCreate - before, static_cast<std::int64_t>(type.size)) << name;
        EXPECT_EQ(afterDestroy, before) << name;
    }
}

TEST_F(BasicTypesTest, MathValueTypesUseTheirOwnTextForms)
{
    struct Case
    {
        TypeData* type;
        const char* name;
        std::uint64_t size;
        const char* created;
    };
    // The created texts show the default values: vectors are zero, a colour is one in all four
    // channels, and both matrices are the identity, with ones at positions 0, 4, 8 and 0, 5, 10,
    // 15.
    const Case cases[] = {
        {registry.GetType<Vec2D>(), "union Vec2D", 8, "0.000000, 0.000000"},
        {registry.GetType<Vec3D>(), "union Vec3D", 12, "0.000000, 0.000000, 0.000000"},
        {registry.GetType<Vec4D>(), "union Vec4D", 16, "0.000000, 0.000000, 0.000000, 0.000000"},
        {registry.GetType<Color>(), "union Color", 16, "1.000000, 1.000000, 1.000000, 1.000000"},
        {registry.GetType<Mtx33>(), "union Mtx33", 36,
         "1.000000, 0.000000, 0.000000, 0.000000, 1.000000, 0.000000, 0.000000, 0.000000, 1.000000"},
        {registry.GetType<Mtx44>(), "union Mtx44", 64,
         "1.000000, 0.000000, 0.000000, 0.000000, 0.000000, 1.000000, 0.000000, 0.000000, "
         "0.000000, 0.000000, 1.000000, 0.000000, 0.000000, 0.000000, 0.000000, 1.000000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // These unions are treated as basic values with a text form of their own, and the union
        // trait remains set all the same.
        EXPECT_EQ(c.type->kind, Basic);
        EXPECT_EQ(c.type->name, c.name);
        EXPECT_EQ(c.type->size, c.size);
        EXPECT_TRUE(c.type->traits.isUnion);
        void* made = c.type->create();
        EXPECT_EQ(c.type->ToString(made), c.created);
        c.type->destroy(made);
    }

    Vec3D value;
    TypeData* vec3 = registry.GetType<Vec3D>();
    // Integers and decimals may be mixed on input; output always uses six decimals.
    vec3->fromString(&value, "1.5, -2, 3", *vec3);
    EXPECT_EQ(vec3->ToString(&value), "1.500000, -2.000000, 3.000000");
    EXPECT_EQ(vec3->describe(*vec3, &value), "union Vec3D: 1.500000, -2.000000, 3.000000");

    // Colour reads leniently: missing channels are 0, alpha included.
    Color colour;
    TypeData* color = registry.GetType<Color>();
    // The colour starts as all ones, so the two zeros at the end prove that the missing channels
    // were written and not merely left alone.
    color->fromString(&colour, "0.5, 0.25", *color);
    EXPECT_EQ(color->ToString(&colour), "0.500000, 0.250000, 0.000000, 0.000000");
}

TEST_F(BasicTypesTest, CopyIsBoundedByTheDescriptorSize)
{
    TypeData& integer = Type("int");
    const int source = 77;
    int destination = 1;
    EXPECT_EQ(integer.copy(&destination, &source, sizeof(int), integer), 0);
    EXPECT_EQ(destination, 77);

    const long long wide = 5;
    // Eight bytes do not fit into a four-byte int. The copy is refused and the destination
    // cleared; a truncating copy would have left 5 instead of 0.
    EXPECT_EQ(integer.copy(&destination, &wide, sizeof(wide), integer), ERANGE);
    EXPECT_EQ(destination, 0);

    // Set to a nonzero value again, so that the clearing by the next call can be seen.
    destination = 3;
    // A null source also clears the destination, so callers must not expect the old value to
    // survive an error.
    EXPECT_EQ(integer.copy(&destination, nullptr, sizeof(int), integer), EINVAL);
    EXPECT_EQ(destination, 0);
    EXPECT_EQ(integer.copy(nullptr, &source, sizeof(int), integer), EINVAL);
}

TEST(BoundedCopyTest, FollowsTheBoundedCopyContract)
{
    char destination[4] = {'a', 'b', 'c', 'd'};
    const char source[6] = "wxyz!";
    // A count of zero succeeds and touches nothing, unlike the failing calls, which clear the
    // buffer.
    EXPECT_EQ(BoundedCopy(destination, 4, source, 0), 0);
    EXPECT_EQ(destination[0], 'a');
    // Two bytes replace "ab" and the tail "cd" stays: success neither pads nor terminates the
    // destination.
    EXPECT_EQ(BoundedCopy(destination, 4, source, 2), 0);
    EXPECT_EQ(std::string(destination, 4), "wxcd");
    // Five bytes exceed the capacity of four, so all four are zeroed and no part of the source is
    // kept.
    EXPECT_EQ(BoundedCopy(destination, 4, source, 5), ERANGE);
    EXPECT_EQ(std::string(destination, 4), std::string(4, '\0'));
}
