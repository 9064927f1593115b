/*
 * Lays out a string as textured glyph quads in the object's local space and draws them in a
 * prepass and a main pass. setText looks the characters up in the shared font library and
 * updateVBO lays them out and uploads the vertices, so a change of text, font, size or alignment
 * has to go through setText. Waking creates the GL objects and, except for archetypes, lists the
 * component with the graphic engine; destroying undoes both. Colours and dissolve values are read
 * at draw time and need no rebuild.
 */
#include "vesperengines/components/text3drenderer.h"

#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/engines/assetengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/font.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/shader.h"
#include "systems/graphics/texture.h"
#include "vesperengines/components/particlesimulation.h"
#include "vesperengines/components/textescape.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{
// Glyphs are rasterised at a pixel height of 512: one pixel is fontSize / 512 world units.
constexpr float pixelScale = 0.001953125f;

// The key of the font's glyphs in the canvas system's library: the path it was loaded from.
std::string FontKey(const Font& font)
{
    // The same key is written out by onSerialize and passed to the asset engine on loading, so it
    // has to work as a font path too.
    return font.fontName.empty() ? font.GetFilePath() : font.fontName;
}

void UploadColour(unsigned int texture, float r, float g, float b)
{
    const float texel[3] = {r, g, b};
    glBindTexture(GL_TEXTURE_2D, texture);
    // A single texel in 32-bit float, so colour values above 1 are stored without clamping. The
    // texture stays bound to the active unit.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB32F, 1, 1, 0, GL_RGB, GL_FLOAT, texel);
}

unsigned int MakeColourTexture(float r, float g, float b)
{
    unsigned int texture = 0;
    glGenTextures(1, &texture);
    UploadColour(texture, r, g, b);
    // Without filters of its own a texture without mipmaps is incomplete, and Mesa samples it as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

void SetMatrix(const Shader& shader, const char* name, const Mtx44& matrix)
{
    // GL_TRUE has GL transpose the matrix while reading it, as its rows are stored one after the
    // other. The shader's program must be current.
    glUniformMatrix4fv(shader.GetUniformLoc(name), 1, GL_TRUE, matrix.m);
}

Mtx44 WorldMatrixOf(const GameObject* owner)
{
    // An object without an owner or a transform is drawn with a default-constructed matrix.
    const Transform* transform = owner != nullptr ? owner->GetTransform() : nullptr;
    return transform != nullptr ? transform->getTransformMatrix() : Mtx44();
}

// Draws each glyph's six vertices of the bound vertex array with its alpha texture on alphaUnit,
// the dissolve texture on unit 6 when there is one; leaves unit 0 active and no array bound.
void DrawGlyphs(const Shader& shader, const Texture* dissolveTexture, const std::vector<FontGlyph*>& glyphs,
                int alphaUnit)
{
    if (dissolveTexture != nullptr)
    {
        glActiveTexture(GL_TEXTURE6);
        glBindTexture(GL_TEXTURE_2D, dissolveTexture->id);
        glUniform1i(shader.GetUniformLoc("texture_Dissolve"), 6);
    }
    const int alpha = shader.GetUniformLoc("texture_Alpha");
    for (std::size_t i = 0; i < glyphs.size(); ++i)
    {
        // Line breaks are skipped, but they still own six vertices in the buffer, so the offset 6
        // * i holds. In "A\nB" the B is glyph 2 and starts at vertex 12.
        if (glyphs[i]->character == '\n')
            continue;
        glActiveTexture(GL_TEXTURE0 + alphaUnit);
        glBindTexture(GL_TEXTURE_2D, glyphs[i]->texture);
        glUniform1i(alpha, alphaUnit);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(6 * i), 6);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
}
} // namespace

// [SECTION] Copy

Text3DRenderer::Text3DRenderer(const Text3DRenderer& other)
    : Component(other), text(other.text), font(other.font), dissolveTexture(other.dissolveTexture),
      fontSize(other.fontSize), textAlignment(other.textAlignment), castsShadow(other.castsShadow),
      ambient(other.ambient), emissiveColor(other.emissiveColor), diffuse(other.diffuse), emissive(other.emissive),
      dissolve(other.dissolve), dissolveEdgeCount(other.dissolveEdgeCount), dissolveEdgeColor(other.dissolveEdgeColor),
      vertices(other.vertices), glyphs(other.glyphs)
{
}

// GL names are not taken over: two components holding the same names would each delete them. This
// one's own objects are released, so it is not drawable until it wakes again. The glyph pointers
// are shared, as they refer to the font library. Without the self-assignment check the component
// would lose its own GL objects.
Text3DRenderer& Text3DRenderer::operator=(const Text3DRenderer& other)
{
    if (this == &other)
        return *this;
    ReleaseGL();
    Component::operator=(other);
    text = other.text;
    font = other.font;
    dissolveTexture = other.dissolveTexture;
    fontSize = other.fontSize;
    textAlignment = other.textAlignment;
    castsShadow = other.castsShadow;
    ambient = other.ambient;
    emissiveColor = other.emissiveColor;
    diffuse = other.diffuse;
    emissive = other.emissive;
    dissolve = other.dissolve;
    dissolveEdgeCount = other.dissolveEdgeCount;
    dissolveEdgeColor = other.dissolveEdgeColor;
    vertices = other.vertices;
    glyphs = other.glyphs;
    return *this;
}

Text3DRenderer::~Text3DRenderer()
{
    ReleaseGL();
}

void Text3DRenderer::ReleaseGL()
{
    // Without a context nothing can be deleted, but the names are still reset to 0, so a repeated
    // call finds nothing left to delete.
    if (HasGLContext())
    {
        if (vbo != 0)
            glDeleteBuffers(1, &vbo);
        if (vao != 0)
            glDeleteVertexArrays(1, &vao);
        if (emissiveTexture != 0)
            glDeleteTextures(1, &emissiveTexture);
        if (lightMapTexture != 0)
            glDeleteTextures(1, &lightMapTexture);
    }
    vao = 0;
    vbo = 0;
    emissiveTexture = 0;
    lightMapTexture = 0;
}

// [SECTION] Lifecycle

void Text3DRenderer::VirtualOnAwake()
{
    // A second wake makes its objects afresh rather than leaking the first ones.
    ReleaseGL();
    // Without a context the names stay 0; the text is still laid out, only never uploaded or
    // drawn.
    if (HasGLContext())
    {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        emissiveTexture = MakeColourTexture(emissiveColor.r, emissiveColor.g, emissiveColor.b);
        lightMapTexture = MakeColourTexture(0.0f, 0.0f, 0.0f);
        glBindVertexArray(0);
    }
    const bool listed = !IsObjectAnArchetype();
    if (listed)
        ParticleSimulation::Join(GraphicEngine::GetGraphicEngine()->m_text3DRendererComp, this);
    // setText throws on a character the font lacks. By then the component is already listed and
    // owns GL objects, so both steps are undone before the exception goes on.
    try
    {
        setText(text);
    }
    catch (...)
    {
        // The component is about to be discarded: it must never be drawn.
        if (listed)
            if (GraphicEngine* renderer = GraphicEngine::GetExisting())
                ParticleSimulation::Leave(renderer->m_text3DRendererComp, this);
        ReleaseGL();
        throw;
    }
}

void Text3DRenderer::VirtualOnDestroy()
{
    ReleaseGL();
    // Archetypes never joined the list. The engine may already be gone, in which case there is no
    // list to leave.
    if (!IsObjectAnArchetype())
        if (GraphicEngine* renderer = GraphicEngine::GetExisting())
            ParticleSimulation::Leave(renderer->m_text3DRendererComp, this);
}

// [SECTION] Text and layout

void Text3DRenderer::setText(const std::string& value)
{
    // The text is stored even without a font, and the layout then waits for a later call. On a
    // refused character the new text is already stored, while glyphs and vertices still hold the
    // previous layout.
    text = value;
    if (font == nullptr)
        return;
    // A path never loaded gives an empty table, so every character is refused.
    FontFaceData& face = CanvasSystem::fontLibrary[FontKey(*font)];
    // Collected on the side, so that glyphs is replaced only once every character has been found.
    std::vector<FontGlyph*> found;
    found.reserve(text.size());
    for (char c : text)
    {
        // Lookup goes byte by byte, and a line break needs an entry in the table like any other
        // character.
        const auto entry = face.glyphs.find(c);
        if (entry == face.glyphs.end())
            throw std::runtime_error(std::string("Trying to print non-existent character [") + c + "]");
        // Points into the library's table, so that entry must stay in place for as long as this
        // component uses it.
        found.push_back(&entry->second);
    }
    glyphs = std::move(found);
    updateVBO();
}

// Two passes over the glyphs: the first measures each line, because centring and right alignment
// need the widest one, and the second places the quads.
void Text3DRenderer::LayOut()
{
    const float scale = fontSize * pixelScale;
    vertices.clear();
    vertices.reserve(glyphs.size() * 6);

    // Widths add whole-pixel advances cut to whole units; the pen below moves by the uncut ones.
    std::vector<float> widths;
    float width = 0.0f;
    // The shift by 6 turns an advance in 1/64 pixels into whole pixels. At font size 64 the scale
    // is 0.125, so an advance of 19200 is 300 pixels: 37 units in the width, 37.5 for the pen.
    for (const FontGlyph* glyph : glyphs)
    {
        if (glyph->character == '\n')
        {
            widths.push_back(width);
            width = 0.0f;
        }
        else
            width += std::trunc(static_cast<float>(glyph->advance >> 6) * scale);
    }
    // The last line has no break to close it. This push also means widths is never empty, which
    // max_element relies on when its result is dereferenced.
    widths.push_back(width);
    const float widest = *std::max_element(widths.begin(), widths.end());

    float penX = 0.0f;
    float penY = 0.0f;
    std::size_t line = 0;
    for (const FontGlyph* glyph : glyphs)
    {
        float shift = 0.0f;
        if (line < widths.size())
        {
            // With a widest line of 100, a line of 40 moves by 30 when centred and by 60 when
            // right-aligned. Left-aligned lines stay at 0.
            if (textAlignment == TextAlignment::CenterAlign)
                shift = (widest - widths[line]) / 2.0f;
            else if (textAlignment == TextAlignment::RightAlign)
                shift = widest - widths[line];
        }
        const float x0 = scale * glyph->bearing.x + penX + shift;
        // The bottom edge, below the baseline by the part of the glyph that hangs under it. With
        // height 300, bearing 200, scale 0.125 and the pen at 0, the quad runs from -12.5 to 25.
        const float y0 = penY - (glyph->size.y - glyph->bearing.y) * scale;
        const float y1 = y0 + glyph->size.y * scale;
        const float x1 = x0 + glyph->size.x * scale;
        // Two triangles, counter-clockwise when seen from +z. The v coordinate is 0 at the top
        // edge and 1 at the bottom.
        const float corners[6][4] = {{x0, y1, 0.0f, 0.0f}, {x0, y0, 0.0f, 1.0f}, {x1, y0, 1.0f, 1.0f},
                                     {x0, y1, 0.0f, 0.0f}, {x1, y0, 1.0f, 1.0f}, {x1, y1, 1.0f, 0.0f}};
        for (const auto& corner : corners)
        {
            Vertex vertex;
            vertex.position = Vec3D(corner[0], corner[1], 0.0f);
            vertex.normal = Vec3D(0.0f, 0.0f, 1.0f);
            vertex.texCoords = Vec2D(corner[2], corner[3]);
            vertex.tangent = Vec3D(0.0f, 0.0f, 0.0f);
            vertices.push_back(vertex);
        }
        // Checked after the quad is stored, so that a line break fills its six vertices as
        // DrawGlyphs expects.
        if (glyph->character == '\n')
        {
            penX = 0.0f;
            // 512 pixels times the scale is exactly the font size, so lines are one font size
            // apart.
            penY -= 512.0f * scale;
            ++line;
        }
        else
            penX += static_cast<float>(glyph->advance >> 6) * scale;
    }
}

void Text3DRenderer::updateVBO()
{
    if (font == nullptr)
        return;
    LayOut();
    // The vertices are rebuilt even when there is nowhere to upload them.
    if (vao == 0 || vbo == 0 || !HasGLContext())
        return;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The byte offsets below are written by hand and must follow the layout of Vertex; a field
    // added or moved there has to be carried over here. The vertex array records the pointers
    // together with the buffer bound now, so drawing needs only the array.
    constexpr GLsizei stride = sizeof(Vertex);
    const auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, at(24));
    glEnableVertexAttribArray(3);
    // The integer variant hands the four values to the shader as integers; the plain call would
    // convert them to floats.
    glVertexAttribIPointer(3, 4, GL_INT, stride, at(44));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(60));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 3, GL_FLOAT, GL_FALSE, stride, at(32));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// [SECTION] Drawing

bool Text3DRenderer::Drawable() const
{
    // A nonzero vao means that waking got as far as creating the GL objects.
    return font != nullptr && !text.empty() && IsComponentRunning() && vao != 0 && HasGLContext();
}

void Text3DRenderer::RenderPrepass(const Shader& shader)
{
    // Text that casts no shadow is left out of this pass altogether.
    if (!Drawable() || !castsShadow)
        return;
    glUniform2f(shader.GetUniformLoc("tiling"), 1.0f, 1.0f);
    glUniform1i(shader.GetUniformLoc("Anim"), 0);
    glUniform1i(shader.GetUniformLoc("hasAlpha"), 1);
    glUniform1i(shader.GetUniformLoc("hasDissolve"), dissolveTexture != nullptr ? 1 : 0);
    glUniform1f(shader.GetUniformLoc("dissVal"), dissolve);
    SetMatrix(shader, "modelMtx", WorldMatrixOf(GetGameObject()));
    glBindVertexArray(vao);
    // Glyph quads are flat and have to show from both sides. Culling and sRGB conversion are still
    // off when this method returns.
    glDisable(GL_CULL_FACE);
    glDisable(GL_FRAMEBUFFER_SRGB);
    DrawGlyphs(shader, dissolveTexture, glyphs, 5);
}

void Text3DRenderer::Render(const Shader& shader)
{
    if (!Drawable())
        return;
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, emissiveTexture);
    const float texel[3] = {emissiveColor.r, emissiveColor.g, emissiveColor.b};
    // Overwrites the single texel on every draw, so a new emissiveColor shows at once. The storage
    // must already exist, which MakeColourTexture sees to on waking.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGB, GL_FLOAT, texel);
    const GraphicEngine* renderer = GraphicEngine::GetExisting();
    const bool baked = renderer != nullptr && renderer->hasBakeMap;
    if (baked)
    {
        // The text carries no baked light of its own, so it supplies a black texel as its light
        // map.
        glActiveTexture(GL_TEXTURE7);
        glBindTexture(GL_TEXTURE_2D, lightMapTexture);
        glUniform1i(shader.GetUniformLoc("texture_Lightmap"), 7);
    }

    glBindVertexArray(vao);
    glUniform1i(shader.GetUniformLoc("Anim"), 0);
    SetMatrix(shader, "modelMtx", WorldMatrixOf(GetGameObject()));
    const float identity[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    glUniformMatrix3fv(shader.GetUniformLoc("normalMtx"), 1, GL_TRUE, identity);
    // Emissive and alpha from the text's own textures, the light map only with baked maps.
    const int checks[7] = {0, 0, 1, 0, 1, 1, baked ? 1 : 0};
    glUniform1iv(shader.GetUniformLoc("textureChecks"), 7, checks);
    glUniform2f(shader.GetUniformLoc("tiling"), 1.0f, 1.0f);
    glUniform3f(shader.GetUniformLoc("diffuse"), diffuse.r, diffuse.g, diffuse.b);
    glUniform3f(shader.GetUniformLoc("specular"), 0.0f, 0.0f, 0.0f);
    glUniform3f(shader.GetUniformLoc("ambient"), ambient.r, ambient.g, ambient.b);
    glUniform1f(shader.GetUniformLoc("shininess"), 0.0f);
    glUniform1f(shader.GetUniformLoc("emissive"), emissive);
    glUniform1f(shader.GetUniformLoc("normBlend"), 0.0f);
    glUniform1f(shader.GetUniformLoc("dissolve"), dissolve);
    glUniform3f(shader.GetUniformLoc("dissolveEdgeColor"), dissolveEdgeColor.r, dissolveEdgeColor.g,
                dissolveEdgeColor.b);
    glUniform1i(shader.GetUniformLoc("dissolveEdgeCount"), dissolveEdgeCount);
    glUniform1f(shader.GetUniformLoc("blend1"), 0.0f);
    glUniform1f(shader.GetUniformLoc("blend2"), 0.0f);
    glUniform1f(shader.GetUniformLoc("objID"), static_cast<float>(static_cast<std::uint32_t>(GetGameObject()->getID())));
    glUniform4f(shader.GetUniformLoc("colorModulation"), 1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_CULL_FACE);
    glDisable(GL_FRAMEBUFFER_SRGB);

    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, emissiveTexture);
    glUniform1i(shader.GetUniformLoc("texture_Emissive"), 5);
    // Alpha takes unit 4 because unit 5 holds the emissive texture here. The prepass binds no
    // emissive texture and uses 5 for alpha.
    DrawGlyphs(shader, dissolveTexture, glyphs, 4);
}

// [SECTION] Editor and stored form

void Text3DRenderer::editorVarCallback(const ClassMemberVarData& member)
{
    const std::string& name = member.name;
    // Only these members change the glyphs or their placement. A character the font lacks makes
    // setText throw out of this callback.
    if (name == "text" || name == "font" || name == "fontSize" || name == "textAlignment")
        setText(text);
}

void Text3DRenderer::onSerialize(DataObject& element)
{
    // Unset assets write no entry, and onUnserialize leaves the current value alone when an entry
    // is absent.
    if (font != nullptr)
        element.set("font", FontKey(*font));
    if (dissolveTexture != nullptr)
        element.set("dissolveTexture", dissolveTexture->GetFilePath());
    element.set("text", TextEscape::Escape(text));
}

void Text3DRenderer::onUnserialize(const DataObject& element)
{
    if (element.exists("text"))
        text = TextEscape::Unescape(element.get("text", ""));
    if (element.exists("font"))
        font = AssetEngine::Load<Font>(element.get("font", ""));
    if (element.exists("dissolveTexture"))
        dissolveTexture = AssetEngine::Load<Texture>(element.get("dissolveTexture", ""));
    // Comes last, as it needs both the text and the font read above; without a font it only keeps
    // the text.
    setText(text);
}
