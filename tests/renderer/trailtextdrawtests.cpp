// Trails and 3D text drawn into the G-buffer on a real context: a ribbon's pixels and primitive
// counts, additive trails, and a text's emissive colour and object id.

#include "drawingsupport.h"
#include "drawsupport.h"
#include "rendererfixture.h"

#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/font.h"
#include "systems/graphics/pointlight.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/trailrenderer.h"

namespace
{
using namespace renderertest;

// Adds the graphics engine to the renderer fixture and gives it back without an active camera.
class TrailTextDrawTest : public RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        // A skip inside the base SetUp returns from that function alone, so this one has to ask
        // and stop before it touches the engine.
        if (IsSkipped())
            return;
        renderer = GraphicEngine::GetGraphicEngine();
    }

    void TearDown() override
    {
        // The engine was handed a pointer to the camera of a CameraRig, a local of the test that
        // is gone by now. renderer is null when SetUp stopped early.
        if (renderer)
            renderer->SetActiveCamera(nullptr);
        RendererTest::TearDown();
    }

    // Selects the program before handing it out, since glUniform calls in the tests act on the
    // program in use.
    Shader& Program(SHADER_TYPE type)
    {
        renderer->_UseShader(type);
        return renderer->m_shaderMap[type];
    }

    GraphicEngine* renderer = nullptr;
};

// A trail of count points 0.1 apart along x through the view's centre, facing a camera on +z.
Trails Row(int count)
{
    // Point i lies at x = -6 + 0.1 * i, so a row of 120 points ends at 5.9 and a row of 2 at -5.9.
    Trails trail;
    trail.TrailColor = Color(0.25f, 0.5f, 0.75f, 1.0f);
    trail.TrailScale = Vec2D(1.0f, 1.0f);
    for (int i = 0; i < count; ++i)
        trail.particles.push_back({Vec3D(-6.0f + 0.1f * static_cast<float>(i), 0.0f, 0.0f), 1.0f});
    return trail;
}

TEST_F(TrailTextDrawTest, ARibbonIsAStripOfTwoVerticesAPointAndGrowsTheSharedBuffer)
{
    CameraRig rig(Vec3D(0.0f, 0.0f, 10.0f));
    renderer->SetActiveCamera(rig.camera);
    Shader& shader = Program(SDR_TRAILS);
    struct Case
    {
        int points;
        GLuint primitives;
    };
    // One point draws nothing; n points draw a strip of 2n vertices, 2n - 2 triangles. 120
    // points are more than the shared buffer first holds.
    const Case cases[] = {{1, 0}, {2, 2}, {120, 238}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.points);
        // A new component for each case, so the buffer shared by all trail renderers is what
        // carries over to the next.
        TrailRenderer trails;
        trails.trailObjs.push_back(Row(c.points));
        BindClearedGBuffer(width, height);
        EXPECT_EQ(PrimitivesOf([&] { trails.RenderTrail(&shader); }), c.primitives);
    }
    // The capacity counts points and not vertices: the longest trail drew 240 vertices, and the
    // buffer grew to exactly its 120 points.
    EXPECT_EQ(TrailRenderer::SharedCapacity(), 120u);

    TrailRenderer trails;
    trails.trailObjs.push_back(Row(120));
    BindClearedGBuffer(width, height);
    trails.RenderTrail(&shader);
    // Unlit trail colour, two units high about the x axis, across the whole view.
    for (int x : {2, width / 2, width - 3})
    {
        // Attachment 2 holds the colour, and its fourth channel is -1 where a trail was drawn.
        const auto inside = GBufferPixel(2, x, height / 2);
        EXPECT_FLOAT_EQ(inside[0], 0.25f) << x;
        EXPECT_FLOAT_EQ(inside[2], 0.75f) << x;
        EXPECT_FLOAT_EQ(inside[3], -1.0f) << x;
    }
    // Near the top and bottom edges the fourth channel still has its cleared 0, so the ribbon did
    // not spill over the view's height.
    EXPECT_EQ(GBufferPixel(2, width / 2, height - 2)[3], 0.0f);
    EXPECT_EQ(GBufferPixel(2, width / 2, 1)[3], 0.0f);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    // Binds the default framebuffer again, so later drawing does not land in this G-buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(TrailTextDrawTest, AlphaTrailingAddsTheRibbonToWhatIsThere)
{
    CameraRig rig(Vec3D(0.0f, 0.0f, 10.0f));
    renderer->SetActiveCamera(rig.camera);
    Shader& shader = Program(SDR_TRAILS);
    TrailRenderer trails;
    trails.trailObjs.push_back(Row(120));
    trails.trailObjs[0].AlphaTrailing = true;
    BindClearedGBuffer(width, height);
    // Both draws have the same depth, and a depth test that passes nearer fragments alone would
    // drop the second ribbon instead of adding it.
    glDisable(GL_DEPTH_TEST);
    trails.RenderTrail(&shader);
    trails.RenderTrail(&shader);
    // Two draws add up in every channel: 0.25 + 0.25 = 0.5, 0.5 + 0.5 = 1 and, for the mark, -1 +
    // -1 = -2. A value of -2 survives because the attachment stores floats without clamping.
    const auto twice = GBufferPixel(2, width / 2, height / 2);
    EXPECT_FLOAT_EQ(twice[0], 0.5f);
    EXPECT_FLOAT_EQ(twice[1], 1.0f);
    EXPECT_FLOAT_EQ(twice[3], -2.0f);
    // Blending is switched on for the additive trail and has to be off again afterwards, or the
    // next draws would blend too.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(TrailTextDrawTest, ATexturedTrailTintsItsTextureByItsColourAndAlpha)
{
    CameraRig rig(Vec3D(0.0f, 0.0f, 10.0f));
    renderer->SetActiveCamera(rig.camera);
    Shader& shader = Program(SDR_TRAILS);
    // A single texel gives the same sample at any texture coordinate, so the result does not
    // depend on how the ribbon is mapped.
    const FloatTexture image(1, 1, {{1.0f, 0.5f, 1.0f, 0.5f}});
    Texture texture;
    texture.id = image.Name();
    TrailRenderer trails;
    trails.trailObjs.push_back(Row(120));
    trails.trailObjs[0].tex = &texture;
    BindClearedGBuffer(width, height);
    trails.RenderTrail(&shader);
    const auto tinted = GBufferPixel(2, width / 2, height / 2);
    // Each channel is trail colour times texel times texel alpha: 0.25 * 1 * 0.5 = 0.125, 0.5 *
    // 0.5 * 0.5 = 0.125 and 0.75 * 1 * 0.5 = 0.375. The mark in the fourth channel is not scaled.
    EXPECT_FLOAT_EQ(tinted[0], 0.125f);
    EXPECT_FLOAT_EQ(tinted[1], 0.125f);
    EXPECT_FLOAT_EQ(tinted[2], 0.375f);
    EXPECT_FLOAT_EQ(tinted[3], -1.0f);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Key of the font library entry that SetUp fills by hand and TearDown erases.
constexpr const char* squareFont = "data/fonts/square.ttf";

// One glyph 'A' of 512 x 512 pixels standing on the baseline, its bitmap fully opaque.
class TextDrawTest : public TrailTextDrawTest
{
protected:
    void SetUp() override
    {
        TrailTextDrawTest::SetUp();
        if (IsSkipped())
            return;
        const unsigned char opaque = 255;
        glGenTextures(1, &glyphTexture);
        glBindTexture(GL_TEXTURE_2D, glyphTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &opaque);
        // The texture has one level. With GL's default minifying filter, which uses mipmaps, it
        // would be incomplete and would not sample as opaque.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        FontGlyph glyph;
        glyph.character = 'A';
        glyph.texture = glyphTexture;
        glyph.size = Vec2D(512.0f, 512.0f);
        glyph.bearing = Vec2D(0.0f, 512.0f);
        // The advance counts in 1/64 pixel: 32768 is a step of 512 pixels, the glyph's own width.
        glyph.advance = 512 * 64;
        CanvasSystem::fontLibrary[squareFont].glyphs['A'] = glyph;
        font.fontName = squareFont;

        owner = AllocationFamilyAccess::Allocate<GameObject>();
        // The text starts at its lower left corner, so at a font size of 2 the glyph covers -1 to
        // 1 in x and y and sits in the centre of the view.
        owner->AddComponent<Transform>()->SetWorldPosition(Vec3D(-1.0f, -1.0f, 0.0f));
        Text3DRenderer prototype;
        prototype.font = &font;
        prototype.text = "A";
        prototype.fontSize = 2.0f;
        prototype.emissive = 1.0f;
        prototype.emissiveColor = Color(0.2f, 0.4f, 0.6f, 1.0f);
        prototype.ambient = Color(0.0f, 0.0f, 0.0f, 1.0f);
        // The prototype ends with this function, so the tests use the component that the object
        // returns.
        text = static_cast<Text3DRenderer*>(owner->AddComponent(prototype));
    }

    void TearDown() override
    {
        // The text goes while its owner, its font entry and the GL context still exist; the base
        // TearDown comes last for that reason.
        if (owner)
            owner->RemoveComponent(text);
        delete owner;
        CanvasSystem::fontLibrary.erase(squareFont);
        // Stays 0 after a skip, when no GL call should be made.
        if (glyphTexture)
            glDeleteTextures(1, &glyphTexture);
        TrailTextDrawTest::TearDown();
    }

    // The text component keeps a pointer to this font, so it lives in the fixture and not in
    // SetUp.
    Font font;
    GLuint glyphTexture = 0;
    GameObject* owner = nullptr;
    Text3DRenderer* text = nullptr;
};

TEST_F(TextDrawTest, TheEmissiveColourAndTheObjectIdReachTheGBuffer)
{
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->emissiveTexture, 0u);
    EXPECT_NE(text->vao, 0u);
    CameraRig rig(Vec3D(0.0f, 0.0f, 10.0f));
    Shader& shader = Program(SDR_DEF_MODEL);
    BindClearedGBuffer(width, height);
    text->Render(shader);
    const auto glow = GBufferPixel(4, width / 2, height / 2);
    // The three values are 51, 102 and 153 parts of 255, so even an 8-bit texel would hold them
    // within this tolerance.
    EXPECT_NEAR(glow[0], 0.2f, 1e-3f);
    EXPECT_NEAR(glow[1], 0.4f, 1e-3f);
    EXPECT_NEAR(glow[2], 0.6f, 1e-3f);
    // The id is written as a float, which is exact for whole numbers up to 2^24, so it can be
    // compared without a tolerance.
    EXPECT_EQ(GBufferPixel(5, width / 2, height / 2)[0], static_cast<float>(owner->getID()));
    // The quad spans two units about the centre: the corners stay clear.
    EXPECT_EQ(GBufferPixel(4, 1, 1)[0], 0.0f);

    // A new colour needs no rebuild: the 1 x 1 texture is refilled at each draw.
    text->emissiveColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    // Cleared again, so that pixels of the first draw cannot pass for the second.
    BindClearedGBuffer(width, height);
    text->Render(shader);
    EXPECT_NEAR(GBufferPixel(4, width / 2, height / 2)[0], 1.0f, 1e-3f);
    EXPECT_NEAR(GBufferPixel(4, width / 2, height / 2)[1], 0.0f, 1e-3f);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(TextDrawTest, WithBakedMapsTheTextSamplesBlackAsItsBakedLight)
{
    ASSERT_NE(text, nullptr);
    CameraRig rig(Vec3D(0.0f, 0.0f, 10.0f));
    Shader& shader = Program(SDR_DEF_MODEL);
    // The baked light is exp(sample * 2) - 0.5 per channel: 0.5 for a black sample.
    glUniform1f(shader.GetUniformLoc("LogTransConstant"), 2.0f);
    glUniform1f(shader.GetUniformLoc("shadowConstant"), 0.5f);
    renderer->hasBakeMap = true;
    BindClearedGBuffer(width, height);
    text->Render(shader);
    // The flag belongs to the shared engine. It is reset right after the draw, so the second half
    // and later tests draw without baked light.
    renderer->hasBakeMap = false;
    const auto baked = GBufferPixel(5, width / 2, height / 2);
    EXPECT_FLOAT_EQ(baked[1], 0.5f);
    EXPECT_FLOAT_EQ(baked[3], 0.5f);
    // The fourth channel of attachment 2 tells the lighting apart: 5 for a text with baked light,
    // 1 without, as the second draw shows.
    EXPECT_EQ(GBufferPixel(2, width / 2, height / 2)[3], 5.0f);

    BindClearedGBuffer(width, height);
    text->Render(shader);
    EXPECT_EQ(GBufferPixel(5, width / 2, height / 2)[1], 0.0f);
    EXPECT_EQ(GBufferPixel(2, width / 2, height / 2)[3], 1.0f);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TEST_F(TextDrawTest, OnlyAShadowCastingTextDrawsInTheShadowPass)
{
    ASSERT_NE(text, nullptr);
    Shader& shadow = Program(SDR_SHADOW_MAP);
    // A text casts no shadow until it is told to.
    EXPECT_EQ(PrimitivesOf([&] { text->RenderPrepass(shadow); }), 0u);
    text->castsShadow = true;
    // One glyph is one quad, which is two triangles.
    EXPECT_EQ(PrimitivesOf([&] { text->RenderPrepass(shadow); }), 2u);
    // The renderer's shadow casters include every listed text.
    renderer->m_text3DRendererComp.push_back(text);
    const PointLight light;
    EXPECT_EQ(PrimitivesOf([&] { renderer->DrawShadowCasters(shadow, light); }), 2u);
    // The list holds a bare pointer to the text, which TearDown destroys, so it must not stay
    // listed.
    renderer->m_text3DRendererComp.clear();
    // Disabled, or with nothing to show, it draws in neither pass.
    text->SetIsEnabled(false);
    EXPECT_EQ(PrimitivesOf([&] { text->RenderPrepass(shadow); }), 0u);
    text->SetIsEnabled(true);
    text->setText("");
    Shader& model = Program(SDR_DEF_MODEL);
    EXPECT_EQ(PrimitivesOf([&] { text->Render(model); }), 0u);
    EXPECT_EQ(DrainErrors(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace
