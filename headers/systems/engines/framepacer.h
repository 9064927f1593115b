#pragma once

#include <chrono>
#include <functional>

// Holds the game loop to 60 frames a second when the buffer swap does not wait for the display
// (no swap interval granted): after the swap the loop waits for the frame's deadline on a
// monotonic clock. The loop also reads its frame times from this clock, so a test that puts a
// fake clock in its place runs frames of a fixed, simulated length.
class FramePacer
{
public:
    using Clock = std::chrono::steady_clock;
    // One sixtieth of a second.
    static constexpr Clock::duration period = std::chrono::nanoseconds(16666667);

    // The clock the loop reads.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };
    // Returns at the given time or later.
    std::function<void(Clock::time_point)> waitUntil;

    FramePacer();

    // The pacer of the game loop.
    static FramePacer& GameLoop();

    // Called after the swap of a frame that began at frameStart. When the swap waited for the
    // display nothing happens; otherwise the loop waits until one period after the last deadline
    // (after frameStart for the first paced frame). A late frame starts the next at once and the
    // deadlines start again from it: late frames are never caught up.
    void AfterSwap(Clock::time_point frameStart, bool swapWaits);

private:
    Clock::time_point deadline{};
    bool hasDeadline = false;
};
