#include "systems/graphics/2d/flatquad.h"

#include "systems/core/math/color.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec2d.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/texture.h"
#include "systems/graphics/uniformlocation.h"
#include "vesperengines/components/canvas.h"

#include <GL/glew.h>

#include <cmath>
#include <optional>

void UseWidgetBlending()
{
    if (!GraphicEngine::HasGLObjects())
        return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

namespace
{
// The blending in force: whether it is on, and its equations and factors for colour and alpha.
struct Blending
{
    bool on = false;
    GLint equation[2] = {0, 0};
    GLint source[2] = {0, 0};
    GLint target[2] = {0, 0};
};

Blending BlendingInForce()
{
    Blending blending;
    blending.on = glIsEnabled(GL_BLEND) == GL_TRUE;
    if (!blending.on)
        return blending;
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blending.equation[0]);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blending.equation[1]);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blending.source[0]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blending.source[1]);
    glGetIntegerv(GL_BLEND_DST_RGB, &blending.target[0]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blending.target[1]);
    return blending;
}

// Whether the blending leaves the target as it is where the source's alpha is 0.
bool KeepsTargetUnderClearSource(const Blending& b)
{
    // The source's colour is taken times its alpha, its alpha times anything; the target's times
    // one minus the source's alpha (or one), all added.
    const bool colourScaled = b.source[0] == GL_SRC_ALPHA;
    const bool alphaScaled = b.source[1] == GL_SRC_ALPHA || b.source[1] == GL_ONE || b.source[1] == GL_ZERO;
    const auto keeps = [](GLint factor) { return factor == GL_ONE_MINUS_SRC_ALPHA || factor == GL_ONE; };
    return b.on && b.equation[0] == GL_FUNC_ADD && b.equation[1] == GL_FUNC_ADD && colourScaled && alphaScaled &&
           keeps(b.target[0]) && keeps(b.target[1]);
}

// Whether the blending gives the source itself where the source's alpha is 1: its colour times
// one, the target's times zero, and an alpha of one.
bool ReplacesTargetUnderOpaqueSource(const Blending& b)
{
    const auto one = [](GLint factor) { return factor == GL_SRC_ALPHA || factor == GL_ONE; };
    return b.on && b.equation[0] == GL_FUNC_ADD && b.equation[1] == GL_FUNC_ADD && one(b.source[0]) &&
           one(b.source[1]) && b.target[0] == GL_ONE_MINUS_SRC_ALPHA && b.target[1] == GL_ONE_MINUS_SRC_ALPHA;
}

// Whether the bound 2D texture's first level has no alpha, so it samples with an alpha of 1.
bool BoundTextureIsOpaque()
{
    GLint alphaBits = 1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    return alphaBits == 0;
}

bool IsMipmapFilter(GLint filter)
{
    return filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_LINEAR_MIPMAP_NEAREST ||
           filter == GL_NEAREST_MIPMAP_LINEAR || filter == GL_LINEAR_MIPMAP_LINEAR;
}

// What decides every texel of a target that an opaque quad, drawn unblended, covers whole: the
// picture does not depend on what the target held before.
struct FullTargetQuad
{
    GLuint texture = 0;
    unsigned int texturesLoaded = 0;
    GLint minFilter = 0;
    GLint magFilter = 0;
    GLint wrap[2] = {0, 0};
    GLint program = 0;
    GLuint target = 0;
    GLint targetFormat = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    float transform[16] = {};
    float color[4] = {};
    bool flipX = false;

    bool operator==(const FullTargetQuad&) const = default;
};

// The picture of the last full-target quad drawn, kept to be copied back while the same quad is
// drawn again: the menu's background, magnified from a small image sixty times a second, changes
// a few times a second.
struct KeptQuad
{
    FullTargetQuad drawn;
    GLuint copy = 0;
};
KeptQuad kept;

// The quad of texture (bound, sampled with the filters given) under transform (row-major, to clip
// space, unturned) in colour, when it covers every pixel of the bound draw target's one colour
// texture, the viewport in force, and nothing but the colour of its first draw buffer is written.
std::optional<FullTargetQuad> FullTargetOf(const Mtx44& transform, const GLint* viewport, const Texture& texture,
                                           const Color& color, bool flipX, GLint minFilter, GLint magFilter)
{
    const float* m = transform.m;
    const bool flat = m[1] == 0.0f && m[4] == 0.0f && m[8] == 0.0f && m[9] == 0.0f && m[12] == 0.0f &&
                      m[13] == 0.0f && m[14] == 0.0f && m[15] == 1.0f && std::fabs(m[11]) < 1.0f;
    // The unit quad's corners are at half a unit from its centre.
    if (!flat || 0.5f * std::fabs(m[0]) - std::fabs(m[3]) < 1.0f || 0.5f * std::fabs(m[5]) - std::fabs(m[7]) < 1.0f)
        return std::nullopt;
    if (glIsEnabled(GL_SCISSOR_TEST) || glIsEnabled(GL_STENCIL_TEST) || glIsEnabled(GL_RASTERIZER_DISCARD))
        return std::nullopt;
    GLboolean mask[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    GLint first = GL_NONE;
    GLint second = GL_NONE;
    glGetIntegerv(GL_DRAW_BUFFER0, &first);
    glGetIntegerv(GL_DRAW_BUFFER1, &second);
    if (!mask[0] || !mask[1] || !mask[2] || !mask[3] || framebuffer == 0 || first != GL_COLOR_ATTACHMENT0 ||
        second != GL_NONE)
        return std::nullopt;
    GLint type = GL_NONE;
    GLint name = 0;
    GLint level = -1;
    GLint layered = GL_TRUE;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    if (type != GL_TEXTURE)
        return std::nullopt;
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_TEXTURE_LEVEL, &level);
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                          GL_FRAMEBUFFER_ATTACHMENT_LAYERED, &layered);
    if (level != 0 || layered != GL_FALSE || glIsTexture(static_cast<GLuint>(name)) != GL_TRUE)
        return std::nullopt;

    FullTargetQuad quad;
    quad.target = static_cast<GLuint>(name);
    for (int i = 0; i < 4; ++i)
        quad.viewport[i] = viewport[i];
    // The engine's targets are 2D textures without mipmaps (only a complete texture is copied);
    // the viewport must be the whole of one.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, quad.target);
    GLint width = 0;
    GLint height = 0;
    GLint targetFilter = GL_NEAREST_MIPMAP_LINEAR;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &quad.targetFormat);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &targetFilter);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (IsMipmapFilter(targetFilter) || quad.viewport[0] != 0 || quad.viewport[1] != 0 || quad.viewport[2] != width ||
        quad.viewport[3] != height || width <= 0 || height <= 0)
        return std::nullopt;
    glGetIntegerv(GL_CURRENT_PROGRAM, &quad.program);
    for (int i = 0; i < 16; ++i)
        quad.transform[i] = m[i];
    quad.texture = texture.id;
    quad.texturesLoaded = TexturesLoaded();
    quad.minFilter = minFilter;
    quad.magFilter = magFilter;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &quad.wrap[0]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &quad.wrap[1]);
    quad.color[0] = color.r;
    quad.color[1] = color.g;
    quad.color[2] = color.b;
    quad.color[3] = color.a;
    quad.flipX = flipX;
    return quad;
}

void CopyWhole(GLuint from, GLuint to, const GLint* viewport)
{
    glCopyImageSubData(from, GL_TEXTURE_2D, 0, 0, 0, 0, to, GL_TEXTURE_2D, 0, 0, 0, 0, viewport[2], viewport[3], 1);
}

// Keeps the target's picture just drawn by quad.
void Keep(const FullTargetQuad& quad)
{
    const bool sameStorage = kept.copy != 0 && kept.drawn.targetFormat == quad.targetFormat &&
                             kept.drawn.viewport[2] == quad.viewport[2] && kept.drawn.viewport[3] == quad.viewport[3];
    if (!sameStorage)
    {
        if (kept.copy != 0)
            glDeleteTextures(1, &kept.copy);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGenTextures(1, &kept.copy);
        glBindTexture(GL_TEXTURE_2D, kept.copy);
        glTexStorage2D(GL_TEXTURE_2D, 1, static_cast<GLenum>(quad.targetFormat), quad.viewport[2], quad.viewport[3]);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }
    CopyWhole(quad.target, kept.copy, quad.viewport);
    kept.drawn = quad;
}
} // namespace

void ReleaseKeptFlatQuad()
{
    if (kept.copy != 0 && HasGLContext())
        glDeleteTextures(1, &kept.copy);
    kept = KeptQuad();
}

bool QuadOnlyMagnifies(const Mtx44& transform, int textureWidth, int textureHeight, int viewportWidth,
                       int viewportHeight)
{
    const float* m = transform.m;
    if (textureWidth <= 0 || textureHeight <= 0 || m[1] != 0.0f || m[4] != 0.0f || m[12] != 0.0f ||
        m[13] != 0.0f || m[14] != 0.0f || m[15] != 1.0f)
        return false;
    // Pixels a texel spans along each axis; the margin keeps the rasteriser's level estimate,
    // which rounds, clear of the first level's edge.
    constexpr float margin = 1.05f;
    const float across = std::fabs(m[0]) * 0.5f * static_cast<float>(viewportWidth) / static_cast<float>(textureWidth);
    const float up = std::fabs(m[5]) * 0.5f * static_cast<float>(viewportHeight) / static_cast<float>(textureHeight);
    return across >= margin && up >= margin;
}

void DrawFlatQuad(const Mtx44& world, const Vec2D& position, const Texture& texture, const Color& color, bool flipX,
                  const Canvas& canvas, bool keepZ)
{
    if (!GraphicEngine::HasGLObjects())
        return;
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    renderer->_UseShader(SDR_SPRITE2D);
    const Shader& shader = renderer->m_shaderMap[SDR_SPRITE2D];
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);

    const float rx = canvas.workingResolution.x;
    const float ry = canvas.workingResolution.y;
    Mtx44 m = world;
    m.m[0] = m.m[0] * static_cast<float>(texture.width) * 2.0f / rx;
    m.m[5] = m.m[5] * static_cast<float>(texture.height) * 2.0f / ry;
    m.m[3] = position.x * 2.0f / rx;
    m.m[7] = position.y * 2.0f / ry;
    if (!keepZ)
        m.m[11] = 0.0f;

    static UniformLocation texLocation("tex");
    static UniformLocation flipXLocation("flipX");
    static UniformLocation colorLocation("color");
    static UniformLocation transformLocation("transform");
    glUniform1i(texLocation.In(shader), 0);
    glUniform1i(flipXLocation.In(shader), flipX ? 1 : 0);
    glUniform4f(colorLocation.In(shader), color.r, color.g, color.b, color.a);
    // Row-major here, so GL transposes it on upload.
    glUniformMatrix4fv(transformLocation.In(shader), 1, GL_TRUE, m.m);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glBindVertexArray(CanvasSystem::VAO);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // A quad of no opacity under the widgets' blending changes no texel, colour or alpha: the
    // screen fades wait over the whole screen at alpha 0.
    const Blending blending = BlendingInForce();
    if (!(color.a == 0.0f && KeepsTargetUnderClearSource(blending)))
    {
        // An opaque quad under the widgets' blending gives its own colour: drawn unblended, the
        // rasteriser need not read the target (the menu's full-screen background).
        const bool unblended = color.a == 1.0f && BoundTextureIsOpaque() && ReplacesTargetUnderOpaqueSource(blending);
        if (unblended)
            glDisable(GL_BLEND);
        // Where every texel covers more than a pixel the mipmaps are never read: sampling
        // without them spares the rasteriser the level estimate of every pixel.
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLint minFilter = GL_NEAREST;
        GLint magFilter = GL_NEAREST;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        const bool levelZero = IsMipmapFilter(minFilter) &&
                               QuadOnlyMagnifies(m, texture.width, texture.height, viewport[2], viewport[3]);
        if (levelZero)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, magFilter);
        const GLint sampled = levelZero ? magFilter : minFilter;
        const std::optional<FullTargetQuad> full =
            unblended ? FullTargetOf(m, viewport, texture, color, flipX, sampled, magFilter) : std::nullopt;
        if (full && kept.copy != 0 && kept.drawn == *full)
            CopyWhole(kept.copy, full->target, full->viewport);
        else
        {
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
            if (full)
                Keep(*full);
        }
        if (levelZero)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
        if (unblended)
            glEnable(GL_BLEND);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}
