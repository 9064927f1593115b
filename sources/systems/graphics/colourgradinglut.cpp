/*
 * Turns a strip image, or a computed neutral strip, into a 3D texture for colour grading and ties
 * its lifetime to a resource. Both builders cut the strip into RGB texels with ColourGradingTexels
 * and hand them to one upload routine; an id of 0 means no table. OnLoad stores the id, and
 * OnUnload deletes the texture after the renderer has let go of it.
 */
#include "systems/graphics/colourgradinglut.h"

#include "systems/graphics/graphicengine.h"
#include "systems/graphics/image.h"

#include <GL/glew.h>

namespace
{
// The 3D texture of the table's texels, as the post-processing pass samples it.
unsigned int UploadColourGradingTable(const std::vector<unsigned char>& texels)
{
    unsigned int texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_3D, texture);
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA, colourGradingSize, colourGradingSize, colourGradingSize, 0, GL_RGB,
                 GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // Only level 0 is uploaded, so the default mipmapped minifying filter would leave the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_3D, 0);
    return texture;
}
} // namespace

unsigned int BuildColourGradingTable(const std::string& path)
{
    DecodedImage image = DecodeImagePath(path, 3);
    if (!image)
        return 0;
    std::vector<unsigned char> texels = ColourGradingTexels(image.pixels.get(), image.width, image.height);
    // Empty texels mean the strip was too small. This is tested before the context, so a bad image
    // is reported even without OpenGL.
    if (texels.empty())
    {
        SetImageLastResult("Colour-grading image smaller than 1024x32");
        return 0;
    }
    if (!HasGLContext())
    {
        SetImageLastResult("No OpenGL context for the colour-grading table");
        return 0;
    }
    SetImageLastResult("SpriteRenderer loaded");
    // The texels are a copy, so the decoded pixels can go before the upload.
    image.pixels.reset();
    return UploadColourGradingTable(texels);
}

unsigned int BuildNeutralColourGradingTable()
{
    if (!HasGLContext())
        return 0;
    const std::vector<unsigned char> strip = NeutralColourGradingStrip();
    return UploadColourGradingTable(ColourGradingTexels(strip.data(), colourGradingStripWidth, colourGradingStripHeight));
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
    if (id == 0 || !HasGLContext())
        return;
    // The renderer must not go on sampling a deleted table.
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    if (renderer && renderer->currentColourGradingLUT == id)
        renderer->ResetColourGradingLUT();
    glDeleteTextures(1, &id);
    id = 0;
}
