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

void UseWidgetBlending()
{
    if (!GraphicEngine::HasGLObjects())
        return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

namespace
{
// Whether the blending in force leaves the target as it is where the source's alpha is 0.
bool BlendingKeepsTargetUnderClearSource()
{
    if (!glIsEnabled(GL_BLEND))
        return false;
    GLint equation[2] = {0, 0};
    GLint source[2] = {0, 0};
    GLint target[2] = {0, 0};
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &equation[0]);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &equation[1]);
    glGetIntegerv(GL_BLEND_SRC_RGB, &source[0]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &source[1]);
    glGetIntegerv(GL_BLEND_DST_RGB, &target[0]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &target[1]);
    // The source's colour is taken times its alpha, its alpha times anything; the target's times
    // one minus the source's alpha (or one), all added.
    const bool colourScaled = source[0] == GL_SRC_ALPHA;
    const bool alphaScaled = source[1] == GL_SRC_ALPHA || source[1] == GL_ONE || source[1] == GL_ZERO;
    const auto keeps = [](GLint factor) { return factor == GL_ONE_MINUS_SRC_ALPHA || factor == GL_ONE; };
    return equation[0] == GL_FUNC_ADD && equation[1] == GL_FUNC_ADD && colourScaled && alphaScaled &&
           keeps(target[0]) && keeps(target[1]);
}
} // namespace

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
    if (!(color.a == 0.0f && BlendingKeepsTargetUnderClearSource()))
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}
