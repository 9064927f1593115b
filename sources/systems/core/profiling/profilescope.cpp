#include "systems/core/profiling/profilescope.h"

#include "systems/core/profiling/threadtables.h"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace
{
// Guards the outer maps, which any thread may add its key to; a thread's own records are
// written by that thread alone.
std::mutex tableMutex;
thread_local ProfileScope* openScope = nullptr;

std::uint64_t NowNanos()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

double Milliseconds(std::uint64_t nanos)
{
    return static_cast<double>(nanos) / 1000000.0;
}
} // namespace

ProfileScope::ProfileScope(const char* name, const char* displayName, const char* filePath, unsigned line,
                           float* seconds)
    : parent(openScope), thread(CurrentThreadID()), seconds(seconds)
{
    {
        std::lock_guard<std::mutex> lock(tableMutex);
        auto [found, made] = threadFunctions[thread].try_emplace(name);
        record = &found->second;
        if (made)
        {
            record->displayName = displayName;
            record->name = name;
            record->filePath = filePath;
            record->line = line;
        }
        threadStacks[thread].push_back(StackEntry{{reinterpret_cast<std::uintptr_t>(record), 0}});
    }
    if (parent != nullptr)
    {
        FunctionCall& call = parent->record->children[name];
        ++call.count;
        call.profile = record;
    }
    openScope = this;
    // Taken last, so the bookkeeping above counts as the caller's time.
    startNanos = NowNanos();
    std::lock_guard<std::mutex> lock(tableMutex);
    threadStacks[thread].back().words[1] = startNanos;
}

ProfileScope::~ProfileScope()
{
    const std::uint64_t elapsed = NowNanos() - startNanos;
    ++record->callCount;
    record->totalTime += static_cast<float>(Milliseconds(elapsed));
    record->selfTime += static_cast<float>(Milliseconds(elapsed - std::min(nestedNanos, elapsed)));
    if (parent != nullptr)
        parent->nestedNanos += elapsed;
    openScope = parent;
    if (seconds != nullptr)
        *seconds = static_cast<float>(static_cast<double>(elapsed) / 1000000000.0);
    std::lock_guard<std::mutex> lock(tableMutex);
    // A test may have emptied the tables while the scope was open.
    auto stack = threadStacks.find(thread);
    if (stack != threadStacks.end() && !stack->second.empty())
        stack->second.pop_back();
}
