/*
 * Checks how an enumeration's descriptor turns values into text and bytes and back. The fixture
 * registers two enumerations in a new RTTISystem before each test, one four bytes wide and one a
 * single byte wide. Enumerator names exist only where AddValue files them, so results depend on
 * what SetUp or the test has added. Reading text tries a name first and then a number; text that
 * is neither leaves the target unchanged.
 */
#include "testregistration.h"

#include "systems/core/debug/debug.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace refltest;

namespace
{
class EnumDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry.Initialize();
        follow = registry.MakeEnumData<CameraFollowMode>();
        follow->AddValue(FIXED, "FIXED");
        follow->AddValue(ELASTIC, "ELASTIC");
        follow->AddValue(SMOOTH, "SMOOTH");
        // Another name for the value 3, so that "3" is seen to be read as a number.
        follow->AddValue(THREE, "Third");
        follow->AddValue(CUSTOM, "CUSTOM");
        button = registry.MakeEnumData<ButtonState>();
        button->AddValue(0, "Idle");
        button->AddValue(1, "Hover");
        button->AddValue(2, "Pressed");
    }

    // The int stands in for the enumeration's storage, which works because both are four bytes
    // wide, and it lets a test pass numbers that have no enumerator.
    std::string FollowText(int value) { return follow->ToString(&value); }

    // The stored value after reading text into a value that held start.
    int FollowFrom(const std::string& text, int start = 42)
    {
        // The start value shows whether anything was written: a refused text hands it back
        // unchanged.
        int value = start;
        follow->fromString(&value, text, *follow);
        return value;
    }

    // googletest builds a new fixture for each test, so names filed inside one test do not reach
    // the next.
    RTTISystem registry;
    EnumData* follow = nullptr;
    EnumData* button = nullptr;
};
} // namespace

TEST_F(EnumDataTest, DescriptorFields)
{
    EXPECT_EQ(follow->name, "enum refltest::CameraFollowMode");
    EXPECT_EQ(follow->kind, Enum);
    EXPECT_EQ(follow->size, 4u);
    EXPECT_EQ(button->size, 1u);
    // These compare addresses: lookup by name and by type hash must reach the same descriptor, not
    // an equal copy.
    EXPECT_EQ(registry.FindType("enum refltest::CameraFollowMode"), follow);
    EXPECT_EQ(registry.FindTypeByHash(typeid(CameraFollowMode).hash_code()), follow);
    EXPECT_TRUE(follow->traits.isEnum);
    EXPECT_TRUE(follow->traits.isTrivial);
    EXPECT_TRUE(follow->traits.isNothrowDestructible);
    // As in the standard type traits, an enumeration is neither integral, signed nor unsigned,
    // even though its values are stored as integers.
    EXPECT_FALSE(follow->traits.isIntegral);
    EXPECT_FALSE(follow->traits.isSigned);
    EXPECT_FALSE(follow->traits.isUnsigned);
    EXPECT_FALSE(follow->traits.isFundamental);
}

TEST_F(EnumDataTest, ValueTextIsTheEnumeratorNameOrTheNumber)
{
    EXPECT_EQ(FollowText(1), "ELASTIC");
    // Neither 99 nor -5 has a name, so the decimal number is the text; -5 also shows that the four
    // bytes are read as signed.
    EXPECT_EQ(FollowText(99), "99");
    EXPECT_EQ(FollowText(-5), "-5");
    int value = ELASTIC;
    EXPECT_EQ(follow->describe(*follow, &value), "enum refltest::CameraFollowMode: ELASTIC");
}

TEST_F(EnumDataTest, TextIsReadAsAName)
{
    EXPECT_EQ(FollowFrom("SMOOTH"), SMOOTH);
    EXPECT_EQ(FollowFrom("Third"), THREE);
}

TEST_F(EnumDataTest, TextIsReadAsANumberWhenItNamesNoEnumerator)
{
    struct Case
    {
        const char* text;
        int stored;
    };
    // Numbers are read in base ten up to the first character that does not fit: " 7xyz" gives 7,
    // and "0x10" gives 0 because reading stops at the x. A number needs no matching enumerator, as
    // 99 shows.
    const Case cases[] = {
        {"3", 3},
        {" 7xyz", 7},
        {"0x10", 0},
        {"+5", 5},
        {"-1", -1},
        {"4294967297", 1},   // 2^32 + 1 keeps its low 32 bits
        {"99", 99},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FollowFrom(c.text), c.stored) << c.text;
}

TEST_F(EnumDataTest, AnUnreadableTextLeavesTheValueAndIsReported)
{
    // Names must match in case and spacing, "-" has no digits, and 18446744073709551616 is 2^64,
    // too large even for the wider number that is cut to 32 bits in the test above.
    for (const char* text : {"smooth", "", "18446744073709551616", "-", "Elastic "})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(FollowFrom(text, 2), 2);
        int value = 2;
        EXPECT_FALSE(follow->ParseValue(&value, text));
        EXPECT_EQ(value, 2);
        ASSERT_FALSE(Debug::logList.empty());
        // Each round expects its own text in the front entry, so the newest message has to stand
        // first in the list.
        EXPECT_EQ(Debug::logList.front()->type, Debug::Warning);
        EXPECT_EQ(Debug::logList.front()->text, "\"" + std::string(text) +
                                                    "\" is neither an enumerator nor a number of "
                                                    "enum refltest::CameraFollowMode; the value is unchanged");
    }
    int value = 0;
    EXPECT_TRUE(follow->ParseValue(&value, "CUSTOM"));
    EXPECT_EQ(value, CUSTOM);
}

TEST_F(EnumDataTest, AOneByteEnumerationWritesOnlyItsByte)
{
    // The byte after state starts as 0xEE, so a write of more than one byte would show up in it.
    struct
    {
        ButtonState state;
        unsigned char next;
    } owner{ButtonState::Idle, 0xEE};
    button->fromString(&owner.state, "Hover", *button);
    EXPECT_EQ(owner.state, ButtonState::Hover);
    EXPECT_EQ(owner.next, 0xEE);

    button->fromString(&owner.state, "hover", *button);
    EXPECT_EQ(owner.state, ButtonState::Hover);

    // 300 is 256 + 44, so the single byte keeps 44, which has no name and therefore prints as a
    // number.
    button->fromString(&owner.state, "300", *button);
    EXPECT_EQ(static_cast<int>(owner.state), 44);
    EXPECT_EQ(owner.next, 0xEE);
    EXPECT_EQ(button->ToString(&owner.state), "44");
}

TEST_F(EnumDataTest, TwoEnumeratorsOfOneNameReadAsTheSmallerValue)
{
    // The name now belongs to both 1 and 7, and reading it gives 1. Filing a second name for the
    // value 1 below replaces the text printed for it.
    follow->AddValue(7, "ELASTIC");
    EXPECT_EQ(FollowFrom("ELASTIC"), 1);
    follow->AddValue(1, "Springy");
    EXPECT_EQ(FollowText(1), "Springy");
}

TEST_F(EnumDataTest, AnEnumerationMetAsAMemberHasOnlyNumbers)
{
    // Asking for the member pointer type yields the descriptor of the member's own type. Nothing
    // files names for it, so "Down" is refused and the 3 stays.
    EnumData* keys = registry.GetType<KeyState Plain::*>();
    EXPECT_EQ(keys->name, "enum refltest::KeyState");
    EXPECT_EQ(keys->size, 1u);
    EXPECT_TRUE(keys->values.empty());
    KeyState state{};
    keys->fromString(&state, "3", *keys);
    EXPECT_EQ(keys->ToString(&state), "3");
    keys->fromString(&state, "Down", *keys);
    EXPECT_EQ(static_cast<int>(state), 3);
}

TEST_F(EnumDataTest, BytesCreateAndTheMakerAskedAgain)
{
    // 258 is 1 * 256 + 2, and the lowest byte comes first in memory: 2, 1, 0, 0.
    const int value = 258;
    EXPECT_EQ(follow->toBytes(&value), (std::vector<char>{2, 1, 0, 0}));
    const ButtonState pressed = static_cast<ButtonState>(3);
    EXPECT_EQ(button->toBytes(&pressed), (std::vector<char>{3}));

    void* made = nullptr;
    EXPECT_EQ(HeapDelta([&] { made = follow->create(); }), 4);
    EXPECT_EQ(follow->ToString(made), "FIXED");
    // Destroy gives the bytes back to the counter.
    EXPECT_EQ(HeapDelta([&] { follow->destroy(made); }), -4);
    EXPECT_EQ(HeapDelta([&] { button->destroy(button->create()); }), 0);

    // A repeated request returns the existing descriptor, and const and references are dropped
    // before the lookup.
    EXPECT_EQ(registry.MakeEnumData<CameraFollowMode>(), follow);
    EXPECT_EQ(registry.MakeEnumData<const CameraFollowMode>(), follow);
    EXPECT_EQ(registry.GetType<const CameraFollowMode&>(), follow);
}
