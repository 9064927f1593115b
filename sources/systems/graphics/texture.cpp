/*
 * Decodes an image file in memory and uploads it as a repeating, mipmapped 2D texture. OnLoad does
 * all the work and makes the GL texture only after decoding, the context check and any grey
 * expansion have succeeded, so a failed load creates none.
 */
#include "systems/graphics/texture.h"

#include "systems/graphics/graphicengine.h"
#include "systems/graphics/image.h"

#include <GL/glew.h>

#include <cstdio>

void Texture::AfterFilePathChanged()
{
}

namespace
{
// Goes up once per upload and is never lowered, so it is a running total.
unsigned int texturesLoaded = 0;
} // namespace

unsigned int TexturesLoaded()
{
    return texturesLoaded;
}

bool Texture::OnLoad()
{
    const std::string& path = GetFilePath();
    const std::string announce = "Image loading = " + path + "\n";
    std::fputs(announce.c_str(), stdout);

    DecodedImage image = LoadImageFile(path);
    if (!image)
    {
        const std::string failure = "[ERROR]: Filename: " + path + "\n" + ImageLastResult() + "\n";
        std::fputs(failure.c_str(), stdout);
        return false;
    }
    if (!HasGLContext())
    {
        const std::string failure = "[ERROR]: Filename: " + path + "\nNo OpenGL context for the texture\n";
        std::fputs(failure.c_str(), stdout);
        return false;
    }
    width = image.width;
    height = image.height;
    // Keeps the file's own count, even when grey pixels are expanded below.
    channels = image.channels;

    // Grey images go up as RGB or RGBA: the upload reads 3 or 4 bytes a pixel.
    ImagePixels expanded;
    // A borrowed pointer: image or expanded must stay alive until glTexImage2D has read it.
    const unsigned char* pixels = image.pixels.get();
    if (channels < 3)
    {
        expanded = ExpandGreyPixels(pixels, width, height, channels);
        if (!expanded)
        {
            const std::string failure = "[ERROR]: Filename: " + path + "\nOut of memory\n";
            std::fputs(failure.c_str(), stdout);
            return false;
        }
        pixels = expanded.get();
    }
    // One channel was expanded to RGB, two to RGBA.
    const GLenum format = (channels == 3 || channels == 1) ? GL_RGB : GL_RGBA;

    glGenTextures(1, &id);
    ++texturesLoaded;
    glBindTexture(GL_TEXTURE_2D, id);
    // RGB rows of odd widths are not 4-byte aligned.
    GLint alignment = 4;
    // A 5-pixel RGB row has 15 bytes, but alignment 4 would step 16. The old setting is put back
    // afterwards.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

void Texture::OnUnload()
{
}
