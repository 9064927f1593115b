/*
 * Gives a point light its shadow cube map and sends its values to the shaders. InitShadowMap
 * creates the depth cube, BindShadow prepares a pass that fills it, and UpdateLight with
 * ReadShadowTexture supplies the lighting pass that samples it. Uniform locations are cached for
 * all point lights together and fetched again when LightSupport::locationGeneration changes. The
 * uniform calls act on the current program, so the matching shader must be in use first.
 */
#include "systems/graphics/pointlight.h"

#include "systems/graphics/graphicengine.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/shader.h"

#include <GL/glew.h>

namespace
{
// Looked up once in the point program (and the cube shadow program) for every point light.
struct Locations
{
    // Compared with LightSupport::locationGeneration; a difference makes UpdateLight fetch every
    // location again.
    unsigned generation = ~0u;
    int activeShadow, bias, lightPos, lightColor, farPlane, shadowColor, shadowStrength, lightRadius, inBaking;
} lighting;

struct ShadowLocations
{
    unsigned generation = ~0u;
    int shadowMatrices, lightPos, farPlane;
} shadowing;

constexpr float farPlane = 100000.0f;

// Leaves out m_shdCube, because copying the struct would make two lights hold the same texture
// handle. The constructor and the assignment leave the maps to LightSupport.
void CopySettings(PointLight& to, const PointLight& from)
{
    to.shadowColor = from.shadowColor;
    to.shadowStrength = from.shadowStrength;
    to.lightRad = from.lightRad;
    to.bias = from.bias;
}
} // namespace

PointLight::PointLight() : Light(Point) {}

PointLight::PointLight(const PointLight& other) : Light(other)
{
    CopySettings(*this, other);
    LightSupport::MakeMapsOfCopy(*this);
}

PointLight& PointLight::operator=(const PointLight& other)
{
    return LightSupport::AssignCopy(*this, other, CopySettings);
}

PointLight::~PointLight()
{
    DeleteShadowMap();
}

void PointLight::InitShadowMap()
{
    // Without a usable GL the map stays uninitialised, so a later call can still create it.
    if (m_shdCube.initialised || !LightSupport::CanCallGL())
        return;
    if (!pointShadowFbo)
        glGenFramebuffers(1, &pointShadowFbo);
    const GLsizei size = static_cast<GLsizei>(PointShadowSize(CurrentShadowQuality()));
    glGenTextures(1, &m_shdCube.texture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, m_shdCube.texture);
    // The six face targets have consecutive enum values, so adding 0 to 5 reaches each one. The
    // null data pointer reserves storage without uploading anything.
    for (GLenum face = 0; face < 6; ++face)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_DEPTH_COMPONENT, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_FLOAT, nullptr);
    LightSupport::SetShadowSampling(GL_TEXTURE_CUBE_MAP, GL_NEAREST, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, pointShadowFbo);
    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, m_shdCube.texture, 0);
    LightSupport::FinishShadowFramebuffer("Shadowcubemap Frame buffer error, status: ", GL_TEXTURE_CUBE_MAP);
    m_shdCube.initialised = true;
}

void PointLight::DeleteShadowMap()
{
    LightSupport::ForgetShadowMap(m_shdCube);
}

void PointLight::ShadowMatrices(Mtx44 (&matrices)[6]) const
{
    Mtx44 translation;
    mtx44Translate(translation, -getLightPos());
    // Read from right to left: move the light to the origin, turn towards the face, then project.
    for (int face = 0; face < 6; ++face)
        matrices[face] = pointShadowProjection * cubeFaceViews[face] * translation;
}

void PointLight::BindShadow(const Shader& shader)
{
    // The locations belong to one program, so passing another shader without a new generation
    // would use the wrong ones.
    if (shadowing.generation != LightSupport::locationGeneration)
    {
        shadowing.generation = LightSupport::locationGeneration;
        shadowing.shadowMatrices = shader.GetUniformLoc("shadowMatrices");
        shadowing.lightPos = shader.GetUniformLoc("LightPos");
        shadowing.farPlane = shader.GetUniformLoc("farPlane");
    }
    // Acts on the framebuffer bound at this moment, so the caller must bind the shadow framebuffer
    // first. Attaching the whole cube makes it layered, and the one clear below resets all six
    // faces.
    glFramebufferTexture(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, m_shdCube.texture, 0);
    glClear(GL_DEPTH_BUFFER_BIT);
    const GLsizei size = static_cast<GLsizei>(PointShadowSize(CurrentShadowQuality()));
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    Mtx44 matrices[6];
    ShadowMatrices(matrices);
    // GL_TRUE transposes each matrix on upload. Passing only matrices[0].m works because the six
    // matrices lie next to each other in memory.
    glUniformMatrix4fv(shadowing.shadowMatrices, 6, GL_TRUE, matrices[0].m);
    const Vec3D position = getLightPos();
    glUniform3f(shadowing.lightPos, position.x, position.y, position.z);
    glUniform1f(shadowing.farPlane, farPlane);
}

void PointLight::UnbindShadow()
{
    LightSupport::WindowViewport();
}

void PointLight::UpdateLight(const Shader& shader)
{
    if (lighting.generation != LightSupport::locationGeneration)
    {
        lighting.generation = LightSupport::locationGeneration;
        lighting.activeShadow = shader.GetUniformLoc("activeShadow");
        lighting.bias = shader.GetUniformLoc("bias");
        lighting.lightPos = shader.GetUniformLoc("LightPos");
        lighting.lightColor = shader.GetUniformLoc("LightColor");
        lighting.farPlane = shader.GetUniformLoc("farPlane");
        lighting.shadowColor = shader.GetUniformLoc("shadowColor");
        lighting.shadowStrength = shader.GetUniformLoc("shadowStrength");
        lighting.lightRadius = shader.GetUniformLoc("lightRadius");
        lighting.inBaking = shader.GetUniformLoc("inBaking");
    }
    glUniform1i(lighting.activeShadow, m_activeShadow && LightSupport::RendererHasShadows());
    glUniform1f(lighting.bias, bias);
    const Vec3D position = getLightPos();
    glUniform3f(lighting.lightPos, position.x, position.y, position.z);
    // With a fade of 0.5 and an intensity of 2 the scale is 1, so the colour is sent unchanged.
    const float scale = m_fade * m_intensity;
    glUniform3f(lighting.lightColor, m_color.r * scale, m_color.g * scale, m_color.b * scale);
    glUniform1f(lighting.farPlane, farPlane);
    glUniform3f(lighting.shadowColor, shadowColor.r, shadowColor.g, shadowColor.b);
    glUniform1f(lighting.shadowStrength, shadowStrength);
    glUniform1f(lighting.lightRadius, lightRad);
    glUniform1i(lighting.inBaking, 0);
}

void PointLight::ReadShadowTexture(const Shader&)
{
    if (!m_activeShadow)
        return;
    LightSupport::BindShadowUnit(GL_TEXTURE_CUBE_MAP, m_shdCube.texture);
}

void PointLight::UnreadShadowTexture()
{
    if (!m_activeShadow)
        return;
    LightSupport::BindShadowUnit(GL_TEXTURE_CUBE_MAP, 0);
}

void PointLight::DebugDraw()
{
    LineData::DrawSphere(getLightPos(), lightRad, Vec3D(1.0f, 0.0f, 0.0f));
}
