#pragma once

#include "systems/core/memory/allocationfamily.h"

#include <chrono>
#include <ratio>
#include <type_traits>

static_assert(std::is_same_v<std::chrono::steady_clock::period, std::nano>, "frame times are read in nanoseconds");

// The frame timing of the game: the last frame's length, the game-time scale, the pause switch and
// the moment the engine started. One lives in the game engine; the game loop writes deltaTime.
class Time
{
public:
    Time();

    float GetDeltaTime() const { return deltaTime; }
    float GetScaledDeltaTime() const { return timeScale * deltaTime; }
    // Seconds since appStartTime; the nanosecond count passes through a float first, so after
    // hours of running it moves in steps of a millisecond or more.
    float GetRunningTime() const;

    // The game engine's Time; only while a game engine exists.
    static Time& GetTime();
    static std::chrono::steady_clock::time_point GetTimeNow() { return std::chrono::steady_clock::now(); }

    std::chrono::steady_clock::time_point appStartTime;
    // Seconds the last whole frame of the game loop took.
    float deltaTime = 0.0f;
    // The per-subsystem frame times the editor's profiler shows; the game loop does not write them.
    float gameDeltaTime = 0.0f;
    float inputDeltaTime = 0.0f;
    float logicDeltaTime = 0.0f;
    float physicDeltaTime = 0.0f;
    float graphicDeltaTime = 0.0f;
    // While set the game engine's frame does nothing after its load-state handling.
    bool isPaused = false;
    float timeScale = 1.0f;

private:
    friend class GameEngine;
    friend struct TimeTestAccess;
    friend struct EngineTypeRegistration;

    // Clears four of the per-subsystem times; deltaTime and inputDeltaTime keep their values.
    void ResetDeltaTime();

    VESPER_ALLOCATION_FAMILY(Time, "class Time");
};

// [SECTION] Fixed physics steps

// Both physics worlds advance in steps of this length, in seconds.
inline constexpr float fixedPhysicsStep = 1.0f / 240.0f;
// The 2D accumulator never holds more than this, so a long frame runs at most 5 2D steps.
inline constexpr float maxPhysics2DAccumulator = 1.0f / 48.0f;
// A frame adds at most this to the 3D accumulator, so it runs at most 20 3D steps.
inline constexpr float maxPhysics3DFrameTime = 1.0f / 12.0f;

// The game time the 3D world advances in a frame: the scaled frame time, at most
// maxPhysics3DFrameTime, and none at a time scale or a frame time too small to count. Below 12
// frames a second the world runs slower than the clock.
float Physics3DFrameTime(float timeScale, float deltaTime);

// How many fixed steps one world runs this frame.
struct PhysicsStepPlan
{
    int steps = 0;
    // The world ran free (not in single-step mode, scale not 0): the 2D world then clears its bodies' forces.
    bool ranFree = false;
};

// One frame of the 2D world's clock: updates its accumulator and step request, says how many steps to run.
PhysicsStepPlan Plan2DPhysicsSteps(float& accumulator, bool singleStepMode, bool& stepRequested, float timeScale,
                                   float deltaTime);
// The same for the 3D world, whose frame time is capped before it is added and ignored when tiny.
PhysicsStepPlan Plan3DPhysicsSteps(float& accumulator, bool singleStepMode, bool& stepRequested, float timeScale,
                                   float deltaTime);

// The clock's time point as the stored files spell it.
VESPER_TYPE_NAME(std::chrono::steady_clock::time_point,
                 "class std::chrono::time_point<struct std::chrono::steady_clock,class std::chrono::duration<__int64,"
                 "struct std::ratio<1,1000000000> > >");
