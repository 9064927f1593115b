#pragma once

// A running game for the tests: the engine object with its registry, a game engine whose one
// level is current, and the load state of a running game; taken down again in reverse order.

#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/level.h"

#include <memory>

struct RunningGame
{
    RunningGame()
    {
        engine = std::make_unique<VesperEngine>();
        engine->rttiSys().Initialize();
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        level = new ::Level();
        game->currentLevel = level;
        game->allLevels.push_back(level);
        GameEngine::loadState = 1;
    }

    ~RunningGame()
    {
        game->UnloadAll();
        AssetEngine::UnloadAll();
        GameEngine::loadState = 0;
        game.reset();
        GameEngine::gameEngine = nullptr;
        engine.reset();
    }

    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    std::unique_ptr<VesperEngine> engine;
    std::unique_ptr<GameEngine> game;
    // Owned by the game engine.
    ::Level* level = nullptr;
};
