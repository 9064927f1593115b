#include "systems/graphics/colourgradinglut.h"

#include "systems/graphics/graphicengine.h"
#include "systems/graphics/image.h"

#include <GL/glew.h>

#include <cstddef>

std::vector<unsigned char> NeutralColourGradingStrip()
{
    std::vector<unsigned char> strip(static_cast<std::size_t>(colourGradingStripWidth) * colourGradingStripHeight * 3);
    unsigned char* to = strip.data();
    for (int y = 0; y < colourGradingStripHeight; ++y)
        for (int x = 0; x < colourGradingStripWidth; ++x)
        {
            *to++ = static_cast<unsigned char>((x % colourGradingSize) * 8);
            *to++ = static_cast<unsigned char>(y * 8);
            *to++ = static_cast<unsigned char>((x / colourGradingSize) * 8);
        }
    return strip;
}

std::vector<unsigned char> ColourGradingTexels(const unsigned char* rgb, int width, int height)
{
    std::vector<unsigned char> texels;
    if (!rgb || width < colourGradingStripWidth || height < colourGradingStripHeight)
        return texels;
    texels.resize(static_cast<std::size_t>(colourGradingSize) * colourGradingSize * colourGradingSize * 3);
    unsigned char* to = texels.data();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int z = 0; z < colourGradingSize; ++z)
        for (int y = 0; y < colourGradingSize; ++y)
        {
            const unsigned char* from = rgb + static_cast<std::size_t>(y) * rowBytes +
                                        static_cast<std::size_t>(colourGradingSize * z) * 3;
            for (int x = 0; x < colourGradingSize * 3; ++x)
                *to++ = from[x];
        }
    return texels;
}

unsigned int BuildColourGradingTable(const std::string& path)
{
    DecodedImage image = DecodeImagePath(path, 3);
    if (!image)
        return 0;
    std::vector<unsigned char> texels = ColourGradingTexels(image.pixels.get(), image.width, image.height);
    if (texels.empty())
    {
        SetImageLastResult("Colour-grading image smaller than 1024x32");
        return 0;
    }
    SetImageLastResult("SpriteRenderer loaded");
    image.pixels.reset();

    unsigned int texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_3D, texture);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA, colourGradingSize, colourGradingSize, colourGradingSize, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_3D, 0);
    return texture;
}

void ColourGradingLUT::AfterFilePathChanged()
{
}

bool ColourGradingLUT::OnLoad()
{
    id = BuildColourGradingTable(GetFilePath());
    return id != 0;
}

void ColourGradingLUT::OnUnload()
{
    if (id == 0)
        return;
    // The renderer must not go on sampling a deleted table.
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    if (renderer && renderer->currentColourGradingLUT == id)
        renderer->ResetColourGradingLUT();
    glDeleteTextures(1, &id);
    id = 0;
}
