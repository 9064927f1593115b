#pragma once

#include "systems/core/reflection/typename.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

// One log entry. The class also owns the engine's log: the plug-in carries its own copy of Log
// and writes the same two containers, so their layout and Log's behaviour are shared with it.
class Debug
{
public:
    enum Type : std::uint32_t
    {
        Message = 0,
        Warning = 1,
        Error = 2,
    };

    Type type = Message;
    // FNV-1a-64 of text plus the level.
    unsigned long long id = 0;
    std::string text;
    // System text of errno for an error logged while errno was set.
    std::string errorText;
    std::string functionName;
    std::string filePath;
    unsigned long long line = 0;
    // Local time of the first occurrence, "%d/%m/%Y %H:%M:%S".
    std::string timestamp;
    unsigned int count = 0;

    // Prints the message on standard output and records it newest first, folding repeats.
    static void Log(Type type, const char* message, const std::string& functionName,
                    const std::string& filePath, unsigned long long line);

    // The identity Log gives a message at a level.
    static unsigned long long MakeID(const char* message, Type type);

    // Entries by id; owns them.
    static std::map<unsigned long long, Debug> logIDList;
    // Pointers into logIDList, newest first, at most maxLogEntries.
    static std::deque<Debug*> logList;

    // Kept for the plug-in's link table; the program neither reads nor writes them.
    static std::chrono::steady_clock::time_point startTime;
    static std::chrono::steady_clock::time_point endTime;

    static constexpr std::size_t maxLogEntries = 101;

    VESPER_TYPE_NAME_IN_CLASS(Debug, "class Debug");
};

VESPER_ENUM_NAME(Debug::Type);

// True while the log containers exist; outside that time Log only prints.
bool LogContainersAlive();
