/*
 * Holds a frame until one period after the last deadline, unless the swap already waits.
 */
#include "systems/engines/framepacer.h"

#include <thread>

FramePacer::FramePacer() : waitUntil([](Clock::time_point until) { std::this_thread::sleep_until(until); }) {}

FramePacer& FramePacer::GameLoop()
{
    static FramePacer pacer;
    return pacer;
}

void FramePacer::AfterSwap(Clock::time_point frameStart, bool swapWaits)
{
    if (swapWaits)
    {
        hasDeadline = false;
        return;
    }
    const Clock::time_point due = (hasDeadline ? deadline : frameStart) + period;
    const Clock::time_point at = now();
    if (at >= due)
    {
        // A late frame restarts the schedule from now, so lost time is not made up by rushed
        // frames.
        deadline = at;
    }
    else
    {
        waitUntil(due);
        // Not the wake-up time, so oversleeping does not add up.
        deadline = due;
    }
    hasDeadline = true;
}
