// Writes the game's own small data set through the engine's own writers, so the files follow
// the formats as they grow: run it with the repository's data folder as its argument.

#include "systems/audio/audiolistener.h"
#include "systems/audio/audiosource.h"
#include "systems/audio/audiostudio.h"
#include "systems/audio/bankfile.h"
#include "systems/core/files/filehelpers.h"
#include "systems/core/math/mathfunctions.h"
#include "systems/core/serialization/dataobject.h"
#include "systems/core/serialization/serializer.h"
#include "systems/engines/assetengine.h"
#include "systems/engines/engineconfig.h"
#include "systems/graphics/graphicengine.h"
#include "systems/engines/gameengine.h"
#include "systems/engines/settingsfiles.h"
#include "systems/engines/time.h"
#include "systems/engines/vesperengine.h"
#include "systems/graphics/colourgradingstrip.h"
#include "systems/graphics/colourgradinglut.h"
#include "systems/graphics/cubemapfacelist.h"
#include "systems/graphics/fbxqxserializer.h"
#include "systems/graphics/ambientlight.h"
#include "systems/graphics/directionallight.h"
#include "systems/graphics/image.h"
#include "systems/graphics/materials.h"
#include "systems/graphics/pointlight.h"
#include "systems/core/reflection/classdata.h"
#include "systems/core/reflection/classmemberdata.h"
#include "systems/core/reflection/functiondata.h"
#include "vesperengines/archetype.h"
#include "vesperengines/components/avennaheadbandsimulator.h"
#include "vesperengines/components/emissivetrigger.h"
#include "vesperengines/components/fallingobject.h"
#include "vesperengines/components/particlerangemodifier.h"
#include "vesperengines/components/animationblendcontroller.h"
#include "vesperengines/components/audiocontroller.h"
#include "vesperengines/components/avennaanimcontroller.h"
#include "systems/graphics/font.h"
#include "vesperengines/components/boxcollider.h"
#include "vesperengines/components/butterflyflock.h"
#include "vesperengines/components/butterflymovement.h"
#include "vesperengines/components/dialoguezone.h"
#include "vesperengines/components/guidemanager.h"
#include "vesperengines/components/text3drenderer.h"
#include "vesperengines/components/button.h"
#include "vesperengines/components/capsulecollider.h"
#include "vesperengines/components/cinematicsequencer.h"
#include "vesperengines/components/levelscript.h"
#include "vesperengines/components/particleemitter.h"
#include "vesperengines/components/playercamera.h"
#include "vesperengines/components/rigidbody3d.h"
#include "vesperengines/components/spherecollider.h"
#include "vesperengines/components/roperenderer.h"
#include "vesperengines/components/thirdpersoncontroller.h"
#include "vesperengines/components/trailrenderer.h"
#include "vesperengines/components/canvas.h"
#include "vesperengines/components/checkbox.h"
#include "vesperengines/components/creditscontroller.h"
#include "vesperengines/components/fogsetter.h"
#include "vesperengines/components/fade.h"
#include "vesperengines/components/imagefade.h"
#include "vesperengines/components/leveleventtrigger.h"
#include "vesperengines/components/obstacle.h"
#include "vesperengines/components/particleemittervolume.h"
#include "vesperengines/components/resetzone.h"
#include "vesperengines/components/windzone.h"
#include "vesperengines/components/checkpoint.h"
#include "vesperengines/components/instancevolume.h"
#include "vesperengines/components/instancedrenderer.h"
#include "vesperengines/components/cloudsimulatorcomponent.h"
#include "vesperengines/components/flightpathnode.h"
#include "vesperengines/components/chaselevel.h"
#include "vesperengines/components/chaseflyerai.h"
#include "vesperengines/components/lightcomponent.h"
#include "vesperengines/components/mainmenu.h"
#include "vesperengines/components/menuscripts.h"
#include "vesperengines/components/buttontest.h"
#include "vesperengines/components/testbehaviour.h"
#include "vesperengines/components/pausemenu.h"
#include "vesperengines/components/meshrenderer.h"
#include "vesperengines/components/motionplayback.h"
#include "vesperengines/components/motionrecorder.h"
#include "vesperengines/components/panel.h"
#include "vesperengines/components/pullnode.h"
#include "vesperengines/components/settings.h"
#include "vesperengines/components/shaderpair.h"
#include "vesperengines/components/skyboxsetter.h"
#include "vesperengines/components/slider.h"
#include "vesperengines/components/spriterenderer2d.h"
#include "vesperengines/components/swingnode.h"
#include "vesperengines/components/textrenderer.h"
#include "systems/graphics/model.h"
#include "systems/graphics/texture.h"
#include "vesperengines/functionevent.h"
#include "vesperengines/gameobject.h"
#include "vesperengines/level.h"
#include "vesperengines/transform.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace
{
constexpr const char* startLevel = "data/levels/Start.vpl";
// The level the main menu's "Play" opens.
constexpr const char* hubLevel = "data/levels/hub.vpl";
// The level the game opens on, under the name the plug-in loads the title screen by.
constexpr const char* mainMenuLevel = "data/levels/mainMenu.vpl";
// The night sky box's face list, which is also the name the start level loads it under.
constexpr const char* nightSkyboxList = "data/skyboxes/night/skyboxRead.file";

bool WriteEngineConfig(const fs::path& dataFolder)
{
    GameEngine game;
    game.defaultLevel = mainMenuLevel;
    game.windowSize = Vec2D(1280.0f, 720.0f);
    game.runInFullScreen = false;
    // The renderer's defaults, written so the file lists every graphics setting.
    GraphicEngine graphics;
    // Shipped lighter than the renderer's own defaults, so that the levels draw at 12.5 frames a
    // second on a software rasteriser: shadow maps of half the size, no depth of field and no
    // ambient occlusion. The editor's settings window offers the rest.
    graphics.ShadowQuality = Mid;
    graphics.DOFEnabled = false;
    graphics.m_useSSAO = false;
    EngineConfig config(&game, &graphics);
    return SaveEngineConfig(config, (dataFolder / fs::path(engineConfigFile).filename()).string());
}

// An object below parent at position in the parent's space, unturned and unscaled there. Taking
// a child keeps its world place, so the transform is set once the object hangs below parent: set
// before, every position would act as a world position.
GameObject* AddObject(GameObject& parent, const std::string& name, const Vec3D& position)
{
    auto* object = new GameObject();
    object->SetName(name);
    auto* transform = object->AddComponent<Transform>();
    parent.AddChildren(object);
    transform->SetLocalPosition(position);
    transform->SetLocalRotation(Vec3D(0.0f, 0.0f, 0.0f));
    transform->SetLocalScale(Vec3D(1.0f, 1.0f, 1.0f));
    return object;
}

// An object below parent at the world position, whatever the parent's place: the parent's turn and
// scale still act on it.
GameObject* AddObjectAtWorld(GameObject& parent, const std::string& name, const Vec3D& worldPosition)
{
    GameObject* object = AddObject(parent, name, Vec3D(0.0f, 0.0f, 0.0f));
    object->GetTransform()->SetWorldPosition(worldPosition);
    return object;
}

// [SECTION] Sounds and banks

constexpr int soundRate = 22050;
constexpr double pi = 3.14159265358979323846;
constexpr const char* ambiencePath = "data/sounds/ambience_wind.wav";

// A source for clips that play once each time they are asked for (clicks, chimes, the
// character's steps and jumps): unlike a new source it does not loop, it keeps quiet until
// played, and it is heard alike wherever the listener stands.
AudioSource OneShotSource(const char* clip = "")
{
    AudioSource source;
    source.soundPath = clip;
    source.loop = false;
    source.playOnAwake = false;
    source.spatialBlend = 0.0f;
    return source;
}

// A fixed-seed generator, so every run writes the same noise.
struct Noise
{
    std::uint32_t state = 0x9E3779B9u;
    float Next()
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// Writes seconds of mono samples made by sample(i, t) with libsndfile.
bool WriteSound(const fs::path& path, double seconds, int format, const std::function<float(long, double)>& sample)
{
    SF_INFO info{};
    info.samplerate = soundRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* out = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!out)
    {
        std::fprintf(stderr, "makedata: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    const auto frames = static_cast<long>(seconds * soundRate);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (long i = 0; i < frames; ++i)
        samples[static_cast<std::size_t>(i)] =
            std::clamp(sample(i, static_cast<double>(i) / soundRate), -1.0f, 1.0f);
    const bool written = sf_writef_float(out, samples.data(), frames) == frames;
    sf_close(out);
    return written;
}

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
    std::error_code error;
    for (const fs::path& made : {avenna, steps})
        if (fs::create_directories(made, error); error)
        {
            std::fprintf(stderr, "makedata: cannot create %s: %s\n", made.c_str(), error.message().c_str());
            return false;
        }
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
    std::error_code error;
    if (fs::create_directories(folder, error); error)
    {
        std::fprintf(stderr, "makedata: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return false;
    }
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

bool SaveTree(const DataObject& root, const fs::path& path)
{
    if (root.saveAsXml(path.string(), true))
        return true;
    std::fprintf(stderr, "makedata: cannot write %s\n", path.c_str());
    return false;
}

// The master bank with the events the game names, and the strings bank with their paths.
bool WriteBanks(const fs::path& folder)
{
    BankFile bank;
    BankFile strings;
    strings.isStrings = true;
    int nextId = 1;
    const auto add = [&](const std::string& path, BankEvent event) {
        event.id = std::to_string(nextId++);
        strings.paths[path] = event.id;
        bank.events[event.id] = event;
    };
    const BankLayer music{"sounds/music_bed.ogg", 0.8f, true, true, ""};
    const BankLayer wind{"sounds/ambience_wind.wav", 0.6f, true, false, ""};
    // The player steers the tunnel's wind through "TunnelVolume" (0.9 at a wind zone, nothing far
    // from one), so it loops, silent until she first sets it.
    add("event:/gameSFX", BankEvent{"", 0, false,
                                    {BankLayer{"sounds/ui_beep.wav", 1.0f, false, false, ""},
                                     BankLayer{"sounds/swoosh.flac", 1.0f, false, false, "SwingSpeed"},
                                     BankLayer{wind.file, 0.5f, true, false, "TunnelVolume"}},
                                    {BankParameter{"SwingSpeed", 0.0f, 1.0f, 0.0f},
                                     BankParameter{"TunnelVolume", 0.0f, 1.0f, 0.0f}}});
    add("event:/level1BGM", BankEvent{"", 1000, false, {music}, {BankParameter{"Area", 0.0f, 3.0f, 0.0f}}});
    add("event:/level1AMB", BankEvent{"", 500, false, {wind}, {}});
    add("event:/level2BGM", BankEvent{"", 1000, false, {music}, {}});
    add("event:/level2AMB", BankEvent{"", 500, false, {wind}, {}});
    add("event:/level3BGM", BankEvent{"", 1000, false, {BankLayer{music.file, 0.8f, true, true, "Intensity"}},
                                      {BankParameter{"Intensity", 0.0f, 1.0f, 1.0f}}});
    add("event:/level3AMB", BankEvent{"", 500, false, {wind}, {}});
    add("event:/level4BGM", BankEvent{"", 1000, false, {music}, {}});
    add("event:/level4AMB", BankEvent{"", 500, false, {wind}, {}});
    add("event:/blankBGM", BankEvent{"", 0, false, {}, {}});
    add("event:/blankAMB", BankEvent{"", 0, false, {}, {}});
    add("event:/bgm_level1", BankEvent{"", 1000, false, {music}, {}});
    add("event:/chaseLevelFlames",
        BankEvent{"", 300, true, {BankLayer{"sounds/flame_crackle.wav", 1.0f, true, false, "FlameVolume"}},
                  {BankParameter{"FlameVolume", 0.0f, 1.0f, 1.0f}}});
    DataObject bankTree;
    WriteBank(bank, bankTree);
    DataObject stringsTree;
    WriteBank(strings, stringsTree);
    const fs::path master(AudioStudio::masterBankPath);
    const fs::path names(AudioStudio::stringsBankPath);
    return SaveTree(bankTree, folder / master.filename()) && SaveTree(stringsTree, folder / names.filename());
}

// [SECTION] Fonts and widget textures

constexpr const char* fontSource = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* fontCopyright = "/usr/share/doc/fonts-dejavu-core/copyright";
constexpr const char* titleFont = "data/fonts/DejaVuSans.ttf";

// The UI font from Debian's fonts-dejavu-core, with its licence beside it.
bool CopyFont(const fs::path& dataFolder)
{
    std::error_code error;
    fs::create_directories(dataFolder / "fonts", error);
    if (error)
        return false;
    fs::copy_file(fontSource, dataFolder / "fonts" / "DejaVuSans.ttf", fs::copy_options::overwrite_existing, error);
    if (error)
        return false;
    fs::copy_file(fontCopyright, dataFolder / "fonts" / "copyright", fs::copy_options::overwrite_existing, error);
    return !error;
}

using Rgba = std::array<unsigned char, 4>;

// A rounded box of w by h in fill with a border of edge, RGBA, the corners' radius a quarter of
// the shorter side unless given. The outline is smoothed over a pixel, so the box stays round at
// the size it is drawn; pixels outside are clear in the edge's colour, so filtering does not
// darken the outline. mark, when given, says where the edge's colour is laid over the fill (an
// arrow).
bool WriteBox(const fs::path& path, int w, int h, Rgba fill, Rgba edge, int radius = -1, float border = 3.0f,
              const std::function<bool(float, float)>& mark = {})
{
    if (radius < 0)
        radius = std::min(w, h) / 4;
    const float r = static_cast<float>(radius);
    const float halfW = static_cast<float>(w) / 2.0f, halfH = static_cast<float>(h) / 2.0f;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // The distance from the outline, below 0 inside.
            const float qx = std::fabs(px - halfW) - (halfW - r), qy = std::fabs(py - halfH) - (halfH - r);
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
            const float cover = std::clamp(0.5f - outside, 0.0f, 1.0f);
            float edgeShare = std::clamp(outside + border + 0.5f, 0.0f, 1.0f);
            if (mark)
            {
                // Four by four samples of the mark in the pixel.
                int inked = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        inked += mark(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                                      static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f)
                                     ? 1
                                     : 0;
                edgeShare = std::max(edgeShare, static_cast<float>(inked) / 16.0f);
            }
            unsigned char* pixel = &pixels[static_cast<std::size_t>((y * w + x) * 4)];
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<unsigned char>(std::lround(fill[static_cast<std::size_t>(c)] * (1.0f - edgeShare) +
                                                                  edge[static_cast<std::size_t>(c)] * edgeShare));
            const float alpha = fill[3] * (1.0f - edgeShare) + edge[3] * edgeShare;
            pixel[3] = static_cast<unsigned char>(std::lround(alpha * cover));
        }
    return SaveImagePNG(path.string(), w, h, 4, pixels.data());
}

// A slider's arrow, size pixels square, pointing left or right: a triangle over the middle half.
std::function<bool(float, float)> ArrowMark(int size, bool pointsRight)
{
    const float s = static_cast<float>(size);
    return [s, pointsRight](float x, float y) {
        const float u = pointsRight ? s - x : x;
        // The tip at a third of the width, the base at two thirds, half the height tall.
        const float tip = s / 3.0f, base = 2.0f * s / 3.0f;
        if (u < tip || u > base)
            return false;
        const float half = (u - tip) / (base - tip) * s / 4.0f;
        return std::fabs(y - s / 2.0f) <= half;
    };
}

// The cards behind the menus' pages, made at the size they are drawn in canvas pixels, so their
// rounded borders stay smooth: the options card, which the curtain shares, and the pause card.
constexpr int optionsCardWidth = 1536, optionsCardHeight = 820;
constexpr int pauseCardWidth = 1000, pauseCardHeight = 720;

// The widget textures: three button states, four checkbox states, the nine slider parts, a panel
// and the two cards.
bool WriteWidgetTextures(const fs::path& dataFolder)
{
    const fs::path ui = dataFolder / "textures" / "ui";
    std::error_code error;
    fs::create_directories(ui, error);
    if (error)
        return false;
    // The widgets' faces stand clearly lighter than the cards behind them.
    const Rgba dark{44, 56, 90, 235}, hover{74, 98, 160, 240}, grey{60, 60, 60, 160}, light{220, 226, 240, 255};
    const Rgba gold{240, 200, 110, 255}, tick{120, 220, 150, 255}, card{16, 20, 32, 180};
    bool written = WriteBox(ui / "button_default.png", 320, 96, dark, light) &&
                   WriteBox(ui / "button_hover.png", 320, 96, hover, gold) &&
                   WriteBox(ui / "button_disabled.png", 320, 96, grey, grey);
    written = written && WriteBox(ui / "checkbox_off.png", 64, 64, dark, light) &&
              WriteBox(ui / "checkbox_off_hover.png", 64, 64, hover, gold) &&
              WriteBox(ui / "checkbox_on.png", 64, 64, tick, light) &&
              WriteBox(ui / "checkbox_on_hover.png", 64, 64, tick, gold);
    written = written && WriteBox(ui / "slider_background.png", 400, 24, dark, light) &&
              WriteBox(ui / "slider_step.png", 8, 32, light, light) &&
              WriteBox(ui / "slider_node.png", 32, 48, light, dark) &&
              WriteBox(ui / "slider_node_hover.png", 32, 48, gold, dark) &&
              WriteBox(ui / "slider_node_active.png", 32, 48, tick, dark) &&
              WriteBox(ui / "slider_left.png", 40, 40, dark, light, -1, 3.0f, ArrowMark(40, false)) &&
              WriteBox(ui / "slider_left_hover.png", 40, 40, hover, gold, -1, 3.0f, ArrowMark(40, false)) &&
              WriteBox(ui / "slider_right.png", 40, 40, dark, light, -1, 3.0f, ArrowMark(40, true)) &&
              WriteBox(ui / "slider_right_hover.png", 40, 40, hover, gold, -1, 3.0f, ArrowMark(40, true));
    return written && WriteBox(ui / "panel.png", 256, 256, card, light) &&
           WriteBox(ui / "options_card.png", optionsCardWidth, optionsCardHeight, card, light, 48, 4.0f) &&
           WriteBox(ui / "pause_card.png", pauseCardWidth, pauseCardHeight, card, light, 48, 4.0f);
}

// [SECTION] Levels

// A widget's object says it lies under a canvas already, so it lists itself there when it starts
// instead of making a canvas of its own.
// The project tree's icons, one colour per kind of entry, so the tree shows them on a fresh clone.
bool WriteDefaultIcons(const fs::path& dataFolder)
{
    const fs::path icons = dataFolder / "Default Images";
    std::error_code error;
    fs::create_directories(icons, error);
    if (error)
        return false;
    using Rgba = std::array<unsigned char, 4>;
    const Rgba edge{235, 235, 240, 255};
    const std::pair<const char*, Rgba> kinds[] = {
        {"DefaultFolder.png", {214, 170, 72, 255}},    {"DefaultFont.png", {90, 90, 100, 255}},
        {"DefaultShader.png", {132, 72, 190, 255}},    {"DefaultAudio.png", {60, 160, 90, 255}},
        {"DefaultLevel.png", {58, 104, 200, 255}},     {"DefaultArchetype.png", {220, 110, 40, 255}},
        {"DefaultOthers.png", {120, 120, 120, 255}},
    };
    bool written = true;
    for (const auto& [name, fill] : kinds)
        written = written && WriteBox(icons / name, 64, 64, fill, edge);
    return written;
}

// [SECTION] Window icon

// The window's icon at size by size pixels, RGBA rows top first: a gold quill with an ember tip
// on a night-blue disc with a lighter rim, in the menus' colours. Each pixel averages 4 x 4
// samples, so the edges stay smooth at 16 pixels.
std::vector<unsigned char> QuillIcon(int size)
{
    struct Sample
    {
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    };
    const auto mix = [](float from, float to, float t) { return from + (to - from) * t; };
    const auto at = [&](float u, float v) -> Sample {
        const float du = u - 0.5f, dv = v - 0.5f;
        const float fromCentre = std::sqrt(du * du + dv * dv);
        if (fromCentre > 0.48f)
            return {};
        // The quill runs from its nib at the lower left to its tip at the upper right.
        const float nibU = 0.24f, nibV = 0.80f, tipU = 0.80f, tipV = 0.18f;
        const float axisU = tipU - nibU, axisV = tipV - nibV;
        const float length = std::sqrt(axisU * axisU + axisV * axisV);
        const float t = ((u - nibU) * axisU + (v - nibV) * axisV) / (length * length);
        // The feather bows a little to one side along its length.
        const float side = ((u - nibU) * axisV - (v - nibV) * axisU) / length - 0.04f * std::sin(3.1415927f * t);
        const float vaneStart = 0.22f;
        if (t >= vaneStart && t <= 1.0f)
        {
            const float shape = std::pow(std::sin(3.1415927f * (t - vaneStart) / (1.0f - vaneStart)), 0.7f);
            // The wider vane on one side, with a split in the narrower one as a worn feather has.
            const float halfWidth = (side > 0.0f ? 0.15f : 0.09f) * shape;
            const bool split = side < 0.0f && std::fabs(t - 0.55f - side) < 0.03f;
            if (std::fabs(side) <= halfWidth && !split)
            {
                const float ember = std::clamp((t - 0.5f) / 0.5f, 0.0f, 1.0f);
                // The shaft shows through the vane as a darker line.
                const float shade = std::fabs(side) <= 0.014f ? 0.72f : 1.0f;
                return {mix(240.0f, 232.0f, ember) * shade, mix(200.0f, 110.0f, ember) * shade,
                        mix(110.0f, 30.0f, ember) * shade, 1.0f};
            }
        }
        if (t >= -0.04f && t <= 1.0f && std::fabs(side) <= 0.022f)
            return t < 0.06f ? Sample{70.0f, 52.0f, 40.0f, 1.0f} : Sample{236.0f, 228.0f, 205.0f, 1.0f};
        if (fromCentre > 0.43f)
            return {52.0f, 70.0f, 120.0f, 1.0f};
        return {24.0f, 30.0f, 48.0f, 1.0f};
    };
    constexpr int samples = 4;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            Sample sum;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                {
                    const Sample s = at((x + (sx + 0.5f) / samples) / size, (y + (sy + 0.5f) / samples) / size);
                    sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
                }
            unsigned char* pixel = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            const float cover = sum.a / (samples * samples);
            const float weight = sum.a > 0.0f ? sum.a : 1.0f;
            pixel[0] = static_cast<unsigned char>(std::lround(sum.r / weight));
            pixel[1] = static_cast<unsigned char>(std::lround(sum.g / weight));
            pixel[2] = static_cast<unsigned char>(std::lround(sum.b / weight));
            pixel[3] = static_cast<unsigned char>(std::lround(cover * 255.0f));
        }
    return pixels;
}

// The window icon "VesperLib/Vesper.ico" beside the data folder, where the game runs: a
// directory of two pictures (16 and 32 pixels), each a 32-bit bitmap with its transparency mask.
bool WriteWindowIcon(const fs::path& dataFolder)
{
    const auto put16 = [](std::string& out, std::uint32_t value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>(value >> 8 & 0xFF);
    };
    const auto put32 = [&](std::string& out, std::uint32_t value) {
        put16(out, value & 0xFFFF);
        put16(out, value >> 16);
    };
    const int sizes[] = {16, 32};
    std::string directory, pictures;
    put16(directory, 0);
    put16(directory, 1);
    put16(directory, static_cast<std::uint32_t>(std::size(sizes)));
    const std::size_t firstPicture = 6 + 16 * std::size(sizes);
    for (const int size : sizes)
    {
        const std::vector<unsigned char> rgba = QuillIcon(size);
        const std::uint32_t maskStride = (static_cast<std::uint32_t>(size) + 31) / 32 * 4;
        const std::uint32_t pixelBytes = static_cast<std::uint32_t>(size * size * 4) + maskStride * size;
        std::string picture;
        put32(picture, 40);
        put32(picture, static_cast<std::uint32_t>(size));
        // The stated height counts the colour rows and the mask's.
        put32(picture, static_cast<std::uint32_t>(2 * size));
        put16(picture, 1);
        put16(picture, 32);
        put32(picture, 0);
        put32(picture, pixelBytes);
        for (int i = 0; i < 4; ++i)
            put32(picture, 0);
        // Rows bottom first, blue, green, red, alpha; then the mask, set where nothing is drawn.
        for (int y = size - 1; y >= 0; --y)
            for (int x = 0; x < size; ++x)
            {
                const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
                picture += {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0]),
                            static_cast<char>(p[3])};
            }
        for (int y = size - 1; y >= 0; --y)
        {
            std::string row(maskStride, '\0');
            for (int x = 0; x < size; ++x)
                if (rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] == 0)
                    row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
            picture += row;
        }
        directory += {static_cast<char>(size), static_cast<char>(size), 0, 0};
        put16(directory, 1);
        put16(directory, 32);
        put32(directory, static_cast<std::uint32_t>(picture.size()));
        put32(directory, static_cast<std::uint32_t>(firstPicture + pictures.size()));
        pictures += picture;
    }
    const fs::path file = (dataFolder / "..").lexically_normal() / VesperEngine::windowIconFile;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << directory << pictures;
    return !error && static_cast<bool>(out);
}

void MarkUnderCanvas(GameObject& object)
{
    auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<GameObject>());
    const ClassMemberVarData* member = cls->FindVariable("canvasId");
    *reinterpret_cast<std::int32_t*>(reinterpret_cast<char*>(&object) + member->offset) = 0;
}

// A line of text in the title font, centred on its object at position below parent.
GameObject* AddText(GameObject& parent, const std::string& name, const Vec3D& position, const char* words, float size)
{
    GameObject* object = AddObject(parent, name, position);
    MarkUnderCanvas(*object);
    TextRenderer text;
    text.fontPath = titleFont;
    text.fontSize = size;
    text.horizontalAlignment = TextAlignment::CenterAlign;
    text.text = words;
    object->AddComponent(text);
    return object;
}

// The title screen over the start level: a canvas with the game's name and a start button.
void AddTitleCanvas(Level& level)
{
    GameObject* canvasObject = AddObject(level.root, "Canvas", Vec3D(0.0f, 0.0f, 0.0f));
    canvasObject->AddComponent<Canvas>();
    AddText(*canvasObject, "Title", Vec3D(0.0f, 300.0f, 0.0f), "Quillmere", 160.0f);
    const Vec3D buttonPosition(0.0f, -150.0f, 0.0f);
    GameObject* start = AddObject(*canvasObject, "Start Button", buttonPosition);
    MarkUnderCanvas(*start);
    Button button;
    button.defaultPath = "data/textures/ui/button_default.png";
    button.hoverPath = "data/textures/ui/button_hover.png";
    button.disabledPath = "data/textures/ui/button_disabled.png";
    start->AddComponent(button);
    // The button's word, a child drawn over it; set a little low, as the text stands on its line.
    AddText(*start, "Text", Vec3D(0.0f, -15.0f, 0.0f), "Start", 72.0f);
}

// An object showing the model at path, scaled by scale, below parent.
GameObject* AddModelObject(GameObject& parent, const std::string& name, const Vec3D& position, const char* path,
                           const Vec3D& scale)
{
    GameObject* object = AddObject(parent, name, position);
    object->GetTransform()->SetLocalScale(scale);
    MeshRenderer shown;
    // Named only: the model is loaded when the level wakes in the game.
    shown.GetModelName() = path;
    object->AddComponent(shown);
    return object;
}

// A light component of the kind on object, holding light (the component owns it from here on).
// Set as a level file sets them: the kind and the saved light, which the wake then lists.
void AddLight(GameObject& object, LightsType type, Light* light)
{
    auto* component = object.AddComponent<LightComponent>();
    auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<LightComponent>());
    char* base = reinterpret_cast<char*>(component);
    *reinterpret_cast<LightsType*>(base + cls->FindVariable("mType")->offset) = type;
    *reinterpret_cast<Light**>(base + cls->FindVariable("mLight")->offset) = light;
}

// How a level is lit and what its distance and sky fade into.
struct LevelLook
{
    float sun = 0.6f;
    Color sunColour{1.0f, 1.0f, 1.0f, 1.0f};
    float lamp = 0.2f;
    float fill = 0.1f;
    Color fogColour = GraphicEngine().fogColor;
    float fogDensity = GraphicEngine().fogDensity;
};

// The playable levels at dusk. Under the configured tone mapping (exposure 1, gamma 2.5, the bloom
// adding about half again) full daylight leaves stone and sky nearly white; a low sun keeps the
// lit ground at about half of white, the ground in shadow at about half of that, and the sky, the
// fog's colour, a deep blue at about the middle of the range.
LevelLook DuskLook(const Color& fogColour)
{
    LevelLook look;
    look.sun = 0.14f;
    look.sunColour = Color(1.0f, 0.92f, 0.8f, 1.0f);
    look.lamp = 0.08f;
    look.fill = 0.025f;
    look.fogColour = fogColour;
    return look;
}

// A sun high over the level with shadows, slanting down toward -z, a dim warm lamp at lampAt
// reaching lampRadius, and a little fill, as bright as look says.
void AddDaylight(Level& level, const Vec3D& lampAt, float lampRadius, const LevelLook& look = LevelLook())
{
    auto* sun = new DirectionalLight(Vec3D(-0.4f, -0.8f, -0.45f));
    sun->m_activeShadow = true;
    sun->m_intensity = look.sun;
    sun->m_color = look.sunColour;
    AddLight(*AddObject(level.root, "Directional Light", Vec3D(0.0f, 1000.0f, 0.0f)), Directional, sun);
    auto* lamp = new PointLight();
    lamp->lightRad = lampRadius;
    lamp->m_color = Color(1.0f, 0.85f, 0.6f, 1.0f);
    lamp->m_intensity = look.lamp;
    AddLight(*AddObject(level.root, "Point Light", lampAt), Point, lamp);
    auto* fill = new AmbientLight();
    fill->m_intensity = look.fill;
    AddLight(*AddObject(level.root, "Ambient Light", Vec3D(0.0f, 0.0f, 0.0f)), Ambient, fill);
}

// The level sets its own look: its fog (by default the fog the renderer starts with) and the
// night sky box, so it is drawn the same whichever level ran before it.
void AddEnvironmentSetters(Level& level, const LevelLook& look = LevelLook())
{
    const GraphicEngine drawnWith;
    FogSetter fog;
    fog.fogColor = look.fogColour;
    fog.fogDensity = look.fogDensity;
    fog.setFogMinClamp = true;
    fog.fogMinClamp = drawnWith.minFogClampValue;
    fog.groundFogColor = drawnWith.GroundFogColor;
    fog.groundFogAltitude = drawnWith.GroundFogAltitude;
    fog.groundFogScale = drawnWith.GroundFogScale;
    GameObject* environment = AddObject(level.root, "Environment", Vec3D(0.0f, 0.0f, 0.0f));
    environment->AddComponent(fog);
    SkyboxSetter sky;
    sky.filepath = nightSkyboxList;
    environment->AddComponent(sky);
}

// The start level at the engine's scale, where a primitive is 100 units across and the camera's
// near plane is 5: the default camera, which carries the listener, a lit floor with a cube on it,
// a path of stepping stones, the spot where the player enters, the looping wind, and the lights.
Level* MakeStartLevel()
{
    Level* level = Level::CreateDefault("Start");
    // The camera stands behind the spawn and looks back along +z, tilted down onto it.
    const Vec3D cameraPosition(0.0f, 200.0f, -800.0f);
    const Vec3D spawnPosition(0.0f, 100.0f, 0.0f);
    const Vec3D towardsSpawn = spawnPosition - cameraPosition;
    const float pitch = std::atan2(towardsSpawn.y, towardsSpawn.z) * Math::RAD_TO_DEG;
    Transform* camera = level->GetRootGameObjectList().front()->GetTransform();
    camera->SetLocalPosition(cameraPosition);
    camera->SetLocalRotation(Vec3D(pitch, 180.0f, 0.0f));
    // A floor of 2000 x 2000 and a cube of edge 100 standing on it beside the spawn.
    GameObject* ground = AddObject(level->root, "Ground", Vec3D(0.0f, 0.0f, 0.0f));
    AddModelObject(*ground, "Floor", Vec3D(0.0f, 0.0f, 0.0f), "data/primitives/Plane.qx", Vec3D(20.0f, 1.0f, 20.0f));
    AddModelObject(level->root, "Cube", Vec3D(250.0f, 50.0f, 150.0f), "data/primitives/Cube.qx", Vec3D(1.0f, 1.0f, 1.0f));
    for (int stone = 0; stone < 3; ++stone)
        AddObject(*ground, "Stepping Stone " + std::to_string(stone + 1),
                  Vec3D(200.0f * static_cast<float>(stone), 50.0f * static_cast<float>(stone), 400.0f));
    AddObject(level->root, "Avenna Spawn", spawnPosition);
    level->GetRootGameObjectList().front()->AddComponent<AudioListener>();
    AudioSource wind;
    wind.soundPath = ambiencePath;
    wind.loop = true;
    wind.playOnAwake = true;
    wind.spatialBlend = 0.0f;
    wind.volume = 0.5f;
    AddObject(level->root, "Ambience", Vec3D(0.0f, 100.0f, 0.0f))->AddComponent(wind);

    // The sun high over the floor, slanting down towards the camera so the cube's shadow falls
    // into view, a dim warm lamp and a little fill. Under the configured tone mapping (exposure 1,
    // gamma 2.5) these keep the lit floor well below white and its shadow about 30 % darker; the
    // default camera's own light would light the floor a second time, so it goes.
    GameObject* cameraObject = camera->GetGameObject();
    cameraObject->RemoveComponent(cameraObject->GetComponent<LightComponent>());
    AddDaylight(*level, Vec3D(-200.0f, 250.0f, 100.0f), 800.0f);

    AddTitleCanvas(*level);
    AddEnvironmentSetters(*level);
    return level;
}

bool WriteStartLevel(const fs::path& dataFolder)
{
    Level* level = MakeStartLevel();
    const bool written =
        Serializer::saveLevelToFile(level, (dataFolder / "levels" / fs::path(startLevel).filename()).string());
    delete level;
    return written;
}

// [SECTION] The editor's test level

constexpr const char* editorTestLevel = "data/levels/EditorTest.vpl";

// Copies of the crate archetype, linked to its file, beside the editor test level's cube. The lamp's
// flock is a gameplay behaviour, which wants the plug-in, so the level holds no lamp.
void AddArchetypeCopies(GameObject& root);

// What the editor's windows are tried on: the default camera 600 in front of the origin, a lit
// floor, a cube of edge 100 standing at the origin, a branch whose inactive child holds an active
// grandchild, a sun, and linked copies of two archetypes.
bool WriteEditorTestLevel(const fs::path& dataFolder)
{
    Level* level = Level::CreateDefault(FileNameOnly(editorTestLevel));
    level->GetRootGameObjectList().front()->GetTransform()->SetLocalPosition(Vec3D(0.0f, 150.0f, 600.0f));
    AddModelObject(level->root, "Floor", Vec3D(0.0f, 0.0f, 0.0f), "data/primitives/Plane.qx", Vec3D(20.0f, 1.0f, 20.0f));
    AddModelObject(level->root, "Cube", Vec3D(0.0f, 50.0f, 0.0f), "data/primitives/Cube.qx", Vec3D(1.0f, 1.0f, 1.0f));
    GameObject* branch = AddObject(level->root, "Branch", Vec3D(-300.0f, 0.0f, 0.0f));
    AddObject(*branch, "Active Child", Vec3D(0.0f, 0.0f, 100.0f));
    GameObject* inactive = AddObject(*branch, "Inactive Child", Vec3D(0.0f, 0.0f, -100.0f));
    AddObject(*inactive, "Grandchild", Vec3D(0.0f, 0.0f, -100.0f));
    inactive->SetActive(false);
    auto* sun = new DirectionalLight(Vec3D(-0.4f, -0.8f, -0.45f));
    sun->m_intensity = 0.6f;
    AddLight(*AddObject(level->root, "Directional Light", Vec3D(0.0f, 1000.0f, 0.0f)), Directional, sun);
    // Something that moves in play mode without the plug-in: a ball that falls under gravity.
    GameObject* ball =
        AddModelObject(level->root, "Falling Sphere", Vec3D(600.0f, 400.0f, -600.0f), "data/primitives/Sphere.qx",
                       Vec3D(1.0f, 1.0f, 1.0f));
    ball->AddComponent<SphereCollider>()->radius = 50.0f;
    ball->AddComponent<Rigidbody3D>()->bodyType = Rigidbody3D::BodyType3D::Dynamic;
    AddArchetypeCopies(level->root);
    const bool written =
        Serializer::saveLevelToFile(level, (dataFolder / "levels" / fs::path(editorTestLevel).filename()).string());
    delete level;
    return written;
}

constexpr const char* editorSecondTestLevel = "data/levels/EditorTest2.vpl";

// A second level to open beside the first: its own camera, a pillar and a lamp post.
bool WriteEditorSecondTestLevel(const fs::path& dataFolder)
{
    Level* level = Level::CreateDefault(FileNameOnly(editorSecondTestLevel));
    level->GetRootGameObjectList().front()->GetTransform()->SetLocalPosition(Vec3D(0.0f, 150.0f, 600.0f));
    AddModelObject(level->root, "Pillar", Vec3D(0.0f, 150.0f, 0.0f), "data/primitives/Cube.qx", Vec3D(1.0f, 3.0f, 1.0f));
    GameObject* post = AddObject(level->root, "Lamp Post", Vec3D(300.0f, 0.0f, 0.0f));
    AddObject(*post, "Lamp", Vec3D(0.0f, 250.0f, 0.0f));
    const bool written = Serializer::saveLevelToFile(
        level, (dataFolder / "levels" / fs::path(editorSecondTestLevel).filename()).string());
    delete level;
    return written;
}

// [SECTION] The camera's speed line

// One thin, long streak along the view, tinted far above white so the bloom makes it glow.
bool WriteSpeedlineArchetype(const fs::path& dataFolder)
{
    GameObject line;
    line.SetName("Speedline");
    line.AddComponent<Transform>()->SetLocalScale(1.5f, 1.5f, 160.0f);
    MeshRenderer streak;
    streak.GetModelName() = "data/primitives/Cube.qx";
    streak.colorModulation = Color(6.0f, 6.5f, 8.0f, 1.0f);
    line.AddComponent(streak);
    std::error_code error;
    fs::create_directories(dataFolder / "Archetypes", error);
    return !error && Serializer::saveGameObjectToFile(&line, (dataFolder / "Archetypes" / "Speedline.vpa").string());
}

// [SECTION] The fly-through and the dialogue scene

constexpr const char* flythroughLevel = "data/levels/Flythrough.vpl";
constexpr const char* flythroughPath = "data/paths/flythrough.vpp";

// The member of object registered under name: the playback keeps its settings private.
template<typename T, typename C>
T& RegisteredMember(C& object, const char* name)
{
    auto* cls = static_cast<ClassData*>(VesperEngine::RTTISys().LookupType<C>());
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(&object) + cls->FindVariable(name)->offset);
}

// Ten seconds once round the start level's cube at 15 steps a second, 400 from it and 100 above
// it, always looking at it; it starts on the camera's side of the cube.
bool WriteFlythroughPath(const fs::path& dataFolder)
{
    const Vec3D cube(250.0f, 50.0f, 150.0f);
    constexpr int rate = 15;
    constexpr int steps = 10 * rate;
    std::list<PathStep> path;
    for (int i = 0; i <= steps; ++i)
    {
        const float angle = 2.0f * Math::PI * static_cast<float>(i) / static_cast<float>(steps);
        const Vec3D position(cube.x + 400.0f * std::sin(angle), cube.y + 100.0f, cube.z - 400.0f * std::cos(angle));
        path.push_back(PathStep{position, LookAt(position, cube, Vec3D(0.0f, 1.0f, 0.0f))});
    }
    // Path names are relative to the working folder, so the file is written from the data folder's parent.
    const fs::path target = dataFolder / fs::path(flythroughPath).lexically_relative("data");
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    const fs::path previous = fs::current_path();
    fs::current_path(target.parent_path(), error);
    const bool written = !error && MotionRecorder::saveRecordedPath(path, rate, target.filename().string());
    fs::current_path(previous, error);
    return written;
}

// The start level's scene whose camera flies the recorded path round the cube from the first frame.
bool WriteFlythroughLevel(const fs::path& dataFolder)
{
    Level* level = MakeStartLevel();
    level->root.SetName(FileNameOnly(flythroughLevel));
    GameObject* camera = level->GetRootGameObjectList().front();
    MotionPlayback playback;
    RegisteredMember<bool>(playback, "playing") = true;
    RegisteredMember<bool>(playback, "setActiveCam") = true;
    RegisteredMember<std::string>(playback, "filename") = flythroughPath;
    camera->AddComponent(playback);
    // Its debug keys reach the other test levels; it fades the exposure in as the flight starts.
    AddObject(level->root, "TestKeys", Vec3D(0.0f, 0.0f, 0.0f))->AddComponent<TestBehaviour>();
    const bool written =
        Serializer::saveLevelToFile(level, (dataFolder / "levels" / fs::path(flythroughLevel).filename()).string());
    delete level;
    return written;
}

// Three lines of welcome with a comment, a line break and one voiced line.
bool WriteIntroDialogue(const fs::path& dataFolder)
{
    const std::string scene =
        "# The welcome at the start: text, voice clip, fade-in, fade-out, hold, delay, scale.\n"
        "\"Welcome to Quillmere.\" \"sounds/chime.wav\" 0.5 0.5 3 0.5 1.2,1.2\n"
        "\"The lanterns remember\\nthe way you came.\" \"\" 0.5 0.5 3 0.5 1,1\n"
        "\"Follow the light.\" \"\" 0.5 0.5 3.5 1 1,1\n";
    const fs::path folder = dataFolder / "dialogue";
    std::error_code error;
    fs::create_directories(folder, error);
    std::ofstream file(folder / "intro.txt", std::ios::binary | std::ios::trunc);
    file << scene;
    return !error && static_cast<bool>(file);
}

// The default colour-grading table: the neutral strip, which leaves every colour as it is.
bool WriteDefaultColourGrading(const fs::path& dataFolder)
{
    const std::vector<unsigned char> strip = NeutralColourGradingStrip();
    return SaveImagePNG((dataFolder / "lut_default").string(), colourGradingStripWidth, colourGradingStripHeight, 3,
                        strip.data());
}

// The start-up sky box: a night sky, deep blue overhead with a few stars, lighter towards the
// horizon, dark ground below. Faces are in the face list's order +X, -X, +Y, -Y, +Z, -Z.
bool WriteNightSkybox(const fs::path& dataFolder)
{
    constexpr int size = 16;
    const char* faceNames[cubemapFaceCount] = {"right.png", "left.png", "top.png", "bottom.png", "front.png", "back.png"};
    const fs::path folder = dataFolder / "skyboxes" / "night";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return false;
    std::ofstream list(folder / "skyboxRead.file", std::ios::binary);
    for (int face = 0; face < cubemapFaceCount; ++face)
    {
        std::vector<unsigned char> pixels(size * size * 3);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                unsigned char* pixel = &pixels[static_cast<std::size_t>((y * size + x) * 3)];
                // Rows run from the top of the face down to the horizon on the side faces.
                const bool side = face != 2 && face != 3;
                const int horizon = side ? y * 4 : 0;
                pixel[0] = static_cast<unsigned char>(face == 3 ? 12 : 8 + horizon / 2);
                pixel[1] = static_cast<unsigned char>(face == 3 ? 14 : 12 + horizon / 2);
                pixel[2] = static_cast<unsigned char>(face == 3 ? 18 : 40 + horizon);
                // A few stars, placed by a fixed hash so every run writes the same faces.
                const std::uint32_t hash = static_cast<std::uint32_t>(x * 73856093 ^ y * 19349663 ^ face * 83492791);
                if (face != 3 && y < size - 4 && hash % 29 == 0)
                    pixel[0] = pixel[1] = pixel[2] = 230;
            }
        const fs::path facePath = folder / faceNames[face];
        if (!SaveImagePNG(facePath.string(), size, size, 3, pixels.data()))
            return false;
        list << "data/skyboxes/night/" << faceNames[face] << "\n";
    }
    return static_cast<bool>(list.flush());
}
// [SECTION] Fade images and the grey colour grading

// The table the pause menu grades the paused scene with: every colour becomes its own luma
// (Rec. 601 weights), dimmed by a fifth, so the scene stands back behind the pause page and none of
// a bright level's white clips; in the strip format of the default table.
bool WriteGreyColourGrading(const fs::path& dataFolder)
{
    std::vector<unsigned char> strip = NeutralColourGradingStrip();
    for (std::size_t pixel = 0; pixel + 2 < strip.size(); pixel += 3)
    {
        const int luma = (4 * (299 * strip[pixel] + 587 * strip[pixel + 1] + 114 * strip[pixel + 2]) + 2500) / 5000;
        strip[pixel] = strip[pixel + 1] = strip[pixel + 2] = static_cast<unsigned char>(luma);
    }
    return SaveImagePNG((dataFolder / "lut_grey").string(), colourGradingStripWidth, colourGradingStripHeight, 3,
                        strip.data());
}

// The images a fade shows: a plain white square, which the loading screen tints black as its
// backdrop, and a card reading "LOADING" in blocky letters.
bool WriteFadeImages(const fs::path& dataFolder)
{
    const fs::path images = dataFolder / "images";
    std::error_code error;
    fs::create_directories(images, error);
    if (error)
        return false;
    const std::vector<unsigned char> white(16 * 16 * 4, 255);
    if (!SaveImagePNG((images / "default.png").string(), 16, 16, 4, white.data()))
        return false;

    // Five columns by seven rows a letter, the top row first, bit 4 the leftmost column.
    struct Glyph
    {
        char letter;
        std::array<unsigned char, 7> rows;
    };
    const Glyph glyphs[] = {
        {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
        {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
        {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
        {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    };
    constexpr int w = 256, h = 64, cell = 4, advance = 6 * cell;
    const std::string word = "LOADING";
    const int left = (w - (static_cast<int>(word.size()) * advance - cell)) / 2;
    const int top = (h - 7 * cell) / 2;
    std::vector<unsigned char> card(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            unsigned char* pixel = &card[static_cast<std::size_t>((y * w + x) * 4)];
            const bool border = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
            bool ink = false;
            const int column = (x - left) / cell, row = (y - top) / cell;
            if (x >= left && y >= top && row < 7 && column / 6 < static_cast<int>(word.size()) && column % 6 < 5)
                for (const Glyph& glyph : glyphs)
                    if (glyph.letter == word[static_cast<std::size_t>(column / 6)])
                        ink = (glyph.rows[static_cast<std::size_t>(row)] >> (4 - column % 6)) & 1;
            const std::array<unsigned char, 4> colour = border || ink ? std::array<unsigned char, 4>{240, 200, 110, 255}
                                                                      : std::array<unsigned char, 4>{24, 30, 48, 230};
            std::copy(colour.begin(), colour.end(), pixel);
        }
    return SaveImagePNG((images / "loading.png").string(), w, h, 4, card.data());
}

// [SECTION] The main menu

constexpr const char* fireFolder = "data/images/MenuFire";
constexpr int fireFrames = 12;
constexpr int fireWidth = 240, fireHeight = 135;

// The title screen's fire, frame frame of the loop: dark rock above, tongues of flame along the
// bottom whose heights move with the frame. Kept well below white so the menu over it reads.
bool WriteFireFrames(const fs::path& dataFolder)
{
    const fs::path folder = dataFolder / fs::path(fireFolder).lexically_relative("data");
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return false;
    for (int frame = 0; frame < fireFrames; ++frame)
    {
        const double phase = 2.0 * Math::PI * frame / fireFrames;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(fireWidth * fireHeight * 3));
        for (int y = 0; y < fireHeight; ++y)
            for (int x = 0; x < fireWidth; ++x)
            {
                // Rows run from the top; height is the share of the image above the bottom edge.
                const double height = 1.0 - static_cast<double>(y) / (fireHeight - 1);
                const double u = static_cast<double>(x) / fireWidth;
                const double tongue = 0.28 + 0.08 * std::sin(u * 19.0 + phase) + 0.05 * std::sin(u * 41.0 - 2.0 * phase) +
                                      0.03 * std::sin(u * 7.0 + 3.0 * phase);
                const double heat = std::clamp((tongue - height) / tongue, 0.0, 1.0);
                const double glow = std::clamp(1.0 - height / 0.6, 0.0, 1.0) * 0.25;
                unsigned char* pixel = &pixels[static_cast<std::size_t>((y * fireWidth + x) * 3)];
                pixel[0] = static_cast<unsigned char>(std::lround(18 + 60 * glow + 190 * heat));
                pixel[1] = static_cast<unsigned char>(std::lround(10 + 20 * glow + 110 * heat * heat));
                pixel[2] = static_cast<unsigned char>(std::lround(16 + 10 * glow + 30 * heat * heat * heat));
            }
        const fs::path path = folder / ("UI_Screen_" + std::to_string(frame + 1) + ".png");
        if (!SaveImagePNG(path.string(), fireWidth, fireHeight, 3, pixels.data()))
            return false;
    }
    return true;
}

std::string FireFrame(int frame)
{
    return std::string(fireFolder) + "/UI_Screen_" + std::to_string(frame) + ".png";
}

// A stored call of target's registered method, as a widget's event list holds it, with the
// arguments given as text.
FunctionEvent CallOf(Behaviour* target, const char* method, std::initializer_list<std::pair<TypeData*, const char*>> arguments = {})
{
    const auto* cls = static_cast<const ClassData*>(VesperEngine::RTTISys().FindTypeByIndex(typeid(*target)));
    FunctionEvent call;
    call.SetTarget(target);
    call.SetFunction(const_cast<ClassMemberFunctionData*>(cls->FindFunction(method)));
    for (const auto& [type, text] : arguments)
        call.AddArgument(type, text);
    return call;
}

// An object under the canvas, below parent; hidden unless shown.
GameObject* AddCanvasObject(GameObject& parent, const std::string& name, const Vec3D& position, bool shown = true)
{
    GameObject* object = AddObject(parent, name, position);
    MarkUnderCanvas(*object);
    object->SetActive(shown);
    return object;
}

// A page of widgets: a panel without a background, so the widgets below it join the canvas
// through it.
GameObject* AddPage(GameObject& parent, const std::string& name, bool shown)
{
    GameObject* page = AddCanvasObject(parent, name, Vec3D(0.0f, 0.0f, 0.0f), shown);
    page->AddComponent<Panel>();
    return page;
}

// A button with its word over it, below parent.
Button* AddButton(GameObject& parent, const std::string& name, const Vec3D& position, const char* words)
{
    GameObject* object = AddCanvasObject(parent, name, position);
    Button button;
    button.defaultPath = "data/textures/ui/button_default.png";
    button.hoverPath = "data/textures/ui/button_hover.png";
    button.disabledPath = "data/textures/ui/button_disabled.png";
    auto* added = static_cast<Button*>(object->AddComponent(button));
    // Set a little low, as the text stands on its line.
    AddText(*object, "Text", Vec3D(0.0f, -15.0f, 0.0f), words, 56.0f);
    return added;
}

// A labelled slider from low to high in steps, below parent; the label stands to its left.
Slider* AddSlider(GameObject& parent, const std::string& name, const Vec3D& position, const char* label, float low,
                  float high, int steps)
{
    AddText(parent, std::string(name) + " Label", position + Vec3D(-500.0f, -15.0f, 0.0f), label, 48.0f);
    GameObject* object = AddCanvasObject(parent, name, position);
    Slider slider;
    slider.minValue = low;
    slider.maxValue = high;
    slider.currValue = high;
    slider.steps = steps;
    slider.backgroundPath = "data/textures/ui/slider_background.png";
    slider.stepPath = "data/textures/ui/slider_step.png";
    slider.nodePath = "data/textures/ui/slider_node.png";
    slider.nodeHoverPath = "data/textures/ui/slider_node_hover.png";
    slider.nodeActivePath = "data/textures/ui/slider_node_active.png";
    slider.leftHandlePath = "data/textures/ui/slider_left.png";
    slider.leftHandleHoverPath = "data/textures/ui/slider_left_hover.png";
    slider.rightHandlePath = "data/textures/ui/slider_right.png";
    slider.rightHandleHoverPath = "data/textures/ui/slider_right_hover.png";
    // The right arrow has its own texture, pointing right: mirrored, it would point left.
    slider.mirrorHandle = false;
    return static_cast<Slider*>(object->AddComponent(slider));
}

// A labelled checkbox below parent; the label stands to its left.
Checkbox* AddCheckbox(GameObject& parent, const std::string& name, const Vec3D& position, const char* label)
{
    AddText(parent, std::string(name) + " Label", position + Vec3D(-500.0f, -15.0f, 0.0f), label, 48.0f);
    GameObject* object = AddCanvasObject(parent, name, position);
    Checkbox box;
    box.defaultPath = "data/textures/ui/checkbox_off.png";
    box.defaultHoverPath = "data/textures/ui/checkbox_off_hover.png";
    box.selectedPath = "data/textures/ui/checkbox_on.png";
    box.selectedHoverPath = "data/textures/ui/checkbox_on_hover.png";
    return static_cast<Checkbox*>(object->AddComponent(box));
}

// A sprite of path at position below parent, scaled, tinted and on its layer.
GameObject* AddMenuSprite(GameObject& parent, const std::string& name, const Vec3D& position, const Vec3D& scale,
                          const char* path, const Color& color, int layer = 0)
{
    GameObject* object = AddCanvasObject(parent, name, position);
    object->GetTransform()->SetLocalScale(scale);
    SpriteRenderer2D sprite;
    sprite.spritePath = path;
    sprite.color = color;
    sprite.setLayer(layer);
    object->AddComponent(sprite);
    return object;
}

constexpr const char* menuClick = "data/sounds/ui_beep.wav";

// A button of the menu: its click plays the menu's sound, then calls the operation.
Button* AddMenuButton(GameObject& parent, const std::string& name, const Vec3D& position, const char* words,
                      Behaviour* menu, FunctionEvent call)
{
    TypeData* text = VesperEngine::RTTISys().LookupType<std::string>();
    Button* button = AddButton(parent, name, position, words);
    button->onClick.push_back(CallOf(menu, "playSound", {{text, menuClick}}));
    button->onClick.push_back(std::move(call));
    return button;
}

// Links a page's widgets for the arrow keys, the d-pad and the stick: up and down through them in
// their order, from the last round to the first. A slider's left and right step its own value.
void LinkColumn(const std::vector<InteractiveWidget*>& column)
{
    if (column.size() < 2)
        return;
    for (std::size_t k = 0; k < column.size(); ++k)
    {
        InteractiveWidget* next = column[(k + 1) % column.size()];
        column[k]->downNeighbour = next;
        next->upNeighbour = column[k];
    }
}

// Two widgets side by side: left and right go between them.
void LinkRow(InteractiveWidget* left, InteractiveWidget* right)
{
    left->rightNeighbour = right;
    right->leftNeighbour = left;
}

// The options page's hand rests here and slides out by handSlide as a sub-page opens; the
// options background and its curtain stand 250 above it, as the menu moves them.
const Vec3D handRest(0.0f, -330.0f, 0.0f);
const Vec3D handSlide(40.0f, 0.0f, 0.0f);
const Vec3D backgroundAboveHand(0.0f, 250.0f, 0.0f);
// The card behind the options page and its curtain.
constexpr const char* optionsCard = "data/textures/ui/options_card.png";

std::string VectorText(const Vec3D& v)
{
    return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
}

// The call that slides the hand and switches the options page to subPage ("back" for the list).
FunctionEvent SubPageCall(MainMenu* menu, const char* subPage, bool opening)
{
    TypeData* vec3 = VesperEngine::RTTISys().LookupType<Vec3D>();
    TypeData* real = VesperEngine::RTTISys().LookupType<float>();
    TypeData* text = VesperEngine::RTTISys().LookupType<std::string>();
    TypeData* flag = VesperEngine::RTTISys().LookupType<bool>();
    const std::string from = VectorText(opening ? handRest : handRest + handSlide);
    const std::string to = VectorText(opening ? handRest + handSlide : handRest);
    return CallOf(menu, "lerp",
                  {{vec3, from.c_str()}, {vec3, to.c_str()}, {real, "0.5"}, {text, subPage}, {flag, opening ? "true" : "false"}});
}

// The options page, hidden until the menu opens it: the Settings component, the list of
// sub-pages and the three sub-pages, each widget under the name Settings binds it by, and on
// each of the four a Back and a Save side by side below its widgets; the background card, the
// curtain that hides a sub-page switch, and the sliding hand.
void AddOptionsPage(GameObject& canvas, MainMenu* menu)
{
    GameObject* options = AddPage(canvas, "Options", false);
    // A dark card behind the page keeps its words readable over the fire; its top stands below
    // the title's line. Below the page's other layers: the sub-pages are panels, which join the
    // page as they wake, before the card as it starts, and on one layer the card would dim them.
    AddMenuSprite(*options, "OptionsBGMain", handRest + backgroundAboveHand, Vec3D(1.0f, 1.0f, 1.0f), optionsCard,
                  Color(1.0f, 1.0f, 1.0f, 0.9f), -1);
    auto* settings = options->AddComponent<Settings>();
    AddText(*options, "Options Heading", Vec3D(0.0f, 230.0f, 0.0f), "Options", 80.0f);
    // The widgets of a page from the top, then its Back and its Save; prefix names the two.
    const auto finishPage = [&](GameObject& page, const char* prefix, std::vector<InteractiveWidget*> column,
                                FunctionEvent back) {
        const std::string name(prefix);
        Button* backButton = AddMenuButton(page, name + "_Back", Vec3D(-300.0f, -380.0f, 0.0f), "Back", menu, std::move(back));
        Button* save = AddMenuButton(page, name + "_Save", Vec3D(300.0f, -380.0f, 0.0f), "Save", menu, CallOf(settings, "Save"));
        column.push_back(backButton);
        column.push_back(save);
        LinkColumn(column);
        LinkRow(backButton, save);
    };

    GameObject* main = AddPage(*options, "Options_Main", true);
    const std::pair<const char*, const char*> subPages[] = {{"Display", "display"}, {"Gameplay", "gameplay"}, {"Audio", "audio"}};
    float y = 120.0f;
    std::vector<InteractiveWidget*> column;
    for (const auto& [name, page] : subPages)
    {
        column.push_back(AddMenuButton(*main, name, Vec3D(0.0f, y, 0.0f), name, menu, SubPageCall(menu, page, true)));
        y -= 130.0f;
    }
    finishPage(*main, "o", column, CallOf(menu, "returnToMainMenu"));

    GameObject* audio = AddPage(*options, "Audio_Sub", false);
    const std::pair<const char*, const char*> volumes[] = {
        {"a_Master_Slider", "Master"}, {"a_Slider2", "Music"}, {"a_Slider3", "Effects"}, {"a_Slider4", "Voice"}};
    y = 110.0f;
    column.clear();
    for (const auto& [name, label] : volumes)
    {
        Slider* volume = AddSlider(*audio, name, Vec3D(100.0f, y, 0.0f), label, 0.0f, 1.0f, 10);
        volume->onValueChange.push_back(CallOf(settings, "AudioUpdate"));
        column.push_back(volume);
        y -= 110.0f;
    }
    finishPage(*audio, "a", column, SubPageCall(menu, "back", false));

    GameObject* display = AddPage(*options, "Display_Sub", false);
    Checkbox* fullScreen = AddCheckbox(*display, "d_Fullscreen_Checkbox", Vec3D(100.0f, 100.0f, 0.0f), "Full screen");
    fullScreen->onValueChange.push_back(CallOf(settings, "FullscreenUpdate"));
    fullScreen->GetGameObject()->AddComponent<MenuScripts>();
    finishPage(*display, "d", {fullScreen}, SubPageCall(menu, "back", false));

    GameObject* gameplay = AddPage(*options, "Gameplay_Sub", false);
    finishPage(*gameplay, "g",
               {AddCheckbox(*gameplay, "g_xAxis_Checkbox", Vec3D(100.0f, 150.0f, 0.0f), "Invert horizontal"),
                AddCheckbox(*gameplay, "g_yAxis_Checkbox", Vec3D(100.0f, 70.0f, 0.0f), "Invert vertical"),
                AddSlider(*gameplay, "g_xSensitivity_Slider", Vec3D(100.0f, -10.0f, 0.0f), "Horizontal speed", 0.1f, 5.0f, 49),
                AddSlider(*gameplay, "g_ySensitivity_Slider", Vec3D(100.0f, -90.0f, 0.0f), "Vertical speed", 0.1f, 5.0f, 49),
                AddSlider(*gameplay, "g_xGuiding_Slider", Vec3D(100.0f, -170.0f, 0.0f), "Horizontal guiding", 0.0f, 2.0f, 20),
                AddSlider(*gameplay, "g_yGuiding_Slider", Vec3D(100.0f, -250.0f, 0.0f), "Vertical guiding", 0.0f, 2.0f, 20)},
               SubPageCall(menu, "back", false));

    // Over the sub-pages, clear until a switch; it moves with the background.
    AddMenuSprite(*options, "OptionsBGCurtain", handRest + backgroundAboveHand, Vec3D(1.0f, 1.0f, 1.0f), optionsCard,
                  Color(1.0f, 1.0f, 1.0f, 0.0f), 5);
    AddMenuSprite(*options, "OptionsBGHand", handRest, Vec3D(1.0f, 1.0f, 1.0f), "data/textures/ui/slider_node.png",
                  Color(1.0f, 1.0f, 1.0f, 0.3f), 6);
}

// The credits, hidden until the menu opens them: the first page rolls six headings with the
// names under them, the second names the tools; "Next" turns between them.
void AddCreditsPage(GameObject& canvas, MainMenu* menu)
{
    GameObject* page = AddPage(canvas, "Credits", false);
    GameObject* first = AddPage(*page, "c_Page1", true);
    CreditsController credits;
    const std::pair<const char*, const char*> items[] = {
        {"Game Design", "The Quillmere Team"}, {"Programming", "VesperEngine Developers"},
        {"Art", "Generated Images"},          {"Sound", "Generated Sounds"},
        {"Font", "DejaVu Sans"},              {"Thanks", "Everyone Who Played"},
    };
    std::vector<GameObject*> texts;
    for (std::size_t k = 0; k < std::size(items); ++k)
    {
        const std::string number = std::to_string(k + 1);
        texts.push_back(AddText(*first, "Credit Heading " + number, Vec3D(0.0f, 40.0f, 0.0f), items[k].first, 72.0f));
        texts.push_back(AddText(*first, "Credit Name " + number, Vec3D(0.0f, -60.0f, 0.0f), items[k].second, 56.0f));
    }
    auto* roll = static_cast<CreditsController*>(first->AddComponent(credits));
    for (std::size_t k = 0; k < texts.size(); k += 2)
    {
        roll->headers.push_back(texts[k]->GetComponent<TextRenderer>());
        roll->names.push_back(texts[k + 1]->GetComponent<TextRenderer>());
    }
    GameObject* second = AddPage(*page, "c_Page2", false);
    AddText(*second, "Tools Heading", Vec3D(0.0f, 120.0f, 0.0f), "Made with", 72.0f);
    AddText(*second, "Tools Line 1", Vec3D(0.0f, 20.0f, 0.0f), "VesperEngine, SDL2, OpenAL Soft", 56.0f);
    AddText(*second, "Tools Line 2", Vec3D(0.0f, -60.0f, 0.0f), "libsndfile, FreeType, Dear ImGui", 56.0f);
    Button* next = AddMenuButton(*page, "c_Next", Vec3D(300.0f, -380.0f, 0.0f), "Next", menu, CallOf(menu, "creditsNext"));
    Button* back = AddMenuButton(*page, "c_Back", Vec3D(-300.0f, -380.0f, 0.0f), "Back", menu, CallOf(menu, "creditsBack"));
    LinkColumn({back, next});
    LinkRow(back, next);
}

// The title screen: a canvas over the fire, the title, the main page with its buttons, the pages
// the menu fades to, the transition image over everything and the looping music. Only the main
// page is shown at start.
bool WriteMainMenuLevel(const fs::path& dataFolder)
{
    Level* level = Level::CreateDefault("mainMenu");
    GameObject* cameraObject = level->GetRootGameObjectList().front();
    cameraObject->RemoveComponent(cameraObject->GetComponent<LightComponent>());
    if (cameraObject->GetComponent<AudioListener>() == nullptr)
        cameraObject->AddComponent<AudioListener>();
    GameObject* canvas = AddObject(level->root, "Canvas", Vec3D(0.0f, 0.0f, 0.0f));
    canvas->AddComponent<Canvas>();
    // A page takes its canvas mark from the object above it, so the canvas carries one too.
    MarkUnderCanvas(*canvas);

    GameObject* fire = AddCanvasObject(*canvas, "m_Background_Fire", Vec3D(0.0f, 0.0f, 0.0f));
    // Over the canvas's whole working area.
    const Vec2D area = Canvas().workingResolution;
    fire->GetTransform()->SetLocalScale(Vec3D(area.x / fireWidth, area.y / fireHeight, 1.0f));
    SpriteRenderer2D background;
    background.spritePath = FireFrame(1);
    // Below everything else on the canvas, whichever starts first.
    background.setLayer(-1);
    fire->AddComponent(background);
    AddText(*canvas, "Title", Vec3D(0.0f, 380.0f, 0.0f), "Quillmere", 140.0f);

    GameObject* menuObject = AddPage(*canvas, "MainMenu", true);
    // Named only: the menu stores the six frames by their paths; the plug-in cycles all twelve.
    std::array<Texture, 6> frames;
    for (int k = 0; k < 6; ++k)
        frames[static_cast<std::size_t>(k)].SetFilePath(FireFrame(k + 1));
    MainMenu prototype;
    prototype.fps = 12.0f;
    prototype.fire1 = &frames[0];
    prototype.fire2 = &frames[1];
    prototype.fire3 = &frames[2];
    prototype.fire4 = &frames[3];
    prototype.fire5 = &frames[4];
    prototype.fire6 = &frames[5];
    auto* menu = static_cast<MainMenu*>(menuObject->AddComponent(prototype));
    // The menu's sounds, one at a time.
    menuObject->AddComponent(OneShotSource(menuClick));
    TypeData* text = VesperEngine::RTTISys().LookupType<std::string>();
    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {"PlayGame", "Play", "loadLevel"}, {"m_HowToPlay", "How to play", "loadHowToPlay"},
        {"m_Options", "Options", "loadOptions"}, {"m_Credits", "Credits", "loadCredits"}, {"m_Quit", "Quit", "quitGame"}};
    float y = 100.0f;
    std::vector<InteractiveWidget*> column;
    for (const auto& [name, words, method] : buttons)
    {
        column.push_back(AddMenuButton(*menuObject, name, Vec3D(0.0f, y, 0.0f), words, menu,
                                       std::string(method) == "loadLevel" ? CallOf(menu, method, {{text, hubLevel}})
                                                                          : CallOf(menu, method)));
        y -= 120.0f;
    }
    LinkColumn(column);

    GameObject* howToPlay = AddPage(*canvas, "HowToPlay", false);
    const char* lines[] = {"Run with WASD or the left stick", "Jump with Space or pad A",
                           "Swing from the lanterns to the light", "Pause with P or Escape"};
    y = 180.0f;
    for (std::size_t k = 0; k < std::size(lines); ++k)
    {
        AddText(*howToPlay, "How To Play Line " + std::to_string(k + 1), Vec3D(0.0f, y, 0.0f), lines[k], 56.0f);
        y -= 90.0f;
    }
    AddMenuButton(*howToPlay, "h_Back", Vec3D(0.0f, -380.0f, 0.0f), "Back", menu, CallOf(menu, "returnToMainMenu"));
    AddOptionsPage(*canvas, menu);
    AddCreditsPage(*canvas, menu);

    // The pages fade through it: clear until a page operation, over everything on the canvas.
    const float cover = std::max(area.x, area.y) / 16.0f;
    AddMenuSprite(*canvas, "transitionBG", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(cover, cover, 1.0f), "data/images/default.png",
                  Color(0.0f, 0.0f, 0.0f, 0.0f), 10);

    AudioSource music;
    music.soundPath = "data/sounds/music_bed.ogg";
    music.loop = true;
    music.playOnAwake = true;
    music.spatialBlend = 0.0f;
    music.volume = 0.6f;
    AddObject(level->root, "BGM", Vec3D(0.0f, 0.0f, 0.0f))->AddComponent(music);

    const bool written =
        Serializer::saveLevelToFile(level, (dataFolder / "levels" / fs::path(mainMenuLevel).filename()).string());
    delete level;
    return written;
}

// [SECTION] Models

// A vertex of a primitive: position, normal, texture coordinates and tangent, no bones.
Vertex MakeVertex(const Vec3D& position, const Vec3D& normal, float u, float v, const Vec3D& tangent)
{
    Vertex vertex;
    vertex.position = position;
    vertex.normal = normal;
    vertex.texCoords = Vec2D(u, v);
    vertex.tangent = tangent;
    return vertex;
}

// Appends the triangle (a, b, c) to the index list and the face list with its normal.
void AddTriangle(Mesh& mesh, unsigned int a, unsigned int b, unsigned int c)
{
    mesh.m_indices.insert(mesh.m_indices.end(), {a, b, c});
    Meshfaces face;
    face.mInd[0] = a;
    face.mInd[1] = b;
    face.mInd[2] = c;
    const Vec3D& p0 = mesh.m_vertices[a].position;
    Vec3D normal;
    vec3Normalize(normal, vec3CrossProduct(mesh.m_vertices[b].position - p0, mesh.m_vertices[c].position - p0));
    face.mNormal = Vec4D(normal, 0.0f);
    mesh.m_faceMesh.push_back(face);
}

// A square of edge 2 * half facing normal, centred on centre; tangent runs along u, t x b = normal.
void AddQuad(Mesh& mesh, const Vec3D& centre, const Vec3D& normal, const Vec3D& tangent, const Vec3D& bitangent,
             float half)
{
    const auto first = static_cast<unsigned int>(mesh.m_vertices.size());
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& corner : corners)
        mesh.m_vertices.push_back(MakeVertex(centre + tangent * (corner[0] * half) + bitangent * (corner[1] * half),
                                             normal, (corner[0] + 1.0f) * 0.5f, (corner[1] + 1.0f) * 0.5f, tangent));
    AddTriangle(mesh, first, first + 1, first + 2);
    AddTriangle(mesh, first, first + 2, first + 3);
}

// A sphere of radius on the origin in stacks from pole to pole and slices round, appended to mesh.
void AddSphere(Mesh& mesh, float radius, int stacks, int slices)
{
    const auto first = static_cast<unsigned int>(mesh.m_vertices.size());
    const double pi = 3.14159265358979323846;
    for (int i = 0; i <= stacks; ++i)
        for (int j = 0; j <= slices; ++j)
        {
            const double theta = pi * i / stacks;
            const double phi = 2.0 * pi * j / slices;
            const Vec3D normal(static_cast<float>(std::sin(theta) * std::cos(phi)), static_cast<float>(std::cos(theta)),
                               static_cast<float>(std::sin(theta) * std::sin(phi)));
            const Vec3D tangent(static_cast<float>(-std::sin(phi)), 0.0f, static_cast<float>(std::cos(phi)));
            mesh.m_vertices.push_back(MakeVertex(normal * radius, normal, static_cast<float>(j) / slices,
                                                 1.0f - static_cast<float>(i) / stacks, tangent));
        }
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j)
        {
            const auto at = [&](int stack, int slice) {
                return first + static_cast<unsigned int>(stack * (slices + 1) + slice);
            };
            // The triangles that would collapse onto a pole are left out.
            if (i != stacks - 1)
                AddTriangle(mesh, at(i, j), at(i + 1, j + 1), at(i + 1, j));
            if (i != 0)
                AddTriangle(mesh, at(i, j), at(i, j + 1), at(i + 1, j + 1));
        }
}

// Writes a model built in memory below folder as name.qx, with its asset path.
bool WriteModel(Model& model, const fs::path& folder, const std::string& name, const std::string& assetPath)
{
    model.SetAssetPath(assetPath);
    FBXQXSerializer writer(name, folder.string());
    writer.WriteModel(model);
    return writer.Close();
}

// The built-in primitives at engine scale: a cube of edge 100, a plane of 100 x 100 facing +Y
// and a sphere of radius 50, each one mesh with normals, texture coordinates and tangents.
bool WritePrimitives(const fs::path& dataFolder)
{
    const fs::path folder = dataFolder / "primitives";
    constexpr float half = 50.0f;
    const Vec3D x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);

    Model cube;
    Mesh& cubeMesh = cube.GetRootNode().m_meshes.emplace_back();
    const Vec3D sides[6][3] = {{x, -z, y}, {-x, z, y}, {y, x, -z}, {-y, x, z}, {z, x, y}, {-z, -x, y}};
    for (const auto& side : sides)
        AddQuad(cubeMesh, side[0] * half, side[0], side[1], side[2], half);

    Model plane;
    AddQuad(plane.GetRootNode().m_meshes.emplace_back(), Vec3D(), y, x, -z, half);

    Model sphere;
    AddSphere(sphere.GetRootNode().m_meshes.emplace_back(), half, 12, 24);

    std::error_code error;
    fs::create_directories(folder, error);
    return !error && WriteModel(cube, folder, "Cube", "data/primitives/Cube.qx") &&
           WriteModel(plane, folder, "Plane", "data/primitives/Plane.qx") &&
           WriteModel(sphere, folder, "Sphere", "data/primitives/Sphere.qx");
}

// Three meshes side by side in one model, a box, a ball and a tile, so the material editor has a
// list of meshes to choose from, each with its own materials.
bool WriteThreeMeshModel(const fs::path& dataFolder)
{
    const std::string name = "ThreeMeshes";
    const fs::path folder = dataFolder / "model" / name;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return false;
    const Vec3D x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    Model model;
    std::vector<Mesh>& meshes = model.GetRootNode().m_meshes;
    Mesh& box = meshes.emplace_back();
    const Vec3D sides[6][3] = {{x, -z, y}, {-x, z, y}, {y, x, -z}, {-y, x, z}, {z, x, y}, {-z, -x, y}};
    for (const auto& side : sides)
        AddQuad(box, side[0] * 25.0f - x * 70.0f, side[0], side[1], side[2], 25.0f);
    Mesh& ball = meshes.emplace_back();
    AddSphere(ball, 25.0f, 8, 16);
    Mesh& tile = meshes.emplace_back();
    AddQuad(tile, x * 70.0f, y, x, -z, 25.0f);
    return WriteModel(model, folder, name, "data/model/" + name + "/" + name + ".qx");
}

// A bar of two bones, 20 x 100 x 20 standing on the origin: node 0 (bone 0) at its foot holds
// the mesh, node 1 (bone 1) at half height bends the upper half about z and back in one clip of
// ten keys, with one DDS texture beside the file.
bool WriteTwoBoneModel(const fs::path& dataFolder)
{
    const std::string name = "TwoBone";
    const fs::path folder = dataFolder / "model" / name;
    std::error_code error;
    fs::create_directories(folder.parent_path(), error);
    if (error)
        return false;

    Model model;
    NodeHierarchy& root = model.GetRootNode();
    root.m_nodeIndexRef = 0;
    Mesh& mesh = root.m_meshes.emplace_back();
    NodeHierarchy& joint = root.m_children.emplace_back();
    joint.m_nodeIndexRef = 1;
    mtx44Translate(joint.m_transform, 0.0f, 50.0f, 0.0f);

    const Vec3D x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    const float width = 10.0f;
    const Vec3D sides[4][2] = {{z, x}, {x, -z}, {-z, -x}, {-x, z}};
    for (int segment = 0; segment < 2; ++segment)
        for (const auto& side : sides)
        {
            const Vec3D centre = side[0] * width + y * (25.0f + 50.0f * segment);
            const auto first = static_cast<unsigned int>(mesh.m_vertices.size());
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const auto& corner : corners)
            {
                Vertex vertex = MakeVertex(centre + side[1] * (corner[0] * width) + y * (corner[1] * 25.0f), side[0],
                                           (corner[0] + 1.0f) * 0.5f, (segment + (corner[1] + 1.0f) * 0.5f) * 0.5f,
                                           side[1]);
                // Weights by height: the foot follows bone 0, the top bone 1, the middle both.
                const float heightShare = vertex.position.y / 100.0f;
                vertex.AddData(0, 1.0f - heightShare);
                vertex.AddData(1, heightShare);
                mesh.m_vertices.push_back(vertex);
            }
            AddTriangle(mesh, first, first + 1, first + 2);
            AddTriangle(mesh, first, first + 2, first + 3);
        }

    constexpr int textureSize = 16;
    std::vector<unsigned char> pixels(textureSize * textureSize * 3);
    for (int row = 0; row < textureSize; ++row)
        for (int column = 0; column < textureSize; ++column)
        {
            const bool light = ((row / 4) + (column / 4)) % 2 == 0;
            unsigned char* pixel = &pixels[static_cast<std::size_t>((row * textureSize + column) * 3)];
            pixel[0] = light ? 220 : 60;
            pixel[1] = light ? 180 : 40;
            pixel[2] = light ? 120 : 30;
        }
    fs::create_directories(folder, error);
    const std::string texturePath = "data/model/" + name + "/" + name + ".dds";
    if (error || !SaveImageDDS((folder / (name + ".dds")).string(), textureSize, textureSize, 3, pixels.data()))
        return false;
    Texture texture;
    texture.SetFilePath(texturePath);
    Materials material;
    material.image = &texture;
    mesh.m_textures.push_back(material);

    Animation clip;
    clip.m_tps = 25.0;
    clip.m_durationTicks = 9.0;
    clip.m_durationReal = 9.0 / 25.0;
    AnimationChannel foot;
    foot.m_boneAssoc = 0;
    AnimationChannel bend;
    bend.m_boneAssoc = 1;
    for (int key = 0; key < 10; ++key)
    {
        const double tick = key;
        foot.m_posKeys.push_back({tick, Vec3D()});
        foot.m_scaleKeys.push_back({tick, Vec3D(1.0f, 1.0f, 1.0f)});
        foot.m_rotKeys.push_back({tick, Quaternion4D()});
        // Up to 60 degrees and back.
        const double angle = (60.0 * 3.14159265358979323846 / 180.0) * std::sin(3.14159265358979323846 * key / 9.0);
        bend.m_posKeys.push_back({tick, Vec3D(0.0f, 50.0f, 0.0f)});
        bend.m_scaleKeys.push_back({tick, Vec3D(1.0f, 1.0f, 1.0f)});
        bend.m_rotKeys.push_back(
            {tick, Quaternion4D(0.0f, 0.0f, static_cast<float>(std::sin(angle / 2)), static_cast<float>(std::cos(angle / 2)))});
    }
    clip.m_channels[0] = foot;
    clip.m_channels[1] = bend;
    model.GetAnimations().push_back(clip);
    Mtx44 footOffset, jointOffset;
    mtx44Translate(jointOffset, 0.0f, -50.0f, 0.0f);
    model.GetBoneOffsets() = {footOffset, jointOffset};
    model.setGotAnim(true);
    model.SetGotBone(true);
    const bool written = WriteModel(model, folder, name, "data/model/" + name + "/" + name + ".qx");
    // The texture lives on the stack: the model must not keep it.
    mesh.m_textures.clear();
    return written;
}

// [SECTION] The butterfly

constexpr const char* butterflyFolder = "model/Butterfly";

// Square RGB pixels of size made by colour(d), d being the distance from the centre, 0 there
// and 1 at the middle of an edge.
std::vector<unsigned char> RadialPixels(int size, const std::function<std::array<unsigned char, 3>(float)>& colour)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size * size * 3));
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
        {
            const float dx = (column + 0.5f) / size * 2.0f - 1.0f, dy = (row + 0.5f) / size * 2.0f - 1.0f;
            const std::array<unsigned char, 3> rgb = colour(std::sqrt(dx * dx + dy * dy));
            std::copy(rgb.begin(), rgb.end(), &pixels[static_cast<std::size_t>((row * size + column) * 3)]);
        }
    return pixels;
}

// The butterfly the guide swarm and the flocks are made of, at the engine's scale: a round body
// of radius 4 between two wing quads 16 across, spanning 36, in one mesh, with a wing texture
// and a warm glow texture beside the file.
bool WriteButterflyModel(const fs::path& dataFolder)
{
    const fs::path folder = dataFolder / butterflyFolder;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return false;
    Model model;
    Mesh& mesh = model.GetRootNode().m_meshes.emplace_back();
    AddSphere(mesh, 4.0f, 6, 12);
    const Vec3D x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    for (float side : {-1.0f, 1.0f})
        AddQuad(mesh, x * (10.0f * side), y, x, -z, 8.0f);

    const auto toByte = [](float value) {
        return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    // Pale gold at the root of the wing, deepening to amber at its rim.
    const std::vector<unsigned char> wing = RadialPixels(32, [&](float d) {
        return std::array<unsigned char, 3>{toByte(0.95f - 0.15f * d), toByte(0.80f - 0.35f * d), toByte(0.45f - 0.30f * d)};
    });
    // Bright in the middle and fading out, so the glow gathers on the body.
    const std::vector<unsigned char> glow = RadialPixels(32, [&](float d) {
        const float light = 1.0f - 0.8f * std::min(d, 1.0f);
        return std::array<unsigned char, 3>{toByte(light), toByte(light * 0.9f), toByte(light * 0.6f)};
    });
    return SaveImagePNG((folder / "Butterfly.png").string(), 32, 32, 3, wing.data()) &&
           SaveImagePNG((folder / "ButterflyGlow.png").string(), 32, 32, 3, glow.data()) &&
           WriteModel(model, folder, "Butterfly", "data/" + std::string(butterflyFolder) + "/Butterfly.qx");
}

// The butterfly archetype the plug-in makes its swarms of: a root whose first child shows the
// butterfly, its mesh 0 with the wings as material 0 and the glow the behaviours drive as
// material 1, seen from both sides.
bool WriteButterflyArchetype(const fs::path& dataFolder)
{
    GameObject root;
    root.SetName("ButterflyTrail");
    root.AddComponent<Transform>();
    const std::string modelPath = "data/" + std::string(butterflyFolder) + "/Butterfly.qx";
    GameObject* body = AddModelObject(root, "Butterfly", Vec3D(), modelPath.c_str(), Vec3D(1.0f, 1.0f, 1.0f));
    auto* renderer = body->GetComponent<MeshRenderer>();
    RegisteredMember<bool>(*renderer, "showBackFaces") = true;

    Texture wing, glow;
    wing.SetFilePath("data/" + std::string(butterflyFolder) + "/Butterfly.png");
    glow.SetFilePath("data/" + std::string(butterflyFolder) + "/ButterflyGlow.png");
    ShaderPair set;
    set.ID = 0;
    Materials wings;
    wings.image = &wing;
    wings.type = _DIFFUSE;
    Materials shine;
    shine.image = &glow;
    shine.type = _EMISSIVE;
    // The guide swarm's start glow.
    shine.emission = 2.0f;
    set.sdr.texVec = {wings, shine};
    auto& sets = RegisteredMember<std::vector<ShaderPair>>(*renderer, "mMaterials");
    sets.push_back(set);

    std::error_code error;
    fs::create_directories(dataFolder / "Archetypes", error);
    const bool written =
        !error && Serializer::saveGameObjectToFile(&root, (dataFolder / "Archetypes" / "ButterflyTrail.vpa").string());
    // The textures live on the stack: the renderer must not keep them.
    sets.clear();
    return written;
}
// [SECTION] The editor's archetypes

constexpr const char* crateArchetype = "data/Archetypes/Crate.vpa";
constexpr const char* lampArchetype = "data/Archetypes/Lamp.vpa";

// A root with one child, the lid, and nothing drawn: the test level's views tell its cube from
// others of the same model, so the crate's copies there stay invisible.
void FillCrate(GameObject& object)
{
    AddObject(object, "Lid", Vec3D(0.0f, 55.0f, 0.0f));
}

// A slim post with a flower on top, whose flock (of no butterflies) is kept around that flower:
// a component that refers to its own object's child.
void FillLamp(GameObject& object)
{
    AddModelObject(object, "Post", Vec3D(0.0f, 100.0f, 0.0f), "data/primitives/Cube.qx", Vec3D(0.2f, 2.0f, 0.2f));
    GameObject* flower =
        AddModelObject(object, "Flower", Vec3D(0.0f, 220.0f, 0.0f), "data/primitives/Sphere.qx", Vec3D(0.4f, 0.4f, 0.4f));
    ButterflyFlock flock;
    flock.target = flower;
    flock.num = 0;
    object.AddComponent(flock);
}

void AddArchetypeCopies(GameObject& root)
{
    struct Copy
    {
        const char* name;
        Vec3D position;
        void (*fill)(GameObject&);
        const char* archetype;
    };
    const Copy copies[] = {
        {"Crate A", Vec3D(300.0f, 50.0f, -300.0f), FillCrate, crateArchetype},
        {"Crate B", Vec3D(450.0f, 50.0f, -300.0f), FillCrate, crateArchetype},
    };
    for (const Copy& copy : copies)
    {
        GameObject* object = AddObject(root, copy.name, copy.position);
        copy.fill(*object);
        RegisteredMember<std::string>(*object, "archetypePath") = copy.archetype;
    }
}

// A 128 x 128 preview beside the archetype file: a light square on a dark ground, tinted.
bool WriteArchetypePreview(const fs::path& file, unsigned char red, unsigned char green, unsigned char blue)
{
    constexpr int size = 128;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size * size * 3));
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
        {
            const bool inside = row >= 24 && row < 104 && column >= 24 && column < 104;
            unsigned char* pixel = &pixels[static_cast<std::size_t>((row * size + column) * 3)];
            pixel[0] = inside ? red : 40;
            pixel[1] = inside ? green : 40;
            pixel[2] = inside ? blue : 48;
        }
    return SaveImageDDS(Archetype::PreviewPath(file.string()), size, size, 3, pixels.data());
}

bool WriteEditorArchetypes(const fs::path& dataFolder)
{
    struct Written
    {
        const char* path;
        const char* name;
        void (*fill)(GameObject&);
        unsigned char colour[3];
    };
    const Written archetypes[] = {
        {crateArchetype, "Crate", FillCrate, {200, 150, 90}},
        {lampArchetype, "Lamp", FillLamp, {230, 220, 120}},
    };
    std::error_code error;
    fs::create_directories(dataFolder / "Archetypes", error);
    for (const Written& archetype : archetypes)
    {
        GameObject root;
        root.SetName(archetype.name);
        root.AddComponent<Transform>();
        archetype.fill(root);
        const fs::path file = dataFolder / fs::path(archetype.path).lexically_relative("data");
        if (error || !Serializer::saveGameObjectToFile(&root, file.string()) ||
            !WriteArchetypePreview(file, archetype.colour[0], archetype.colour[1], archetype.colour[2]))
            return false;
    }
    return true;
}

// [SECTION] The player's figure and the hub

// Avenna, about 100 units tall and facing +z, made of boxes on a skeleton of 69 nodes numbered
// in pre-order: hips 0, spine 1, chest 2, neck 3, head 4, the two headband chains 5-14 and
// 15-24, the left arm 25-30 ending in its hand (30), the right hand 31 with its forearm, upper
// arm and shoulder 32-34, the legs 35-40 and 41-46, a cloak chain 47-67 and the trail anchor 68
// at the small of the back. Every node is a bone with translation keys only.
constexpr int avennaNodes = 69;
constexpr double avennaFrame = 0.033334;
constexpr int avennaFrames = 431;

struct FigureNode
{
    int parent;
    Vec3D bind; // model space
};

std::vector<FigureNode> AvennaSkeleton()
{
    std::vector<FigureNode> nodes(avennaNodes);
    const auto set = [&](int i, int parent, Vec3D at) { nodes[i] = {parent, at}; };
    set(0, -1, Vec3D(0, 50, 0));
    set(1, 0, Vec3D(0, 62, 0));
    set(2, 1, Vec3D(0, 75, 0));
    set(3, 2, Vec3D(0, 85, 0));
    set(4, 3, Vec3D(0, 92, 0));
    // The headband's two tails trail back from the head.
    for (int k = 0; k < 10; ++k)
    {
        set(5 + k, k == 0 ? 4 : 4 + k, Vec3D(-2.0f, 95.0f - k * 1.5f, -8.0f - k * 3.0f));
        set(15 + k, k == 0 ? 4 : 14 + k, Vec3D(2.0f, 95.0f - k * 1.5f, -8.0f - k * 3.0f));
    }
    set(25, 2, Vec3D(9, 82, 0));
    set(26, 25, Vec3D(13, 80, 0));
    set(27, 26, Vec3D(15, 68, 0));
    set(28, 27, Vec3D(16, 57, 0));
    set(29, 28, Vec3D(16, 54, 0));
    set(30, 29, Vec3D(16, 51, 0));
    set(31, 2, Vec3D(-16, 51, 0));
    set(32, 2, Vec3D(-15, 68, 0));
    set(33, 2, Vec3D(-13, 80, 0));
    set(34, 2, Vec3D(-9, 82, 0));
    for (int side = 0; side < 2; ++side)
    {
        const float x = side == 0 ? 6.0f : -6.0f;
        const int first = 35 + side * 6;
        const float heights[6] = {48, 26, 5, 3, 2, 1};
        for (int k = 0; k < 6; ++k)
            set(first + k, k == 0 ? 0 : first + k - 1, Vec3D(x, heights[k], k < 3 ? 0.0f : 2.0f + 3.0f * k));
    }
    for (int k = 0; k < 21; ++k)
        set(47 + k, k == 0 ? 2 : 46 + k, Vec3D(0.0f, 80.0f - k * 2.0f, -7.0f - k * 0.3f));
    set(68, 0, Vec3D(0, 55, -8));
    return nodes;
}

// The figure's pose at a frame: offsets in model space of the moving nodes from their bind
// places, each window of the track table with a pose of its own.
struct FigurePose
{
    float bob = 0.0f, crouch = 0.0f, legSwing = 0.0f, armSwing = 0.0f, armsUp = 0.0f, lean = 0.0f;
};

FigurePose AvennaPose(double frame)
{
    const auto cycle = [frame](double start, double length) {
        return static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * (frame - start) / length));
    };
    const auto ramp = [frame](double start, double end) {
        return static_cast<float>(std::clamp((frame - start) / (end - start), 0.0, 1.0));
    };
    FigurePose pose;
    if (frame < 20.5) // Run
    {
        pose.legSwing = 14.0f * cycle(0, 20);
        pose.armSwing = -10.0f * cycle(0, 20);
        pose.bob = 2.0f * std::fabs(cycle(0, 20));
        pose.lean = 6.0f;
    }
    else if (frame < 57) // the two running jumps: lift, hang, fall, rise
    {
        const double start = frame < 39 ? 20.5 : 39;
        const float side = frame < 39 ? 1.0f : -1.0f;
        pose.legSwing = side * 10.0f;
        pose.armsUp = 12.0f * ramp(start, start + 8);
        pose.crouch = 6.0f * (1.0f - ramp(start, start + 4));
    }
    else if (frame < 90) // Walk
    {
        pose.legSwing = 8.0f * cycle(57, 32);
        pose.armSwing = -5.0f * cycle(57, 32);
        pose.bob = std::fabs(cycle(57, 32));
    }
    else if (frame < 120.5) // IdleTense
    {
        pose.bob = 0.8f * cycle(90, 30);
        pose.crouch = 2.0f;
    }
    else if (frame < 168) // the standing jump's lift to frame 128; from there the relaxed idle
    {
        // The idle's window also holds the standing jump's hang and landing (to 140) and the
        // grapple (from 152.5): the arms stay down, and the jump reads by its crouch and legs.
        if (frame < 128)
            pose.crouch = 8.0f * cycle(120.5, 15);
        else
            pose.bob = 0.5f * cycle(128, 40);
        if (frame < 140)
        {
            pose.armsUp = 4.0f * ramp(120.5, 128);
            pose.legSwing = 6.0f * ramp(120.5, 128) * (1.0f - ramp(134, 140));
        }
        pose.armSwing = frame >= 140 ? 2.0f * cycle(140, 28) : 0.0f;
    }
    else if (frame < 229) // FwdSwing, BakSwing: hands up on the rope, legs swinging
    {
        pose.armsUp = 22.0f;
        pose.legSwing = 12.0f * cycle(168, 60);
    }
    else if (frame < 268) // LaunchLanding
        pose.crouch = 10.0f * std::sin(3.14159265358979323846 * ramp(230, 267));
    else if (frame < 285) // Deathfall
    {
        pose.crouch = 20.0f * ramp(270, 278);
        pose.lean = 25.0f * ramp(270, 284);
    }
    else if (frame < 318) // the high fall: arms out, legs apart, then the heavy landing
    {
        pose.armsUp = 10.0f + 4.0f * cycle(292, 10);
        pose.legSwing = 6.0f * cycle(285, 16);
        pose.crouch = frame > 302 ? 14.0f * std::sin(3.14159265358979323846 * ramp(302.5, 317.5)) : 0.0f;
    }
    else if (frame < 408) // Respawn: up from a crouch
    {
        pose.crouch = 25.0f * (1.0f - ramp(320, 380));
        pose.armsUp = 6.0f * (1.0f - ramp(360, 407.5));
    }
    else // CollideFall
    {
        pose.lean = -20.0f * ramp(410, 420);
        pose.crouch = 12.0f * ramp(415, 430);
    }
    return pose;
}

// The model-space offset of node i in pose.
Vec3D AvennaOffset(int i, const FigurePose& pose)
{
    const bool upper = i >= 1 && i <= 34;
    const bool leftLeg = i >= 35 && i <= 40, rightLeg = i >= 41 && i <= 46;
    const bool leftArm = i >= 26 && i <= 30, rightArm = i >= 31 && i <= 33;
    Vec3D offset(0.0f, pose.bob - pose.crouch, 0.0f);
    if (leftLeg || rightLeg)
    {
        // The feet stay on the floor as the hips sink; the swing moves them forward and back.
        const float share = (i - (leftLeg ? 35 : 41)) / 5.0f;
        offset.y = (pose.bob - pose.crouch) * (1.0f - share);
        offset.z = (leftLeg ? pose.legSwing : -pose.legSwing) * share;
    }
    if (upper)
        offset.z += pose.lean * (i <= 4 ? i / 4.0f : 1.0f) * 0.5f;
    if (leftArm || rightArm)
    {
        const float reach = leftArm ? (i - 25) / 5.0f : (34 - i) / 3.0f;
        offset.z += (leftArm ? pose.armSwing : -pose.armSwing) * reach;
        offset.y += pose.armsUp * 2.0f * reach;
    }
    return offset;
}

// A box from low to high on bone, appended to mesh.
void AddFigureBox(Mesh& mesh, const Vec3D& low, const Vec3D& high, int bone)
{
    const Vec3D centre = (low + high) * 0.5f;
    const Vec3D half = (high - low) * 0.5f;
    const Vec3D x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    const Vec3D faces[6][3] = {{x, -z, y}, {-x, z, y}, {y, x, -z}, {-y, x, z}, {z, x, y}, {-z, -x, y}};
    const auto along = [&](const Vec3D& axis) { return std::fabs(axis.x) * half.x + std::fabs(axis.y) * half.y + std::fabs(axis.z) * half.z; };
    for (const auto& face : faces)
    {
        const auto first = static_cast<unsigned int>(mesh.m_vertices.size());
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& corner : corners)
        {
            Vertex vertex = MakeVertex(centre + face[0] * along(face[0]) + face[1] * (corner[0] * along(face[1])) +
                                           face[2] * (corner[1] * along(face[2])),
                                       face[0], (corner[0] + 1.0f) * 0.5f, (corner[1] + 1.0f) * 0.5f, face[1]);
            vertex.AddData(bone, 1.0f);
            mesh.m_vertices.push_back(vertex);
        }
        AddTriangle(mesh, first, first + 1, first + 2);
        AddTriangle(mesh, first, first + 2, first + 3);
    }
}

// A capsule-like limb between two points on bone: a box along the segment, rounded at its ends
// by two smaller boxes.
void AddFigureLimb(Mesh& mesh, const Vec3D& a, const Vec3D& b, float radius, int bone)
{
    Vec3D low(std::min(a.x, b.x) - radius, std::min(a.y, b.y), std::min(a.z, b.z) - radius);
    Vec3D high(std::max(a.x, b.x) + radius, std::max(a.y, b.y), std::max(a.z, b.z) + radius);
    AddFigureBox(mesh, low, high, bone);
    const Vec3D cap(radius * 0.7f, radius * 0.7f, radius * 0.7f);
    AddFigureBox(mesh, low + Vec3D(radius * 0.3f, -radius * 0.7f, radius * 0.3f),
                 Vec3D(high.x - radius * 0.3f, low.y, high.z - radius * 0.3f), bone);
    AddFigureBox(mesh, Vec3D(low.x + radius * 0.3f, high.y, low.z + radius * 0.3f),
                 high - Vec3D(radius * 0.3f, -radius * 0.7f, radius * 0.3f), bone);
}

bool WriteAvennaModel(const fs::path& dataFolder)
{
    const std::string name = "Avenna";
    const fs::path folder = dataFolder / "model" / name;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return false;
    const std::vector<FigureNode> skeleton = AvennaSkeleton();

    Model model;
    // Pre-order: each node's children follow it, so a stack of open nodes builds the tree.
    std::vector<NodeHierarchy*> placed(avennaNodes, nullptr);
    // The root's own transform stays the identity: the pose is evaluated under it, so the hips'
    // place, which their keys give, would count twice and lift the figure off the ground.
    placed[0] = &model.GetRootNode();
    placed[0]->m_nodeIndexRef = 0;
    for (int i = 1; i < avennaNodes; ++i)
    {
        NodeHierarchy& parent = *placed[static_cast<std::size_t>(skeleton[i].parent)];
        NodeHierarchy& node = parent.m_children.emplace_back();
        node.m_nodeIndexRef = i;
        mtx44Translate(node.m_transform, skeleton[i].bind - skeleton[skeleton[i].parent].bind);
        placed[i] = &node;
    }

    Mesh& mesh = model.GetRootNode().m_meshes.emplace_back();
    AddFigureBox(mesh, Vec3D(-9, 44, -6), Vec3D(9, 58, 6), 0);   // hips
    AddFigureBox(mesh, Vec3D(-10, 58, -6), Vec3D(10, 72, 6), 1); // waist
    AddFigureBox(mesh, Vec3D(-12, 72, -7), Vec3D(12, 85, 7), 2); // chest
    AddFigureLimb(mesh, Vec3D(0, 85, 0), Vec3D(0, 88, 0), 3.0f, 3);
    AddFigureBox(mesh, Vec3D(-6, 88, -6), Vec3D(6, 100, 6), 4); // head
    AddFigureBox(mesh, Vec3D(-6.5f, 94.0f, -6.5f), Vec3D(6.5f, 96.0f, 6.5f), 4); // the headband
    for (int k = 0; k < 10; ++k)
        for (int tail = 0; tail < 2; ++tail)
        {
            const Vec3D at = skeleton[5 + tail * 10 + k].bind;
            AddFigureBox(mesh, at - Vec3D(0.8f, 0.6f, 1.5f), at + Vec3D(0.8f, 0.6f, 1.5f), 5 + tail * 10 + k);
        }
    AddFigureLimb(mesh, skeleton[27].bind, skeleton[26].bind, 3.5f, 26);
    AddFigureLimb(mesh, skeleton[28].bind, skeleton[27].bind, 3.0f, 27);
    AddFigureBox(mesh, skeleton[30].bind - Vec3D(2.5f, 3.0f, 2.5f), skeleton[30].bind + Vec3D(2.5f, 3.0f, 2.5f), 30);
    AddFigureLimb(mesh, skeleton[32].bind, skeleton[33].bind, 3.5f, 33);
    AddFigureLimb(mesh, skeleton[31].bind + Vec3D(0, 5, 0), skeleton[32].bind, 3.0f, 32);
    AddFigureBox(mesh, skeleton[31].bind - Vec3D(2.5f, 3.0f, 2.5f), skeleton[31].bind + Vec3D(2.5f, 3.0f, 2.5f), 31);
    for (int side = 0; side < 2; ++side)
    {
        const int first = 35 + side * 6;
        AddFigureLimb(mesh, skeleton[first + 1].bind, skeleton[first].bind, 4.5f, first);
        AddFigureLimb(mesh, skeleton[first + 2].bind, skeleton[first + 1].bind, 4.0f, first + 1);
        const Vec3D ankle = skeleton[first + 2].bind;
        AddFigureBox(mesh, Vec3D(ankle.x - 3.5f, 0.0f, -4.0f), Vec3D(ankle.x + 3.5f, 5.0f, 10.0f), first + 3);
    }
    for (int k = 0; k < 21; k += 3)
    {
        const Vec3D at = skeleton[47 + k].bind;
        AddFigureBox(mesh, at - Vec3D(9.0f, 3.0f, 0.8f), at + Vec3D(9.0f, 3.0f, 0.8f), 47 + k);
    }

    // Bone i's offset takes a model-space point to the bone's bind frame.
    model.GetBoneOffsets().resize(avennaNodes);
    for (int i = 0; i < avennaNodes; ++i)
        mtx44Translate(model.GetBoneOffsets()[static_cast<std::size_t>(i)], -skeleton[i].bind);

    Animation clip;
    clip.m_tps = 1.0 / avennaFrame;
    clip.m_durationTicks = avennaFrames;
    clip.m_durationReal = avennaFrames * avennaFrame;
    // A key at every tick: the sampler takes the key pair by the tick's whole number.
    constexpr int keyStep = 1;
    for (int i = 0; i < avennaNodes; ++i)
    {
        AnimationChannel& channel = clip.m_channels[i];
        channel.m_boneAssoc = i;
        channel.m_rotKeys.push_back({0.0, Quaternion4D()});
        channel.m_scaleKeys.push_back({0.0, Vec3D(1.0f, 1.0f, 1.0f)});
        const int parent = skeleton[i].parent;
        for (int frame = 0; frame <= avennaFrames; frame += keyStep)
        {
            const FigurePose pose = AvennaPose(frame);
            Vec3D local = skeleton[i].bind + AvennaOffset(i, pose);
            if (parent >= 0)
                local -= skeleton[parent].bind + AvennaOffset(parent, pose);
            channel.m_posKeys.push_back({static_cast<double>(frame), local});
        }
    }
    model.GetAnimations().push_back(clip);
    model.setGotAnim(true);
    model.SetGotBone(true);

    // Her cloth: a warm red of her own, so she stands out from the grey stone of every level.
    constexpr int clothSize = 4;
    std::vector<unsigned char> cloth(clothSize * clothSize * 3);
    for (std::size_t k = 0; k < cloth.size(); k += 3)
    {
        cloth[k] = 200;
        cloth[k + 1] = 34;
        cloth[k + 2] = 26;
    }
    // A model's textures are kept beside it as DDS files.
    if (!SaveImageDDS((folder / "AvennaCloth.dds").string(), clothSize, clothSize, 3, cloth.data()))
        return false;
    Texture texture;
    texture.SetFilePath("data/model/" + name + "/AvennaCloth.dds");
    Materials material;
    material.image = &texture;
    mesh.m_textures.push_back(material);
    const bool written = WriteModel(model, folder, name, "data/model/" + name + "/" + name + ".qx");
    // The texture lives on the stack: the model must not keep it.
    mesh.m_textures.clear();
    return written;
}

constexpr const char* avennaModel = "data/model/Avenna/Avenna.qx";

// A solid block from the cube primitive: drawn at its scale and collided with as a box.
GameObject* AddBlock(GameObject& parent, const std::string& name, const Vec3D& centre, const Vec3D& size)
{
    GameObject* block = AddModelObject(parent, name, centre, "data/primitives/Cube.qx", size * 0.01f);
    // The collider's size is in the model's units, which the object's scale turns into size.
    block->AddComponent<BoxCollider>()->size = Vec3D(100.0f, 100.0f, 100.0f);
    return block;
}

// A square lit floor of the plane primitive below parent, centred at centre and reaching halfSize
// every way: the "Ground" object every level's other blocks are put under.
GameObject* AddFloor(GameObject& parent, const Vec3D& centre, float halfSize)
{
    GameObject* ground = AddObject(parent, "Ground", centre);
    // The plane primitive is 100 across.
    const float across = halfSize / 50.0f;
    AddModelObject(*ground, "Floor", Vec3D(0.0f, 0.0f, 0.0f), "data/primitives/Plane.qx", Vec3D(across, 1.0f, across));
    // The plane has no thickness to stand on: a box of the floor's size under it.
    GameObject* below = AddObject(*ground, "FloorCollider", Vec3D(0.0f, -50.0f, 0.0f));
    below->GetTransform()->SetLocalScale(Vec3D(2.0f * halfSize, 100.0f, 2.0f * halfSize));
    below->AddComponent<BoxCollider>();
    return ground;
}

// The player's mass. The rope's pull toward its lantern is 39 * speed^2 * frame time, acting for
// one physics step, so it holds a circle of radius mass / (39 * physics step): at 48.75 that is
// the rope length the swing eases toward. A lighter body flies off the rope within frames.
constexpr float playerRopeLength = 300.0f;
constexpr float playerMass = 39.0f * fixedPhysicsStep * playerRopeLength;

// A force tunable of the player as it would be for a body of mass 1: every push on the player
// divides by her mass, so her running, jumping and steering stay as they were tuned.
constexpr float PlayerForce(float massOneValue)
{
    return massOneValue * playerMass;
}

// A running jump carries a share of the take-off speed forward. The jump pushes with that speed
// times the carry times 100000 for one physics step, so the carry that adds share * speed is
// share * mass / (100000 * step); the plain share would fling her dozens of times her speed.
constexpr float PlayerJumpCarry(float share)
{
    return share * playerMass / (100000.0f * fixedPhysicsStep);
}

// The player object as every level holds it: the controller with its body, capsule and voice,
// and the children the controller looks for. The camera is moved in from the level's default.
GameObject* AddPlayer(Level& level, const Vec3D& position, GameObject* camera)
{
    GameObject* avenna = AddObject(level.root, "Avenna", position);
    RegisteredMember<std::string>(*avenna, "tag") = "Player";
    auto* controller = avenna->AddComponent<ThirdPersonController>();
    controller->moveAcceleration = PlayerForce(controller->moveAcceleration);
    controller->airSpeedWhileFloating = PlayerForce(controller->airSpeedWhileFloating);
    // A jump rises about 180, a little under twice her height, and a running jump with the
    // forward key held carries about 600: over Kite's gaps of 200, onto the next platform. The
    // defaults rose about 580 and carried about 3000 under this body's air drag.
    controller->jumpStrength = PlayerForce(2.76f);
    controller->moveSpeed = PlayerForce(0.64f);
    controller->horiVeloPercAddedToJump = PlayerJumpCarry(controller->horiVeloPercAddedToJump);
    controller->swingIdealLength = playerRopeLength;
    // The rope's pull grows with speed alone, so at the swing's turn-arounds nothing holds her
    // weight: a tenth of the overshoot taken back each frame keeps her from sinking swing by swing.
    controller->resistIfRopeTooLong = 0.1f;
    auto* body = avenna->AddComponent<Rigidbody3D>();
    body->mass = playerMass;
    // As on the ground, where the level starts her: the first jump rises as every later one.
    body->gravityScale = controller->idealGravityScale;
    body->drag = controller->dragOnGround;
    // The capsule's foot is 40 below the object's origin, well inside the 50-unit ground ray.
    CapsuleCollider capsule;
    capsule.radius = 20.0f;
    capsule.height = 80.0f;
    avenna->AddComponent(capsule);
    // Her steps, jumps, landings and the reel's launch.
    avenna->AddComponent(OneShotSource());

    // Off the root's list first: the level's root holds its objects by that list alone.
    level.GetRootGameObjectList().remove(camera);
    avenna->AddChildren(camera);
    camera->SetName("PlayerCamera");
    camera->RemoveComponent(camera->GetComponent<LightComponent>());
    // Where the camera's arm holds it at rest, in her own frame, which the levels turn half round
    // to face +z: behind her and above her pivot, looking the way she faces.
    camera->GetTransform()->SetLocalPosition(Vec3D(0.0f, 70.0f, 415.0f));
    camera->GetTransform()->SetLocalRotation(Vec3D(0.0f, 0.0f, 0.0f));
    camera->AddComponent<PlayerCamera>();
    camera->AddComponent<AudioListener>();

    GameObject* model = AddModelObject(*avenna, "CharacterModel", Vec3D(0.0f, -40.0f, 0.0f), avennaModel,
                                       Vec3D(1.0f, 1.0f, 1.0f));
    model->AddComponent<AnimationBlendController>();
    model->AddComponent<AvennaAnimController>();
    AddObject(*avenna, "Rope", Vec3D(0.0f, 0.0f, 0.0f))->AddComponent<RopeRenderer>();
    AddObject(*avenna, "HookPosition", Vec3D(16.0f, 11.0f, 0.0f));
    AddObject(*avenna, "LandingEmitter", Vec3D(0.0f, -40.0f, 0.0f))->AddComponent<ParticleEmitter>();
    AddObject(*avenna, "Trail1", Vec3D(0.0f, 15.0f, -8.0f))->AddComponent<TrailRenderer>();
    AddObject(*avenna, "Trail2", Vec3D(-16.0f, 11.0f, 0.0f))->AddComponent<TrailRenderer>();
    return avenna;
}

// The camera of the hub: an arm of 420 (the ideal less the 5-unit pull-in each frame balancing
// its easing) at 70 above the player, a view that widens from 70 to 95 degrees between 600 and
// 1500 units a second, and 40 degrees of pitch down but 25 up: looking up further, the arm meets
// the ground and the camera sees sky over her head.
void TuneHubCamera(PlayerCamera& camera)
{
    camera.idealArmLength = 520.0f;
    camera.idealArmHeight = 70.0f;
    camera.idealFOV = 70.0f;
    camera.currentFOV = 70.0f;
    camera.maximumFOV = 95.0f;
    camera.fovVelocityLowerLimit = 600.0f;
    camera.fovVelocityUpperLimit = 900.0f;
    camera.upperVerticalRotationLimit = 25.0f;
    camera.lowerVerticalRotationLimit = 40.0f;
    camera.maxWaitingOnGround = 3.0f;
    camera.maxWaitingInAir = 1.0f;
}

// [SECTION] Level flow: screen sprites, trigger volumes, hazards, checkpoints and the wind shaft

// The reset volumes' centres lie this far below a course's floor: their tops 300 below it, so a
// fall off any edge blacks out within a second.
constexpr float pitDepth = -350.0f;
// The top of the hub's high ledge, where the grapple course and the hub end.
constexpr float highLedgeTop = 700.0f;

// A reset volume of size round centre below parent.
void AddPit(GameObject& parent, const std::string& name, const Vec3D& centre, const Vec3D& size)
{
    GameObject* pit = AddObject(parent, name, centre);
    pit->GetTransform()->SetLocalScale(size);
    pit->AddComponent<BoxCollider>()->isGhost = true;
    pit->AddComponent<ResetZone>();
}

constexpr const char* whiteImage = "data/images/default.png";
constexpr const char* kiteLevel = "data/levels/Kite.vpl";

// A black sprite of the white image over the canvas's whole working area, at alpha.
GameObject* AddScreenSprite(GameObject& canvas, const std::string& name, float alpha)
{
    GameObject* object = AddCanvasObject(canvas, name, Vec3D(0.0f, 0.0f, 0.0f));
    const Vec2D area = Canvas().workingResolution;
    const float cover = std::max(area.x, area.y) / 16.0f;
    object->GetTransform()->SetLocalScale(Vec3D(cover, cover, 1.0f));
    SpriteRenderer2D sprite;
    sprite.spritePath = whiteImage;
    sprite.color = Color(0.0f, 0.0f, 0.0f, alpha);
    // Over everything else on the canvas.
    sprite.setLayer(10);
    object->AddComponent(sprite);
    return object;
}

// A screen sprite named name below canvas with a fade to black that ends in the loading screen
// and the load of level (none when empty).
void AddLoadingFade(GameObject& canvas, const std::string& name, const std::string& level)
{
    GameObject* loading = AddScreenSprite(canvas, name, 0.0f);
    ImageFade fade;
    fade.imagePath = whiteImage;
    fade.fadeDuration = 0.5f;
    const float cover = loading->GetTransform()->GetLocalScale().x;
    fade.startScale = fade.endScale = cover;
    fade.startColor = Color(0.0f, 0.0f, 0.0f, 0.0f);
    fade.endColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    fade.loadingImagePosition = Vec2D(0.0f, 0.0f);
    fade.levelToLoad = level;
    loading->AddComponent(fade);
}

// The screen sprites every playable level has below its "GameCanvas": the splash the death and
// the transitions black out with, and the fade that ends in the loading screen.
void AddScreenFades(GameObject& canvas)
{
    AddScreenSprite(canvas, "Splash", 0.0f);
    AddLoadingFade(canvas, "LoadingFade", "");
}

// A page of the pause menu below canvas, hidden until the menu shows it: a dark card, a heading
// and the page's buttons, each a (name, words, PauseMenu operation).
GameObject* AddPausePage(GameObject& canvas, PauseMenu* menu, const std::string& name, const char* heading,
                         std::initializer_list<std::tuple<const char*, const char*, const char*>> buttons)
{
    GameObject* page = AddPage(canvas, name, false);
    AddMenuSprite(*page, name + " Card", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(1.0f, 1.0f, 1.0f),
                  "data/textures/ui/pause_card.png", Color(1.0f, 1.0f, 1.0f, 0.9f), -1);
    AddText(*page, name + " Heading", Vec3D(0.0f, 220.0f, 0.0f), heading, 72.0f);
    float y = 90.0f;
    std::vector<InteractiveWidget*> column;
    for (const auto& [button, words, operation] : buttons)
    {
        column.push_back(AddMenuButton(*page, button, Vec3D(0.0f, y, 0.0f), words, menu, CallOf(menu, operation)));
        y -= 120.0f;
    }
    LinkColumn(column);
    return page;
}

// The pause menu every playable level has below its "GameCanvas": the menu with its sound, the
// pause page, how to play, the two confirmations, and the fader that loads the main menu. The
// paused scene is graded grey.
void AddPauseMenu(GameObject& canvas)
{
    GameObject* object = AddCanvasObject(canvas, "PauseMenu", Vec3D(0.0f, 0.0f, 0.0f));
    // Named only: the level stores the table by its path when it is saved, after this returns.
    struct NamedTable : ColourGradingLUT
    {
        NamedTable() { SetFullFilePath("data/lut_grey"); }
    };
    static NamedTable grey;
    PauseMenu prototype;
    prototype.colorGrading = &grey;
    prototype.fadeDuration = 0.25f;
    auto* menu = static_cast<PauseMenu*>(object->AddComponent(prototype));
    object->AddComponent(OneShotSource(menuClick));

    AddPausePage(canvas, menu, "Main", "Paused",
                 {{"p_Main_Resume", "Resume", "resume"}, {"p_Main_HTP", "How to play", "toggleHTP"},
                  {"p_Main_QTM", "Main menu", "toggleQTM"}, {"p_Main_QTD", "Quit", "toggleQTD"}});
    GameObject* howToPlay = AddPausePage(canvas, menu, "p_HTP", "How to play", {});
    const char* lines[] = {"Run with WASD or the left stick", "Jump with Space or pad A", "Pause with P or Escape"};
    float y = 90.0f;
    for (std::size_t k = 0; k < std::size(lines); ++k)
    {
        AddText(*howToPlay, "p_HTP Line " + std::to_string(k + 1), Vec3D(0.0f, y, 0.0f), lines[k], 48.0f);
        y -= 80.0f;
    }
    AddMenuButton(*howToPlay, "p_HTP_Back", Vec3D(0.0f, -200.0f, 0.0f), "Back", menu, CallOf(menu, "HTP_Back"));
    AddPausePage(canvas, menu, "QuitToMainMenu_Confirmation", "Quit to the main menu?",
                 {{"p_QTM_Yes", "Yes", "QTM_Yes"}, {"p_QTM_No", "No", "HTP_Back"}});
    AddPausePage(canvas, menu, "QuitToDesktop_Confirmation", "Quit the game?",
                 {{"p_QTD_Yes", "Yes", "QTD_Yes"}, {"p_QTD_No", "No", "HTP_Back"}});

    AddLoadingFade(canvas, "p_Fader", mainMenuLevel);
    // Last below the canvas: a level wakes its objects in order, and the menu's Awake finds its
    // pages by name, so they must be there before it.
    canvas.AddChildren(object);
}

// An invisible box the player passes through: trigger contacts only.
GameObject* AddGhostVolume(GameObject& parent, const std::string& name, const Vec3D& centre, const Vec3D& size)
{
    GameObject* volume = AddObject(parent, name, centre);
    volume->GetTransform()->SetLocalScale(size);
    volume->AddComponent<BoxCollider>()->isGhost = true;
    return volume;
}

// A trigger below the level script that announces eventName when the player enters it.
void AddLevelTrigger(GameObject& script, const std::string& name, const std::string& eventName, const Vec3D& centre,
                     const Vec3D& size)
{
    LevelEventTrigger trigger;
    trigger.eventName = eventName;
    AddGhostVolume(script, name, centre, size)->AddComponent(trigger);
}

// A mesh renderer of the cube with a lit face and a second, glowing material the checkpoint pulses.
void AddGlowingCube(GameObject& object)
{
    MeshRenderer shown;
    shown.GetModelName() = "data/primitives/Cube.qx";
    ShaderPair set;
    Materials face;
    face.type = _DIFFUSE;
    Materials glow;
    glow.type = _EMISSIVE;
    // Saved by its path only; the level's load reads the image. It outlives every level written here.
    static Texture stored;
    stored.SetFilePath(whiteImage);
    face.image = glow.image = &stored;
    set.sdr.texVec = {face, glow};
    RegisteredMember<std::vector<ShaderPair>>(shown, "mMaterials").push_back(set);
    object.AddComponent(shown);
}

// A checkpoint pad at centre on the floor: its glowing pad, four pillars at its corners, each
// with sparks to start, the respawn marker turned by yaw (180 faces +z, 90 faces -x), and its
// chime.
void AddCheckpoint(GameObject& parent, const std::string& name, const Vec3D& centre, float yaw = 180.0f)
{
    GameObject* pad = AddObject(parent, name, centre);
    pad->GetTransform()->SetLocalScale(Vec3D(2.0f, 0.2f, 2.0f));
    AddGlowingCube(*pad);
    pad->AddComponent<BoxCollider>()->size = Vec3D(100.0f, 100.0f, 100.0f);
    pad->GetComponent<BoxCollider>()->isGhost = true;
    pad->AddComponent(OneShotSource("data/sounds/chime.wav"));
    for (int corner = 0; corner < 4; ++corner)
    {
        const Vec3D at = centre + Vec3D(corner & 1 ? 90.0f : -90.0f, 75.0f, corner & 2 ? 90.0f : -90.0f);
        GameObject* pillar = AddObjectAtWorld(*pad, "Pillar" + std::to_string(corner + 1), at);
        pillar->GetTransform()->SetWorldScale(Vec3D(0.2f, 1.5f, 0.2f));
        AddGlowingCube(*pillar);
        GameObject* sparks = AddObjectAtWorld(*pillar, "Sparks", at + Vec3D(0.0f, 80.0f, 0.0f));
        sparks->GetTransform()->SetWorldScale(Vec3D(1.0f, 1.0f, 1.0f));
        ParticleEmitterVolume emitter;
        emitter.Play = false;
        emitter.PlayOnAwake = false;
        sparks->AddComponent(emitter);
    }
    GameObject* spawn = AddObjectAtWorld(*pad, "SpawnRotation", centre + Vec3D(0.0f, 45.0f, 0.0f));
    spawn->GetTransform()->SetWorldScale(Vec3D(1.0f, 1.0f, 1.0f));
    spawn->GetTransform()->SetWorldRotation(Vec3D(0.0f, yaw, 0.0f));
    pad->AddComponent<Checkpoint>();
}

// The hub's course: on the floor beyond x = 0 the music's area and intensity volumes, two
// checkpoints, spikes and a wind shaft that lifts the player; a checkpoint on the way west to
// the lanterns and one on the grapple platform; the pit's reset volume close below everything,
// the screen fades, and on the high ledge at the grapple course's end the trigger that opens Kite.
void AddLevelFlow(Level& level, GameObject& script, GameObject& canvas)
{
    GameObject* music = AddObject(level.root, "MusicZones", Vec3D(0.0f, 0.0f, 0.0f));
    const Vec3D zone(200.0f, 200.0f, 200.0f);
    AddGhostVolume(*music, "Area1", Vec3D(700.0f, 100.0f, -300.0f), zone);
    AddGhostVolume(*music, "Low", Vec3D(700.0f, 100.0f, 300.0f), zone);
    AddGhostVolume(*music, "Area2", Vec3D(1100.0f, 100.0f, -300.0f), zone);
    AddGhostVolume(*music, "Mid", Vec3D(1100.0f, 100.0f, 300.0f), zone);
    AddGhostVolume(*music, "Area3", Vec3D(1500.0f, 100.0f, -300.0f), zone);
    AddGhostVolume(*music, "High", Vec3D(1500.0f, 100.0f, 300.0f), zone);
    AddGhostVolume(*music, "Area4", Vec3D(1800.0f, 100.0f, 0.0f), zone);

    GameObject* course = AddObject(level.root, "Course", Vec3D(0.0f, 0.0f, 0.0f));
    AddCheckpoint(*course, "Checkpoint1", Vec3D(900.0f, 10.0f, 0.0f));
    AddCheckpoint(*course, "Checkpoint2", Vec3D(1500.0f, 10.0f, 900.0f));
    // Facing west, the way the course goes on.
    AddCheckpoint(*course, "Checkpoint3", Vec3D(-1500.0f, 10.0f, 0.0f), 90.0f);
    AddCheckpoint(*course, "Checkpoint4", Vec3D(-3150.0f, 10.0f, 0.0f), 90.0f);

    GameObject* spikes = AddModelObject(*course, "Spikes", Vec3D(1200.0f, 15.0f, 600.0f), "data/primitives/Cube.qx",
                                        Vec3D(2.0f, 0.3f, 2.0f));
    auto* spikeBox = spikes->AddComponent<BoxCollider>();
    spikeBox->size = Vec3D(100.0f, 100.0f, 100.0f);
    spikeBox->isGhost = true;
    spikes->AddComponent<Obstacle>();

    // Its forward points up, so the push lifts; the suction holds the player near its axis.
    GameObject* shaft = AddGhostVolume(*course, "WindShaft", Vec3D(1800.0f, 250.0f, 900.0f), Vec3D(500.0f, 500.0f, 500.0f));
    shaft->GetTransform()->SetLocalRotation(Vec3D(-90.0f, 0.0f, 0.0f));
    if (shaft->GetTransform()->GetForwardVector().y < 0.0f)
        shaft->GetTransform()->SetLocalRotation(Vec3D(90.0f, 0.0f, 0.0f));
    // Its push and suction are forces on the player's body, weighed like her own.
    Windzone wind;
    wind.pushStrength = PlayerForce(20000.0f);
    wind.pushTargetMaxVelocity = 900.0f;
    wind.suctionForce = PlayerForce(10.0f);
    wind.applySuction = true;
    shaft->AddComponent(wind);

    AddPit(level.root, "Pit", Vec3D(0.0f, pitDepth, 0.0f), Vec3D(16000.0f, 100.0f, 16000.0f));

    AddScreenFades(canvas);
    GameObject* fadeIn = AddScreenSprite(canvas, "FadeIn", 1.0f);
    Fade opening;
    opening.onAwake = true;
    opening.fadeIn = true;
    // Short: the hub is seen almost at once.
    opening.fadeTime = 0.15f;
    fadeIn->AddComponent(opening);

    AddLevelTrigger(script, "EndTrigger", std::string("CL") + kiteLevel,
                    Vec3D(-4320.0f, highLedgeTop + 100.0f, 0.0f), Vec3D(320.0f, 200.0f, 600.0f));
    AddBlock(*course, "EndMarker", Vec3D(-4485.0f, highLedgeTop + 150.0f, 0.0f), Vec3D(20.0f, 300.0f, 300.0f));
}

// [SECTION] World props: the wind shaft's trails and leaves, falling platforms, a rune, mist and the headband

// Twelve trails stream up the wind shaft, and a leaf emitter at its foot that the zone sizes to it.
void AddWindShaftTrails(GameObject& shaft)
{
    TrailRenderer trails;
    // Offsets from the shaft's centre that the zone moves; the zone starts them.
    trails.trailObjs.resize(12);
    shaft.AddComponent(trails);
    auto* zone = shaft.GetComponent<Windzone>();
    zone->spawnRangeMin = -0.5f;
    zone->spawnRangeMax = -0.4f;
    zone->killRangeMin = 0.4f;
    zone->killRangeMax = 0.5f;
    zone->respawnDelay = 0.05f;
    zone->maxSizeRangeMin = 4.0f;
    zone->maxSizeRangeMax = 8.0f;
    zone->maxLifetimeRangeMin = 0.15f;
    zone->maxLifetimeRangeMax = 0.35f;
    zone->speedFactor = 0.5f;
    zone->windVariationFactorUp = zone->windVariationFactorRight = 0.15f;
    zone->useColorRange = true;
    zone->startColorMin = Color(0.45f, 0.55f, 0.7f, 1.0f);
    zone->startColorMax = Color(0.7f, 0.8f, 0.95f, 1.0f);

    const Vec3D foot = shaft.GetTransform()->GetWorldPosition() - Vec3D(0.0f, 250.0f, 0.0f);
    GameObject* leaves = AddObjectAtWorld(shaft, "Leaves", foot);
    leaves->GetTransform()->SetWorldRotation(Vec3D(0.0f, 0.0f, 0.0f));
    leaves->GetTransform()->SetWorldScale(Vec3D(1.0f, 1.0f, 1.0f));
    ParticleEmitter emitter;
    emitter.ParticleShape = P_PLANE;
    emitter.particleStartColor[0] = Color(0.45f, 0.65f, 0.2f, 1.0f);
    emitter.particleStartColor[1] = Color(0.6f, 0.5f, 0.2f, 1.0f);
    emitter.particleEndColor[0] = emitter.particleEndColor[1] = Color(0.5f, 0.45f, 0.25f, 0.0f);
    emitter.StartSize = emitter.EndSize = Vec4D(6.0f, 6.0f, 6.0f, 6.0f);
    emitter.MaxParticle = 60;
    emitter.EmissionRate = 30;
    leaves->AddComponent(emitter);
}

// Four platforms in a row off the floor's far edge, over nothing but the pit, that give way.
void AddFallingPlatforms(GameObject& parent)
{
    GameObject* row = AddObject(parent, "FallingPlatforms", Vec3D(0.0f, 0.0f, 0.0f));
    for (int k = 0; k < 4; ++k)
    {
        GameObject* platform = AddBlock(*row, "FallingPlatform " + std::to_string(k + 1),
                                        Vec3D(2150.0f + 250.0f * k, -10.0f, 300.0f), Vec3D(200.0f, 20.0f, 200.0f));
        FallingObject falling;
        falling.timeToFall = 0.6f;
        falling.fallSpeed = 400.0f;
        falling.timeToDisappear = 2.0f;
        platform->AddComponent(falling);
    }
}

// A rune stone whose second material lights up and pulses once the player walks past it.
void AddRuneStone(GameObject& parent)
{
    const Vec3D centre(1300.0f, 60.0f, -600.0f);
    GameObject* rune = AddObject(parent, "RuneStone", centre);
    rune->GetTransform()->SetLocalScale(Vec3D(0.6f, 1.2f, 0.6f));
    AddGlowingCube(*rune);
    rune->AddComponent<BoxCollider>()->size = Vec3D(100.0f, 100.0f, 100.0f);
    EmissiveTrigger glow;
    glow.emissiveTexIndex = 1;
    rune->AddComponent(glow);

    GameObject* box = AddObjectAtWorld(*rune, "TriggerBox", centre + Vec3D(0.0f, 40.0f, 0.0f));
    box->GetTransform()->SetWorldScale(Vec3D(400.0f, 200.0f, 400.0f));
    box->AddComponent<BoxCollider>()->isGhost = true;
    LevelEventTrigger trigger;
    trigger.eventName = "RuneStone";
    box->AddComponent(trigger);
}

// Mist at the wind shaft's foot that thins as the player rises.
void AddShaftMist(GameObject& parent, const Vec3D& foot)
{
    GameObject* mist = AddObject(parent, "ShaftMist", foot);
    ParticleEmitter emitter;
    emitter.ParticleShape = P_PLANE;
    emitter.PlaneWidth = emitter.PlaneHeight = 500.0f;
    emitter.StartSpeed = emitter.EndSpeed = Vec2D(15.0f, 30.0f);
    emitter.LifeTimeRange = Vec2D(3.0f, 5.0f);
    emitter.StartSize = emitter.EndSize = Vec4D(60.0f, 60.0f, 60.0f, 60.0f);
    emitter.particleStartColor[0] = emitter.particleStartColor[1] = Color(0.85f, 0.9f, 1.0f, 0.5f);
    emitter.particleEndColor[0] = emitter.particleEndColor[1] = Color(0.85f, 0.9f, 1.0f, 0.0f);
    emitter.MaxParticle = 40;
    emitter.EmissionRate = 8;
    mist->AddComponent(emitter);
    ParticleRangeModifier thinning;
    thinning.keyToUse = PR_YVAL;
    thinning.minY = 60.0f;
    thinning.maxY = 700.0f;
    thinning.affectAlphaModifier = true;
    thinning.minAlpha = 1.0f;
    thinning.maxAlpha = 0.15f;
    mist->AddComponent(thinning);
}

// The first object named name below parent, depth first; null when none is.
GameObject* FindBelow(GameObject& parent, const std::string& name)
{
    for (GameObject* child : parent.GetChildrens())
    {
        if (child->GetName() == name)
            return child;
        if (GameObject* found = FindBelow(*child, name))
            return found;
    }
    return nullptr;
}

// The headband's two tails, nodes 5 and 15 of the Avenna model, bent by a light breeze and her motion.
void AddHeadband(GameObject& avenna)
{
    GameObject* model = FindBelow(avenna, "CharacterModel");
    if (model == nullptr)
        return;
    AvennaHeadbandSimulator headband;
    headband.rootNodeIndex = 5;
    headband.rootNodeIndex2 = 15;
    headband.windDirection = Vec3D(0.0f, 0.0f, 150.0f);
    model->AddComponent(headband);
}

// The hub's props beside the level flow's course.
void AddWorldProps(Level& level, GameObject& avenna)
{
    GameObject* props = AddObject(level.root, "WorldProps", Vec3D(0.0f, 0.0f, 0.0f));
    if (GameObject* shaft = FindBelow(level.root, "WindShaft"))
        AddWindShaftTrails(*shaft);
    AddFallingPlatforms(*props);
    AddRuneStone(*props);
    AddShaftMist(*props, Vec3D(1800.0f, 20.0f, 900.0f));
    AddHeadband(avenna);
}

// [SECTION] The grapple course

constexpr const char* lanternFolder = "model/Lantern";
constexpr const char* cageFolder = "model/LanternCage";
constexpr const char* ropeFolder = "model/Rope";

// A cube of edge 2 * half on centre as six quads of its own.
void AddUnitCube(Mesh& mesh, const Vec3D& centre, float half)
{
    const Vec3D x(1.0f, 0.0f, 0.0f), y(0.0f, 1.0f, 0.0f), z(0.0f, 0.0f, 1.0f);
    AddQuad(mesh, centre + x * half, x, -z, y, half);
    AddQuad(mesh, centre - x * half, -x, z, y, half);
    AddQuad(mesh, centre + y * half, y, x, -z, half);
    AddQuad(mesh, centre - y * half, -y, x, z, half);
    AddQuad(mesh, centre + z * half, z, x, y, half);
    AddQuad(mesh, centre - z * half, -z, -x, y, half);
}

// An RGBA image of size x size whose alpha is shape's coverage of each pixel (from -1 to 1 on
// both axes), white where covered.
bool WriteMaskImage(const fs::path& path, int size, const std::function<bool(float, float)>& shape)
{
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size * size * 4), 255);
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
        {
            int covered = 0;
            // Four samples a pixel smooth the edges.
            for (int s = 0; s < 4; ++s)
            {
                const float dx = (column + 0.25f + 0.5f * (s % 2)) / size * 2.0f - 1.0f;
                const float dy = (row + 0.25f + 0.5f * (s / 2)) / size * 2.0f - 1.0f;
                covered += shape(dx, dy) ? 1 : 0;
            }
            pixels[static_cast<std::size_t>((row * size + column) * 4 + 3)] =
                static_cast<unsigned char>(covered * 255 / 4);
        }
    return SaveImagePNG(path.string(), size, size, 4, pixels.data());
}

// The lantern's glass (a sphere whose first material is its pale glass and whose second the
// glow the node drives), its open cage of four bars and two rings, the rope's model of two units
// along y, the reticle's ring and side bracket, and the hook's sounds.
bool WriteGrappleAssets(const fs::path& dataFolder)
{
    std::error_code error;
    for (const char* folder : {lanternFolder, cageFolder, ropeFolder, "images/UI"})
        fs::create_directories(dataFolder / folder, error);
    const fs::path hookSounds = dataFolder / "sounds" / "SFX" / "Grappling Hook";
    fs::create_directories(hookSounds, error);
    if (error)
        return false;

    Model glass;
    AddSphere(glass.GetRootNode().m_meshes.emplace_back(), 20.0f, 8, 16);
    Model cage;
    Mesh& bars = cage.GetRootNode().m_meshes.emplace_back();
    for (int i = 0; i < 4; ++i)
    {
        const float a = 3.14159265f * 0.5f * i;
        for (int k = -3; k <= 3; ++k)
            AddUnitCube(bars, Vec3D(24.0f * std::cos(a), 6.0f * k, 24.0f * std::sin(a)), 2.0f);
    }
    for (float ringY : {-24.0f, 24.0f})
        for (int i = 0; i < 16; ++i)
        {
            const float a = 3.14159265f * 2.0f * i / 16.0f;
            AddUnitCube(bars, Vec3D(24.0f * std::cos(a), ringY, 24.0f * std::sin(a)), 2.5f);
        }
    Model rope;
    // Two units along y, one across: the rope renderer stretches it between the hand and the node.
    Mesh& strand = rope.GetRootNode().m_meshes.emplace_back();
    for (float y : {-0.5f, 0.5f})
        AddUnitCube(strand, Vec3D(0.0f, y, 0.0f), 0.5f);

    const auto toByte = [](float value) {
        return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    const std::vector<unsigned char> glassPixels = RadialPixels(32, [&](float d) {
        return std::array<unsigned char, 3>{toByte(0.85f - 0.2f * d), toByte(0.80f - 0.2f * d), toByte(0.6f - 0.2f * d)};
    });
    const std::vector<unsigned char> glowPixels = RadialPixels(32, [&](float d) {
        const float light = 1.0f - 0.6f * std::min(d, 1.0f);
        return std::array<unsigned char, 3>{toByte(light), toByte(light * 0.75f), toByte(light * 0.35f)};
    });

    constexpr int wav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    bool written = SaveImagePNG((dataFolder / lanternFolder / "LanternGlass.png").string(), 32, 32, 3,
                                glassPixels.data()) &&
                   SaveImagePNG((dataFolder / lanternFolder / "LanternGlow.png").string(), 32, 32, 3,
                                glowPixels.data()) &&
                   WriteModel(glass, dataFolder / lanternFolder, "Lantern", "data/model/Lantern/Lantern.qx") &&
                   WriteModel(cage, dataFolder / cageFolder, "LanternCage", "data/model/LanternCage/LanternCage.qx") &&
                   WriteModel(rope, dataFolder / ropeFolder, "Rope", "data/model/Rope/Rope.qx") &&
                   // A ring, and a bracket opening to the right that the right piece shows mirrored.
                   WriteMaskImage(dataFolder / "images" / "UI" / "ui_reticle.png", 64,
                                  [](float x, float y) {
                                      const float r = std::sqrt(x * x + y * y);
                                      return r > 0.62f && r < 0.82f;
                                  }) &&
                   WriteMaskImage(dataFolder / "images" / "UI" / "ui_reticle_side.png", 32, [](float x, float y) {
                       return (x > -0.7f && x < -0.35f && std::fabs(y) < 0.8f) ||
                              (std::fabs(y) > 0.5f && std::fabs(y) < 0.8f && x > -0.7f && x < 0.3f);
                   });
    // Four reels that rise in pitch as the line winds in, the hook's knock and the rope's whoosh.
    for (int i = 1; i <= 4 && written; ++i)
    {
        const double base = 300.0 + 60.0 * i;
        written = WriteSound(hookSounds / ("sfx_reel_" + std::to_string(i) + ".wav"), 0.35, wav, [=](long, double t) {
            const double clicks = 0.5 + 0.5 * std::sin(2.0 * 3.14159265 * 40.0 * t);
            return static_cast<float>(0.4 * clicks * std::sin(2.0 * 3.14159265 * (base + 400.0 * t) * t) *
                                      std::exp(-3.0 * t));
        });
    }
    Noise noise;
    written = written &&
              WriteSound(hookSounds / "sfx_hook_impact.wav", 0.2, wav,
                         [&](long, double t) {
                             return static_cast<float>((0.6 * std::sin(2.0 * 3.14159265 * 180.0 * t) +
                                                        0.3 * noise.Next()) *
                                                       std::exp(-25.0 * t));
                         }) &&
              WriteSound(hookSounds / "rope_swing1.ogg", 0.6, SF_FORMAT_OGG | SF_FORMAT_VORBIS, [&](long, double t) {
                  return static_cast<float>(0.5 * noise.Next() * std::sin(3.14159265 * t / 0.6));
              });
    return written;
}

// One lantern of class Node at position: the glass with its two materials, the cage, the passive
// emitter, and on the node's own object the burst emitter, a warm light and the hook's source.
template<class Node>
void AddLantern(GameObject& parent, const std::string& name, const Vec3D& position)
{
    // The textures outlive the level: the renderers hold them until the file is written.
    static Texture glassImage, glowImage;
    glassImage.SetFilePath("data/model/Lantern/LanternGlass.png");
    glowImage.SetFilePath("data/model/Lantern/LanternGlow.png");

    GameObject* node = AddObject(parent, name, position);
    GameObject* glass =
        AddModelObject(*node, "LanternLight", Vec3D(), "data/model/Lantern/Lantern.qx", Vec3D(1.0f, 1.0f, 1.0f));
    ShaderPair set;
    set.ID = 0;
    Materials pane;
    pane.image = &glassImage;
    pane.type = _DIFFUSE;
    Materials shine;
    shine.image = &glowImage;
    shine.type = _EMISSIVE;
    shine.emission = 2.0f;
    set.sdr.texVec = {pane, shine};
    RegisteredMember<std::vector<ShaderPair>>(*glass->GetComponent<MeshRenderer>(), "mMaterials").push_back(set);
    AddModelObject(*node, "LanternCage", Vec3D(), "data/model/LanternCage/LanternCage.qx", Vec3D(1.0f, 1.0f, 1.0f));
    AddObject(*node, "PassiveEmitter", Vec3D())->AddComponent<ParticleEmitter>();
    node->AddComponent<ParticleEmitter>();
    auto* light = new PointLight();
    light->lightRad = 300.0f;
    light->m_color = Color(1.0f, 0.8f, 0.45f, 1.0f);
    light->m_intensity = 0.4f;
    AddLight(*node, Point, light);
    // The hook's impact and the reel, once each.
    AudioSource hook;
    hook.loop = false;
    node->AddComponent(hook);
    node->AddComponent<Node>();
}

// Beyond the floor's west edge (x = -2000): a gap of 950 with three swing lanterns over it, a
// platform beyond, and pull lanterns up to a high ledge at its far end; the reticle's centre
// piece on the game canvas and the player's rope model. The first lantern hangs low and near
// the edge: within its reach of 500 lie the last 260 units of floor on its line, so the reticle
// shows well before the edge, and the rope still holds her clear of the edge as she swings out.
void AddGrappleCourse(Level& level, GameObject& canvas, GameObject& avenna)
{
    GameObject* course = AddObject(level.root, "GrappleCourse", Vec3D(0.0f, 0.0f, 0.0f));
    for (int i = 0; i < 3; ++i)
        AddLantern<SwingNode>(*course, "SwingNode " + std::to_string(i + 1),
                              Vec3D(-2100.0f - 350.0f * i, 380.0f, 0.0f));
    AddBlock(*course, "GrapplePlatform", Vec3D(-3725.0f, -50.0f, 0.0f), Vec3D(1550.0f, 100.0f, 1200.0f));
    AddBlock(*course, "HighLedge", Vec3D(-4300.0f, highLedgeTop / 2.0f, 0.0f), Vec3D(400.0f, highLedgeTop, 1200.0f));
    // In reach from the platform 350 before it, and far enough on that a landing from the last
    // swing comes down before it; its launch, looking up as far as the camera turns, passes
    // within the second's reach, and the second hangs the player high enough over the ledge's
    // edge for her launch to carry her onto it.
    AddLantern<PullNode>(*course, "PullNode 1", Vec3D(-3700.0f, 400.0f, 0.0f));
    AddLantern<PullNode>(*course, "PullNode 2", Vec3D(-4000.0f, 850.0f, 0.0f));

    GameObject* reticle = AddCanvasObject(canvas, "UI", Vec3D(0.0f, 0.0f, 0.0f));
    SpriteRenderer2D sprite;
    sprite.spritePath = "data/images/UI/ui_reticle.png";
    sprite.color = Color(1.0f, 1.0f, 1.0f, 0.0f);
    reticle->AddComponent(sprite);

    for (GameObject* child : avenna.GetChildrens())
        if (child->GetName() == "Rope")
        {
            MeshRenderer shown;
            shown.GetModelName() = "data/model/Rope/Rope.qx";
            child->AddComponent(shown);
        }
}

// [SECTION] Guides and dialogue

// The guide swarm that flies the course's lanterns, a flock round a flower and a butterfly
// hovering over the lawn north-west of the start.
void AddButterflies(Level& level)
{
    GuideManager guides;
    guides.numOfBflies = 15;
    AddObject(level.root, "GuideManager", Vec3D(0.0f, 0.0f, 0.0f))->AddComponent(guides);

    GameObject* flower =
        AddModelObject(level.root, "Flower", Vec3D(-500.0f, 20.0f, 650.0f), "data/primitives/Sphere.qx", Vec3D(0.2f, 0.2f, 0.2f));
    ButterflyFlock flock;
    flock.target = flower;
    flock.num = 6;
    // Slow enough for a flower of this size; the wings keep the program's reference speed.
    flock.speedRange = Vec2D(300.0f, 2000.0f);
    AddObject(level.root, "FlowerFlock", Vec3D(-500.0f, 20.0f, 650.0f))->AddComponent(flock);

    GameObject* hover = AddObject(level.root, "HoveringButterfly", Vec3D(-250.0f, 120.0f, 750.0f));
    ButterflyMovement movement;
    movement.radius = 40.0f;
    movement.speed = 90.0f;
    hover->AddComponent(movement);
    const std::string modelPath = "data/" + std::string(butterflyFolder) + "/Butterfly.qx";
    AddModelObject(*hover, "Butterfly", Vec3D(), modelPath.c_str(), Vec3D(1.0f, 1.0f, 1.0f));
}

// The opening dialogue a few steps west of the start, on the way to the lanterns: its lines in
// 3D text over the far side of the zone, two voices, a skip prompt on the game canvas and four
// gates that hold the player in the zone while it plays.
void AddOpeningDialogue(Level& level, GameObject& canvas, GameObject& avenna)
{
    // The font outlives the level: the renderers hold it until the file is written.
    static Font lineFont;
    // Saved by its key, the file the game loads it from.
    lineFont.fontName = titleFont;

    const Vec3D centre(-450.0f, 100.0f, 0.0f);
    GameObject* zoneObject = AddGhostVolume(level.root, "OpeningDialogue", centre, Vec3D(300.0f, 200.0f, 400.0f));
    DialogueZone zone;
    zone.sceneFile = "data/dialogue/intro.txt";
    zone.triggeringObj = &avenna;
    zone.noOfLoops = 1;
    zone.playOnTrigger = true;
    zone.dissolveLevelOverTime = false;
    zone.shouldInterpFog = true;
    zone.fogFadeTarget = 0.02f;
    zone.fogClampFadeTarget = 0.2f;
    zone.fogFadeOutTime = 2.0f;
    zone.canSkip = true;

    GameObject* lines = AddObject(level.root, "DialogueLines", Vec3D(-650.0f, 170.0f, 0.0f));
    // Facing east, toward the player coming from the start.
    lines->GetTransform()->SetLocalRotation(Vec3D(0.0f, 90.0f, 0.0f));
    for (int i = 0; i < 3; ++i)
    {
        GameObject* line = AddObject(*lines, "Line " + std::to_string(i + 1), Vec3D(0.0f, 0.0f, 0.0f));
        Text3DRenderer text;
        text.font = &lineFont;
        text.fontSize = 24.0f;
        text.emissive = 1.0f;
        text.dissolve = 1.0f;
        zone.textRenderers.push_back(static_cast<Text3DRenderer*>(line->AddComponent(text)));
    }
    // Each line's clip is spoken once.
    AudioSource voice;
    voice.loop = false;
    for (int i = 0; i < 2; ++i)
        zone.audioSrcs.push_back(static_cast<AudioSource*>(
            AddObject(*zoneObject, "Voice " + std::to_string(i + 1), Vec3D(0.0f, 0.0f, 0.0f))->AddComponent(voice)));

    const struct
    {
        Vec3D at;
        Vec3D size;
    } gates[] = {
        // Her capsule (radius 20) touches the zone 20 before she is in it: the gates close beyond
        // that, or they would close on her and throw her out of the zone they are to hold her in.
        {Vec3D(-665.0f, 100.0f, 0.0f), Vec3D(20.0f, 200.0f, 530.0f)},
        {Vec3D(-235.0f, 100.0f, 0.0f), Vec3D(20.0f, 200.0f, 530.0f)},
        {Vec3D(-450.0f, 100.0f, 255.0f), Vec3D(450.0f, 200.0f, 20.0f)},
        {Vec3D(-450.0f, 100.0f, -255.0f), Vec3D(450.0f, 200.0f, 20.0f)},
    };
    GameObject* gateHolder = AddObject(level.root, "DialogueGates", Vec3D(0.0f, 0.0f, 0.0f));
    for (const auto& gate : gates)
    {
        GameObject* object = AddObject(*gateHolder, "Gate", gate.at);
        object->GetTransform()->SetLocalScale(gate.size);
        auto* collider = object->AddComponent<BoxCollider>();
        collider->SetIsEnabled(false);
        zone.playerGateColliders.push_back(collider);
    }

    GameObject* prompt = AddText(canvas, "SkipPrompt", Vec3D(0.0f, -300.0f, 0.0f), "Hold Space to skip", 28.0f);
    auto* promptText = prompt->GetComponent<TextRenderer>();
    promptText->color = Color(1.0f, 1.0f, 1.0f, 0.0f);
    zone.skipText = promptText;
    zoneObject->AddComponent(zone);
}

// The hub: a lit floor with steps up to a ledge and a wall behind it, the player at the foot of
// the steps, the level's audio on the first level's events, the level script's object and the
// game canvas.
Level* MakeHubLevel()
{
    Level* level = Level::CreateDefault("hub");
    GameObject* camera = level->GetRootGameObjectList().front();
    GameObject* ground = AddFloor(level->root, Vec3D(0.0f, 0.0f, 0.0f), 2000.0f);
    for (int step = 0; step < 3; ++step)
        AddBlock(*ground, "Step " + std::to_string(step + 1),
                 Vec3D(300.0f, 20.0f + 40.0f * step, 500.0f + 120.0f * step), Vec3D(300.0f, 40.0f + 40.0f * step, 120.0f));
    AddBlock(*ground, "Ledge", Vec3D(300.0f, 80.0f, 1100.0f), Vec3D(600.0f, 160.0f, 600.0f));
    AddBlock(*ground, "Wall", Vec3D(0.0f, 200.0f, 1500.0f), Vec3D(1600.0f, 400.0f, 60.0f));

    // A wall behind the start, nearer than the camera's arm reaches: the arm pulls in before it,
    // still far enough behind her to see her whole.
    AddBlock(*ground, "BackWall", Vec3D(0.0f, 200.0f, -400.0f), Vec3D(1600.0f, 400.0f, 60.0f));

    GameObject* avenna = AddPlayer(*level, Vec3D(0.0f, 45.0f, 0.0f), camera);
    // Facing the steps: the camera takes the player's turn at start and sits behind her.
    avenna->GetTransform()->SetLocalRotation(Vec3D(0.0f, 180.0f, 0.0f));
    TuneHubCamera(*camera->GetComponent<PlayerCamera>());

    GameObject* audio = AddObject(level->root, "AudioController", Vec3D(0.0f, 0.0f, 0.0f));
    AudioController music;
    music.currentLevelCode = ACLVL_ONE;
    audio->AddComponent(music);
    GameObject* script = AddObject(level->root, "LevelScript", Vec3D(0.0f, 0.0f, 0.0f));
    script->AddComponent<LevelScript>();
    script->AddComponent<CinematicSequencer>();
    GameObject* canvas = AddObject(level->root, "GameCanvas", Vec3D(0.0f, 0.0f, 0.0f));
    canvas->AddComponent<Canvas>();
    MarkUnderCanvas(*canvas);
    AddLevelFlow(*level, *script, *canvas);
    AddGrappleCourse(*level, *canvas, *avenna);
    AddWorldProps(*level, *avenna);
    AddButterflies(*level);
    AddOpeningDialogue(*level, *canvas, *avenna);
    AddPauseMenu(*canvas);

    // A sun whose shadows fall toward the camera, a warm lamp and a little fill, at dusk under a
    // deep blue sky; the default camera's own light is gone with it above.
    const LevelLook look = DuskLook(Color(0.08f, 0.10f, 0.18f, 1.0f));
    AddDaylight(*level, Vec3D(-200.0f, 250.0f, 300.0f), 900.0f, look);
    AddEnvironmentSetters(*level, look);
    return level;
}

// Saves level below the data folder's levels/ under the file name of levelPath, then frees it.
bool SaveMadeLevel(Level* level, const fs::path& dataFolder, const char* levelPath)
{
    const bool written =
        Serializer::saveLevelToFile(level, (dataFolder / "levels" / fs::path(levelPath).filename()).string());
    delete level;
    return written;
}

bool WriteHubLevel(const fs::path& dataFolder)
{
    return SaveMadeLevel(MakeHubLevel(), dataFolder, hubLevel);
}

// The parts of a playable level that every one of them holds: the player with the hub's camera,
// facing +z, the level's music on its code, the level script with its sequencer, and the game
// canvas with its screen fades. The canvas and the script are handed back for the level's own.
struct PlayableParts
{
    GameObject* avenna = nullptr;
    GameObject* script = nullptr;
    GameObject* canvas = nullptr;
};

PlayableParts AddPlayableParts(Level& level, const Vec3D& start, AC_LEVELREFERENCE music)
{
    PlayableParts parts;
    GameObject* camera = level.GetRootGameObjectList().front();
    parts.avenna = AddPlayer(level, start, camera);
    parts.avenna->GetTransform()->SetLocalRotation(Vec3D(0.0f, 180.0f, 0.0f));
    TuneHubCamera(*camera->GetComponent<PlayerCamera>());
    AudioController controller;
    controller.currentLevelCode = music;
    AddObject(level.root, "AudioController", Vec3D(0.0f, 0.0f, 0.0f))->AddComponent(controller);
    parts.script = AddObject(level.root, "LevelScript", Vec3D(0.0f, 0.0f, 0.0f));
    parts.script->AddComponent<LevelScript>();
    parts.script->AddComponent<CinematicSequencer>();
    parts.canvas = AddObject(level.root, "GameCanvas", Vec3D(0.0f, 0.0f, 0.0f));
    parts.canvas->AddComponent<Canvas>();
    MarkUnderCanvas(*parts.canvas);
    AddScreenFades(*parts.canvas);
    return parts;
}

constexpr const char* level3Level = "data/levels/Level3.vpl";

// A plain box of the cube primitive, drawn only, at its size.
void AddShape(GameObject& parent, const std::string& name, const Vec3D& centre, const Vec3D& size)
{
    AddModelObject(parent, name, centre, "data/primitives/Cube.qx", size * 0.01f);
}

// The chase's aircraft at position, nose along +z: a fuselage, two wings, a tail and a fin of
// boxes, the flyer that takes it along the course and the source its engine plays on.
GameObject* AddAircraft(GameObject& parent, const Vec3D& position)
{
    GameObject* aircraft = AddObject(parent, "Aircraft", position);
    AddShape(*aircraft, "Fuselage", Vec3D(0.0f, 0.0f, 0.0f), Vec3D(90.0f, 90.0f, 420.0f));
    AddShape(*aircraft, "LeftWing", Vec3D(-240.0f, 0.0f, 40.0f), Vec3D(400.0f, 16.0f, 110.0f));
    AddShape(*aircraft, "RightWing", Vec3D(240.0f, 0.0f, 40.0f), Vec3D(400.0f, 16.0f, 110.0f));
    AddShape(*aircraft, "Tailplane", Vec3D(0.0f, 10.0f, -180.0f), Vec3D(200.0f, 12.0f, 60.0f));
    AddShape(*aircraft, "Fin", Vec3D(0.0f, 60.0f, -180.0f), Vec3D(12.0f, 110.0f, 60.0f));
    AddShape(*aircraft, "Propeller", Vec3D(0.0f, 0.0f, 220.0f), Vec3D(160.0f, 14.0f, 10.0f));
    aircraft->AddComponent<ChaseFlyerAI>();
    // The engine's drone, looping from the fly-in on.
    AudioSource engine;
    engine.loop = true;
    engine.playOnAwake = false;
    engine.spatialBlend = 0.0f;
    aircraft->AddComponent(engine);
    return aircraft;
}

// Kite, the chase: from the start pad a line of platforms over the pit runs along +z, with two
// checkpoints, and an aircraft that appears when the player steps off the pad and flies the
// numbered course above the platforms ahead of her, over the flames, to the end trigger into the
// third level.
Level* MakeKiteLevel()
{
    Level* level = Level::CreateDefault("Kite");
    GameObject* ground = AddFloor(level->root, Vec3D(0.0f, 0.0f, 0.0f), 1000.0f);
    const PlayableParts parts = AddPlayableParts(*level, Vec3D(0.0f, 45.0f, 0.0f), ACLVL_TWO);

    // Platforms of 700 along +z with gaps of 200 over the pit; their tops level with the pad.
    constexpr int platforms = 8;
    constexpr float firstPlatform = 1450.0f;
    constexpr float platformStep = 900.0f;
    for (int k = 0; k < platforms; ++k)
        AddBlock(*ground, "Platform " + std::to_string(k + 1),
                 Vec3D(k % 2 == 0 ? 0.0f : 150.0f, -20.0f, firstPlatform + platformStep * k), Vec3D(600.0f, 40.0f, 700.0f));
    GameObject* course = AddObject(level->root, "Course", Vec3D(0.0f, 0.0f, 0.0f));
    AddCheckpoint(*course, "Checkpoint1", Vec3D(0.0f, 10.0f, firstPlatform + platformStep * 2));
    AddCheckpoint(*course, "Checkpoint2", Vec3D(0.0f, 10.0f, firstPlatform + platformStep * 5));
    AddPit(level->root, "Pit", Vec3D(0.0f, pitDepth, 4000.0f), Vec3D(8000.0f, 100.0f, 16000.0f));
    const float lastPlatform = firstPlatform + platformStep * (platforms - 1);
    AddLevelTrigger(*parts.script, "EndTrigger", std::string("CL") + level3Level, Vec3D(150.0f, 100.0f, lastPlatform),
                    Vec3D(300.0f, 200.0f, 300.0f));
    AddBlock(*course, "EndMarker", Vec3D(150.0f, 150.0f, lastPlatform + 250.0f), Vec3D(300.0f, 300.0f, 20.0f));

    // The chase: the aircraft waits hidden above the first platform until the player crosses the
    // pad's far half.
    // The flyer hears only what is announced on its parent, so the chase's object is the trigger
    // itself: a ghost box sized by its collider, so that its children keep their own scale.
    ChaseLevel chase;
    chase.levelCode = 1;
    GameObject* chaseObject = AddObject(level->root, "Chase", Vec3D(0.0f, 100.0f, 500.0f));
    chaseObject->AddComponent(chase);
    auto* flyInBox = chaseObject->AddComponent<BoxCollider>();
    flyInBox->size = Vec3D(2000.0f, 200.0f, 200.0f);
    flyInBox->isGhost = true;
    LevelEventTrigger flyIn;
    flyIn.eventName = "PlayFlyIn";
    chaseObject->AddComponent(flyIn);
    AddAircraft(*chaseObject, Vec3D(0.0f, 250.0f, 700.0f));

    // The course: weaving above the platforms and climbing away past the end, fast at the start,
    // slower over the checkpoints, with events where it passes over the gaps.
    GameObject* path = AddObject(level->root, "FlightPath", Vec3D(0.0f, 0.0f, 0.0f));
    constexpr int nodes = 18;
    for (int k = 0; k < nodes; ++k)
    {
        const float z = 1800.0f + 450.0f * k;
        const float x = 300.0f * std::sin(0.7f * k);
        const float y = 350.0f + (k > 14 ? 250.0f * (k - 14) : 40.0f * std::cos(0.5f * k));
        GameObject* node = AddObject(*path, "Node " + std::to_string(k + 1), Vec3D(x, y, z));
        FlightPathNode data;
        data.nodeID = k + 1;
        data.speedMod = k == 0 ? 1.4f : k == 5 || k == 11 ? 0.8f : k == 8 ? 1.2f : 0.0f;
        if (k % 4 == 3)
            data.dispatchEventName = "FlyerOverGap" + std::to_string(k / 4 + 1);
        node->AddComponent(data);
    }

    AddPauseMenu(*parts.canvas);
    // At dusk under a violet sky, the flames ahead the warmest light.
    const LevelLook look = DuskLook(Color(0.12f, 0.09f, 0.13f, 1.0f));
    AddDaylight(*level, Vec3D(-200.0f, 250.0f, 300.0f), 900.0f, look);
    AddEnvironmentSetters(*level, look);
    return level;
}

bool WriteKiteLevel(const fs::path& dataFolder)
{
    return SaveMadeLevel(MakeKiteLevel(), dataFolder, kiteLevel);
}

// An instanced decoration named name: a renderer of model and its scatter of count copies in the
// sphere of radius around centre, copies of scale. Shown or not as active.
void AddInstancedDecoration(Level& level, const std::string& name, const Vec3D& centre, float radius, const char* model,
                            int count, const Vec3D& scale, const Color& colour, bool active)
{
    GameObject* object = AddObject(level.root, name, centre);
    // Named only: the renderer stores its model by its path. They outlive every level written here.
    static std::list<Model> shapes;
    Model& shape = shapes.emplace_back();
    shape.SetAssetPath(model);
    auto* renderer = object->AddComponent<InstancedRenderer>();
    renderer->SetModel(&shape);
    // Stones and leaves stand still: the renderer's sway is for blades of grass, and on shapes this
    // tall it flings their tops across the level.
    renderer->windIntensity = 0.0f;
    GameObject* scatter = AddObject(*object, name + " Scatter", Vec3D(0.0f, 0.0f, 0.0f));
    scatter->GetTransform()->SetLocalScale(Vec3D(radius, radius, radius));
    InstanceVolume volume;
    volume.renderer = renderer;
    volume.snapToGeometry = false;
    volume.count = count;
    volume.minScale = scale * 0.7f;
    volume.maxScale = scale;
    volume.minColor = volume.maxColor = colour;
    volume.maxRotation = Vec3D(0.0f, 360.0f, 0.0f);
    scatter->AddComponent(volume);
    object->SetActive(active);
}

// One of the third level's sections below its parent "LEV3_SEC<number>": a floor and a few
// pillars along the way, at centre, and a wall across its far end, which holds the player on it
// while a white-out that she has run into takes its seconds; what is below it is placed relative
// to it.
GameObject* AddLevel3Section(Level& level, int number, const Vec3D& centre, float halfSize, bool active)
{
    GameObject* section = AddObject(level.root, "LEV3_SEC" + std::to_string(number), centre);
    GameObject* ground = AddFloor(*section, Vec3D(0.0f, 0.0f, 0.0f), halfSize);
    AddBlock(*ground, "FarWall", Vec3D(0.0f, 200.0f, halfSize - 30.0f), Vec3D(2.0f * halfSize, 400.0f, 60.0f));
    for (int k = 0; k < 4; ++k)
    {
        const float side = k % 2 == 0 ? -1.0f : 1.0f;
        AddBlock(*ground, "Pillar " + std::to_string(k + 1),
                 Vec3D(side * (300.0f + 60.0f * number), 150.0f + 50.0f * k, 300.0f + 350.0f * k),
                 Vec3D(120.0f, 300.0f + 100.0f * k, 120.0f));
    }
    section->SetActive(active);
    return section;
}

// The third level: three sections one above the other, the first shown. The player walks into a
// fog pulse, then into the cloud transition up to the second section among the clouds, where the
// cloud peak slows time and, fifteen seconds on, lifts her into the third, whose end goes back to
// the main menu.
Level* MakeLevel3()
{
    Level* level = Level::CreateDefault("Level3");
    const Vec3D second(0.0f, 3000.0f, 0.0f);
    const Vec3D third(0.0f, 6000.0f, 0.0f);
    AddLevel3Section(*level, 1, Vec3D(0.0f, 0.0f, 0.0f), 1500.0f, true);
    GameObject* cloudSection = AddLevel3Section(*level, 2, second, 1500.0f, false);
    AddLevel3Section(*level, 3, third, 1500.0f, false);
    AddInstancedDecoration(*level, "L3S1_InstRen_Spikes", Vec3D(-700.0f, 30.0f, 700.0f), 500.0f,
                           "data/primitives/Cube.qx", 40, Vec3D(0.2f, 0.6f, 0.2f), Color(0.5f, 0.45f, 0.4f, 1.0f), true);
    AddInstancedDecoration(*level, "L3S1_InstRen_Leaves", Vec3D(700.0f, 200.0f, 700.0f), 500.0f,
                           "data/primitives/Sphere.qx", 60, Vec3D(0.15f, 0.05f, 0.15f), Color(0.3f, 0.6f, 0.25f, 1.0f),
                           true);
    AddInstancedDecoration(*level, "L3S3_InstRen_Spikes", third + Vec3D(0.0f, 30.0f, 900.0f), 500.0f,
                           "data/primitives/Cube.qx", 40, Vec3D(0.2f, 0.6f, 0.2f), Color(0.5f, 0.45f, 0.4f, 1.0f), false);
    // Facing +z as the player starts, a little above each section's floor at its near end.
    for (const auto& [name, at] : {std::pair{"LEV3_SEC2_SPAWN", second}, std::pair{"LEV3_SEC3_SPAWN", third}})
    {
        GameObject* spawn = AddObject(level->root, name, at + Vec3D(0.0f, 45.0f, -800.0f));
        spawn->GetTransform()->SetLocalRotation(Vec3D(0.0f, 180.0f, 0.0f));
    }
    GameObject* cloud = AddObject(*cloudSection, "L3S2_CLOUDSIM", Vec3D(0.0f, 500.0f, 600.0f));
    CloudSimulatorComponent clouds;
    clouds.VolumeRange = Vec3D(1200.0f, 200.0f, 800.0f);
    clouds.MinimumVolumeRange = Vec3D(200.0f, 60.0f, 200.0f);
    clouds.ScaleRange = Vec4D(80.0f, 160.0f, 60.0f, 120.0f);
    clouds.MinColorRange = Color(0.8f, 0.8f, 0.85f, 0.5f);
    clouds.MaxColorRange = Color(0.9f, 0.9f, 0.95f, 0.7f);
    clouds.MaxClusters = 40;
    clouds.MaxParticlePerCluster = 30;
    cloud->AddComponent(clouds);

    const PlayableParts parts = AddPlayableParts(*level, Vec3D(0.0f, 45.0f, -800.0f), ACLVL_THREE);
    // A checkpoint at each later section's spawn: a fall there brings her back into the section
    // she fell from, not onto the first, which is gone by then.
    GameObject* checkpoints = AddObject(level->root, "Course", Vec3D(0.0f, 0.0f, 0.0f));
    AddCheckpoint(*checkpoints, "Checkpoint1", second + Vec3D(0.0f, 10.0f, -800.0f));
    AddCheckpoint(*checkpoints, "Checkpoint2", third + Vec3D(0.0f, 10.0f, -800.0f));
    // Under each section, wider than its floor.
    AddPit(level->root, "Pit", Vec3D(0.0f, pitDepth, 0.0f), Vec3D(16000.0f, 100.0f, 16000.0f));
    AddPit(level->root, "CloudPit", second + Vec3D(0.0f, pitDepth, 0.0f), Vec3D(6000.0f, 100.0f, 6000.0f));
    AddPit(level->root, "SummitPit", third + Vec3D(0.0f, pitDepth, 0.0f), Vec3D(6000.0f, 100.0f, 6000.0f));

    // The cinematics listen to their children: the three triggers on the way and the object the
    // cloud peak announces the second transition on. The first white-out leaves the player's
    // controls off, so the cloud peak's trigger holds the spawn it puts her at.
    GameObject* cinematics = AddObject(level->root, "Level3Cinematics", Vec3D(0.0f, 0.0f, 0.0f));
    cinematics->AddComponent<Level3Cinematics>();
    const Vec3D gate(1200.0f, 200.0f, 200.0f);
    for (const auto& [name, text, at] :
         {std::tuple{"FogTrigger", "Fog", Vec3D(0.0f, 100.0f, 200.0f)},
          std::tuple{"CloudTransitionTrigger", "LEV3_CLOUDT1", Vec3D(0.0f, 100.0f, 1300.0f)},
          std::tuple{"CloudPeakTrigger", "LEV3_CLOUDPEAK", second + Vec3D(0.0f, 100.0f, -800.0f)}})
    {
        LevelEventTrigger trigger;
        trigger.eventName = text;
        AddGhostVolume(*cinematics, name, at, gate)->AddComponent(trigger);
    }
    AddObject(*cinematics, "CT2_TRIGGER", second + Vec3D(0.0f, 100.0f, 800.0f));
    GuideManager guides;
    guides.numOfBflies = 15;
    AddObject(level->root, "GuideManager", Vec3D(0.0f, 0.0f, 0.0f))->AddComponent(guides);

    AddLevelTrigger(*parts.script, "EndTrigger", std::string("CL") + mainMenuLevel, third + Vec3D(0.0f, 100.0f, 1300.0f),
                    Vec3D(600.0f, 200.0f, 200.0f));
    AddPauseMenu(*parts.canvas);
    // At dusk under a grey-blue sky, where the clouds stand out pale.
    const LevelLook look = DuskLook(Color(0.09f, 0.10f, 0.15f, 1.0f));
    AddDaylight(*level, Vec3D(-200.0f, 250.0f, 300.0f), 900.0f, look);
    AddEnvironmentSetters(*level, look);
    return level;
}

bool WriteLevel3(const fs::path& dataFolder)
{
    return SaveMadeLevel(MakeLevel3(), dataFolder, level3Level);
}

constexpr const char* firetestLevel = "data/levels/Firetest.vpl";

// The child of parent named name, or null.
GameObject* ChildNamed(GameObject& parent, const std::string& name)
{
    for (GameObject* child : parent.GetChildrens())
        if (child->GetName() == name)
            return child;
    return nullptr;
}

// A level for trying the engine out, on the start level's scene: three fires of particles, a
// pusher whose trigger shoves what stands in it along its parent's forward direction, the debug
// keys to the other levels, and the title's button printing what reaches it and playing a
// Studio event.
bool WriteFiretestLevel(const fs::path& dataFolder)
{
    Level* level = MakeStartLevel();
    level->root.SetName(FileNameOnly(firetestLevel));
    // Named only: the emitters store their sprite by its path; a soft round glow.
    static Texture glow;
    glow.SetFilePath("data/model/Butterfly/ButterflyGlow.png");
    for (int k = 0; k < 3; ++k)
    {
        GameObject* fire = AddObject(level->root, "Fire " + std::to_string(k + 1),
                                     Vec3D(-250.0f + 250.0f * static_cast<float>(k), 60.0f, 300.0f));
        ParticleEmitter emitter;
        emitter.ParticleShape = P_SPHERE;
        emitter.SphereShapeRadius = 20.0f;
        emitter.MaxParticle = 60;
        emitter.EmissionRate = 30;
        emitter.LifeTimeRange = Vec2D(0.6f, 1.2f);
        emitter.StartSpeed = Vec2D(40.0f, 80.0f);
        emitter.EndSpeed = Vec2D(10.0f, 20.0f);
        emitter.tex = &glow;
        emitter.StartSize = Vec4D(40.0f, 40.0f, 60.0f, 60.0f);
        emitter.EndSize = Vec4D(10.0f, 10.0f, 20.0f, 20.0f);
        emitter.particleStartColor[0] = Color(0.9f, 0.45f, 0.1f, 1.0f);
        emitter.particleStartColor[1] = Color(0.8f, 0.3f, 0.05f, 1.0f);
        emitter.particleEndColor[0] = Color(0.4f, 0.05f, 0.02f, 0.0f);
        emitter.particleEndColor[1] = Color(0.3f, 0.05f, 0.02f, 0.0f);
        fire->AddComponent(emitter);
    }
    GameObject* pusher = AddObject(level->root, "Pusher", Vec3D(300.0f, 50.0f, 0.0f));
    GameObject* trigger = AddObject(*pusher, "PushZone", Vec3D(0.0f, 0.0f, 0.0f));
    auto* zone = trigger->AddComponent<BoxCollider>();
    zone->size = Vec3D(200.0f, 100.0f, 200.0f);
    zone->isGhost = true;
    trigger->AddComponent<TestBehaviour>();

    GameObject* canvas = ChildNamed(level->root, "Canvas");
    GameObject* button = canvas != nullptr ? ChildNamed(*canvas, "Start Button") : nullptr;
    if (button == nullptr)
    {
        delete level;
        return false;
    }
    button->SetName("TestButton");
    auto* tester = button->AddComponent<ButtonTest>();
    TypeData* text = VesperEngine::RTTISys().LookupType<std::string>();
    auto* widget = button->GetComponent<Button>();
    widget->onClick.push_back(CallOf(tester, "loadLevel", {{text, "Firetest"}}));
    widget->onMouseOver.push_back(CallOf(tester, "mouseover"));
    return SaveMadeLevel(level, dataFolder, firetestLevel);
}

// The loading screen's font: the UI font under the name the loading fade asks for; the fonts'
// copyright file covers it.
bool CopyLoadingFont(const fs::path& dataFolder)
{
    std::error_code error;
    fs::copy_file(fontSource, dataFolder / "fonts" / "LoadingFont.ttf", fs::copy_options::overwrite_existing, error);
    return !error;
}
} // namespace

// An empty marker file, so a folder the game writes into at run time stays in the data set.
bool WritePlaceholder(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    std::ofstream marker(folder / ".keep", std::ios::binary | std::ios::trunc);
    return !error && static_cast<bool>(marker);
}

// The model import writes below data/model/, the light-map baker below data/bakedmap/ and the
// editor's texture import below data/customTextures/.
bool WriteRunTimeFolders(const fs::path& dataFolder)
{
    return WritePlaceholder(dataFolder / "model") && WritePlaceholder(dataFolder / "bakedmap") &&
           WritePlaceholder(dataFolder / fs::path(AssetEngine::customTextureFolder).lexically_relative("data"));
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: makedata <data folder>\n");
        return 2;
    }
    const fs::path dataFolder = argv[1];
    std::error_code error;
    const fs::path bankFolder = dataFolder / fs::path(AudioStudio::masterBankPath).parent_path().lexically_relative("data");
    for (const fs::path& folder : {dataFolder / "levels", dataFolder / "sounds", bankFolder})
    {
        fs::create_directories(folder, error);
        if (error)
        {
            std::fprintf(stderr, "makedata: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
            return 1;
        }
    }

    if (!WriteWindowIcon(dataFolder))
    {
        std::fprintf(stderr, "makedata: cannot write the window icon\n");
        return 1;
    }

    VesperEngine engine;
    engine.rttiSys().Initialize();
    const bool written = WriteEngineConfig(dataFolder) && WriteSounds(dataFolder / "sounds") &&
                         WriteBanks(bankFolder) && WriteStartLevel(dataFolder) &&
                         WriteDefaultColourGrading(dataFolder) && WriteNightSkybox(dataFolder) &&
                         WritePrimitives(dataFolder) && WriteTwoBoneModel(dataFolder) && CopyFont(dataFolder) &&
                         WriteWidgetTextures(dataFolder) && WriteDefaultIcons(dataFolder) &&
                         WriteRunTimeFolders(dataFolder) && WriteGreyColourGrading(dataFolder) &&
                         WriteFadeImages(dataFolder) &&
                         WriteFlythroughPath(dataFolder) && WriteFlythroughLevel(dataFolder) &&
                         WriteIntroDialogue(dataFolder) && WriteFireFrames(dataFolder) &&
                         WriteMainMenuLevel(dataFolder) && WriteEditorTestLevel(dataFolder) && WriteEditorSecondTestLevel(dataFolder) &&
                         WriteButterflyModel(dataFolder) && WriteButterflyArchetype(dataFolder) &&
                         WriteAvennaModel(dataFolder) && WriteHubLevel(dataFolder) && WriteThreeMeshModel(dataFolder) &&
                         WriteSpeedlineArchetype(dataFolder) && WriteKiteLevel(dataFolder) &&
                         CopyLoadingFont(dataFolder) && WriteGrappleAssets(dataFolder) &&
                         WriteEditorArchetypes(dataFolder) &&
                         WriteFiretestLevel(dataFolder) && WriteLevel3(dataFolder);
    // The start level's source loaded its clip through the asset engine.
    AssetEngine::UnloadAll();
    return written ? 0 : 1;
}
