/*
 * Checks the framebuffers and textures that the renderer makes at start-up by asking OpenGL itself
 * what it holds, instead of drawing a picture. The free helpers bind an object, query it and put
 * the binding back to 0. The fixture starts the renderer with its printed output captured, and its
 * shared check compares one colour buffer's textures, attachments and draw buffers with what a
 * test expects. Further tests cover the random occlusion samples, buffers made by hand at odd
 * sizes, and the state left behind by preparing the occlusion pass.
 */
#include "rendererfixture.h"

#include "systems/graphics/colorbuffer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace renderertest;

// The fields start at 0 because a query that GL rejects writes nothing, so a bad texture then
// fails the comparison instead of showing a stray value.
struct TextureInfo
{
    GLint internalFormat = 0;
    GLint width = 0;
    GLint height = 0;
};

// Reads mip level 0 through the active texture unit and leaves that unit with no 2D texture bound.
// A test that checks texture bindings must therefore not call this before its checks.
TextureInfo Describe(GLuint texture)
{
    TextureInfo info;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &info.internalFormat);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &info.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &info.height);
    glBindTexture(GL_TEXTURE_2D, 0);
    return info;
}

GLint TextureParameter(GLuint texture, GLenum parameter)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

// Returns the name of the object at the attachment point, to be compared with the texture name the
// buffer stores. It binds the default framebuffer afterwards, so a caller that still queries its
// own framebuffer has to bind it again.
GLint Attached(GLuint fbo, GLenum attachment)
{
    GLint name = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return name;
}

// Like Attached, this ends with framebuffer 0 bound, whatever was bound before.
GLenum Status(GLuint fbo)
{
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return status;
}

class FramebufferTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        // The base set-up may skip or fail the test, and a return there does not stop this
        // function. Without the check the renderer would be started after a set-up that did not
        // finish.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The start-up output is kept in setUpOutput, so a test can compare the whole text and
        // notice a framebuffer error line among it.
        StdoutCapture output;
        renderer = GraphicEngine::GetGraphicEngine();
        setUpOutput = output.Take();
    }

    // The buffer's colour textures in attachment order, its depth, and its selected draw buffers.
    void ExpectBuffer(const ColorBuffer& buffer, int colours, GLint width, GLint height, bool depth)
    {
        // A wrong count ends only this helper, not the calling test. It has to come first, as the
        // loop below indexes colorTextures up to colours.
        ASSERT_EQ(buffer.colorTextures.size(), static_cast<std::size_t>(colours));
        EXPECT_EQ(Status(buffer.fbo), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glBindFramebuffer(GL_FRAMEBUFFER, buffer.fbo);
        for (int i = 0; i < colours; ++i)
        {
            SCOPED_TRACE(testing::Message() << "colour " << i);
            const TextureInfo info = Describe(buffer.colorTextures[i]);
            EXPECT_EQ(info.internalFormat, GL_RGBA16F);
            EXPECT_EQ(info.width, width);
            EXPECT_EQ(info.height, height);
            EXPECT_EQ(TextureParameter(buffer.colorTextures[i], GL_TEXTURE_MIN_FILTER), GL_LINEAR);
            EXPECT_EQ(TextureParameter(buffer.colorTextures[i], GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
            EXPECT_EQ(Attached(buffer.fbo, GL_COLOR_ATTACHMENT0 + i), static_cast<GLint>(buffer.colorTextures[i]));
            // Attached has just bound framebuffer 0. Without binding this buffer again, the draw
            // buffer query would report the window's state.
            glBindFramebuffer(GL_FRAMEBUFFER, buffer.fbo);
            GLint drawBuffer = 0;
            glGetIntegerv(GL_DRAW_BUFFER0 + i, &drawBuffer);
            EXPECT_EQ(drawBuffer, GL_COLOR_ATTACHMENT0 + i);
        }
        // The slot after the last colour must be off: with two colours, slots 0 and 1 name their
        // attachments and slot 2 is GL_NONE. So colours has to stay below the number of draw
        // buffers GL offers.
        GLint nextDrawBuffer = 0;
        glGetIntegerv(GL_DRAW_BUFFER0 + colours, &nextDrawBuffer);
        EXPECT_EQ(nextDrawBuffer, GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // A buffer without depth must hold the name 0, so the flag is checked both ways.
        EXPECT_EQ(buffer.depthTexture != 0, depth);
        if (depth)
        {
            const TextureInfo info = Describe(buffer.depthTexture);
            EXPECT_EQ(info.internalFormat, GL_DEPTH_COMPONENT24);
            EXPECT_EQ(info.width, width);
            EXPECT_EQ(info.height, height);
            EXPECT_EQ(Attached(buffer.fbo, GL_DEPTH_ATTACHMENT), static_cast<GLint>(buffer.depthTexture));
        }
    }

    GraphicEngine* renderer = nullptr;
    std::string setUpOutput;
};

TEST_F(FramebufferTest, TheSetUpMakesTheGameCompositeParticleAndBloomBuffers)
{
    // No framebuffer line: the only ones are the sky box's and the colour-grading table's, which
    // the test's folder does not hold.
    EXPECT_EQ(setUpOutput, "[ERROR]: - The file data/skyboxes/night/skyboxRead.file could not be open!\n"
                           "[ERROR]: Colour-grading table data/lut_default could not be read (Unable to open file); "
                           "the neutral table is used\n");
    {
        // ExpectBuffer reports failures at its own lines, so the trace tells which buffer was
        // meant. The braces end it before the next buffer.
        SCOPED_TRACE("GAME");
        ExpectBuffer(colorBuffers[GAME], 1, width, height, true);
    }
    {
        SCOPED_TRACE("composite");
        ExpectBuffer(compositeBuffer, 2, width, height, false);
    }
    {
        SCOPED_TRACE("particles");
        ExpectBuffer(particleBuffer, 2, width, height, true);
    }
    for (int k = 0; k < 8; ++k)
    {
        // The bloom chain is square whatever the window.
        SCOPED_TRACE(testing::Message() << "bloom " << k);
        ExpectBuffer(bloomBuffers[k], 1, bloomBufferSizes[k], bloomBufferSizes[k], false);
    }
    // The view targets before GAME have no framebuffer after start-up.
    for (int target = SCENE; target < GAME; ++target)
        EXPECT_EQ(colorBuffers[target].fbo, 0u);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FramebufferTest, TheGBufferHoldsSixFloatTargetsAndAFloatDepthAtTheWindowSize)
{
    struct Target
    {
        GLint format;
        GLint wrap;
    };
    // Colour 5 carries object ids: 32-bit, so ids above 2048 stay exact.
    const Target targets[6] = {
        {GL_RGBA32F, GL_CLAMP_TO_BORDER}, {GL_RGBA16F, GL_REPEAT}, {GL_RGBA16F, GL_REPEAT},
        {GL_RGBA16F, GL_REPEAT},          {GL_RGBA16F, GL_CLAMP_TO_BORDER}, {GL_RGBA32F, GL_CLAMP_TO_BORDER},
    };
    EXPECT_EQ(Status(GBuffer.fbo), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(testing::Message() << "colour " << i);
        const TextureInfo info = Describe(GBuffer.textures[i]);
        EXPECT_EQ(info.internalFormat, targets[i].format);
        EXPECT_EQ(info.width, width);
        EXPECT_EQ(info.height, height);
        EXPECT_EQ(TextureParameter(GBuffer.textures[i], GL_TEXTURE_MIN_FILTER), GL_NEAREST);
        EXPECT_EQ(TextureParameter(GBuffer.textures[i], GL_TEXTURE_MAG_FILTER), GL_NEAREST);
        EXPECT_EQ(TextureParameter(GBuffer.textures[i], GL_TEXTURE_WRAP_S), targets[i].wrap);
        EXPECT_EQ(TextureParameter(GBuffer.textures[i], GL_TEXTURE_WRAP_T), targets[i].wrap);
        EXPECT_EQ(Attached(GBuffer.fbo, GL_COLOR_ATTACHMENT0 + i), static_cast<GLint>(GBuffer.textures[i]));
    }
    const TextureInfo depth = Describe(GBuffer.depthTexture);
    EXPECT_EQ(depth.internalFormat, GL_DEPTH_COMPONENT32F);
    EXPECT_EQ(depth.width, width);
    EXPECT_EQ(depth.height, height);
    EXPECT_EQ(Attached(GBuffer.fbo, GL_DEPTH_ATTACHMENT), static_cast<GLint>(GBuffer.depthTexture));

    for (const OcclusionBuffer* buffer : {&ssaoBuffer, &ssaoBlurBuffer})
    {
        EXPECT_EQ(Status(buffer->fbo), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        const TextureInfo info = Describe(buffer->texture);
        // A texture asked for as plain GL_RED may be reported under that name or as the sized
        // format the driver picked, so both are accepted.
        EXPECT_TRUE(info.internalFormat == GL_RED || info.internalFormat == GL_R8) << info.internalFormat;
        EXPECT_EQ(info.width, width);
        EXPECT_EQ(info.height, height);
        EXPECT_EQ(TextureParameter(buffer->texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
        EXPECT_EQ(Attached(buffer->fbo, GL_COLOR_ATTACHMENT0), static_cast<GLint>(buffer->texture));
    }
    // The 4 x 4 texels are the 16 entries of ssaoNoise. Repeat wrapping lets the small pattern go
    // on past its edge, and nearest filtering keeps neighbouring entries from being blended.
    const TextureInfo noise = Describe(ssaoNoiseTexture);
    EXPECT_EQ(noise.internalFormat, GL_RGB16F);
    EXPECT_EQ(noise.width, 4);
    EXPECT_EQ(noise.height, 4);
    EXPECT_EQ(TextureParameter(ssaoNoiseTexture, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(TextureParameter(ssaoNoiseTexture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

// The samples are random, so only their bounds can be tested. The longest allowed sample grows
// with the square of its index: 0.1 for sample 0, 0.325 for sample 8 (t = 0.5) and about 0.891 for
// sample 15. The extra 1e-6 leaves room for float rounding.
TEST_F(FramebufferTest, KernelSamplesClusterInTheUpperHemisphereAndNoiseLiesInThePlane)
{
    ASSERT_EQ(ssaoKernel.size(), 16u);
    for (std::size_t i = 0; i < ssaoKernel.size(); ++i)
    {
        SCOPED_TRACE(testing::Message() << "sample " << i);
        const Vec3D& s = ssaoKernel[i];
        const float t = static_cast<float>(i) / 16.0f;
        const float length = std::sqrt(s.x * s.x + s.y * s.y + s.z * s.z);
        EXPECT_LE(length, 0.1f + 0.9f * t * t + 1e-6f);
        EXPECT_GE(s.z, 0.0f);
    }
    ASSERT_EQ(ssaoNoise.size(), 16u);
    for (const Vec3D& n : ssaoNoise)
    {
        EXPECT_EQ(n.z, 0.0f);
        EXPECT_GE(n.x, -1.0f);
        EXPECT_LT(n.x, 1.0f);
        EXPECT_GE(n.y, -1.0f);
        EXPECT_LT(n.y, 1.0f);
    }
    // What the noise texture holds is what was drawn.
    float texels[16 * 3] = {};
    glBindTexture(GL_TEXTURE_2D, ssaoNoiseTexture);
    // Each row is 4 texels of 3 floats, 48 bytes, so the default pack alignment adds no padding
    // and the 48 floats lie one after another.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, texels);
    glBindTexture(GL_TEXTURE_2D, 0);
    for (int i = 0; i < 16; ++i)
    {
        // The texture stores 16-bit floats, whose steps just below 1 are about 0.0005, so a value
        // comes back slightly rounded but within 1e-3. Zero is stored exactly, hence the strict
        // check on the third channel.
        EXPECT_NEAR(texels[i * 3], ssaoNoise[i].x, 1e-3f);
        EXPECT_NEAR(texels[i * 3 + 1], ssaoNoise[i].y, 1e-3f);
        EXPECT_EQ(texels[i * 3 + 2], 0.0f);
    }
}

TEST_F(FramebufferTest, SizedBuffersIgnoreTheWindowAndIncompleteBuffersPrintTheirLine)
{
    ColorBuffer sized;
    {
        StdoutCapture output;
        // Fractions are cut off, not rounded: 100.9 by 30.2 gives 100 by 30, where rounding would
        // give 101.
        sized.initSizedColorBuffer(100.9f, 30.2f);
        EXPECT_EQ(output.Take(), "");
    }
    ExpectBuffer(sized, 1, 100, 30, false);
    sized.Release();
    EXPECT_EQ(sized.fbo, 0u);
    EXPECT_TRUE(sized.colorTextures.empty());

    // An attached image of zero width or height makes the framebuffer incomplete. The expected
    // number comes from the GL constant, as the message prints the status in decimal.
    const std::string status = std::to_string(GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT);
    {
        StdoutCapture output;
        ColorBuffer empty;
        empty.initSizedColorBuffer(0.0f, 0.0f);
        EXPECT_EQ(output.Take(), "Color buffer error, status: " + status + "\n");
        empty.Release();
    }
    // A window of no size leaves the screen-sized buffers incomplete too.
    engine->windowSize = Vec2D(0.0f, 0.0f);
    {
        StdoutCapture output;
        ColorBuffer screen;
        screen.initColorBuffer(2);
        // Completeness is reported again when the depth is added, so this one buffer prints two
        // lines, the colour line first.
        screen.initDept();
        EXPECT_EQ(output.Take(), "[ERROR]: Color buffer error, status: " + status + "in initColorBuffer\n" +
                                     "[ERROR]: Color buffer error, status: " + status + " in initDept\n");
        screen.Release();
    }
    {
        // More than eight colours are cut to the eight attachment points.
        engine->windowSize = Vec2D(8.0f, 8.0f);
        ColorBuffer wide;
        StdoutCapture output;
        wide.initColorBuffer(9);
        EXPECT_EQ(output.Take(), "");
        EXPECT_EQ(wide.colorTextures.size(), 8u);
        wide.Release();
    }
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FramebufferTest, PreparingTheOcclusionPassBindsItsTargetUniformsAndUnits)
{
    const Shader& program = renderer->m_shaderMap.at(SDR_SSAOMAKE);
    // Cleared first, so that finding it true afterwards shows the call set it.
    ssaoPending = false;
    PrepareSSAOPass(program);
    EXPECT_TRUE(ssaoPending);
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), ssaoBuffer.fbo);
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), program.GetProgram());

    GLint kernelSize = 0;
    // Uniform values belong to the program object, so they can be read back by program name
    // whichever program is current.
    glGetUniformiv(program.GetProgram(), program.GetUniformLoc("kernelSize"), &kernelSize);
    EXPECT_EQ(kernelSize, 16);
    struct Value
    {
        const char* name;
        float value;
    };
    for (const Value& v : {Value{"radius", 256.0f}, Value{"bias", 1.0f}, Value{"MaxDistanceCompare", 7000.0f}})
    {
        float read = 0.0f;
        glGetUniformfv(program.GetProgram(), program.GetUniformLoc(v.name), &read);
        EXPECT_EQ(read, v.value) << v.name;
    }
    float sample[3] = {};
    // The last of the 16 samples is read, which shows that the upload reached the end of the
    // array.
    glGetUniformfv(program.GetProgram(), program.GetUniformLoc("samples[15]"), sample);
    EXPECT_EQ(sample[0], ssaoKernel[15].x);
    EXPECT_EQ(sample[2], ssaoKernel[15].z);

    const GLuint expected[3] = {GBuffer.textures[0], GBuffer.textures[1], ssaoNoiseTexture};
    for (int unit = 0; unit < 3; ++unit)
    {
        // The binding query answers for the active unit only, so each unit is selected before it
        // is asked.
        glActiveTexture(GL_TEXTURE0 + unit);
        GLint texture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        EXPECT_EQ(static_cast<GLuint>(texture), expected[unit]) << "unit " << unit;
    }
    // The loop ends with unit 2 active and the occlusion target is still bound, so both are put
    // back to their defaults.
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace
