#pragma once

#include "systems/engines/time.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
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

    // The one game engine; null before start-up and after shut-down.
    static inline GameEngine* gameEngine = nullptr;
    // 0 idle, 1 running, 2 level change requested, 3 loading.
    static std::int32_t loadState;
    static GameEngine& getSystem() { return *gameEngine; }

    // Deferred destroys, newest first: each object is destroyed with its subtree and deleted.
    // Requests made meanwhile are served in the same pass, and an object freed with an ancestor
    // has already left the list, so nothing freed is reached again.
    void DestroyQueuedObjects();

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
    // Number of frame updates; read by waits on other threads, so it is atomic.
    std::atomic<std::int32_t> frameCount{0};
    // The thread that runs the game loop, the only one that advances frameCount.
    std::thread::id loopThread = std::this_thread::get_id();
};
