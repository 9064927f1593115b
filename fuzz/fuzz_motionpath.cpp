// libFuzzer target for recorded path files: the bytes are the path a motion playback reads at its
// wake. A refused file leaves the caller's path and rate alone; a path that is read is written
// back and reads again with the same count and rate.
#include "fuzzengine.h"

#include "vesperengines/components/motionrecorder.h"

#include <filesystem>
#include <list>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzengine::Engine();
    std::filesystem::create_directories("data/paths");
    const std::string file = "data/paths/fuzz.vpp";
    fuzzengine::WriteInput(file, data, size);
    std::list<PathStep> path(1);
    int rate = 7;
    if (!MotionRecorder::loadRecordedPath(path, rate, file))
    {
        if (path.size() != 1 || rate != 7)
            std::abort();
    }
    else
    {
        if (rate <= 0 || path.size() > maxRecordedPathSteps)
            std::abort();
        // Long paths are only read: writing a million steps back would time every run out.
        if (path.size() <= 10000)
        {
            std::list<PathStep> again;
            int againRate = 0;
            if (!MotionRecorder::saveRecordedPath(path, rate, file) ||
                !MotionRecorder::loadRecordedPath(again, againRate, file) || again.size() != path.size() ||
                againRate != rate)
                std::abort();
        }
    }
    fuzzengine::Reset();
    return 0;
}
