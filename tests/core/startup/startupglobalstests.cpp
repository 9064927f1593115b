#include "systems/core/debug/debug.h"
#include "systems/core/profiling/threadtables.h"

#include <gtest/gtest.h>

#include <thread>

#include <unistd.h>

namespace
{
// Built before every global of default priority, so before the log containers, and destroyed
// after them: it logs at both ends, when the log does not exist. Were those calls recorded,
// the sanitizer would stop the program at exit.
struct EarlyGlobal
{
    bool logExisted;
    EarlyGlobal() : logExisted(LogContainersAlive())
    {
        Debug::Log(Debug::Error, "early global built", "EarlyGlobal::EarlyGlobal", __FILE__, __LINE__);
    }
    ~EarlyGlobal() { Debug::Log(Debug::Error, "early global destroyed", "EarlyGlobal::~EarlyGlobal", __FILE__, __LINE__); }
};
__attribute__((init_priority(101))) EarlyGlobal earlyGlobal;

TEST(StartupGlobalsTest, LogExistsWhileTheProgramRuns)
{
    EXPECT_TRUE(LogContainersAlive());
}

TEST(StartupGlobalsTest, LogCallBeforeTheContainersExistOnlyPrints)
{
    EXPECT_FALSE(earlyGlobal.logExisted);
    EXPECT_EQ(Debug::logIDList.count(Debug::MakeID("early global built", Debug::Error)), 0u);
    EXPECT_EQ(Debug::logList.size(), Debug::logIDList.size());
}

TEST(StartupGlobalsTest, ThreadTablesStartEmptyAndAreKeyedByKernelThreadId)
{
    EXPECT_TRUE(threadStacks.empty());
    EXPECT_TRUE(threadCallLists.empty());
    EXPECT_EQ(CurrentThreadID(), static_cast<std::uint32_t>(::getpid()));
    std::uint32_t other = 0;
    std::thread([&] { other = CurrentThreadID(); }).join();
    EXPECT_NE(other, CurrentThreadID());

    // The windows look the selected thread up, inserting an empty entry.
    EXPECT_TRUE(threadFunctions[other].empty());
    threadFunctions.clear();
}
} // namespace
