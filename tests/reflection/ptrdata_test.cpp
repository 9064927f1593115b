/*
 * Checks the descriptors of pointer types: their hexadecimal text, their bytes, and how the class
 * of the object pointed to is found. The fixture registers a class hierarchy in a new registry and
 * keeps the descriptor of Component*, which many of the tests use. Text and byte functions take
 * the address of a slot, a variable that holds the pointer. GetPointeeType takes the pointer
 * itself, and for a class with virtual functions it needs a live object behind it.
 */
#include "testregistration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

using namespace refltest;

namespace
{
// Turns a made-up number into a pointer that may be stored, compared and printed, but must not be
// dereferenced.
void* Address(std::uintptr_t value)
{
    return reinterpret_cast<void*>(value);
}

class PtrDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry.Initialize();
        // Pointee lookups below can answer only with registered classes; a class left out here
        // comes back as null.
        RegisterHierarchy(registry);
        component = registry.GetType<Component*>();
    }

    RTTISystem registry;
    PtrData* component = nullptr;
};
} // namespace

TEST_F(PtrDataTest, DescriptorFields)
{
    EXPECT_EQ(component->name, "class refltest::Component * __ptr64");
    EXPECT_EQ(component->kind, Pointer);
    EXPECT_EQ(component->size, 8u);
    EXPECT_EQ(component->pointeeType, registry.FindType("class refltest::Component"));
    EXPECT_TRUE(component->traits.isPointer);
    EXPECT_TRUE(component->traits.isTrivial);
    EXPECT_FALSE(component->traits.isClass);

    // Constness of the pointee makes a separate pointer descriptor with a name of its own, but
    // both lead to the same pointeeType. isConst stays false because the pointer itself is not
    // const.
    PtrData* constComponent = registry.GetType<const Component*>();
    EXPECT_NE(constComponent, component);
    EXPECT_EQ(constComponent->name, "class refltest::Component const * __ptr64");
    EXPECT_EQ(constComponent->pointeeType, component->pointeeType);
    EXPECT_FALSE(constComponent->traits.isConst);
    EXPECT_EQ(registry.GetType<Component*>(), component);
    EXPECT_EQ(registry.FindTypeByHash(typeid(Component*).hash_code()), component);
}

TEST_F(PtrDataTest, PointerTextIsLowerCaseHexadecimal)
{
    void* slot = nullptr;
    EXPECT_EQ(component->ToString(&slot), "0x0");
    slot = Address(0xABC);
    EXPECT_EQ(component->ToString(&slot), "0xabc");
    EXPECT_EQ(component->describe(*component, &slot), "class refltest::Component * __ptr64: 0xabc");
    // PointerToString takes the pointer itself, not a slot. This address is also the largest that
    // can be read back.
    EXPECT_EQ(PointerToString(Address(0x7fffffffffffffff)), "0x7fffffffffffffff");
}

TEST_F(PtrDataTest, TextIsReadInBaseSixteen)
{
    struct Case
    {
        const char* text;
        std::uintptr_t address;
    };
    // The 0x prefix is optional, case does not matter and leading spaces are skipped. Reading
    // stops at the first character that is not a hexadecimal digit, so "0xabc,5" gives 0xABC and
    // "0x10zz" gives 0x10.
    const Case cases[] = {
        {"0x0", 0},       {"0xabc", 0xABC}, {"0XABC", 0xABC}, {"ABC", 0xABC},
        {"abc", 0xABC},   {"0xabc,5", 0xABC}, {"0x10zz", 0x10}, {"  0x1f", 0x1F},
    };
    for (const Case& c : cases)
    {
        // Starting from a non-null address shows that "0x0" really writes null.
        void* slot = Address(0x1234);
        component->fromString(&slot, c.text, *component);
        EXPECT_EQ(slot, Address(c.address)) << c.text;
    }
}

TEST_F(PtrDataTest, UnreadableTextIsRefusedAndTheSlotKept)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // Text without any digit is an invalid argument. 0x8000000000000000 is 2^63, one more than a
    // signed 64-bit number can hold, so it is out of range although it would fit in a pointer.
    const Case cases[] = {
        {"", "invalid stoll argument"},
        {"xyz", "invalid stoll argument"},
        {"0x8000000000000000", "stoll argument out of range"},
        {"0x1ffffffffffffffff", "stoll argument out of range"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        void* slot = Address(0x1234);
        try
        {
            component->fromString(&slot, c.text, *component);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::exception& error)
        {
            EXPECT_STREQ(error.what(), c.message);
            // The first word of the expected message selects which exception type the error must
            // have.
            const bool isExpectedKind = std::string(c.message).find("invalid") == 0
                                            ? dynamic_cast<const std::invalid_argument*>(&error) != nullptr
                                            : dynamic_cast<const std::out_of_range*>(&error) != nullptr;
            EXPECT_TRUE(isExpectedKind);
        }
        // The exception has to come before any write, so a caller that catches it still holds the
        // old address.
        EXPECT_EQ(slot, Address(0x1234));
    }
}

TEST_F(PtrDataTest, TextRoundTripsBelowTwoToTheSixtyThree)
{
    for (std::uintptr_t address : {std::uintptr_t{1}, std::uintptr_t{0xdeadbeef}, std::uintptr_t{0x7fffffffffffffff}})
    {
        void* slot = Address(address);
        const std::string text = component->ToString(&slot);
        void* back = nullptr;
        component->fromString(&back, text, *component);
        EXPECT_EQ(back, slot) << text;
    }
}

TEST_F(PtrDataTest, BytesAndCreate)
{
    void* slot = Address(0x0102030405060708);
    // The lowest byte of the address, 8, comes first in memory.
    EXPECT_EQ(component->toBytes(&slot), (std::vector<char>{8, 7, 6, 5, 4, 3, 2, 1}));
    void* made = nullptr;
    // The 8 bytes are the slot itself, which starts as null; destroy gives back just those.
    EXPECT_EQ(HeapDelta([&] { made = component->create(); }), 8);
    EXPECT_EQ(*static_cast<void**>(made), nullptr);
    EXPECT_EQ(HeapDelta([&] { component->destroy(made); }), -8);
}

TEST_F(PtrDataTest, PointeeTypeIsTheClassOfTheObjectPointedTo)
{
    // The static type is Component, but the answer follows the object's run-time class.
    BoxCollider box;
    EXPECT_EQ(component->GetPointeeType(static_cast<Component*>(&box)),
              registry.FindType("class refltest::BoxCollider"));

    Component plain;
    EXPECT_EQ(component->GetPointeeType(&plain), registry.FindType("class refltest::Component"));

    // With no descriptor for the object's own class the result is null; it does not fall back to
    // Component, so callers must check for it.
    UnregisteredCollider stranger;
    EXPECT_EQ(component->GetPointeeType(static_cast<Component*>(&stranger)), nullptr);

    // An Observer pointer points into the middle of the object; the object's own class answers.
    PtrData* observer = registry.GetType<Observer*>();
    Primora primora;
    EXPECT_EQ(observer->GetPointeeType(static_cast<Observer*>(&primora)), registry.FindType("class refltest::Primora"));
}

TEST_F(PtrDataTest, APointeeWithoutVirtualFunctionsKeepsItsStaticType)
{
    PtrData* engine = registry.GetType<Engine*>();
    // Without virtual functions an object carries no run-time class information, so the static
    // pointee type is all there is to answer with.
    Engine object;
    EXPECT_EQ(engine->GetPointeeType(&object), registry.FindType("class refltest::Engine"));
    // The object is not read.
    EXPECT_EQ(engine->GetPointeeType(Address(0x10)), registry.FindType("class refltest::Engine"));

    PtrData* floats = registry.GetType<float*>();
    EXPECT_EQ(floats->pointeeType, registry.FindType("float"));
    EXPECT_EQ(floats->GetPointeeType(Address(0x10)), registry.FindType("float"));
}

TEST_F(PtrDataTest, ACharPointerIsAnAddressNotCharacters)
{
    PtrData* text = registry.GetType<const char*>();
    EXPECT_EQ(text->name, "char const * __ptr64");
    EXPECT_EQ(text->pointeeType, registry.FindType("char"));
    const char* slot = nullptr;
    // The letters a, b and c are also hexadecimal digits, so the slot receives the address 0xABC
    // and no string.
    text->fromString(&slot, "abc", *text);
    // The cast to const void* keeps googletest from printing the slot as a C string, which would
    // read memory at the made-up address if the check failed.
    EXPECT_EQ(static_cast<const void*>(slot), Address(0xABC));
}

TEST_F(PtrDataTest, APointerMemberIsAnAliasOfThePointerDescriptor)
{
    // A member pointer type resolves to the descriptor of the member's type, here Component*, and
    // looking up the type index of the member pointer gives that same descriptor.
    EXPECT_EQ(registry.GetType<Component* Holder::*>(), component);
    EXPECT_EQ(registry.FindTypeByIndex(typeid(Component * Holder::*)), component);
}
