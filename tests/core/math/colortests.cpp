/*
 * Fixes how a colour is stored, compared and converted: four float channels that can also be built
 * from bytes, from a packed integer or from vectors. Packed values are turned into floats for
 * comparison, so the tests check channels exactly, without a tolerance. Values outside 0 to 1 pass
 * through unchanged.
 */
#include <gtest/gtest.h>

#include <limits>

#include "systems/core/math/color.h"

namespace
{
const float NaN = std::numeric_limits<float>::quiet_NaN();

void ExpectChannels(const Color& c, float r, float g, float b, float a)
{
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
    EXPECT_EQ(c.a, a);
}
}

TEST(Color, HasTheLayoutOfVec4D)
{
    // The channels must share storage with the array v, in the order r, g, b, a.
    static_assert(sizeof(Color) == sizeof(Vec4D));
    static_assert(std::is_trivially_copyable_v<Color>);
    const Color c(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(&c.r, &c.v[0]);
    EXPECT_EQ(c.v[3], 0.4f);
}

TEST(Color, DefaultIsOpaqueWhite)
{
    ExpectChannels(Color(), 1, 1, 1, 1);
    EXPECT_EQ(std::string(Color()), "1.000000, 1.000000, 1.000000, 1.000000");
}

TEST(Color, PackedValuesUnpackRedInTheLowestByte)
{
    struct Case
    {
        unsigned int packed;
        float r, g, b, a;
    };
    // Each byte is divided by 255. In 0x80FF0000 the lowest byte, red, is 0x00, green is 0x00,
    // blue is 0xFF and alpha is 0x80, which gives (0, 0, 1, 128/255).
    const Case cases[] = {
        {0x80FF0000u, 0, 0, 1, 128.0f / 255.0f},
        {0xFF0000FFu, 1, 0, 0, 1},
        {0x00000000u, 0, 0, 0, 0},
        {0xFFFFFFFFu, 1, 1, 1, 1},
        {0x01020304u, 4.0f / 255.0f, 3.0f / 255.0f, 2.0f / 255.0f, 1.0f / 255.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.packed);
        ExpectChannels(Color(c.packed), c.r, c.g, c.b, c.a);
        Color assigned(0.5f, 0.5f, 0.5f, 0.5f);
        assigned = c.packed;
        ExpectChannels(assigned, c.r, c.g, c.b, c.a);
        EXPECT_TRUE(Color(c.packed) == c.packed);
    }
    EXPECT_FLOAT_EQ(Color(0x80FF0000u).a, 0.5019608f);
}

TEST(Color, BytesAndPackedValuesGiveIdenticalChannels)
{
    const Color fromBytes(static_cast<unsigned char>(255), static_cast<unsigned char>(128),
                          static_cast<unsigned char>(0), static_cast<unsigned char>(255));
    EXPECT_TRUE(fromBytes == 0xFF0080FFu);
    EXPECT_FALSE(fromBytes != 0xFF0080FFu);
    EXPECT_TRUE(fromBytes == Color(0xFF0080FFu));

    // 0.5 is no byte over 255, so it equals no packed value.
    const Color half(1.0f, 0.5f, 0.0f, 1.0f);
    // 0.5 * 255 is 127.5, between 0x7F and 0x80. Comparing after rounding to bytes would make one
    // of the two packed values match.
    EXPECT_FALSE(half == 0xFF0080FFu);
    EXPECT_TRUE(half != 0xFF0080FFu);
    EXPECT_FALSE(half == 0xFF007FFFu);

    // Both routes must compute the same float for every byte value, or the exact comparison would
    // fail for some of them.
    for (unsigned int byte = 0; byte < 256; ++byte)
    {
        const unsigned int packed = byte | (byte << 8) | (byte << 16) | (byte << 24);
        const unsigned char k = static_cast<unsigned char>(byte);
        ASSERT_TRUE(Color(k, k, k, k) == packed) << byte;
    }
}

TEST(Color, ComparisonIsExact)
{
    const Color c(0.2f, 0.4f, 0.6f, 1.0f);
    EXPECT_TRUE(c == Color(0.2f, 0.4f, 0.6f, 1.0f));
    // 0.99999994f is the largest float below 1.
    EXPECT_TRUE(c != Color(0.2f, 0.4f, 0.6f, 0.99999994f));
    EXPECT_TRUE(Color(-0.0f, 0.0f, 0.0f, 0.0f) == Color(0.0f, 0.0f, 0.0f, 0.0f));
    const Color withNaN(NaN, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
    // Against 0x00000000 the other three channels agree, so the NaN alone must make the comparison
    // false.
    for (unsigned int packed : {0x00000000u, 0xFF000000u, 0xFFFFFFFFu})
        EXPECT_FALSE(withNaN == packed);
}

TEST(Color, ConvertsToAndFromVectors)
{
    ExpectChannels(Color(Vec3D(0.2f, 0.4f, 0.6f)), 0.2f, 0.4f, 0.6f, 1.0f);
    EXPECT_EQ(Vec4D(Color(Vec3D(0.2f, 0.4f, 0.6f))), Vec4D(0.2f, 0.4f, 0.6f, 1.0f));
    ExpectChannels(Color(Vec4D(0.1f, 0.2f, 0.3f, 0.4f)), 0.1f, 0.2f, 0.3f, 0.4f);
    // Channels are never clamped.
    ExpectChannels(Color(Vec4D(2.0f, -1.0f, 0.5f, 1.0f)), 2.0f, -1.0f, 0.5f, 1.0f);
}
