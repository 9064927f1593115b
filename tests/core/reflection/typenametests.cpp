/*
 * Checks, at compile time and once at run time, that a type's name is the text given to its macro,
 * inside or outside the class.
 */
#include "systems/core/reflection/typename.h"

#include <gtest/gtest.h>

namespace
{
struct Spelled
{
    VESPER_TYPE_NAME_IN_CLASS(Spelled, "struct Spelled");
};

struct Outside
{
};
} // namespace

VESPER_TYPE_NAME(Outside, "class Outside");

namespace
{
TEST(TypeNameTest, NamesComeFromTheTypesOwnSpelling)
{
    static_assert(TypeName<Spelled>::Get() == "struct Spelled");
    static_assert(TypeName<Outside>::Get() == "class Outside");
    EXPECT_EQ(TypeName<Spelled>::Get(), "struct Spelled");
}
} // namespace
