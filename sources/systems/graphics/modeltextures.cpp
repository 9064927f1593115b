/*
 * Ties models to the renderer's texture and model tables and to their preview images. A texture is
 * sought in the renderer first, then loaded through the asset registry and handed to the renderer.
 * Without a renderer these steps are skipped, and a thumbnail that cannot be made is reported as
 * 0.
 */
#include "systems/graphics/modeltextures.h"

#include "systems/engines/assetengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/image.h"
#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"
#include "vesperengines/archetype.h"

#include <GL/glew.h>

Texture* FindModelTexture(const std::string& modelDir, const std::string& fileName)
{
    // Never creates the renderer: without one the asset registry alone serves.
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    // The renderer is asked by bare file name, so a texture it knows under that name is used
    // whatever modelDir says.
    if (renderer && renderer->CheckTexture(fileName.c_str()))
        return renderer->GetTexture(fileName.c_str());
    Texture* texture = AssetEngine::Load<Texture>(modelDir + "/" + fileName);
    if (texture && renderer)
        renderer->AddTexture(texture);
    return texture;
}

unsigned int LoadThumbnail(const std::string& metaPath)
{
    constexpr int thumbnailSize = 128;
    if (!HasGLContext())
        return 0;
    // The thumbnails are DDS files, which SOIL's reader decodes.
    const DecodedImage image = LoadImageFile(metaPath, 3);
    // Another size would be read past its pixels by a 128 x 128 upload.
    if (!image || image.width != thumbnailSize || image.height != thumbnailSize)
        return 0;
    unsigned int name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Pixel rows are tightly packed: 128 x 3 = 384 bytes each. The alignment is context-wide
    // state, so the caller's value is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, thumbnailSize, thumbnailSize, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image.pixels.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    return name;
}

// A result of 0 leaves the model's m_metaId at 0, so its next successful load tries again.
unsigned int LoadModelThumbnail(Model& model, const std::string& path)
{
    if (GraphicEngine* renderer = GraphicEngine::GetExisting())
        renderer->TakeModelSnapshot(model);
    return LoadThumbnail(Archetype::PreviewPath(path));
}

// The map keeps a bare pointer, and a second model with the same path replaces the first.
void RegisterLoadedModel(Model& model)
{
    if (GraphicEngine* renderer = GraphicEngine::GetExisting())
        renderer->m_ModelMap[model.GetFilePath()] = &model;
}

std::string TextureAssetPath(const Texture* texture)
{
    return texture ? texture->GetFilePath() : std::string();
}

unsigned int TextureName(const Texture* texture)
{
    return texture ? texture->id : 0;
}
