#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Per-thread tables that the editor's function viewer and profiler windows read, keyed by
// CurrentThreadID. ProfileScope records into them; code without scopes leaves them empty.

struct FunctionRecord;

// One callee of a function: how often the caller called it, and the callee's own record.
struct FunctionCall
{
    std::uint64_t count = 0;
    // Shown by the function viewer; the recorder leaves it empty, so arrows draw white.
    std::string note;
    // With a note: non-zero draws its arrow green, 0 red.
    int noteFlag = 0;
    // The callee's record in the same thread's table.
    FunctionRecord* profile = nullptr;
};

// One profiled function; times in milliseconds, totals since the first call.
struct FunctionRecord
{
    std::string displayName;
    std::string name;
    std::string filePath;
    std::uint64_t line = 0;
    std::uint64_t callCount = 0;
    // Including the callees.
    float totalTime = 0.0f;
    // In the function itself, the callees' time taken off.
    float selfTime = 0.0f;
    // By the callee's name.
    std::unordered_map<std::string, FunctionCall> children;
};

// One scope open on a thread: its record and its start in steady-clock nanoseconds.
struct StackEntry
{
    std::uint64_t words[2];
};

struct CallRecord
{
    std::string text;
    std::uint64_t word;
    std::string secondText;
    std::uint64_t secondWord;
};

// A node's address stays put while its map grows, so records and calls may point at records.
extern std::unordered_map<std::uint32_t, std::unordered_map<std::string, FunctionRecord>> threadFunctions;
// Every thread that ran a scope has an entry, which holds the scopes open on it.
extern std::unordered_map<std::uint32_t, std::vector<StackEntry>> threadStacks;
extern std::unordered_map<std::uint32_t, std::vector<CallRecord>> threadCallLists;

// The kernel's id of the calling thread (gettid), the key of the tables.
std::uint32_t CurrentThreadID();
