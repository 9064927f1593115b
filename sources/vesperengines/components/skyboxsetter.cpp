#include "vesperengines/components/skyboxsetter.h"

#include "systems/core/files/datapaths.h"
#include "systems/graphics/graphicengine.h"

void SkyboxSetter::Start()
{
    GraphicEngine& renderer = *GraphicEngine::GetGraphicEngine();
    // The path comes from level data: it must stay inside data/ before the loader opens it.
    if (!filepath.empty() && CheckDataPath(filepath, "SkyboxSetter::Start"))
        renderer.LoadCubemap(filepath.c_str(), filepath.c_str());
    renderer.SetActiveCubemap(filepath.c_str());
}
