#include "systems/engines/engineconfig.h"

#include "systems/core/reflection/basicvaluetypes.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"

#include <string>

namespace
{
template<typename T>
void Bind(NamedSettingList& settings, T& value, const char* name)
{
    settings.push_back({&value, VesperEngine::RTTISys().GetType<T>(), name});
}
} // namespace

EngineConfig::EngineConfig(GameEngine* game) : gameEngine(game ? game : GameEngine::gameEngine)
{
    Bind(settings, gameEngine->resolution, "resolution");
    Bind(settings, gameEngine->windowSize, "windowSize");
    Bind(settings, gameEngine->defaultLevel, "defaultLevel");
    Bind(settings, gameEngine->runInFullScreen, "runInFullScreen");
    // [renderer] "m_gamma" to "HasShadows": the 25 graphics settings of the GraphicEngine given, in their order.
}
