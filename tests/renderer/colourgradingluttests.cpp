/*
 * Checks how a 1024 by 32 image strip becomes a 32 by 32 by 32 lookup texture, and who owns that
 * texture afterwards. The tests write small PNGs into a scratch folder, pass them to the builder,
 * the asset class or the renderer, then read texels back or look at the texture names left behind.
 * Patterns computed from the pixel position let a texel be traced to its source column and row.
 * The later tests share the renderer's current table and the global default, so the order of
 * creating, selecting and unloading matters there.
 */
#include "renderer/imagetestsupport.h"

#include "systems/engines/assetengine.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/graphicengine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using namespace imagetest;

// Three bytes a texel, 98304 in all, because the tests read the table back as RGB even though the
// texture is stored as RGBA.
constexpr int tableBytes = 32 * 32 * 32 * 3;

// A strip of width x height whose every pixel carries its own coordinates, as (x & 255, y,
// x >> 8 plus a tag), so a texel read back names the pixel it came from.
std::vector<unsigned char> CoordinateStrip(int width, int height, int channels)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * channels), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            unsigned char* pixel = &pixels[static_cast<std::size_t>((y * width + x) * channels)];
            pixel[0] = static_cast<unsigned char>(x & 0xFF);
            pixel[1] = static_cast<unsigned char>(y);
            // The tag keeps blue at 128 or more, so a copied pixel cannot be mistaken for a zeroed
            // one. Column 753 is 2 * 256 + 241, which gives red 241 and blue 0x82.
            pixel[2] = static_cast<unsigned char>(0x80 | (x >> 8));
            if (channels == 4)
                pixel[3] = 0x11;
        }
    return pixels;
}

// The table's RGB texel (x, y, z) read back from a 3D texture.
struct Table
{
    std::vector<unsigned char> texels;
    const unsigned char* At(int x, int y, int z) const
    {
        // x runs fastest, then y, then z: texel (5, 5, 1) starts at byte ((32 + 5) * 32 + 5) * 3 =
        // 3567. Nothing is range-checked, so indices must stay within 0 to 31 and the table must
        // be complete. The pointer is valid only as long as this Table's texels.
        return &texels[static_cast<std::size_t>(((z * 32 + y) * 32 + x) * 3)];
    }
};

Table ReadTable(unsigned int texture)
{
    return {ReadTexture(GL_TEXTURE_3D, GL_TEXTURE_3D, texture, GL_RGB, 3)};
}

class ColourGradingTableTest : public GlImageTest
{
};

TEST_F(ColourGradingTableTest, TexelXYZIsStripPixel32ZPlusXY)
{
    struct Case
    {
        int width, height, channels;
    };
    // The exact strip, one with alpha (dropped by the decoder), and a larger image whose pixels
    // beyond the strip are never read.
    for (const Case& c : {Case{1024, 32, 3}, Case{1024, 32, 4}, Case{1100, 40, 3}})
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.channels);
        WritePng("strip.png", c.width, c.height, c.channels, CoordinateStrip(c.width, c.height, c.channels));
        testing::internal::CaptureStdout();
        const unsigned int texture = BuildColourGradingTable("strip.png");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        ASSERT_TRUE(IsTexture(texture));
        EXPECT_EQ(ImageLastResult(), "SpriteRenderer loaded");
        EXPECT_EQ(TextureLevelValue(GL_TEXTURE_3D, texture, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
        EXPECT_EQ(TextureLevelValue(GL_TEXTURE_3D, texture, GL_TEXTURE_DEPTH), 32);
        for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
            EXPECT_EQ(TextureValue(GL_TEXTURE_3D, texture, wrap), GL_CLAMP_TO_EDGE);
        EXPECT_EQ(TextureValue(GL_TEXTURE_3D, texture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(TextureValue(GL_TEXTURE_3D, texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);

        const Table table = ReadTable(texture);
        // Stops here on a short read, since At would index past the end.
        ASSERT_EQ(table.texels.size(), static_cast<std::size_t>(tableBytes));
        // The origin, the far end of each axis, the opposite corner and two inner points, so
        // swapped axes or a wrong tile width show up.
        const int cases[][3] = {{0, 0, 0}, {5, 5, 1}, {31, 0, 0}, {0, 31, 0}, {0, 0, 31}, {31, 31, 31}, {17, 9, 23}};
        for (const auto& xyz : cases)
        {
            SCOPED_TRACE(testing::Message() << xyz[0] << ", " << xyz[1] << ", " << xyz[2]);
            // Each z is a 32 pixel wide tile of the strip, so (17, 9, 23) comes from column 32 *
            // 23 + 17 = 753, row 9.
            const int column = 32 * xyz[2] + xyz[0];
            const unsigned char* texel = table.At(xyz[0], xyz[1], xyz[2]);
            EXPECT_EQ(texel[0], column & 0xFF);
            EXPECT_EQ(texel[1], xyz[1]);
            EXPECT_EQ(texel[2], 0x80 | (column >> 8));
        }
        glDeleteTextures(1, &texture);
    }
}

TEST_F(ColourGradingTableTest, APureRedPixelAtColumn37Row5IsTexel5_5_1)
{
    std::vector<unsigned char> strip(1024 * 32 * 3, 0);
    // Column 37 is 32 * 1 + 5, the sixth pixel of the second tile, hence x 5 and z 1.
    unsigned char* pixel = &strip[(5 * 1024 + 37) * 3];
    pixel[0] = 255;
    WritePng("red.png", 1024, 32, 3, strip);
    const unsigned int texture = BuildColourGradingTable("red.png");
    ASSERT_NE(texture, 0u);
    const Table table = ReadTable(texture);
    EXPECT_EQ(table.At(5, 5, 1)[0], 255);
    // The same place one tile earlier (column 5) and the next pixel along (column 38) must stay
    // black.
    EXPECT_EQ(table.At(5, 5, 0)[0], 0);
    EXPECT_EQ(table.At(6, 5, 1)[0], 0);
    glDeleteTextures(1, &texture);
}

// The builder used to read past the end of a small image; now it refuses it.
TEST_F(ColourGradingTableTest, ImagesSmallerThanTheStripAndUnreadableFilesGiveNoTable)
{
    GLint before = 0;
    glGenTextures(1, reinterpret_cast<GLuint*>(&before));
    // One column short, one row short, and a single tile: both dimensions have to reach the
    // strip's size.
    for (const auto& [width, height] : {std::pair{1023, 32}, std::pair{1024, 31}, std::pair{32, 32}})
    {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        WritePng("small.png", width, height, 3, PatternPixels(width, height, 3));
        EXPECT_EQ(BuildColourGradingTable("small.png"), 0u);
        EXPECT_EQ(ImageLastResult(), "Colour-grading image smaller than 1024x32");
    }
    EXPECT_EQ(BuildColourGradingTable("missing.png"), 0u);
    EXPECT_EQ(ImageLastResult(), "Unable to open file");
    ScratchFolder::Write("text.png", "no image here");
    EXPECT_EQ(BuildColourGradingTable("text.png"), 0u);
    EXPECT_EQ(ImageLastResult(), "unknown image type");
    // No texture name was taken by the refusals: the next one follows the probe.
    GLuint after = 0;
    glGenTextures(1, &after);
    // Relies on the driver handing out consecutive names; a name kept by a refused build would
    // widen the gap.
    EXPECT_EQ(after, static_cast<GLuint>(before) + 1);
    const GLuint names[] = {static_cast<GLuint>(before), after};
    glDeleteTextures(2, names);
}

TEST_F(ColourGradingTableTest, TheNeutralStripMapsEveryLevelToItself)
{
    const std::vector<unsigned char> strip = NeutralColourGradingStrip();
    ASSERT_EQ(strip.size(), static_cast<std::size_t>(1024 * 32 * 3));
    const std::vector<unsigned char> texels = ColourGradingTexels(strip.data(), 1024, 32);
    ASSERT_EQ(texels.size(), static_cast<std::size_t>(tableBytes));
    for (int z = 0; z < 32; ++z)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                const unsigned char* texel = &texels[static_cast<std::size_t>(((z * 32 + y) * 32 + x) * 3)];
                // Levels are 8 apart, so the last one, 31, is 248 and not 255.
                ASSERT_EQ(texel[0], x * 8);
                ASSERT_EQ(texel[1], y * 8);
                ASSERT_EQ(texel[2], z * 8);
            }
}

TEST_F(ColourGradingTableTest, TheAssetLoadsUnloadsAndLoadsAgain)
{
    WritePng("data/grade.png", 1024, 32, 3, NeutralColourGradingStrip());
    testing::internal::CaptureStdout();
    ColourGradingLUT* table = AssetEngine::Load<ColourGradingLUT>("grade.png");
    ASSERT_NE(table, nullptr);
    table->AfterFilePathChanged();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const unsigned int first = table->id;
    EXPECT_TRUE(IsTexture(first));

    table->OnUnload();
    EXPECT_FALSE(IsTexture(first));
    EXPECT_EQ(table->id, 0u);
    // A second unload deletes nothing: the old name may belong to another texture by now.
    GLuint other = 0;
    glGenTextures(1, &other);
    // A generated name becomes a texture object only when first bound, so without this bind the
    // check after the second unload could not pass.
    glBindTexture(GL_TEXTURE_2D, other);
    glBindTexture(GL_TEXTURE_2D, 0);
    table->OnUnload();
    EXPECT_TRUE(IsTexture(other));
    glDeleteTextures(1, &other);

    ASSERT_TRUE(table->OnLoad());
    EXPECT_TRUE(IsTexture(table->id));
    AssetEngine::UnloadAll();

    ScratchFolder::Write("data/short.png", "");
    WritePng("data/short.png", 64, 32, 3, PatternPixels(64, 32, 3));
    // Tall enough but only 64 wide: the failed build must surface as a null asset, not as one with
    // id 0.
    EXPECT_EQ(AssetEngine::Load<ColourGradingLUT>("short.png"), nullptr);
}
} // namespace

namespace
{
using namespace imagetest;

TEST_F(ColourGradingTableTest, TheShippedDefaultTableIsTheNeutralOne)
{
    const unsigned int texture = BuildColourGradingTable(std::string(VESPER_SOURCE_DIR) + "/data/lut_default");
    ASSERT_NE(texture, 0u) << ImageLastResult();
    const std::vector<unsigned char> neutral = NeutralColourGradingStrip();
    EXPECT_EQ(ReadTable(texture).texels, ColourGradingTexels(neutral.data(), 1024, 32));
    glDeleteTextures(1, &texture);
}
} // namespace

namespace
{
using namespace imagetest;

class ColourGradingRendererTest : public GlImageTest
{
};

TEST_F(ColourGradingRendererTest, LoadingATableCreatesNoRenderer)
{
    WritePng("data/grade.png", 1024, 32, 3, NeutralColourGradingStrip());
    ColourGradingLUT* table = AssetEngine::Load<ColourGradingLUT>("grade.png");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(GraphicEngine::GetExisting(), nullptr);
    table->OnUnload();
    // Unloading has to ask whether its table is in use without bringing a renderer into being.
    EXPECT_EQ(GraphicEngine::GetExisting(), nullptr);
    AssetEngine::UnloadAll();
}

// Set-up reads the shipped neutral table, which then maps every colour level to itself.
TEST_F(ColourGradingRendererTest, SetUpMakesTheShippedDefaultTableCurrent)
{
    // Set-up finds the shipped table by a relative path, so the source tree must be current while
    // the renderer is created. Going back to the scratch folder right after keeps the PNG written
    // below out of the source tree.
    std::filesystem::current_path(VESPER_SOURCE_DIR);
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    std::filesystem::current_path(folder->Path());
    ASSERT_NE(defaultColourGradingLUT, 0u);
    EXPECT_EQ(renderer->currentColourGradingLUT, defaultColourGradingLUT);
    const Table table = ReadTable(defaultColourGradingLUT);
    // Strides of 5, 3 and 7 sample 385 texels across the table instead of all 32768.
    for (int z = 0; z < 32; z += 5)
        for (int y = 0; y < 32; y += 3)
            for (int x = 0; x < 32; x += 7)
            {
                const unsigned char* texel = table.At(x, y, z);
                ASSERT_EQ(texel[0], x * 8);
                ASSERT_EQ(texel[1], y * 8);
                ASSERT_EQ(texel[2], z * 8);
            }

    WritePng("data/warm.png", 1024, 32, 3, CoordinateStrip(1024, 32, 3));
    const unsigned int warm = renderer->LoadColourGradingScreenshot("data/warm.png");
    ASSERT_NE(warm, 0u);
    renderer->currentColourGradingLUT = warm;
    renderer->ResetColourGradingLUT();
    EXPECT_EQ(renderer->currentColourGradingLUT, defaultColourGradingLUT);
    // The renderer has already let go of this table, so deleting it leaves no stale name in use.
    glDeleteTextures(1, &warm);
}

// Unloading the table in use used to leave the renderer sampling a deleted texture.
TEST_F(ColourGradingRendererTest, UnloadingTheCurrentTableReturnsTheRendererToTheDefault)
{
    GraphicEngine* renderer = GraphicEngine::GetGraphicEngine();
    // Read only after the renderer exists, because its set-up is what fills in the default.
    const unsigned int defaultTable = defaultColourGradingLUT;
    WritePng("data/a.png", 1024, 32, 3, NeutralColourGradingStrip());
    WritePng("data/b.png", 1024, 32, 3, NeutralColourGradingStrip());
    ColourGradingLUT* current = AssetEngine::Load<ColourGradingLUT>("a.png");
    ColourGradingLUT* other = AssetEngine::Load<ColourGradingLUT>("b.png");
    ASSERT_NE(current, nullptr);
    ASSERT_NE(other, nullptr);
    renderer->currentColourGradingLUT = current->id;

    // The unused table goes first: its unload must leave the selection alone, and only the second
    // unload may reset it.
    other->OnUnload();
    EXPECT_EQ(renderer->currentColourGradingLUT, current->id);
    current->OnUnload();
    EXPECT_EQ(renderer->currentColourGradingLUT, defaultTable);
    EXPECT_EQ(current->id, 0u);
    AssetEngine::UnloadAll();
}
} // namespace
