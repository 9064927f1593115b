#include "systems/core/debug/debug.h"
#include "systems/core/profiling/threadtables.h"
#include "systems/graphics/colorbuffer.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/particleemittervolume.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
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

// [SECTION] Fresh runs of this program

// Set for a run of this program started by the tests below: the test then reports what the
// start-up left, and the run ends there.
constexpr const char* reportVariable = "VESPER_STARTUP_REPORT";

// Runs this test program again with only the named test of this suite and the environment
// settings given (each "NAME=VALUE"); its standard output.
std::string FreshRun(const std::string& test, const std::string& environment = "")
{
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "env " + std::string(reportVariable) + "=1 " + environment + " '" + program +
                                "' --gtest_filter=StartupGlobalsTest." + test + " 2>/dev/null";
    std::string output;
    if (std::FILE* run = ::popen(command.c_str(), "r"))
    {
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof(buffer), run)) > 0;)
            output.append(buffer, read);
        ::pclose(run);
    }
    return output;
}

// The text after "name: " on its own line of output, or empty.
std::string Reported(const std::string& output, const std::string& name)
{
    const std::string key = name + ": ";
    const std::size_t at = output.find(key);
    return at == std::string::npos ? std::string() : output.substr(at + key.size(), output.find('\n', at) - at - key.size());
}

// The first draws of a generator as text.
std::string FirstDraws(std::mt19937& generator)
{
    std::ostringstream text;
    for (int i = 0; i < 4; ++i)
        text << generator() << ' ';
    return text.str();
}

TEST(StartupGlobalsTest, TwoRunsDrawDifferentRandomSequencesForCloudsParticlesAndOcclusion)
{
    if (std::getenv(reportVariable))
    {
        std::printf("cloud: %s\nvolume: %s\nemitter: %s\nocclusion: %s\n",
                    FirstDraws(CloudSimulatorComponent::Generator()).c_str(),
                    FirstDraws(ParticleEmitterVolume::Generator()).c_str(),
                    FirstDraws(ParticleEmitter::Generator()).c_str(), FirstDraws(ssaoRandomGenerator).c_str());
        return;
    }
    const std::string first = FreshRun("TwoRunsDrawDifferentRandomSequencesForCloudsParticlesAndOcclusion");
    const std::string second = FreshRun("TwoRunsDrawDifferentRandomSequencesForCloudsParticlesAndOcclusion");
    for (const char* generator : {"cloud", "volume", "emitter", "occlusion"})
    {
        SCOPED_TRACE(generator);
        ASSERT_FALSE(Reported(first, generator).empty()) << first;
        EXPECT_NE(Reported(first, generator), Reported(second, generator));
        // Each owner has a generator of its own.
        for (const char* other : {"cloud", "volume", "emitter", "occlusion"})
        {
            if (std::string(other) != generator)
            {
                EXPECT_NE(Reported(first, generator), Reported(first, other)) << other;
            }
        }
    }
}

// With no sound device to open, the audio set-up, which runs before the log exists, says so on
// standard output and leaves nothing in the log.
TEST(StartupGlobalsTest, TheAudioSetUpWritesItsErrorsToStandardOutputAndNotToTheLog)
{
    if (std::getenv(reportVariable))
    {
        std::printf("log entries: %zu\n", Debug::logIDList.size());
        return;
    }
    const std::string output = FreshRun("TheAudioSetUpWritesItsErrorsToStandardOutputAndNotToTheLog",
                                        "ALSOFT_DRIVERS=no-such-driver");
    // 6: the output device did not open.
    EXPECT_NE(output.find("FMOD ERROR : 6\n"), std::string::npos) << output;
    EXPECT_EQ(Reported(output, "log entries"), "0") << output;
}
} // namespace
