/*
 * Builds a table of settings in which each row holds the address of a live engine field, its
 * reflected type and its name. The constructor fills it through Bind, first from the game engine,
 * then from the graphics engine when one is given. The rows point into those engines and hold no
 * values of their own, so they are usable only while the engines live.
 */
#include "systems/engines/engineconfig.h"

#include "systems/core/reflection/basicvaluetypes.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/graphicengine.h"

#include <string>

namespace
{
// T is deduced from the field itself, so the recorded type follows a change of the field's
// declaration without an edit here.
template<typename T>
void Bind(NamedSettingList& settings, T& value, const char* name)
{
    settings.push_back({&value, VesperEngine::RTTISys().GetType<T>(), name});
}
} // namespace

// A null game falls back to GameEngine::gameEngine, which must then be set, because the body
// dereferences the result at once.
EngineConfig::EngineConfig(GameEngine* game, GraphicEngine* graphics)
    : gameEngine(game ? game : GameEngine::gameEngine), graphicEngine(graphics)
{
    Bind(settings, gameEngine->resolution, "resolution");
    Bind(settings, gameEngine->windowSize, "windowSize");
    Bind(settings, gameEngine->defaultLevel, "defaultLevel");
    Bind(settings, gameEngine->runInFullScreen, "runInFullScreen");
    // Without graphics the table ends after the four game rows; with it, 25 more follow.
    if (!graphics)
        return;
    Bind(settings, graphics->m_gamma, "m_gamma");
    Bind(settings, graphics->m_exposure, "m_exposure");
    Bind(settings, graphics->m_useHDR, "m_useHDR");
    Bind(settings, graphics->m_useSSAO, "m_useSSAO");
    Bind(settings, graphics->m_bloomAmt, "m_bloomAmt");
    Bind(settings, graphics->m_bloomThreshold, "m_bloomThreshold");
    Bind(settings, graphics->m_bloomPass1, "m_bloomPass1");
    Bind(settings, graphics->m_bloomPass2, "m_bloomPass2");
    Bind(settings, graphics->m_bloomPass3, "m_bloomPass3");
    Bind(settings, graphics->m_bloomPass4, "m_bloomPass4");
    Bind(settings, graphics->DOFEnabled, "DOFEnabled");
    Bind(settings, graphics->DOFNearThreshold, "DOFNearThreshold");
    Bind(settings, graphics->DOFFarThreshold, "DOFFarThreshold");
    Bind(settings, graphics->DOFNearBlurIntensity, "DOFNearBlurIntensity");
    Bind(settings, graphics->DOFFarBlurIntensity, "DOFFarBlurIntensity");
    Bind(settings, graphics->ShadowQuality, "ShadowQuality");
    Bind(settings, graphics->fogDensity, "fogDensity");
    Bind(settings, graphics->fogColor, "fogColor");
    Bind(settings, graphics->minFogClampValue, "minFogClampValue");
    Bind(settings, graphics->m_LogTransformConstant, "m_LogTransformConstant");
    Bind(settings, graphics->m_ShadowConstant, "m_ShadowConstant");
    Bind(settings, graphics->GroundFogAltitude, "GroundFogAltitude");
    Bind(settings, graphics->GroundFogScale, "GroundFogScale");
    Bind(settings, graphics->GroundFogColor, "GroundFogColor");
    Bind(settings, graphics->HasShadows, "HasShadows");
}
