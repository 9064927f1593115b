#pragma once

#include "systems/engines/time.h"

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

// The run-time game world. This declaration holds the levels, time and registries the scene
// model uses; the frame update, physics worlds and player profile join it with the game engine.
class GameEngine
{
public:
    GameEngine() = default;
    GameEngine(const GameEngine&) = delete;
    GameEngine& operator=(const GameEngine&) = delete;
    // Deletes the level as read, then unloads every running level.
    ~GameEngine();

    // The one game engine; null before start-up and after shut-down.
    static inline GameEngine* gameEngine = nullptr;
    // 0 idle, 1 running, 2 level change requested, 3 loading.
    static std::int32_t loadState;
    static GameEngine& getSystem() { return *gameEngine; }

    // Deferred destroys, newest first: each object is destroyed with its subtree and deleted.
    // Requests made meanwhile are served in the same pass, and an object freed with an ancestor
    // has already left the list, so nothing freed is reached again.
    void DestroyQueuedObjects();

    // The level change of a frame: load state 2 unloads every level and moves to 3; state 3 makes
    // the running copy of the level as read, starts every level's behaviours and moves to 1. True
    // when the frame loaded, which then runs nothing else.
    bool UpdateLevelChange();
    // Start of every behaviour of each object, then of its children; the list is walked by value.
    void StartHierarchy(std::list<GameObject*> objects);

    // Unloads and deletes every running level, newest first, empties the name index, then runs
    // the deferred tasks. The audio, canvas and renderer steps join it with those systems.
    void UnloadAll();
    // Takes the results of the ready deferred tasks, or of all of them when forced, and removes
    // those tasks; what a task throws is logged and the next task goes on.
    void HandleThread(bool force);

    // The level as read from its file; owned.
    Level* previousLevel = nullptr;
    // The running copy most recently made.
    Level* currentLevel = nullptr;
    // Every running level, in load order; owned.
    std::list<Level*> allLevels;
    Time time;
    bool runInFullScreen = false;
    bool isRestarted = false;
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
    // The thread that runs the game loop, the only one that advances frameCount.
    std::thread::id loopThread = std::this_thread::get_id();
};
