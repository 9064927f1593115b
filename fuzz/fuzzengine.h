#pragma once

// What the fuzz targets of the file loaders share: one fully registered engine object (no window)
// with a game engine and a running level, a scratch working folder for the files the loaders
// read, and a reset after each input so that no run leaves state for the next.

#include "systems/core/debug/debug.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace fuzzengine
{
// Made once per process: the engine object, its registry, a game engine and a scratch folder
// that becomes the working folder, so every data path points inside it.
inline GameEngine& Engine()
{
    static GameEngine* game = [] {
        char pattern[] = "/tmp/vesper-fuzz-XXXXXX";
        if (::mkdtemp(pattern) == nullptr || ::chdir(pattern) != 0)
            std::abort();
        std::filesystem::create_directories("data/levels");
        std::filesystem::create_directories("data/Archetypes");
        auto* engine = new VesperEngine();
        engine->rttiSys().Initialize();
        auto* made = new GameEngine();
        GameEngine::gameEngine = made;
        return made;
    }();
    return *game;
}

// Gives the bytes to the loader as the file at path.
inline void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
}

// A running level for what the loaded data wakes in.
inline void StartRunningLevel()
{
    GameEngine& game = Engine();
    Level* level = Level::CreateDefault("Fuzz");
    game.allLevels.push_back(level);
    game.currentLevel = level;
    GameEngine::loadState = 1;
}

// Everything a run made goes: levels, the level as read, assets, queued objects, the log, and
// the files the loaders moved aside.
inline void Reset()
{
    GameEngine& game = Engine();
    game.UnloadAll();
    delete game.previousLevel;
    game.previousLevel = nullptr;
    game.currentLevel = nullptr;
    game.destroyList.clear();
    AssetEngine::UnloadAll();
    GameObject::GameObjectIDs.clear();
    GameObject::nextID = 1;
    GameEngine::loadState = 0;
    Debug::logList.clear();
    Debug::logIDList.clear();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("data", ignored))
        if (entry.path().filename().string().find(".damaged") != std::string::npos)
            std::filesystem::remove(entry.path(), ignored);
}
} // namespace fuzzengine
