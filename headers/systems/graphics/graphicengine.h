#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/graphics/shader.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Camera;
class CloudSimulatorComponent;
class ParticleEmitter;
class ParticleEmitterVolume;
class Light;
class MeshRenderer;
class Model;
class Texture;

// The render targets; each of the first five has one ColorBuffer.
enum COLBUFTYPE : std::int32_t
{
    SCENE = 0,
    SCENE2 = 1,
    SCENE3 = 2,
    SCENE4 = 3,
    GAME = 4,
    // The window itself, with no buffer of its own.
    FULLSCREEN = 5,
};
VESPER_ENUM_NAME(COLBUFTYPE);

// The renderer's single object: the shader programs and render resources it sets up once, and
// (as the renderer grows) its settings, registries and frame.
class GraphicEngine
{
public:
    // Builds the empty containers and the defaults and touches no GL, so start-up can also use it
    // as a carrier of the configured settings before the renderer exists.
    GraphicEngine() = default;
    GraphicEngine(const GraphicEngine&) = default;
    GraphicEngine& operator=(const GraphicEngine&) = default;
    virtual ~GraphicEngine() = default;

    // [SECTION] The instance
    // The renderer, made on first use: allocated through the global byte counter, then set up
    // by _loadShader. Without a GL context (no window, or GLEW not started) it is made without
    // GL objects, which is said in one line.
    static GraphicEngine*& GetGraphicEngine();
    // The renderer when it exists, else null; never creates it (for readers, tools and the
    // destroy paths of cameras, models and textures).
    static GraphicEngine* GetExisting() { return instance; }
    // Deletes the process-wide render resources and the programs, then the instance.
    static void Shutdown();
    // True while the instance exists and was set up on a GL context.
    static bool HasGLObjects() { return instance && glObjectsMade; }

    // [SECTION] Set-up and programs
    // The one-time GL set-up.
    void _loadShader();
    // Makes m_shaderMap[t] current; an absent entry is made empty first.
    void _UseShader(SHADER_TYPE t);
    // Draws the screen quad as a 4-vertex triangle strip.
    void _renderQuadScreen();
    // Builds, links and stores the program of a shader file under the next custom key.
    void AddCustomShader(const char* path);
    unsigned GetCustomShaderSize() const { return static_cast<unsigned>(m_customShaderMap.size()); }

    // [SECTION] Models and textures
    // The model registered under path, or null.
    Model* GetModel(const char* path);
    // Registers the texture under its asset path; a registered name keeps its entry.
    void AddTexture(Texture* texture);
    // The texture registered under name, or null.
    Texture* GetTexture(const char* name);
    bool CheckTexture(const char* name);
    // Renders the model alone and writes its ".meta" thumbnail next to its file.
    void TakeModelSnapshot(Model& model);
    // Whether the renderer's bounds are not outside the active camera's frustum.
    bool IsInViewFrustum(MeshRenderer* renderer);
    // Whether the light reaches the renderer; recompute refreshes its culling cache.
    static bool LightAffectsObject(MeshRenderer* renderer, const Light* light, bool recompute);

    // [SECTION] Colour grading
    // Builds a colour-grading table from the strip image at path; 0 when the image cannot
    // supply one (the image layer's last result says why). Creates no renderer.
    unsigned int LoadColourGradingScreenshot(const std::string& path);
    // The default table, read from "data/lut_default" at set-up, becomes current.
    void ResetColourGradingLUT();

    // [SECTION] Members
    // (the registries from m_ModelMap to m_lightList come first)
    // Model name (the path it was loaded from) to the model.
    std::map<std::string, Model*> m_ModelMap;
    // Texture name to texture; the asset registry owns the textures.
    std::map<std::string, Texture*> m_globalTLoaded;
    std::map<SHADER_TYPE, Shader> m_shaderMap;
    // Keys 0, 1, 2 ... from customShaderCounter.
    std::map<int, Shader> m_customShaderMap;
    // (the sky boxes, light maps and render lists follow)
    // GL name of the camera uniform buffer (view-projection at 0, camera position at 64); 0 until set-up.
    unsigned int m_ubo = 0;
    // The camera Render draws from; nothing is drawn while it is null. Not owned.
    Camera* m_activeCam = nullptr;
    // (the render settings from m_activeCubemap to particleClippingBlendThreshold and the
    // registered functions follow)
    // GL name of the 3D colour-grading table the HDR composite uses; the default table after set-up.
    unsigned int currentColourGradingLUT = 0;
    // The particle stage's lists, in wake order; the components join and leave them themselves.
    // Not owned.
    std::vector<ParticleEmitter*> m_ParticleEmitterComp;
    std::vector<ParticleEmitterVolume*> m_ParticleVolumeComp;
    std::vector<CloudSimulatorComponent*> m_CloudComp;

    // [SECTION] Camera
    void SetActiveCamera(Camera* camera) { m_activeCam = camera; }
    Camera* GetActiveCam() { return m_activeCam; }

    // [SECTION] Frame
    // Empties the frame's debug-line batch, keeping its storage.
    void Cleanup();

    VESPER_ALLOCATION_FAMILY(GraphicEngine, "class GraphicEngine");

private:
    // Deletes the GL program of every built-in and custom shader.
    void DestroyShaderPrograms();

    static GraphicEngine* instance;
    // Set when _loadShader ran on a GL context, so tear-down never calls GL without one.
    static bool glObjectsMade;
    // Process-wide: keys of m_customShaderMap are never reused.
    static int customShaderCounter;
};

// True when the engine's window has an OpenGL context with GLEW started: GL calls are safe.
bool HasGLContext();

// The std140 size of the camera block {mat4; vec3}: the vec3 at 64 rounds the block up to 80.
inline constexpr unsigned cameraBlockSize = 80;

// [SECTION] The default colour-grading table
// The 3D texture read from "data/lut_default" at set-up; 0 when that file could not supply one.
extern unsigned int defaultColourGradingLUT;

// [SECTION] The screen quad
// Vertex array and buffer of 4 vertices of position (3 floats) and texture coordinate (2 floats).
extern std::uint32_t screenQuadVAO;
extern std::uint32_t screenQuadVBO;
