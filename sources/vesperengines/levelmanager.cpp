#include "vesperengines/levelmanager.h"

#include "systems/core/debug/debug.h"
#include "systems/core/files/datapaths.h"
#include "systems/engines/gameengine.h"
#include "vesperengines/level.h"
#include "vesperengines/sceneservices.h"

#include <future>

namespace
{
void LogError(const std::string& message, const char* functionName)
{
    Debug::Log(Debug::Error, message.c_str(), functionName, __FILE__, __LINE__);
}
} // namespace

Level* LevelManager::ReadLevel(const std::string& path, const char* functionName)
{
    if (!CheckDataPath(path, functionName))
        return nullptr;
    if (!IsRegularFile(path))
    {
        LogError("Level file does not exist: " + path, functionName);
        return nullptr;
    }
    Level* level = SceneServices::Get().ReadLevelFile(path);
    if (level == nullptr)
    {
        LogError("Level file could not be read: " + path, functionName);
        return nullptr;
    }
    // Unchanged, without "data/" in front: the level is found again by the path it was asked for.
    level->filePath = path;
    return level;
}

void LevelManager::LoadLevel(const std::string& path)
{
    GameEngine* engine = GameEngine::gameEngine;
    if (engine == nullptr)
        return;
    Level* level = ReadLevel(path, "LevelManager::LoadLevel");
    if (level == nullptr)
        return;
    engine->isRestarted = false;
    delete engine->previousLevel;
    engine->previousLevel = level;
    GameEngine::loadState = 2;
}

void LevelManager::LoadLevelAdditive(const std::string& path)
{
    GameEngine* engine = GameEngine::gameEngine;
    if (engine == nullptr)
        return;
    Level* level = ReadLevel(path, "LevelManager::LoadLevelAdditive");
    if (level == nullptr)
        return;
    engine->currentLevel = level;
    level->root.currentLevel = level;
    engine->allLevels.push_back(level);
    const GameObject::WakingFile waking(path);
    level->root.OnAwake();
    level->StartPendingComponents();
}

void LevelManager::QueueTask(const char* name, void (*operation)(const std::string&), const std::string& path)
{
    GameEngine* engine = GameEngine::gameEngine;
    if (GameEngine::loadState == 0 || engine == nullptr)
        return;
    engine->taskList.emplace_back(name, std::async(std::launch::deferred, operation, path));
}

void LevelManager::LoadLevelAsync(const std::string& path)
{
    QueueTask("Load Level", &LoadLevel, path);
}

void LevelManager::LoadLevelAsyncAdditive(const std::string& path)
{
    QueueTask("Load Level Additive", &LoadLevelAdditive, path);
}

void LevelManager::Restart()
{
    if (GameEngine* engine = GameEngine::gameEngine)
        engine->isRestarted = true;
    GameEngine::loadState = 2;
}

void LevelManager::Quit()
{
    if (GameEngine* engine = GameEngine::gameEngine)
        engine->isRestarted = false;
    GameEngine::loadState = 0;
    SceneServices::Get().PostQuit();
}

Level* LevelManager::GetLevelByName(const std::string& name)
{
    GameEngine* engine = GameEngine::gameEngine;
    if (engine == nullptr)
        return nullptr;
    for (Level* level : engine->allLevels)
        if (level->GetName() == name)
            return level;
    return nullptr;
}

void LevelManager::UnloadLevel(Level* level)
{
    delete level;
}
