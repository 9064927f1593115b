// The renderer's frame: shadows, the G-buffer, occlusion, one additive pass per light, the
// particle passes, the fog composite, bloom and the HDR composite, the UI; and the colour-grading
// screenshot that carries the neutral strip.

#include "systems/graphics/graphicengine.h"

#include "systems/core/profiling/profilescope.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/camera.h"
#include "systems/graphics/clipvolume.h"
#include "systems/graphics/colorbuffer.h"
#include "systems/graphics/colourgradingstrip.h"
#include "systems/graphics/cubemap.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/image.h"
#include "systems/graphics/light.h"
#include "systems/graphics/linedata.h"
#include "systems/graphics/mesh.h"
#include "systems/graphics/model.h"
#include "systems/graphics/pointlight.h"
#include "systems/graphics/shadowcasters.h"
#include "systems/graphics/spotlight.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/instancedrenderer.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particleemittervolume.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/gameobject.h"

#include <GL/glew.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

Vec2D renderTargetSize;

Vec2D RenderSize()
{
    if (renderTargetSize.x > 0.0f && renderTargetSize.y > 0.0f)
        return renderTargetSize;
    return VesperEngine::GetWindowSize();
}

namespace
{
// The reciprocal of the fast inverse square root (one Newton step), as the light culling measures.
float FastDistance(const Vec3D& a, const Vec3D& b)
{
    const Vec3D d = a - b;
    const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
    const std::uint32_t bits = 0x5F3759DFu - (std::bit_cast<std::uint32_t>(squared) >> 1);
    float inverse = std::bit_cast<float>(bits);
    inverse = inverse * (1.5f - 0.5f * squared * inverse * inverse);
    return 1.0f / inverse;
}

// Whether a light is drawn in the shadow and lighting passes.
bool LightTakesPart(const Light& light)
{
    // A switched-off light is left out of both passes, whatever its component says.
    if (!light.m_state || !light.getLightActive())
        return false;
    // A baked light is in the light maps already.
    const LightComponent* component = const_cast<Light&>(light).getLightComp();
    return !(component && component->GetBaked());
}

// The final image's grey, 0.1, as a half float holds it: 1638 / 16384.
constexpr float greyAsStored = 0.0999755859375f;

constexpr float cullDistance = 17500.0f;
constexpr float fadeStart = 15000.0f;
constexpr float fadeLength = 2500.0f;

constexpr GLenum attachments[ColorBuffer::maxColorAttachments] = {
    GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2, GL_COLOR_ATTACHMENT3,
    GL_COLOR_ATTACHMENT4, GL_COLOR_ATTACHMENT5, GL_COLOR_ATTACHMENT6, GL_COLOR_ATTACHMENT7,
};

// Locations read by name in the frame's programs, looked up in the program current at the first
// frame and again after the renderer was made anew (the light caches' generation).
struct FrameLocations
{
    unsigned generation = ~0u;
    int logTransConstant, shadowConstant, anim, affectLight;
    int ssaoInput;
    int useSSAO, gSSAO;
};
FrameLocations frameAt;

struct ParticleLocations
{
    unsigned generation = ~0u;
    int clippingBlendThreshold, bloomThreshold, fogDensity, fogColor, minClampValue, gBufferDepth, depthOrColor;
};
ParticleLocations particleAt;

struct CompositeLocations
{
    unsigned generation = ~0u;
    int groundDist, groundFAttenLimit, groundFogColor, fogDensity, fogColor, bloomThreshold, minClampValue;
};
// Those of the composite as built in, of its build for a frame without particles, and of its
// build written unblended where particles are.
CompositeLocations compositeLocations[3];

struct BlurLocations
{
    unsigned generation = ~0u;
    int horizont;
};
BlurLocations blurAt;

// Those of one build of the HDR composite: with its depth of field, and without.
struct HDRLocations
{
    unsigned generation = ~0u;
    int hdrBuff, bloom[4], depthBuff, particleDB, colourLUT, gammaCorrect, exposure, dofEnabled, dofNear, dofFar,
        nearBlur, farBlur, bAmt, b[4], time, zNear, zFar, under;
};
HDRLocations hdrAt[2];

bool Stale(unsigned generation)
{
    return generation != LightSupport::locationGeneration;
}

template<class Locations>
using NamedLocation = std::pair<int Locations::*, const char*>;

// Reads each listed uniform of program into its slot, in the listed order, when at is stale.
template<class Locations, std::size_t N>
void LookUpLocations(Locations& at, const Shader& program, const NamedLocation<Locations> (&names)[N])
{
    if (!Stale(at.generation))
        return;
    at.generation = LightSupport::locationGeneration;
    for (const auto& [slot, name] : names)
        at.*slot = program.GetUniformLoc(name);
}

// Draws only into the listed G-buffer targets: a program that leaves an output unwritten would
// otherwise put undefined values into that target (the sky's position, for the occlusion pass).
void DrawIntoGBuffer(std::initializer_list<int> targets)
{
    GLenum buffers[6] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    for (int target : targets)
        buffers[target] = attachments[target];
    glDrawBuffers(6, buffers);
}

GLuint TextureOr0(const std::vector<std::uint32_t>& textures, std::size_t index)
{
    return index < textures.size() ? textures[index] : 0;
}

void BindTexture2D(int unit, GLuint texture)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void BindGBufferTextures()
{
    for (int unit = 0; unit < 6; ++unit)
        BindTexture2D(unit, GBuffer.textures[unit]);
    glActiveTexture(GL_TEXTURE0);
}

void UnbindTextures(int first, int last)
{
    for (int unit = first; unit <= last; ++unit)
        BindTexture2D(unit, 0);
    glActiveTexture(GL_TEXTURE0);
}

void Mark(const char* pass)
{
    if (GraphicEngine::passMarker)
        GraphicEngine::passMarker(pass);
}

void RenderViewport()
{
    const Vec2D size = RenderSize();
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
}

void ClearWindow()
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Upload(int location, const Color& colour)
{
    glUniform3f(location, colour.r, colour.g, colour.b);
}

// The editor's scene targets are made on their first frame, at the render size, as GAME is.
ColorBuffer& TargetBuffer(COLBUFTYPE target)
{
    const int index = target >= SCENE && target <= GAME ? target : GAME;
    ColorBuffer& buffer = colorBuffers[index];
    if (!buffer.fbo)
    {
        buffer.initColorBuffer(1);
        buffer.initDept();
    }
    return buffer;
}

// The camera-to-light distance of a point or spot light with a component, seen from a camera
// with an object; negative when there is nothing to measure.
float CameraDistance(const Light& light, const Camera& camera)
{
    if (!const_cast<Light&>(light).getLightComp() || !camera.GetGameObject())
        return -1.0f;
    const Vec4D eye = camera.GetEye();
    return FastDistance(light.getLightPos(), Vec3D(eye.x, eye.y, eye.z));
}

// The shadow colour of a point or spot light whose shadow is looked up this frame; black otherwise.
bool ShadowAddsColour(const Light& light, bool hasShadows)
{
    if (!light.m_activeShadow || !hasShadows)
        return false;
    const Color* colour = nullptr;
    if (light.getLightType() == Point)
        colour = &static_cast<const PointLight&>(light).shadowColor;
    else if (light.getLightType() == Spot)
        colour = &static_cast<const SpotLight&>(light).shadowColor;
    return colour && (colour->r != 0.0f || colour->g != 0.0f || colour->b != 0.0f);
}

// The screen area a light's pass is kept to.
enum class LightArea
{
    // The whole target: no scissor set.
    Whole,
    // The scissor is set to the area.
    Part,
    // The light can add nothing anywhere: nothing is drawn.
    None,
};

// Keeps a point or spot light's pass to the pixels of its sphere of reach on the screen, widened
// by two pixels against rounding, and leaves it out when they are off the screen or behind the
// camera. Outside its range such a light adds nothing (its program discards the texels there); it
// does add colour there as the frame's first light (the emissive term) or with coloured shadows,
// and is then drawn whole.
LightArea ScissorToReach(const Light& light, bool firstLight, bool hasShadows)
{
    const LightsType type = light.getLightType();
    const float reach = light.GetRange();
    if ((type != Point && type != Spot) || firstLight || ShadowAddsColour(light, hasShadows) || !(reach > 0.0f) ||
        !std::isfinite(reach))
        return LightArea::Whole;
    // The box around the sphere in clip space, cut by the near plane (z + w >= 0): whatever of it
    // can show lies in the cut box, whose corners' projections bound it on the screen. A box
    // reaching behind the camera keeps the part in front.
    const Vec3D centre = light.getLightPos();
    Vec4D corners[8];
    for (int corner = 0; corner < 8; ++corner)
        corners[corner] = Camera::sharedViewProj * Vec4D(centre.x + (corner & 1 ? reach : -reach),
                                                         centre.y + (corner & 2 ? reach : -reach),
                                                         centre.z + (corner & 4 ? reach : -reach), 1.0f);
    float low[2] = {0.0f, 0.0f};
    float high[2] = {0.0f, 0.0f};
    bool seen = false;
    bool unbounded = false;
    const auto take = [&](const Vec4D& clip) {
        // In front of the near plane w is at least the near distance; a w this small has no sound
        // projection, and the pass is drawn whole.
        if (!(clip.w > 1.0e-6f))
        {
            unbounded = true;
            return;
        }
        const float ndc[2] = {clip.x / clip.w, clip.y / clip.w};
        for (int axis = 0; axis < 2; ++axis)
        {
            low[axis] = seen ? std::min(low[axis], ndc[axis]) : ndc[axis];
            high[axis] = seen ? std::max(high[axis], ndc[axis]) : ndc[axis];
        }
        seen = true;
    };
    const auto inFront = [](const Vec4D& clip) { return clip.z + clip.w; };
    for (const Vec4D& clip : corners)
        if (inFront(clip) >= 0.0f)
            take(clip);
    // The twelve edges join corners that differ in one bit.
    for (int a = 0; a < 8; ++a)
        for (int bit = 1; bit < 8; bit <<= 1)
        {
            const int b = a | bit;
            if (b == a)
                continue;
            const float da = inFront(corners[a]);
            const float db = inFront(corners[b]);
            if ((da < 0.0f) == (db < 0.0f))
                continue;
            const float t = da / (da - db);
            const Vec4D& p = corners[a];
            const Vec4D& q = corners[b];
            take(Vec4D(p.x + t * (q.x - p.x), p.y + t * (q.y - p.y), p.z + t * (q.z - p.z), p.w + t * (q.w - p.w)));
        }
    if (unbounded)
        return LightArea::Whole;
    // All of the reach lies behind the camera.
    if (!seen)
        return LightArea::None;
    const Vec2D size = RenderSize();
    const float extent[2] = {size.x, size.y};
    GLint from[2];
    GLint to[2];
    for (int axis = 0; axis < 2; ++axis)
    {
        const float first = std::floor((low[axis] * 0.5f + 0.5f) * extent[axis]) - 2.0f;
        const float last = std::ceil((high[axis] * 0.5f + 0.5f) * extent[axis]) + 2.0f;
        from[axis] = static_cast<GLint>(std::clamp(first, 0.0f, extent[axis]));
        to[axis] = static_cast<GLint>(std::clamp(last, 0.0f, extent[axis]));
    }
    if (to[0] <= from[0] || to[1] <= from[1])
        return LightArea::None;
    glEnable(GL_SCISSOR_TEST);
    glScissor(from[0], from[1], to[0] - from[0], to[1] - from[1]);
    return LightArea::Part;
}

// [SECTION] Screen passes tested against another pass's depth

// The lighting pass draws into the target's colour textures over the G-buffer's depth: in a
// perspective view with a sky, a texel at the far plane holds the sky and nothing else, so the
// depth test sends those texels to the sky's program and the rest to the lights'. The fog
// composite draws over the particle buffer's depth, which the particles wrote only where they
// show. llvmpipe runs no program on a group of texels the test turns away.
GLuint targetOverGBufferDepth = 0;
GLuint compositeOverParticleDepth = 0;

void BindColoursOverDepth(GLuint& fbo, const ColorBuffer& colours, GLuint depth)
{
    if (!fbo)
        glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    for (int i = 0; i < ColorBuffer::maxColorAttachments; ++i)
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachments[i], GL_TEXTURE_2D,
                               TextureOr0(colours.colorTextures, static_cast<std::size_t>(i)), 0);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    glDrawBuffers(static_cast<GLsizei>(colours.colorTextures.size()), attachments);
}

// Every quad drawn lies at the far plane (a depth range of one value), so the test compares the
// depth held with 1: GL_GREATER passes where something nearer was drawn, GL_LEQUAL where nothing
// was. The depth held is only read.
void BeginFarPlaneTest(GLenum test)
{
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDepthRange(1.0, 1.0);
    glDepthFunc(test);
}

void EndFarPlaneTest()
{
    glDepthRange(0.0, 1.0);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// [SECTION] A still picture

// What a frame's picture before its UI is made from when nothing in 3D can move: no mesh
// instance, 3D text, instanced renderer, trail, particle, cloud or debug line, only the sky under
// the camera. Two frames of equal inputs draw the same picture, so the second copies the first.
struct StillFrame
{
    int target = -1;
    float size[2] = {0.0f, 0.0f};
    const Camera* camera = nullptr;
    float view[16] = {};
    float projection[16] = {};
    const Cubemap* sky = nullptr;
    unsigned skyTexture = 0;
    // Each light with whether it takes part and its distance from the camera, for the lighting
    // pass draws by them.
    std::vector<std::pair<const Light*, float>> lights;
    // Every setting the passes after the geometry read, in declaration order.
    std::vector<float> settings;

    bool operator==(const StillFrame&) const = default;
};

// The picture of the last still frame, and what it was made from.
ColorBuffer stillPicture;
StillFrame stillInputs;
bool stillPictureKept = false;

bool SceneHolds3D(const GraphicEngine& engine)
{
    for (const auto& [name, model] : engine.m_ModelMap)
        if (model && !model->GetInstances().empty())
            return true;
    return !engine.m_text3DRendererComp.empty() || !engine.m_instancedRendererComp.empty() ||
           !engine.m_TrailRendererComp.empty() || !engine.m_particleComp.empty() ||
           !engine.m_particleVolComp.empty() || !engine.m_particleCloud.empty() || !frameLines.m_lineSegVec.empty();
}

StillFrame StillFrameOf(const GraphicEngine& engine, const Camera& camera, COLBUFTYPE target)
{
    StillFrame frame;
    frame.target = target >= SCENE && target <= GAME ? target : GAME;
    const Vec2D size = RenderSize();
    frame.size[0] = size.x;
    frame.size[1] = size.y;
    frame.camera = &camera;
    std::copy_n(camera.GetCameraMtx(), 16, frame.view);
    std::copy_n(camera.GetPersProjMtx(), 16, frame.projection);
    frame.sky = engine.m_activeCubemap;
    frame.skyTexture = engine.m_activeCubemap ? engine.m_activeCubemap->texID : 0;
    for (const Light* light : engine.m_lightList)
        frame.lights.emplace_back(light, LightTakesPart(*light) ? CameraDistance(*light, camera) : -2.0f);
    const auto colour = [&frame](const Color& c) { frame.settings.insert(frame.settings.end(), {c.r, c.g, c.b}); };
    frame.settings = {engine.m_useSSAO ? 1.0f : 0.0f, engine.m_useHDR ? 1.0f : 0.0f, engine.m_bloomAmt,
                      engine.m_bloomThreshold, engine.m_bloomPass1, engine.m_bloomPass2, engine.m_bloomPass3,
                      engine.m_bloomPass4, engine.m_LogTransformConstant, engine.m_ShadowConstant,
                      engine.DOFEnabled ? 1.0f : 0.0f, engine.DOFNearThreshold, engine.DOFFarThreshold,
                      engine.DOFNearBlurIntensity, engine.DOFFarBlurIntensity,
                      static_cast<float>(engine.ShadowQuality), engine.hasBakeMap ? 1.0f : 0.0f,
                      engine.HasShadows ? 1.0f : 0.0f, engine.m_gamma, engine.m_exposure, engine.fogDensity,
                      engine.minFogClampValue, engine.GroundFogAltitude, engine.GroundFogScale,
                      engine.particleClippingBlendThreshold, static_cast<float>(engine.currentColourGradingLUT)};
    colour(engine.fogColor);
    colour(engine.GroundFogColor);
    return frame;
}

// Copies the first colour texture of one buffer into another's, over the render size, texel for
// texel (the two are of one format).
void CopyColour(const ColorBuffer& from, const ColorBuffer& to)
{
    const Vec2D size = RenderSize();
    glCopyImageSubData(TextureOr0(from.colorTextures, 0), GL_TEXTURE_2D, 0, 0, 0, 0, TextureOr0(to.colorTextures, 0),
                       GL_TEXTURE_2D, 0, 0, 0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y), 1);
}
} // namespace

void ReleaseDepthTestedFramebuffers()
{
    for (GLuint* fbo : {&targetOverGBufferDepth, &compositeOverParticleDepth})
    {
        if (*fbo)
            glDeleteFramebuffers(1, fbo);
        *fbo = 0;
    }
}

void ReleaseStillPicture()
{
    stillPicture.Release();
    stillPictureKept = false;
    stillInputs = StillFrame();
}

// [SECTION] Update calls around the frame

void GraphicEngine::ModelRendererUpdate()
{
    for (auto& [name, model] : m_ModelMap)
        if (model)
            for (MeshRenderer* renderer : model->GetInstances())
                renderer->MeshRendererUpdate(false);
    for (ParticleEmitter* emitter : m_particleComp)
        emitter->ParticleUpdate();
    for (ParticleEmitterVolume* volume : m_particleVolComp)
        volume->ParticleUpdate();
    for (TrailRenderer* trail : m_TrailRendererComp)
        trail->UpdateTrail();
}

void GraphicEngine::ModelRendererPostUpdate()
{
    for (auto& [name, model] : m_ModelMap)
        if (model)
            for (MeshRenderer* renderer : model->GetInstances())
                renderer->MeshRendererPostUpdate(false);
}

void GraphicEngine::GraphicPreprocess()
{
    for (Light* light : m_lightList)
        for (auto& [name, model] : m_ModelMap)
            if (model)
                model->ModelApplyCulling(light);
}

// [SECTION] The frame

void GraphicEngine::Render(COLBUFTYPE target)
{
    VESPER_PROFILE_FUNCTION("GraphicEngine::Render", nullptr);
    if (!m_activeCam)
        return;
    // Without GL objects nothing is drawn, but the camera's axes still follow its object: the game
    // reads them between frames, so a run without a display plays as a drawn one does.
    if (!HasGLObjects())
    {
        m_activeCam->CameraDraw(false);
        return;
    }
    Camera& camera = *m_activeCam;
    ColorBuffer& buffer = TargetBuffer(target);

    // 1. The camera block.
    RenderViewport();
    _UseShader(SDR_SHADOW_MAP);
    camera.CameraDraw(false);

    // A still frame like the last draws the last one's picture, and only its UI anew.
    const bool still = !warmUpLightPending && !SceneHolds3D(*this);
    StillFrame inputs;
    if (still)
    {
        inputs = StillFrameOf(*this, camera, target);
        if (stillPictureKept && inputs == stillInputs)
        {
            Mark("post");
            CopyColour(stillPicture, buffer);
            glBindFramebuffer(GL_FRAMEBUFFER, buffer.fbo);
            glDrawBuffers(static_cast<GLsizei>(buffer.colorTextures.size()), attachments);
            RenderViewport();
            glDisable(GL_BLEND);
            glDisable(GL_DEPTH_TEST);
            glActiveTexture(GL_TEXTURE0);
            FinishFrame();
            return;
        }
    }
    stillPictureKept = false;

    // 2. Shadow maps.
    Mark("shadows");
    {
        int previousType = -1;
        bool pointFboBound = false;
        bool spotFboBound = false;
        for (Light* light : m_lightList)
        {
            if (!HasShadows)
                break;
            const LightsType type = light->getLightType();
            if (type == Ambient || !LightTakesPart(*light) || !light->m_activeShadow)
                continue;
            const SHADER_TYPE program = type == Point ? SDR_SHADOW_CUBEMAP : SDR_SHADOW_MAP;
            if (type != previousType)
                _UseShader(program);
            previousType = type;
            if (type == Directional)
                static_cast<DirectionalLight*>(light)->RenderShadowPass(m_shaderMap[program], m_ModelMap,
                                                                        m_text3DRendererComp, nullptr);
            else
            {
                if (CameraDistance(*light, camera) > cullDistance)
                    continue;
                if (type == Point && !pointFboBound)
                {
                    glBindFramebuffer(GL_FRAMEBUFFER, pointShadowFbo);
                    pointFboBound = true;
                    spotFboBound = false;
                }
                else if (type == Spot && !spotFboBound)
                {
                    glBindFramebuffer(GL_FRAMEBUFFER, spotShadowFbo);
                    spotFboBound = true;
                    pointFboBound = false;
                }
                const Shader& shader = m_shaderMap[program];
                light->BindShadow(shader);
                // A spot light's map holds what its projection sees; a point light's cube sees all round.
                if (type == Spot)
                {
                    const ClipVolume map(light->m_lightMtx);
                    DrawShadowCasters(shader, *light, &map);
                }
                else
                    DrawShadowCasters(shader, *light);
            }
            light->UnbindShadow();
        }
    }

    // 3. The geometry pass.
    Mark("geometry");
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GBuffer.fbo);
    // The sky is drawn after the meshes where the depth is still clear, which in a perspective
    // view is every texel they leave: the targets it writes need no clear then.
    const bool skyFillsGaps = m_activeCubemap && camera.m_projMtx.m[15] == 0.0f;
    if (skyFillsGaps)
        DrawIntoGBuffer({0, 1, 3});
    else
        glDrawBuffers(6, attachments);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (skyFillsGaps)
        glDrawBuffers(6, attachments);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    _UseShader(SDR_DEF_MODEL);
    const Shader& modelProgram = m_shaderMap[SDR_DEF_MODEL];
    if (Stale(frameAt.generation))
    {
        frameAt.generation = LightSupport::locationGeneration;
        frameAt.logTransConstant = modelProgram.GetUniformLoc("LogTransConstant");
        frameAt.shadowConstant = modelProgram.GetUniformLoc("shadowConstant");
        frameAt.anim = modelProgram.GetUniformLoc("Anim");
        frameAt.affectLight = modelProgram.GetUniformLoc("affectLight");
        frameAt.ssaoInput = m_shaderMap[SDR_SSAOBLUR].GetUniformLoc("ssaoInput");
        frameAt.useSSAO = m_shaderMap[SDR_AMBIENT_MODEL].GetUniformLoc("useSSAO");
        frameAt.gSSAO = m_shaderMap[SDR_AMBIENT_MODEL].GetUniformLoc("gSSAO");
    }
    glUniform1f(frameAt.logTransConstant, m_LogTransformConstant);
    glUniform1f(frameAt.shadowConstant, m_ShadowConstant);
    for (auto& [name, model] : m_ModelMap)
    {
        if (!model)
            continue;
        glUniform1i(frameAt.anim, model->GetGotAnim() ? 1 : 0);
        glUniform1i(frameAt.affectLight, model->getNoLight() ? 1 : 0);
        for (Mesh* mesh : model->GetMeshes())
        {
            // Each instance is tested against this frame's camera, so another view's culling never carries over.
            mesh->CheckFrustum();
            mesh->Render(modelProgram, nullptr);
        }
    }
    for (Text3DRenderer* text : m_text3DRendererComp)
        text->Render(modelProgram);
    _UseShader(SDR_INSTANCED);
    for (InstancedRenderer* instanced : m_instancedRendererComp)
        instanced->Render(m_shaderMap[SDR_INSTANCED]);
    // At the sky's depth, the far plane, nothing drawn passes the depth test: it is seen only where
    // no mesh is, and the trails and lines after it draw over it as over a cleared texel. Its faces
    // look inwards, so whatever face culling the meshes left keeps them.
    _UseShader(SDR_CUBEMAP);
    if (m_activeCubemap)
    {
        DrawIntoGBuffer({2, 4, 5});
        m_activeCubemap->Draw(m_activeCam, &m_shaderMap[SDR_CUBEMAP]);
        glDrawBuffers(6, attachments);
    }
    _UseShader(SDR_TRAILS);
    DrawIntoGBuffer({0, 2, 4});
    for (TrailRenderer* trail : m_TrailRendererComp)
        trail->RenderTrail(&m_shaderMap[SDR_TRAILS]);
    _UseShader(SDR_LINES);
    DrawIntoGBuffer({2, 4, 5});
    LineData::RenderLines();
    glDrawBuffers(6, attachments);
    glDisable(GL_DEPTH_TEST);
    // The meshes leave their own face culling behind; the screen passes draw the quad either way.
    glDisable(GL_CULL_FACE);

    // 4. Ambient occlusion.
    Mark("ssao");
    if (m_useSSAO)
    {
        _UseShader(SDR_SSAOMAKE);
        glUniformMatrix4fv(300, 1, GL_TRUE, camera.m_projMtx.m);
        glUniformMatrix4fv(310, 1, GL_TRUE, camera.m_camMtx.m);
        PrepareSSAOPass(m_shaderMap[SDR_SSAOMAKE]);
        _renderQuadScreen();
        _UseShader(SDR_SSAOBLUR);
        // The blur writes every texel of its target, unblended: no clear first.
        glBindFramebuffer(GL_FRAMEBUFFER, ssaoBlurBuffer.fbo);
        glUniform1i(frameAt.ssaoInput, 0);
        BindTexture2D(0, ssaoBuffer.texture);
        _renderQuadScreen();
        UnbindTextures(0, 2);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // 5. One additive pass per light into the target.
    Mark("lighting");
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, buffer.fbo);
    glDrawBuffers(static_cast<GLsizei>(buffer.colorTextures.size()), attachments);
    // No pass reads the target's depth before the HDR composite clears it again. The colour is
    // not cleared: the first quad drawn, the baked pass or the first light (drawn whole, and
    // discarding nothing while it gives the unlit surfaces their colour), writes every texel
    // unblended, which is what adding it to a cleared target gives.
    if (!m_useHDR)
        glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ONE);
    // The lights' quads reach the meshes, the sky's quad the sky. The sky's texels take the albedo
    // from each light drawn with the light effect and nothing from the others.
    const bool skyApart = skyFillsGaps && skyUnderLights.GetProgram() != 0 && GBuffer.depthTexture != 0;
    if (skyApart)
    {
        BindColoursOverDepth(targetOverGBufferDepth, buffer, GBuffer.depthTexture);
        BeginFarPlaneTest(GL_GREATER);
    }
    {
        bool targetWritten = false;
        // The quad of program, the current one; with the light effect (as the baked pass has) the
        // sky's quad goes first.
        const auto drawLightQuad = [&](const Shader& program, bool lightEffect) {
            if (skyApart && lightEffect)
            {
                skyUnderLights.ExecuteShader();
                glDepthFunc(GL_LEQUAL);
                _renderQuadScreen();
                glDepthFunc(GL_GREATER);
                program.ExecuteShader();
            }
            _renderQuadScreen();
            if (!targetWritten)
                glEnable(GL_BLEND);
            targetWritten = true;
        };
        bool firstLight = true;
        bool bakedPending = false;
        int previousType = -1;
        SHADER_TYPE programType = _SDRSIZE;
        if (hasBakeMap)
        {
            _UseShader(SDR_BAKED_MODEL);
            BindGBufferTextures();
            drawLightQuad(m_shaderMap[SDR_BAKED_MODEL], true);
            firstLight = false;
            bakedPending = true;
        }
        for (Light* light : m_lightList)
        {
            if (!LightTakesPart(*light))
                continue;
            const LightsType type = light->getLightType();
            if ((type == Point || type == Spot) && light != warmUpLight)
            {
                const float distance = CameraDistance(*light, camera);
                if (distance > cullDistance)
                    continue;
                if (distance >= 0.0f)
                    light->m_fade =
                        distance <= fadeStart ? 1.0f : std::clamp(1.0f - (distance - fadeStart) / fadeLength, 0.0f, 1.0f);
            }
            if (type == previousType)
                bakedPending = false;
            else
            {
                static constexpr SHADER_TYPE programs[4] = {SDR_DIRLIGHT_MODEL, SDR_POINTLIGHT_MODEL,
                                                            SDR_SPOTLIGHT_MODEL, SDR_AMBIENT_MODEL};
                programType = programs[type];
                if (bakedPending && type == Ambient)
                    firstLight = true;
                _UseShader(programType);
                BindGBufferTextures();
            }
            const Shader& program = m_shaderMap[programType];
            if (programType == SDR_AMBIENT_MODEL)
            {
                glUniform1i(frameAt.useSSAO, m_useSSAO && ssaoPending ? 1 : 0);
                if (m_useSSAO)
                {
                    glUniform1i(frameAt.gSSAO, 6);
                    BindTexture2D(6, ssaoBlurBuffer.texture);
                    glActiveTexture(GL_TEXTURE0);
                }
            }
            light->ReadShadowTexture(program);
            glUniform1i(10, firstLight ? 1 : 0);
            light->UpdateLight(program);
            const LightArea area =
                limitLightsToReach ? ScissorToReach(*light, firstLight, HasShadows) : LightArea::Whole;
            if (area != LightArea::None)
                drawLightQuad(program, firstLight);
            if (area == LightArea::Part)
                glDisable(GL_SCISSOR_TEST);
            light->UnreadShadowTexture();
            firstLight = false;
            previousType = type;
            if (m_useSSAO)
            {
                if (programType == SDR_AMBIENT_MODEL)
                    ssaoPending = false;
                UnbindTextures(6, 6);
            }
        }
        // A frame without a light to draw shows black.
        if (!targetWritten)
            glClear(GL_COLOR_BUFFER_BIT);
    }
    if (skyApart)
    {
        EndFarPlaneTest();
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, buffer.fbo);
    }
    glDisable(GL_BLEND);
    UnbindTextures(0, 5);
    // The window is cleared once, at the end of the frame: nothing draws into it before that.
    if (TextureOr0(buffer.colorTextures, 0))
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glDisable(GL_DEPTH_TEST);
    }

    // 6. Particles into particleBuffer, drawn twice: colour, then depth-tested glow.
    Mark("particles");
    // Without particles only the depth is read after (by the final image's focus), as cleared.
    const bool particles = !m_particleComp.empty() || !m_particleVolComp.empty() || !m_particleCloud.empty();
    const bool plainFog = !particles && fogWithoutParticles.GetProgram() != 0;
    glBindFramebuffer(GL_FRAMEBUFFER, particleBuffer.fbo);
    glClear(plainFog ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const Shader& particleProgram = m_shaderMap[SDR_PARTICLESDR2];
    _UseShader(SDR_PARTICLESDR2);
    static constexpr NamedLocation<ParticleLocations> particleNames[] = {
        {&ParticleLocations::clippingBlendThreshold, "clippingBlendThreshold"},
        {&ParticleLocations::bloomThreshold, "bloomThreshold"},
        {&ParticleLocations::fogDensity, "fogDensity"},
        {&ParticleLocations::fogColor, "fogColor"},
        {&ParticleLocations::minClampValue, "minClampValue"},
        {&ParticleLocations::gBufferDepth, "gBufferDepth"},
        {&ParticleLocations::depthOrColor, "depthOrColor"},
    };
    LookUpLocations(particleAt, particleProgram, particleNames);
    glUniform1f(particleAt.clippingBlendThreshold, particleClippingBlendThreshold);
    glUniform1f(particleAt.bloomThreshold, m_bloomThreshold);
    glUniform1f(particleAt.fogDensity, fogDensity);
    Upload(particleAt.fogColor, fogColor);
    glUniform1f(particleAt.minClampValue, minFogClampValue);
    BindTexture2D(7, GBuffer.depthTexture);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(particleAt.gBufferDepth, 7);
    const auto drawParticles = [&]() {
        for (ParticleEmitter* emitter : m_particleComp)
            emitter->RenderParticle(particleProgram, m_activeCam, false);
        for (ParticleEmitterVolume* volume : m_particleVolComp)
            volume->RenderParticle(particleProgram, m_activeCam, false);
        for (CloudSimulatorComponent* cloud : m_particleCloud)
            cloud->Render(particleProgram, m_activeCam);
    };
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(particleAt.depthOrColor, 1);
    drawParticles();
    glEnable(GL_DEPTH_TEST);
    glUniform1i(particleAt.depthOrColor, 0);
    glBlendFunc(GL_ONE, GL_ONE);
    drawParticles();
    glDisable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // 7. The fog composite.
    Mark("fog");
    static constexpr NamedLocation<CompositeLocations> compositeNames[] = {
        {&CompositeLocations::groundDist, "groundDist"},
        {&CompositeLocations::groundFAttenLimit, "groundFAttenLimit"},
        {&CompositeLocations::groundFogColor, "groundFogColor"},
        {&CompositeLocations::fogDensity, "fogDensity"},
        {&CompositeLocations::fogColor, "fogColor"},
        {&CompositeLocations::bloomThreshold, "bloomThreshold"},
        {&CompositeLocations::minClampValue, "minClampValue"},
    };
    // Makes one build of the composite current with the fog's settings.
    const auto useComposite = [&](const Shader& program, CompositeLocations& at) {
        program.ExecuteShader();
        LookUpLocations(at, program, compositeNames);
        glUniform1f(at.groundDist, GroundFogAltitude);
        glUniform1f(at.groundFAttenLimit, GroundFogScale);
        Upload(at.groundFogColor, GroundFogColor);
        glUniform1f(at.fogDensity, fogDensity);
        Upload(at.fogColor, fogColor);
        glUniform1f(at.bloomThreshold, m_bloomThreshold);
        glUniform1f(at.minClampValue, minFogClampValue);
    };
    BindTexture2D(11, TextureOr0(buffer.colorTextures, 0));
    BindTexture2D(12, GBuffer.depthTexture);
    BindTexture2D(13, GBuffer.textures[0]);
    const auto bindParticleTextures = [&]() {
        BindTexture2D(8, TextureOr0(particleBuffer.colorTextures, 0));
        BindTexture2D(9, TextureOr0(particleBuffer.colorTextures, 1));
        BindTexture2D(10, particleBuffer.depthTexture);
    };
    // Where the particle depth holds the cleared value, behind every scene texel, the composite is
    // the scene's alone: alpha 1, or 0 over 0, which blended over the cleared target gives what it
    // writes, so neither the clear nor the blend is needed there. The particles wrote their depth
    // wherever they show; those texels are written with what blending gives over a cleared target.
    const bool particlesApart = particles && fogWithoutParticles.GetProgram() != 0 &&
                                particleFogUnblended.GetProgram() != 0 && particleBuffer.depthTexture != 0;
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (plainFog)
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, compositeBuffer.fbo);
        glDrawBuffers(2, attachments);
        useComposite(fogWithoutParticles, compositeLocations[1]);
        _renderQuadScreen();
    }
    else if (particlesApart)
    {
        BindColoursOverDepth(compositeOverParticleDepth, compositeBuffer, particleBuffer.depthTexture);
        BeginFarPlaneTest(GL_LEQUAL);
        useComposite(fogWithoutParticles, compositeLocations[1]);
        _renderQuadScreen();
        // The particle depth is read as a texture while it is attached, unwritten: the barrier
        // orders those reads after the particle passes' writes.
        if (glTextureBarrier)
            glTextureBarrier();
        glDepthFunc(GL_GREATER);
        useComposite(particleFogUnblended, compositeLocations[2]);
        bindParticleTextures();
        _renderQuadScreen();
        EndFarPlaneTest();
    }
    else
    {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, compositeBuffer.fbo);
        glDrawBuffers(2, attachments);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        useComposite(m_shaderMap[SDR_PARTICLEBLENDSDR], compositeLocations[0]);
        bindParticleTextures();
        glEnable(GL_BLEND);
        _renderQuadScreen();
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);

    // 8. Post-processing, or a plain copy; either way the target stays bound for the UI.
    Mark("post");
    if (m_useHDR)
        _ApplyHDR(buffer);
    else
    {
        const Vec2D size = RenderSize();
        const GLint w = static_cast<GLint>(size.x);
        const GLint h = static_cast<GLint>(size.y);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, buffer.fbo);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, compositeBuffer.fbo);
        // Only the attachments the target has: a second blit would copy the bright part nowhere.
        const std::size_t copies = std::min<std::size_t>(2, buffer.colorTextures.size());
        for (std::size_t i = 0; i < copies; ++i)
        {
            glReadBuffer(attachments[i]);
            glDrawBuffer(attachments[i]);
            glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, buffer.fbo);
        glDrawBuffers(static_cast<GLsizei>(buffer.colorTextures.size()), attachments);
    }

    if (still)
    {
        const Vec2D size = RenderSize();
        if (!stillPicture.fbo)
            stillPicture.initSizedColorBuffer(size.x, size.y);
        CopyColour(buffer, stillPicture);
        glBindFramebuffer(GL_FRAMEBUFFER, buffer.fbo);
        stillInputs = std::move(inputs);
        stillPictureKept = true;
    }
    FinishFrame();
}

void GraphicEngine::FinishFrame()
{
    // 9. The UI, into the target.
    Mark("ui");
    CanvasSystem::render();

    // 10. The window is cleared for RenderFinal.
    ClearWindow();

    // 11. The warm-up light has served its one frame.
    Mark("end");
    if (warmUpLightPending)
    {
        warmUpLightPending = false;
        if (warmUpLight)
        {
            warmUpLight->DeleteShadowMap();
            RemoveLight(warmUpLight);
            delete warmUpLight;
            warmUpLight = nullptr;
        }
    }
}

void GraphicEngine::RenderInSceneWindow(Camera* camera, COLBUFTYPE target)
{
    Camera* const previous = m_activeCam;
    m_activeCam = camera;
    Render(target);
    m_activeCam = previous;
}

void GraphicEngine::RenderFinal()
{
    if (!HasGLObjects())
        return;
    const Vec2D source = RenderSize();
    const Vec2D window = VesperEngine::GetWindowSize();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, colorBuffers[GAME].fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glDrawBuffer(GL_BACK);
    glBlitFramebuffer(0, 0, static_cast<GLint>(source.x), static_cast<GLint>(source.y), 0, 0,
                      static_cast<GLint>(window.x), static_cast<GLint>(window.y), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// [SECTION] Post-processing

void GraphicEngine::_ApplyHDR(ColorBuffer& target)
{
    // 1. Bloom: the bright part blurred back and forth through four levels.
    _UseShader(SDR_PINGPONGBLUR);
    const Shader& blur = m_shaderMap[SDR_PINGPONGBLUR];
    if (Stale(blurAt.generation))
    {
        blurAt.generation = LightSupport::locationGeneration;
        blurAt.horizont = blur.GetUniformLoc("horizont");
    }
    // Each step writes every texel of its buffer, unblended and without depth: no clear first.
    for (int i = 0; i < 8; ++i)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, bloomBuffers[i].fbo);
        glUniform1i(blurAt.horizont, i % 2 == 0 ? 1 : 0);
        const GLuint source = i == 0 ? TextureOr0(compositeBuffer.colorTextures, 1)
                                     : TextureOr0(bloomBuffers[i - 1].colorTextures, 0);
        BindTexture2D(0, source);
        glViewport(0, 0, bloomBufferSizes[i], bloomBufferSizes[i]);
        _renderQuadScreen();
    }

    // 2. Back to the render size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    RenderViewport();

    // 3. The composite into the target; a frame without depth of field draws the build without it,
    // which gives the same picture.
    Mark("hdr");
    const bool perspective = m_activeCam && m_activeCam->m_projMtx.m[15] == 0.0f;
    const bool depthOfField = DOFEnabled && perspective;
    const bool specialised = !depthOfField && hdrWithoutDepthOfField.GetProgram() != 0;
    const Shader& hdr = specialised ? hdrWithoutDepthOfField : m_shaderMap[SDR_HDR];
    HDRLocations& at = hdrAt[specialised ? 1 : 0];
    if (Stale(at.generation))
    {
        at.generation = LightSupport::locationGeneration;
        at.hdrBuff = hdr.GetUniformLoc("hdrBuff");
        for (int level = 0; level < 4; ++level)
        {
            const std::string number = std::to_string(level + 1);
            at.bloom[level] = hdr.GetUniformLoc(("bloomBlurPart" + number).c_str());
            at.b[level] = hdr.GetUniformLoc(("b" + number).c_str());
        }
        at.depthBuff = hdr.GetUniformLoc("depthBuff");
        at.particleDB = hdr.GetUniformLoc("particleDB");
        at.colourLUT = hdr.GetUniformLoc("colourLUT");
        at.gammaCorrect = hdr.GetUniformLoc("gammaCorrect");
        at.exposure = hdr.GetUniformLoc("exposure");
        at.dofEnabled = hdr.GetUniformLoc("DOFEnabled");
        at.dofNear = hdr.GetUniformLoc("DOFNear");
        at.dofFar = hdr.GetUniformLoc("DOFFar");
        at.nearBlur = hdr.GetUniformLoc("NearBlur");
        at.farBlur = hdr.GetUniformLoc("FarBlur");
        at.bAmt = hdr.GetUniformLoc("bAmt");
        at.time = hdr.GetUniformLoc("time");
        at.zNear = hdr.GetUniformLoc("zNear");
        at.zFar = hdr.GetUniformLoc("zFar");
        at.under = hdr.GetUniformLoc("under");
    }
    if (specialised)
        hdr.ExecuteShader();
    else
        _UseShader(SDR_HDR);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    // The image is added over the target cleared to grey: with one colour texture, which the
    // quad covers whole, the program adds the grey as the half floats hold it (the clear value
    // stored) and the blend's alpha of 1 + 1, so neither the clear nor the blend is needed.
    const bool greyInProgram = target.colorTextures.size() == 1;
    if (greyInProgram)
        glClear(GL_DEPTH_BUFFER_BIT);
    else
    {
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    }

    // 4. Its inputs.
    BindTexture2D(0, TextureOr0(compositeBuffer.colorTextures, 0));
    for (int level = 0; level < 4; ++level)
        BindTexture2D(1 + level, TextureOr0(bloomBuffers[2 * level + 1].colorTextures, 0));
    BindTexture2D(5, GBuffer.depthTexture);
    glActiveTexture(GL_TEXTURE6);
    glBindTexture(GL_TEXTURE_3D, currentColourGradingLUT);
    BindTexture2D(7, particleBuffer.depthTexture);

    // 5. Its settings.
    glUniform1i(at.hdrBuff, 0);
    for (int level = 0; level < 4; ++level)
        glUniform1i(at.bloom[level], 1 + level);
    glUniform1i(at.depthBuff, 5);
    glUniform1i(at.particleDB, 7);
    glUniform1i(at.colourLUT, 6);
    glUniform1f(at.gammaCorrect, m_gamma);
    glUniform1f(at.exposure, m_exposure);
    glUniform1i(at.dofEnabled, depthOfField ? 1 : 0);
    glUniform1f(at.dofNear, DOFNearThreshold);
    glUniform1f(at.dofFar, DOFFarThreshold);
    glUniform1f(at.nearBlur, DOFNearBlurIntensity);
    glUniform1f(at.farBlur, DOFFarBlurIntensity);
    glUniform1f(at.bAmt, m_bloomAmt);
    const float weights[4] = {m_bloomPass1, m_bloomPass2, m_bloomPass3, m_bloomPass4};
    for (int level = 0; level < 4; ++level)
        glUniform1f(at.b[level], weights[level]);
    glUniform1f(at.time, GameEngine::gameEngine ? GameEngine::gameEngine->time.GetRunningTime() : 0.0f);

    // 6. Drawn over the cleared target, which stays bound.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (greyInProgram)
    {
        glUniform4f(at.under, greyAsStored, greyAsStored, greyAsStored, 1.0f);
        glDisable(GL_BLEND);
    }
    else
    {
        glUniform4f(at.under, 0.0f, 0.0f, 0.0f, 0.0f);
        glEnable(GL_BLEND);
    }
    _renderQuadScreen();
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

// [SECTION] Colour grading

void GraphicEngine::SetColourGradingLUT(unsigned int texture)
{
    currentColourGradingLUT = texture;
}

void GraphicEngine::SaveColourGradingScreenshot(const std::string& path)
{
    const Vec2D size = RenderSize();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    if (w < colourGradingStripWidth || h < colourGradingStripHeight)
    {
        const std::string line = "[ERROR]: A colour-grading screenshot needs a render size of at least 1024x32, not " +
                                 std::to_string(w) + "x" + std::to_string(h) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
        return;
    }
    if (!HasGLObjects())
        return;
    const unsigned int previous = currentColourGradingLUT;
    currentColourGradingLUT = defaultColourGradingLUT;
    Render(GAME);

    // The target just rendered, not the window: the window holds last frame's picture or nothing.
    std::vector<unsigned char> image(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    const std::size_t row = static_cast<std::size_t>(w) * 3;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, colorBuffers[GAME].fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int i = 0; i < h; ++i)
        glReadPixels(0, i, w, 1, GL_RGB, GL_UNSIGNED_BYTE, image.data() + static_cast<std::size_t>(h - 1 - i) * row);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);

    const std::vector<unsigned char> strip = NeutralColourGradingStrip();
    const std::size_t stripRow = static_cast<std::size_t>(colourGradingStripWidth) * 3;
    for (int y = 0; y < colourGradingStripHeight; ++y)
        std::copy_n(strip.data() + static_cast<std::size_t>(y) * stripRow, stripRow,
                    image.data() + static_cast<std::size_t>(y) * row);
    SaveImageBMP(path, w, h, 3, image.data());
    currentColourGradingLUT = previous;
}
