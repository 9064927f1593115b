/*
 * Wraps FMOD Studio: loads banks once per key, keeps one record per event path and makes playable
 * instances from those records. playEvent leads from a path to its event, then to a new instance,
 * which it starts. When FMOD supplies no handle the records still exist, but calls on them skip
 * FMOD and the getters report zero, false or stopped. Instance records are handed out as raw
 * pointers, so unloading silences and parks them instead of freeing them.
 */
#include "systems/audio/audiostudio.h"

#include "systems/audio/audiosystem.h"
#include "systems/audio/fmodlayer.h"

#include <iostream>

FMOD::Studio::Bank* AudioStudio::mB = nullptr;
FMOD::Studio::Bank* AudioStudio::mBS = nullptr;

// [SECTION] AudioStudio

void AudioStudio::initialize()
{
    mB = loadBank(masterBankPath);
    // The strings bank holds the names through which FMOD finds an event by its path, so it
    // belongs with the master bank before getEvent is used.
    mBS = loadBank(stringsBankPath);
}

FMOD::Studio::Bank* AudioStudio::loadBank(const std::string& path)
{
    const std::string key = AudioKey(path);
    auto found = AudioSystem::fmodInterface.banks.find(key);
    if (found != AudioSystem::fmodInterface.banks.end())
        return found->second.bank;
    // The record is entered before the load, so a bank that fails keeps its entry, and later calls
    // for that key return what it holds without trying again.
    AudioBank& record = AudioSystem::fmodInterface.banks[key];
    // FMOD opens the path as given; the key serves only for the lookup.
    if (AudioSystem::fmodInterface.studioSystem)
        AudioSystem::validate(AudioSystem::fmodInterface.studioSystem->loadBankFile(
                                  path.c_str(), FMOD_STUDIO_LOAD_BANK_NORMAL, &record.bank),
                              path);
    return record.bank;
}

AudioEvent* AudioStudio::getEvent(const std::string& path)
{
    // Paths are compared exactly, including case, unlike banks, which are found by their key.
    for (AudioEvent& event : audioEvents)
        if (event.path == path)
            return &event;
    AudioEvent& event = audioEvents.emplace_back();
    event.path = path;
    if (AudioSystem::fmodInterface.studioSystem)
        AudioSystem::validate(AudioSystem::fmodInterface.studioSystem->getEvent(path.c_str(), &event.description));
    std::cout << "Inserted an event = [" << path << "] @ " << static_cast<const void*>(&event) << std::endl;
    return &event;
}

AudioInstance* AudioStudio::playEvent(const std::string& path)
{
    // Neither call returns null: an event that FMOD does not know yields a record without an
    // instance, on which start does nothing.
    AudioInstance* instance = getEvent(path)->createInstance();
    instance->start();
    return instance;
}

void AudioStudio::unload(bool)
{
    std::cout << "Audio studio unloading" << std::endl;
    for (AudioEvent& event : audioEvents)
    {
        std::cout << "Unloading event = [" << event.path << "] @ " << static_cast<const void*>(&event) << std::endl;
        std::cout << "- Audio event       = " << static_cast<const void*>(event.description) << std::endl;
        std::cout << "- Size of instances = " << event.instances.size() << std::endl;
        for (AudioInstance& instance : event.instances)
        {
            std::cout << "Working on instance = " << static_cast<const void*>(&instance) << std::endl;
            instance.setPaused(true);
            // Immediate mode cuts the sound off without letting the event fade out.
            instance.stop(FMOD_STUDIO_STOP_IMMEDIATE);
            if (instance.instance)
                instance.instance->release();
            // The plug-in may still hold the record: it stays, with no instance, until exit.
            instance.instance = nullptr;
        }
        if (event.description)
            AudioSystem::validate(event.description->releaseAllInstances());
        // Splicing moves the list nodes without copying them, so pointers returned by
        // createInstance stay valid while the event's own list becomes empty.
        parkedInstances.splice(parkedInstances.end(), event.instances);
    }
}

// [SECTION] AudioEvent

AudioInstance* AudioEvent::createInstance()
{
    std::cout << "Audio event [" << path << "] @ " << static_cast<const void*>(this) << std::endl;
    std::cout << "- Creating instance of = " << path << std::endl;
    AudioInstance& instance = instances.emplace_back();
    instance.path = path;
    // Numbers count from 1 within the event: the third instance gets 3. Unloading empties the
    // list, so the numbering then starts at 1 again.
    instance.id = static_cast<std::int32_t>(instances.size());
    if (description)
        description->createInstance(&instance.instance);
    std::cout << "- Returning " << static_cast<const void*>(&instance) << std::endl;
    return &instance;
}

// [SECTION] AudioInstance

void AudioInstance::setParameterValue(const std::string& name, float value)
{
    if (instance)
        instance->setParameterValue(name.c_str(), value);
}

float AudioInstance::getParameterValue(const std::string& name, bool final)
{
    float value = 0.0f;
    float finalValue = 0.0f;
    if (instance)
        instance->getParameterValue(name.c_str(), &value, &finalValue);
    // The final value includes FMOD's automation and modulation; the other is the value as set.
    // Both are 0 when there is no instance.
    return final ? finalValue : value;
}

bool AudioInstance::isPaused()
{
    bool paused = false;
    if (instance)
        instance->getPaused(&paused);
    return paused;
}

void AudioInstance::setPaused(bool paused)
{
    if (!instance)
        return;
    std::cout << "Pausing instance @ " << static_cast<const void*>(this) << std::endl;
    AudioSystem::validate(instance->setPaused(paused));
}

void AudioInstance::start()
{
    std::cout << "Audio instance start" << std::endl;
    if (!instance)
        return;
    std::cout << "- Path = " << path << std::endl;
    instance->start();
}

void AudioInstance::stop(FMOD_STUDIO_STOP_MODE mode)
{
    if (!instance)
        return;
    std::cout << "stopping instance of " << path << " [" << static_cast<const void*>(this) << "]" << std::endl;
    AudioSystem::validate(instance->stop(mode));
}

int AudioInstance::getPlaybackState()
{
    FMOD_STUDIO_PLAYBACK_STATE state = FMOD_STUDIO_PLAYBACK_STOPPED;
    if (instance)
        instance->getPlaybackState(&state);
    return state;
}

float AudioInstance::getVolume()
{
    float volume = 0.0f;
    if (instance)
        instance->getVolume(&volume, nullptr);
    return volume;
}

float AudioInstance::GroupScale() const
{
    // Group names match exactly, including case; any other name leaves the volume unscaled.
    if (channelGroup == "BGM")
        return AudioSystem::bgmVolume;
    if (channelGroup == "SFX")
        return AudioSystem::sfxVolume;
    return 1.0f;
}

float AudioInstance::getFinalVolume()
{
    float finalVolume = 0.0f;
    if (instance)
        instance->getVolume(nullptr, &finalVolume);
    return GroupScale() * finalVolume;
}

void AudioInstance::setVolume(float v)
{
    if (instance)
        instance->setVolume(GroupScale() * v);
}

void AudioInstance::set3DAttributes(Vec3D position, Vec3D velocity, Vec3D forward, Vec3D up)
{
    if (!instance)
        return;
    // The vectors are passed on as given; FMOD expects forward and up to have unit length and be
    // perpendicular.
    const FMOD_3D_ATTRIBUTES attributes{position, velocity, forward, up};
    instance->set3DAttributes(&attributes);
}

void AudioInstance::setTimelinePosition(int milliseconds)
{
    if (instance)
        instance->setTimelinePosition(milliseconds);
}

void AudioInstance::triggerCue()
{
    // In FMOD a cue lets the timeline move on past a sustain point where it is being held.
    if (instance)
        instance->triggerCue();
}
