/*
 * Checks the path from image files to OpenGL textures. The tests write small images under data/,
 * load them through Texture and read pixels, format, size and sampler state back from the GL
 * object, while captured standard output shows what was reported. The TextureTest cases run with a
 * GL context, and the last test runs without one and expects refusals. A path is set before OnLoad
 * runs, and a test that loads a texture deletes it by name, because unloading leaves the GL object
 * alive.
 */
#include "renderer/imagetestsupport.h"

#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/cubemap.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/texture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace imagetest;

class TextureTest : public GlImageTest
{
protected:
    // A texture of the file at path, loaded with its own OnLoad.
    bool Load(Texture& texture, const std::string& path)
    {
        // OnLoad takes no argument and reads the path from the texture, so the path has to be set
        // first.
        texture.SetFilePath(path);
        return texture.OnLoad();
    }
};

// Seven RGB pixels make rows of 21 bytes, which is no multiple of 4, so an upload that kept GL's
// default row alignment of 4 would skew the image after its first row. RGBA rows have 28 bytes and
// fit either way.
TEST_F(TextureTest, OddWidthImagesUploadTheirPixelsWithTheirFormatAndAFullMipmapChain)
{
    struct Case
    {
        int channels;
        GLenum format;
    };
    for (const Case& c : {Case{3, GL_RGB}, Case{4, GL_RGBA}})
    {
        SCOPED_TRACE(c.channels);
        const std::string path = "data/odd" + std::to_string(c.channels) + ".png";
        const std::vector<unsigned char> pixels = PatternPixels(7, 5, c.channels);
        WritePng(path, 7, 5, c.channels, pixels);
        Texture texture;
        // Standard output is compared whole below, so a load that succeeds may print this one line
        // and nothing else.
        testing::internal::CaptureStdout();
        ASSERT_TRUE(Load(texture, path));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Image loading = " + path + "\n");
        EXPECT_EQ(texture.width, 7);
        EXPECT_EQ(texture.height, 5);
        EXPECT_EQ(texture.channels, c.channels);
        ASSERT_TRUE(IsTexture(texture.id));
        EXPECT_EQ(TextureLevelValue(GL_TEXTURE_2D, texture.id, GL_TEXTURE_INTERNAL_FORMAT),
                  static_cast<GLint>(c.format));
        // The full base level is compared, 105 bytes for RGB and 140 for RGBA, so a shifted row or
        // swapped channels would show.
        EXPECT_EQ(ReadTexture(GL_TEXTURE_2D, GL_TEXTURE_2D, texture.id, c.format, c.channels), pixels);
        // 7x5 has levels down to 1x1: 7x5, 3x2, 1x1.
        EXPECT_EQ(TextureLevelValue(GL_TEXTURE_2D, texture.id, GL_TEXTURE_WIDTH, 2), 1);
        EXPECT_EQ(TextureLevelValue(GL_TEXTURE_2D, texture.id, GL_TEXTURE_HEIGHT, 2), 1);
        EXPECT_EQ(TextureValue(GL_TEXTURE_2D, texture.id, GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(TextureValue(GL_TEXTURE_2D, texture.id, GL_TEXTURE_WRAP_T), GL_REPEAT);
        EXPECT_EQ(TextureValue(GL_TEXTURE_2D, texture.id, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
        EXPECT_EQ(TextureValue(GL_TEXTURE_2D, texture.id, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        // Starts at a value the query should not give, so the 0 below has to come from GL: the
        // load leaves no texture bound.
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);
        // 4 is GL's default. If a load left another value behind, later uploads elsewhere would
        // step through their rows with the wrong stride.
        GLint alignment = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        EXPECT_EQ(alignment, 4);
        glDeleteTextures(1, &texture.id);
    }
}

// Grey images are outside what the upload reads; they go up expanded, and ASan sees no over-read.
TEST_F(TextureTest, GreyAndGreyAlphaImagesUploadExpandedAndKeepTheirChannelCount)
{
    const std::vector<unsigned char> grey = PatternPixels(3, 3, 1);
    const std::vector<unsigned char> greyAlpha = PatternPixels(3, 3, 2);
    WritePng("data/grey.png", 3, 3, 1, grey);
    WritePng("data/greyalpha.png", 3, 3, 2, greyAlpha);

    Texture greyTexture;
    ASSERT_TRUE(Load(greyTexture, "data/grey.png"));
    // channels describes the file and not the GL texture: it stays 1 although three channels were
    // uploaded.
    EXPECT_EQ(greyTexture.channels, 1);
    EXPECT_EQ(TextureLevelValue(GL_TEXTURE_2D, greyTexture.id, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB);
    const std::vector<unsigned char> rgb = ReadTexture(GL_TEXTURE_2D, GL_TEXTURE_2D, greyTexture.id, GL_RGB, 3);
    // One grey byte fills red, green and blue: grey[4] is expected at rgb[12], rgb[13] and
    // rgb[14].
    for (std::size_t pixel = 0; pixel < grey.size(); ++pixel)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(rgb[pixel * 3 + static_cast<std::size_t>(k)], grey[pixel]);

    Texture alphaTexture;
    ASSERT_TRUE(Load(alphaTexture, "data/greyalpha.png"));
    EXPECT_EQ(alphaTexture.channels, 2);
    EXPECT_EQ(TextureLevelValue(GL_TEXTURE_2D, alphaTexture.id, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA);
    const std::vector<unsigned char> rgba = ReadTexture(GL_TEXTURE_2D, GL_TEXTURE_2D, alphaTexture.id, GL_RGBA, 4);
    // Grey goes to the colour channels and the second byte to alpha: pixel 4 reads greyAlpha[8]
    // and greyAlpha[9], expected at rgba[16], rgba[18] and rgba[19].
    for (std::size_t pixel = 0; pixel < 9; ++pixel)
    {
        EXPECT_EQ(rgba[pixel * 4], greyAlpha[pixel * 2]);
        EXPECT_EQ(rgba[pixel * 4 + 2], greyAlpha[pixel * 2]);
        EXPECT_EQ(rgba[pixel * 4 + 3], greyAlpha[pixel * 2 + 1]);
    }
    glDeleteTextures(1, &greyTexture.id);
    glDeleteTextures(1, &alphaTexture.id);
}

TEST_F(TextureTest, AFileThatDoesNotDecodePrintsItsNameAndTheReason)
{
    // This file exists but holds no image, while missing.png is never written, so both a failed
    // open and a failed decode are covered.
    ScratchFolder::Write("data/broken.png", "not an image");
    for (const char* path : {"data/missing.png", "data/broken.png"})
    {
        SCOPED_TRACE(path);
        Texture texture;
        testing::internal::CaptureStdout();
        EXPECT_FALSE(Load(texture, path));
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed, "Image loading = " + std::string(path) + "\n[ERROR]: Filename: " + path + "\n" +
                               ImageLastResult() + "\n");
        // An empty reason would satisfy the comparison above, so it is ruled out separately.
        EXPECT_FALSE(ImageLastResult().empty());
        EXPECT_EQ(texture.id, 0u);
    }
}

TEST_F(TextureTest, LoadingTwiceMakesASecondTextureAndUnloadKeepsIt)
{
    WritePng("data/two.png", 2, 2, 3, PatternPixels(2, 2, 3));
    Texture texture;
    ASSERT_TRUE(Load(texture, "data/two.png"));
    // OnLoad puts a new name into id and leaves the earlier texture alive, so the first name is
    // kept here to be deleted at the end.
    const unsigned int first = texture.id;
    ASSERT_TRUE(texture.OnLoad());
    EXPECT_NE(texture.id, first);
    EXPECT_TRUE(IsTexture(first));
    testing::internal::CaptureStdout();
    texture.OnUnload();
    texture.AfterFilePathChanged();
    // The path setter loads nothing and the empty hooks print nothing.
    texture.SetFilePath("data/other.png");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(texture.GetFilePath(), "data/other.png");
    EXPECT_TRUE(IsTexture(texture.id));
    const unsigned int names[] = {first, texture.id};
    glDeleteTextures(2, names);
}
} // namespace

namespace
{
using namespace imagetest;

// Tools and headless tests load levels whose assets name images: without a context nothing
// reaches OpenGL, and each load says so.
TEST(ImageAssetsWithoutContextTest, TexturesTablesAndSkyBoxesRefuseToLoad)
{
    ScratchFolder folder;
    WritePng("data/a.png", 1024, 32, 3, PatternPixels(1024, 32, 3));
    // Six paths, one for each face of the cube map.
    ScratchFolder::Write("data/sky.file", "data/a.png data/a.png data/a.png data/a.png data/a.png data/a.png");
    // The refusals below depend on this: a context left current by another test would let the
    // loads go further.
    ASSERT_FALSE(HasGLContext());

    Texture texture;
    texture.SetFilePath("data/a.png");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(texture.OnLoad());
    // GL never gives out 0 as a texture name, so 0 can stand for failure.
    EXPECT_EQ(BuildColourGradingTable("data/a.png"), 0u);
    Cubemap sky;
    EXPECT_FALSE(sky.LoadFaces("data/sky.file"));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("[ERROR]: Filename: data/a.png\nNo OpenGL context for the texture\n"), std::string::npos);
    EXPECT_NE(printed.find("[ERROR]: - No OpenGL context for the sky box data/sky.file\n"), std::string::npos);
    // The sky box was loaded last, yet the stored reason is still the table's: the sky box reports
    // its refusal in print alone.
    EXPECT_EQ(ImageLastResult(), "No OpenGL context for the colour-grading table");
    EXPECT_EQ(texture.id, 0u);
    EXPECT_FALSE(sky.loaded);
}
} // namespace
