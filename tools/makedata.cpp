// Writes the game's own small data set through the engine's own writers, so the files follow
// the formats as they grow: run it with the repository's data folder as its argument.

#include "systems/engines/engineconfig.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/settingsfiles.h"
#include "systems/engines/vesperengine.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
constexpr const char* startLevel = "data/levels/Start.vpl";

bool WriteEngineConfig(const fs::path& dataFolder)
{
    GameEngine game;
    game.defaultLevel = startLevel;
    game.windowSize = Vec2D(1280.0f, 720.0f);
    game.runInFullScreen = false;
    EngineConfig config(&game);
    return SaveEngineConfig(config, (dataFolder / fs::path(engineConfigFile).filename()).string());
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: makedata <data folder>\n");
        return 2;
    }
    const fs::path dataFolder = argv[1];
    std::error_code error;
    fs::create_directories(dataFolder / "levels", error);
    if (error)
    {
        std::fprintf(stderr, "makedata: cannot create %s: %s\n", (dataFolder / "levels").c_str(),
                     error.message().c_str());
        return 1;
    }

    VesperEngine engine;
    engine.rttiSys().Initialize();
    bool written = WriteEngineConfig(dataFolder);
    // [levels] The start level "data/levels/Start.vpl" joins the data set once levels can be saved.
    return written ? 0 : 1;
}
