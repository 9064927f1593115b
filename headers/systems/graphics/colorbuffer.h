#pragma once

#include "systems/core/math/vec3d.h"
#include "systems/core/reflection/typename.h"

#include <cstdint>
#include <random>
#include <vector>

class Shader;

// An off-screen render target: a framebuffer, its colour textures in attachment order and an
// optional depth texture. Zero names mean nothing was made.
struct ColorBuffer
{
    std::uint32_t fbo = 0;
    std::uint32_t depthTexture = 0;
    std::vector<std::uint32_t> colorTextures;

    // A framebuffer with count window-sized RGBA16F colour textures (at most eight), all selected as draw buffers.
    void initColorBuffer(int count);
    // Adds a window-sized 24-bit depth texture to the existing framebuffer.
    void initDept();
    // A framebuffer with one RGBA16F colour texture of the given size (truncated to whole pixels).
    void initSizedColorBuffer(float width, float height);
    // Deletes the framebuffer and its textures and clears the names.
    void Release();

    // A buffer holds at most this many colour attachments.
    static constexpr int maxColorAttachments = 8;
};
VESPER_STRUCT_NAME(ColorBuffer);

// The geometry pass's targets: position, normal, diffuse, specular, ambient, object id with
// light-map factor, and depth.
struct GBufferTargets
{
    std::uint32_t fbo = 0;
    std::uint32_t textures[6] = {};
    std::uint32_t depthTexture = 0;
};

// One framebuffer with a single-channel window-sized target: the occlusion and its blur.
struct OcclusionBuffer
{
    std::uint32_t fbo = 0;
    std::uint32_t texture = 0;
};

// [SECTION] Process-wide render resources

// The render targets by COLBUFTYPE, SCENE to GAME; only GAME is made by the set-up.
extern ColorBuffer colorBuffers[5];
// Scene colour and bright part of the fog composite.
extern ColorBuffer compositeBuffer;
// The particle passes: colour, bright part and depth.
extern ColorBuffer particleBuffer;
// The ping-pong bloom chain, 640, 640, 360, 360, 320, 320, 160, 160 pixels square.
extern ColorBuffer bloomBuffers[8];
extern GBufferTargets GBuffer;
extern OcclusionBuffer ssaoBuffer;
extern OcclusionBuffer ssaoBlurBuffer;
extern std::uint32_t ssaoNoiseTexture;
// The 16 hemisphere samples of the occlusion pass.
extern std::vector<Vec3D> ssaoKernel;
// The 16 rotation vectors of ssaoNoiseTexture, as uploaded.
extern std::vector<Vec3D> ssaoNoise;
// Seeded once from the random device at start-up; only the occlusion set-up draws from it.
extern std::mt19937 ssaoRandomGenerator;
// Raised by PrepareSSAOPass; the first ambient light drawn with occlusion clears it.
extern bool ssaoPending;

// The edge lengths of bloomBuffers.
inline constexpr int bloomBufferSizes[8] = {640, 640, 360, 360, 320, 320, 160, 160};

// Makes GBuffer at the window size; the frame selects its draw buffers.
void initGBuffer();
// Draws the kernel and noise, uploads ssaoNoiseTexture and makes ssaoBuffer and ssaoBlurBuffer.
void initSSAO();
// Binds and clears ssaoBuffer and sets the occlusion program's uniforms and texture units; the
// frame then draws the screen quad.
void PrepareSSAOPass(const Shader& program);
// Deletes GBuffer, the occlusion buffers and the noise texture.
void ReleaseGBufferAndSSAO();
