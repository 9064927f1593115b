// libFuzzer target for level files: the bytes are the level that the level manager loads; a level
// it takes gets its running copy made and woken, as the game does, then everything is unloaded.
#include "fuzzengine.h"

#include "vesperengines/levelmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameEngine& game = fuzzengine::Engine();
    const std::string path = "data/levels/Fuzz.vpl";
    fuzzengine::WriteInput(path, data, size);
    fuzzengine::StartRunningLevel();
    LevelManager::LoadLevel(path);
    if (GameEngine::loadState == 2)
    {
        game.UpdateLevelChange();
        // A restart copies the level as read again.
        LevelManager::Restart();
        game.UpdateLevelChange();
    }
    fuzzengine::Reset();
    return 0;
}
