#pragma once

#include "systems/audio/audiobank.h"
#include "systems/audio/fmodtypes.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/primoraclass.h"

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace FMOD
{
class Channel;
class ChannelGroup;
class Sound;
class System;
namespace Studio
{
class EventInstance;
class System;
} // namespace Studio
} // namespace FMOD
class AudioClip;
class AudioListener;
class AudioSource;
class GameObject;

// One channel group: the layer's group, its recorded volume and the sources started in it.
struct AudioGroup
{
    FMOD::ChannelGroup* group = nullptr;
    float volume = 1.0f;
    // Each id at most once.
    std::list<std::int32_t> members;
};

// Everything the audio system owns.
struct FmodInterface
{
    FMOD::Studio::System* studioSystem = nullptr;
    FMOD::System* coreSystem = nullptr;
    std::int32_t nextSourceId = 0;
    // Upper-cased sound path to the first clip that made the sound.
    std::unordered_map<std::string, AudioClip*> clips;
    AudioListener* listener = nullptr;
    std::map<std::int32_t, AudioSource*> sources;
    std::unordered_map<std::string, AudioGroup> groups;
    std::unordered_map<std::string, AudioBank> banks;
    std::map<std::string, FMOD::Studio::EventInstance*> eventCache;
    // Upper-cased sound path to every clip that holds the path's sound; the last one releases it.
    std::unordered_map<std::string, std::vector<AudioClip*>> soundHolders;
    // Channels of sources destroyed while playing: stopAllChannels stops them too.
    std::vector<FMOD::Channel*> orphanChannels;
    // Ids of the looping sources that were really playing when all channels paused.
    std::set<std::int32_t> pausedLoops;
};

// The audio system: static members only, its state in fmodInterface.
class AudioSystem : public PrimoraClass
{
public:
    AudioSystem() = default;

    // [SECTION] Start-up and shut-down (the start-up global of the program)
    // Creates and initialises the layer, "Master", the 3D settings and the banks; never logs.
    static void startUp();
    // Unloads the instances, releases the layer and empties the containers; a second call does nothing.
    static void shutDown();

    static void initialize() {}
    static void unload() { stopAllChannels(); }
    // The frame step: sources, listener, then the layer.
    static void update();

    // [SECTION] Clips
    // The registered clip's sound for its path, else a new sound registered under the clip.
    static FMOD::Sound* loadSound(AudioClip* clip);
    // Releases the sound of the path for every holder.
    static void unloadSound(const std::string& path);
    // The clip lets go of its sound; the sound is released with its last holder.
    static void unloadSound(AudioClip* clip);
    static AudioClip* findClip(std::string path);

    // [SECTION] Groups and channels
    static void stopChannelGroup(const std::string& name);
    static void setChannelGroupVolume(const std::string& name, float volume);
    static void setMasterVolume(float volume);
    static void dumpGroups();
    static void stopAllChannels();
    static void pauseAllChannels();
    static void resumeAllChannels();

    // [SECTION] Listener and helpers
    static void setListenerPosition(FMOD_VECTOR position, int listener);
    static void setListenerAttributes(FMOD_VECTOR position, FMOD_VECTOR forward, FMOD_VECTOR up, FMOD_VECTOR unused,
                                      int listener);
    static FMOD_VECTOR vectorToFmod(const Vec3D& v) { return FMOD_VECTOR{v.x, v.y, v.z}; }
    static float dbToVolume(float decibels);
    static float volumeToDb(float volume);
    // Prints "FMOD ERROR : " and the code for a failure.
    static void validate(FMOD_RESULT result);
    // The same, with the file the failed call was about after the code, so the line says what failed.
    static void validate(FMOD_RESULT result, const std::string& file);

    // [SECTION] Cached events, one instance per path
    FMOD::Studio::EventInstance* loadEvent(const std::string& path);
    void playEvent(const std::string& path);
    void stopEvent(const std::string& path, bool immediate);
    // True while the cached instance is playing.
    bool isEventPlaying(const std::string& path);
    void getEventParameter(const std::string& path, const std::string& name, float* value);
    void setEventParameter(const std::string& path, const std::string& name, float value);

    static FmodInterface fmodInterface;
    static float masterVolume;
    static float sfxVolume;
    static float bgmVolume;
    static float voiceVolume;

private:
    friend class AudioSource;
    friend class AudioListener;
    friend struct AudioTypeRegistration;

    static void onEnabled() { resumeAllChannels(); }
    static void onDisabled() { pauseAllChannels(); }
    // The group of the name, made below "Master" on first use.
    static AudioGroup& groupRecord(const std::string& name);
    static AudioGroup getChannelGroup(const std::string& name) { return groupRecord(name); }
    static void insertAudioSource(AudioSource* source);
    // Only the entry that holds source; a looping channel it leaves playing is kept for stopAllChannels.
    static void removeAudioSource(AudioSource* source);
    static void insertAudioListener(AudioListener* listener);
    static void removeAudioListener();
    static void pushChannelGroup(AudioSource* source);
    static void popChannelGroup(AudioSource* source);
    static void playEmitterSound(AudioSource* source);
    // Own flag and, for an object below another, the parent's activity in the hierarchy.
    static bool isObjectActive(const GameObject* object);

    VESPER_ALLOCATION_FAMILY(AudioSystem, "class AudioSystem");
};

// The upper-case form of a path used as a registry key (each byte through toupper).
std::string AudioKey(std::string path);
