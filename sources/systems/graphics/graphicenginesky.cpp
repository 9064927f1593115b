#include "systems/graphics/graphicengine.h"

#include <GL/glew.h>

#include <string>

// [SECTION] Sky boxes

void GraphicEngine::LoadCubemap(const char* name, const char* path)
{
    const std::string key = name ? name : "";
    const auto found = m_cmVec.find(key);
    if (found != m_cmVec.end())
    {
        m_activeCubemap = &found->second;
        return;
    }
    Cubemap cubemap;
    if (!cubemap.LoadFaces(path))
        return;
    // Map entries stay where they are while others come and go, so the pointer stays good.
    m_activeCubemap = &m_cmVec.emplace(key, cubemap).first->second;
}

void GraphicEngine::UnloadCubemap(const char* name)
{
    const auto found = m_cmVec.find(name ? name : "");
    if (found == m_cmVec.end())
        return;
    if (found->second.texID && HasGLContext())
        glDeleteTextures(1, &found->second.texID);
    if (m_activeCubemap == &found->second)
        m_activeCubemap = nullptr;
    m_cmVec.erase(found);
    // The cube is shared by every sky box: it goes with the last of them, not with the first.
    if (m_cmVec.empty() && HasGLContext())
        Cubemap::DeleteGeometry();
}

void GraphicEngine::SetActiveCubemap(const char* name)
{
    const auto found = m_cmVec.find(name ? name : "");
    if (found != m_cmVec.end())
        m_activeCubemap = &found->second;
}

void GraphicEngine::UnloadCubemaps()
{
    m_activeCubemap = nullptr;
    if (HasGLContext())
    {
        for (auto& [name, cubemap] : m_cmVec)
            if (cubemap.texID)
                glDeleteTextures(1, &cubemap.texID);
        Cubemap::DeleteGeometry();
    }
    m_cmVec.clear();
}
