#include "vesperengines/components/fogsetter.h"

#include "systems/core/debug/debug.h"
#include "systems/graphics/graphicengine.h"

void FogSetter::SetFog(Color, float)
{
    Debug::Log(Debug::Message, "Calling SetFog on FogSetter does not do anything currently.", "FogSetter::SetFog",
               __FILE__, __LINE__);
}

void FogSetter::Start()
{
    GraphicEngine& renderer = *GraphicEngine::GetGraphicEngine();
    initFogColor = renderer.fogColor;
    initFogDensity = renderer.fogDensity;
    initFogClamp = renderer.minFogClampValue;
    initGroundFogColor = renderer.GroundFogColor;
    initGroundFogAltitude = renderer.GroundFogAltitude;
    initGroundFogScale = renderer.GroundFogScale;

    if (setFogColor)
        renderer.fogColor = fogColor;
    if (setFogDensity)
        renderer.fogDensity = fogDensity;
    if (setFogMinClamp)
        renderer.minFogClampValue = fogMinClamp;
    if (setGroundFogColor)
        renderer.GroundFogColor = groundFogColor;
    if (setGroundFogAltitude)
        renderer.GroundFogAltitude = groundFogAltitude;
    if (setGroundFogScale)
        renderer.GroundFogScale = groundFogScale;
}

void FogSetter::OnDestroy()
{
    // A destroy path never makes the renderer: without one there is no fog to put back.
    GraphicEngine* existing = GraphicEngine::GetExisting();
    if (existing == nullptr)
        return;
    GraphicEngine& renderer = *existing;
    // Whole groups, whichever overrides were applied: a group restored without its override
    // writes back what it found, which is harmless.
    if (restoreEngineFogOnExit)
    {
        renderer.fogColor = initFogColor;
        renderer.fogDensity = initFogDensity;
        renderer.minFogClampValue = initFogClamp;
    }
    if (restoreEngineGroundFogOnExit)
    {
        renderer.GroundFogColor = initGroundFogColor;
        renderer.GroundFogAltitude = initGroundFogAltitude;
        renderer.GroundFogScale = initGroundFogScale;
    }
}
