/*
 * Draws a screen-covering triangle with the renderer's geometry-pass shaders and compares single
 * pixels of the resulting targets with values worked out by hand. The fixture fetches the engine
 * and creates an 8 x 8 target with six colour outputs. Each test then selects a shader, sets
 * uniforms, clears with Begin, draws and calls Read; the object id test alone draws into the
 * renderer's own GBuffer instead. Uniform values stay in a program between draws, so a test first
 * restores a plain surface with UseModelProgram, or sets its own full list, and only then switches
 * on the feature it checks.
 */
#include "drawsupport.h"
#include "rendererfixture.h"

#include "systems/graphics/colorbuffer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace renderertest;

// The mesh vertex as the model buffers lay it out.
struct ModelVertex
{
    // Each member is built from 4-byte values, so there is no padding: the offsets are 0, 12, 24,
    // 32, 48 and 64, and the stride is 76 bytes. The constructor below takes them from offsetof,
    // so reordering members is harmless there, but the initialisers must follow the same order.
    float position[3];
    float normal[3];
    float texCoord[2];
    int boneId[4];
    float weights[4];
    float tangent[3];
};

// A triangle far larger than the screen, so every pixel is covered; z = 0, facing +z.
class ModelTriangle
{
public:
    ModelTriangle()
    {
        // Even at the top edge, y = 1, the triangle still spans x from -1.5 to 1.5, so no corner
        // of the -1 to 1 range is missed. Each vertex gives its full weight to bone 1 rather than
        // bone 0, which makes a wrong bone index visible.
        const ModelVertex vertices[3] = {
            {{-4, -4, 0}, {0, 0, 1}, {0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0}},
            {{4, -4, 0}, {0, 0, 1}, {1, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0}},
            {{0, 4, 0}, {0, 0, 1}, {0.5f, 1}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0}},
        };
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        // The vertex array must be bound before the attribute calls, because it records them, and
        // each pointer call also captures the buffer bound to GL_ARRAY_BUFFER at that moment.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
        const auto at = [](std::size_t offset) { return reinterpret_cast<void*>(offset); };
        const GLsizei stride = sizeof(ModelVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, texCoord)));
        glEnableVertexAttribArray(3);
        glVertexAttribIPointer(3, 4, GL_INT, stride, at(offsetof(ModelVertex, boneId)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, weights)));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(ModelVertex, tangent)));
        glBindVertexArray(0);
    }
    ~ModelTriangle()
    {
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
    }
    // The object owns its two GL names, and a copy would delete the same names a second time.
    ModelTriangle(const ModelTriangle&) = delete;
    ModelTriangle& operator=(const ModelTriangle&) = delete;

    void Draw() const
    {
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }

    GLuint vao = 0;
    GLuint vbo = 0;
};

// Column-major for upload: a translation.
std::array<float, 16> Translation(float x, float y, float z)
{
    // The last four values are the fourth column, which is where a column-major matrix keeps its
    // offset, so uploads pass GL_FALSE for transpose. Zero arguments give the identity.
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

// Checks each channel separately, so one mismatch does not hide the others. A tolerance of 0
// demands equality, which is used for ids and marker values. NaN fails at any tolerance, because
// its difference never compares as within the limit.
void ExpectTexel(const Texel& actual, const Texel& expected, float tolerance, const char* what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " channel " << i;
}

class GeometryPassTest : public RendererTest
{
protected:
    static constexpr int size = 8;
    // Pixel (3, 4) of the 8 x 8 targets, in normalised device coordinates.
    static constexpr float pixelX = (3.5f / size) * 2.0f - 1.0f;
    // The extra half selects the pixel's centre, where the rasteriser samples: 4.5 / 8 * 2 - 1 =
    // 0.125 here, and 3.5 / 8 * 2 - 1 = -0.125 for pixelX.
    static constexpr float pixelY = (4.5f / size) * 2.0f - 1.0f;
    // No expected output uses -7, so finding it after a draw means the fragment was discarded or
    // never produced.
    static constexpr Texel cleared = {-7.0f, -7.0f, -7.0f, -7.0f};

    void SetUp() override
    {
        RendererTest::SetUp();
        // The base set-up may skip or fail without leaving this function, so the check has to be
        // made here. The optionals then stay empty, and resetting them in TearDown does nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        StdoutCapture output;
        renderer = GraphicEngine::GetGraphicEngine();
        output.Take();
        camera.emplace();
        target.emplace(size, size, 6);
    }

    void TearDown() override
    {
        // Released in reverse order of creation and before the base class tears down what they
        // were built on.
        target.reset();
        camera.reset();
        RendererTest::TearDown();
    }

    // Makes the model program current with a plain, untextured, unanimated surface.
    GLuint UseModelProgram(SHADER_TYPE type = SDR_DEF_MODEL)
    {
        // The shader must be made current first, since glUniform calls write to the current
        // program. A type passed here has to declare the fixed locations used below: setting a
        // location the program lacks raises a GL error, whereas a name that is not found gives -1
        // and is silently ignored.
        renderer->_UseShader(type);
        const GLuint program = renderer->m_shaderMap.at(type).GetProgram();
        const std::array<float, 16> model = Translation(0.0f, 0.0f, 0.25f);
        const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        glUniformMatrix4fv(21, 1, GL_FALSE, model.data());
        glUniformMatrix3fv(22, 1, GL_FALSE, identity3);
        glUniform1i(20, 0);
        // Garbage bones and a bone-less node: ignored while Anim is false.
        const std::array<float, 16> garbage = Translation(9.0f, 9.0f, 9.0f);
        // If the shader applied any of these matrices, the position would move by 9 on each axis
        // and the expected depth of 0.25 could not come out.
        glUniformMatrix4fv(23, 1, GL_FALSE, garbage.data());
        glUniform1i(24, 1);
        for (int b = 0; b < 4; ++b)
            glUniformMatrix4fv(30 + b, 1, GL_FALSE, garbage.data());
        // Zero amplitudes leave the positions alone whatever the density, speed and time.
        glUniform3f(25, 0.0f, -1.0f, 0.0f);
        glUniform2f(26, 3.0f, 2.0f);
        glUniform2f(27, 1.5f, 0.5f);
        glUniform2f(28, 0.0f, 0.0f);
        glUniform1f(29, 2.75f);
        const auto loc = [program](const char* name) { return glGetUniformLocation(program, name); };
        glUniform2f(loc("tiling"), 1.0f, 1.0f);
        glUniform3f(loc("diffuse"), 0.2f, 0.4f, 0.6f);
        // The modulation multiplies the diffuse colour: green becomes 0.4 * 0.5 = 0.2 while red
        // and blue stay, which gives the 0.2, 0.2, 0.6 expected in gDiffuse.
        glUniform4f(loc("colorModulation"), 1.0f, 0.5f, 1.0f, 1.0f);
        glUniform3f(loc("ambient"), 0.1f, 0.15f, 0.05f);
        glUniform1f(loc("objID"), 4097.0f);
        glUniform1f(loc("LogTransConstant"), 0.5f);
        glUniform1f(loc("shadowConstant"), 1.12f);
        glUniform1f(loc("blend1"), 1.0f);
        glUniform1f(loc("normBlend"), 0.0f);
        // Clears every texture flag, including one set by an earlier loop pass, so callers must
        // enable theirs after this call.
        for (int flag = 0; flag < 7; ++flag)
            glUniform1i(loc(("textureChecks[" + std::to_string(flag) + "]").c_str()), 0);
        return program;
    }

    GraphicEngine* renderer = nullptr;
    std::optional<CameraBlock> camera;
    std::optional<FloatTarget> target;
};

TEST_F(GeometryPassTest, AModelFillsAllSixTargetsAndIgnoresBonesAndRippleWhenStill)
{
    ModelTriangle triangle;
    const GLuint program = UseModelProgram();
    target->Begin(cleared);
    triangle.Draw();

    // The z of 0.25 comes from the model matrix alone, as the triangle itself lies at z = 0.
    ExpectTexel(target->Read(0, 3, 4), {pixelX, pixelY, 0.25f, 1.0f}, 1e-5f, "gPosition");
    ExpectTexel(target->Read(1, 3, 4), {0.0f, 0.0f, 1.0f, 0.0f}, 1e-6f, "gNormal");
    ExpectTexel(target->Read(2, 3, 4), {0.2f, 0.2f, 0.6f, 1.0f}, 1e-6f, "gDiffuse");
    ExpectTexel(target->Read(3, 3, 4), {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f, "gSpecular");
    ExpectTexel(target->Read(4, 3, 4), {0.1f, 0.15f, 0.05f, -1.0f}, 1e-6f, "gAmbient");
    // No light map: a zero factor; the id stays exact above the half-float range.
    ExpectTexel(target->Read(5, 3, 4), {4097.0f, 0.0f, 0.0f, 0.0f}, 0.0f, "gObjID");

    // Animated: the bone-less node, then the weighted bones.
    const std::array<float, 16> node = Translation(0.0f, 0.0f, 0.5f);
    // The uniforms below go to whichever program is current, so the model program is selected
    // again after the reads.
    glUseProgram(program);
    glUniform1i(20, 1);
    glUniformMatrix4fv(23, 1, GL_FALSE, node.data());
    target->Begin(cleared);
    triangle.Draw();
    // The node offset adds to the model's: 0.25 + 0.5 = 0.75. Offsets along z are easy to see,
    // since they appear directly in the third channel.
    EXPECT_NEAR(target->Read(0, 3, 4)[2], 0.75f, 1e-5f);
    const std::array<float, 16> bone1 = Translation(0.0f, 0.0f, 0.125f);
    glUniform1i(24, 0);
    // Bone matrices start at location 30, so 31 is bone 1, the one the vertices use. The result is
    // 0.25 + 0.125 = 0.375, without the node's 0.5. The other bones still hold the offset of 9, so
    // a wrong index would show.
    glUniformMatrix4fv(31, 1, GL_FALSE, bone1.data());
    target->Begin(cleared);
    triangle.Draw();
    EXPECT_NEAR(target->Read(0, 3, 4)[2], 0.375f, 1e-5f);
    // GL holds an error until it is read, so one check at the end covers the calls made since the
    // last read.
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GeometryPassTest, ALightMappedModelMarksItsSurfaceAndStoresTheFactor)
{
    ModelTriangle triangle;
    const GLuint program = UseModelProgram();
    FloatTexture lightMap(1, 1, {{0.5f, 0.25f, 1.0f, 1.0f}});
    lightMap.Bind(7);
    // A sampler uniform holds a texture unit number, so it must match the unit given to Bind.
    glUniform1i(glGetUniformLocation(program, "texture_Lightmap"), 7);
    glUniform1i(glGetUniformLocation(program, "textureChecks[6]"), 1);
    target->Begin(cleared);
    triangle.Draw();
    const Texel diffuse = target->Read(2, 3, 4);
    // The fourth diffuse channel is the surface marker: 5 with a light map, against 1 for the
    // plain model.
    EXPECT_EQ(diffuse[3], 5.0f);
    const Texel id = target->Read(5, 3, 4);
    EXPECT_EQ(id[0], 4097.0f);
    // Each light map channel becomes exp(value * LogTransConstant) - shadowConstant, using the 0.5
    // and 1.12 set in UseModelProgram. For 0.5 that is exp(0.25) - 1.12, about 0.164; for 0.25
    // about 0.013; for 1.0 about 0.529. The three differ, so swapped channels would be caught.
    EXPECT_NEAR(id[1], std::exp(0.5f * 0.5f) - 1.12f, 1e-5f);
    EXPECT_NEAR(id[2], std::exp(0.25f * 0.5f) - 1.12f, 1e-5f);
    EXPECT_NEAR(id[3], std::exp(1.0f * 0.5f) - 1.12f, 1e-5f);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GeometryPassTest, TheAlphaMaskDiscardsAtHalfAndKeepsAbove)
{
    ModelTriangle triangle;
    struct Case
    {
        float mask;
        bool drawn;
    };
    // The pair 0.5 and 0.51 pins the threshold: a mask of exactly 0.5 is discarded, and slightly
    // more is kept.
    for (const Case c : {Case{0.5f, false}, Case{0.51f, true}, Case{0.1f, false}})
    {
        SCOPED_TRACE(c.mask);
        const GLuint program = UseModelProgram();
        FloatTexture mask(1, 1, {{c.mask, 0.0f, 0.0f, 1.0f}});
        mask.Bind(4);
        glUniform1i(glGetUniformLocation(program, "texture_Alpha"), 4);
        glUniform1i(glGetUniformLocation(program, "textureChecks[4]"), 1);
        target->Begin(cleared);
        triangle.Draw();
        // A drawn fragment writes 1 to the fourth position channel; a discarded one leaves the
        // clear value of -7.
        EXPECT_EQ(target->Read(0, 3, 4)[3], c.drawn ? 1.0f : cleared[3]);
    }
}

TEST_F(GeometryPassTest, DissolveDiscardsBelowItsValueAndColoursEdgesOnlyWhenAsked)
{
    ModelTriangle triangle;
    struct Case
    {
        float dissolve;
        int edgeCount;
        bool drawn;
        bool edge;
    };
    // The texture holds 0.5 everywhere, so every neighbour counts once edges are looked for.
    const Case cases[] = {{0.5f, 0, true, false}, {0.5f, 1, true, true}, {0.501f, 2, false, false}, {0.6f, 0, false, false}};
    // Traced against the texel of 0.5: a dissolve of 0.5 keeps the fragment, as 0.5 is not below
    // it, and colours the edge only when the count is above zero. At 0.501 and 0.6 the texel is
    // below the value, so the fragment goes, even with an edge count of 2.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "dissolve " << c.dissolve << ", edge count " << c.edgeCount);
        const GLuint program = UseModelProgram();
        FloatTexture dissolve(2, 2, std::vector<Texel>(4, Texel{0.5f, 0.0f, 0.0f, 1.0f}));
        dissolve.Bind(5);
        glUniform1i(glGetUniformLocation(program, "texture_Dissolve"), 5);
        glUniform1i(glGetUniformLocation(program, "textureChecks[5]"), 1);
        // Below the value the fragment dissolves; the edge test reads at or below it.
        glUniform1f(glGetUniformLocation(program, "dissolve"), c.dissolve);
        glUniform1i(glGetUniformLocation(program, "dissolveEdgeCount"), c.edgeCount);
        glUniform3f(glGetUniformLocation(program, "dissolveEdgeColor"), 1.0f, 0.5f, 0.25f);
        target->Begin(cleared);
        triangle.Draw();
        const Texel ambient = target->Read(4, 3, 4);
        if (!c.drawn)
        {
            // Both drawn outcomes store -1 in this channel, so -7 can only mean a discard, and
            // there is no colour left to compare.
            EXPECT_EQ(ambient[3], cleared[3]);
            continue;
        }
        ExpectTexel(ambient, c.edge ? Texel{1.0f, 0.5f, 0.25f, -1.0f} : Texel{0.1f, 0.15f, 0.05f, -1.0f}, 1e-6f, "gAmbient");
    }
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GeometryPassTest, TheGBufferKeepsObjectIdsAboveTheHalfFloatRangeExact)
{
    ModelTriangle triangle;
    const GLuint program = UseModelProgram();
    // Ids rise with every wake; 4097 and 70001 are not representable as half floats.
    for (float id : {4097.0f, 70001.0f})
    {
        // Half floats step by 4 between 4096 and 8192, so 4097 would come back as 4096, and 70001
        // exceeds their maximum of 65504. A 32-bit float holds both exactly.
        glUniform1f(glGetUniformLocation(program, "objID"), id);
        glBindFramebuffer(GL_FRAMEBUFFER, GBuffer.fbo);
        const GLenum buffers[6] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2,
                                   GL_COLOR_ATTACHMENT3, GL_COLOR_ATTACHMENT4, GL_COLOR_ATTACHMENT5};
        // Shader output i goes to attachment i, so the id written by output 5 is read back from
        // attachment 5 below.
        glDrawBuffers(6, buffers);
        glViewport(0, 0, width, height);
        // Both passes draw at the same depth and nothing is cleared between them, so a depth test
        // could reject the second triangle and leave the first id in place.
        glDisable(GL_DEPTH_TEST);
        triangle.Draw();
        Texel texel{};
        glReadBuffer(GL_COLOR_ATTACHMENT5);
        glReadPixels(5, 5, 1, 1, GL_RGBA, GL_FLOAT, texel.data());
        EXPECT_EQ(texel[0], id);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

// [SECTION] Instanced models

class InstancedTriangle
{
public:
    // One instance with the given rows of its model matrix and colours.
    InstancedTriangle(const std::array<float, 16>& rows, Texel color, Texel emissive)
    {
        const float vertices[] = {-4, -4, 0, 0, 0, 1, 0, 0, 4, -4, 0, 0, 0, 1, 1, 0, 0, 4, 0, 0, 0, 1, 0.5f, 1};
        // One instance takes 24 floats: 16 for the matrix, then 4 for the colour and 4 for the
        // emissive colour, 96 bytes in all.
        float instance[24];
        std::memcpy(instance, rows.data(), sizeof(float) * 16);
        std::memcpy(instance + 16, color.data(), sizeof(float) * 4);
        std::memcpy(instance + 20, emissive.data(), sizeof(float) * 4);
        glGenVertexArrays(1, &vao);
        glGenBuffers(2, vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo[0]);
        glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
        for (int a = 0; a < 3; ++a)
        {
            // Offsets are counted in floats within an 8-float vertex: position at 0, normal at 3
            // and texture coordinates at 6.
            const int offsets[3] = {0, 3, 6};
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, a == 2 ? 2 : 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                                  reinterpret_cast<void*>(offsets[a] * sizeof(float)));
        }
        glBindBuffer(GL_ARRAY_BUFFER, vbo[1]);
        glBufferData(GL_ARRAY_BUFFER, sizeof(instance), instance, GL_STATIC_DRAW);
        // A matrix does not fit in one attribute, so it takes four slots, 3 to 6, with the colour
        // in 7 and the emissive colour in 8. The offset follows from the slot: slot 7 starts at (7
        // - 3) * 4 = 16 floats, or 64 bytes.
        for (int a = 3; a <= 8; ++a)
        {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 24 * sizeof(float),
                                  reinterpret_cast<void*>((a - 3) * 4 * sizeof(float)));
            // A divisor of 1 advances the attribute once per instance; without it the second and
            // third vertices would read past the single instance stored.
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
    }
    ~InstancedTriangle()
    {
        glDeleteBuffers(2, vbo);
        glDeleteVertexArrays(1, &vao);
    }
    InstancedTriangle(const InstancedTriangle&) = delete;
    InstancedTriangle& operator=(const InstancedTriangle&) = delete;

    void Draw() const
    {
        glBindVertexArray(vao);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 3, 1);
        glBindVertexArray(0);
    }

private:
    GLuint vao = 0;
    GLuint vbo[2] = {};
};

TEST_F(GeometryPassTest, AnInstanceAtTheBodyOrTheOriginIsDrawnUnpushed)
{
    struct Case
    {
        const char* what;
        int hasBody;
        float distance;
    };
    // Before the mend both gave NaN positions: c / 0, and 0 / 0 for a zero colliding distance.
    const Case cases[] = {
        {"no body, instance at the origin", 0, 0.0f},
        {"no body, a reach set", 0, 2.0f},
        {"instance on the body", 1, 2.0f},
    };
    const std::array<float, 16> identityRows = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    InstancedTriangle triangle(identityRows, {0.25f, 0.5f, 0.75f, 1.0f}, {0.125f, 0.0f, 0.0f, 1.0f});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        renderer->_UseShader(SDR_INSTANCED);
        const GLuint program = renderer->m_shaderMap.at(SDR_INSTANCED).GetProgram();
        const auto loc = [program](const char* name) { return glGetUniformLocation(program, name); };
        glUniform1f(loc("windIntensity"), 0.5f);
        glUniform1f(loc("time"), 0.0f);
        glUniform1f(loc("windFreq"), 1.0f);
        glUniform1f(loc("minY"), 0.0f);
        glUniform3f(loc("upVector"), 0.0f, 1.0f, 0.0f);
        glUniform1i(loc("uniformSwaying"), 1);
        // The body sits at the origin, exactly where the identity matrix puts the instance, so the
        // distance between them is zero in all three cases and has no direction to push along.
        glUniform3f(loc("collidingBody"), 0.0f, 0.0f, 0.0f);
        glUniform1i(loc("hasCollidingBody"), c.hasBody);
        glUniform1f(loc("collidingDistance"), c.distance);
        glUniform1f(loc("pushbackDist"), 3.0f);
        glUniform1f(loc("objID"), 12.0f);
        glUniform1i(loc("hasTexture"), 0);
        glUniform1i(loc("hasEmissive"), 0);
        glUniform1i(loc("hasAlpha"), 0);
        glUniform1i(loc("hasDissolve"), 0);
        target->Begin(cleared);
        triangle.Draw();
        ExpectTexel(target->Read(0, 3, 4), {pixelX, pixelY, 0.0f, 1.0f}, 1e-5f, "gPosition");
        ExpectTexel(target->Read(1, 3, 4), {0.0f, 0.0f, 1.0f, 0.0f}, 1e-6f, "gNormal");
        // With the texture flags off, the colours come straight from the instance data: the first
        // in gDiffuse, and the emissive one in gAmbient.
        ExpectTexel(target->Read(2, 3, 4), {0.25f, 0.5f, 0.75f, 5.0f}, 1e-6f, "gDiffuse");
        ExpectTexel(target->Read(3, 3, 4), {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f, "gSpecular");
        ExpectTexel(target->Read(4, 3, 4), {0.125f, 0.0f, 0.0f, 1.0f}, 1e-6f, "gAmbient");
        ExpectTexel(target->Read(5, 3, 4), {12.0f, 0.0f, 0.0f, 0.0f}, 0.0f, "gObjID");
    }
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}

// [SECTION] Unlit surfaces

// Targets they do not write are left undefined by GL, so only the written ones are read.
TEST_F(GeometryPassTest, LinesAndTheSkyWriteTheirTargetsWithTheirMarkers)
{
    // Debug lines: position and colour per vertex; drawn here as a covering triangle.
    const float lineVertices[] = {-4, -4, 0, 0.3f, 0.6f, 0.9f, 4, -4, 0, 0.3f, 0.6f, 0.9f, 0, 4, 0, 0.3f, 0.6f, 0.9f};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    // This vertex array stays bound until the end of the test because both the line draw and the
    // sky draw read from it.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(lineVertices), lineVertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));

    renderer->_UseShader(SDR_LINES);
    target->Begin(cleared);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    // The fourth diffuse channel tells the unlit surfaces apart: -1 for lines here and -0.9 for
    // the sky below.
    ExpectTexel(target->Read(2, 3, 4), {0.3f, 0.6f, 0.9f, -1.0f}, 1e-6f, "lines gDiffuse");
    ExpectTexel(target->Read(4, 3, 4), {0.2f, 0.2f, 0.2f, 1.0f}, 1e-6f, "lines gAmbient");
    ExpectTexel(target->Read(5, 3, 4), {0.0f, 1.0f, 1.0f, 1.0f}, 0.0f, "lines gObjID");

    // The sky box: the same positions as its cube directions, one colour on every face.
    GLuint cube = 0;
    glGenTextures(1, &cube);
    // The binding applies to the active texture unit, and the skybox sampler is set to 0, so unit
    // 0 has to be the active one.
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    const float face[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    for (int f = 0; f < 6; ++f)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA32F, 1, 1, 0, GL_RGBA, GL_FLOAT, face);
    // The default minification filter expects mipmaps. With only level 0 uploaded the cube map
    // would be incomplete, and sampling it would not return the face colour.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    renderer->_UseShader(SDR_CUBEMAP);
    const GLuint sky = renderer->m_shaderMap.at(SDR_CUBEMAP).GetProgram();
    // A zero translation is the identity, so the projection leaves the triangle covering the
    // screen.
    const std::array<float, 16> pers = Translation(0.0f, 0.0f, 0.0f);
    glUniformMatrix4fv(glGetUniformLocation(sky, "pers"), 1, GL_FALSE, pers.data());
    glUniform1i(glGetUniformLocation(sky, "skybox"), 0);
    target->Begin(cleared);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ExpectTexel(target->Read(2, 3, 4), {0.25f, 0.5f, 0.75f, -0.9f}, 1e-6f, "sky gDiffuse");
    ExpectTexel(target->Read(4, 3, 4), {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f, "sky gAmbient");
    ExpectTexel(target->Read(5, 3, 4), {0.0f, 1.0f, 1.0f, 1.0f}, 0.0f, "sky gObjID");

    glDeleteTextures(1, &cube);
    glBindVertexArray(0);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace
