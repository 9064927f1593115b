/*
 * Covers the text form of the vector, quaternion, colour and matrix types in both directions.
 * Writing joins the numbers with a comma and a space at six decimals; reading takes a
 * comma-separated list. The readers differ in strictness, so the tables run each type through a
 * common function that returns its floats as a flat list. One table holds the texts that are
 * accepted, the other those that throw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "systems/core/math/color.h"
#include "systems/core/math/mtx33.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/quaternion4d.h"
#include "systems/core/math/vec2d.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/math/vec4d.h"

namespace
{
const float Inf = std::numeric_limits<float>::infinity();

template <typename T>
std::vector<float> Floats(const T& value)
{
    // Works only for types that consist of nothing but floats; any other member would show up as
    // extra numbers in the list.
    const float* first = reinterpret_cast<const float*>(&value);
    return std::vector<float>(first, first + sizeof(T) / sizeof(float));
}

template <typename T>
std::vector<float> Read(const std::string& text)
{
    return Floats(T(text));
}

using Reader = std::function<std::vector<float>(const std::string&)>;

// Since each reader returns a plain list of floats, readers of different types fit into one table.
struct ReaderCase
{
    const char* type;
    Reader read;
    std::string text;
    std::vector<float> expected;
};

// EXPECT_THROW needs the exception type at compile time, so the table stores this value and the
// test picks the matching macro call.
enum class Fault
{
    InvalidArgument,
    OutOfRange
};

struct FaultCase
{
    const char* type;
    Reader read;
    std::string text;
    Fault fault;
};
}

TEST(MathText, TextFormsJoinPercentFNumbers)
{
    struct Case
    {
        // Filling this member from a math object relies on the implicit conversion to std::string.
        std::string text;
        const char* expected;
    };
    // The fixed six decimals keep the sign of -0.0, turn 0.0000004 into 0.000000 and write 1234567
    // without an exponent. Matrices are written row by row on a single line.
    const Case cases[] = {
        {Vec2D(1.0f, 2.5f), "1.000000, 2.500000"},
        {Vec2D(0.1f, 0.0f), "0.100000, 0.000000"},
        {Vec3D(1.0f, 2.5f, -3.0f), "1.000000, 2.500000, -3.000000"},
        {Vec3D(-0.0f, 0.0000004f, 1234567.0f), "-0.000000, 0.000000, 1234567.000000"},
        {Vec4D(1.0f, -2.0f, 0.5f, 100.0f), "1.000000, -2.000000, 0.500000, 100.000000"},
        {Vec2D(Inf, -Inf), "inf, -inf"},
        {Quaternion4D(), "0.000000, 0.000000, 0.000000, 1.000000"},
        {Quaternion4D(1.0f, -2.0f, 0.25f, 0.5f), "1.000000, -2.000000, 0.250000, 0.500000"},
        {Color(0.25f, 0.5f, 0.75f, 1.0f), "0.250000, 0.500000, 0.750000, 1.000000"},
        {Mtx33(), "1.000000, 0.000000, 0.000000, 0.000000, 1.000000, 0.000000, 0.000000, 0.000000, 1.000000"},
        {Mtx44(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, -16),
         "1.000000, 2.000000, 3.000000, 4.000000, 5.000000, 6.000000, 7.000000, 8.000000, 9.000000, "
         "10.000000, 11.000000, 12.000000, 13.000000, 14.000000, 15.000000, -16.000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(MathText, TextFormReadsBackRoundedToSixDecimals)
{
    // 0.1234567 is written as 0.123457 and 0.0000004 as 0.000000, so both lose digits on the way.
    // The objects further down need at most two decimals and must come back exactly.
    const Vec4D original(0.1234567f, -98.7654321f, 0.0000004f, 3.0f);
    const Vec4D back{std::string(original)};
    EXPECT_FLOAT_EQ(back.x, 0.123457f);
    EXPECT_FLOAT_EQ(back.y, -98.765432f);
    EXPECT_EQ(back.z, 0.0f);
    EXPECT_EQ(back.w, 3.0f);
    EXPECT_EQ(Vec3D(std::string(Vec3D(1.5f, -2.25f, 8.0f))), Vec3D(1.5f, -2.25f, 8.0f));
    EXPECT_EQ(Vec2D(std::string(Vec2D(-7.0f, 0.5f))), Vec2D(-7.0f, 0.5f));
    const Mtx44 transform(1, 0, 0, 2.5f, 0, 1, 0, -3, 0, 0, 1, 4, 0, 0, 0, 1);
    EXPECT_EQ(Mtx44(std::string(transform)), transform);
}

TEST(MathText, ReadersFillMissingNumbersWithZero)
{
    // Numbers beyond the type's size are ignored and missing ones become 0, even a colour's alpha:
    // "1,0,0" has alpha 0, not the default 1. Unreadable places also become 0 where the type
    // allows them: "1,,3" gives a Vec3D (1, 0, 3). In ",1,2" the first number of a Vec4D is
    // unreadable at position 0, the search from position 1 finds the second comma, and so 2 lands
    // in the second place and 1 is lost. 1e39 is too large for a float and becomes infinity in a
    // Vec3D.
    const ReaderCase cases[] = {
        {"Vec2D", Read<Vec2D>, "1,2", {1, 2}},
        {"Vec2D", Read<Vec2D>, " 3.5 , -4", {3.5f, -4}},
        {"Vec2D", Read<Vec2D>, "7", {7, 0}},
        {"Vec2D", Read<Vec2D>, "7,abc", {7, 0}},
        {"Vec2D", Read<Vec2D>, "1,2,3", {1, 2}},
        {"Vec3D", Read<Vec3D>, "1,2", {1, 2, 0}},
        {"Vec3D", Read<Vec3D>, "1", {1, 0, 0}},
        {"Vec3D", Read<Vec3D>, "1, 2, 3", {1, 2, 3}},
        {"Vec3D", Read<Vec3D>, "1,,3", {1, 0, 3}},
        {"Vec3D", Read<Vec3D>, "1e39,0,0", {Inf, 0, 0}},
        {"Vec3D", Read<Vec3D>, "1,1e39,0", {1, Inf, 0}},
        {"Vec4D", Read<Vec4D>, "5", {5, 0, 0, 0}},
        {"Vec4D", Read<Vec4D>, "1,2", {1, 2, 0, 0}},
        {"Vec4D", Read<Vec4D>, "", {0, 0, 0, 0}},
        {"Vec4D", Read<Vec4D>, "abc", {0, 0, 0, 0}},
        {"Vec4D", Read<Vec4D>, "abc,2,3,4", {0, 2, 3, 4}},
        {"Vec4D", Read<Vec4D>, "1, 2, 3, 4, 5", {1, 2, 3, 4}},
        {"Vec4D", Read<Vec4D>, "1,x,3", {1, 0, 3, 0}},
        // The search for the next comma starts one past the number, so a leading comma is passed over.
        {"Vec4D", Read<Vec4D>, ",1,2", {0, 2, 0, 0}},
        {"Quaternion4D", Read<Quaternion4D>, "0.5", {0.5f, 0, 0, 0}},
        {"Quaternion4D", Read<Quaternion4D>, "1, 2, 3, 4", {1, 2, 3, 4}},
        {"Quaternion4D", Read<Quaternion4D>, "1,2", {1, 2, 0, 0}},
        {"Quaternion4D", Read<Quaternion4D>, "1,2,3", {1, 2, 3, 0}},
        {"Quaternion4D", Read<Quaternion4D>, "1,2,3,4,x", {1, 2, 3, 4}},
        {"Color", Read<Color>, "1,0,0", {1, 0, 0, 0}},
        {"Color", Read<Color>, "2,-1,0.5,1", {2, -1, 0.5f, 1}},
        {"Color", Read<Color>, "", {0, 0, 0, 0}},
        {"Color", Read<Color>, "red", {0, 0, 0, 0}},
        {"Mtx33", Read<Mtx33>, "", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Mtx33", Read<Mtx33>, "1,2,3,4,5,6,7,8,9,10", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"Mtx33", Read<Mtx33>, "1, 0, 0, 0, 1", {1, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"Mtx44", Read<Mtx44>, "2", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Mtx44", Read<Mtx44>, "x,1", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const ReaderCase& c : cases)
        EXPECT_EQ(c.read(c.text), c.expected) << c.type << " from \"" << c.text << "\"";
}

TEST(MathText, StrictReadersRefuseTextWithoutALeadingNumber)
{
    // Vec2D and Vec3D insist on their first number only; "7,abc" is accepted above. A Quaternion4D
    // may end early, but a comma must be followed by a number, so "1,2,3" reads and "1,2,3,"
    // throws. 1e39 exceeds float but not double: Vec2D and Quaternion4D refuse it, whereas Vec3D
    // throws only for 1e400, which exceeds double too.
    const FaultCase cases[] = {
        {"Vec2D", Read<Vec2D>, "abc", Fault::InvalidArgument},
        {"Vec2D", Read<Vec2D>, ",1", Fault::InvalidArgument},
        {"Vec2D", Read<Vec2D>, "", Fault::InvalidArgument},
        {"Vec2D", Read<Vec2D>, "1e39,0", Fault::OutOfRange},
        {"Vec3D", Read<Vec3D>, "abc", Fault::InvalidArgument},
        {"Vec3D", Read<Vec3D>, ",1,2", Fault::InvalidArgument},
        {"Vec3D", Read<Vec3D>, "1e400,0,0", Fault::OutOfRange},
        {"Quaternion4D", Read<Quaternion4D>, "", Fault::InvalidArgument},
        {"Quaternion4D", Read<Quaternion4D>, "x,1,2,3", Fault::InvalidArgument},
        {"Quaternion4D", Read<Quaternion4D>, "1,,3,4", Fault::InvalidArgument},
        {"Quaternion4D", Read<Quaternion4D>, "1,2,3,", Fault::InvalidArgument},
        {"Quaternion4D", Read<Quaternion4D>, "1,2,3,1e39", Fault::OutOfRange},
    };
    for (const FaultCase& c : cases)
    {
        const std::string where = std::string(c.type) + " from \"" + c.text + "\"";
        if (c.fault == Fault::InvalidArgument)
            EXPECT_THROW(c.read(c.text), std::invalid_argument) << where;
        else
            EXPECT_THROW(c.read(c.text), std::out_of_range) << where;
    }
}

TEST(MathText, StrictReaderMessagesAreThoseTheLogsShow)
{
    // The C++ standard does not fix the what() text of std::stof, and libstdc++ reports just
    // "stof". A reader that merely lets the library's exception through would therefore not pass
    // with every standard library.
    try
    {
        Vec2D("x");
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "invalid stof argument");
    }
    try
    {
        Vec2D("1e39");
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "stof argument out of range");
    }
}
