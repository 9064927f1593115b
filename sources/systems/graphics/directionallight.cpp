/*
 * Gives a directional light cascaded shadow maps: the camera's view is cut into distance ranges,
 * each with its own layer of a depth array. InitShadowMap makes the maps; RenderShadowPass fits
 * one light matrix per cascade, draws the casters into the layers and leaves the framebuffer bound
 * until UnbindShadow. UpdateLight uploads the matrices and clip distances that pass stored in the
 * light, and ReadShadowTexture binds the array for the lighting draw. Uniform locations and camera
 * tangents are kept at file level, shared by all directional lights, and taken anew when
 * LightSupport::locationGeneration changes.
 */
#include "systems/graphics/directionallight.h"

#include "systems/graphics/camera.h"
#include "systems/graphics/clipvolume.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/shader.h"

#include <GL/glew.h>

#include <cmath>
#include <numbers>

namespace
{
// Looked up once in the directional program and kept for every directional light.
struct Locations
{
    // ~0u stands for not looked up yet, so the first call finds a different generation and fills
    // the rest.
    unsigned generation = ~0u;
    int cascadeNum, cascadeDist, activeShadow, bias, lightMtxArray, lightDir, shadowColor, shadowStrength, lightColor,
        intensity, inBaking, cascadeScale;
} locations;

// Keyed by generation and not by program, so callers must pass the same directional program for as
// long as a generation lasts.
const Locations& LocationsIn(const Shader& shader)
{
    if (locations.generation == LightSupport::locationGeneration)
        return locations;
    locations.generation = LightSupport::locationGeneration;
    locations.cascadeNum = shader.GetUniformLoc("cascadeNum");
    locations.cascadeDist = shader.GetUniformLoc("cascadeDist");
    locations.activeShadow = shader.GetUniformLoc("activeShadow");
    locations.bias = shader.GetUniformLoc("bias");
    locations.lightMtxArray = shader.GetUniformLoc("LightMtxArray");
    locations.lightDir = shader.GetUniformLoc("LightDir");
    locations.shadowColor = shader.GetUniformLoc("shadowColor");
    locations.shadowStrength = shader.GetUniformLoc("shadowStrength");
    locations.lightColor = shader.GetUniformLoc("LightColor");
    locations.intensity = shader.GetUniformLoc("Intensity");
    locations.inBaking = shader.GetUniformLoc("inBaking");
    locations.cascadeScale = shader.GetUniformLoc("cascadeScale");
    return locations;
}

// The shadow program's one matrix, looked up in the program of the first shadow pass.
int lightMatrixLocation = -1;
unsigned lightMatrixGeneration = ~0u;

// Fixed for the process from the first camera: the cascades cover a 120-degree-wide view.
bool tangentsTaken = false;
unsigned tangentsGeneration = ~0u;
float tangentX = 0.0f;
float tangentY = 0.0f;

// Leaves out m_shadowMaps: the destructor deletes the names it holds, so two lights sharing them
// would delete them twice.
void CopySettings(DirectionalLight& to, const DirectionalLight& from)
{
    to.shadowColor = from.shadowColor;
    to.shadowStrength = from.shadowStrength;
    to.m_Dir = from.m_Dir;
    for (unsigned i = 0; i < DirectionalLight::maxCascades; ++i)
        to.bias[i] = from.bias[i];
    to.m_cascades = from.m_cascades;
    to.cascadesDistVec = from.cascadesDistVec;
    to.m_cascadeClipDist = from.m_cascadeClipDist;
    to.m_lightMtxArray = from.m_lightMtxArray;
}

Vec3D Normalised(const Vec3D& v)
{
    Vec3D out;
    vec3Normalize(out, v);
    return out;
}
} // namespace

// The distances are boundaries: cascade i spans entries i and i + 1, so cascade 0 covers 0.1 to
// 350, and there must be one entry more than there are cascades.
DirectionalLight::DirectionalLight(const Vec3D& direction)
    : Light(Directional), m_Dir(direction), cascadesDistVec{0.1f, 350.0f, 800.0f, 2000.0f, 8000.0f, 30000.0f},
      m_cascadeClipDist(maxCascades, 0.0f), m_lightMtxArray(maxCascades)
{
}

DirectionalLight::DirectionalLight(const DirectionalLight& other) : Light(other)
{
    CopySettings(*this, other);
    LightSupport::MakeMapsOfCopy(*this);
}

DirectionalLight& DirectionalLight::operator=(const DirectionalLight& other)
{
    return LightSupport::AssignCopy(*this, other, CopySettings);
}

DirectionalLight::~DirectionalLight()
{
    DeleteShadowMap();
}

void DirectionalLight::InitShadowMap()
{
    if (m_shadowMaps.initialised || m_cascades == 0 || !LightSupport::CanCallGL())
        return;
    const int quality = CurrentShadowQuality();
    const GLsizei cascades = static_cast<GLsizei>(m_cascades < maxCascades ? m_cascades : maxCascades);
    const GLsizei layerSize = static_cast<GLsizei>(LayerSize(quality));
    glGenFramebuffers(1, &m_shadowMaps.fbo);
    glGenTextures(1, &m_shadowMaps.array);
    glBindTexture(GL_TEXTURE_2D_ARRAY, m_shadowMaps.array);
    // The 24-bit depth that an unsized depth texture gets, with fixed storage for the layer views.
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, 1, GL_DEPTH_COMPONENT24, layerSize, layerSize, cascades);
    const float border[] = {1.0f, 1.0f, 1.0f, 1.0f};
    LightSupport::SetShadowSampling(GL_TEXTURE_2D_ARRAY, GL_LINEAR, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BORDER_COLOR, border);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);

    // A 2D view of each layer, for the editor's shadow-map windows.
    m_shadowMaps.textures = new std::uint32_t[maxCascades]();
    // The array above is zero-filled, so slots past the cascade count stay 0, which
    // glDeleteTextures ignores and DebugGetTexture returns as no texture.
    glGenTextures(cascades, m_shadowMaps.textures);
    for (GLsizei i = 0; i < cascades; ++i)
    {
        // A view needs immutable storage, hence glTexStorage3D above, and a name that was not
        // bound before, so the bind comes after it.
        glTextureView(m_shadowMaps.textures[i], GL_TEXTURE_2D, m_shadowMaps.array, GL_DEPTH_COMPONENT24, 0, 1,
                      static_cast<GLuint>(i), 1);
        glBindTexture(GL_TEXTURE_2D, m_shadowMaps.textures[i]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    glBindTexture(GL_TEXTURE_2D, 0);

    // Every layer starts at the far depth: a cascade smaller than the layers only ever clears and
    // draws its own part, and the rest stands for the border around a map of its own size.
    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowMaps.fbo);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    for (GLsizei i = 0; i < cascades; ++i)
    {
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, m_shadowMaps.array, 0, i);
        if (i == 0)
            LightSupport::CheckShadowFramebuffer("Cascaded shadow map Frame buffer error, status: ");
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    m_shadowMaps.initialised = true;
}

// The textures pointer tells whether there is anything to free; the reset at the end clears it, so
// a second call returns at once. When OpenGL cannot be called, the names are dropped and the array
// is still freed.
void DirectionalLight::DeleteShadowMap()
{
    if (!m_shadowMaps.textures)
        return;
    if (LightSupport::CanCallGL())
    {
        glDeleteTextures(maxCascades, m_shadowMaps.textures);
        glDeleteTextures(1, &m_shadowMaps.array);
        glDeleteFramebuffers(1, &m_shadowMaps.fbo);
    }
    delete[] m_shadowMaps.textures;
    m_shadowMaps = CascadedShadowMaps{};
}

// Layers of one array share a single size, that of cascade 0; a smaller cascade fills a corner of
// its layer.
unsigned DirectionalLight::LayerSize(int quality)
{
    return CascadeShadowSize(quality, 0);
}

// Builds a pure rotation from world axes to light axes, with the light looking down its own -z.
void DirectionalLight::UpdateMatrix()
{
    Vec3D right = vec3CrossProduct(m_Dir, Vec3D(0.0f, 1.0f, 0.0f));
    // A light pointing straight up or down is parallel to the y axis and leaves no cross product
    // to normalise. For (0, -1, 0) the result is right (1, 0, 0), back (0, 1, 0) and up (0, 0,
    // -1).
    if (vec3SquareLength(right) <= 1e-5f)
        right = Vec3D(1.0f, 0.0f, 0.0f);
    right = Normalised(right);
    const Vec3D back = Normalised(-m_Dir);
    const Vec3D up = Normalised(vec3CrossProduct(back, right));
    m_lightViewMtx = Mtx44(right.x, right.y, right.z, 0.0f, up.x, up.y, up.z, 0.0f, back.x, back.y, back.z, 0.0f, 0.0f,
                           0.0f, 0.0f, 1.0f);
}

// A null camera falls back to the renderer's active one; with neither, the last matrices stay.
// Matrices and clip distances are worked out even when OpenGL cannot be called, and just the
// drawing is skipped. The framebuffer and viewport stay changed until UnbindShadow.
void DirectionalLight::RenderShadowPass(const Shader& shader, std::map<std::string, Model*>&,
                                        std::vector<Text3DRenderer*>&, Camera* camera)
{
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    if (!camera && renderer)
        camera = renderer->GetActiveCam();
    if (!camera)
        return;
    UpdateMatrix();
    const Mtx44 view(camera->GetCameraMtx());
    const Mtx44 projection(camera->GetPersProjMtx());
    const Mtx44 cameraToLight = m_lightViewMtx * view.inversed();
    if (!tangentsTaken || tangentsGeneration != LightSupport::locationGeneration)
    {
        const float degrees = std::numbers::pi_v<float> / 180.0f;
        tangentX = std::tan(60.0f * degrees);
        // The 60-degree half angle itself is scaled by the aspect, not its tangent: 1920x1080
        // gives 33.75 degrees and a tangent of about 0.668.
        tangentY = std::tan(60.0f * degrees * camera->GetHeight() / camera->GetWidth());
        tangentsTaken = true;
        tangentsGeneration = LightSupport::locationGeneration;
    }
    const bool canDraw = LightSupport::CanCallGL();
    if (canDraw && lightMatrixGeneration != LightSupport::locationGeneration)
    {
        lightMatrixLocation = shader.GetUniformLoc("LightMatrix");
        lightMatrixGeneration = LightSupport::locationGeneration;
    }
    const int quality = CurrentShadowQuality();
    const unsigned cascades = m_cascades < maxCascades ? m_cascades : maxCascades;
    for (unsigned i = 0; i < cascades; ++i)
    {
        const float n = cascadesDistVec[i];
        const float f = cascadesDistVec[i + 1];
        float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
        for (int corner = 0; corner < 8; ++corner)
        {
            // Bit 0 of corner picks the x side, bit 1 the y side, and corners 4 to 7 lie on the
            // far plane. With a 1920x1080 camera, corner 5 at f = 350 is about (606, -234, -350).
            const float d = corner < 4 ? n : f;
            const Vec3D point((corner & 1 ? 1.0f : -1.0f) * d * tangentX, (corner & 2 ? 1.0f : -1.0f) * d * tangentY,
                              -d);
            const Vec3D inLight = cameraToLight * point;
            if (corner == 0 || inLight.x < minX)
                minX = inLight.x;
            if (corner == 0 || inLight.x > maxX)
                maxX = inLight.x;
            if (corner == 0 || inLight.y < minY)
                minY = inLight.y;
            if (corner == 0 || inLight.y > maxY)
                maxY = inLight.y;
        }
        // Maps the corners' bounding box to -1..1 in x and y: minX = -50 and maxX = 150 give scale
        // 0.01 and offset -0.5. Depth is not fitted to the corners: light-space z from 99999 down
        // to -100000 covers -1 to 1, so casters well in front of the cascade still land in its
        // map.
        const Mtx44 ortho(2.0f / (maxX - minX), 0.0f, 0.0f, -(maxX + minX) / (maxX - minX), 0.0f,
                          2.0f / (maxY - minY), 0.0f, -(maxY + minY) / (maxY - minY), 0.0f, 0.0f, -1.000005e-5f,
                          -5.000025e-6f, 0.0f, 0.0f, 0.0f, 1.0f);
        m_lightMtxArray[i] = ortho * m_lightViewMtx;
        // Clip-space z of a point f ahead of the camera, before the divide by w, so it grows
        // linearly with distance.
        m_cascadeClipDist[i] = projection.m[11] - projection.m[10] * f;
        if (!canDraw)
            continue;
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowMaps.fbo);
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, m_shadowMaps.array, 0, static_cast<GLint>(i));
        const GLsizei size = static_cast<GLsizei>(CascadeShadowSize(quality, i));
        glViewport(0, 0, size, size);
        glEnable(GL_DEPTH_TEST);
        // A cascade smaller than its layer keeps to its own part of it, clear and draws alike.
        const bool part = size < static_cast<GLsizei>(LayerSize(quality));
        if (part)
        {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, 0, size, size);
        }
        glClear(GL_DEPTH_BUFFER_BIT);
        LightSupport::UploadMatrix(lightMatrixLocation, m_lightMtxArray[i]);
        const ClipVolume cascade(m_lightMtxArray[i]);
        LightSupport::DrawShadowCasters(shader, *this, &cascade);
        if (part)
            glDisable(GL_SCISSOR_TEST);
    }
}

void DirectionalLight::UnbindShadow()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    LightSupport::WindowViewport();
}

// Writes to the program in use, so shader must be bound first. When m_state is false nothing is
// uploaded and the program keeps its earlier values.
void DirectionalLight::UpdateLight(const Shader& shader)
{
    if (!m_state)
        return;
    const Locations& at = LocationsIn(shader);
    const GLsizei cascades = static_cast<GLsizei>(m_cascades < maxCascades ? m_cascades : maxCascades);
    glUniform1i(at.cascadeNum, static_cast<GLint>(m_cascades));
    glUniform1fv(at.cascadeDist, cascades, m_cascadeClipDist.data());
    glUniform1i(at.activeShadow, m_activeShadow && LightSupport::RendererHasShadows());
    float biases[maxCascades];
    for (unsigned i = 0; i < maxCascades; ++i)
        biases[i] = static_cast<float>(bias[i]);
    glUniform1fv(at.bias, cascades, biases);
    // Relies on Mtx44 being just its 16 floats, so that the vector reads as one run of matrices;
    // GL_TRUE because they are row-major.
    glUniformMatrix4fv(at.lightMtxArray, cascades, GL_TRUE, m_lightMtxArray.data()->m);
    const Vec3D direction = Normalised(m_Dir);
    glUniform3f(at.lightDir, direction.x, direction.y, direction.z);
    glUniform3f(at.shadowColor, shadowColor.r, shadowColor.g, shadowColor.b);
    glUniform1f(at.shadowStrength, shadowStrength);
    const float scale = m_fade * m_intensity;
    glUniform3f(at.lightColor, m_color.r * scale, m_color.g * scale, m_color.b * scale);
    glUniform1f(at.intensity, scale);
    glUniform1i(at.inBaking, 0);
    const int quality = CurrentShadowQuality();
    float scales[maxCascades];
    // The share of its layer's side that a cascade fills: 1024 in a layer of 4096 gives 0.25, and
    // cascade 0 gives 1.
    for (unsigned i = 0; i < maxCascades; ++i)
        scales[i] = static_cast<float>(CascadeShadowSize(quality, i)) / static_cast<float>(LayerSize(quality));
    glUniform1fv(at.cascadeScale, cascades, scales);
}

void DirectionalLight::ReadShadowTexture(const Shader&)
{
    // The program binds its cascade sampler to unit 6 on itself.
    if (!m_activeShadow || !m_shadowMaps.textures)
        return;
    LightSupport::BindShadowUnit(GL_TEXTURE_2D_ARRAY, m_shadowMaps.array);
}

void DirectionalLight::UnreadShadowTexture()
{
    if (!m_activeShadow || !m_shadowMaps.textures)
        return;
    LightSupport::BindShadowUnit(GL_TEXTURE_2D_ARRAY, 0);
}

void DirectionalLight::DebugDraw()
{
    const Vec3D from = getLightPos();
    LineData::DrawLine(from, from + 250.0f * m_Dir, Vec4D(1.0f, 1.0f, 0.0f, 1.0f));
}

// Returns 0 before InitShadowMap, for an index past the maximum, and for a cascade that got no
// view.
unsigned DirectionalLight::DebugGetTexture(const unsigned& index) const
{
    return m_shadowMaps.textures && index < maxCascades ? m_shadowMaps.textures[index] : 0;
}
