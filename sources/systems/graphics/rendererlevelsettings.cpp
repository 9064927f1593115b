/*
 * Routes level settings to the live renderer when there is one. Without it, gamma falls back to
 * the LevelRendererSettings value and models are not loaded.
 */
#include "systems/graphics/rendererlevelsettings.h"

#include "systems/engines/assetengine.h"
#include "systems/graphics/graphicengine.h"
#include "systems/graphics/model.h"


float RendererLevelSettings::GetGamma() const
{
    const GraphicEngine* renderer = GraphicEngine::GetExisting();
    return renderer ? renderer->m_gamma : LevelRendererSettings::GetGamma();
}

void RendererLevelSettings::SetGamma(float gamma)
{
    if (GraphicEngine* renderer = GraphicEngine::GetExisting())
        renderer->m_gamma = gamma;
    else
        LevelRendererSettings::SetGamma(gamma);
}

void RendererLevelSettings::LoadModel(const std::string& path, const DataObject& modelMap)
{
    GraphicEngine* renderer = GraphicEngine::GetExisting();
    // A model the renderer already holds is left as it is, and modelMap is not applied to it.
    if (!renderer || renderer->GetModel(path.c_str()))
        return;
    if (Model* model = AssetEngine::Load<Model>(path))
        model->onUnserialize(modelMap);
}
