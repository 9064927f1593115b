#include "systems/engines/gameengine.h"

#include "systems/audio/audiostudio.h"
#include "systems/audio/audiosystem.h"
#include "systems/core/debug/debug.h"
#include "systems/core/debug/exceptionmessage.h"
#include "systems/core/profiling/profilescope.h"
#include "systems/engines/settingsfiles.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/2d/canvassystem.h"
#include "systems/graphics/graphicengine.h"
#include "vesperengines/behaviour.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"

#include <algorithm>
#include <chrono>
#include <exception>

std::int32_t GameEngine::loadState = 0;

GameEngine::GameEngine() : windowSize(VesperEngine::PrimaryScreenSize())
{
}

GameEngine::GameEngine(const std::string& path) : GameEngine()
{
    profilePath = path;
    if (LoadPlayerProfile(profile, profilePath) != SettingsReadResult::Read)
        SavePlayerProfile(profile, profilePath);
}

GameEngine::~GameEngine()
{
    if (!profilePath.empty())
        SavePlayerProfile(profile, profilePath);
    delete previousLevel;
    previousLevel = nullptr;
    UnloadAll();
    // The tasks that unload forced may have read levels of their own: none outlives the engine.
    delete previousLevel;
    previousLevel = nullptr;
    taskList.clear();
    UnloadAll();
    GraphicEngine::Shutdown();
}

// [SECTION] The frame

void GameEngine::Update()
{
    // Written afresh every call, so a step that does not run this frame shows 0.
    time.logicDeltaTime = 0.0f;
    time.physicDeltaTime = 0.0f;
    VESPER_PROFILE_FUNCTION("GameEngine::Update", &time.gameDeltaTime);
    ++frameCount;
    if (UpdateLevelChange())
        return;
    if (loadState != 1 || time.isPaused)
        return;

    {
        VESPER_PROFILE_STEP("GameEngine::Update logic", &time.logicDeltaTime);
        CanvasSystem::update();
        for (Level* level : allLevels)
            UpdateHierarchy(level->GetRootGameObjectList());
    }
    {
        VESPER_PROFILE_STEP("AudioSystem::update", nullptr);
        AudioSystem::update();
    }
    {
        VESPER_PROFILE_STEP("GameEngine::StepPhysics", &time.physicDeltaTime);
        StepPhysics();
    }
    {
        VESPER_PROFILE_STEP("GameEngine::DestroyQueuedObjects", nullptr);
        DestroyQueuedObjects();
    }
    {
        VESPER_PROFILE_STEP("GameEngine::HandleThread", nullptr);
        HandleThread(false);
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
        StartHierarchy(level->GetRootGameObjectList());
    CanvasSystem::disabled = false;
    loadState = 1;
    return true;
}

void GameEngine::StepPhysics()
{
    const PhysicsStepPlan plan2D = Plan2DPhysicsSteps(physic2d.accumulator, physic2d.singleStepMode,
                                                      physic2d.stepRequested, time.timeScale, time.deltaTime);
    for (int step = 0; step < plan2D.steps; ++step)
        physic2d.Step(fixedPhysicsStep);
    // A 2D force acts on every step of the frame it was added in, and on no later frame.
    if (plan2D.ranFree)
        physic2d.ClearForces();

    const PhysicsStepPlan plan3D = Plan3DPhysicsSteps(physic3d.accumulator, physic3d.singleStepMode,
                                                      physic3d.stepRequested, time.timeScale, time.deltaTime);
    for (int step = 0; step < plan3D.steps; ++step)
        physic3d.Step(fixedPhysicsStep);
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

// [SECTION] Levels and deferred work

void GameEngine::UnloadAll()
{
    AudioStudio::unload(false);
    AudioSystem::stopAllChannels();
    CanvasSystem::unload();
    // Never creates the renderer: without one there is nothing to unload.
    if (GraphicEngine* renderer = GraphicEngine::GetExisting())
        renderer->UnloadWeak();
    objectsByName = decltype(objectsByName)(8);
    // A level leaves the list only once it is gone, so the hooks of its objects still find it
    // there and never find a deleted one; currentLevel likewise.
    while (!allLevels.empty())
    {
        Level* level = allLevels.back();
        level->Unload();
        allLevels.pop_back();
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

// [SECTION] Focus

void GameEngine::OnFocusGained()
{
    AudioSystem::resumeAllChannels();
    for (Level* level : allLevels)
        EnableHierarchy(level->GetRootGameObjectList());
}

void GameEngine::OnFocusLost()
{
    AudioSystem::pauseAllChannels();
    for (Level* level : allLevels)
        DisableHierarchy(level->GetRootGameObjectList());
}

// [SECTION] Hierarchy walks

namespace
{
// Calls action for each behaviour still listed when its turn comes, as an earlier
// call may remove (and free) a later one.
template<typename Action>
void ForEachBehaviour(const std::list<Behaviour*>& listed, Action action)
{
    for (Behaviour* behaviour : std::list<Behaviour*>(listed))
        if (std::find(listed.begin(), listed.end(), behaviour) != listed.end())
            action(behaviour);
}
} // namespace

void GameEngine::StartHierarchy(std::list<GameObject*> objects)
{
    for (GameObject* object : objects)
    {
        if (object == nullptr)
            continue;
        ForEachBehaviour(object->behaviours, [](Behaviour* behaviour) { behaviour->StartOnce(); });
        StartHierarchy(object->childrens);
    }
}

void GameEngine::UpdateHierarchy(std::list<GameObject*> objects)
{
    for (GameObject* object : objects)
    {
        if (object == nullptr)
            continue;
        if (!object->isActive)
            continue;
        ForEachBehaviour(object->behaviours, [](Behaviour* behaviour) {
            if (behaviour->isEnabled)
                behaviour->Update();
        });
        // Taken after the behaviours ran, so children they add are updated this frame.
        UpdateHierarchy(object->childrens);
    }
}

void GameEngine::EnableHierarchy(std::list<GameObject*> objects)
{
    CallComponents(std::move(objects), &Component::VirtualOnEnabled);
}

void GameEngine::DisableHierarchy(std::list<GameObject*> objects)
{
    CallComponents(std::move(objects), &Component::VirtualOnDisabled);
}

void GameEngine::CallComponents(std::list<GameObject*> objects, void (Component::*call)())
{
    for (GameObject* object : objects)
    {
        if (object == nullptr)
            continue;
        for (Component* component : std::list<Component*>(object->components))
            if (component != nullptr)
                (component->*call)();
        CallComponents(object->childrens, call);
    }
}
