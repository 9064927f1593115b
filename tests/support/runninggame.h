#pragma once

// A running game for the tests: the engine object with its registry, a game engine whose one
// level is current, and the load state of a running game; taken down again in reverse order.

#include "systems/core/reflection/rttisystem.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "vesperengines/level.h"

#include <memory>

// The game engine and its one current level, on the engine object that exists already.
struct RunningLevel
{
    RunningLevel()
    {
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        level = new ::Level();
        game->currentLevel = level;
        game->allLevels.push_back(level);
        GameEngine::loadState = 1;
    }

    ~RunningLevel()
    {
        game->UnloadAll();
        AssetEngine::UnloadAll();
        GameEngine::loadState = 0;
        game.reset();
        GameEngine::gameEngine = nullptr;
    }

    RunningLevel(const RunningLevel&) = delete;
    RunningLevel& operator=(const RunningLevel&) = delete;

    std::unique_ptr<GameEngine> game;
    // Owned by the game engine.
    ::Level* level = nullptr;
};

// The engine object with its registry initialised, made before the level and gone after it.
struct InitialisedEngine
{
    InitialisedEngine() : engine(std::make_unique<VesperEngine>()) { engine->rttiSys().Initialize(); }

    std::unique_ptr<VesperEngine> engine;
};

struct RunningGame : InitialisedEngine, RunningLevel
{
};
