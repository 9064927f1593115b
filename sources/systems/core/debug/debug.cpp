/*
 * Prints messages to standard output and keeps a bounded list of distinct ones, newest first. Log
 * derives an id from text and type; a known id only raises the count and moves its entry to the
 * front, while a new one is stored in logIDList. logList holds pointers to those stored entries,
 * so the two containers must change together.
 */
#include "systems/core/debug/debug.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

// The containers themselves are start-up globals, built in a fixed order with the others.
std::chrono::steady_clock::time_point Debug::startTime;
std::chrono::steady_clock::time_point Debug::endTime;

namespace
{
std::string CurrentTimestamp()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[100] = {};
    std::strftime(buffer, sizeof buffer, "%d/%m/%Y %H:%M:%S", &local);
    return buffer;
}
} // namespace

// Bytes are mixed in one by one, so their order matters, and the type is added last to keep equal
// texts of different types apart. The message must not be null; Log sees to that.
unsigned long long Debug::MakeID(const char* message, Type type)
{
    unsigned long long hash = 0xcbf29ce484222325ull;
    for (const unsigned char* byte = reinterpret_cast<const unsigned char*>(message); *byte; ++byte)
    {
        hash ^= *byte;
        hash *= 0x100000001b3ull;
    }
    return hash + static_cast<std::uint32_t>(type);
}

void Debug::Log(Type type, const char* message, const std::string& functionName,
                const std::string& filePath, unsigned long long line)
{
    // Taken before printing, which may itself change errno.
    const int savedErrno = errno;
    if (!message)
        message = "";

    // Never a printf format: messages carry text read from files.
    std::fwrite(message, 1, std::strlen(message), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    errno = savedErrno;

    if (!LogContainersAlive())
        return;

    const unsigned long long id = MakeID(message, type);
    auto found = logIDList.find(id);
    if (found != logIDList.end())
    {
        Debug* entry = &found->second;
        ++entry->count;
        for (auto it = logList.begin(); it != logList.end(); ++it)
        {
            if (*it == entry)
            {
                logList.erase(it);
                break;
            }
        }
        logList.push_front(entry);
        return;
    }

    Debug entry;
    entry.type = type;
    entry.id = id;
    entry.text = message;
    // Clearing errno keeps the next error from being stored with this one's cause.
    if (type == Error && savedErrno != 0)
    {
        entry.errorText = std::strerror(savedErrno);
        errno = 0;
    }
    entry.functionName = functionName;
    entry.filePath = filePath;
    entry.line = line;
    entry.timestamp = CurrentTimestamp();
    entry.count = 1;
    Debug* stored = &logIDList.emplace(id, std::move(entry)).first->second;

    if (logList.size() >= maxLogEntries)
    {
        // The id is read through the pointer, so the list entry is dropped only afterwards.
        logIDList.erase(logList.back()->id);
        logList.pop_back();
    }
    logList.push_front(stored);
}
