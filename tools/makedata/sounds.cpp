// The sounds below data/sounds/: the interface's and the levels' clips, the character's and the aircraft's.

#include "helpers.h"
#include "writers.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace makedata
{
namespace
{
// Low-passed noise that repeats seamlessly: the filter runs round the buffer twice, so its end
// leads into its start.
std::vector<float> LoopedNoise(long frames, float smoothing)
{
    Noise noise;
    std::vector<float> white(static_cast<std::size_t>(frames));
    for (float& value : white)
        value = noise.Next();
    std::vector<float> out(white.size());
    float state = 0.0f;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < white.size(); ++i)
        {
            state = smoothing * state + (1.0f - smoothing) * white[i];
            out[i] = state;
        }
    return out;
}

// The character's one-shots below data/sounds/SFX/: jumps, landings, a fall, swing releases and
// six wooden footsteps, each a short tone or burst of noise of its own.
bool WriteCharacterSounds(const fs::path& folder)
{
    constexpr int wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const fs::path avenna = folder / "Avenna";
    const fs::path steps = folder / "Footsteps" / "Footsteps1";
    for (const fs::path& made : {avenna, steps})
        if (!MakeFolder(made))
            return false;
    // A sweep from one pitch to another over seconds, its phase summed so the glide has no clicks.
    const auto sweep = [](double from, double to, double seconds, double attack, double decay, double amplitude) {
        return [=, phase = 0.0](long, double t) mutable {
            phase += 2.0 * pi * (from + (to - from) * t / seconds) / soundRate;
            return static_cast<float>(amplitude * std::min(1.0, t * attack) * std::exp(-decay * t) * std::sin(phase));
        };
    };
    Noise noise;
    bool written = true;
    const double jumps[4][2] = {{330.0, 520.0}, {300.0, 480.0}, {360.0, 600.0}, {280.0, 640.0}};
    for (int k = 0; k < 4; ++k)
        written = written && WriteSound(avenna / ("sfx_jump_" + std::to_string(k + 1) + ".wav"), 0.2, wav,
                                         sweep(jumps[k][0], jumps[k][1], 0.2, 300.0, 12.0, 0.5));
    const double landings[2] = {70.0, 55.0};
    for (int k = 0; k < 2; ++k)
        written = written && WriteSound(avenna / ("sfx_landing_" + std::to_string(k + 1) + "-1.wav"), 0.3, wav,
                                         [&, hz = landings[k]](long, double t) {
                                             return static_cast<float>(std::exp(-14.0 * t) *
                                                                       (0.6 * std::sin(2.0 * pi * hz * t) +
                                                                        0.3 * std::exp(-30.0 * t) * noise.Next()));
                                         });
    written = written && WriteSound(avenna / "sfx_death_1.wav", 0.7, wav, sweep(440.0, 110.0, 0.7, 200.0, 3.0, 0.5));
    const double releases[3] = {0.25, 0.3, 0.35};
    for (int k = 0; k < 3; ++k)
        written = written && WriteSound(avenna / ("sfx_swing_release_" + std::to_string(k + 1) + ".wav"), releases[k],
                                         wav, [&, seconds = releases[k], smooth = 0.0f](long, double t) mutable {
                                             smooth = 0.8f * smooth + 0.2f * noise.Next();
                                             const double swell = std::sin(pi * t / seconds);
                                             return static_cast<float>(1.2 * swell * swell) * smooth;
                                         });
    // Knocks on wood: a damped body tone under a click, a little different each step.
    for (int k = 0; k < 6; ++k)
        written = written &&
                  WriteSound(steps / ("footsteps_wood_" + std::to_string(k + 1) + ".wav"), 0.12, wav,
                             [&, hz = 180.0 + 25.0 * k](long, double t) {
                                 return static_cast<float>(std::exp(-45.0 * t) *
                                                           (0.45 * std::sin(2.0 * pi * hz * t) +
                                                            0.35 * std::exp(-120.0 * t) * noise.Next()));
                             });
    return written;
}

// The chase's aircraft below data/sounds/SFX/Airplane/: the engine's drone, looped, and four
// explosions, each a burst of rumbling noise of its own length and pitch.
bool WriteAirplaneSounds(const fs::path& folder)
{
    if (!MakeFolder(folder))
        return false;
    constexpr int ogg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    // Whole numbers of cycles in the loop for every partial and for the propeller's beat, so the
    // drone joins its start without a click.
    constexpr double engineSeconds = 2.0;
    bool written = WriteSound(folder / "sfx_airplane.ogg", engineSeconds, ogg, [](long, double t) {
        const double beat = 0.7 + 0.3 * std::sin(2.0 * pi * 24.0 * t);
        const double drone = 0.30 * std::sin(2.0 * pi * 90.0 * t) + 0.15 * std::sin(2.0 * pi * 180.0 * t) +
                             0.08 * std::sin(2.0 * pi * 271.0 * t);
        return static_cast<float>(beat * drone);
    });
    const double lengths[4] = {1.2, 1.5, 1.0, 1.8};
    const double rumbles[4] = {0.985, 0.99, 0.975, 0.992};
    Noise noise;
    for (int k = 0; k < 4; ++k)
        written = written && WriteSound(folder / ("sfx_airplane_explosion_" + std::to_string(k + 1) + ".ogg"),
                                        lengths[k], ogg,
                                        [&, keep = rumbles[k], seconds = lengths[k], low = 0.0](long, double t) mutable {
                                            low = keep * low + (1.0 - keep) * noise.Next();
                                            const double envelope = std::min(1.0, t * 300.0) * std::exp(-4.0 * t / seconds);
                                            return static_cast<float>(envelope * (8.0 * low + 0.15 * noise.Next()));
                                        });
    return written;
}
} // namespace

bool WriteSounds(const fs::path& folder)
{
    constexpr int wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    const auto tone = [](double hz, double t) { return std::sin(2.0 * pi * hz * t); };
    // A short interface beep.
    bool written = WriteSound(folder / "ui_beep.wav", 0.25, wav, [&](long, double t) {
        return static_cast<float>(0.5 * tone(880.0, t) * std::min(1.0, (0.25 - t) * 20.0) * std::min(1.0, t * 200.0));
    });
    // A bell: three partials dying away.
    written = written && WriteSound(folder / "chime.wav", 1.2, wav, [&](long, double t) {
        return static_cast<float>(std::exp(-3.0 * t) * std::min(1.0, t * 400.0) *
                                  (0.4 * tone(660.0, t) + 0.2 * tone(1320.0, t) + 0.1 * tone(1980.0, t)));
    });
    Noise steps;
    written = written && WriteSound(folder / "footstep.wav", 0.12, wav, [&](long, double t) {
        return static_cast<float>(0.6 * std::exp(-40.0 * t)) * steps.Next();
    });
    // Crackles of a fire: bursts of noise at fixed places, looping.
    Noise crackle;
    written = written && WriteSound(folder / "flame_crackle.wav", 2.0, wav, [&](long i, double) {
        const long phase = (i * 7919) % 2205;
        return static_cast<float>(0.15 + 0.5 * std::exp(-phase / 90.0)) * crackle.Next() * 0.6f;
    });
    Noise swoosh;
    written = written && WriteSound(folder / "swoosh.flac", 0.6, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, [&](long, double t) {
        return static_cast<float>(0.5 * std::sin(pi * t / 0.6) * std::sin(pi * t / 0.6)) * swoosh.Next();
    });
    // The wind: looped noise and partials with whole numbers of cycles in the loop, so its end
    // joins its start without a click.
    constexpr double windSeconds = 6.0;
    const std::vector<float> wind = LoopedNoise(static_cast<long>(windSeconds * soundRate), 0.97f);
    written = written && WriteSound(folder / "ambience_wind.wav", windSeconds, wav, [&](long i, double t) {
        const double swell = 0.6 + 0.4 * std::sin(2.0 * pi * t / windSeconds);
        return static_cast<float>(swell * (2.5 * wind[static_cast<std::size_t>(i)] + 0.05 * tone(110.0, t) +
                                           0.03 * tone(165.0 + 1.0 / windSeconds, t)));
    });
    // The music bed: four soft chords of five seconds each, streamed when played.
    const double chords[4][3] = {{220.0, 277.18, 329.63}, {196.0, 246.94, 293.66}, {174.61, 220.0, 261.63},
                                 {196.0, 246.94, 329.63}};
    written = written && WriteSound(folder / "music_bed.ogg", 20.0, SF_FORMAT_OGG | SF_FORMAT_VORBIS, [&](long, double t) {
        const int chord = std::min(3, static_cast<int>(t / 5.0));
        const double local = t - 5.0 * chord;
        const double envelope = std::min(1.0, local * 2.0) * std::min(1.0, (5.0 - local) * 2.0);
        double value = 0.0;
        for (double hz : chords[chord])
            value += 0.12 * tone(hz, t) + 0.04 * tone(2.0 * hz, t);
        return static_cast<float>(envelope * value);
    });
    return written && WriteCharacterSounds(folder / "SFX") && WriteAirplaneSounds(folder / "SFX" / "Airplane");
}
} // namespace makedata
