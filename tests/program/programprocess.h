#pragma once

// The program tests that start the built program as a process of its own.

#include "programfixture.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

// The display stack's leak suppressions of this test program, handed on to the program it starts.
extern "C" const char* __lsan_default_suppressions();

namespace programtest
{
template<typename Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Starts the built program in the working folder, with its one argument when given, and its
// output and errors in log; the display stack's leak suppressions are handed on, and the program
// keeps the fast unwinder.
inline pid_t StartGame(const WorkingFolder& folder, const char* log, const char* argument = nullptr)
{
    WriteText("lsan.supp", __lsan_default_suppressions());
    const std::string suppressions = "suppressions=" + (folder.Path() / "lsan.supp").string();
    const pid_t game = fork();
    if (game == 0)
    {
        setenv("LSAN_OPTIONS", suppressions.c_str(), 1);
        setenv("ASAN_OPTIONS", "detect_leaks=0:fast_unwind_on_malloc=1", 1);
        if (std::FILE* file = std::fopen(log, "w"))
        {
            dup2(fileno(file), 1);
            dup2(fileno(file), 2);
        }
        execl(VESPER_PROGRAM, VESPER_PROGRAM, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    return game;
}
} // namespace programtest
