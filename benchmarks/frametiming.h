#pragma once

// What the frame benchmarks share: timer queries at the renderer's pass boundaries, the draw calls
// counted between them (drawcounter.cpp), the median and the machine's load average.

#include <GL/glew.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace frametiming
{
using Clock = std::chrono::steady_clock;

inline double Milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

inline double Minimum(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

// Processor time of the whole process (every thread, the rasteriser's included), in milliseconds:
// on a loaded machine it swells less than the wall clock.
inline double ProcessorMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The one-minute load average, or -1 where /proc cannot be read.
inline double LoadAverage()
{
    double load = -1.0;
    if (std::FILE* file = std::fopen("/proc/loadavg", "r"))
    {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = -1.0;
        std::fclose(file);
    }
    return load;
}

// Draw calls made since the process started (drawcounter.cpp counts them); the instanced ones are
// counted once GLEW is set up and CountInstancedDraws has run.
unsigned long long DrawCalls();
void CountInstancedDraws();

// The sums of a run of frames: milliseconds and draw calls per pass.
struct PassTotals
{
    std::map<std::string, double> milliseconds;
    std::map<std::string, double> draws;
    int frames = 0;
};

// Timestamps and draw counts at the renderer's pass boundaries of one frame. A software
// rasteriser bins a pass's draws and rasterises them later, while the next pass is being
// recorded, so a timestamp alone would charge each pass with its predecessor's pixels: in a
// finishing frame each boundary waits for the work before it. Such frames are longer than plain
// ones (nothing overlaps), so frame times are taken from the others.
class PassTimer
{
public:
    // Whether the frame's boundaries wait for the work before them.
    bool finishing = false;

    void Mark(const char* pass)
    {
        if (finishing)
            glFinish();
        if (used == queries.size())
        {
            queries.push_back(0);
            glGenQueries(1, &queries.back());
            names.emplace_back();
            draws.push_back(0);
        }
        names[used] = pass;
        draws[used] = DrawCalls();
        glQueryCounter(queries[used++], GL_TIMESTAMP);
    }

    // Adds each pass of the finished frame to totals (none when totals is null) and starts afresh.
    void Collect(PassTotals* totals)
    {
        if (totals)
        {
            for (std::size_t i = 0; i + 1 < used; ++i)
            {
                GLuint64 from = 0, to = 0;
                glGetQueryObjectui64v(queries[i], GL_QUERY_RESULT, &from);
                glGetQueryObjectui64v(queries[i + 1], GL_QUERY_RESULT, &to);
                totals->milliseconds[names[i]] += static_cast<double>(to - from) / 1.0e6;
                totals->draws[names[i]] += static_cast<double>(draws[i + 1] - draws[i]);
            }
            ++totals->frames;
        }
        used = 0;
    }

    void Release()
    {
        for (GLuint query : queries)
            glDeleteQueries(1, &query);
        queries.clear();
        names.clear();
        draws.clear();
        used = 0;
    }

private:
    std::vector<GLuint> queries;
    std::vector<std::string> names;
    std::vector<unsigned long long> draws;
    std::size_t used = 0;
};

// The passes the renderer names, in frame order ("post" is the bloom blur, "hdr" the composite).
inline const char* const framePasses[] = {"shadows", "geometry", "ssao", "lighting", "particles",
                                          "fog",     "post",     "hdr",  "ui"};

// One line of a figure per pass, meaned over the frames, and the sum of the passes.
inline void PrintPerPass(const char* what, const char* name, const std::map<std::string, double>& sums, int frames,
                         const char* format, const char* total)
{
    const double count = frames > 0 ? frames : 1;
    std::printf("%s (%s), mean:", what, name);
    double sum = 0.0;
    for (const char* pass : framePasses)
    {
        const auto found = sums.find(pass);
        const double mean = found == sums.end() ? 0.0 : found->second / count;
        sum += mean;
        std::printf(" %s ", pass);
        std::printf(format, mean);
    }
    std::printf(" (%s ", total);
    std::printf(format, sum);
    std::printf(")\n");
}

// One line of mean milliseconds per pass, and one of mean draw calls per pass.
inline void PrintPasses(const char* name, const PassTotals& totals)
{
    PrintPerPass("passes, ms", name, totals.milliseconds, totals.frames, "%.2f", "sum");
    PrintPerPass("draw calls", name, totals.draws, totals.frames, "%.1f", "frame");
}
} // namespace frametiming
