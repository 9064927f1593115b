/*
 * Renders and applies the shadow map of a spot light and sends the light's values to the lighting
 * program. InitShadowMap creates the depth texture, BindShadow computes the light matrix and
 * prepares the map for drawing the casters, and UnbindShadow ends that pass. ReadShadowTexture and
 * UpdateLight then supply the map and the same matrix for lighting. Uniform locations are cached
 * for all spot lights together and looked up again when LightSupport::locationGeneration changes.
 */
#include "systems/graphics/spotlight.h"

#include "systems/graphics/graphicengine.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/shader.h"
#include "vesperengines/transform.h"

#include <GL/glew.h>

#include <cmath>
#include <numbers>

namespace
{
// Looked up once in the spot program for every spot light.
struct Locations
{
    // Starts at the largest unsigned value so that the first comparison with the shared counter
    // fails and the lookup runs.
    unsigned generation = ~0u;
    int activeShadow, lightMatrix, lightDir, lightColor, lightPos, cutoff, outerCutoff, shadowColor, shadowStrength,
        lightLen, intensity, inBaking, bias;
} lighting;

// Kept apart from the lighting locations because LightMatrix can have a different location in each
// program.
struct ShadowLocations
{
    unsigned generation = ~0u;
    int lightMatrix;
} shadowing;

// OpenGL ignores a uniform write to location -1, so this is a harmless start value until the
// lookup.
int debugShadowMapLocation = -1;
unsigned debugGeneration = ~0u;

// Leaves out m_shwMap, because each light gives up its own map in the destructor; the copy
// constructor deals with maps in a separate step.
void CopySettings(SpotLight& to, const SpotLight& from)
{
    to.shadowColor = from.shadowColor;
    to.shadowStrength = from.shadowStrength;
    to.m_cutoff = from.m_cutoff;
    to.m_outCutoff = from.m_outCutoff;
    to.m_lightLen = from.m_lightLen;
    to.bias = from.bias;
}

// Without a transform the light looks down the negative z axis, so callers still get a unit
// direction.
Vec3D Forward(const Transform* transform)
{
    return transform ? transform->GetForwardVector() : Vec3D(0.0f, 0.0f, -1.0f);
}
} // namespace

// Takes the full opening angle and halves it: 90 degrees gives cos(45) = 0.707, 60 gives 0.866. A
// wider cone therefore yields a smaller number.
float SpotCosine(float fullAngleDegrees)
{
    return std::cos(fullAngleDegrees * std::numbers::pi_v<float> / 180.0f * 0.5f);
}

SpotLight::SpotLight() : Light(Spot)
{
    m_lightProjMtx = pointShadowProjection;
}

SpotLight::SpotLight(const SpotLight& other) : Light(other)
{
    CopySettings(*this, other);
    LightSupport::MakeMapsOfCopy(*this);
}

SpotLight& SpotLight::operator=(const SpotLight& other)
{
    return LightSupport::AssignCopy(*this, other, CopySettings);
}

SpotLight::~SpotLight()
{
    DeleteShadowMap();
}

void SpotLight::InitShadowMap()
{
    // A second call does nothing. When GL cannot be called, initialised stays false, so a later
    // call can still build the map.
    if (m_shwMap.initialised || !LightSupport::CanCallGL())
        return;
    if (!spotShadowFbo)
        glGenFramebuffers(1, &spotShadowFbo);
    // BindShadow asks for this size again for its viewport, so a map must be rebuilt when the
    // shadow quality changes, or viewport and texture no longer match.
    const GLsizei size = static_cast<GLsizei>(SpotShadowSize(CurrentShadowQuality()));
    // 1.0 is the farthest depth. Samples beyond the map's edge read this border, so nothing there
    // counts as nearer to the light.
    const float border[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glGenTextures(1, &m_shwMap.texture);
    glBindTexture(GL_TEXTURE_2D, m_shwMap.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_BYTE, nullptr);
    LightSupport::SetShadowSampling(GL_TEXTURE_2D, GL_LINEAR, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glBindFramebuffer(GL_FRAMEBUFFER, spotShadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shwMap.texture, 0);
    LightSupport::FinishShadowFramebuffer("Shadowmap Frame buffer error, status: ", GL_TEXTURE_2D);
    m_shwMap.initialised = true;
}

void SpotLight::DeleteShadowMap()
{
    LightSupport::ForgetShadowMap(m_shwMap);
}

// Builds projection * rotation * translation: a world point is first moved so that the light is at
// the origin, then turned into the light's axes. The axes form the rows, which inverts the
// rotation only while they are perpendicular and of unit length. Without a transform the previous
// matrix stays.
void SpotLight::UpdateMatrix()
{
    if (!m_transform)
        return;
    const Vec3D x = m_transform->GetRightVector();
    const Vec3D y = m_transform->GetUpVector();
    const Vec3D z = m_transform->GetBackVector();
    m_lightViewMtx = Mtx44(x.x, x.y, x.z, 0.0f, y.x, y.y, y.z, 0.0f, z.x, z.y, z.z, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    Mtx44 translation;
    mtx44Translate(translation, -getLightPos());
    m_lightMtx = m_lightProjMtx * (m_lightViewMtx * translation);
}

void SpotLight::BindShadow(const Shader& shader)
{
    // Only the first call in a generation looks the name up, so every caller must pass the same
    // shadow program.
    if (shadowing.generation != LightSupport::locationGeneration)
    {
        shadowing.generation = LightSupport::locationGeneration;
        shadowing.lightMatrix = shader.GetUniformLoc("LightMatrix");
    }
    // UpdateLight sends this stored matrix without recomputing it, so the lighting uses exactly
    // the matrix the map was drawn with.
    UpdateMatrix();
    LightSupport::UploadMatrix(shadowing.lightMatrix, m_lightMtx);
    // Attaches to whichever framebuffer is bound now, so the caller must bind the shadow
    // framebuffer first. The clear below then empties this light's map.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shwMap.texture, 0);
    const GLsizei size = static_cast<GLsizei>(SpotShadowSize(CurrentShadowQuality()));
    glViewport(0, 0, size, size);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void SpotLight::UnbindShadow()
{
    LightSupport::WindowViewport();
}

void SpotLight::UpdateLight(const Shader& shader)
{
    if (lighting.generation != LightSupport::locationGeneration)
    {
        lighting.generation = LightSupport::locationGeneration;
        lighting.activeShadow = shader.GetUniformLoc("activeShadow");
        lighting.lightMatrix = shader.GetUniformLoc("LightMatrix");
        lighting.lightDir = shader.GetUniformLoc("LightDir");
        lighting.lightColor = shader.GetUniformLoc("LightColor");
        lighting.lightPos = shader.GetUniformLoc("LightPos");
        lighting.cutoff = shader.GetUniformLoc("cutoff");
        lighting.outerCutoff = shader.GetUniformLoc("outerCutoff");
        lighting.shadowColor = shader.GetUniformLoc("shadowColor");
        lighting.shadowStrength = shader.GetUniformLoc("shadowStrength");
        lighting.lightLen = shader.GetUniformLoc("lightLen");
        lighting.intensity = shader.GetUniformLoc("Intensity");
        lighting.inBaking = shader.GetUniformLoc("inBaking");
        lighting.bias = shader.GetUniformLoc("Bias");
    }
    glUniform1i(lighting.activeShadow, m_activeShadow && LightSupport::RendererHasShadows());
    LightSupport::UploadMatrix(lighting.lightMatrix, m_lightMtx);
    const Vec3D forward = Forward(m_transform);
    glUniform3f(lighting.lightDir, forward.x, forward.y, forward.z);
    // The colour already includes this factor: fade 0.5 and intensity 4 give 2, so a red of 0.25
    // is sent as 0.5. The factor also goes out alone as Intensity.
    const float scale = m_fade * m_intensity;
    glUniform3f(lighting.lightColor, m_color.r * scale, m_color.g * scale, m_color.b * scale);
    const Vec3D position = getLightPos();
    glUniform3f(lighting.lightPos, position.x, position.y, position.z);
    glUniform1f(lighting.cutoff, SpotCosine(m_cutoff));
    glUniform1f(lighting.outerCutoff, SpotCosine(m_outCutoff));
    glUniform3f(lighting.shadowColor, shadowColor.r, shadowColor.g, shadowColor.b);
    glUniform1f(lighting.shadowStrength, shadowStrength);
    glUniform1f(lighting.lightLen, m_lightLen);
    glUniform1f(lighting.intensity, scale);
    // A program keeps its uniform values between draws, so the flag is written each time.
    glUniform1i(lighting.inBaking, 0);
    glUniform1f(lighting.bias, bias);
}

void SpotLight::ReadShadowTexture(const Shader&)
{
    if (!m_activeShadow)
        return;
    LightSupport::BindShadowUnit(GL_TEXTURE_2D, m_shwMap.texture);
}

// Tests the same flag as ReadShadowTexture; m_activeShadow must not change between the two calls,
// or the map stays bound.
void SpotLight::UnreadShadowTexture()
{
    if (!m_activeShadow)
        return;
    LightSupport::BindShadowUnit(GL_TEXTURE_2D, 0);
}

void SpotLight::DebugReadShadowTexture(const Shader& shader)
{
    if (!m_activeShadow)
        return;
    if (debugGeneration != LightSupport::locationGeneration)
    {
        debugGeneration = LightSupport::locationGeneration;
        debugShadowMapLocation = shader.GetUniformLoc("gShadowMap");
    }
    // The sampler gets unit 0 to match the texture bound here, and glUniform1i writes to the
    // current program, so the shader must already be in use.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_shwMap.texture);
    glUniform1i(debugShadowMapLocation, 0);
}

void SpotLight::DebugDraw()
{
    LineData::DrawCone(getLightPos(), Forward(m_transform), m_lightLen,
                       m_outCutoff * std::numbers::pi_v<float> / 180.0f);
}
