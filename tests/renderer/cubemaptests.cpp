/*
 * Checks that a six-face cube map loads from a text list of PNG paths and draws as a sky, against
 * a live GL context. Tests write small images and a list below data/sky/, load them through
 * Cubemap::LoadFaces with stdout captured, then read the texture back and compare it with the
 * bytes written. CubemapTest supplies the file helpers, and CubemapDrawTest adds a shader, an
 * off-screen framebuffer and a camera. The cube's geometry is static and shared between Cubemap
 * objects, so the fixture deletes it after a test.
 */
#include "renderer/imagetestsupport.h"

#include "systems/graphics/camera.h"
#include "systems/graphics/cubemap.h"
#include "systems/graphics/shader.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace
{
using namespace imagetest;

// The order is that of GL's face targets, so index i here is also GL_TEXTURE_CUBE_MAP_POSITIVE_X +
// i: index 2, py.png, is POSITIVE_Y.
const char* const faceNames[] = {"px.png", "nx.png", "py.png", "ny.png", "pz.png", "nz.png"};

class CubemapTest : public GlImageTest
{
protected:
    void TearDown() override
    {
        // The geometry outlives the Cubemap objects. Dropping it here lets the next test start
        // with HasGeometry() false, and it goes before the base teardown because the call frees GL
        // objects.
        Cubemap::DeleteGeometry();
        GlImageTest::TearDown();
    }

    // Six distinct square faces of size below data/sky/, written with channels each.
    void WriteFaces(int size = 5, int channels = 3)
    {
        // The default of 5 pixels by 3 channels gives rows of 15 bytes, not a multiple of GL's
        // default unpack alignment of 4, so an upload with the wrong row alignment would shift the
        // pixels and fail the comparison.
        for (int face = 0; face < 6; ++face)
            WritePng(FacePath(face), size, size, channels, PatternPixels(size, size, channels, face));
    }

    static std::string FacePath(int face) { return std::string("data/sky/") + faceNames[face]; }

    // A face list naming faces [0, count), separated by separator, ended by ending.
    static std::string FaceList(int count = 6, const std::string& separator = "\n", const std::string& ending = "")
    {
        std::string text;
        // Face 0 gets no separator, so FaceList(2) is "data/sky/px.png\ndata/sky/nx.png", with no
        // line end after the last path unless ending supplies one.
        for (int face = 0; face < count; ++face)
            text += (face ? separator : "") + FacePath(face);
        return text + ending;
    }

    // Loads list text written to data/sky/list.file, with what it printed.
    bool Load(Cubemap& cubemap, const std::string& text, std::string& printed)
    {
        ScratchFolder::Write("data/sky/list.file", text);
        // Capture starts after the list is written, so printed holds only the output of LoadFaces.
        // The result is kept in a variable so that the capture also ends when the load fails;
        // googletest allows one stdout capture at a time.
        testing::internal::CaptureStdout();
        const bool loaded = cubemap.LoadFaces("data/sky/list.file");
        printed = testing::internal::GetCapturedStdout();
        return loaded;
    }
};

TEST(FaceListTest, TokensAreSplitAtAnyWhitespaceAndOnlySixAreRead)
{
    // The carriage return has to count as whitespace, or the fifth token would be "e\r". Tokens g
    // and h lie past the sixth and stay unread.
    std::istringstream spaced("a  b\tc\n\nd e\r\nf g h");
    EXPECT_EQ(ReadFaceList(spaced), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
    // A short list is returned as it is; turning it down is left to LoadFaces, which the five-face
    // case further down covers.
    std::istringstream shortList("a b\n");
    EXPECT_EQ(ReadFaceList(shortList), (std::vector<std::string>{"a", "b"}));
    std::istringstream empty("");
    EXPECT_TRUE(ReadFaceList(empty).empty());
}

TEST_F(CubemapTest, EachFaceHoldsItsFileInTokenOrderWhateverTheLineEnding)
{
    WriteFaces();
    // The three texts cover a last path that ends with the file, one that ends with a newline, and
    // mixed space and tab separators followed by surplus tokens that must be ignored.
    for (const std::string& text : {FaceList(), FaceList(6, "\n", "\n"), FaceList(6, " \t", "\n\nextra tokens")})
    {
        SCOPED_TRACE(text);
        Cubemap cubemap;
        std::string printed;
        ASSERT_TRUE(Load(cubemap, text, printed));
        EXPECT_EQ(printed, "");
        EXPECT_TRUE(cubemap.loaded);
        ASSERT_TRUE(IsTexture(cubemap.texID));
        for (int face = 0; face < 6; ++face)
        {
            SCOPED_TRACE(face);
            EXPECT_EQ(ReadTexture(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face),
                                  cubemap.texID, GL_RGB, 3),
                      PatternPixels(5, 5, 3, face));
        }
        // GL's default minifying filter needs mipmaps; a texture with only level 0 would be
        // incomplete under it. WRAP_R is the third direction, which a 2D texture setup would leave
        // out.
        EXPECT_EQ(TextureValue(GL_TEXTURE_CUBE_MAP, cubemap.texID, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(TextureValue(GL_TEXTURE_CUBE_MAP, cubemap.texID, GL_TEXTURE_WRAP_R), GL_CLAMP_TO_EDGE);
        glDeleteTextures(1, &cubemap.texID);
    }
}

// Faces used to be uploaded as three bytes a pixel whatever they held; now they are decoded so.
TEST_F(CubemapTest, GreyAndRgbaFacesLoadAsRgb)
{
    for (int channels : {1, 4})
    {
        SCOPED_TRACE(channels);
        WriteFaces(4, channels);
        Cubemap cubemap;
        std::string printed;
        ASSERT_TRUE(Load(cubemap, FaceList(), printed));
        const std::vector<unsigned char> face = ReadTexture(
            GL_TEXTURE_CUBE_MAP, GL_TEXTURE_CUBE_MAP_POSITIVE_Y, cubemap.texID, GL_RGB, 3);
        // Pattern 2 belongs to py.png, the face read back above as POSITIVE_Y.
        const std::vector<unsigned char> source = PatternPixels(4, 4, channels, 2);
        for (std::size_t pixel = 0; pixel < 16; ++pixel)
        {
            // Red must equal the first channel of the same source pixel: for pixel 5, byte 15 of
            // the texture against source byte 5 for grey or 20 for RGBA. Taking RGBA data as three
            // bytes a pixel would start pixel 1 at source byte 3, the alpha of pixel 0.
            EXPECT_EQ(face[pixel * 3], source[pixel * static_cast<std::size_t>(channels)]);
            if (channels == 4)
            {
                // Blue is compared for RGBA only, as a grey pixel has no third channel to compare
                // with.
                EXPECT_EQ(face[pixel * 3 + 2], source[pixel * 4 + 2]);
            }
        }
        glDeleteTextures(1, &cubemap.texID);
    }
}

TEST_F(CubemapTest, BadListsAndFacesPrintTheirLineAndLoadNothing)
{
    WriteFaces();
    // wide.png is not square, while big.png is square but its side of 6 differs from the 5 of
    // px.png, the first face. Both are readable images, so only the size check can turn them down.
    WritePng("data/sky/wide.png", 6, 5, 3, PatternPixels(6, 5, 3));
    WritePng("data/sky/big.png", 6, 6, 3, PatternPixels(6, 6, 3));
    std::string withMissing = FaceList();
    // Each replacement swaps one path and leaves the other five good, so a load can fail for one
    // reason only. The find cannot miss, because FaceList() contains every FacePath.
    withMissing.replace(withMissing.find(FacePath(3)), FacePath(3).size(), "data/sky/gone.png");
    std::string withWide = FaceList();
    withWide.replace(withWide.find(FacePath(4)), FacePath(4).size(), "data/sky/wide.png");
    std::string withBig = FaceList();
    withBig.replace(withBig.find(FacePath(1)), FacePath(1).size(), "data/sky/big.png");
    std::string withEscape = FaceList();
    withEscape.replace(withEscape.find(FacePath(2)), FacePath(2).size(), "../outside.png");

    struct Case
    {
        std::string text, printed;
    };
    const Case cases[] = {
        {withMissing, "[ERROR]: - THe image data/sky/gone.png could not be open!\n"},
        {FaceList(5), "[ERROR]: - The file data/sky/list.file names fewer than six faces!\n"},
        {"", "[ERROR]: - The file data/sky/list.file names fewer than six faces!\n"},
        {withWide, "[ERROR]: - The image data/sky/wide.png is not square or not the size of the first face!\n"},
        {withBig, "[ERROR]: - The image data/sky/big.png is not square or not the size of the first face!\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Cubemap cubemap;
        std::string printed;
        EXPECT_FALSE(Load(cubemap, c.text, printed));
        EXPECT_EQ(printed, c.printed);
        EXPECT_FALSE(cubemap.loaded);
        EXPECT_FALSE(IsTexture(cubemap.texID));
    }
    // None of the failed loads may create the shared cube. This holds only while no load has
    // succeeded earlier in the test.
    EXPECT_FALSE(Cubemap::HasGeometry());

    // This case stays out of the table because more than the usual line is printed: the test looks
    // for that line and the word "refused" separately instead of comparing the whole output.
    Cubemap escaping;
    std::string printed;
    EXPECT_FALSE(Load(escaping, withEscape, printed));
    EXPECT_NE(printed.find("[ERROR]: - THe image ../outside.png could not be open!\n"), std::string::npos);
    EXPECT_NE(printed.find("refused"), std::string::npos);

    Cubemap missingList;
    // LoadFaces is called directly here, since the Load helper would first write a list file.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(missingList.LoadFaces("data/sky/none.file"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ERROR]: - The file data/sky/none.file could not be open!\n");
    EXPECT_EQ(missingList.texID, 0u);
}

TEST_F(CubemapTest, TheFirstGoodLoadMakesTheSharedCubeAndAfterDeletingItTheNextLoadMakesANewOne)
{
    WriteFaces();
    EXPECT_FALSE(Cubemap::HasGeometry());
    Cubemap first, second;
    std::string printed;
    ASSERT_TRUE(Load(first, FaceList(), printed));
    ASSERT_TRUE(Cubemap::HasGeometry());
    // The vertex array's name is kept so that the second load can be shown to reuse the cube
    // rather than build another.
    const unsigned int vertexArray = Cubemap::GeometryVertexArray();
    ASSERT_TRUE(Load(second, FaceList(), printed));
    EXPECT_EQ(Cubemap::GeometryVertexArray(), vertexArray);

    // 36 vertices of three floats, attribute 0, in a buffer of 432 bytes.
    glBindVertexArray(vertexArray);
    GLint buffer = 0, size = 0, components = 0, enabled = 0;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_SIZE, &components);
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    // The attribute queries answer for the bound vertex array, but the GL_ARRAY_BUFFER binding is
    // not part of its state. The buffer's name is therefore taken from attribute 0 and bound by
    // hand before its size and contents are read.
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    float firstTriangle[9] = {};
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(firstTriangle), firstTriangle);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    EXPECT_EQ(size, 432);
    EXPECT_EQ(components, 3);
    EXPECT_EQ(enabled, 1);
    // These corners of the z = -1 side run top left, bottom left, bottom right when seen from the
    // cube's centre. That is counter-clockwise, GL's default front face, so the side faces inward.
    const float expected[9] = {-1, 1, -1, -1, -1, -1, 1, -1, -1};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(firstTriangle[k], expected[k]);

    Cubemap::DeleteGeometry();
    EXPECT_FALSE(Cubemap::HasGeometry());
    EXPECT_FALSE(glIsVertexArray(vertexArray));
    // The new vertex array's name is not compared with the old one, because GL may hand out a
    // deleted name again.
    Cubemap third;
    ASSERT_TRUE(Load(third, FaceList(), printed));
    EXPECT_TRUE(Cubemap::HasGeometry());
    const unsigned int names[] = {first.texID, second.texID, third.texID};
    glDeleteTextures(3, names);
}

TEST_F(CubemapTest, OnLoadIsSilentAndLoadsNothing)
{
    Cubemap cubemap;
    // One capture spans all three calls, so a line printed by any of them fails the test.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(cubemap.OnLoad());
    cubemap.OnUnload();
    cubemap.AfterFilePathChanged();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(cubemap.loaded);
    EXPECT_EQ(cubemap.texID, 0u);
}
} // namespace

namespace
{
using namespace imagetest;

// The shipped sky box: its face paths are relative to the game's working folder.
TEST_F(CubemapTest, TheShippedNightSkyLoadsFromTheGamesFolder)
{
    std::filesystem::current_path(VESPER_SOURCE_DIR);
    Cubemap night;
    testing::internal::CaptureStdout();
    const bool loaded = night.LoadFaces("data/skyboxes/night/skyboxRead.file");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // The working folder belongs to the whole process, so it is set back before the first fatal
    // assertion, which would leave the test body at once.
    std::filesystem::current_path(folder->Path());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ReadTexture(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z, night.texID, GL_RGB, 3).size(), 512u * 512u * 3u);
    glDeleteTextures(1, &night.texID);
}
} // namespace

namespace
{
using namespace imagetest;

// Draws the loaded sky into an off-screen target and reads the pixels back, so that views from
// different camera places can be compared byte for byte.
class CubemapDrawTest : public CubemapTest
{
protected:
    void SetUp() override
    {
        CubemapTest::SetUp();
        // A skipped base setup leaves framebuffer at 0, which TearDown tests before it releases GL
        // objects.
        if (IsSkipped())
            return;
        // Six faces of one solid colour each.
        const unsigned char colours[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                             {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
        // Each colour has at least one channel at 255, so sky can be told from the black clear
        // colour by a channel sum above 0.
        for (int face = 0; face < 6; ++face)
        {
            std::vector<unsigned char> pixels;
            for (int k = 0; k < 4; ++k)
                pixels.insert(pixels.end(), colours[face], colours[face] + 3);
            WritePng(FacePath(face), 2, 2, 3, pixels);
        }
        std::string printed;
        ASSERT_TRUE(Load(sky, FaceList(), printed));

        // The built-in sky-box program writes the sky into the G-buffer's diffuse target.
        ASSERT_TRUE(shader.InitShader(SDR_CUBEMAP));
        shader.LinkShader();
        ASSERT_NE(shader.GetProgram(), 0u);

        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(2, renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT2, GL_RENDERBUFFER, renderbuffers[0]);
        // The position in this array is the shader's output location: output 2 goes to attachment
        // 2, and outputs 0 and 1 are dropped.
        const GLenum drawBuffers[] = {GL_NONE, GL_NONE, GL_COLOR_ATTACHMENT2};
        glDrawBuffers(3, drawBuffers);
        // DrawFrom reads through this selection. A framebuffer object starts with attachment 0
        // selected, and nothing is attached there.
        glReadBuffer(GL_COLOR_ATTACHMENT2);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, width, height);

        object.AddComponent<Transform>();
        camera = object.AddComponent<Camera>();
        ASSERT_NE(camera, nullptr);
    }

    void TearDown() override
    {
        if (framebuffer)
        {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(2, renderbuffers);
            glDeleteTextures(1, &sky.texID);
            shader.DestroyShaderProgram();
        }
        CubemapTest::TearDown();
    }

    // The sky drawn from the camera placed at position, turned by rotation, with back faces culled.
    std::vector<unsigned char> DrawFrom(const Vec3D& position, const Vec3D& rotation)
    {
        object.GetTransform()->SetWorldPosition(position);
        object.GetTransform()->SetWorldRotation(rotation);
        // The camera is updated after the transform is set and before the draw, so that the draw
        // works with the new place and direction.
        camera->UpdateCamera(false);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        shader.ExecuteShader();
        sky.Draw(camera, &shader);
        glUseProgram(0);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3));
        // Rows must be packed without padding to fit the width * height * 3 buffer. With the
        // default alignment of 4, a row length that is no multiple of 4 would be padded and the
        // read would run past the end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    Cubemap sky;
    Shader shader;
    unsigned int framebuffer = 0;
    unsigned int renderbuffers[2] = {};
    GameObject object;
    Camera* camera = nullptr;
};

TEST_F(CubemapDrawTest, MovingTheCameraChangesNoPixelAndTurningItDoes)
{
    const std::vector<unsigned char> atOrigin = DrawFrom(Vec3D(0.0f, 0.0f, 0.0f), Vec3D(0.0f, 0.0f, 0.0f));
    // The inward faces survive culling: every pixel shows the sky.
    for (std::size_t pixel = 0; pixel < atOrigin.size(); pixel += 3)
        ASSERT_GT(atOrigin[pixel] + atOrigin[pixel + 1] + atOrigin[pixel + 2], 0) << pixel / 3;
    // The draw must leave GL_LESS in force, or whatever is drawn next would be depth tested by
    // another rule.
    GLint depthFunction = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    EXPECT_EQ(depthFunction, GL_LESS);
    GLint boundCube = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_CUBE_MAP, &boundCube);
    EXPECT_EQ(static_cast<unsigned int>(boundCube), sky.texID);

    EXPECT_EQ(DrawFrom(Vec3D(120.0f, -40.0f, 75.0f), Vec3D(0.0f, 0.0f, 0.0f)), atOrigin);
    // A quarter turn about y brings a differently coloured side into view, which shows that the
    // equality above does not come from a draw that ignores the camera.
    EXPECT_NE(DrawFrom(Vec3D(0.0f, 0.0f, 0.0f), Vec3D(0.0f, 90.0f, 0.0f)), atOrigin);
    // Position must drop out of a turned view as well, not only when the camera looks along its
    // starting direction.
    EXPECT_EQ(DrawFrom(Vec3D(-9.0f, 3.0f, 2.0f), Vec3D(0.0f, 90.0f, 0.0f)),
              DrawFrom(Vec3D(0.0f, 0.0f, 0.0f), Vec3D(0.0f, 90.0f, 0.0f)));
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace
