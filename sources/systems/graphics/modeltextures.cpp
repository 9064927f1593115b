#include "systems/graphics/modeltextures.h"

Texture* FindModelTexture(const std::string& modelDir, const std::string& fileName)
{
    // [renderer] the renderer's texture registry and the asset registry's Texture.
    (void)modelDir;
    (void)fileName;
    return nullptr;
}

unsigned int LoadModelThumbnail(Model& model, const std::string& path)
{
    // [renderer] the thumbnail service and the ".meta" texture.
    (void)model;
    (void)path;
    return 0;
}

void RegisterLoadedModel(Model& model)
{
    // [renderer] the renderer's model registry.
    (void)model;
}

std::string TextureAssetPath(const Texture* texture)
{
    // [renderer] the texture asset's path.
    (void)texture;
    return {};
}

unsigned int TextureName(const Texture* texture)
{
    // [renderer] the texture's GL name.
    (void)texture;
    return 0;
}
