#pragma once

#include <cstdint>
#include <string_view>

// Processor time of the whole system and of this process, both in microseconds.
struct ProcessorTimes
{
    // Every state of every processor, idle included, so a process that keeps all of them busy
    // uses 100 % of it.
    std::uint64_t system = 0;
    // User and kernel time of the process.
    std::uint64_t process = 0;
};

// The sum of the fields of /proc/stat's "cpu" line in clock ticks; 0 when the text has none.
std::uint64_t ParseSystemTicks(std::string_view stat);
// The system's times from /proc/stat and the process's from getrusage.
ProcessorTimes ReadProcessorTimes();

// The process's share of the system's processor time between two samples, in percent.
class ProcessorUsageMeter
{
public:
    // An interval in which no system time passed repeats the previous usage.
    float Sample(const ProcessorTimes& now);

    ProcessorTimes previous;
    float usage = 0.0f;
};
