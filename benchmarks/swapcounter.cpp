// Counts a program's buffer swaps and its processor time, for the frame rate of the real game:
//   LD_PRELOAD=build/release/benchmarks/libswapcounter.so build/release/Quillmere
// When the program ends it writes to standard error the frames a second and the processor seconds
// per second (the cores kept busy) over the last SWAPCOUNTER_SECONDS seconds (10 by default) of
// swaps, so that start-up and the level's loading stay out of the figures.

#include <SDL.h>

#include <dlfcn.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1.0e6;
}

struct Swap
{
    Clock::time_point at;
    double cpu;
};

struct SwapCount
{
    std::vector<Swap> swaps;

    SwapCount() { swaps.reserve(1 << 16); }

    ~SwapCount()
    {
        if (swaps.size() < 2)
            return;
        const char* setting = std::getenv("SWAPCOUNTER_SECONDS");
        const double window = setting ? std::atof(setting) : 10.0;
        const Clock::time_point end = swaps.back().at;
        std::size_t first = 0;
        while (first + 2 < swaps.size() && std::chrono::duration<double>(end - swaps[first].at).count() > window)
            ++first;
        const double seconds = std::chrono::duration<double>(end - swaps[first].at).count();
        const double cpu = swaps.back().cpu - swaps[first].cpu;
        const std::size_t frames = swaps.size() - 1 - first;
        std::fprintf(stderr, "swapcounter: %zu swaps in all; the last %zu in %.2f s: %.2f frames a second, %.2f cores busy\n",
                     swaps.size(), frames, seconds, static_cast<double>(frames) / seconds, cpu / seconds);
    }
} counter;
} // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window)
{
    using SwapFunction = void (*)(SDL_Window*);
    static const SwapFunction next = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    next(window);
    counter.swaps.push_back(Swap{Clock::now(), CpuSeconds()});
}
