// libFuzzer target for the engine configuration: the bytes are the configuration file the engine
// reads at start (its settings and the input tables); what it took is written back and read again.
#include "fuzzengine.h"

#include "systems/engines/engineconfig.h"
#include "systems/engines/settingsfiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzengine::Engine();
    fuzzengine::WriteInput(engineConfigFile, data, size);
    // A game engine of its own per input, so no run's settings reach the next.
    GameEngine game;
    EngineConfig config(&game);
    if (LoadEngineConfig(config, engineConfigFile) == SettingsReadResult::Read &&
        SaveEngineConfig(config, engineConfigFile))
    {
        if (LoadEngineConfig(config, engineConfigFile) != SettingsReadResult::Read)
            std::abort();
    }
    fuzzengine::Reset();
    return 0;
}
