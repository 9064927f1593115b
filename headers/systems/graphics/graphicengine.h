#pragma once

#include "systems/core/memory/allocationfamily.h"
#include "systems/core/math/color.h"
#include "systems/core/math/mtx44.h"
#include "systems/core/math/vec2d.h"
#include "systems/graphics/cubemap.h"
#include "systems/graphics/shader.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

class Archetype;
class Camera;
class ClipVolume;
class CloudSimulatorComponent;
class GameObject;
struct ColorBuffer;
class InstancedRenderer;
class Light;
class MeshRenderer;
class Model;
class ParticleEmitter;
class ParticleEmitterVolume;
class Text3DRenderer;
class Texture;
class TrailRenderer;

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

// Sizes of the shadow maps (see the light kinds).
enum SHADOWQUALITY : std::int32_t
{
    Low = 0,
    Mid = 1,
    High = 2,
};
VESPER_ENUM_NAME(SHADOWQUALITY);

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
    // The window's client size, as VesperEngine::GetWindowSize gives it.
    static Vec2D GetWindowSize();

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

    // [SECTION] Lights and shadows
    // Appends, then sorts by light type; lights of one type keep the order they were added in.
    void AddLight(Light* light);
    // Erases the first equal entry; the light is not destroyed.
    void RemoveLight(Light* light);
    // Rebuilds the shadow map of every light with shadows on when the quality changes.
    void SetShadowQuality(SHADOWQUALITY quality);
    // The same rebuild after ShadowQuality was changed by assignment.
    void UpdateShadowQuality();
    SHADOWQUALITY GetShadowQuality() const { return ShadowQuality; }
    bool GetHasShadows() const { return HasShadows; }
    unsigned GetLightSize() const { return static_cast<unsigned>(m_lightList.size()); }
    // Draws every model's shadow casters for light, then every 3D text's shadow pre-pass. With the
    // volume of the map being filled, the mesh renderers wholly outside it are left out: they
    // would put nothing into it.
    void DrawShadowCasters(const Shader& shader, const Light& light, const ClipVolume* volume = nullptr);
    // The volume DrawShadowCasters was given while it draws, else null.
    static const ClipVolume* ShadowCasterVolume() { return shadowCasterVolume; }

    // [SECTION] Render lists (non-owning; add appends, remove erases the first equal entry)
    void AddTrailRenderer(TrailRenderer* component);
    void RemoveTrailRenderer(TrailRenderer* component);
    void AddParticleEmitter(ParticleEmitter* component);
    void RemoveParticleEmitter(ParticleEmitter* component);
    void AddParticleVolume(ParticleEmitterVolume* component);
    void RemoveParticleVolume(ParticleEmitterVolume* component);
    void AddCloudParticle(CloudSimulatorComponent* component);
    void RemoveCloudParticle(CloudSimulatorComponent* component);
    void AddInstancedRenderer(InstancedRenderer* component);
    void RemoveInstancedRenderer(InstancedRenderer* component);
    void AddText3DRenderer(Text3DRenderer* component);
    void RemoveText3DRenderer(Text3DRenderer* component);

    // [SECTION] Unloading
    // Model instances and light maps go; models stay loaded.
    void UnloadWeak();
    // UnloadWeak, then the sky boxes, models, textures, lights (those without a component
    // destroyed) and shader programs.
    void Unload();

    // [SECTION] Models and textures
    // The model registered under path (with a line saying so), else a new one read from the file
    // and registered; a file that cannot be read registers nothing and gives null.
    Model* LoadModel(const char* path);
    // Clears the registered model's data and forgets it; the object stays allocated, since mesh
    // renderers may still point to it.
    void RemoveModel(const char* path);
    // The model registered under path, or null.
    Model* GetModel(const char* path);
    unsigned GetModelSize() const { return static_cast<unsigned>(m_ModelMap.size()); }
    unsigned GetTextureSize() const { return static_cast<unsigned>(m_globalTLoaded.size()); }
    // The editor's model import: the model's name, the source file and the output folder.
    void LoadFBXModel(const char* name, const char* source, const char* folder);
    // Prints what differs between the models registered under the two names.
    void _ValidateModel(const char* left, const char* right);
    // The primitives below "data/primitives/", loaded on first use; a failed load is tried again
    // at the next call.
    Model* GetCube();
    Model* GetSphere();
    Model* GetPlane();
    // Saves the image at path as a DDS file below "data/customTextures/" and loads that file
    // through the asset registry; null when either fails. Callers register it with AddTexture.
    Texture* AddTextureFromFile(const char* path);
    // Registers the texture under its asset path; a registered name keeps its entry.
    void AddTexture(Texture* texture);
    // The texture registered under name, or null.
    Texture* GetTexture(const char* name);
    bool CheckTexture(const char* name);

    // [SECTION] Services outside the frame (nothing is drawn without the GL objects)
    // Renders the model alone and writes its ".meta" thumbnail next to its file.
    void TakeModelSnapshot(Model& model);
    // Renders the archetype's prefab alone and writes its ".meta" preview beside the archetype file.
    void TakeArchtypeSnapshot(Archetype& archetype);
    // Renders the object tree into the 1024 x 1024 preview buffer and returns its colour
    // texture; 0 for a null object.
    unsigned RenderObject(GameObject* object);
    // Grows min and max by the world positions of the vertices of the object's model and its children's.
    void findMinMaxOfArchetype(Vec3D& min, Vec3D& max, GameObject* object);
    // Draws the object's model and its children's with the thumbnail program.
    void RenderArchetypeHelper(GameObject* object, bool animated);
    // The texture of the level's light map index (0 when absent); the level's files are read on
    // its first call.
    unsigned LoadLightMaps(const char* levelName, int index);
    // Deletes every level's light maps and every renderer's light-map tables, and remakes the shadow maps.
    void DestroyAllLightMap();
    // Bakes the light maps of the running level's static objects, seen by camera (which must have an owner).
    void BakeLightMaps(Camera* camera);
    // The buffer of SCENE to GAME; null for FULLSCREEN and any other value.
    ColorBuffer* GetColorBuffer(COLBUFTYPE type);
    // The object whose id the G-buffer holds at that pixel, or null.
    GameObject* GetObjPixelOnscreen(int x, int y);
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
    // Sorted by light type; Unload destroys those still listed that no light component owns.
    std::vector<Light*> m_lightList;
    std::map<SHADER_TYPE, Shader> m_shaderMap;
    // Keys 0, 1, 2 ... from customShaderCounter.
    std::map<int, Shader> m_customShaderMap;
    // Sky-box name to its cube map, kept by value.
    std::map<std::string, Cubemap> m_cmVec;
    // Level name to light-map index to GL texture name.
    std::map<std::string, std::map<int, unsigned>> m_LightMaps;
    std::vector<ParticleEmitter*> m_particleComp;
    std::vector<ParticleEmitterVolume*> m_particleVolComp;
    std::vector<CloudSimulatorComponent*> m_particleCloud;
    std::vector<InstancedRenderer*> m_instancedRendererComp;
    std::vector<Text3DRenderer*> m_text3DRendererComp;
    std::vector<TrailRenderer*> m_TrailRendererComp;
    // GL name of the camera uniform buffer (view-projection at 0, camera position at 64); 0 until set-up.
    unsigned int m_ubo = 0;
    // The camera Render draws from; nothing is drawn while it is null. Not owned.
    Camera* m_activeCam = nullptr;
    // The sky box Render draws: an entry of m_cmVec, or null (no sky box drawn).
    Cubemap* m_activeCubemap = nullptr;
    // [SECTION] Render settings
    // The SSAO pass, and its use by the frame's first ambient light.
    bool m_useSSAO = true;
    // Bloom and the HDR composite; otherwise the frame is copied to the target unchanged.
    bool m_useHDR = true;
    float m_bloomAmt = 0.5f;
    float m_bloomThreshold = 1.0f;
    float m_bloomPass1 = 0.1f;
    float m_bloomPass2 = 0.4f;
    float m_bloomPass3 = 0.4f;
    float m_bloomPass4 = 0.25f;
    float m_LogTransformConstant = 0.5f;
    float m_ShadowConstant = 1.12f;
    bool DOFEnabled = true;
    float DOFNearThreshold = 1.25f;
    float DOFFarThreshold = std::numeric_limits<float>::max();
    float DOFNearBlurIntensity = 12.0f;
    float DOFFarBlurIntensity = 12.0f;
    SHADOWQUALITY ShadowQuality = High;
    // Baked light maps are loaded; Render draws the baked pass first.
    bool hasBakeMap = false;
    // Runs the shadow pass.
    bool HasShadows = true;
    // [SECTION] Public settings (gameplay code reads and writes these between frames)
    float m_gamma = 2.5f;
    float m_exposure = 1.0f;
    Color fogColor{0.37f, 0.45f, 0.61f, 1.0f};
    float fogDensity = 0.0075f;
    float minFogClampValue = 0.0f;
    float GroundFogAltitude = -100000.0f;
    float GroundFogScale = 1.0f;
    Color GroundFogColor{1.0f, 1.0f, 1.0f, 1.0f};
    float particleClippingBlendThreshold = 0.5f;
    // (the registered functions follow)
    // GL name of the 3D colour-grading table the HDR composite uses; the default table after set-up.
    unsigned int currentColourGradingLUT = 0;

    // [SECTION] Camera
    void SetActiveCamera(Camera* camera) { m_activeCam = camera; }
    Camera* GetActiveCam() { return m_activeCam; }

    // [SECTION] Sky boxes
    // Makes the cube map of name active, loading it from the face list at path first when name
    // is new; a list that does not load stores nothing and keeps the active sky box.
    void LoadCubemap(const char* name, const char* path);
    // Deletes the texture of name's cube map and forgets it (the shared cube goes with the last
    // one); unloading the active one leaves no sky box drawn.
    void UnloadCubemap(const char* name);
    // Makes a registered cube map active; an unknown name changes nothing.
    void SetActiveCubemap(const char* name);

    // [SECTION] Frame
    // Every model's mesh renderers in name order, then the particle emitters and volumes.
    void ModelRendererUpdate();
    void ModelRendererPostUpdate();
    // Fills every mesh instance's per-light culling, light by light; once before the first frame.
    void GraphicPreprocess();
    // One frame from m_activeCam into the target's buffer (GAME for any value past it); nothing
    // without an active camera. The target is left holding the frame with its UI.
    void Render(COLBUFTYPE target);
    // Render from camera, then the active camera is what it was.
    void RenderInSceneWindow(Camera* camera, COLBUFTYPE target);
    // Stretches the GAME buffer over the window.
    void RenderFinal();
    // Empties the frame's debug-line batch, keeping its storage.
    void Cleanup();
    // Bloom, then the HDR composite into target, which is left bound.
    void _ApplyHDR(ColorBuffer& target);
    // Renders a frame with the default table and saves it with the neutral strip in its top-left
    // corner as a BMP file; a render size under 1024x32 cannot hold the strip and is refused.
    void SaveColourGradingScreenshot(const std::string& path);
    void SetColourGradingLUT(unsigned int texture);
    // Called with the pass's name as each pass of Render begins, and with "end" after the last;
    // null (no call) unless a profiler installs one.
    static inline void (*passMarker)(const char* pass) = nullptr;
    // Point and spot light passes keep to the screen area their reach covers, and are left out
    // where it covers none, which leaves the picture as it is; off, each covers the whole target
    // (for comparing pictures).
    static inline bool limitLightsToReach = true;

    VESPER_ALLOCATION_FAMILY(GraphicEngine, "class GraphicEngine");

private:
    friend struct RendererTypeRegistration;

    // Deletes the shadow maps of every light with shadows on and makes them again.
    void RebuildShadowMaps();
    // The end of a frame into the bound target: the UI, the window cleared, the warm-up light gone.
    void FinishFrame();
    // Deletes the GL program of every built-in and custom shader.
    void DestroyShaderPrograms();
    // Deletes every cube-map texture and the shared cube, empties m_cmVec; no sky box is active.
    void UnloadCubemaps();
    // Frees the models LoadModel made and forgets which primitives were loaded (tear-down).
    static void ReleaseMadeModels();

    static GraphicEngine* instance;
    // Set when _loadShader ran on a GL context, so tear-down never calls GL without one.
    static bool glObjectsMade;
    // Process-wide: keys of m_customShaderMap are never reused.
    static int customShaderCounter;
    static inline const ClipVolume* shadowCasterVolume = nullptr;
};

// Copies the 25 settings the engine configuration carries, m_gamma to HasShadows, from one
// renderer object into another (start-up fills a stand-alone object, then the renderer).
void CopyGraphicsSettings(const GraphicEngine& from, GraphicEngine& to);

// The 90-degree projection of point-light cube faces and spot lights: square, near 5, far 100005.
extern Mtx44 pointShadowProjection;
// The point light of the first rendered frame (null once that frame removed it), and whether it is pending.
extern Light* warmUpLight;
extern bool warmUpLightPending;
// True when the engine's window has an OpenGL context with GLEW started: GL calls are safe.
bool HasGLContext();
// The size the render targets were made at (the window's client size at set-up); zero before.
extern Vec2D renderTargetSize;
// renderTargetSize once the targets exist, the window's size before: what viewports and blits span.
Vec2D RenderSize();
// Deletes the snapshot, preview and bake buffers, which belong to the context going away.
void ReleaseServiceResources();
// Deletes the bake's framebuffers.
void ReleaseBakeResources();
// Deletes the copy of the last still frame's picture (see Render).
void ReleaseStillPicture();
// Deletes the framebuffers the lighting and fog passes draw through to test against another
// pass's depth (see Render).
void ReleaseDepthTestedFramebuffers();

// The std140 size of the camera block {mat4; vec3}: the vec3 at 64 rounds the block up to 80.
inline constexpr unsigned cameraBlockSize = 80;

// [SECTION] The default colour-grading table
// The 3D texture read from "data/lut_default" at set-up; the neutral table, made in code, when
// that file could not supply one; 0 without GL objects.
extern unsigned int defaultColourGradingLUT;

// [SECTION] The HDR composite without its depth of field
// Drawn instead of the SDR_HDR program when the frame has no depth of field; built and deleted with it.
extern Shader hdrWithoutDepthOfField;

// [SECTION] The screen quad
// Vertex array and buffer of 4 vertices of position (3 floats) and texture coordinate (2 floats).
extern std::uint32_t screenQuadVAO;
extern std::uint32_t screenQuadVBO;
