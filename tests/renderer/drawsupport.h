/*
 * Lets a test feed a shader by hand and look at what it wrote. CameraBlock fills the uniform
 * buffer, FloatTexture supplies exact input texels, and FloatTarget takes the output and gives
 * back single pixels. With a GL context current, a test makes the holders, binds the textures,
 * calls Begin on the target, draws and then calls Read. Copying is deleted because two holders of
 * one GL name would both delete it.
 */
#pragma once

// Hand-made GL objects for the drawing tests: the camera block, float textures, render targets
// and read-back, each released when its holder ends.

#include <GL/glew.h>

#include <array>
#include <cstring>
#include <vector>

namespace renderertest
{
using Texel = std::array<float, 4>;

// The camera block at uniform-buffer point 0: view-projection (column-major, as GLSL reads it)
// and the camera position.
class CameraBlock
{
public:
    explicit CameraBlock(const float viewProj[16] = nullptr, Texel position = {0.0f, 0.0f, 0.0f, 0.0f})
    {
        // Floats 0 to 15 start as the identity matrix and stay so when viewProj is null. Float 19
        // stays 0, as position[3] is never copied. The 80 bytes match a std140 mat4 followed by a
        // vec4.
        float data[20] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0};
        if (viewProj)
            std::memcpy(data, viewProj, sizeof(float) * 16);
        data[16] = position[0];
        data[17] = position[1];
        data[18] = position[2];
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_UNIFORM_BUFFER, buffer);
        glBufferData(GL_UNIFORM_BUFFER, sizeof(data), data, GL_STATIC_DRAW);
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, buffer);
        // This clears only the general binding; the indexed binding at point 0, which shaders
        // read, stays.
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
    }
    // Deleting the buffer also empties point 0 if it is still bound there; an earlier block is not
    // bound again.
    ~CameraBlock() { glDeleteBuffers(1, &buffer); }
    CameraBlock(const CameraBlock&) = delete;
    CameraBlock& operator=(const CameraBlock&) = delete;

private:
    GLuint buffer = 0;
};

// A 2D float texture of RGBA texels, row by row from the bottom, nearest filtering.
class FloatTexture
{
public:
    // Leaves the texture bindings of every unit as they were.
    FloatTexture(int width, int height, const std::vector<Texel>& texels, GLint format = GL_RGBA32F)
    {
        // Filling the texture needs the active unit's 2D binding, so the old one is saved here and
        // put back at the end.
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // GL reads width * height texels straight from data(), so the vector must hold at least
        // that many.
        glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_RGBA, GL_FLOAT, texels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    }
    ~FloatTexture() { glDeleteTextures(1, &name); }
    FloatTexture(const FloatTexture&) = delete;
    FloatTexture& operator=(const FloatTexture&) = delete;

    void Bind(int unit) const
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, name);
        // Unit 0 is made active again, so later texture calls that name no unit act on unit 0.
        glActiveTexture(GL_TEXTURE0);
    }
    GLuint Name() const { return name; }

private:
    GLuint name = 0;
};

// A framebuffer of RGBA32F colour targets, all selected, with an optional depth texture.
class FloatTarget
{
public:
    // Leaves the new framebuffer bound and the active unit's 2D texture binding at 0.
    FloatTarget(int width, int height, int colours, bool depth = false) : width(width), height(height)
    {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        std::vector<GLenum> buffers;
        for (int i = 0; i < colours; ++i)
        {
            GLuint texture = 0;
            glGenTextures(1, &texture);
            glBindTexture(GL_TEXTURE_2D, texture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, texture, 0);
            textures.push_back(texture);
            buffers.push_back(GL_COLOR_ATTACHMENT0 + i);
        }
        if (depth)
        {
            glGenTextures(1, &depthTexture);
            glBindTexture(GL_TEXTURE_2D, depthTexture);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, width, height, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
        }
        // Without this call only attachment 0 would receive output; with it, shader output i goes
        // to attachment i.
        glDrawBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    ~FloatTarget()
    {
        // The default framebuffer is bound afterwards, so a test that goes on drawing elsewhere
        // has to bind its target again.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
        if (depthTexture)
            glDeleteTextures(1, &depthTexture);
        glDeleteFramebuffers(1, &fbo);
    }
    FloatTarget(const FloatTarget&) = delete;
    FloatTarget& operator=(const FloatTarget&) = delete;

    // Binds it with its viewport and fills every target with clear.
    void Begin(Texel clear = {0.0f, 0.0f, 0.0f, 0.0f}) const
    {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, width, height);
        // Depth testing is switched off even when there is a depth texture, so a test that needs
        // it must enable it after Begin.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        // The index names a draw buffer, which the constructor made equal to the attachment
        // number. The global glClearColor value is not touched.
        for (std::size_t i = 0; i < textures.size(); ++i)
            glClearBufferfv(GL_COLOR, static_cast<GLint>(i), clear.data());
        const float far = 1.0f;
        if (depthTexture)
            glClearBufferfv(GL_DEPTH, 0, &far);
    }

    Texel Read(int attachment, int x, int y) const
    {
        Texel texel{};
        // Only the read binding changes, so drawing continues into the framebuffer already bound
        // for it.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        glReadBuffer(GL_COLOR_ATTACHMENT0 + attachment);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, texel.data());
        return texel;
    }

    GLuint fbo = 0;
    int width = 0;
    int height = 0;
    std::vector<GLuint> textures;
    // Stays 0 when no depth was asked for; Begin and the destructor test it.
    GLuint depthTexture = 0;
};
} // namespace renderertest
