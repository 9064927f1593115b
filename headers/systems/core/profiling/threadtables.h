#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Per-thread tables that the editor's function viewer and profiler windows read, keyed by
// CurrentThreadID. Nothing records into them yet, so in a normal run they stay empty.

struct FunctionRecord
{
    std::string displayName;
};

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

extern std::unordered_map<std::uint32_t, std::unordered_map<std::string, FunctionRecord>> threadFunctions;
extern std::unordered_map<std::uint32_t, std::vector<StackEntry>> threadStacks;
extern std::unordered_map<std::uint32_t, std::vector<CallRecord>> threadCallLists;

// The kernel's id of the calling thread (gettid), the key of the tables.
std::uint32_t CurrentThreadID();
