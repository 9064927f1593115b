// libFuzzer target for the auto-save file: the bytes are "AutoSave.vpas" as the editor offers it
// at start. Every level it yields is woken and started as the editor's start does, then unloaded.
#include "fuzzengine.h"

#include "systems/engines/editorengine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GameEngine& game = fuzzengine::Engine();
    fuzzengine::WriteInput("AutoSave.vpas", data, size);
    EditorEngine::LoadMultiLevel(game.allLevels, "AutoSave.vpas");
    GameEngine::loadState = 1;
    for (Level* level : game.allLevels)
        EditorEngine::WakeLevel(level);
    fuzzengine::Reset();
    return 0;
}
