#pragma once

// Small sound files for the audio tests, written with libsndfile.

#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace TestSounds
{
// A sine of frequency hz at amplitude (0 to 1) for seconds, mono or stereo (both sides equal),
// 16-bit WAV unless format names another; false when it cannot be written.
inline bool WriteTone(const std::string& path, double seconds, double hz = 440.0, double amplitude = 0.5,
                      int channels = 1, int rate = 44100, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16)
{
    const std::filesystem::path file(path);
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!out)
        return false;
    const auto frames = static_cast<sf_count_t>(seconds * rate);
    std::vector<float> samples(static_cast<std::size_t>(frames * channels));
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<std::size_t>(i * channels + c)] =
                static_cast<float>(amplitude * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / rate));
    const bool written = sf_writef_float(out, samples.data(), frames) == frames;
    sf_close(out);
    return written;
}
} // namespace TestSounds
