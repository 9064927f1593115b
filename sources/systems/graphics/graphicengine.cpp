#include "systems/graphics/graphicengine.h"

#include "systems/engines/vesperengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/2d/flatquad.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/image.h"
#include "systems/graphics/light.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/pointlight.h"
#include "systems/graphics/rendererlevelsettings.h"
#include "systems/graphics/shadersources.h"
#include "systems/graphics/shadowcasters.h"
#include "systems/platform/platformwindow.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/trailrenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <new>
#include <numbers>
#include <string>

GraphicEngine* GraphicEngine::instance = nullptr;
bool GraphicEngine::glObjectsMade = false;
int GraphicEngine::customShaderCounter = 0;

unsigned int defaultColourGradingLUT = 0;

Shader hdrWithoutDepthOfField;
Shader shadowMapDepthOnly;
Shader shadowCubeDepthOnly;
Shader fogWithoutParticles;
Shader particleFogUnblended;
Shader skyUnderLights;
Shader untexturedModel;
ShadowCasters shadowCastersDrawn = ShadowCasters::All;
std::uint32_t screenQuadVAO = 0;
std::uint32_t screenQuadVBO = 0;
namespace
{
constexpr const char* defaultColourGradingPath = "data/lut_default";

struct ShaderVariant
{
    Shader* shader;
    SHADER_TYPE type;
    const char* fragment;
};

// The builds of built-in programs with another fragment stage, made and deleted with the set.
std::array<ShaderVariant, 7> ShaderVariants()
{
    return {{{&hdrWithoutDepthOfField, SDR_HDR, ShaderText::hdrWithoutDepthOfFieldFragment},
             {&shadowMapDepthOnly, SDR_SHADOW_MAP, ShaderText::shadowDepthFragment},
             {&shadowCubeDepthOnly, SDR_SHADOW_CUBEMAP, ShaderText::shadowCubeDistanceFragment},
             {&fogWithoutParticles, SDR_PARTICLEBLENDSDR, ShaderText::fogWithoutParticlesFragment},
             {&particleFogUnblended, SDR_PARTICLEBLENDSDR, ShaderText::particleFogUnblendedFragment},
             {&skyUnderLights, SDR_AMBIENT_MODEL, ShaderText::skyUnderLightsFragment},
             {&untexturedModel, SDR_DEF_MODEL, ShaderText::untexturedModelFragment}}};
}

// 1 / tan(pi / 4) on the diagonal: a 90-degree square view, near 5, far 100005.
Mtx44 PointShadowProjection()
{
    Mtx44 projection;
    projection.m[0] = projection.m[5] = 1.0f / std::tan(std::numbers::pi_v<float> / 4.0f);
    projection.m[10] = -1.0001f;
    projection.m[11] = -10.0005f;
    projection.m[14] = -1.0f;
    projection.m[15] = 0.0f;
    return projection;
}
} // namespace

// Filled before any light exists, so spot lights made before the set-up take it too.
Mtx44 pointShadowProjection = PointShadowProjection();
Light* warmUpLight = nullptr;
bool warmUpLightPending = true;

bool HasGLContext()
{
    const PlatformWindow* window = VesperEngine::GetWindow();
    return window && window->GetContextInfo().glewInitialised;
}

namespace
{
void MakeScreenQuad()
{
    // Position x, y, z and texture u, v of a strip over the whole of normalised device space.
    const float vertices[] = {
        -1.0f, 1.0f, 0.0f, 0.0f, 1.0f, //
        -1.0f, -1.0f, 0.0f, 0.0f, 0.0f, //
        1.0f, 1.0f, 0.0f, 1.0f, 1.0f, //
        1.0f, -1.0f, 0.0f, 1.0f, 0.0f, //
    };
    glGenVertexArrays(1, &screenQuadVAO);
    glGenBuffers(1, &screenQuadVBO);
    glBindVertexArray(screenQuadVAO);
    glBindBuffer(GL_ARRAY_BUFFER, screenQuadVBO);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void ReleaseScreenQuad()
{
    if (screenQuadVBO)
        glDeleteBuffers(1, &screenQuadVBO);
    if (screenQuadVAO)
        glDeleteVertexArrays(1, &screenQuadVAO);
    screenQuadVAO = 0;
    screenQuadVBO = 0;
}
} // namespace

// [SECTION] The instance

GraphicEngine*& GraphicEngine::GetGraphicEngine()
{
    if (instance)
        return instance;
    void* memory = ::operator new(sizeof(GraphicEngine));
    try
    {
        instance = ::new (memory) GraphicEngine();
    }
    catch (...)
    {
        ::operator delete(memory);
        throw;
    }
    if (HasGLContext())
    {
        instance->_loadShader();
        glObjectsMade = true;
    }
    else
    {
        const char* line = "[ERROR]: No OpenGL context: the renderer is made without its GL objects\n";
        std::fputs(line, stdout);
        std::fflush(stdout);
    }
    CanvasSystem::initialize();
    // Levels read from now on carry their gamma and models into this renderer.
    static RendererLevelSettings levelSettings;
    LevelRendererSettings::Install(&levelSettings);
    return instance;
}

void GraphicEngine::Shutdown()
{
    // Lights and programs go while GL may still be called.
    if (instance)
        instance->Unload();
    if (glObjectsMade)
    {
        ReleaseLightResources();
        ReleaseServiceResources();
        ReleaseStillPicture();
        ReleaseDepthTestedFramebuffers();
        ReleaseKeptFlatQuad();
        ReleaseGBufferAndSSAO();
        compositeBuffer.Release();
        particleBuffer.Release();
        for (ColorBuffer& buffer : bloomBuffers)
            buffer.Release();
        // The context goes right after: the targets and the quad are released with the rest.
        for (ColorBuffer& buffer : colorBuffers)
            buffer.Release();
        ReleaseScreenQuad();
        LineData::DeleteBuffer();
        TrailRenderer::ReleaseShared();
        if (instance && instance->m_ubo)
            glDeleteBuffers(1, &instance->m_ubo);
    }
    ReleaseMadeModels();
    if (instance)
    {
        instance->~GraphicEngine();
        ::operator delete(instance);
        instance = nullptr;
    }
    LevelRendererSettings::Install(nullptr);
    glObjectsMade = false;
    renderTargetSize = Vec2D();
    warmUpLight = nullptr;
    warmUpLightPending = true;
    // The draws' uniform locations and bound textures belonged to this context.
    ResetMeshDrawCaches();
    CanvasSystem::end();
}

// [SECTION] Set-up and programs

void GraphicEngine::_loadShader()
{
    // The camera block's whole size: GL leaves shading undefined when the bound range is smaller
    // than the block, and std140 rounds the 76 bytes of data up to 80.
    glGenBuffers(1, &m_ubo);
    glBindBuffer(GL_UNIFORM_BUFFER, m_ubo);
    glBufferData(GL_UNIFORM_BUFFER, cameraBlockSize, nullptr, GL_STATIC_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    glBindBufferRange(GL_UNIFORM_BUFFER, 0, m_ubo, 0, cameraBlockSize);
    // Legal on the compatibility context the window makes.
    glEnable(GL_TEXTURE_3D);

    for (int type = SDR_DEF_MODEL; type < _SDRSIZE; ++type)
    {
        Shader shader;
        if (!shader.InitShader(static_cast<SHADER_TYPE>(type)))
            continue;
        shader.LinkShader();
        shader.ExecuteShader();
        shader.DestroyShaderObject();
        m_shaderMap[static_cast<SHADER_TYPE>(type)] = shader;
    }
    for (const auto& [variant, type, fragment] : ShaderVariants())
    {
        *variant = Shader();
        if (variant->InitShaderVariant(type, fragment))
        {
            variant->LinkShader();
            variant->DestroyShaderObject();
        }
    }
    glUseProgram(0);

    LineData::InitLineData(&m_shaderMap[SDR_LINES]);
    pointShadowProjection = PointShadowProjection();
    renderTargetSize = VesperEngine::GetWindowSize();
    colorBuffers[GAME].initColorBuffer(1);
    colorBuffers[GAME].initDept();
    compositeBuffer.initColorBuffer(2);
    initGBuffer();
    particleBuffer.initColorBuffer(2);
    particleBuffer.initDept();
    for (int k = 0; k < 8; ++k)
        bloomBuffers[k].initSizedColorBuffer(static_cast<float>(bloomBufferSizes[k]),
                                             static_cast<float>(bloomBufferSizes[k]));
    MakeScreenQuad();
    LoadCubemap("test", "data/skyboxes/night/skyboxRead.file");
    defaultColourGradingLUT = LoadColourGradingScreenshot(defaultColourGradingPath);
    if (defaultColourGradingLUT == 0)
    {
        // Without a table the final pass would sample texture 0 and turn the picture black: the
        // neutral table keeps its colours.
        const std::string line = std::string("[ERROR]: Colour-grading table ") + defaultColourGradingPath +
                                 " could not be read (" + ImageLastResult() + "); the neutral table is used\n";
        std::fputs(line.c_str(), stdout);
        defaultColourGradingLUT = BuildNeutralColourGradingTable();
    }
    currentColourGradingLUT = defaultColourGradingLUT;
    initSSAO();
    // The first frame's shadow and lighting passes compile every light path once, up front.
    glObjectsMade = true;
    PointLight* warmUp = new PointLight();
    warmUp->m_activeShadow = true;
    warmUp->InitShadowMap();
    warmUp->m_intensity = 0.0f;
    warmUpLight = warmUp;
    warmUpLightPending = true;
    AddLight(warmUp);
}

void GraphicEngine::Cleanup()
{
    LineData::RenderedDataClean();
}

void GraphicEngine::_UseShader(SHADER_TYPE t)
{
    Shader& shader = m_shaderMap[t];
    if (HasGLContext())
        shader.ExecuteShader();
}

void GraphicEngine::_renderQuadScreen()
{
    if (!HasGLContext())
        return;
    glBindVertexArray(screenQuadVAO);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

void GraphicEngine::AddCustomShader(const char* path)
{
    if (!HasGLContext())
    {
        std::fputs("[ERROR]: No OpenGL context for the custom shader\n", stdout);
        return;
    }
    Shader shader;
    shader.LoadShaderFromFile(path);
    shader.LinkShader();
    shader.ExecuteShader();
    shader.DestroyShaderObject();
    m_customShaderMap[customShaderCounter++] = shader;
}

void GraphicEngine::DestroyShaderPrograms()
{
    for (auto& [type, shader] : m_shaderMap)
        if (shader.GetProgram())
            shader.DestroyShaderProgram();
    for (auto& [key, shader] : m_customShaderMap)
        if (shader.GetProgram())
            shader.DestroyShaderProgram();
    for (const auto& [variant, type, fragment] : ShaderVariants())
    {
        if (variant->GetProgram())
            variant->DestroyShaderProgram();
        *variant = Shader();
    }
}

// [SECTION] Lights and shadows

void GraphicEngine::AddLight(Light* light)
{
    m_lightList.push_back(light);
    const auto byType = [](const Light* a, const Light* b) { return a->getLightType() < b->getLightType(); };
    if (m_lightList.size() <= 32)
    {
        // Insertion sort: lights of one type stay in the order they were added.
        for (std::size_t i = 1; i < m_lightList.size(); ++i)
            for (std::size_t j = i; j > 0 && byType(m_lightList[j], m_lightList[j - 1]); --j)
                std::swap(m_lightList[j], m_lightList[j - 1]);
    }
    else
        std::sort(m_lightList.begin(), m_lightList.end(), byType);
}

void GraphicEngine::RemoveLight(Light* light)
{
    const auto found = std::find(m_lightList.begin(), m_lightList.end(), light);
    if (found != m_lightList.end())
        m_lightList.erase(found);
}

void GraphicEngine::RebuildShadowMaps()
{
    for (Light* light : m_lightList)
        if (light->m_activeShadow)
        {
            light->DeleteShadowMap();
            light->InitShadowMap();
        }
}

void GraphicEngine::SetShadowQuality(SHADOWQUALITY quality)
{
    if (quality == ShadowQuality)
        return;
    ShadowQuality = quality;
    RebuildShadowMaps();
}

void GraphicEngine::UpdateShadowQuality()
{
    // Kept per instance-lifetime: a renderer made again starts from its own setting.
    static const GraphicEngine* seenBy = nullptr;
    static SHADOWQUALITY lastApplied = High;
    if (seenBy != this)
    {
        seenBy = this;
        lastApplied = ShadowQuality;
    }
    if (ShadowQuality == lastApplied)
        return;
    RebuildShadowMaps();
    lastApplied = ShadowQuality;
}

namespace
{
// Copies count consecutive matrices, or one vector or float, of the light that one program holds
// into another; -1 on either side copies nothing.
void CopyUniform(GLuint from, GLint fromAt, GLuint to, GLint toAt, int components, int count = 1)
{
    if (fromAt < 0 || toAt < 0)
        return;
    for (int i = 0; i < count; ++i)
    {
        float value[16];
        glGetUniformfv(from, fromAt + i, value);
        if (components == 16)
            glProgramUniformMatrix4fv(to, toAt + i, 1, GL_FALSE, value);
        else if (components == 3)
            glProgramUniform3fv(to, toAt + i, 1, value);
        else
            glProgramUniform1f(to, toAt + i, value[0]);
    }
}

// Gives the depth-only build of a shadow program what the light set in the program itself: the
// map's matrix (location 22), or the cube's six face matrices (location 220), position and far plane.
void CopyLightUniforms(const Shader& from, const Shader& to, bool cube)
{
    const GLuint a = from.GetProgram();
    const GLuint b = to.GetProgram();
    if (!cube)
    {
        CopyUniform(a, 22, b, 22, 16);
        return;
    }
    CopyUniform(a, 220, b, 220, 16, 6);
    CopyUniform(a, from.GetUniformLoc("LightPos"), b, to.GetUniformLoc("LightPos"), 3);
    CopyUniform(a, from.GetUniformLoc("farPlane"), b, to.GetUniformLoc("farPlane"), 1);
}
} // namespace

void GraphicEngine::DrawShadowCasters(const Shader& shader, const Light& light, const ClipVolume* volume)
{
    shadowCasterVolume = volume;
    // The casters that cut nothing are drawn by a program without fragment work, which a software
    // rasteriser would otherwise run for every one of their fragments; the depth they leave is the
    // same in any order, so the casters that cut follow with the program they were given.
    const GLuint program = shader.GetProgram();
    const bool cube = program != 0 && program == m_shaderMap[SDR_SHADOW_CUBEMAP].GetProgram();
    const bool map = program != 0 && program == m_shaderMap[SDR_SHADOW_MAP].GetProgram();
    const Shader& depthOnly = cube ? shadowCubeDepthOnly : shadowMapDepthOnly;
    const bool split = (cube || map) && depthOnly.GetProgram() != 0;
    if (split)
    {
        CopyLightUniforms(shader, depthOnly, cube);
        depthOnly.ExecuteShader();
        shadowCastersDrawn = ShadowCasters::Uncut;
        for (auto& [name, model] : m_ModelMap)
            if (model)
                model->RenderPrepass(depthOnly, &light);
        shader.ExecuteShader();
        shadowCastersDrawn = ShadowCasters::Cut;
    }
    for (auto& [name, model] : m_ModelMap)
        if (model)
            model->RenderPrepass(shader, &light);
    shadowCastersDrawn = ShadowCasters::All;
    shadowCasterVolume = nullptr;
    for (Text3DRenderer* text : m_text3DRendererComp)
        if (text)
            text->RenderPrepass(shader);
}

// [SECTION] Render lists

namespace
{
template<class T>
void EraseFirst(std::vector<T*>& list, T* component)
{
    const auto found = std::find(list.begin(), list.end(), component);
    if (found != list.end())
        list.erase(found);
}
} // namespace

void GraphicEngine::AddTrailRenderer(TrailRenderer* component) { m_TrailRendererComp.push_back(component); }
void GraphicEngine::RemoveTrailRenderer(TrailRenderer* component) { EraseFirst(m_TrailRendererComp, component); }
void GraphicEngine::AddParticleEmitter(ParticleEmitter* component) { m_particleComp.push_back(component); }
void GraphicEngine::RemoveParticleEmitter(ParticleEmitter* component) { EraseFirst(m_particleComp, component); }
void GraphicEngine::AddParticleVolume(ParticleEmitterVolume* component) { m_particleVolComp.push_back(component); }
void GraphicEngine::RemoveParticleVolume(ParticleEmitterVolume* component) { EraseFirst(m_particleVolComp, component); }
void GraphicEngine::AddCloudParticle(CloudSimulatorComponent* component) { m_particleCloud.push_back(component); }
void GraphicEngine::RemoveCloudParticle(CloudSimulatorComponent* component) { EraseFirst(m_particleCloud, component); }
void GraphicEngine::AddInstancedRenderer(InstancedRenderer* component) { m_instancedRendererComp.push_back(component); }
void GraphicEngine::RemoveInstancedRenderer(InstancedRenderer* component)
{
    EraseFirst(m_instancedRendererComp, component);
}
void GraphicEngine::AddText3DRenderer(Text3DRenderer* component) { m_text3DRendererComp.push_back(component); }
void GraphicEngine::RemoveText3DRenderer(Text3DRenderer* component) { EraseFirst(m_text3DRendererComp, component); }

// [SECTION] Unloading

void GraphicEngine::UnloadWeak()
{
    for (auto& [name, model] : m_ModelMap)
        if (model)
            model->ClearAllMeshInstance();
    hasBakeMap = false;
    if (glObjectsMade)
        for (auto& [level, maps] : m_LightMaps)
            for (auto& [index, texture] : maps)
                if (texture)
                    glDeleteTextures(1, &texture);
    m_LightMaps.clear();
}

void GraphicEngine::Unload()
{
    UnloadWeak();
    UnloadCubemaps();
    for (auto& [name, model] : m_ModelMap)
        if (model)
            model->ClearModelData();
    m_ModelMap.clear();
    m_globalTLoaded.clear();
    // A light component owns its light and deletes it itself; only the lights without one go here.
    for (Light* light : m_lightList)
    {
        if (light->getLightComp() != nullptr)
            continue;
        light->DeleteShadowMap();
        if (light == warmUpLight)
            warmUpLight = nullptr;
        delete light;
    }
    m_lightList.clear();
    if (glObjectsMade)
    {
        DestroyShaderPrograms();
        if (defaultColourGradingLUT)
            glDeleteTextures(1, &defaultColourGradingLUT);
    }
    if (currentColourGradingLUT == defaultColourGradingLUT)
        currentColourGradingLUT = 0;
    defaultColourGradingLUT = 0;
}

// [SECTION] Colour grading

unsigned int GraphicEngine::LoadColourGradingScreenshot(const std::string& path)
{
    return BuildColourGradingTable(path);
}

void GraphicEngine::ResetColourGradingLUT()
{
    currentColourGradingLUT = defaultColourGradingLUT;
}

void CopyGraphicsSettings(const GraphicEngine& from, GraphicEngine& to)
{
    to.m_gamma = from.m_gamma;
    to.m_exposure = from.m_exposure;
    to.m_useHDR = from.m_useHDR;
    to.m_bloomAmt = from.m_bloomAmt;
    to.m_useSSAO = from.m_useSSAO;
    to.DOFEnabled = from.DOFEnabled;
    to.DOFNearThreshold = from.DOFNearThreshold;
    to.DOFFarThreshold = from.DOFFarThreshold;
    to.DOFNearBlurIntensity = from.DOFNearBlurIntensity;
    to.DOFFarBlurIntensity = from.DOFFarBlurIntensity;
    // By assignment, as start-up does: the shadow maps made at set-up keep their size.
    to.ShadowQuality = from.ShadowQuality;
    to.m_LogTransformConstant = from.m_LogTransformConstant;
    to.m_ShadowConstant = from.m_ShadowConstant;
    to.fogDensity = from.fogDensity;
    to.fogColor = from.fogColor;
    to.minFogClampValue = from.minFogClampValue;
    to.GroundFogAltitude = from.GroundFogAltitude;
    to.GroundFogScale = from.GroundFogScale;
    to.GroundFogColor = from.GroundFogColor;
    to.m_bloomThreshold = from.m_bloomThreshold;
    to.m_bloomPass1 = from.m_bloomPass1;
    to.m_bloomPass2 = from.m_bloomPass2;
    to.m_bloomPass3 = from.m_bloomPass3;
    to.m_bloomPass4 = from.m_bloomPass4;
    to.HasShadows = from.HasShadows;
}

Vec2D GraphicEngine::GetWindowSize()
{
    return VesperEngine::GetWindowSize();
}
