#include "systems/engines/framepacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// A pacer on a clock that moves only when it waits or a frame's work is charged to it.
class FramePacerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pacer.now = [this] { return at; };
        pacer.waitUntil = [this](Clock::time_point until) {
            waits.push_back(until - Clock::time_point{});
            at = until;
        };
    }

    // One frame of the given work; returns when the next frame starts.
    Clock::duration Frame(Clock::duration work, bool swapWaits = false)
    {
        const Clock::time_point start = at;
        at += work;
        pacer.AfterSwap(start, swapWaits);
        return at - Clock::time_point{};
    }

    FramePacer pacer;
    Clock::time_point at{};
    std::vector<Clock::duration> waits;
};

TEST_F(FramePacerTest, FramesStartAPeriodApartAndALateOneStartsTheNextAtOnceWithoutCatchingUp)
{
    const Clock::duration p = FramePacer::period;
    EXPECT_EQ(Frame(1ms), p);
    EXPECT_EQ(Frame(2ms), 2 * p);
    // A frame of 30 ms is late: the next starts at once, and the one after waits a whole period
    // from there rather than hurrying to make up the lost time.
    EXPECT_EQ(Frame(30ms), 2 * p + 30ms);
    EXPECT_EQ(Frame(1ms), 3 * p + 30ms);
    EXPECT_EQ(Frame(1ms), 4 * p + 30ms);
    EXPECT_EQ(waits.size(), 4u);
}

TEST_F(FramePacerTest, ASwapThatWaitsForTheDisplayIsNotWaitedOnAgain)
{
    EXPECT_EQ(Frame(1ms, true), 1ms);
    EXPECT_EQ(Frame(5ms, true), 6ms);
    EXPECT_TRUE(waits.empty());
    // Pacing that starts later counts from its own first frame.
    EXPECT_EQ(Frame(1ms), 6ms + FramePacer::period);
}
} // namespace
