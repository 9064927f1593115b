#include "systems/engines/gameengine.h"

#include "systems/core/debug/debug.h"
#include "systems/core/debug/exceptionmessage.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

#include <algorithm>

std::int32_t GameEngine::loadState = 0;

GameEngine::~GameEngine()
{
    delete previousLevel;
    previousLevel = nullptr;
    UnloadAll();
    // The tasks that unload forced may have read levels of their own: none outlives the engine.
    delete previousLevel;
    previousLevel = nullptr;
    taskList.clear();
    UnloadAll();
}

void GameEngine::DestroyQueuedObjects()
{
    // Every deleted object takes itself out of destroyList (GameObject's destructor), so the
    // back of the list is always a living object.
    while (!destroyList.empty())
    {
        GameObject* object = destroyList.back();
        destroyList.pop_back();
        object->OnDestroy();
        object->DetachFromParent();
        delete object;
    }
}

bool GameEngine::UpdateLevelChange()
{
    if (loadState == 2)
    {
        UnloadAll();
        loadState = 3;
    }
    if (loadState != 3)
        return false;
    if (previousLevel != nullptr)
        previousLevel->Load();
    const std::list<Level*> levels = allLevels;
    for (Level* level : levels)
        StartHierarchy(level->root.childrens);
    loadState = 1;
    return true;
}

void GameEngine::StartHierarchy(std::list<GameObject*> objects)
{
    for (GameObject* object : objects)
    {
        const std::list<Behaviour*> behaviours = object->behaviours;
        for (Behaviour* behaviour : behaviours)
            // A behaviour removed by an earlier Start has left the list.
            if (std::find(object->behaviours.begin(), object->behaviours.end(), behaviour) != object->behaviours.end())
                behaviour->StartOnce();
        StartHierarchy(object->childrens);
    }
}

void GameEngine::UnloadAll()
{
    objectsByName.clear();
    objectsByName.rehash(8);
    while (!allLevels.empty())
    {
        Level* level = allLevels.back();
        level->Unload();
        allLevels.pop_back();
        // The link would dangle: nothing may reach a deleted level through it.
        if (currentLevel == level)
            currentLevel = nullptr;
        delete level;
    }
    HandleThread(true);
}

void GameEngine::HandleThread(bool force)
{
    for (auto task = taskList.begin(); task != taskList.end();)
    {
        std::future<void>& future = task->second;
        if (!force && (!future.valid() || future.wait_for(std::chrono::seconds(0)) != std::future_status::ready))
        {
            ++task;
            continue;
        }
        try
        {
            if (future.valid())
                future.get();
        }
        catch (const std::exception& error)
        {
            Debug::Log(Debug::Error, ExceptionMessage(error).c_str(), "GameEngine::HandleThread", __FILE__, __LINE__);
        }
        catch (...)
        {
            Debug::Log(Debug::Error, "Unhandled Game Thread Exception", "GameEngine::HandleThread", __FILE__, __LINE__);
        }
        task = taskList.erase(task);
    }
}
