#include "programfixture.h"
#include "programprocess.h"
#include "windowcloser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
using namespace programtest;
using namespace std::chrono_literals;


// The game has written the profile at start-up, then had time for frames.
bool StartedAndSettled()
{
    const bool started = WaitFor([] { return fs::exists(playerProfileFile); }, 30s);
    std::this_thread::sleep_for(1s);
    return started;
}

// Ends the game as a window manager would, or kills it when it does not go; false when it had to be killed.
bool CloseGame(pid_t game, int& status)
{
    auto exited = [&] { return waitpid(game, &status, WNOHANG) == game; };
    bool ended = exited();
    for (int attempt = 0; attempt < 60 && !ended; ++attempt)
    {
        CloseWindowOfProcess(game);
        ended = WaitFor(exited, 500ms);
    }
    if (!ended)
    {
        kill(game, SIGKILL);
        waitpid(game, &status, 0);
    }
    return ended;
}

enum class EndRequest
{
    Terminate,
    CloseWindow,
};

class ProgramRunTest : public ::testing::TestWithParam<EndRequest>
{
};

// The built game, started from a folder holding the data set, runs frames until it is asked to
// end from outside (a termination request, or its window closed), then shuts down cleanly and
// saves the profile.
TEST_P(ProgramRunTest, TheGameRunsUntilAskedToEndAndSavesTheProfile)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    WorkingFolder folder;
    CopyShippedData();
    fs::remove(playerProfileFile);
    WriteText("lsan.supp", __lsan_default_suppressions());
    const std::string suppressions = "suppressions=" + (folder.Path() / "lsan.supp").string();

    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0)
    {
        setenv("LSAN_OPTIONS", suppressions.c_str(), 1);
        // The game draws, so it keeps the fast unwinder (see support/displaydrivers.h); its
        // leaks are those the unit tests check, while Mesa's own would go unnamed here.
        setenv("ASAN_OPTIONS", "detect_leaks=0:fast_unwind_on_malloc=1", 1);
        // What the game prints is kept to be read once it has ended.
        const int output = open("game.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (output >= 0)
            dup2(output, STDOUT_FILENO);
        execl(VESPER_PROGRAM, VESPER_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }

    int status = 0;
    auto exited = [&] { return waitpid(game, &status, WNOHANG) == game; };
    // The profile is written at start-up; then the loop gets time for frames.
    const bool started = WaitFor([] { return fs::exists(playerProfileFile); }, 30s);
    std::this_thread::sleep_for(1s);
    const bool stillRunning = !exited();
    fs::remove(playerProfileFile);
    bool asked = true;
    bool ended = !stillRunning;
    if (GetParam() == EndRequest::Terminate)
    {
        kill(game, SIGTERM);
        ended = ended || WaitFor(exited, 30s);
    }
    else
    {
        // A busy machine may still be setting the window up when it is first found, so the close
        // request is repeated until the game has gone.
        asked = false;
        for (int attempt = 0; attempt < 60 && !ended; ++attempt)
        {
            asked = CloseWindowOfProcess(game) || asked;
            ended = WaitFor(exited, 500ms);
        }
    }
    if (!ended)
    {
        kill(game, SIGKILL);
        waitpid(game, &status, 0);
    }

    EXPECT_TRUE(started);
    ASSERT_TRUE(stillRunning) << "the game ended by itself with status " << status;
    EXPECT_TRUE(asked) << "the game showed no window";
    ASSERT_TRUE(ended);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(playerProfileFile));
    EXPECT_FALSE(fs::exists(VesperEngine::pluginCopyFile));
    // The renderer was set up on the window's context with every built-in program.
    const std::string printed = ReadText("game.out");
    EXPECT_EQ(printed.find("Shader type:"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("No OpenGL context"), std::string::npos) << printed;
}

INSTANTIATE_TEST_SUITE_P(EndRequests, ProgramRunTest,
                         ::testing::Values(EndRequest::Terminate, EndRequest::CloseWindow),
                         [](const ::testing::TestParamInfo<EndRequest>& info) {
                             return info.param == EndRequest::Terminate ? "Terminated" : "WindowClosed";
                         });
// The built game on a damaged start level: it starts, says which file it could not use, runs on
// and ends cleanly when its window is closed.
class DamagedStartLevelRunTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(DamagedStartLevelRunTest, TheGameStartsSaysSoAndEndsCleanly)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    WorkingFolder folder;
    CopyShippedData();
    fs::remove(playerProfileFile);
    const std::string levelFile = "data/levels/Start.vpl";
    OpenOnLevel(levelFile);
    std::string level;
    {
        std::ifstream in(levelFile, std::ios::binary);
        level.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string damage = GetParam();
    if (damage == "cut")
        level.resize(1839);
    else if (damage == "unregistered")
        level.replace(level.find("class Transform"), std::string("class Transform").size(), "class Nope");
    else if (damage == "duplicated")
        level.insert(level.find('\n') + 1, level.substr(0, level.find('\n') + 1));
    else if (damage == "doubledtransform")
    {
        // The camera's Transform element twice: its object holds two transforms.
        const std::size_t named = level.find("type_name=\"class Transform\"", level.find("type_name=\"class Transform\"") + 1);
        const std::size_t start = level.rfind('\n', named) + 1;
        const std::string indent = level.substr(start, level.find('<', start) - start);
        const std::size_t close = level.find("\n" + indent + "<components/>\n", start);
        ASSERT_NE(close, std::string::npos);
        const std::size_t end = close + indent.size() + std::string("\n<components/>\n").size();
        level.insert(end, level.substr(start, end - start));
    }
    WriteText(levelFile, level);

    const pid_t game = StartGame(folder, "game.log");
    ASSERT_GE(game, 0);
    int status = 0;
    auto exited = [&] { return waitpid(game, &status, WNOHANG) == game; };
    const bool started = StartedAndSettled();
    const bool stillRunning = !exited();
    const bool ended = CloseGame(game, status);
    std::string log;
    {
        std::ifstream in("game.log", std::ios::binary);
        log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_TRUE(started) << log;
    ASSERT_TRUE(stillRunning) << "the game ended by itself with status " << status << "\n" << log;
    ASSERT_TRUE(ended) << log;
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_NE(log.find(levelFile), std::string::npos) << log;
    if (damage == "doubledtransform")
    {
        EXPECT_NE(log.find("of " + levelFile + ": No Multiple transform; it is left out"), std::string::npos) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStartLevelRunTest,
                         ::testing::Values("cut", "unregistered", "duplicated", "doubledtransform"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The built game with Game.dll in its folder binds it at start; a rebuilt Game.dll written there
// with the marker, as the build writes it, is reloaded at the next frame; the game ends cleanly.
TEST(GameReloadRunTest, TheGameBindsGameAndReloadsARebuiltOneAtTheNextFrame)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    WorkingFolder folder;
    CopyShippedData();
    fs::remove(playerProfileFile);
    auto placeGame = [] {
        fs::copy_file(VESPER_GAME_DLL, "Game.dll.part", fs::copy_options::overwrite_existing);
        fs::rename("Game.dll.part", VesperEngine::pluginFile);
    };
    placeGame();

    const pid_t game = StartGame(folder, "game.log");
    ASSERT_GE(game, 0);
    int status = 0;
    auto exited = [&] { return waitpid(game, &status, WNOHANG) == game; };
    const bool started = StartedAndSettled();
    const bool boundAtStart = fs::exists(VesperEngine::pluginCopyFile);
    struct stat before = {};
    stat(VesperEngine::pluginCopyFile, &before);

    placeGame();
    WriteText(VesperEngine::reloadMarkerFile, "reload");
    // A frame of the game takes milliseconds; a busy machine gets some seconds.
    const bool reloaded = WaitFor([] { return !fs::exists(VesperEngine::reloadMarkerFile); }, 10s);
    std::this_thread::sleep_for(500ms);
    struct stat after = {};
    stat(VesperEngine::pluginCopyFile, &after);
    const bool stillRunning = !exited();
    const bool ended = CloseGame(game, status);
    const std::string log = ReadText("game.log");

    EXPECT_TRUE(started) << log;
    EXPECT_TRUE(boundAtStart) << log;
    EXPECT_TRUE(reloaded) << log;
    // The loader made a new copy for the rebuilt Game (an inode number may be reused, a change time not).
    EXPECT_TRUE(after.st_ctim.tv_sec > before.st_ctim.tv_sec ||
                (after.st_ctim.tv_sec == before.st_ctim.tv_sec && after.st_ctim.tv_nsec > before.st_ctim.tv_nsec))
        << log;
    ASSERT_TRUE(stillRunning) << "the game ended by itself with status " << status << "\n" << log;
    ASSERT_TRUE(ended) << log;
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_FALSE(fs::exists(VesperEngine::pluginCopyFile));
    for (const char* failure : {"Can't load lib", "Cant load func", "does not match", "refuses to bind", "failed"})
        EXPECT_EQ(log.find(failure), std::string::npos) << failure << "\n" << log;
}
} // namespace
