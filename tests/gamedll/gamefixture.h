#pragma once

// The real Game loaded as at start-up: an engine object registered as the game registers it, in
// a scratch folder of its own holding a copy of the built Game.dll, bound by the loader.

#include "systems/core/debug/debug.h"
#include "systems/engines/dllslots.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/vesperengine.h"
#include "systems/platform/platformevent.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

#include "support/gameteststeps/gameteststeps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <dlfcn.h>

struct VesperEngineTestAccess
{
    static void LoadDLL(VesperEngine& engine, bool force) { engine.loadDLL(force); }
    static void ShutDownDLL(VesperEngine& engine) { engine.shutDownDLL(); }
    static void* Module(const VesperEngine& engine) { return engine.gameModule; }
    static void Bind(VesperEngine& engine, DLLPtrs* block) { engine.dllPtrs = block; }
    static void Dispatch(VesperEngine& engine, const PlatformEvent& event) { engine.DispatchPlatformEvent(event); }
};

namespace gametest
{
namespace fs = std::filesystem;

class GameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vesper-game-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        previous = fs::current_path();
        fs::current_path(folder);
        Debug::logList.clear();
        Debug::logIDList.clear();
        engine.emplace();
        engine->rttiSys().Initialize();
    }

    void TearDown() override
    {
        if (game)
        {
            GameEngine::loadState = 0;
            game.reset();
            GameEngine::gameEngine = nullptr;
            GameObject::GameObjectIDs.clear();
        }
        engine.reset();
        fs::current_path(previous);
        fs::remove_all(folder);
    }

    // Writes a build of Game into the folder as the build does: a temporary file renamed.
    static void Install(const char* built = VESPER_GAME_DLL)
    {
        fs::copy_file(built, "Game.dll.part", fs::copy_options::overwrite_existing);
        fs::rename("Game.dll.part", VesperEngine::pluginFile);
    }

    void Load(bool force) { VesperEngineTestAccess::LoadDLL(*engine, force); }

    // A rebuilt Game and its marker, then the check one frame makes.
    void Reload(const char* built = VESPER_GAME_DLL)
    {
        Install(built);
        std::ofstream(VesperEngine::reloadMarkerFile) << "reload";
        Load(false);
    }

    DLLPtrs& Block()
    {
        DLLPtrs* block = engine->getDLLPtrs();
        if (!block)
            throw std::runtime_error("Game is not bound");
        return *block;
    }

    void* Module() const { return VesperEngineTestAccess::Module(*engine); }

    // A game engine with one running level, as while the game plays.
    void RunALevel()
    {
        GameObject::GameObjectIDs.clear();
        GameObject::nextID = 1;
        game = std::make_unique<GameEngine>();
        GameEngine::gameEngine = game.get();
        auto* level = new Level();
        game->currentLevel = level;
        game->allLevels.push_back(level);
        GameEngine::loadState = 1;
    }

    fs::path folder;
    fs::path previous;
    std::optional<VesperEngine> engine;
    std::unique_ptr<GameEngine> game;
};

} // namespace gametest
