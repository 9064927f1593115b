// Counts a program's buffer swaps and its processor time, for the frame rate of the real game:
//   LD_PRELOAD=build/release/benchmarks/libswapcounter.so build/release/Quillmere
// When the program ends it writes to standard error the swaps, the seconds since the first swap,
// the frames a second and the processor seconds per second (the cores kept busy) over that time.

#include <SDL.h>

#include <dlfcn.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace
{
using Clock = std::chrono::steady_clock;

struct SwapCount
{
    long swaps = 0;
    Clock::time_point first;
    double cpuAtFirst = 0.0;

    static double CpuSeconds()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1.0e6;
    }

    ~SwapCount()
    {
        if (swaps < 2)
            return;
        const double seconds = std::chrono::duration<double>(Clock::now() - first).count();
        const double cpu = CpuSeconds() - cpuAtFirst;
        std::fprintf(stderr, "swapcounter: %ld swaps in %.2f s, %.2f frames a second, %.2f cores busy\n", swaps - 1,
                     seconds, static_cast<double>(swaps - 1) / seconds, cpu / seconds);
    }
} counter;
} // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window)
{
    using Swap = void (*)(SDL_Window*);
    static const Swap next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    next(window);
    // The figures count from the end of the first swap, so start-up and loading stay out of them.
    if (counter.swaps++ == 0)
    {
        counter.first = Clock::now();
        counter.cpuAtFirst = SwapCount::CpuSeconds();
    }
}
