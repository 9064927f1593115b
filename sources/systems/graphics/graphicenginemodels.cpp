#include "systems/graphics/graphicengine.h"

#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"

Model* GraphicEngine::GetModel(const char* path)
{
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

void GraphicEngine::TakeModelSnapshot(Model& model)
{
    // [renderer] renders the model alone and writes its ".meta" thumbnail (the renderer services).
    (void)model;
}

bool GraphicEngine::IsInViewFrustum(MeshRenderer* renderer)
{
    // [renderer] the bounding cube against the active camera's frustum (the renderer services).
    (void)renderer;
    return true;
}

bool GraphicEngine::LightAffectsObject(MeshRenderer* renderer, const Light* light, bool recompute)
{
    // [renderer] the per-light test and culling cache (the renderer services).
    (void)renderer;
    (void)light;
    (void)recompute;
    return true;
}

void GraphicEngine::AddTexture(Texture* texture)
{
    if (texture)
        m_globalTLoaded.emplace(texture->GetFilePath(), texture);
}
