#pragma once

// The renderer fixture's window and context, a scratch working folder, and small helpers
// to write image files and read textures back, for the tests of textures, tables and sky boxes.

#include "renderer/rendererfixture.h"
#include "support/scratchfolder.h"

#include "systems/graphics/image.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace imagetest
{
// Pixels of a width x height image with channels bytes each, byte k of pixel (x, y) a value
// that differs between pixels and channels.
inline std::vector<unsigned char> PatternPixels(int width, int height, int channels, int seed = 0)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * channels));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < channels; ++k)
                pixels[static_cast<std::size_t>((y * width + x) * channels + k)] =
                    static_cast<unsigned char>((x * 37 + y * 11 + k * 71 + seed * 53) & 0xFF);
    return pixels;
}

inline void WritePng(const std::string& path, int width, int height, int channels,
                     const std::vector<unsigned char>& pixels)
{
    ScratchFolder::Write(path, "");
    ASSERT_TRUE(SaveImagePNG(path, width, height, channels, pixels.data())) << path;
}

// Level 0 (or level) of a 2D texture (or of one cube face target) read back as tightly packed bytes.
inline std::vector<unsigned char> ReadTexture(GLenum bindTarget, GLenum imageTarget, unsigned int texture,
                                              GLenum format, int channels, int level = 0)
{
    glBindTexture(bindTarget, texture);
    GLint width = 0, height = 0, depth = 1;
    glGetTexLevelParameteriv(imageTarget, level, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(imageTarget, level, GL_TEXTURE_HEIGHT, &height);
    if (bindTarget == GL_TEXTURE_3D)
        glGetTexLevelParameteriv(imageTarget, level, GL_TEXTURE_DEPTH, &depth);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * depth * channels));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(imageTarget, level, format, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(bindTarget, 0);
    return pixels;
}

inline GLint TextureLevelValue(GLenum bindTarget, unsigned int texture, GLenum name, int level = 0)
{
    glBindTexture(bindTarget, texture);
    GLint value = 0;
    glGetTexLevelParameteriv(bindTarget, level, name, &value);
    glBindTexture(bindTarget, 0);
    return value;
}

inline GLint TextureValue(GLenum bindTarget, unsigned int texture, GLenum name)
{
    glBindTexture(bindTarget, texture);
    GLint value = 0;
    glGetTexParameteriv(bindTarget, name, &value);
    glBindTexture(bindTarget, 0);
    return value;
}

inline bool IsTexture(unsigned int texture)
{
    return texture != 0 && glIsTexture(texture) == GL_TRUE;
}

// Each test in its own scratch folder, with a current OpenGL context; skipped without a display.
class GlImageTest : public renderertest::RendererTest
{
protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        if (!IsSkipped())
            folder.emplace();
    }

    void TearDown() override
    {
        folder.reset();
        RendererTest::TearDown();
    }

    std::optional<ScratchFolder> folder;
};
} // namespace imagetest
