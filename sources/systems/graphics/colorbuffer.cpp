/*
 * Creates and frees the off-screen framebuffers the renderer draws into: general colour buffers,
 * the G-buffer, and the two ambient occlusion buffers with their sample kernel and noise texture.
 * The init functions need a current GL context, and apart from the explicitly sized buffer they
 * take their size from the window. Each reports an incomplete framebuffer on stdout and carries
 * on, then unbinds what it bound. PrepareSSAOPass reads the G-buffer's first two textures and the
 * noise, so initGBuffer and initSSAO must run before it. A name of 0 means not created, which the
 * release functions rely on.
 */
#include "systems/graphics/colorbuffer.h"

#include "systems/engines/vesperengine.h"
#include "systems/graphics/shader.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdio>
#include <string>

// The containers among these are start-up globals (globals.cpp); these need no run-time construction.
GBufferTargets GBuffer;
OcclusionBuffer ssaoBuffer;
OcclusionBuffer ssaoBlurBuffer;
std::uint32_t ssaoNoiseTexture = 0;
// True from the start, and raised again by PrepareSSAOPass whenever it clears the occlusion
// buffer.
bool ssaoPending = true;

namespace
{
// Entry i is the attachment for colour texture i, so a loop index picks the attachment and the
// first count entries serve as a draw-buffer list.
constexpr GLenum colorAttachments[ColorBuffer::maxColorAttachments] = {
    GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1, GL_COLOR_ATTACHMENT2, GL_COLOR_ATTACHMENT3,
    GL_COLOR_ATTACHMENT4, GL_COLOR_ATTACHMENT5, GL_COLOR_ATTACHMENT6, GL_COLOR_ATTACHMENT7,
};

void WriteLine(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushed at once so that the report is not lost in the buffer if the program dies soon after.
    std::fflush(stdout);
}

// The window's size when the buffer is made; screen-sized buffers do not follow later resizes.
void WindowSize(GLsizei& width, GLsizei& height)
{
    const Vec2D size = VesperEngine::GetWindowSize();
    width = static_cast<GLsizei>(size.x);
    height = static_cast<GLsizei>(size.y);
}

// Writes the report line when the bound framebuffer is incomplete.
void CheckComplete(const char* prefix, const char* suffix)
{
    // Looks at whatever is bound to GL_FRAMEBUFFER, so it must be called before the caller
    // unbinds. An incomplete buffer is reported by its numeric status and nothing is undone.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        WriteLine(prefix + std::to_string(status) + suffix);
}

// One colour texture of the general buffers: RGBA16F, linear, clamped to the edge, mipmaps generated.
GLuint MakeColorTexture(GLsizei width, GLsizei height)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    // The null data pointer reserves storage without filling it, so the texels are undefined until
    // something is drawn or cleared.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    return texture;
}

// Leaves the new framebuffer and its last texture bound, so that the caller can check completeness
// before unbinding. New textures are appended to colorTextures; a count outside 0 to
// maxColorAttachments is cut to the nearer limit.
void MakeColorTargets(ColorBuffer& buffer, int count, GLsizei width, GLsizei height)
{
    if (count > ColorBuffer::maxColorAttachments)
        count = ColorBuffer::maxColorAttachments;
    if (count < 0)
        count = 0;
    glGenFramebuffers(1, &buffer.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, buffer.fbo);
    for (int i = 0; i < count; ++i)
    {
        const GLuint texture = MakeColorTexture(width, height);
        glFramebufferTexture2D(GL_FRAMEBUFFER, colorAttachments[i], GL_TEXTURE_2D, texture, 0);
        buffer.colorTextures.push_back(texture);
    }
    // Sends fragment output i to attachment i. This list is stored in the framebuffer, so it must
    // be set while that is bound.
    glDrawBuffers(count, colorAttachments);
}

void MakeOcclusionBuffer(OcclusionBuffer& buffer, GLsizei width, GLsizei height, const char* prefix)
{
    glGenFramebuffers(1, &buffer.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, buffer.fbo);
    glGenTextures(1, &buffer.texture);
    glBindTexture(GL_TEXTURE_2D, buffer.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, width, height, 0, GL_RED, GL_FLOAT, nullptr);
    // The default minifying filter expects mipmaps, and this texture has one level, so without a
    // plain filter it would be incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, buffer.texture, 0);
    CheckComplete(prefix, "in initSSAO\n");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Takes the name by reference and zeroes it, so a second release does nothing. With a name of 0 no
// GL call is made at all.
void DeleteTexture(std::uint32_t& texture)
{
    if (texture)
        glDeleteTextures(1, &texture);
    texture = 0;
}

void DeleteFramebuffer(std::uint32_t& fbo)
{
    if (fbo)
        glDeleteFramebuffers(1, &fbo);
    fbo = 0;
}
} // namespace

// [SECTION] Colour buffers

void ColorBuffer::initColorBuffer(int count)
{
    // Expects an empty buffer, either new or after Release, since the framebuffer name is
    // overwritten and textures are added to the list.
    GLsizei width = 0, height = 0;
    WindowSize(width, height);
    MakeColorTargets(*this, count, width, height);
    CheckComplete("[ERROR]: Color buffer error, status: ", "in initColorBuffer\n");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ColorBuffer::initDept()
{
    // Run this after initColorBuffer: the depth texture is attached to the fbo made there, and
    // both take the window's size.
    GLsizei width = 0, height = 0;
    WindowSize(width, height);
    glGenTextures(1, &depthTexture);
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    CheckComplete("[ERROR]: Color buffer error, status: ", " in initDept\n");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Makes one colour texture of the given size in texels, with fractions cut off. The old names are
// dropped here without being deleted, so a buffer in use has to go through Release first.
void ColorBuffer::initSizedColorBuffer(float width, float height)
{
    fbo = 0;
    colorTextures.clear();
    MakeColorTargets(*this, 1, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    CheckComplete("Color buffer error, status: ", "\n");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Leaves the names at 0 and the list empty, the state in which the buffer can be initialised
// again.
void ColorBuffer::Release()
{
    for (std::uint32_t& texture : colorTextures)
        DeleteTexture(texture);
    colorTextures.clear();
    DeleteTexture(depthTexture);
    DeleteFramebuffer(fbo);
}

// [SECTION] G-buffer

void initGBuffer()
{
    struct Target
    {
        GLint internalFormat;
        GLint wrap;
    };
    // Colour 5 holds object ids, which rise with every wake: 32-bit floats keep them exact far
    // beyond the 2048 where half floats start rounding, so picking never names a neighbour.
    const Target targets[6] = {
        {GL_RGBA32F, GL_CLAMP_TO_BORDER}, {GL_RGBA16F, GL_REPEAT},         {GL_RGBA16F, GL_REPEAT},
        {GL_RGBA16F, GL_REPEAT},          {GL_RGBA16F, GL_CLAMP_TO_BORDER}, {GL_RGBA32F, GL_CLAMP_TO_BORDER},
    };
    GLsizei width = 0, height = 0;
    WindowSize(width, height);

    glGenFramebuffers(1, &GBuffer.fbo);
    // Binds the draw target alone, so the read framebuffer stays as the caller had it; the
    // attachments and the status check below name the same target.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GBuffer.fbo);
    glGenTextures(6, GBuffer.textures);
    glGenTextures(1, &GBuffer.depthTexture);
    for (int i = 0; i < 6; ++i)
    {
        glBindTexture(GL_TEXTURE_2D, GBuffer.textures[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, targets[i].internalFormat, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
        // Nearest filtering hands back stored texels unmixed; blending two object ids would give
        // an id that belongs to neither.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        // With border clamping, a lookup outside the screen returns the border colour, zero by
        // default, while repeat wraps to the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, targets[i].wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, targets[i].wrap);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, colorAttachments[i], GL_TEXTURE_2D, GBuffer.textures[i], 0);
    }
    glBindTexture(GL_TEXTURE_2D, GBuffer.depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, GBuffer.depthTexture, 0);

    const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        WriteLine("[ERROR]: Gbuffer error, status: " + std::to_string(status) + "in initGBuffer\n");
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// [SECTION] Ambient occlusion

void initSSAO()
{
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Maps a draw from 0..1 to -1..1: 0.25 becomes -0.5.
    const auto signedDraw = [&unit]() { return 2.0f * unit(ssaoRandomGenerator) - 1.0f; };

    ssaoKernel.clear();
    for (int i = 0; i < 16; ++i)
    {
        Vec3D sample;
        float length = 0.0f;
        // A zero draw has no direction; it is drawn again rather than normalised into NaN.
        do
        {
            // x and y take either sign but z does not, so the samples fill the half space around
            // +z rather than a whole sphere.
            sample.x = signedDraw();
            sample.y = signedDraw();
            sample.z = unit(ssaoRandomGenerator);
            length = std::sqrt(sample.x * sample.x + sample.y * sample.y + sample.z * sample.z);
        } while (length == 0.0f);
        const float along = unit(ssaoRandomGenerator);
        // Scale grows with the square of the index: sample 0 gets 0.1, sample 8 has t 0.5 and gets
        // 0.325, and sample 15 gets about 0.89. The random factor along then shortens each sample
        // further.
        const float t = static_cast<float>(i) / 16.0f;
        // Samples cluster near the centre.
        const float scale = 0.1f + 0.9f * (t * t);
        sample.x = sample.x / length * along * scale;
        sample.y = sample.y / length * along * scale;
        sample.z = sample.z / length * along * scale;
        ssaoKernel.push_back(sample);
    }

    ssaoNoise.clear();
    for (int i = 0; i < 16; ++i)
    {
        // z stays 0, so the vectors lie in the plane across the kernel's z axis.
        Vec3D rotation;
        rotation.x = signedDraw();
        rotation.y = signedDraw();
        rotation.z = 0.0f;
        ssaoNoise.push_back(rotation);
    }
    // Copied into a flat array because GL expects three tightly packed floats per texel, whatever
    // the layout of Vec3D.
    float noiseData[16 * 3];
    for (int i = 0; i < 16; ++i)
    {
        noiseData[i * 3 + 0] = ssaoNoise[i].x;
        noiseData[i * 3 + 1] = ssaoNoise[i].y;
        noiseData[i * 3 + 2] = ssaoNoise[i].z;
    }
    glGenTextures(1, &ssaoNoiseTexture);
    glBindTexture(GL_TEXTURE_2D, ssaoNoiseTexture);
    // The 16 vectors form a 4 by 4 tile, which the repeat wrapping below lets a shader spread over
    // the whole screen.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16F, 4, 4, 0, GL_RGB, GL_FLOAT, noiseData);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLsizei width = 0, height = 0;
    WindowSize(width, height);
    MakeOcclusionBuffer(ssaoBuffer, width, height, "[ERROR]: SSAO buffer error, status: ");
    MakeOcclusionBuffer(ssaoBlurBuffer, width, height, "[ERROR]: SSAO Blur buffer error, status: ");
}

void PrepareSSAOPass(const Shader& program)
{
    // Cleared to 1, no occlusion: the texels without a surface normal are left at that.
    glBindFramebuffer(GL_FRAMEBUFFER, ssaoBuffer.fbo);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The clear colour is global GL state, so it is put back to zero for later clears.
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    ssaoPending = true;

    // glUniform calls write to the program in use, so the program has to be made current before
    // the uploads below.
    program.ExecuteShader();
    // The locations are static and looked up on the first call alone, so every later call has to
    // pass that same program.
    static const int samplesLoc = program.GetUniformLoc("samples");
    static const int kernelSizeLoc = program.GetUniformLoc("kernelSize");
    static const int radiusLoc = program.GetUniformLoc("radius");
    static const int biasLoc = program.GetUniformLoc("bias");
    static const int maxDistanceLoc = program.GetUniformLoc("MaxDistanceCompare");
    // Zero-filled, so a kernel with fewer than 16 entries still uploads a full array; the shader
    // is told 16 in either case.
    float samples[16 * 3] = {};
    for (std::size_t i = 0; i < ssaoKernel.size() && i < 16; ++i)
    {
        samples[i * 3 + 0] = ssaoKernel[i].x;
        samples[i * 3 + 1] = ssaoKernel[i].y;
        samples[i * 3 + 2] = ssaoKernel[i].z;
    }
    glUniform3fv(samplesLoc, 16, samples);
    glUniform1i(kernelSizeLoc, 16);
    glUniform1f(radiusLoc, 256.0f);
    glUniform1f(biasLoc, 1.0f);
    glUniform1f(maxDistanceLoc, 7000.0f);

    // Units 0, 1 and 2 take the first two G-buffer textures and the noise; the program's samplers
    // have to use the same units.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, GBuffer.textures[0]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, GBuffer.textures[1]);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, ssaoNoiseTexture);
    // Unit 0 is made active again so that later texture binds do not land on unit 2. The occlusion
    // framebuffer stays bound for the draw that follows.
    glActiveTexture(GL_TEXTURE0);
}

// Can be called twice, or before any init, because the helpers skip names that are 0. The kernel
// and noise vectors stay in memory until initSSAO refills them.
void ReleaseGBufferAndSSAO()
{
    DeleteTexture(ssaoNoiseTexture);
    DeleteTexture(ssaoBuffer.texture);
    DeleteFramebuffer(ssaoBuffer.fbo);
    DeleteTexture(ssaoBlurBuffer.texture);
    DeleteFramebuffer(ssaoBlurBuffer.fbo);
    DeleteFramebuffer(GBuffer.fbo);
    for (std::uint32_t& texture : GBuffer.textures)
        DeleteTexture(texture);
    DeleteTexture(GBuffer.depthTexture);
}
