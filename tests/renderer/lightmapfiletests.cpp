#include "systems/graphics/lightmapfile.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
TEST(LightMapFile, TheListIsACountAndLittleEndianRecordsThatReadBack)
{
    LightMapRecord record;
    record.index = 258;
    record.scale[0] = 1.0f;
    record.scale[1] = 2.0f;
    record.scale[2] = 3.5f;
    record.width = 64;
    record.height = 32;
    const std::string bytes = EncodeLightMapList({record});
    ASSERT_EQ(bytes.size(), 28u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(bytes.substr(4, 4), std::string("\x02\x01\x00\x00", 4));
    // 2.0f is 0x40000000.
    EXPECT_EQ(bytes.substr(12, 4), std::string("\x00\x00\x00\x40", 4));
    EXPECT_EQ(bytes.substr(20, 4), std::string("\x40\x00\x00\x00", 4));
    EXPECT_EQ(bytes.substr(24, 4), std::string("\x20\x00\x00\x00", 4));

    std::vector<LightMapRecord> read;
    std::string error;
    ASSERT_TRUE(ParseLightMapList(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), read, error));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].index, 258);
    EXPECT_EQ(read[0].scale[2], 3.5f);
    EXPECT_EQ(read[0].width, 64);
    EXPECT_EQ(read[0].height, 32);

    // A count far beyond the file is refused before anything is made for it.
    const std::string huge("\xff\xff\xff\xff", 4);
    EXPECT_FALSE(ParseLightMapList(reinterpret_cast<const unsigned char*>(huge.data()), huge.size(), read, error));
    EXPECT_TRUE(read.empty());
}

TEST(LightMapFile, LevelNamesAndSizesThatMayBeUsed)
{
    const struct
    {
        const char* name;
        bool accepted;
    } names[] = {{"Room", true}, {"", true}, {"level 2.b", true}, {".", false}, {"..", false},
                 {"a/b", false}, {"a\\b", false}, {"../Room", false}, {"/etc", false}};
    for (const auto& c : names)
        EXPECT_EQ(IsLightMapLevelName(c.name), c.accepted) << c.name;
    EXPECT_EQ(LightMapListPath("Room"), "data/bakedmap/Room/Room.lm");
    EXPECT_EQ(LightMapListPath(""), "data/bakedmap//.lm");
    EXPECT_EQ(LightMapImagePath("Room", 12), "data/bakedmap/Room/12.lmdata");

    EXPECT_TRUE(IsLightMapSize(1, 1));
    EXPECT_TRUE(IsLightMapSize(lightMapLargestEdge, 256));
    EXPECT_FALSE(IsLightMapSize(0, 16));
    EXPECT_FALSE(IsLightMapSize(16, -1));
    EXPECT_FALSE(IsLightMapSize(lightMapLargestEdge + 1, 16));
}

TEST(LightMapFile, TheBlurWeighsNineNeighboursOfTheFlatArray)
{
    // One lit texel in the middle of a 5 x 3 map spreads with the normalised weights.
    const int w = 5, h = 3;
    std::vector<float> in(w * h * 4, 0.0f), out(w * h * 4, -1.0f);
    in[(1 * w + 2) * 4 + 0] = 1.0f;
    in[(1 * w + 2) * 4 + 3] = 7.0f;
    BlurLightMap(out.data(), in.data(), w, h);
    EXPECT_NEAR(out[(1 * w + 2) * 4], 0.1118537f, 1e-6f);
    EXPECT_NEAR(out[(1 * w + 1) * 4], 0.1112958f, 1e-6f);
    EXPECT_NEAR(out[(0 * w + 1) * 4], 0.1107407f, 1e-6f);
    EXPECT_EQ(out[(1 * w + 2) * 4 + 3], 0.0f);
    EXPECT_EQ(out[(1 * w + 0) * 4], 0.0f);

    // Neighbours before the first or after the last texel are the texel itself; a row's left
    // neighbour at its edge is the end of the row above.
    std::vector<float> ramp(w * h * 4, 0.0f);
    for (int t = 0; t < w * h; ++t)
        ramp[t * 4 + 1] = static_cast<float>(t);
    BlurLightMap(out.data(), ramp.data(), w, h);
    float sum = 0.0f;
    const float weights[9] = {0.1107407f, 0.1112958f, 0.1107407f, 0.1112958f, 0.1118537f,
                              0.1112958f, 0.1107407f, 0.1112958f, 0.1107407f};
    // Texel 5 (row 1, column 0): its neighbours are -1 (itself), 0, 1, 4, 5, 6, 9, 10, 11.
    const int neighbours[9] = {5, 0, 1, 4, 5, 6, 9, 10, 11};
    for (int k = 0; k < 9; ++k)
        sum += weights[k] * static_cast<float>(neighbours[k]);
    EXPECT_NEAR(out[5 * 4 + 1], sum, 1e-4f);
}

TEST(LightMapFile, FactorsAreTheBrightestOfEachChannelAndAtLeastOne)
{
    // Two texels: red at most 0.5, green up to 3, blue 0.
    const float map[8] = {0.5f, 3.0f, 0.0f, 9.0f, 0.25f, 1.5f, 0.0f, 9.0f};
    float scale[3];
    unsigned char bytes[6];
    LightMapToBytes(map, 2, 1, scale, bytes);
    EXPECT_EQ(scale[0], 1.0f);
    EXPECT_EQ(scale[1], 3.0f);
    EXPECT_EQ(scale[2], 1.0f);
    const unsigned char expected[6] = {128, 255, 0, 64, 128, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(bytes[i], expected[i]) << i;

    float back[6];
    LightMapToFloats(bytes, 2, 1, scale, back);
    EXPECT_NEAR(back[1], 3.0f, 1e-6f);
    EXPECT_NEAR(back[3], 64.0f / 255.0f, 1e-6f);

    // Values that are no light at all still give a byte.
    const float odd[4] = {-2.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f};
    LightMapToBytes(odd, 1, 1, scale, bytes);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 0);
}
} // namespace
