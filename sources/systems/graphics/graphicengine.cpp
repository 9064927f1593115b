#include "systems/graphics/graphicengine.h"

#include "systems/engines/vesperengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/mesh.h"
#include "systems/platform/platformwindow.h"

#include <GL/glew.h>

#include <cstdio>
#include <new>

GraphicEngine* GraphicEngine::instance = nullptr;
bool GraphicEngine::glObjectsMade = false;
int GraphicEngine::customShaderCounter = 0;

unsigned int defaultColourGradingLUT = 0;

std::uint32_t screenQuadVAO = 0;
std::uint32_t screenQuadVBO = 0;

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
    return instance;
}

void GraphicEngine::Shutdown()
{
    if (glObjectsMade)
    {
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
        if (instance && instance->m_ubo)
            glDeleteBuffers(1, &instance->m_ubo);
    }
    if (instance)
    {
        // [renderer] Unload: the registries, lights and colour-grading table go first.
        if (glObjectsMade)
            instance->DestroyShaderPrograms();
        instance->~GraphicEngine();
        ::operator delete(instance);
        instance = nullptr;
    }
    glObjectsMade = false;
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
    glUseProgram(0);

    LineData::InitLineData(&m_shaderMap[SDR_LINES]);
    // [renderer] Step 5: pointShadowProjection.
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
    // [renderer] Step 8: LoadCubemap("test", "data/skyboxes/night/skyboxRead.file").
    defaultColourGradingLUT = LoadColourGradingScreenshot("data/lut_default");
    currentColourGradingLUT = defaultColourGradingLUT;
    initSSAO();
    // [renderer] Step 11: warmUpLight.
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
