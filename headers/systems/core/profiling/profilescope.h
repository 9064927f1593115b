#pragma once

#include <cstdint>

struct FunctionRecord;

// Times the block it lives in and adds the time to the calling thread's record of name in
// threadFunctions: one call, the time including nested scopes, the own time without them, and
// one call in the enclosing scope's record. The thread's entry of threadStacks holds the scopes
// open on it. Records are made on a thread's first call and kept for the program's run; the
// tables are read on the main thread, so only code of the main thread is profiled.
class ProfileScope
{
public:
    // name keys the record and must outlive the program (a literal); displayName is copied the
    // first time. When seconds is given, the elapsed time in seconds is stored there at the end.
    ProfileScope(const char* name, const char* displayName, const char* filePath, unsigned line,
                 float* seconds = nullptr);
    ~ProfileScope();
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

private:
    FunctionRecord* record = nullptr;
    // The scope this one is nested in on the same thread, or null.
    ProfileScope* parent = nullptr;
    std::uint64_t startNanos = 0;
    // Time spent in the scopes nested directly in this one.
    std::uint64_t nestedNanos = 0;
    std::uint32_t thread = 0;
    float* seconds = nullptr;
};

#define VESPER_PROFILE_JOIN_(a, b) a##b
#define VESPER_PROFILE_JOIN(a, b) VESPER_PROFILE_JOIN_(a, b)
// A scope named name, shown in full as the enclosing function's signature; the elapsed seconds
// go to *out unless it is null.
#define VESPER_PROFILE_FUNCTION(name, out)                                                                             \
    ProfileScope VESPER_PROFILE_JOIN(profileScope, __LINE__)(name, __PRETTY_FUNCTION__, __FILE__, __LINE__, out)
// A scope over one step of a function, named and shown as name.
#define VESPER_PROFILE_STEP(name, out)                                                                                 \
    ProfileScope VESPER_PROFILE_JOIN(profileScope, __LINE__)(name, name, __FILE__, __LINE__, out)
