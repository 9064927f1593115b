#pragma once

#include "systems/audio/fmodtypes.h"
#include "systems/core/math/vec3d.h"
#include "systems/core/memory/allocationfamily.h"
#include "vesperengines/primoraclass.h"

#include <cstdint>
#include <list>
#include <string>

namespace FMOD::Studio
{
class Bank;
class EventDescription;
class EventInstance;
} // namespace FMOD::Studio
class GameObject;

// One instance of a Studio event with the volume group it follows. The plug-in holds these by
// address; after AudioStudio::unload a held record stays valid with a null instance.
struct AudioInstance
{
    void setParameterValue(const std::string& name, float value);
    // The value as set, or with final the value applied (clamped to the parameter's range).
    float getParameterValue(const std::string& name, bool final);
    bool isPaused();
    void setPaused(bool paused);
    void start();
    void stop(FMOD_STUDIO_STOP_MODE mode);
    FMOD::Studio::EventInstance* getInstance() { return instance; }
    int getId() { return id; }
    // FMOD_STUDIO_PLAYBACK_STOPPED without an instance.
    int getPlaybackState();
    float getVolume();
    // The volume heard, scaled as setVolume scales by the group.
    float getFinalVolume();
    // v times bgmVolume for "BGM", sfxVolume for "SFX", v otherwise.
    void setVolume(float v);
    void set3DAttributes(Vec3D position, Vec3D velocity, Vec3D forward, Vec3D up);
    void setChannelGroup(const std::string& name) { channelGroup = name; }
    // The volume group the instance follows ("Master" until one is set).
    const std::string& getChannelGroup() const { return channelGroup; }
    void setTimelinePosition(int milliseconds);
    void triggerCue();
    void registerGameObject(GameObject* object) { gameObject = object; }

    FMOD::Studio::EventInstance* instance = nullptr;
    GameObject* gameObject = nullptr;
    // Position in the event's list, from 1.
    std::int32_t id = 0;
    std::string path;

private:
    friend struct AudioTypeRegistration;
    // The group multiplier of the volume.
    float GroupScale() const;

    std::string channelGroup = "Master";

    VESPER_TYPE_NAME_IN_CLASS(AudioInstance, "struct AudioInstance");
};

// A Studio event path with its description and the instances made from it.
struct AudioEvent
{
    std::string getEventPath() { return path; }
    // A new instance appended to the list (id = its position), with traces printed.
    AudioInstance* createInstance();

    FMOD::Studio::EventDescription* description = nullptr;
    std::string path;
    std::list<AudioInstance> instances;

    VESPER_TYPE_NAME_IN_CLASS(AudioEvent, "struct AudioEvent");
};

// The two master banks, one event per path and the unloading of all instances. Static only.
class AudioStudio : public PrimoraClass
{
public:
    AudioStudio() = default;

    // Loads the master bank and the strings bank.
    static void initialize();
    // The event of the path, made (and looked up in the banks) on first request; never null.
    static AudioEvent* getEvent(const std::string& path);
    // getEvent, createInstance and start.
    static AudioInstance* playEvent(const std::string& path);
    // Stops and releases every instance of every event; the records move to parkedInstances.
    static void unload(bool flag);

    static FMOD::Studio::Bank* mB;
    static FMOD::Studio::Bank* mBS;
    static std::list<AudioEvent> audioEvents;
    // Instance records the plug-in may still hold after an unload, instance null, kept to exit.
    static std::list<AudioInstance> parkedInstances;

    static constexpr const char* masterBankPath = "data/sounds/Studio/Build/Desktop/Master Bank.bank";
    static constexpr const char* stringsBankPath = "data/sounds/Studio/Build/Desktop/Master Bank.strings.bank";

private:
    friend struct AudioTypeRegistration;
    // The bank of the path, loaded once.
    static FMOD::Studio::Bank* loadBank(const std::string& path);

    VESPER_ALLOCATION_FAMILY(AudioStudio, "class AudioStudio");
};
