/*
 * Turns two running totals, the machine's ticks from /proc/stat and this process's own processor
 * time from getrusage, into a percentage. ReadProcessorTimes brings both to microseconds, and the
 * meter divides their growth since its previous sample.
 */
#include "systems/core/usage/processorusage.h"

#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>

std::uint64_t ParseSystemTicks(std::string_view stat)
{
    // The aggregate line is "cpu" and a blank; "cpu0" and the others are single processors.
    if (stat.substr(0, 4) != "cpu ")
        return 0;
    const std::string_view line = stat.substr(0, stat.find('\n'));
    std::uint64_t total = 0;
    std::size_t at = 4;
    while (at < line.size())
    {
        // from_chars skips no blanks itself, so without this loop the sum would stop at the first
        // gap; "cpu  10 5 20" gives 35.
        while (at < line.size() && line[at] == ' ')
            ++at;
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(line.data() + at, line.data() + line.size(), value);
        if (error != std::errc())
            break;
        total += value;
        at = static_cast<std::size_t>(end - line.data());
    }
    return total;
}

ProcessorTimes ReadProcessorTimes()
{
    ProcessorTimes times;
    std::ifstream file("/proc/stat");
    std::stringstream text;
    text << file.rdbuf();
    // At 100 ticks per second, 250 ticks become 2500000 microseconds; multiplying before dividing
    // keeps the fraction.
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    if (ticksPerSecond > 0)
        times.system = ParseSystemTicks(text.str()) * 1000000u / static_cast<std::uint64_t>(ticksPerSecond);
    rusage usage{};
    if (::getrusage(RUSAGE_SELF, &usage) == 0)
    {
        const auto micros = [](const timeval& t) {
            return static_cast<std::uint64_t>(t.tv_sec) * 1000000u + static_cast<std::uint64_t>(t.tv_usec);
        };
        times.process = micros(usage.ru_utime) + micros(usage.ru_stime);
    }
    return times;
}

float ProcessorUsageMeter::Sample(const ProcessorTimes& now)
{
    const std::uint64_t systemDelta = now.system - previous.system;
    const std::uint64_t processDelta = now.process - previous.process;
    // With no new tick the last percentage stands, avoiding a division by zero. The system's time
    // sums all processors, so one busy thread on four reads about 25.
    if (systemDelta != 0)
        usage = 100.0f * static_cast<float>(processDelta) / static_cast<float>(systemDelta);
    previous = now;
    return usage;
}
