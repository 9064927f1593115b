// Output checks on OpenAL Soft's wave-file writer: the program's own audio system opens the
// device at start-up with the ALSOFT_CONF the test gives it, one case plays in real time, the
// device closes and the file it wrote is read back with libsndfile.
// Usage: audiooutput <case> <wave file>; exit status 0 when the case holds.

#include "support/runninggame.h"
#include "support/shippedsources.h"
#include "support/soundfiles.h"
#include "systems/audio/audiosource.h"
#include "systems/audio/audiosystem.h"
#include "systems/audio/fmodlayer.h"
#include "vesperengines/components/settings.h"
#include "vesperengines/components/slider.h"
#include "vesperengines/gameobject.h"

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// A test case runs in two halves: a Player plays sounds in real time and returns a Case, a closure
// that measures the finished file. The device must be closed between the two, so main calls the
// Player, shuts the audio down, loads the file through ReadOutput and hands the Output to the
// Case. Time links the halves: sleeps in the Player set the phases, and the Case reads windows in
// seconds from the first audible frame, through Level for loudness or Smooth for continuity.
// Seconds become frames through this rate, so the file must be written at 44100 Hz for the windows
// to fall right.
constexpr int rate = 44100;

// Samples by frame number. Both vectors must have the same length, since Onset and Smooth index
// the right channel by the size of the left.
struct Output
{
    std::vector<float> left;
    std::vector<float> right;
};

// Null if the audio system did not open; main checks this once before any case runs, so the cases
// use the pointer untested.
FMOD::System* Core()
{
    return AudioSystem::fmodInterface.coreSystem;
}

// Sleeps at least this long, possibly longer, so phases can drift later but not earlier. The
// measuring windows keep a margin at both ends of a phase for that reason.
void Sleep(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Returns the condition so that checks chain with &&. The chain stops at the first failure, so
// later checks print no line.
bool Check(bool condition, const std::string& what)
{
    std::printf("%s: %s\n", condition ? "ok" : "FAILED", what.c_str());
    return condition;
}

// Writes a tone at half amplitude and opens it with FMOD. The path is relative to the output
// file's folder, which main has made current, so the output must not share a name with a tone such
// as level.wav.
FMOD::Sound* Sound(const std::string& path, double seconds, int channels, FMOD_MODE mode, double hz = 440.0)
{
    if (!TestSounds::WriteTone(path, seconds, hz, 0.5, channels, rate))
        return nullptr;
    FMOD::Sound* sound = nullptr;
    Core()->createSound(path.c_str(), mode, nullptr, &sound);
    return sound;
}

// Marks the wall-clock time of each phase relative to the first sound, so the analysis reads
// every phase in its middle.
struct Timeline
{
    // The clock starts when the object is built, so build it right before the first sound starts;
    // marks then nearly match seconds after the onset.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    std::vector<double> marks;
    void Mark() { marks.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()); }
};

// The first frame that is not silent.
std::size_t Onset(const Output& out)
{
    // The threshold of 0.01 is far below the tones' peak of 0.5, so the start is found within a
    // few samples. An output that stays silent gives its size, which makes Rms return 0 for
    // windows counted from there.
    for (std::size_t i = 0; i < out.left.size(); ++i)
        if (std::fabs(out.left[i]) > 0.01f || std::fabs(out.right[i]) > 0.01f)
            return i;
    return out.left.size();
}

double Rms(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    // A window that reaches past the end of the file is cut to what exists, and one that is empty
    // or wholly outside counts as silence instead of dividing by zero.
    to = std::min(to, samples.size());
    if (from >= to)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i)
        sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// The RMS of each channel over [begin, end) seconds after the onset.
std::pair<double, double> Level(const Output& out, double begin, double end)
{
    // Counting from the onset removes the silence the device wrote before the first sound, whose
    // length varies from run to run. For example, 0.15 to 0.45 s covers 6615 to 19845 frames after
    // the onset.
    const std::size_t onset = Onset(out);
    const auto from = onset + static_cast<std::size_t>(begin * rate);
    const auto to = onset + static_cast<std::size_t>(end * rate);
    return {Rms(out.left, from, to), Rms(out.right, from, to)};
}

// No gap and no step inside the window: consecutive samples of a 440 Hz sine at 0.5 move by at
// most about 0.03, and a click or a dropped buffer jumps further or sits at zero.
bool Smooth(const Output& out, double begin, double end, const std::string& what)
{
    const std::size_t onset = Onset(out);
    const auto from = onset + static_cast<std::size_t>(begin * rate);
    const auto to = std::min(out.left.size(), onset + static_cast<std::size_t>(end * rate));
    // Requires more than 4410 frames, a tenth of a second. Without this, a silent or cut-off file
    // would leave the loop with nothing to compare and pass both checks below.
    if (!Check(to > from + rate / 10, what + ": the window holds sound"))
        return false;
    // The largest move of the sine is 0.5 * 2 * pi * 440 / 44100, about 0.031 per sample, so the
    // limit of 0.06 leaves nearly a factor of two.
    float largestStep = 0.0f;
    int quietRun = 0, longestQuiet = 0;
    for (std::size_t i = from + 1; i < to; ++i)
    {
        const float sample = 0.5f * (out.left[i] + out.right[i]);
        const float previous = 0.5f * (out.left[i - 1] + out.right[i - 1]);
        largestStep = std::max(largestStep, std::fabs(sample - previous));
        // The sine crosses zero at about 0.03 per sample, so a crossing puts at most a sample or
        // so under 1e-4. Four in a row mean missing sound; any louder sample resets the run.
        quietRun = std::fabs(sample) < 1e-4f ? quietRun + 1 : 0;
        longestQuiet = std::max(longestQuiet, quietRun);
    }
    return Check(largestStep < 0.06f, what + ": largest step " + std::to_string(largestStep)) &&
           Check(longestQuiet < 4, what + ": longest silence " + std::to_string(longestQuiet) + " samples");
}

using Case = std::function<bool(const Output&)>;

// Plays a case, returning the check to run on the written file.
using Player = std::function<Case()>;

Case Level2D()
{
    // The 2 s tone outlasts the 1.2 s of play, so the loop's seam stays out of this measurement.
    FMOD::Sound* sound = Sound("level.wav", 2.0, 2, FMOD_2D | FMOD_LOOP_NORMAL);
    FMOD::Channel* channel = nullptr;
    Core()->playSound(sound, nullptr, false, &channel);
    Sleep(0.6);
    channel->setVolume(0.5f);
    Sleep(0.6);
    channel->stop();
    Sleep(0.2);
    return [](const Output& out) {
        // The volume changes at about 0.6 s. The first window ends 0.15 s before that and the
        // second starts 0.2 s after it, which leaves room for buffered sound and late sleeps.
        const auto [fullL, fullR] = Level(out, 0.15, 0.45);
        const auto [halfL, halfR] = Level(out, 0.8, 1.05);
        // The RMS of a sine is its peak over the square root of two: 0.5 / 1.414 is about 0.354.
        // The half volume is compared with the measured full level instead, so a small error in
        // gain does not count twice.
        const double expected = 0.5 / std::sqrt(2.0);
        return Check(std::fabs(fullL - expected) < 0.03 && std::fabs(fullR - expected) < 0.03,
                     "full level " + std::to_string(fullL) + ", " + std::to_string(fullR)) &&
               Check(std::fabs(halfL / fullL - 0.5) < 0.05 && std::fabs(halfR / fullR - 0.5) < 0.05,
                     "half volume " + std::to_string(halfL / fullL));
    };
}

Case GroupVolume()
{
    FMOD::Sound* sound = Sound("group.wav", 2.0, 2, FMOD_2D | FMOD_LOOP_NORMAL);
    // Sets the group to a known full level first, because the later phases are judged as a ratio
    // to this one.
    AudioSystem::setChannelGroupVolume("Music", 1.0f);
    FMOD::ChannelGroup* music = AudioSystem::fmodInterface.groups["Music"].group;
    FMOD::Channel* channel = nullptr;
    Core()->playSound(sound, music, false, &channel);
    Sleep(0.6);
    // Group and master multiply, at once.
    AudioSystem::setChannelGroupVolume("Music", 0.5f);
    AudioSystem::setMasterVolume(0.5f);
    Sleep(0.6);
    // The master volume stays at 0 when the case ends. That disturbs no other case, since the
    // process plays a single one.
    AudioSystem::setMasterVolume(0.0f);
    Sleep(0.6);
    channel->stop();
    return [](const Output& out) {
        const double full = Level(out, 0.15, 0.45).first;
        // Group 0.5 times master 0.5 gives 0.25 of the full level. If one replaced the other
        // instead of multiplying, the ratio would be 0.5 and miss the tolerance of 0.04.
        const double quarter = Level(out, 0.8, 1.05).first;
        const double muted = Level(out, 1.4, 1.65).first;
        return Check(full > 0.3, "full level " + std::to_string(full)) &&
               Check(std::fabs(quarter / full - 0.25) < 0.04, "group times master " + std::to_string(quarter / full)) &&
               Check(muted < 0.002, "master muted " + std::to_string(muted));
    };
}

// The engine's listener faces -z with its down vector passed as up: a source on +x is on the right.
Case LeftAndRight()
{
    // With FMOD's default left-handed axes the listener's right is up x forward: (0, -1, 0) x (0,
    // 0, -1) = (1, 0, 0). A true up vector with this forward would swap the sides.
    const FMOD_VECTOR origin{0.0f, 0.0f, 0.0f}, forward{0.0f, 0.0f, -1.0f}, down{0.0f, -1.0f, 0.0f};
    Core()->set3DListenerAttributes(0, &origin, nullptr, &forward, &down);
    FMOD::Sound* sound = Sound("side.wav", 2.0, 1, FMOD_3D | FMOD_LOOP_NORMAL);
    FMOD::Channel* channel = nullptr;
    // Starts paused so that mode, distances and position are set before the first sample is heard;
    // otherwise the onset could belong to a source at the wrong place.
    Core()->playSound(sound, nullptr, true, &channel);
    channel->setMode(FMOD_3D_LINEARROLLOFF);
    // The source stays 2 units away, inside the minimum distance of 5, so distance does not weaken
    // it and the channels differ by direction alone.
    channel->set3DMinMaxDistance(5.0f, 50.0f);
    const FMOD_VECTOR right{2.0f, 0.0f, 0.0f}, left{-2.0f, 0.0f, 0.0f};
    channel->set3DAttributes(&right, nullptr);
    channel->setPaused(false);
    Sleep(0.6);
    channel->set3DAttributes(&left, nullptr);
    Sleep(0.6);
    // Heard at the listener, panned hard left.
    channel->set3DLevel(0.0f);
    channel->setPan(-1.0f);
    Sleep(0.6);
    channel->stop();
    return [](const Output& out) {
        const auto [rightL, rightR] = Level(out, 0.15, 0.45);
        const auto [leftL, leftR] = Level(out, 0.8, 1.05);
        const auto [panL, panR] = Level(out, 1.4, 1.65);
        // Asks for a ratio of two between the channels rather than silence on the far side,
        // because a 3D source may still leak into the other speaker.
        return Check(rightR > 2.0 * rightL, "right source " + std::to_string(rightL) + " | " + std::to_string(rightR)) &&
               Check(leftL > 2.0 * leftR, "left source " + std::to_string(leftL) + " | " + std::to_string(leftR)) &&
               Check(panL > 2.0 * panR, "pan left " + std::to_string(panL) + " | " + std::to_string(panR));
    };
}

Case Rolloff()
{
    const FMOD_VECTOR origin{0.0f, 0.0f, 0.0f}, forward{0.0f, 0.0f, 1.0f}, up{0.0f, 1.0f, 0.0f};
    Core()->set3DListenerAttributes(0, &origin, nullptr, &forward, &up);
    // Here the linear rolloff comes with the sound's mode, while LeftAndRight sets it on the
    // channel, so the two cases cover both ways.
    FMOD::Sound* sound = Sound("rolloff.wav", 2.5, 1, FMOD_3D | FMOD_LOOP_NORMAL | FMOD_3D_LINEARROLLOFF);
    FMOD::Channel* channel = nullptr;
    Core()->playSound(sound, nullptr, true, &channel);
    channel->set3DMinMaxDistance(1.0f, 9.0f);
    // Linear rolloff from 1 to 9: distance 1 gives full level, distance 5 gives (9 - 5) / (9 - 1)
    // = 0.5, and 12 lies beyond the maximum and gives 0.
    const FMOD_VECTOR places[] = {{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 5.0f}, {0.0f, 0.0f, 12.0f}};
    // Placed before unpausing, so the first audible frame is already at the minimum distance. The
    // loop's first pass sets the same place again and then lets the phase run.
    channel->set3DAttributes(&places[0], nullptr);
    channel->setPaused(false);
    for (const FMOD_VECTOR& place : places)
    {
        channel->set3DAttributes(&place, nullptr);
        Sleep(0.6);
    }
    channel->stop();
    return [](const Output& out) {
        const auto near = Level(out, 0.15, 0.45);
        const auto middle = Level(out, 0.8, 1.05);
        const auto far = Level(out, 1.4, 1.65);
        // The source is straight ahead, so both channels are added; the ratio then does not depend
        // on how the sound is shared between the speakers.
        const double nearLevel = near.first + near.second;
        const double ratio = (middle.first + middle.second) / nearLevel;
        return Check(nearLevel > 0.2, "at the minimum distance " + std::to_string(nearLevel)) &&
               Check(std::fabs(ratio - 0.5) < 0.06, "half way " + std::to_string(ratio)) &&
               Check(far.first + far.second < 0.002, "beyond the maximum " + std::to_string(far.first + far.second));
    };
}

// 44 whole cycles of 440 Hz in 0.1 s: looped, the wave goes on as one.
Case Loop(FMOD_MODE extra)
{
    // The extra flag picks a sample held in memory or a stream, whose loops are refilled
    // differently, so main lists this case twice.
    FMOD::Sound* sound = Sound("loop.wav", 0.1, 2, FMOD_2D | FMOD_LOOP_NORMAL | extra);
    FMOD::Channel* channel = nullptr;
    Core()->playSound(sound, nullptr, false, &channel);
    channel->setLoopCount(-1);
    Sleep(1.5);
    channel->stop();
    // The window from 0.05 to 1.3 s crosses the seam about twelve times, at 0.1, 0.2 and so on.
    // Frames lost or added at a seam show up as a step or a run of silence.
    return [](const Output& out) { return Smooth(out, 0.05, 1.3, "looping"); };
}

// A stream goes on while the main thread makes no call at all.
Case StreamWhileSleeping()
{
    // The file lasts 4 s and the sleep 3 s, so the stream is still playing when main closes the
    // device, and its end cannot fall in the window that stops at 2.8 s.
    FMOD::Sound* sound = Sound("stream.wav", 4.0, 2, FMOD_2D | FMOD_CREATESTREAM);
    FMOD::Channel* channel = nullptr;
    Core()->playSound(sound, nullptr, false, &channel);
    Sleep(3.0);
    return [](const Output& out) { return Smooth(out, 0.05, 2.8, "stream"); };
}

// A looping source of a running level, as the start level's wind: its 0.5 s clip goes on
// past its end, and again after the window lost and regained the focus.
Case SourceLoop()
{
    // A failed write still returns a Case, one that reports the failure, so main can shut the
    // device down in the usual way.
    if (!TestSounds::WriteTone("data/sounds/wind.wav", 0.5, 440.0, 0.5, 1, rate))
        return [](const Output&) { return Check(false, "the clip was written"); };
    auto running = std::make_unique<RunningGame>();
    AudioSource wind;
    wind.soundPath = "sounds/wind.wav";
    wind.loop = true;
    wind.spatialBlend = 0.0f;
    Timeline timeline;
    const bool playing = GameObject::InstantiateEmpty("Ambience")->AddComponent(wind) != nullptr;
    Sleep(2.4);
    timeline.Mark();
    running->game->OnFocusLost();
    Sleep(0.4);
    timeline.Mark();
    running->game->OnFocusGained();
    Sleep(1.6);
    // Ends the level and its source while the audio system is still open; main shuts the device
    // down only after this function returns.
    running.reset();
    return [playing, timeline](const Output& out) {
        const double lost = timeline.marks[0], regained = timeline.marks[1];
        const double first = Level(out, 0.1, 0.4).first;
        // By 1.9 s the 0.5 s clip has been played through three times, so a source that did not
        // loop would be silent here.
        const double atTwo = Level(out, 1.9, 2.2).first;
        const double away = Level(out, lost + 0.1, regained - 0.05).first;
        // Starts 0.8 s after the focus returned, longer than the whole clip. A source that merely
        // finished its current pass would already have stopped.
        const double back = Level(out, regained + 0.8, regained + 1.3).first;
        return Check(playing, "the source woke") && Check(first > 0.1, "first phase " + std::to_string(first)) &&
               Check(std::fabs(atTwo / first - 1.0) < 0.1, "at 2 s " + std::to_string(atTwo / first)) &&
               Check(away < 0.002, "without the focus " + std::to_string(away)) &&
               Check(std::fabs(back / first - 1.0) < 0.1, "past the clip after the focus came back " +
                                                              std::to_string(back / first));
    };
}

// A menu's click as the shipped main menu keeps its source: each click plays the clip once and
// ends with it, though a new source loops (each click went on as an endless tone).
Case MenuClick()
{
    const std::filesystem::path shipped(VESPER_SOURCE_DIR);
    const std::vector<shippedsources::Source> sources = shippedsources::SourcesOfLevels(shipped / "data" / "levels");
    const auto menu = std::find_if(sources.begin(), sources.end(), [](const shippedsources::Source& source) {
        return source.level == "mainMenu.vpl" && source.object == "MainMenu";
    });
    if (menu == sources.end() || menu->clip.empty())
        return [](const Output&) { return Check(false, "the main menu has its sound source with a clip"); };
    std::filesystem::create_directories(std::filesystem::path(menu->clip).parent_path());
    // The clip keeps its relative path under the current folder, so the source finds it by the
    // name stored in the level. Overwriting lets the case run again in the same folder.
    std::filesystem::copy_file(shipped / menu->clip, menu->clip, std::filesystem::copy_options::overwrite_existing);
    SF_INFO info{};
    if (SNDFILE* file = sf_open(menu->clip.c_str(), SFM_READ, &info))
        sf_close(file);
    // If the clip cannot be opened, info stays zeroed; the maximum then avoids a division by zero
    // and the length comes out as 0.
    const double clipSeconds = static_cast<double>(info.frames) / std::max(info.samplerate, 1);

    auto running = std::make_unique<RunningGame>();
    AudioSource prototype;
    // Takes the loop setting from the shipped level, since that stored value is what the case
    // tests. With playOnAwake off, the sound starts only at the play calls below.
    prototype.loop = menu->loop;
    prototype.playOnAwake = false;
    prototype.spatialBlend = 0.0f;
    auto* source = static_cast<AudioSource*>(GameObject::InstantiateEmpty("MainMenu")->AddComponent(prototype));
    Timeline timeline;
    // Two clicks a second apart, each as the menu plays one.
    for (int click = 0; click < 2; ++click)
    {
        if (click == 1)
            timeline.Mark();
        source->setClip(menu->clip);
        source->play();
        // Ten updates 0.1 s apart keep the audio system running for the second between clicks, as
        // a game's frames would.
        for (int frame = 0; frame < 10; ++frame)
        {
            AudioSystem::update();
            Sleep(0.1);
        }
    }
    Sleep(0.5);
    running.reset();
    return [timeline, clipSeconds](const Output& out) {
        const double second = timeline.marks[0];
        // For a clip of 0.2 s and a second click at 1.0 s, the windows are 0.02 to 0.15, 0.35 to
        // 0.9, 1.02 to 1.15 and 1.35 to 2.3 s: sound, silence, sound, silence.
        const double first = Level(out, 0.02, clipSeconds - 0.05).first;
        const double after = Level(out, clipSeconds + 0.15, second - 0.1).first;
        const double again = Level(out, second + 0.02, second + clipSeconds - 0.05).first;
        const double afterAgain = Level(out, second + clipSeconds + 0.15, second + 1.3).first;
        return Check(clipSeconds > 0.05, "the clip lasts " + std::to_string(clipSeconds) + " s") &&
               Check(first > 0.05, "the click " + std::to_string(first)) &&
               Check(after < 0.002, "after its clip " + std::to_string(after)) &&
               Check(again > 0.05, "the next click " + std::to_string(again)) &&
               Check(afterAgain < 0.002, "after it " + std::to_string(afterAgain));
    };
}

// The options page's volume sliders on the shipped main menu's own sources: the music's slider
// lowered two steps and saved lowers the music at once, and the effects' slider moved lowers the
// effects; each leaves the other group alone.
Case VolumeSliders()
{
    const std::filesystem::path shipped(VESPER_SOURCE_DIR);
    const std::vector<shippedsources::Source> sources = shippedsources::SourcesOfLevels(shipped / "data" / "levels");
    const auto groupOf = [&sources](const char* object) {
        const auto found = std::find_if(sources.begin(), sources.end(), [object](const shippedsources::Source& source) {
            return source.level == "mainMenu.vpl" && source.object == object;
        });
        // A source that is not found gives an empty name; the case still plays, and the group
        // checks at the end report it.
        return found != sources.end() ? found->group : std::string();
    };
    const std::string musicGroup = groupOf("BGM"), clickGroup = groupOf("MainMenu");
    if (!TestSounds::WriteTone("data/sounds/tone.wav", 0.5, 440.0, 0.5, 1, rate))
        return [](const Output&) { return Check(false, "the clip was written"); };

    auto running = std::make_unique<RunningGame>();
    running->game->profile.fullScreen = false;
    // The sliders must exist before the Settings component is added, because it binds them as it
    // starts.
    std::map<std::string, Slider*> sliders;
    for (const char* name : {"a_Master_Slider", "a_Slider2", "a_Slider3", "a_Slider4"})
    {
        Slider volume;
        // A range up to 1 in 10 steps makes a step 0.1, so two steps down from full is the 0.8 set
        // further on.
        volume.maxValue = 1.0f;
        volume.steps = 10;
        sliders[name] = static_cast<Slider*>(GameObject::InstantiateEmpty(name)->AddComponent(volume));
    }
    // Started as it is added: it binds the sliders and applies the profile's volumes.
    auto* settings = GameObject::InstantiateEmpty("Options")->AddComponent<Settings>();
    const auto play = [](const char* object, const std::string& group) {
        AudioSource prototype;
        prototype.soundPath = "sounds/tone.wav";
        prototype.loop = true;
        prototype.spatialBlend = 0.0f;
        prototype.channelGroup = group;
        return static_cast<AudioSource*>(GameObject::InstantiateEmpty(object)->AddComponent(prototype));
    };
    const auto run = [](double seconds) {
        // Twenty updates a second: 0.6 s makes 12 passes of 0.05 s each.
        for (int frame = 0; frame < static_cast<int>(seconds * 20.0); ++frame)
        {
            AudioSystem::update();
            Sleep(0.05);
        }
    };
    Timeline timeline;
    AudioSource* music = play("BGM", musicGroup);
    run(0.6);
    timeline.Mark();
    // Two steps down, then Save, as the player does it.
    sliders["a_Slider2"]->currValue = 0.8f;
    // Writing currValue directly runs none of the slider's events, so the new volume reaches the
    // music only through this call.
    settings->Save();
    run(0.6);
    timeline.Mark();
    // The music stops before the click starts, so each window holds one tone and its level can be
    // read alone.
    music->stop();
    AudioSource* click = play("MainMenu", clickGroup);
    run(0.6);
    timeline.Mark();
    // Moving the slider runs the options' AudioUpdate.
    sliders["a_Slider3"]->currValue = 0.5f;
    settings->AudioUpdate();
    run(0.6);
    click->stop();
    run(0.2);
    running.reset();
    // Captures by value, because the closure runs after this function has returned and its locals
    // are gone.
    return [=](const Output& out) {
        const auto level = [&out](double from, double to) { return Level(out, from, to).first; };
        const double musicFull = level(0.15, timeline.marks[0] - 0.1);
        const double musicLowered = level(timeline.marks[0] + 0.15, timeline.marks[1] - 0.1);
        const double effectFull = level(timeline.marks[1] + 0.15, timeline.marks[2] - 0.1);
        const double effectLowered = level(timeline.marks[2] + 0.15, timeline.marks[2] + 0.5);
        return Check(musicGroup == "BGM", "the menu's music plays in \"" + musicGroup + "\"") &&
               Check(clickGroup == "SFX", "the menu's click plays in \"" + clickGroup + "\"") &&
               Check(musicFull > 0.1, "the music " + std::to_string(musicFull)) &&
               Check(std::fabs(musicLowered / musicFull - 0.8) < 0.05,
                     "the music two steps down " + std::to_string(musicLowered / musicFull)) &&
               Check(std::fabs(effectFull / musicFull - 1.0) < 0.05,
                     "the effects untouched by the music's slider " + std::to_string(effectFull / musicFull)) &&
               Check(std::fabs(effectLowered / effectFull - 0.5) < 0.05,
                     "the effects at half " + std::to_string(effectLowered / effectFull));
    };
}

Output ReadOutput(const std::string& path)
{
    Output out;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // An unreadable file gives an empty Output, which main rejects by its length before any check
    // runs.
    if (!file)
        return out;
    std::vector<float> frames(static_cast<std::size_t>(info.frames * info.channels));
    // Counts in frames, not samples, so the buffer needs frames times channels values.
    sf_readf_float(file, frames.data(), info.frames);
    sf_close(file);
    for (sf_count_t i = 0; i < info.frames; ++i)
    {
        out.left.push_back(frames[static_cast<std::size_t>(i * info.channels)]);
        // Samples are interleaved: in stereo, frame 1 is at indices 2 and 3. A mono file puts its
        // single channel on both sides, which keeps the vectors equally long.
        out.right.push_back(frames[static_cast<std::size_t>(i * info.channels + (info.channels > 1 ? 1 : 0))]);
    }
    return out;
}
} // namespace

int main(int argc, char** argv)
{
    const std::map<std::string, Player> cases = {
        {"level", Level2D},
        {"group", GroupVolume},
        {"sides", LeftAndRight},
        {"rolloff", Rolloff},
        {"loop", [] { return Loop(FMOD_CREATESAMPLE); }},
        {"streamloop", [] { return Loop(FMOD_CREATESTREAM); }},
        {"stream", StreamWhileSleeping},
        {"sourceloop", SourceLoop},
        {"menuclick", MenuClick},
        {"volumesliders", VolumeSliders},
    };
    // A wrong call exits with 2, apart from the 1 of a failed check.
    if (argc != 3 || !cases.count(argv[1]))
    {
        std::fprintf(stderr, "usage: audiooutput <case> <wave file>\n");
        return 2;
    }
    if (!Check(Core() != nullptr && Core()->update() == FMOD_OK, "the wave writer opened"))
        return 1;
    const std::filesystem::path folder = std::filesystem::path(argv[2]).parent_path();
    // The tones and copied clips land beside the output file. After this a relative argv[2] no
    // longer resolves, so the file is read back by its name alone: out/a.wav becomes a.wav inside
    // out.
    std::filesystem::current_path(folder.empty() ? std::filesystem::path(".") : folder);
    const Case check = cases.at(argv[1])();
    // Closing the device finishes the file.
    AudioSystem::shutDown();
    const Output out = ReadOutput(std::filesystem::path(argv[2]).filename().string());
    // More than 44100 frames, one second of sound, must be there before the windows are worth
    // reading.
    if (!Check(out.left.size() > rate, "the file holds the output"))
        return 1;
    return check(out) ? 0 : 1;
}
