/*
 * Holds the engine's clock values and plans how many fixed physics steps a frame takes. Scaled
 * frame time goes into an accumulator owned by the caller, whole steps are taken out and the
 * remainder carries over to the next frame. The 2D plan caps the accumulator, while the 3D plan
 * caps the frame time before adding it. No step is run here; a plan only holds the count.
 */
#include "systems/engines/time.h"

#include "systems/engines/gameengine.h"

#include <limits>

Time::Time() : appStartTime(GetTimeNow()) {}

float Time::GetRunningTime() const
{
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(GetTimeNow() - appStartTime);
    return static_cast<float>(elapsed.count()) / 1000000000.0f;
}

Time& Time::GetTime()
{
    // Needs a live GameEngine: the pointer is dereferenced untested, so this works only between
    // its creation in Start and its deletion in ShutDown.
    return GameEngine::gameEngine->time;
}

void Time::ResetDeltaTime()
{
    gameDeltaTime = 0.0f;
    logicDeltaTime = 0.0f;
    physicDeltaTime = 0.0f;
    graphicDeltaTime = 0.0f;
}

// [SECTION] Fixed physics steps

namespace
{
int TakeSteps(float& accumulator)
{
    int steps = 0;
    // The comparison is strict, so a remainder of exactly one step waits for the next frame. With
    // a step of 0.02, an accumulator of 0.05 gives 2 steps and keeps about 0.01.
    while (accumulator > fixedPhysicsStep)
    {
        accumulator -= fixedPhysicsStep;
        ++steps;
    }
    return steps;
}

PhysicsStepPlan SingleStep(float& accumulator, bool& stepRequested)
{
    // Saved-up time is dropped, so leaving single-step mode does not release a burst of old steps.
    accumulator = 0.0f;
    PhysicsStepPlan plan;
    if (stepRequested)
    {
        plan.steps = 1;
        stepRequested = false;
    }
    return plan;
}
} // namespace

PhysicsStepPlan Plan2DPhysicsSteps(float& accumulator, bool singleStepMode, bool& stepRequested, float timeScale,
                                   float deltaTime)
{
    // Exactly zero, so a NaN scale still counts as running.
    if (timeScale == 0.0f)
        return {};
    if (singleStepMode)
        return SingleStep(accumulator, stepRequested);

    PhysicsStepPlan plan;
    plan.ranFree = true;
    float sum = timeScale * deltaTime + accumulator;
    // A NaN or minus-infinite sum would stay in the accumulator for ever and stop the 2D world for good.
    if (sum != sum || sum == -std::numeric_limits<float>::infinity())
        return plan;
    // Drops the time a long frame cannot catch up on. Plus infinity is cut down here as well,
    // which is why only NaN and minus infinity are refused above.
    if (sum > maxPhysics2DAccumulator)
        sum = maxPhysics2DAccumulator;
    accumulator = sum;
    plan.steps = TakeSteps(accumulator);
    return plan;
}

float Physics3DFrameTime(float timeScale, float deltaTime)
{
    constexpr float epsilon = std::numeric_limits<float>::epsilon();
    // Written as a negated comparison so that a NaN scale gives 0, just like a zero or negative
    // one.
    if (!(timeScale > epsilon))
        return 0.0f;
    float frameTime = timeScale * deltaTime;
    if (frameTime > maxPhysics3DFrameTime)
        frameTime = maxPhysics3DFrameTime;
    return frameTime > epsilon ? frameTime : 0.0f;
}

PhysicsStepPlan Plan3DPhysicsSteps(float& accumulator, bool singleStepMode, bool& stepRequested, float timeScale,
                                   float deltaTime)
{
    const float frameTime = Physics3DFrameTime(timeScale, deltaTime);
    // Returns ahead of the single-step branch, so a step requested while time stands still remains
    // pending.
    if (frameTime == 0.0f)
        return {};
    if (singleStepMode)
        return SingleStep(accumulator, stepRequested);

    PhysicsStepPlan plan;
    plan.ranFree = true;
    accumulator += frameTime;
    plan.steps = TakeSteps(accumulator);
    return plan;
}
