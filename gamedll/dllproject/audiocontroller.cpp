// The level's audio controller and the free functions that steer the game's music, ambience and
// effects, and play the character's one-shot sounds.

#include "audiocontroller.h"

#include "dllbinding.h"
#include "dllbodies.h"
#include "utilities.h"

#include "systems/audio/audiosource.h"
#include "systems/audio/audiostudio.h"
#include "systems/core/debug/debug.h"
#include "vesperengines/components/audiocontroller.h"

#include <array>
#include <cmath>
#include <iostream>

std::int32_t audioControllerCount = 0;
AudioEvent* sfxEvent = nullptr;
AudioEvent* bgmEvent = nullptr;
AudioEvent* ambEvent = nullptr;
AudioInstance* sfxInstance = nullptr;
AudioInstance* bgmInstance = nullptr;
AudioInstance* ambInstance = nullptr;
float currentTunnelVolume = 0.0f;
float currentSwingSpeed = 0.0f;

namespace
{
constexpr const char* sourceFile = "gamedll\\dllproject\\audiocontroller.cpp";

void LogMessage(const char* text, const char* function, unsigned long long line)
{
    Debug::Log(Debug::Message, text, function, sourceFile, line);
}

// The events of one level code, by role.
struct LevelEvents
{
    const char* sfx;
    const char* bgm;
    const char* amb;
};

// Indexed by AC_LEVELREFERENCE, ACLVL_ONE to ACLVL_NONE.
constexpr std::array<LevelEvents, 6> levelEvents{{
    {"event:/gameSFX", "event:/level1BGM", "event:/level1AMB"},
    {"event:/gameSFX", "event:/level2BGM", "event:/level2AMB"},
    {"event:/gameSFX", "event:/level3BGM", "event:/level3AMB"},
    {"event:/gameSFX", "event:/blankBGM", "event:/level4AMB"},
    {"event:/gameSFX", "event:/blankBGM", "event:/level2AMB"},
    {"event:/gameSFX", "event:/blankBGM", "event:/blankAMB"},
}};

// One procedure for the three roles: the event is replaced, an instance is made only once, so a
// second request for a role leaves what plays as it is.
void SetRoleEvent(const std::string& path, AudioEvent*& event, AudioInstance*& instance, const char* group)
{
    std::cout << "Start" << std::endl;
    event = AudioStudio::getEvent(path);
    std::cout << "Received audio event = " << static_cast<const void*>(event) << std::endl;
    std::cout << "Audio instance = " << static_cast<const void*>(instance) << std::endl;
    if (instance != nullptr)
        return;
    instance = event->createInstance();
    instance->setChannelGroup(group);
    instance->start();
}

float Sign(float value)
{
    return static_cast<float>((value > 0.0f) - (value < 0.0f));
}

// Eases current toward target by rate; a rise in magnitude above limit in one call becomes a step
// of cut toward the target.
float EaseToward(float current, float target, float rate, float limit, float cut)
{
    float next = current + (target - current) * rate;
    if (std::fabs(next) - std::fabs(current) > limit)
        next = current + Sign(target - current) * cut;
    return next;
}

// Sets a parameter of an instance that a level's controller makes; before one has started there
// is nothing to steer, which is logged under the caller's name.
bool SetOnInstance(AudioInstance* instance, const char* parameter, float value, const char* function,
                   unsigned long long line)
{
    if (instance == nullptr)
    {
        LogMessage((std::string(function) + " Failed: No AudioController!").c_str(), function, line);
        return false;
    }
    instance->setParameterValue(parameter, value);
    return true;
}

// The music's area or intensity; an area is read back and printed as the game set it.
void SetMusicParameter(const char* parameter, float value, const char* text, const char* function,
                       unsigned long long line)
{
    if (!SetOnInstance(bgmInstance, parameter, value, function, line))
        return;
    LogMessage(text, function, line);
    if (std::string(parameter) == "Area")
        std::cout << "Parameter Set to " << std::to_string(bgmInstance->getParameterValue("Area", false)) << std::endl;
}

void PlayClip(AudioSource* source, const char* clip, float volume)
{
    source->setClip(clip);
    source->setVolume(volume);
    source->play();
}

// [SECTION] Across a reload

// The program's record of the event at path, without asking the banks for one not requested yet.
AudioEvent* RequestedEvent(const std::string& path)
{
    for (AudioEvent& event : AudioStudio::audioEvents)
        if (event.path == path)
            return &event;
    return nullptr;
}

// The running level's instance of a role: the program lists an event's instances until the
// level's unload parks them, and only this controller gives instances its roles' groups. The
// effects role keeps whichever event first made it (the chase level's flames start before the
// controller), so any effects instance is the role's; music and ambience share a group and are
// told apart by their events.
AudioInstance* RunningInstance(const char* group, const std::string& path, bool anyEvent)
{
    for (AudioEvent& event : AudioStudio::audioEvents)
    {
        if (!anyEvent && event.path != path)
            continue;
        for (AudioInstance& instance : event.instances)
            if (instance.getChannelGroup() == group)
                return &instance;
    }
    return nullptr;
}

// A reload starts the statics empty while the level's instances play on in the program: the
// controller finds them again, with the events its Start asked for and the values the player last
// sent, so the parameters go on reaching the sound and ease on from where they were.
void FindInstancesAfterReload(Component* component)
{
    ++audioControllerCount;
    const int code = static_cast<AudioController*>(component)->currentLevelCode;
    if (code < 0 || code >= static_cast<int>(levelEvents.size()))
        return;
    const LevelEvents& events = levelEvents[static_cast<std::size_t>(code)];
    if (sfxInstance == nullptr)
    {
        sfxEvent = RequestedEvent(events.sfx);
        sfxInstance = RunningInstance("SFX", events.sfx, true);
        if (sfxInstance != nullptr)
        {
            currentSwingSpeed = sfxInstance->getParameterValue("SwingSpeed", false);
            currentTunnelVolume = sfxInstance->getParameterValue("TunnelVolume", false);
        }
    }
    if (bgmInstance == nullptr)
    {
        bgmEvent = RequestedEvent(events.bgm);
        bgmInstance = RunningInstance("BGM", events.bgm, false);
    }
    if (ambInstance == nullptr)
    {
        ambEvent = RequestedEvent(events.amb);
        ambInstance = RunningInstance("BGM", events.amb, false);
    }
}

[[maybe_unused]] const bool reloadStepsRegistered =
    RegisterReloadSteps("class AudioController", nullptr, &FindInstancesAfterReload);
} // namespace

// [SECTION] AudioController's slots

void AudioController_Awake(AudioController*)
{
    ++audioControllerCount;
    // The second controller still works; a level should hold one only.
    if (audioControllerCount > 1)
        LogMessage("Duplicate AudioControllers in this level!", "AudioController_Awake", __LINE__);
}

void AudioController_Start(AudioController* controller)
{
    SetFMODLevelBGM(controller->currentLevelCode);
}

void AudioController_SetAudioInstancedPaused(bool paused)
{
    // Only the volume changes: the instances keep running and pick up where they are.
    for (AudioInstance* instance : {sfxInstance, bgmInstance, ambInstance})
        if (instance != nullptr)
            instance->setVolume(paused ? 0.0f : 1.0f);
}

void AudioController_OnDestroy(AudioController*)
{
    --audioControllerCount;
    // Forgotten, not stopped: the level's unload stops and releases every instance, and the next
    // level's controller makes fresh ones.
    sfxEvent = bgmEvent = ambEvent = nullptr;
    sfxInstance = bgmInstance = ambInstance = nullptr;
}

// [SECTION] Events by role and by level

void SetFMODEvent(std::string path)
{
    SetRoleEvent(path, sfxEvent, sfxInstance, "SFX");
}

void SetFMODEventBGM(std::string path)
{
    SetRoleEvent(path, bgmEvent, bgmInstance, "BGM");
}

// The ambience follows the music's volume.
void SetFMODEventAMB(std::string path)
{
    SetRoleEvent(path, ambEvent, ambInstance, "BGM");
}

void SetFMODLevelBGM(int code)
{
    LogMessage("SetBGM called", "SetFMODLevelBGM", __LINE__);
    if (code < 0 || code >= static_cast<int>(levelEvents.size()))
        return;
    const LevelEvents& events = levelEvents[static_cast<std::size_t>(code)];
    SetFMODEvent(events.sfx);
    SetFMODEventBGM(events.bgm);
    SetFMODEventAMB(events.amb);
}

// [SECTION] Wind and tunnel

void SetTunnelVolume(float target)
{
    const float next = EaseToward(currentTunnelVolume, target, 0.2f, 5.0f, 1.0f);
    SetOnInstance(sfxInstance, "TunnelVolume", next, "SetTunnelVolume", __LINE__);
    currentTunnelVolume = next;
}

void SetWindSpeed(float target)
{
    // The wind builds up slowly and dies down faster.
    const float rate = target > currentSwingSpeed ? 0.01f : target < currentSwingSpeed ? 0.03f : 0.0f;
    const float next = EaseToward(currentSwingSpeed, target, rate, 10.0f, 10.0f);
    SetOnInstance(sfxInstance, "SwingSpeed", next, "SetWindSpeed", __LINE__);
    currentSwingSpeed = next;
}

void StopWind()
{
    if (!SetOnInstance(sfxInstance, "SwingSpeed", 0.0f, "StopWind", __LINE__))
        return;
    sfxInstance->setParameterValue("TunnelVolume", 0.0f);
    sfxInstance->stop(FMOD_STUDIO_STOP_IMMEDIATE);
}

// [SECTION] Music area and intensity

void SetFMODArea1()
{
    SetMusicParameter("Area", 1.1f, "Parameter Set Area 1", "SetFMODArea1", __LINE__);
}

void SetFMODArea2()
{
    SetMusicParameter("Area", 2.1f, "Parameter Set Area 2", "SetFMODArea2", __LINE__);
}

void SetFMODArea3()
{
    SetMusicParameter("Area", 3.1f, "Parameter Set Area 3", "SetFMODArea3", __LINE__);
}

void SetFMODArea4()
{
    SetMusicParameter("Area", 4.0f, "Parameter Set Area 4", "SetFMODArea4", __LINE__);
}

void SetFMODIntensityLow()
{
    SetMusicParameter("Intensity", 1.0f, "Parameter Set Intensity Low", "SetFMODIntensityLow", __LINE__);
}

void SetFMODIntensityMed()
{
    SetMusicParameter("Intensity", 2.5f, "Parameter Set Intensity Med", "SetFMODIntensityMed", __LINE__);
}

void SetFMODIntensityHigh()
{
    SetMusicParameter("Intensity", 3.5f, "Parameter Set Intensity High", "SetFMODIntensityHigh", __LINE__);
}

void SetFlameVolume(int volume)
{
    SetOnInstance(sfxInstance, "FlameVolume", static_cast<float>(volume), "SetFlameVolume", __LINE__);
}

// [SECTION] One-shot sounds

void playRandomJump(AudioSource* source)
{
    static constexpr std::array<const char*, 3> clips{
        "data/sounds/SFX/Avenna/sfx_jump_1.wav",
        "data/sounds/SFX/Avenna/sfx_jump_2.wav",
        "data/sounds/SFX/Avenna/sfx_jump_3.wav",
    };
    PlayClip(source, clips[static_cast<std::size_t>(RandomChoice(3))], 0.3f);
}

void playRandomLanding(AudioSource* source)
{
    static constexpr std::array<const char*, 2> clips{
        "data/sounds/SFX/Avenna/sfx_landing_1-1.wav",
        "data/sounds/SFX/Avenna/sfx_landing_2-1.wav",
    };
    PlayClip(source, clips[static_cast<std::size_t>(RandomChoice(2))], 1.0f);
}

void playRandomDeath(AudioSource* source)
{
    PlayClip(source, "data/sounds/SFX/Avenna/sfx_death_1.wav", 0.3f);
}

void playSwingImpact(AudioSource* source)
{
    PlayClip(source, "data/sounds/SFX/Grappling Hook/rope_swing1.ogg", 0.5f);
}

void playRandomExplosion(AudioSource* source)
{
    struct Explosion
    {
        const char* clip;
        float pitch;
    };
    static constexpr std::array<Explosion, 4> explosions{{
        {"data/sounds/SFX/Airplane/sfx_airplane_explosion_1.ogg", 1.0f},
        {"data/sounds/SFX/Airplane/sfx_airplane_explosion_2.ogg", 0.8f},
        {"data/sounds/SFX/Airplane/sfx_airplane_explosion_3.ogg", 1.2f},
        {"data/sounds/SFX/Airplane/sfx_airplane_explosion_4.ogg", 0.9f},
    }};
    const Explosion& explosion = explosions[static_cast<std::size_t>(RandomChoice(4))];
    source->setClip(explosion.clip);
    source->setPitch(explosion.pitch);
    source->play();
}

void playReelLaunch(AudioSource* source)
{
    static constexpr std::array<const char*, 4> clips{
        "data/sounds/SFX/Avenna/sfx_swing_release_1.wav",
        "data/sounds/SFX/Avenna/sfx_swing_release_2.wav",
        "data/sounds/SFX/Avenna/sfx_swing_release_3.wav",
        "data/sounds/SFX/Avenna/sfx_jump_4.wav",
    };
    // Kept: two of the six picks replay whatever clip the source holds, at its volume.
    const int pick = RandomChoice(6);
    if (pick < static_cast<int>(clips.size()))
        PlayClip(source, clips[static_cast<std::size_t>(pick)], 0.3f);
    else
        source->play();
}
