#pragma once

#include "systems/audio/fmodtypes.h"

// The sound layer the audio system plays through: the calls the engine makes of its sound
// library, under their library names, implemented over OpenAL Soft (a channel is an AL source,
// 128 at most per system) and libsndfile (decoding). Authored events come from banks in our own
// element-tree format (systems/audio/bankfile.h).
//
// Every object is reached through a handle. Sound, channel and event-instance handles carry a
// generation: once the object has ended or been released the handle answers
// FMOD_ERR_INVALID_HANDLE and touches nothing. The layer never logs; callers print the codes.
// Output-pointer arguments that are null are left alone; a null vector changes nothing.
namespace FMOD
{
class Sound;
class Channel;
class ChannelGroup;

class System
{
public:
    // Sounds up to a few seconds decode into one buffer here; longer ones, and any created with
    // FMOD_CREATESTREAM, stream from their own decoder on each channel that plays them.
    FMOD_RESULT createSound(const char* name, FMOD_MODE mode, void* exinfo, Sound** sound);
    // A channel in group (the master group for null), started paused when paused is set.
    FMOD_RESULT playSound(Sound* sound, ChannelGroup* group, bool paused, Channel** channel);
    // A new group, a child of the master group.
    FMOD_RESULT createChannelGroup(const char* name, ChannelGroup** group);
    FMOD_RESULT getMasterChannelGroup(ChannelGroup** group);
    // Doppler scale, units per metre and roll-off scale.
    FMOD_RESULT set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale);
    // Accepted; the layer has no geometry.
    FMOD_RESULT setGeometrySettings(float maxWorldSize);
    // Only listener 0 exists.
    FMOD_RESULT set3DListenerAttributes(int listener, const FMOD_VECTOR* pos, const FMOD_VECTOR* vel,
                                        const FMOD_VECTOR* forward, const FMOD_VECTOR* up);
    FMOD_RESULT get3DListenerAttributes(int listener, FMOD_VECTOR* pos, FMOD_VECTOR* vel, FMOD_VECTOR* forward,
                                        FMOD_VECTOR* up);
    // Frees the channels that ended.
    FMOD_RESULT update();
    FMOD_RESULT getChannelsPlaying(int* channels);
};

class Sound
{
public:
    // Stops every channel that plays the sound, then frees it.
    FMOD_RESULT release();
    FMOD_RESULT getLength(unsigned int* length, unsigned int lengthType);
};

// The unit of getLength: milliseconds.
constexpr unsigned int FMOD_TIMEUNIT_MS = 1;

class Channel
{
public:
    FMOD_RESULT stop();
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    FMOD_RESULT isPlaying(bool* playing);
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setPitch(float pitch);
    FMOD_RESULT setMute(bool mute);
    // -1 left, 1 right; heard on channels below full 3D level.
    FMOD_RESULT setPan(float pan);
    // Loop and 3D roll-off bits; FMOD_2D or FMOD_3D when given.
    FMOD_RESULT setMode(FMOD_MODE mode);
    // -1 endless, 0 once, n: n repeats (streams; a decoded sound loops while n is not 0).
    FMOD_RESULT setLoopCount(int count);
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* pos, const FMOD_VECTOR* vel, const FMOD_VECTOR* altPanPos = nullptr);
    // 1 positioned in the world, 0 panned at the listener, between approximated.
    FMOD_RESULT set3DLevel(float level);
    FMOD_RESULT set3DMinMaxDistance(float minDistance, float maxDistance);
    FMOD_RESULT setChannelGroup(ChannelGroup* group);
    FMOD_RESULT getChannelGroup(ChannelGroup** group);
    FMOD_RESULT setPosition(unsigned int position, unsigned int unit);
};

class ChannelGroup
{
public:
    FMOD_RESULT setVolume(float volume);
    FMOD_RESULT getVolume(float* volume);
    FMOD_RESULT setMute(bool mute);
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    // Stops every channel of the group and of its children.
    FMOD_RESULT stop();
    // Moves group below this one.
    FMOD_RESULT addGroup(ChannelGroup* group, bool propagateDspClock = true, DSPConnection** connection = nullptr);
};

namespace Studio
{
class Bank;
class EventDescription;
class EventInstance;

class System
{
public:
    static FMOD_RESULT create(System** system, unsigned int headerVersion = FMOD_VERSION);
    // Opens the one output device; failing that the system is silent and every later call of
    // its core system answers FMOD_ERR_OUTPUT_INIT. The live-update and profiling flags open
    // no port.
    FMOD_RESULT initialize(int maxChannels, FMOD_STUDIO_INITFLAGS studioFlags, FMOD_INITFLAGS flags,
                           void* extraDriverData);
    FMOD_RESULT getLowLevelSystem(FMOD::System** system);
    // Reads a bank file of our format and decodes or opens the sounds of its events.
    FMOD_RESULT loadBankFile(const char* path, FMOD_STUDIO_LOAD_BANK_FLAGS flags, Bank** bank);
    // An event path ("event:/level1BGM") through the loaded strings banks, or "{id}" directly.
    FMOD_RESULT getEvent(const char* path, EventDescription** description);
    // Fades, ended instances, then the core update.
    FMOD_RESULT update();
    FMOD_RESULT unloadAll();
    // Closes the device; every handle of the system goes stale.
    FMOD_RESULT release();
};

class Bank
{
public:
    // Its events' instances stop and go stale.
    FMOD_RESULT unload();
};

class EventDescription
{
public:
    FMOD_RESULT createInstance(EventInstance** instance);
    FMOD_RESULT releaseAllInstances();
    FMOD_RESULT getInstanceCount(int* count);
};

class EventInstance
{
public:
    FMOD_RESULT start();
    FMOD_RESULT stop(FMOD_STUDIO_STOP_MODE mode);
    // Stale at once when stopped, else once it has stopped.
    FMOD_RESULT release();
    FMOD_RESULT setPaused(bool paused);
    FMOD_RESULT getPaused(bool* paused);
    FMOD_RESULT getPlaybackState(FMOD_STUDIO_PLAYBACK_STATE* state);
    FMOD_RESULT setVolume(float volume);
    // The set volume, and the volume heard after a fade.
    FMOD_RESULT getVolume(float* volume, float* finalVolume = nullptr);
    FMOD_RESULT setParameterValue(const char* name, float value);
    // The set value, and the final value clamped to the parameter's range.
    FMOD_RESULT getParameterValue(const char* name, float* value, float* finalValue = nullptr);
    FMOD_RESULT set3DAttributes(const FMOD_3D_ATTRIBUTES* attributes);
    // Seeks every layer.
    FMOD_RESULT setTimelinePosition(int position);
    // Looping layers play their current pass to the end and stop.
    FMOD_RESULT triggerCue();
};
} // namespace Studio
} // namespace FMOD
