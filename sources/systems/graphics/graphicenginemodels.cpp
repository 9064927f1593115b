/*
 * Finds models and textures by string key, giving null on a miss, and registers textures under
 * their file path.
 */
#include "systems/graphics/graphicengine.h"

#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"

Model* GraphicEngine::GetModel(const char* path)
{
    // A null path is looked up as the empty key.
    auto found = m_ModelMap.find(path ? path : "");
    return found == m_ModelMap.end() ? nullptr : found->second;
}

Texture* GraphicEngine::GetTexture(const char* name)
{
    auto found = m_globalTLoaded.find(name ? name : "");
    return found == m_globalTLoaded.end() ? nullptr : found->second;
}

bool GraphicEngine::CheckTexture(const char* name)
{
    return m_globalTLoaded.count(name ? name : "") != 0;
}

void GraphicEngine::AddTexture(Texture* texture)
{
    // emplace does not overwrite: a path already present keeps its earlier texture.
    if (texture)
        m_globalTLoaded.emplace(texture->GetFilePath(), texture);
}
