#pragma once

#include "systems/core/math/vec2d.h"
#include "systems/engines/playerprofile.h"
#include "systems/engines/time.h"
#include "systems/physics/physicengine2d.h"
#include "systems/physics/physicengine3d.h"
#include "systems/physics/physicsstepclock.h"

#include <atomic>
#include <cstdint>
#include <future>
#include <list>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class Component;
class GameObject;
class Level;

// The run-time game world: the levels, time, the physics worlds, the player profile and the
// registries; Update advances one frame of the game in a fixed order.
class GameEngine
{
public:
    // Touches no file: the profile keeps its defaults and is not saved.
    GameEngine();
    // Reads the profile at profilePath, writing the defaults there when it cannot be read; the
    // destructor saves it there.
    explicit GameEngine(const std::string& profilePath);
    // Saves the profile, deletes the pending level and unloads everything.
    ~GameEngine();
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;

    // The one game engine; null before start-up and after shut-down.
    static inline GameEngine* gameEngine = nullptr;
    // 0 idle, 1 running, 2 level change requested, 3 loading.
    static std::int32_t loadState;
    static GameEngine& getSystem() { return *gameEngine; }
    // The registry never makes one: a game engine owns the levels, the physics worlds and the profile.
    using MadeOnlyByTheEngine = GameEngine;

    // One frame of the game; a frame that changes level runs no behaviours, physics or deferred work.
    void Update();
    // The level change of a frame: load state 2 unloads every level and moves to 3; state 3 makes
    // the running copy of the level as read, starts every level's behaviours and moves to 1. True
    // when the frame loaded, which then runs nothing else.
    bool UpdateLevelChange();
    // Unloads and deletes every running level, newest first, empties the name index, then runs
    // the deferred tasks; currentLevel never names a deleted level.
    void UnloadAll();
    // Unloads one running level, takes it out of the list and deletes it; currentLevel is
    // cleared when it named that level.
    void UnloadLevel(Level* level);
    // Takes the results of the ready deferred tasks, or of all of them when forced, and removes
    // those tasks; what a task throws is logged and the next task goes on.
    void HandleThread(bool force);
    void OnFocusGained();
    void OnFocusLost();

    // Deferred destroys, newest first: each object is destroyed with its subtree and deleted.
    // Requests made meanwhile are served in the same pass, and an object freed with an ancestor
    // has already left the list, so nothing freed is reached again.
    void DestroyQueuedObjects();

    // [SECTION] Hierarchy walks: each takes its list by value, so the caller's list may change meanwhile
    // Start of every behaviour of each object, then of its children.
    void StartHierarchy(std::list<GameObject*> objects);
    // Skips inactive objects with their subtrees and disabled behaviours.
    void UpdateHierarchy(std::list<GameObject*> objects);
    void EnableHierarchy(std::list<GameObject*> objects);
    void DisableHierarchy(std::list<GameObject*> objects);

    // The level as read from its file; owned.
    Level* previousLevel = nullptr;
    // The running copy most recently made.
    Level* currentLevel = nullptr;
    // Every running level, in load order; owned.
    std::list<Level*> allLevels;
    Time time;
    // Design aspect of the game.
    Vec2D resolution{16.0f, 9.0f};
    // Configured window size; the primary screen's by default.
    Vec2D windowSize;
    // Level loaded when the game loop starts.
    std::string defaultLevel;
    bool runInFullScreen = false;
    bool isRestarted = false;
    PhysicEngine2D physic2d;
    PhysicEngine3D physic3d;
    // Name index: the objects of a name in the order they woke.
    std::unordered_map<std::string, std::list<GameObject*>> objectsByName{8};
    // Run-time type name of a component to the live components of that type.
    std::unordered_map<std::string, std::unordered_set<Component*>> componentsByType{8};
    std::vector<GameObject*> destroyList;
    // Deferred tasks by name, queued by the asynchronous level loads; a deferred future runs only
    // when a forced HandleThread takes its result.
    std::list<std::pair<std::string, std::future<void>>> taskList;
    // Number of frame updates; read by waits on other threads, so it is atomic.
    std::atomic<std::int32_t> frameCount{0};
    PlayerProfile profile;
    // The thread that runs the game loop, the only one that advances frameCount.
    std::thread::id loopThread = std::this_thread::get_id();

private:
    void StepPhysics();
    // call on every component of each object and of its subtree, parents first.
    static void CallComponents(std::list<GameObject*> objects, void (Component::*call)());

    // Where the profile is saved at shut-down; empty for a game engine that touches no file.
    std::string profilePath;
};

VESPER_CLASS_NAME(GameEngine);
